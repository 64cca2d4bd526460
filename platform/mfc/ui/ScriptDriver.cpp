// The script driver.
#include "platform/mfc/ui/ScriptDriver.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include "platform/mfc/ui/winuser.h"

namespace kes::ui {

ScriptDriver::ScriptDriver() = default;

// An unreadable file also marks the run as failed, so Finish returns 1 even if the caller ignores
// the result. Binary mode leaves carriage returns in the text; ParseScriptLine removes them.
bool ScriptDriver::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Note("cannot read the script " + path);
    failed_ = true;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  LoadText(ss.str());
  return true;
}

// Line numbers continue from one call to the next. A final line end adds no extra step: "a\nb\n"
// gives two. An empty line in between does become a step, and it parses as Enter.
void ScriptDriver::LoadText(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    steps_.push_back({ParseScriptLine(std::string_view(text).substr(start, end - start), nextLineNo_++), {}});
    start = end + 1;
  }
}

void ScriptDriver::Push(const std::string& line) {
  // Line number 0 makes Where leave out the "line N:" prefix.
  steps_.push_back({ParseScriptLine(line, 0), {}});
}

void ScriptDriver::Echo(const std::string& text) {
  // Empty text must stop here, since back() below needs at least one character.
  if (echo_ == nullptr || text.empty()) return;
  *echo_ << text;
  echoLineOpen_ = text.back() != '\n';
}

// Keeps the log entry first, then echoes it. If a prompt or program output has left the transcript
// in mid-line, a line end goes in front so that the note starts on its own line.
void ScriptDriver::Note(const std::string& text) {
  log_.push_back(text);
  Echo((echoLineOpen_ ? "\n[script] " : "[script] ") + text + "\n");
}

std::string ScriptDriver::Where(const ScriptLine& line) const {
  std::string w = line.lineNo > 0 ? "line " + std::to_string(line.lineNo) + ": " : "";
  return w + line.raw;
}

void ScriptDriver::Fail(const ScriptLine& line, const std::string& why) {
  failed_ = true;
  Note("FAILED " + Where(line) + " -- " + why);
}

// Blames the line most recently taken by NextInput, as the driver itself cannot know why the
// program turned it down.
void ScriptDriver::Refuse(const std::string& why) {
  failed_ = true;
  Note("FAILED " + lastInput_ + " -- " + why);
}

void ScriptDriver::Print(const std::string& text) {
  output_ += text;
  Echo(text);
}

std::string ScriptDriver::LogText() const {
  std::string s;
  for (const auto& l : log_) s += l + "\n";
  return s;
}

// Consumes steps until one of them is an input. On the way, waits advance the clock, answers and
// paths are queued for later boxes, dialog lines go to a modeless dialog, and lines that do not
// fit are recorded as failures before the loop goes on.
Input ScriptDriver::NextInput(const std::string& prompt) {
  prompts_.push_back(prompt);
  while (!steps_.empty()) {
    // Moved out and removed before it is acted on, so the queue already starts at the following
    // step while this one is handled.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    const ScriptLine& line = step.line;
    if (step.onDialog) {
      failed_ = true;
      Note("FAILED a dialog action was queued but the program asks for input: " + prompt);
      continue;
    }
    // Overwritten for each script line taken, so on return it names the one handed out.
    lastInput_ = Where(line);
    switch (line.kind) {
      case LineKind::Comment: continue;
      // The transcript shows the prompt with what was typed (Enter types nothing).
      case LineKind::Text: Echo(prompt + line.text); return {InputKind::Text, line.text};
      case LineKind::Enter: Echo(prompt + "\n"); return {InputKind::Enter, {}};
      case LineKind::Esc: Echo(ProgramMarksCancel() ? prompt : prompt + "*Cancel*"); return {InputKind::Esc, {}};
      case LineKind::Wait: AdvanceClock(static_cast<uint32_t>(line.number)); continue;
      case LineKind::Answer: pendingAnswers_.push_back(line); continue;
      case LineKind::File: case LineKind::FileCancel: pendingFiles_.push_back(line); continue;
      case LineKind::Bad: Fail(line, line.error); continue;
      default:
        if (IsViewAction(line.kind)) {
          // In motion-only mode a %move still passes, while a %press drops through to the failure
          // below.
          if (ViewEvents() && (!motionOnly_ || line.kind == LineKind::Move)) {
            Echo(prompt + line.raw);
            return ViewInput(line);
          }
          Fail(line, "this program has no view or menu to act on");
          continue;
        }
        // The kinds left over are dialog lines; at a prompt they can only be meant for a modeless
        // dialog.
        ApplyModelessLine(line);
        continue;
    }
  }
  // Running out of lines is noted but does not by itself fail the run. Each further call ends here
  // again with InputKind::End.
  Note("the script ended while the program waits for input (\"" + prompt + "\"): cancelled");
  return {InputKind::End, {}};
}

// Commands and keys return early with their own fields; the rest become mouse input. The default
// case yields Move, so callers should pass only kinds that IsViewAction accepts.
Input ScriptDriver::ViewInput(const ScriptLine& line) {
  Input in;
  if (line.kind == LineKind::Command) {
    in.kind = InputKind::Command;
    in.id = line.id;
    return in;
  }
  if (line.kind == LineKind::Key) {
    in.kind = InputKind::Key;
    in.key = line.key;
    in.text = line.text;
    return in;
  }
  in.kind = InputKind::Mouse;
  switch (line.kind) {
    case LineKind::RightClick: in.mouse = MouseAction::RightClick; break;
    case LineKind::DoubleClick: in.mouse = MouseAction::DoubleClick; break;
    case LineKind::Press: in.mouse = MouseAction::Press; break;
    case LineKind::Drag: in.mouse = MouseAction::Drag; break;
    case LineKind::Release: in.mouse = MouseAction::Release; break;
    case LineKind::Wheel: in.mouse = MouseAction::Wheel; break;
    default: in.mouse = MouseAction::Move; break;
  }
  in.x = line.x;
  in.y = line.y;
  in.hasPoint = line.hasPoint;
  in.delta = line.number;
  return in;
}

// A %dialog line picks a target that stays in force for later lines. Once that dialog closes,
// those lines fail instead of going to another open dialog, until a new %dialog chooses one.
void ScriptDriver::ApplyModelessLine(const ScriptLine& line) {
  std::vector<DialogAccess*> open = ModelessDialogs();
  if (line.kind == LineKind::Dialog) {
    for (DialogAccess* d : open)
      if ((int)d->TemplateId() == line.id) {
        modelessTarget_ = line.id;
        Note("dialog lines act on dialog " + std::to_string(line.id));
        return;
      }
    Fail(line, "dialog " + std::to_string(line.id) + " is not open");
    return;
  }
  DialogAccess* target = open.empty() ? nullptr : open.back();
  if (modelessTarget_ != 0) {
    target = nullptr;
    for (DialogAccess* d : open)
      if ((int)d->TemplateId() == modelessTarget_) target = d;
    if (!target) {
      Fail(line, "dialog " + std::to_string(modelessTarget_) + " (chosen by %dialog) is no longer open");
      return;
    }
  }
  if (!target) {
    Fail(line, "no dialog is open");
    return;
  }
  ApplyDialogLine(*target, line);
}

// Runs one line against the dialog and logs the outcome under the template id. Both RunDialog and
// ApplyModelessLine end up here.
bool ScriptDriver::ApplyDialogLine(DialogAccess& dlg, const ScriptLine& line) {
  std::string why;
  bool ok = false;
  // Read before the action: a click may end the dialog's owner, which deletes the dialog.
  const UINT templateId = dlg.TemplateId();
  // The text to log is settled before the action, while the dialog can still be asked about its
  // controls. For a secret control, "%set 5 abc" is logged here as "%set 5 ******".
  std::string shown = line.raw;
  if (line.kind == LineKind::Set)
    for (const ControlInfo& c : dlg.Controls())
      if (c.id == line.id && c.secret) shown = "%set " + std::to_string(line.id) + " ******";
  switch (line.kind) {
    case LineKind::Set: ok = dlg.SetText(line.id, line.text, &why); break;
    case LineKind::Select: ok = dlg.Select(line.id, line.number, &why); break;
    case LineKind::SelectText: ok = dlg.SelectText(line.id, line.text, &why); break;
    case LineKind::Check: ok = dlg.SetCheck(line.id, true, &why); break;
    case LineKind::Uncheck: ok = dlg.SetCheck(line.id, false, &why); break;
    case LineKind::Click: ok = dlg.Click(line.id, &why); break;
    case LineKind::ExpectDialog:
      ok = static_cast<int>(templateId) == line.id;
      if (!ok) why = "the open dialog is " + std::to_string(templateId);
      break;
    case LineKind::Dialog:  // while a modal dialog is open only it takes dialog lines
      ok = static_cast<int>(templateId) == line.id;
      if (!ok) why = "the modal dialog " + std::to_string(templateId) + " is open";
      break;
    default: why = "not a dialog action"; break;
  }
  if (ok) {
    Note("dialog " + std::to_string(templateId) + ": " + shown);
  } else {
    // Fail prints the raw line, so it gets a copy carrying the masked text.
    ScriptLine masked = line;
    masked.raw = shown;
    Fail(masked, why);
  }
  return ok;
}

// Closes a dialog the script did not answer, in up to three steps: its default button, then
// Cancel, then ForceEnd. RunDialog leaves its loop right after this call, so the last step is
// there for a dialog whose buttons do not end it.
void ScriptDriver::PressDefault(DialogAccess& dlg, const std::string& why) {
  int id = dlg.DefaultButton();
  Note("dialog " + std::to_string(dlg.TemplateId()) + " not answered (" + why +
       "): pressed its default button " + std::to_string(id));
  std::string ignored;
  dlg.Click(id, &ignored);
  // A second click is pointless when the default button was Cancel already.
  if (dlg.IsOpen() && id != IDCANCEL) {
    Note("dialog " + std::to_string(dlg.TemplateId()) + " stayed open: pressed Cancel");
    dlg.Click(IDCANCEL, &ignored);
  }
  if (dlg.IsOpen()) {
    Note("dialog " + std::to_string(dlg.TemplateId()) + " stayed open: closed with Cancel");
    dlg.ForceEnd(IDCANCEL);
  }
}

// Feeds steps to a modal dialog until it closes. Its id is read again for the closing note, so the
// object must outlive this call.
void ScriptDriver::RunDialog(DialogAccess& dlg) {
  Note("dialog " + std::to_string(dlg.TemplateId()) + " \"" + dlg.Caption() + "\" opened");
  while (dlg.IsOpen()) {
    if (steps_.empty()) {
      PressDefault(dlg, "the script ended");
      break;
    }
    Step& front = steps_.front();
    if (front.onDialog) {
      // The function is moved out before its step is popped, because front refers into the queue.
      // It may also use up further steps itself, for instance when a click brings up a message
      // box.
      auto fn = std::move(front.onDialog);
      steps_.pop_front();
      fn(dlg);
      continue;
    }
    // Copied, since pop_front below destroys the original.
    ScriptLine line = front.line;
    // A command-line or view input means that the script has moved past this dialog. The line
    // stays in the queue for the next NextInput.
    if (line.kind == LineKind::Text || line.kind == LineKind::Enter || line.kind == LineKind::Esc ||
        IsViewAction(line.kind)) {
      PressDefault(dlg, "the next line is " + Where(line));
      break;
    }
    steps_.pop_front();
    switch (line.kind) {
      case LineKind::Comment: break;
      case LineKind::Wait: AdvanceClock(static_cast<uint32_t>(line.number)); break;
      // An answer may thus stand before the click that raises the message box, as well as directly
      // after it.
      case LineKind::Answer: pendingAnswers_.push_back(line); break;
      case LineKind::File: case LineKind::FileCancel: pendingFiles_.push_back(line); break;
      case LineKind::Bad: Fail(line, line.error); break;
      default: ApplyDialogLine(dlg, line); break;
    }
  }
  Note("dialog " + std::to_string(dlg.TemplateId()) + " closed");
}

// Looks for an answer first among those queued earlier, then in the next script line, and
// otherwise takes the default button.
int ScriptDriver::ShowMessageBox(const MessageBoxRequest& req) {
  messages_.push_back(req.text);
  Note("message box: \"" + req.text + "\"");
  // Comments are dropped so that the check below sees the next real line.
  while (!steps_.empty() && !steps_.front().onDialog && steps_.front().line.kind == LineKind::Comment)
    steps_.pop_front();
  // The script is consulted only when nothing is queued, which keeps answers in script order.
  if (pendingAnswers_.empty() && !steps_.empty() && !steps_.front().onDialog &&
      steps_.front().line.kind == LineKind::Answer) {
    pendingAnswers_.push_back(steps_.front().line);
    steps_.pop_front();
  }
  if (!pendingAnswers_.empty()) {
    ScriptLine ans = pendingAnswers_.front();
    pendingAnswers_.pop_front();
    // A result of 0 means that the box has no such button. The answer is used up all the same, the
    // run is marked as failed, and the default button is taken.
    int r = MessageBoxResultFor(req.type, ans.text);
    if (r != 0) {
      Note("message box answered " + ans.text);
      return r;
    }
    Fail(ans, "the message box has no button \"" + ans.text + "\"");
  }
  int r = DefaultMessageBoxResult(req.type);
  auto names = MessageBoxButtons(req.type);
  std::string name = std::to_string(r);
  // Looks the button's name up from its result for the log; without a match the number is shown.
  for (const auto& n : names)
    if (MessageBoxResultFor(req.type, n) == r) name = n;
  Note("message box not answered: took its default button " + name);
  return r;
}

// Works like ShowMessageBox, with paths in place of answers. path is written only when the result
// is true.
bool ScriptDriver::ShowFileDialog(const FileDialogRequest& req, std::string& path) {
  fileRequests_.push_back(req);
  Note(std::string(req.open ? "open" : "save") + " file dialog");
  while (!steps_.empty() && !steps_.front().onDialog && steps_.front().line.kind == LineKind::Comment)
    steps_.pop_front();
  if (pendingFiles_.empty() && !steps_.empty() && !steps_.front().onDialog &&
      (steps_.front().line.kind == LineKind::File || steps_.front().line.kind == LineKind::FileCancel)) {
    pendingFiles_.push_back(steps_.front().line);
    steps_.pop_front();
  }
  if (!pendingFiles_.empty()) {
    ScriptLine f = pendingFiles_.front();
    pendingFiles_.pop_front();
    if (f.kind == LineKind::FileCancel) {
      Note("file dialog cancelled");
      return false;
    }
    path = f.text;
    Note("file dialog answered " + path);
    return true;
  }
  // With no scripted path the suggested name is accepted, unless the request has again set; then
  // the dialog counts as cancelled.
  if (!req.fileName.empty() && !req.again) {
    path = req.fileName;
    Note("file dialog not answered: took its initial name " + path);
    return true;
  }
  Note("file dialog not answered: cancelled");
  return false;
}

// Anything still queued for a box that never came is a failure, so call this after the last
// dialog.
int ScriptDriver::Finish() {
  for (const auto& a : pendingAnswers_) Fail(a, "no message box came for this answer");
  for (const auto& f : pendingFiles_) Fail(f, "no file dialog came for this path");
  pendingAnswers_.clear();
  pendingFiles_.clear();
  // Unused dialog actions, view actions and malformed lines fail the run; left-over typed text,
  // Enter or comments do not.
  for (const auto& s : steps_) {
    if (s.onDialog) Fail(ScriptLine{}, "a queued dialog action was never used");
    else if (IsDialogAction(s.line.kind) || IsViewAction(s.line.kind) || s.line.kind == LineKind::Bad)
      Fail(s.line, "never applied");
  }
  return failed_ ? 1 : 0;
}

}  // namespace kes::ui
