// One line of a UI script, parsed. The format is documented in the README's script table.
#pragma once
#include <string>
#include <string_view>

namespace kes::ui {

enum class LineKind {
  Comment,       // "# ..." (ignored)
  Text,          // a command, point, number, keyword or text, as typed
  Enter,         // "<enter>" or an empty line
  Esc,           // "<esc>"
  Set,           // "%set id text"
  Select,        // "%select id n"
  SelectText,    // "%select id =text"
  Check,         // "%check id"
  Uncheck,       // "%uncheck id"
  Click,         // "%click id"
  Answer,        // "%answer yes|no|ok|cancel"
  File,          // "%file path"
  FileCancel,    // "%file <cancel>"
  Wait,          // "%wait ms"
  ExpectDialog,  // "%expect-dialog id"
  Dialog,        // "%dialog id": the open dialog (modeless ones included) the dialog lines act on
  Command,       // "%command id": a menu or toolbar command
  RightClick,    // "%rclick x,y"        (at the view; a plain point line is a left click)
  DoubleClick,   // "%dblclick x,y"
  Move,          // "%move x,y"          cursor motion
  Press,         // "%press x,y"         left button down
  Drag,          // "%drag x,y"          motion with the left button held
  Release,       // "%release x,y"       left button up
  Wheel,         // "%wheel delta [x,y]" (120 per notch; positive away from the user)
  Key,           // "%key NAME"          a key press (F1, DEL, ESC, A ...)
  Bad            // a "%" line that is not one of the above (or has bad arguments)
};

struct ScriptLine {
  LineKind kind = LineKind::Bad;
  int id = 0;        // control or template id
  int number = 0;    // item index or milliseconds
  std::string text;  // typed text, item text, answer word, path or key name
  double x = 0, y = 0;     // the point of a view line
  bool hasPoint = false;   // a wheel line may leave the point out (the cursor stays where it is)
  unsigned key = 0;        // the virtual-key code of a %key line
  std::string raw;   // the line as written (without line end)
  int lineNo = 0;    // 1-based line number in its script, 0 when pushed from code
  std::string error; // why a Bad line is bad
};

// Parses one line (a trailing CR is dropped).
ScriptLine ParseScriptLine(std::string_view line, int lineNo = 0);

// True for the kinds that act on an open dialog.
bool IsDialogAction(LineKind kind);
// True for the kinds that act on the program's view or menus (%command, mouse, wheel, key).
bool IsViewAction(LineKind kind);
// The virtual-key code of a key name ("F1", "DEL", "ESC", "ENTER", "SPACE", "A", "7" ...), or 0.
unsigned KeyCodeOf(std::string_view name);

}  // namespace kes::ui
