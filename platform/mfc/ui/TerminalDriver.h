// The terminal driver: interactive use. Prompts go to the terminal and typed lines come back
// as input; an open dialog shows as a form of its controls (id, kind, caption, value) that the
// user edits by id before pressing OK or Cancel; message boxes and file dialogs ask on the
// terminal. Timers catch up with the real time that passed whenever a line is read.
#pragma once
#include <chrono>
#include <iosfwd>
#include "platform/mfc/ui/UiDriver.h"

namespace kes::ui {

class TerminalDriver : public UiDriver {
 public:
  TerminalDriver(std::istream& in, std::ostream& out);
  Input NextInput(const std::string& prompt) override;
  void RunDialog(DialogAccess& dialog) override;
  int ShowMessageBox(const MessageBoxRequest& request) override;
  bool ShowFileDialog(const FileDialogRequest& request, std::string& path) override;
  void Print(const std::string& text) override;

 private:
  bool ReadLine(std::string& line);  // false at the end of input
  void ShowForm(DialogAccess& dialog);
  bool Apply(DialogAccess& dialog, const std::string& line);
  std::istream& in_;
  std::ostream& out_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace kes::ui
