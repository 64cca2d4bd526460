// The UI driver: the one seam through which everything a person answers passes -- command-line
// input, modal dialogs, message boxes, file dialogs -- and the clock that drives timers.
// Three drivers implement it: script (ScriptDriver.h), terminal (TerminalDriver.h) and test
// (TestDriver.h). The window model asks the current driver (Driver()) whenever a user would act.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/win/types.h"

namespace kes::ui {

// One control of an open dialog as a person sees it.
struct ControlInfo {
  int id = 0;
  std::string kind;     // "button", "check", "radio", "group", "edit", "static", "combo", "list", ...
  std::string caption;  // the text on or beside the control (for edits and combos: their text)
  std::string value;    // checked/unchecked, the selected item, the text, the position ...
  bool enabled = true;
  bool visible = true;
  bool secret = false;  // a password edit: its text is never shown or logged
  std::vector<std::string> items;  // items of combo boxes, list boxes and list controls
};

// What a driver can see and do in an open modal dialog. Every action behaves like the user's
// own (notifications are sent as for a click, a keystroke or a pick). An action that cannot be
// applied returns false and says why in *why.
class DialogAccess {
 public:
  virtual ~DialogAccess() = default;
  virtual UINT TemplateId() const = 0;
  virtual HWND Window() const = 0;
  virtual std::string Caption() const = 0;
  virtual std::vector<ControlInfo> Controls() const = 0;
  virtual bool IsOpen() const = 0;
  virtual int DefaultButton() const = 0;  // what Enter would press (IDOK unless a template says)
  virtual bool SetText(int id, const std::string& text, std::string* why) = 0;
  virtual bool Select(int id, int index, std::string* why) = 0;
  virtual bool SelectText(int id, const std::string& text, std::string* why) = 0;
  virtual bool SetCheck(int id, bool checked, std::string* why) = 0;
  virtual bool Click(int id, std::string* why) = 0;
  // Ends the dialog without a button (used only when a press left it open at the end of input).
  virtual void ForceEnd(int result) = 0;
};

// The next command-line input. The host layer interprets the text (a command name, a point
// "x,y[,z]", a number, a keyword or a string), see ParsePoint below. A program with a view of its
// own (UiDriver::SetViewEvents) also receives menu commands, mouse, wheel and key events.
enum class InputKind { Text, Enter, Esc, End, Command, Mouse, Key };
enum class MouseAction { RightClick, DoubleClick, Move, Press, Drag, Release, Wheel };
struct Input {
  InputKind kind = InputKind::End;
  std::string text;
  int id = 0;                  // Command: the command id
  MouseAction mouse = MouseAction::Move;
  double x = 0, y = 0;         // Mouse: the world point
  bool hasPoint = false;       // Mouse: false for a wheel turned where the cursor is
  int delta = 0;               // Wheel: 120 a notch
  unsigned key = 0;            // Key: the virtual-key code (0: characters from the input method only)
  bool shift = false, ctrl = false;  // Key: Shift and Ctrl as the key went down
  std::string typed = {};      // Key: the characters it made (UTF-8), when the driver knows them
};

// The open modeless dialogs the drivers can act on (CDialog::Create registers them).
void RegisterModelessDialog(DialogAccess* dialog);
void UnregisterModelessDialog(DialogAccess* dialog);
// The open ones, oldest first.
std::vector<DialogAccess*> ModelessDialogs();

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  UINT type = 0;  // MB_* flags
};

struct FileDialogRequest {
  bool open = true;  // open or save
  std::string defaultExt;
  std::string fileName;  // initial name
  std::string filter;    // "Desc (*.x)|*.x|All Files (*.*)|*.*||"
  std::string title;
  // Shown again after the user declined to replace the file chosen (fileName): a script takes
  // only a path given for it, not the initial name.
  bool again = false;
};

class UiDriver {
 public:
  virtual ~UiDriver() = default;
  // Input at a command prompt. End means nothing more will come (the caller treats it as Esc).
  virtual Input NextInput(const std::string& prompt) = 0;
  // Acts on the open modal dialog until it is closed.
  virtual void RunDialog(DialogAccess& dialog) = 0;
  // Returns IDOK, IDCANCEL, IDYES, IDNO ... for the request's button set.
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
  // Returns false when the user cancels; otherwise the chosen path.
  virtual bool ShowFileDialog(const FileDialogRequest& request, std::string& path) = 0;
  // Command-line output of the program (prompts, messages).
  virtual void Print(const std::string& text) = 0;
  // True when some driver action could not be applied (the run's status is then a failure).
  virtual bool Failed() const { return false; }
  // The program could not carry out what the driver gave it (a disabled command, a click outside
  // the view): a script run fails.
  virtual void Refuse(const std::string& why) { (void)why; }
  // Whether the program takes view events (menu commands, mouse, wheel, keys) as input.
  void SetViewEvents(bool on) { viewEvents_ = on; }
  bool ViewEvents() const { return viewEvents_; }
  // Whether the program itself prints a mark ("*Cancel*") when Esc cancels what it asked; the
  // driver then shows none of its own after the prompt.
  void SetProgramMarksCancel(bool on) { programMarksCancel_ = on; }
  bool ProgramMarksCancel() const { return programMarksCancel_; }

 private:
  bool viewEvents_ = false;
  bool programMarksCancel_ = false;
};

// The current driver. Without one set, a script driver with an empty script answers
// (every dialog and message box takes its default; input ends at once).
UiDriver& Driver();
// Installs a driver (not owned); nullptr goes back to the default. Returns the previous one.
UiDriver* SetDriver(UiDriver* driver);

// Whether the person's last answer cancelled what was asked: Esc (or the end of the input) at a
// prompt, or a modal dialog or file dialog closed with Cancel. Any other answer to a prompt or
// a dialog clears it; message boxes leave it as it is (they tell, or choose within, what was
// asked). A host command reads it when it ends, to tell a cancelled run from a finished one.
void NoteAnswer(bool cancelled);
void ForgetLastAnswer();
bool LastAnswerCancelled();

// The driver's clock, in milliseconds; timers (SetTimer) run on it.
uint64_t ClockNow();
// Advances the clock and fires every timer that falls due, in time order.
void AdvanceClock(uint32_t ms);

// Helpers shared by the drivers.
// "x,y" or "x,y,z" (spaces allowed around numbers); false for anything else.
bool ParsePoint(const std::string& text, double& x, double& y, double& z, bool* hasZ = nullptr);
// The button a message box of this type takes when nobody answers (MB_DEFBUTTONn).
int DefaultMessageBoxResult(UINT type);
// The result for an answer word ("yes", "no", "ok", "cancel") or 0 when the box has no such button.
int MessageBoxResultFor(UINT type, const std::string& answer);
// The button names of a message box type, e.g. {"yes","no"} for MB_YESNO.
std::vector<std::string> MessageBoxButtons(UINT type);

}  // namespace kes::ui
