// One line of a UI script, parsed. The format is documented in SCRIPT_FORMAT.md.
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
  Bad            // a "%" line that is not one of the above (or has bad arguments)
};

struct ScriptLine {
  LineKind kind = LineKind::Bad;
  int id = 0;        // control or template id
  int number = 0;    // item index or milliseconds
  std::string text;  // typed text, item text, answer word or path
  std::string raw;   // the line as written (without line end)
  int lineNo = 0;    // 1-based line number in its script, 0 when pushed from code
  std::string error; // why a Bad line is bad
};

// Parses one line (a trailing CR is dropped).
ScriptLine ParseScriptLine(std::string_view line, int lineNo = 0);

// True for the kinds that act on an open dialog.
bool IsDialogAction(LineKind kind);

}  // namespace kes::ui
