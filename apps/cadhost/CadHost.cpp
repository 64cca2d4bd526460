#include "apps/cadhost/CadHost.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/ed.h"
#include "platform/cad/ed/ModelRender.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "platform/mfc/ui/TerminalDriver.h"
#include "platform/cad/ed/HostDocument.h"
#include "platform/cad/ed/HostMenuBar.h"
#include "platform/cad/ed/HostScreen.h"
#include "platform/mfc/ui/X11Driver.h"
#include "platform/win/file_failures.h"

namespace kes::cadhost {
namespace {
bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

// Restores the host's state kept between runs in one process.
struct RunScope {
  ~RunScope() {
    kes::SetCadPrintSink(nullptr);
    kes::ui::SetDriver(previous);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  kes::ui::UiDriver* previous = nullptr;
};
}  // namespace

std::string Usage() {
  return "usage: cadhost [drawing.dxf|drawing file] [--script FILE] [--save FILE] [--dxf-out FILE] "
         "[--png FILE] [--module PATH] [--headless]";
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string* target = nullptr;
    if (a == "--script") target = &o.script;
    else if (a == "--save") target = &o.save;
    else if (a == "--dxf-out") target = &o.dxfOut;
    else if (a == "--png") target = &o.png;
    else if (a == "--module") target = &o.module;
    else if (a == "--headless") {
      o.headless = true;
      continue;
    } else if (a == "-h" || a == "--help") {
      error = Usage();
      return false;
    } else if (a.rfind("--", 0) == 0) {
      error = "unknown option " + a + "\n" + Usage();
      return false;
    } else if (o.drawing.empty()) {
      o.drawing = a;
      continue;
    } else {
      error = "more than one drawing given\n" + Usage();
      return false;
    }
    if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
      error = "the option " + a + " needs a value\n" + Usage();
      return false;
    }
    *target = argv[++i];
    if (target == &o.module) o.moduleGiven = true;
  }
  return true;
}

std::string DefaultModulePath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "libkestrova.so";
  return (exe.parent_path() / "libkestrova.so").string();
}

int Run(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  RunScope scope;
  // A save that fails during the run (a task, a process database, an INI file) fails the run.
  const int failedSaves = kes::FileFailureCount();
  // The command line: a script, or the terminal.
  std::unique_ptr<kes::ui::ScriptDriver> script;
  std::unique_ptr<kes::ui::TerminalDriver> terminal;
  std::unique_ptr<kes::ui::X11Driver> desktop;
  if (o.script.empty() && !o.headless && kes::ui::X11Driver::DisplayNamed()) {
    desktop = std::make_unique<kes::ui::X11Driver>(&out);
    if (!desktop->Ok()) desktop.reset();
  }
  if (desktop) {
    scope.previous = kes::ui::SetDriver(desktop.get());
  } else if (!o.script.empty()) {
    script = std::make_unique<kes::ui::ScriptDriver>();
    if (!script->LoadFile(o.script)) {
      err << "cadhost: cannot read the script " << o.script << "\n";
      return 1;
    }
    script->SetEcho(&out);
    // "%move" reaches a jig's drag as cursor motion; other view lines still fail (no view here).
    script->SetViewEvents(true);
    script->SetMotionOnly(true);
    scope.previous = kes::ui::SetDriver(script.get());
  } else {
    terminal = std::make_unique<kes::ui::TerminalDriver>(in, out);
    scope.previous = kes::ui::SetDriver(terminal.get());
  }

  // The host with an empty drawing; the module comes first so that a drawing holding its
  // custom entities finds their classes registered.
  auto db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  kes::ed::InitHost();
  kes::ed::SetDocumentOpen(true);
  kes::ed::SetDrawingName(o.drawing.empty() ? "Drawing1.dwg" : o.drawing);

  // The module.
  std::string modulePath = o.moduleGiven ? o.module : DefaultModulePath();
  KesArxModule* module = nullptr;
  if (o.moduleGiven || std::filesystem::exists(modulePath)) {
    std::string why;
    module = kes::ed::LoadArxModule(modulePath, &why);
    if (module == nullptr) {
      err << "cadhost: " << why << "\n";
      return 1;
    }
  } else {
    out << "cadhost: no module at " << modulePath << "; the host runs alone\n";
  }

  // The drawing.
  if (!o.drawing.empty()) {
    std::string why;
    Acad::ErrorStatus es = Acad::eFileNotFound;
    if (std::filesystem::is_regular_file(o.drawing))
      es = EndsWithNoCase(o.drawing, ".dxf") ? db->dxfIn(o.drawing.c_str(), &why) : db->readDwgFile(o.drawing.c_str());
    else
      why = "the file does not exist";
    if (es != Acad::eOk) {
      err << "cadhost: cannot open the drawing " << o.drawing << ": "
          << (why.empty() ? acadErrorStatusText(es) : why) << "\n";
      db.reset();
      if (module != nullptr) kes::ed::UnloadArxModule(module, true, nullptr);
      return 1;
    }
    // What the drawing holds that this host does not build, in one line.
    if (!db->kesImportNotes().empty()) acutPrintf("\n%s", db->kesImportNotes().c_str());
  }
  kes::ed::ZoomExtents();
  // What the module posted at its start (its menu file's load) runs first.
  kes::ed::RunPostedCommands();
  // What the drawing holds now counts as saved: closing the window asks about changes made from
  // here on, also when the close comes while the window is still being shown and fitted.
  kes::ed::SetDrawingFile(!o.drawing.empty() && !EndsWithNoCase(o.drawing, ".dxf") ? o.drawing : std::string());
  kes::ed::MarkDrawingSaved();
  if (desktop) {
    desktop->SetMainWindow(adsw_acadMainWnd());
    desktop->SetSpaceEntersAt("Command: ");
    kes::ed::ShowHostMenuBar(*desktop);
    kes::ed::FitHostWindowToScreen(*desktop);
  }

  // The commands.
  kes::ed::ClearQuitRequest();
  kes::ed::RunCommandLine(script == nullptr);  // a person at the prompt: Enter repeats
  kes::ed::RunPostedCommands();

  int status = 0;
  std::string why;
  if (!o.save.empty() && db->saveAs(o.save.c_str(), &why) != Acad::eOk) {
    err << "cadhost: cannot save the drawing as " << o.save << (why.empty() ? "" : ": " + why) << "\n";
    status = 1;
  }
  if (!o.dxfOut.empty()) {
    std::vector<std::pair<std::string, int>> leftOut;
    why.clear();
    if (db->kesDxfOut(o.dxfOut.c_str(), &leftOut, &why) != Acad::eOk) {
      err << "cadhost: cannot write the DXF file " << o.dxfOut << (why.empty() ? "" : ": " + why) << "\n";
      status = 1;
    }
    // Entities whose class refuses DXF are not in the file: the user hears of it.
    for (const auto& [cls, n] : leftOut)
      out << "cadhost: " << n << (n == 1 ? " entity" : " entities") << " of class " << cls << " not written to DXF\n";
  }
  if (!o.png.empty()) {
    if (!kes::ed::RenderModelSpaceToPng(db.get(), o.png, kes::ed::RenderOptions(), &why)) {
      err << "cadhost: " << why << "\n";
      status = 1;
    }
  }
  // The drawing closes before the applications unload: its custom entities must be destroyed
  // while their module's code is still mapped.
  db.reset();
  if (module != nullptr) {
    std::string why;
    if (!kes::ed::UnloadArxModule(module, true, &why)) err << "cadhost: " << why << "\n";
  }
  if (script && script->Finish() != 0) {
    err << "cadhost: the script had lines that could not be applied\n";
    status = 1;
  }
  if (kes::FileFailureCount() != failedSaves) status = 1;
  return status;
}

}  // namespace kes::cadhost
