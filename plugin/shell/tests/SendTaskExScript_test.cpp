// The ordered send through the host stand-in inside this process: the script makes a plane path
// beside the drawing's taper path and a wire alignment point (the second-menu gate opened here),
// then ste sends both paths to the virtual card; the controller simulator, installed as the
// controller program, is started with the taper option.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/cards/tests/ControllerSim.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbDuiDao.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPlanLine.h"
#include "plugin/shell/tests/ShellTestEnv.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace shell_test {
namespace {

using taskio_test::Bytes;
using taskio_test::DecodedTask;
using taskio_test::DecodeTask;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SendTaskExScriptTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("kes_ste_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    previousDir = std::filesystem::current_path();
  }
  void TearDown() override {
    std::filesystem::current_path(previousDir);
    if (m_module != nullptr) {
      g_pLangStrings->m_strArxPath = saved[0];
      g_pLangStrings->m_strDataPath = saved[1];
      g_pLangStrings->m_strLogFile = saved[2];
      g_pLangStrings->m_strExePath = saved[3];
      g_pGlobalParam->m_bNewVersion = savedGate;
    }
    ShellTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Loads the module with its settings, data, log and program folder in the test's folder.
  void Load() {
    ASSERT_TRUE(LoadModule());
    saved[0] = g_pLangStrings->m_strArxPath;
    saved[1] = g_pLangStrings->m_strDataPath;
    saved[2] = g_pLangStrings->m_strLogFile;
    saved[3] = g_pLangStrings->m_strExePath;
    savedGate = g_pGlobalParam->m_bNewVersion;
    for (CString* folder : {&g_pLangStrings->m_strArxPath, &g_pLangStrings->m_strDataPath, &g_pLangStrings->m_strExePath})
      *folder = dir.string().c_str();
    g_pLangStrings->m_strLogFile = (dir / "BrennicLog.txt").string().c_str();
  }

  std::filesystem::path dir, previousDir;
  CString saved[4];
  bool savedGate = false;
};

TEST_F(SendTaskExScriptTest, PlaneAndTaperPathsGoFromTheAlignmentPointToTheController) {
  Load();
  ASSERT_EQ(db->readDwgFile((std::string(KES_SOURCE_DIR) + "/testdata/taper/path4axisex.kdw").c_str()), Acad::eOk);
  kes::ed::ZoomExtents();
  g_pGlobalParam->m_bNewVersion = true;
  cards_test::InstallControllerProgram(dir.string());
  // The script names its 3B file from the source folder: the test's folder shows it the data.
  std::filesystem::create_directory_symlink(std::filesystem::path(KES_SOURCE_DIR) / "testdata", dir / "testdata");
  std::filesystem::current_path(dir);
  ASSERT_TRUE(driver->LoadFile(std::string(KES_SOURCE_DIR) + "/testdata/ste/plane_taper.scr"));
  kes::ed::RunCommandLine();
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
  EXPECT_NE(m_printed.find("\n成功选择了对刀点!"), std::string::npos) << m_printed;
  EXPECT_NE(m_printed.find("\n所有轨迹都已经被选择!"), std::string::npos) << m_printed;

  ASSERT_TRUE(cards_test::WaitForFile((dir / "started.txt").string()));
  EXPECT_EQ(ReadAll(dir / "started.txt"), "0\n4\n");
  const std::string bytes = ReadAll(dir / "Work" / "CN0.tsk");
  DecodedTask task;
  std::string why;
  ASSERT_TRUE(DecodeTask(Bytes(bytes.begin(), bytes.end()), task, &why)) << why;
  EXPECT_EQ(INT{task.header.m_nKind}, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "Work" / "CN0.ZQA"));
  // The first record leads the wire in from the alignment point to the taper path's lower
  // threading point, in micrometres from that origin.
  AcGePoint2d thread;
  AcGePoint3d origin(1e9, 1e9, 0);
  int tapers = 0;
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  for (const auto& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (ent->isA() == CAcDbPath4AxisEx::desc()) {
      thread = static_cast<CAcDbPath4AxisEx*>(ent)->m_ptStartLower;
      ++tapers;
    }
    if (ent->isA() == CAcDbDuiDao::desc()) origin = static_cast<CAcDbDuiDao*>(ent)->m_pt;
    ent->close();
  }
  ms->close();
  ASSERT_EQ(tapers, 1);
  ASSERT_GE(task.lines4.size(), 2u);
  EXPECT_LT(origin.distanceTo(AcGePoint3d(-20, -10, 0)), 0.5);  // made where the script put it
  EXPECT_NEAR(INT{task.lines4[0].m_nLowerX}, (thread.x - origin.x) * 1000.0, 0.5);
  EXPECT_NEAR(INT{task.lines4[0].m_nLowerY}, (thread.y - origin.y) * 1000.0, 0.5);
  EXPECT_EQ(GetPrivateProfileInt("Log", "新·发送加工任务:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);
  EXPECT_EQ(GetPrivateProfileInt("Log", "成功次数:", -1, (dir / "BrennicLog.txt").string().c_str()), 2);
}

// A 3 x 3 grid of paths: the jump-line command (behind the gate) sorts them by the array type
// chosen by its picture and leaves a plan line in that order; ste picking the line sends by it.
TEST_F(SendTaskExScriptTest, AGridIsPlannedAndSentByItsPlan) {
  Load();
  ASSERT_EQ(db->dxfIn((std::string(KES_SOURCE_DIR) + "/testdata/ste/grid9.dxf").c_str()), Acad::eOk);
  kes::ed::ZoomExtents();
  std::filesystem::current_path(dir);
  std::filesystem::create_directories(dir / "out");
  const std::string ini = (dir / "VoskArx.INI").string();
  g_pGlobalParam->m_bNewVersion = true;
  ASSERT_TRUE(driver->LoadFile(std::string(KES_SOURCE_DIR) + "/testdata/ste/tiaobu_kv.scr"));
  kes::ed::RunCommandLine();
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
  EXPECT_EQ(GetPrivateProfileInt("TiaoBu_KV", "m_nType_ArraySort", -1, ini.c_str()), 1);
  std::vector<AcGePoint3d> plan;
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  for (const auto& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (ent->isA() == CAcDbPlanLine::desc()) {
      const auto* line = static_cast<CAcDbPlanLine*>(ent);
      for (POSITION pos = line->m_listStartPoint.GetHeadPosition(); pos;) plan.push_back(*line->m_listStartPoint.GetNext(pos));
    }
    ent->close();
  }
  ms->close();
  ASSERT_EQ(plan.size(), 9u);
  EXPECT_LE(plan.front().distanceTo(AcGePoint3d(0, 60, 0)), 1e-9);
  for (size_t k = 1; k < plan.size(); ++k) EXPECT_NEAR(plan[k].distanceTo(plan[k - 1]), 30.0, 1e-9);
  EXPECT_NE(m_printed.find("\n所有轨迹都已经被选择!"), std::string::npos) << m_printed;
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "by_plan.tsk"));
}

}  // namespace
}  // namespace shell_test
