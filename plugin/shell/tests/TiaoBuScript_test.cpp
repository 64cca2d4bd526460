// The jump-step and alignment-point scripts on the demo plate through the host stand-in inside
// this process: three paths, their jump steps in order, and, with the second-menu gate opened
// here, the alignment point at the plate's corner.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbDuiDao.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbTiaoBu.h"
#include "plugin/shell/ModuleEntry.h"
#include "plugin/shell/tests/ShellTestEnv.h"

namespace shell_test {
namespace {

class TiaoBuScriptTest : public ShellFolderTest {
 protected:
  TiaoBuScriptTest() : ShellFolderTest("kes_tiaobu_") {}
  void RunScript(const char* name) {
    ASSERT_TRUE(driver->LoadFile(std::string(KES_SOURCE_DIR) + "/testdata/tiaobu/" + name));
    kes::ed::RunCommandLine();
  }
  // Model space's entities of one class, opened for reading, handed to fn.
  template <class T, class Fn>
  int ForEach(Fn fn) {
    return ForEachOfClass<T>(db.get(), fn);
  }
};

TEST_F(TiaoBuScriptTest, JumpStepsThenTheAlignmentPointOnThePlate) {
  Load();
  ASSERT_EQ(db->dxfIn((std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf").c_str()), Acad::eOk);
  kes::ed::ZoomExtents();
  RunScript("plate_tiaobu.scr");
  EXPECT_EQ(ForEach<CAcDbPath>([](const CAcDbPath& p) { EXPECT_TRUE(p.m_bTrackOK); }), 3);
  std::vector<double> order;
  EXPECT_EQ(ForEach<CAcDbTiaoBu>([&](const CAcDbTiaoBu& tb) {
              EXPECT_EQ(tb.layerName(), "Brennic");
              for (int i = 0; i < tb.m_arPoint.GetSize(); ++i) order.push_back(tb.m_arPoint[i].m_ptStartX);
            }),
            1);
  EXPECT_EQ(order, (std::vector<double>{65, 30, -5}));

  // The gate is shut: the command leaves no trace.
  RunScript("plate_duidao.scr");
  EXPECT_EQ(ForEach<CAcDbDuiDao>([](const CAcDbDuiDao&) {}), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "BrennicLog.txt"));

  g_pGlobalParam->m_bNewVersion = true;
  RunScript("plate_duidao.scr");
  EXPECT_EQ(ForEach<CAcDbDuiDao>([](const CAcDbDuiDao& m) {
              EXPECT_LT(m.m_pt.distanceTo(AcGePoint3d(-0.1, -0.1, 0)), 1e-12);
              EXPECT_EQ(m.layerName(), "Brennic-Helper");  // made for it: the plate had none
            }),
            1);
  EXPECT_EQ(GetPrivateProfileInt("Log", "对刀点:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);
  EXPECT_EQ(CurrentLayerName(), "0");  // the frame gave the layer back
}

// Each command runs in its own frame: the alignment point with the document locked, the module's
// resources and layer "Brennic" current; the jump steps without a layer change. Cancel and Esc
// give everything back.
TEST_F(TiaoBuScriptTest, CommandsRunInTheirFrames) {
  Load();
  g_pGlobalParam->m_bNewVersion = true;
  const HINSTANCE before = AfxGetResourceHandle();
  FrameSnapshot seen;
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    EXPECT_EQ(d.TemplateId(), 156u);
    seen.lockDepth = acDocManager->curDocument()->kesLockDepth();
    seen.resource = AfxGetResourceHandle();
    seen.layer = CurrentLayerName();
    d.Click(IDCANCEL, nullptr);
  });
  Run("VoskDuiDao");
  EXPECT_EQ(seen.lockDepth, 1);
  EXPECT_EQ(seen.resource, g_ExtensionModule.m_hModuleResource);
  EXPECT_EQ(seen.layer, "Brennic");
  EXPECT_EQ(GetPrivateProfileInt("Log", "失败或退出次数:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);

  driver->Push("<esc>");
  Run("_VoskDrawTiaoBu");
  const std::vector<std::string>& prompts = driver->Prompts();
  EXPECT_TRUE(std::any_of(prompts.begin(), prompts.end(),
                          [](const std::string& p) { return p.find("Select objects") != std::string::npos; }));
  EXPECT_FALSE(HasLayer("Brennic-Helper"));
  for (const char* typed : {"VoskDuiDao", "_VoskDrawTiaoBu"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(acDocManager->curDocument()->kesLockDepth(), 0);
    EXPECT_EQ(AfxGetResourceHandle(), before);
    EXPECT_EQ(CurrentLayerName(), "0");
  }
}

}  // namespace
}  // namespace shell_test
