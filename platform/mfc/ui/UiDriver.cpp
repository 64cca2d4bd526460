// The current driver and the helpers the drivers share.
#include "platform/mfc/ui/UiDriver.h"

#include <algorithm>
#include <cstdlib>
#include <vector>
#include "platform/mfc/ui/ScriptDriver.h"
#include "platform/mfc/ui/winuser.h"

namespace kes::ui {
namespace {
// Keeps the state the drivers share, namely the installed driver, the registered modeless dialogs
// and the last-answer flag, and gives them common parsing and message box rules. Requests reach a
// driver through Driver(), which falls back to an empty script driver when none is installed.
// MessageBoxButtons fixes the buttons and their order for each box type, and both result functions
// work from that list, so a new box type starts there.
UiDriver* g_driver = nullptr;
bool g_lastAnswerCancelled = false;

UiDriver& DefaultDriver() {
  // Built on first use, so Driver() also works while other files' globals are still being
  // constructed.
  static ScriptDriver empty;
  return empty;
}

bool ParseNumber(const char*& p, double& v) {
  while (*p == ' ' || *p == '\t') ++p;
  char* end = nullptr;
  v = std::strtod(p, &end);
  // strtod leaves end at the start when it finds no number. Exponents are accepted, so "1e3" reads
  // as 1000.
  if (end == p) return false;
  p = end;
  while (*p == ' ' || *p == '\t') ++p;
  return true;
}
}  // namespace

static std::vector<DialogAccess*>& Modeless() {
  // Holds borrowed pointers. A dialog must be unregistered before it is destroyed, because
  // ModelessDialogs calls IsOpen on every entry.
  static std::vector<DialogAccess*> open;
  return open;
}

UiDriver& Driver() { return g_driver ? *g_driver : DefaultDriver(); }

void RegisterModelessDialog(DialogAccess* dialog) {
  if (dialog && std::find(Modeless().begin(), Modeless().end(), dialog) == Modeless().end())
    Modeless().push_back(dialog);
}

void UnregisterModelessDialog(DialogAccess* dialog) { std::erase(Modeless(), dialog); }

std::vector<DialogAccess*> ModelessDialogs() {
  // The result is a copy, so a caller can loop over it while dialogs register or unregister.
  std::vector<DialogAccess*> out;
  for (DialogAccess* d : Modeless())
    if (d->IsOpen()) out.push_back(d);
  return out;
}

void NoteAnswer(bool cancelled) { g_lastAnswerCancelled = cancelled; }
void ForgetLastAnswer() { g_lastAnswerCancelled = false; }
bool LastAnswerCancelled() { return g_lastAnswerCancelled; }

UiDriver* SetDriver(UiDriver* driver) {
  UiDriver* prev = g_driver;
  g_driver = driver;
  return prev;
}

bool ParsePoint(const std::string& text, double& x, double& y, double& z, bool* hasZ) {
  const char* p = text.c_str();
  double a = 0, b = 0, c = 0;
  if (!ParseNumber(p, a) || *p != ',') return false;
  ++p;
  if (!ParseNumber(p, b)) return false;
  bool three = false;
  if (*p == ',') {
    ++p;
    if (!ParseNumber(p, c)) return false;
    three = true;
  }
  // The whole text must be used up: "1,2,3,4" stops at the third comma and fails. The outputs are
  // written only after this test, so a failed parse leaves them untouched.
  if (*p != '\0') return false;
  x = a; y = b; z = c;
  if (hasZ) *hasZ = three;
  return true;
}

std::vector<std::string> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {"ok", "cancel"};
    case MB_ABORTRETRYIGNORE: return {"abort", "retry", "ignore"};
    case MB_YESNOCANCEL: return {"yes", "no", "cancel"};
    case MB_YESNO: return {"yes", "no"};
    case MB_RETRYCANCEL: return {"retry", "cancel"};
    default: return {"ok"};
  }
}

int MessageBoxResultFor(UINT type, const std::string& answer) {
  static const struct { const char* name; int result; } kNames[] = {
      {"ok", IDOK}, {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
      {"ignore", IDIGNORE}, {"yes", IDYES}, {"no", IDNO}};
  // The box's own buttons are searched first, so "yes" for an MB_OKCANCEL box gives 0 although the
  // word is in the table.
  for (const auto& b : MessageBoxButtons(type)) {
    if (b != answer) continue;
    for (const auto& n : kNames)
      if (answer == n.name) return n.result;
  }
  return 0;
}

int DefaultMessageBoxResult(UINT type) {
  auto buttons = MessageBoxButtons(type);
  // MB_DEFBUTTON2 is 0x100, which shifts down to index 1, so an MB_YESNO box then answers "no". An
  // index past the last button falls back to the first.
  size_t index = (type & MB_DEFMASK) >> 8;
  if (index >= buttons.size()) index = 0;
  return MessageBoxResultFor(type, buttons[index]);
}

}  // namespace kes::ui
