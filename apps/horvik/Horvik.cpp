/*
 * Turns command-line arguments into options and runs one drawing session with them, returning 0 or
 * 1 as the status. Parsing fills the options that the run then reads. The run picks one UI driver
 * (desktop, script or terminal), installs it before the application object starts, feeds it input,
 * optionally renders the main window to a picture, then tears down. Errors go to the error stream,
 * and a late failure still lets the teardown finish.
 */
#include "apps/horvik/Horvik.h"

#include <iostream>
#include <memory>

#include "platform/mfc/ui/ScriptDriver.h"
#include "platform/win/file_failures.h"
#include "platform/mfc/ui/TerminalDriver.h"
#include "platform/mfc/ui/X11Driver.h"
#include "platform/mfc/ui/ui.h"
#include "standalone/shell/NcApp.h"
#include "standalone/shell/NcInputLoop.h"

namespace kes::horvik {

std::string Usage() { return "usage: horvik [file] [--script FILE] [--png FILE] [--headless]"; }

bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string* target = nullptr;
    if (a == "--script") target = &o.script;
    else if (a == "--png") target = &o.png;
    else if (a == "--headless") {
      o.headless = true;
      continue;
    } else if (a == "-h" || a == "--help") {
      // Help also returns false, with the usage text in error, so the return value alone does not
      // tell it from a bad option.
      error = Usage();
      return false;
    } else if (a.rfind("--", 0) == 0) {
      error = "unknown option " + a + "\n" + Usage();
      return false;
    } else if (o.file.empty()) {
      o.file = a;
      continue;
    } else {
      error = "more than one file given\n" + Usage();
      return false;
    }
    // The next argument is taken whatever it looks like: "--script --png" makes "--png" the script
    // name. Only a missing or empty value is refused.
    if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
      error = "the option " + a + " needs a value\n" + Usage();
      return false;
    }
    *target = argv[++i];
  }
  return true;
}

namespace {
// Gives the previous driver back however the run ends.
struct DriverScope {
  ~DriverScope() { kes::ui::SetDriver(previous); }
  kes::ui::UiDriver* previous = nullptr;
};
}  // namespace

int Run(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  DriverScope scope;
  // A save that fails during the run (settings, INI files, the log aside) fails the run.
  const int failedSaves = kes::FileFailureCount();
  std::unique_ptr<kes::ui::ScriptDriver> script;
  std::unique_ptr<kes::ui::TerminalDriver> terminal;
  std::unique_ptr<kes::ui::X11Driver> desktop;
  kes::ui::UiDriver* driver = nullptr;
  // A script or --headless rules the desktop out. If the X11 driver does not come up, the reset
  // leaves desktop null and the terminal driver takes over.
  if (o.script.empty() && !o.headless && kes::ui::X11Driver::DisplayNamed()) {
    desktop = std::make_unique<kes::ui::X11Driver>(&out);
    if (!desktop->Ok()) desktop.reset();
    else desktop->ShowCommandLine(false);  // the frame has its own command-line window
  }
  if (desktop) {
    driver = desktop.get();
  } else if (!o.script.empty()) {
    script = std::make_unique<kes::ui::ScriptDriver>();
    if (!script->LoadFile(o.script)) {
      err << "horvik: cannot read the script " << o.script << "\n";
      return 1;
    }
    script->SetEcho(&out);
    driver = script.get();
  } else {
    terminal = std::make_unique<kes::ui::TerminalDriver>(in, out);
    driver = terminal.get();
  }
  driver->SetViewEvents(true);
  driver->SetProgramMarksCancel(true);  // a cancelled command prints "*Cancel*" itself
  scope.previous = kes::ui::SetDriver(driver);
  kes::ui::SetCommandLineArgs(o.file.empty() ? std::vector<std::string>{} : std::vector<std::string>{o.file});

  // The inner block destroys the application object before the arguments are cleared and the
  // script is finished.
  int status = 0;
  {
    CNcApp app;
    if (!app.InitInstance()) {
      err << "horvik: cannot open " << (o.file.empty() ? std::string("a new drawing") : o.file) << "\n";
      status = 1;
    } else {
      if (desktop) desktop->SetMainWindow(kes::ui::HwndOf(app.m_pMainWnd));
      NcRunInput(app);
      std::string why = "there is no window to draw";
      // The picture is taken while the main window still exists, so this must stay ahead of
      // ExitInstance and DestroyWindow. Without a window the call is skipped and why keeps its
      // default text.
      if (!o.png.empty() && (!app.m_pMainWnd || !kes::ui::RenderWindowToPng(app.m_pMainWnd, o.png.c_str(), &why))) {
        err << "horvik: cannot write the picture " << o.png << ": " << why << "\n";
        status = 1;
      }
    }
    app.ExitInstance();
    if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
  }
  kes::ui::SetCommandLineArgs({});
  if (script && script->Finish() != 0) {
    err << "horvik: the script had lines that could not be applied\n";
    status = 1;
  }
  // Compares with the count taken at the start, so failures from before this run do not affect its
  // status.
  if (kes::FileFailureCount() != failedSaves) status = 1;
  return status;
}

}  // namespace kes::horvik
