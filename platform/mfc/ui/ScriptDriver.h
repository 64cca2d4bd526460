// The script driver: answers the program from a script (see the README), as batch jobs,
// the demo and end-to-end tests do. It keeps a log of what happened; a "%" line that cannot be
// applied marks the run as failed.
#pragma once
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>
#include "platform/mfc/ui/ScriptLine.h"
#include "platform/mfc/ui/UiDriver.h"

namespace kes::ui {

class ScriptDriver : public UiDriver {
 public:
  ScriptDriver();
  // Reads the script from a file; false when it cannot be read (the driver then holds no lines).
  bool LoadFile(const std::string& path);
  // Appends the lines of a script text.
  void LoadText(const std::string& text);
  // Appends one line.
  void Push(const std::string& line);

  // Where the transcript goes (nullptr: only kept in memory): the command line as a user sees
  // it (program output, each prompt with the answer the script gave) and the log.
  void SetEcho(std::ostream* out) { echo_ = out; }
  // With view events on: only cursor motion ("%move") is taken; the other view and menu lines
  // fail as in a program without a view (a program whose only view input is a jig's drag).
  void SetMotionOnly(bool on) { motionOnly_ = on; }

  Input NextInput(const std::string& prompt) override;
  void RunDialog(DialogAccess& dialog) override;
  int ShowMessageBox(const MessageBoxRequest& request) override;
  bool ShowFileDialog(const FileDialogRequest& request, std::string& path) override;
  void Print(const std::string& text) override;
  bool Failed() const override { return failed_; }
  void Refuse(const std::string& why) override;

  // Call when the program has finished: answers queued for message boxes or file dialogs that
  // never came fail the run. Returns the exit status (0 or 1).
  int Finish();
  bool AtEnd() const { return steps_.empty(); }

  // The input a view line stands for (%command, mouse, wheel, key).
  static Input ViewInput(const ScriptLine& line);

  const std::vector<std::string>& LogLines() const { return log_; }
  std::string LogText() const;
  // The texts of the message boxes shown, in order.
  const std::vector<std::string>& MessageBoxTexts() const { return messages_; }
  // The file dialogs asked for, in order.
  const std::vector<FileDialogRequest>& FileDialogRequests() const { return fileRequests_; }
  // The prompts seen at the command line, in order.
  const std::vector<std::string>& Prompts() const { return prompts_; }
  // Program output through Print, in order.
  const std::string& Output() const { return output_; }

 protected:
  // One queued step: a script line, or (test driver) a function run on the open dialog.
  struct Step {
    ScriptLine line;
    std::function<void(DialogAccess&)> onDialog;
  };
  void PushStep(Step s) { steps_.push_back(std::move(s)); }
  void Note(const std::string& text);
  void Fail(const ScriptLine& line, const std::string& why);

 private:
  bool ApplyDialogLine(DialogAccess& dlg, const ScriptLine& line);
  void PressDefault(DialogAccess& dlg, const std::string& why);
  std::string Where(const ScriptLine& line) const;
  // A dialog line while no modal dialog is open: it acts on a modeless one.
  void ApplyModelessLine(const ScriptLine& line);
  void Echo(const std::string& text);

  std::deque<Step> steps_;
  std::deque<ScriptLine> pendingAnswers_;
  std::deque<ScriptLine> pendingFiles_;
  std::vector<std::string> log_;
  std::vector<std::string> messages_;
  std::vector<FileDialogRequest> fileRequests_;
  std::vector<std::string> prompts_;
  std::string output_;
  std::ostream* echo_ = nullptr;
  bool echoLineOpen_ = false;  // the transcript's last line has no line end yet
  bool failed_ = false;
  bool motionOnly_ = false;
  int nextLineNo_ = 1;
  std::string lastInput_;   // the line of the last input handed out, for Refuse
  int modelessTarget_ = 0;  // template id chosen by %dialog (0: the most recently opened one)
};

}  // namespace kes::ui
