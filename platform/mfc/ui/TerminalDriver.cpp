// The terminal driver.
#include "platform/mfc/ui/TerminalDriver.h"

#include "platform/mfc/ui/ScriptDriver.h"

#include <istream>
#include <ostream>
#include "platform/mfc/ui/ScriptLine.h"
#include "platform/mfc/ui/winuser.h"

namespace kes::ui {
namespace {
// Text of nothing but blanks gives an empty string, so callers can test the result with empty().
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
}  // namespace

TerminalDriver::TerminalDriver(std::istream& in, std::ostream& out)
    : in_(in), out_(out), last_(std::chrono::steady_clock::now()) {}

// Reads one line and lets the UI clock catch up with the real time since the previous read, so
// timers that came due while the user was typing run before the line is acted on. They run at the
// end of input too.
bool TerminalDriver::ReadLine(std::string& line) {
  out_.flush();
  bool ok = static_cast<bool>(std::getline(in_, line));
  auto now = std::chrono::steady_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - last_).count();
  // Moved before the timers run, so a handler that reads a line itself counts only the time from
  // here.
  last_ = now;
  if (ms > 0) AdvanceClock(static_cast<uint32_t>(std::min<long long>(ms, UINT32_MAX)));
  if (ok && !line.empty() && line.back() == '\r') line.pop_back();
  return ok;
}

void TerminalDriver::Print(const std::string& text) { out_ << text; }

Input TerminalDriver::NextInput(const std::string& prompt) {
  for (;;) {
    out_ << prompt;
    std::string line;
    if (!ReadLine(line)) return {InputKind::End, {}};
    ScriptLine l = ParseScriptLine(line);
    switch (l.kind) {
      case LineKind::Text: return {InputKind::Text, l.text};
      case LineKind::Enter: return {InputKind::Enter, {}};
      case LineKind::Esc: return {InputKind::Esc, {}};
      case LineKind::Comment: continue;
      case LineKind::Wait: AdvanceClock(static_cast<uint32_t>(l.number)); continue;
      default:
        // View actions count only while ViewEvents() holds. Anything else is refused, as RunDialog
        // reads the lines for an open dialog itself.
        if (IsViewAction(l.kind) && ViewEvents()) return ScriptDriver::ViewInput(l);
        out_ << (IsViewAction(l.kind) ? "(no view here)\n" : "(no dialog is open)\n");
        continue;
    }
  }
}

void TerminalDriver::ShowForm(DialogAccess& d) {
  out_ << "\n== " << d.Caption() << "  [dialog " << d.TemplateId() << "] ==\n";
  for (const ControlInfo& c : d.Controls()) {
    // Labels and groups can't be edited, so their caption is shown without an id; hidden controls
    // leave no trace.
    if (!c.visible || c.kind == "static" || c.kind == "group") {
      if (c.visible && !c.caption.empty()) out_ << "        " << c.caption << "\n";
      continue;
    }
    out_ << "  " << c.id << "  " << c.kind;
    if (!c.caption.empty() && c.kind != "edit") out_ << "  \"" << c.caption << "\"";
    if (!c.value.empty() || c.kind == "edit") out_ << "  = " << c.value;
    if (!c.enabled) out_ << "  (disabled)";
    out_ << "\n";
    for (size_t i = 0; i < c.items.size(); ++i) out_ << "        " << i << ": " << c.items[i] << "\n";
  }
  out_ << "Type: <id> <text> | select <id> <n>|=<text> | check <id> | uncheck <id> | click <id> | ok | cancel\n";
}

bool TerminalDriver::Apply(DialogAccess& d, const std::string& raw) {
  std::string line = Trim(raw);
  std::string why;
  // An empty line presses the default button, while ok presses IDOK whichever button is the
  // default. The comma expression prints why Click refused and gives false.
  if (line.empty() || line == "ok") return d.Click(line.empty() ? d.DefaultButton() : IDOK, &why) || (out_ << why << "\n", false);
  if (line == "cancel" || line == "<esc>") return d.Click(IDCANCEL, &why) || (out_ << why << "\n", false);
  // "<id> <text>" or "<id>=<text>" sets a control's text; anything else is a % line without its %.
  size_t digits = line.find_first_not_of("-0123456789");
  // digits is the length of the leading number: "12 hello" gives 2, so control 12 gets "hello",
  // and "12=" sets an empty text. A bare number has nothing after it (npos) and goes on to the
  // parser.
  if (digits > 0 && digits != std::string::npos && (line[digits] == ' ' || line[digits] == '=')) {
    int id = std::atoi(line.substr(0, digits).c_str());
    if (!d.SetText(id, line.substr(digits + 1), &why)) out_ << why << "\n";
    return true;
  }
  ScriptLine l = ParseScriptLine(line[0] == '%' ? line : "%" + line);
  bool ok = false;
  switch (l.kind) {
    case LineKind::Set: ok = d.SetText(l.id, l.text, &why); break;
    case LineKind::Select: ok = d.Select(l.id, l.number, &why); break;
    case LineKind::SelectText: ok = d.SelectText(l.id, l.text, &why); break;
    case LineKind::Check: ok = d.SetCheck(l.id, true, &why); break;
    case LineKind::Uncheck: ok = d.SetCheck(l.id, false, &why); break;
    case LineKind::Click: ok = d.Click(l.id, &why); break;
    case LineKind::Wait: AdvanceClock(static_cast<uint32_t>(l.number)); ok = true; break;
    default: why = "not understood (" + (l.error.empty() ? std::string("?") : l.error) + ")"; break;
  }
  if (!ok) out_ << why << "\n";
  return ok;
}

void TerminalDriver::RunDialog(DialogAccess& d) {
  while (d.IsOpen()) {
    ShowForm(d);
    out_ << "> ";
    std::string line;
    if (!ReadLine(line)) {
      // Input is over, so nobody can answer any more: the default button is tried, then Cancel,
      // and ForceEnd is the last resort when both leave the dialog open.
      std::string why;
      d.Click(d.DefaultButton(), &why);
      if (d.IsOpen()) d.Click(IDCANCEL, &why);
      if (d.IsOpen()) d.ForceEnd(IDCANCEL);
      return;
    }
    Apply(d, line);
  }
}

int TerminalDriver::ShowMessageBox(const MessageBoxRequest& r) {
  auto buttons = MessageBoxButtons(r.type);
  for (;;) {
    out_ << "\n[" << r.caption << "] " << r.text << "\n(";
    for (size_t i = 0; i < buttons.size(); ++i) out_ << (i ? "/" : "") << buttons[i];
    // The default button's number sits in bits 8 to 11: MB_DEFBUTTON3 is 0x200 and gives index 2,
    // cut to 1 when there are two buttons.
    out_ << ", Enter = " << buttons[std::min<size_t>((r.type & MB_DEFMASK) >> 8, buttons.size() - 1)] << ") ";
    std::string line;
    if (!ReadLine(line)) return DefaultMessageBoxResult(r.type);
    line = Trim(line);
    if (line.empty()) return DefaultMessageBoxResult(r.type);
    // Zero means that the answer names none of the buttons, so the question is asked again.
    if (int result = MessageBoxResultFor(r.type, line)) return result;
  }
}

// path is written only when a name was typed. The suggested name in brackets is for display: an
// empty line cancels and doesn't take it.
bool TerminalDriver::ShowFileDialog(const FileDialogRequest& r, std::string& path) {
  out_ << "\n" << (r.open ? "Open file" : "Save file");
  if (!r.filter.empty()) out_ << " (" << r.filter << ")";
  out_ << ", empty line cancels";
  if (!r.fileName.empty()) out_ << " [" << r.fileName << "]";
  out_ << ": ";
  std::string line;
  if (!ReadLine(line)) return false;
  line = Trim(line);
  if (line.empty()) return false;
  path = line;
  return true;
}

}  // namespace kes::ui
