// Module entry, start-up, banner, class registration and unloading.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include <sys/stat.h>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/shell/KestrovaApp.h"
#include "plugin/shell/ModuleEntry.h"
#include "plugin/shell/StartUp.h"
#include "plugin/shell/tests/ShellTestEnv.h"
#include "plugin/path/AcDbPath.h"

using namespace shell_test;

namespace {
const char* const kClassNames[] = {"CAcDbPath", "CAcDbPath4AxisEx", "CAcDbPath4AxisNew", "CAcDbTiaoBu", "CAcDbPlanLine", "CAcDbDrag", "CAcDbDuiDao"};

AcRxObject* Registered(const char* name) { return acrxClassDictionary->at(name); }

std::string MakeTempDir(const std::string& stem) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (stem + "_XXXXXX")).string();
  char* p = mkdtemp(tmpl.data());
  return p ? std::string(p) : std::string();
}

// An application object that records which operation a message reached.
class RecordingApp : public AcRxArxApp {
 public:
  AcRx::AppRetCode On_kInitAppMsg(void*) override { return Note(1); }
  AcRx::AppRetCode On_kUnloadAppMsg(void*) override { return Note(2); }
  AcRx::AppRetCode On_kSaveMsg(void*) override { return Note(9); }
  AcRx::AppRetCode On_kEndDialogMsg(void*) override { return Note(15); }
  AcRx::AppRetCode On_kNullMsg(void*) override { return Note(0); }
  void RegisterServerComponents() override {}
  int last = -1;

 private:
  AcRx::AppRetCode Note(int n) {
    last = n;
    return AcRx::kRetError;
  }
};
}  // namespace

TEST(ModuleEntry, MessageCodesReachTheirOperations) {
  RecordingApp app;
  for (int code : {0, 1, 2, 9, 15}) {
    app.last = -1;
    EXPECT_EQ(app.EntryPoint(static_cast<AcRx::AppMsgCode>(code), nullptr), AcRx::kRetError);
    EXPECT_EQ(app.last, code);
  }
  for (int code : {16, 17, 100}) {
    app.last = -1;
    EXPECT_EQ(app.EntryPoint(static_cast<AcRx::AppMsgCode>(code), nullptr), AcRx::kRetOK);
    EXPECT_EQ(app.last, -1);
  }
  // Messages without an override answer OK.
  EXPECT_EQ(app.EntryPoint(AcRx::kCfgMsg, nullptr), AcRx::kRetOK);
}

TEST(ModuleEntry, RecordAttachedOnceAtLoad) {
  ASSERT_TRUE(g_ExtensionModule.m_bAttached);
  const HINSTANCE module = g_ExtensionModule.m_hModuleResource;
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetArxApp()->m_hModule, module);
  EXPECT_EQ(kes::DynLinkLibraryCount(module), 1);
  EXPECT_TRUE(GetArxApp()->m_bAllowUnload);
  EXPECT_TRUE(GetArxApp()->m_bMdiAware);
  // The host's user-interface library was initialised after the record was attached.
  const int uiInits = kes::ed::AcUiInitCount();
  EXPECT_GE(uiInits, 1);
  // A thread attach does nothing; a second process attach keeps the first record and
  // initialises the user-interface library again.
  DllMain(module, DLL_THREAD_ATTACH, nullptr);
  EXPECT_EQ(kes::DynLinkLibraryCount(module), 1);
  EXPECT_EQ(kes::ed::AcUiInitCount(), uiInits);
  DllMain(module, DLL_PROCESS_ATTACH, nullptr);
  EXPECT_EQ(kes::DynLinkLibraryCount(module), 1);
  EXPECT_EQ(g_ExtensionModule.m_hModuleResource, module);
  EXPECT_EQ(kes::ed::AcUiInitCount(), uiInits + 1);
}

TEST(ModuleEntry, BuildTimeInWeekdayMonthDayTimeYearForm) {
  EXPECT_TRUE(std::regex_match(ModuleBuildTime(),
                               std::regex("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) [A-Z][a-z]{2} [ 123][0-9] "
                                          "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}")))
      << ModuleBuildTime();
}

TEST_F(ShellTest, LoadUnlocksRegistersClassesAndPrintsBanner) {
  ASSERT_TRUE(LoadModule());
  EXPECT_TRUE(m_module->unlocked);
  EXPECT_TRUE(m_module->mdiAware);
  for (const char* name : kClassNames) EXPECT_NE(Registered(name), nullptr) << name;
  const std::string rule(65, '-');
  const std::string banner = "\n \n" + rule + "\n---           " + std::string(g_pLangStrings->m_strVersion) +
                             "for AutoCAD 2004/2005/2006-" + "\n---           Date:   " + ModuleBuildTime() +
                             "              -----" + "\n---           Path:   " +
                             std::string(g_pLangStrings->m_strArxPath) + "\n" + rule + "\n";
  EXPECT_EQ(m_printed, banner);
  EXPECT_EQ(g_pLangStrings->m_strVersion.Right(1), " ");
}

// A class of another origin under one of the module's class names: the module refuses to load
// with a message, registers nothing and the host keeps running.
TEST_F(ShellTest, ClassNameClashRefusesTheModule) {
  const int aborts = acrxAbortCount();
  AcRxClass* foreign = newAcRxClass("CAcDbTiaoBu", "AcDbCurve", 0, nullptr, "FOREIGN", "Foreign");
  ASSERT_NE(foreign, nullptr);
  EXPECT_FALSE(LoadModule());
  EXPECT_NE(m_printed.find("Class mismatch: CAcDbTiaoBu"), std::string::npos);
  EXPECT_EQ(acedRegCmds->kesCommandCount("TamoKestrova"), 0);
  EXPECT_EQ(Registered("CAcDbPath"), nullptr);
  EXPECT_EQ(Registered("CAcDbTiaoBu"), foreign);
  EXPECT_EQ(acrxAbortCount(), aborts);
  deleteAcRxClass(foreign);
  ClearCapture();
  EXPECT_TRUE(LoadModule());
  // The freed foreign descriptor's memory may be reused: tell the two apart by their DXF name.
  ASSERT_NE(Registered("CAcDbTiaoBu"), nullptr);
  EXPECT_STRNE(static_cast<AcRxClass*>(Registered("CAcDbTiaoBu"))->dxfName(), "FOREIGN");
}

// While the drawing holds a path entity the module stays; without one it goes and takes its
// classes with it, and a new load registers them again.
TEST_F(ShellTest, UnloadRefusedWhileTheDrawingHoldsModuleEntities) {
  ASSERT_TRUE(LoadModule());
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(bt, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite), Acad::eOk);
  bt->close();
  auto* path = new CAcDbPath;
  AcDbObjectId pathId;
  ASSERT_EQ(ms->appendAcDbEntity(pathId, path), Acad::eOk);
  path->close();
  ms->close();

  ClearCapture();
  EXPECT_EQ(kes::ed::SendAppMessage(m_module, AcRx::kUnloadAppMsg), AcRx::kRetError);
  EXPECT_NE(m_printed.find("Kestrova stays loaded"), std::string::npos);
  EXPECT_EQ(acedRegCmds->kesCommandCount("TamoKestrova"), 74);
  EXPECT_NE(Registered("CAcDbPath"), nullptr);

  // An erased entity can come back with undo: it still holds the module.
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, pathId, AcDb::kForWrite), Acad::eOk);
  ent->erase();
  ent->close();
  EXPECT_EQ(kes::ed::SendAppMessage(m_module, AcRx::kUnloadAppMsg), AcRx::kRetError);

  // A drawing without them lets it go.
  AcDbDatabase empty(true);
  acdbHostApplicationServices()->setWorkingDatabase(&empty);
  EXPECT_EQ(kes::ed::SendAppMessage(m_module, AcRx::kUnloadAppMsg), AcRx::kRetOK);
  EXPECT_EQ(acedRegCmds->kesCommandCount("TamoKestrova"), 0);
  for (const char* name : kClassNames) EXPECT_EQ(Registered(name), nullptr) << name;
  EXPECT_EQ(kes::ed::SendAppMessage(m_module, AcRx::kInitAppMsg), AcRx::kRetOK);
  for (const char* name : kClassNames) EXPECT_NE(Registered(name), nullptr) << name;
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  // The path entity goes with the fixture's drawing; its classes stay for it.
}

TEST_F(ShellTest, DatabaseEditorChosenByTheMurselSwitch) {
  ASSERT_TRUE(LoadModule());
  const std::string dir = MakeTempDir("kes_shell_data");
  ASSERT_FALSE(dir.empty());
  g_pLangStrings->m_strDataPath = dir.c_str();
  g_pGlobalParam->m_dwLanguageID = 2;
  UINT opened = 0;
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    opened = d.TemplateId();
    d.Click(IDCANCEL, nullptr);
  });
  Run("VoskDatabase");
  EXPECT_EQ(opened, 256u);  // the editor, on a folder without databases
  EXPECT_TRUE(m_debug.empty());
  std::ofstream(dir + "/Quorlan.INI") << "[General]\r\nIsMurselHf=1\r\n";
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    opened = d.TemplateId();
    d.Click(IDCANCEL, nullptr);
  });
  Run("VoskDatabase");
  EXPECT_EQ(opened, 300u);  // the 3-bit editor, one template for every language
  EXPECT_TRUE(m_debug.empty());
  std::filesystem::remove_all(dir);
}

// The controller is started as one program, however its folder is named; a missing program is
// reported with its path.
TEST_F(ShellTest, ControllerStartedAsOneProgramOrReportedMissing) {
  ASSERT_TRUE(LoadModule());
  const std::string root = MakeTempDir("kes_shell_ctrl");
  ASSERT_FALSE(root.empty());
  const std::string dir = root + "/Brennic Ctrl & x";
  std::filesystem::create_directories(dir);
  g_pLangStrings->m_strExePath = dir.c_str();

  Run("WQuorlan");
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "启动控制程序失败!\n" + dir + "\\Quorlan.exe");

  const std::string marker = dir + "/started";
  std::ofstream(dir + "/Quorlan.exe") << "#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/started\"\n";
  chmod((dir + "/Quorlan.exe").c_str(), 0755);
  Run("_VoskQuorlan");
  EXPECT_EQ(driver->MessageBoxTexts().size(), 1u);
  for (int i = 0; i < 100 && !std::filesystem::exists(marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::string args;
  std::ifstream(marker) >> args;
  EXPECT_EQ(args, "0");
  std::filesystem::remove_all(root);
}
