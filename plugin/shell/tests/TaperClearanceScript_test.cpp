// The newer taper commands through the shell inside this process, with the gate of the newer
// commands opened here: their passes are held to the picked contour at the compensation before a
// path is added. Test3 on the top edge of a plate with a slot 0.15 wide open at it, cut above it
// at 0.1, is made with the slot bridged and named; Test1 on two squares joined by a neck 0.15
// wide, cut inside at 0.1, makes no path and names the neck.
#include <regex>
#include <string>
#include <vector>

#include "platform/cad/ed/HostSession.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/shell/tests/ShellTestEnv.h"

namespace shell_test {
namespace {

class TaperClearanceScriptTest : public ShellFolderTest {
 protected:
  TaperClearanceScriptTest() : ShellFolderTest("kes_taper_clearance_") {}
  void TearDown() override {
    g_pGlobalParam->m_bNewVersion = false;
    ShellFolderTest::TearDown();
  }
  int TaperPaths() {
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
    int n = 0;
    for (const auto& id : ms->kesEntities()) {
      AcDbObject* obj = nullptr;
      if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
      n += obj->isA() == CAcDbPath4AxisNew::desc();
      obj->close();
    }
    ms->close();
    return n;
  }
};

TEST_F(TaperClearanceScriptTest, TheNewerTaperCommandsHoldTheirPassesToTheContour) {
  struct Row {
    const char* name;
    std::vector<std::pair<double, double>> outline;
    const char* script;
    int paths;
    const char* named;  // a pattern of what the command line says
  };
  const Row rows[] = {
      {"Test3, the slot edge, right 0.1",
       {{40, 30}, {20.15, 30}, {20.15, 22}, {20, 22}, {20, 30}, {0, 30}},
       "Test3\n%set 208 1\n%set 216 0.1\n%set 209 0\n%set 219 20\n%set 223 0\n%click 1\n"
       "40,32\n40,30\n30,30\n\n\n30,35\n30,35\n",
       1, "图形在\\((20\\.000|20\\.150), (2[2-9]\\.[0-9]{3})\\)处宽度只有0\\.150, 电极丝轨迹需要0\\.200, 已跨过\\."},
      {"Test1, squares joined by a neck 0.15 wide, inside 0.1",
       {{0, 0}, {4, 0}, {4, 1.925}, {5, 1.925}, {5, 0}, {9, 0}, {9, 4}, {5, 4}, {5, 2.075}, {4, 2.075}, {4, 4}, {0, 4}, {0, 0}},
       "Test1\n%set 208 1\n%set 216 0.1\n%check 210\n%set 209 0\n%set 219 20\n%set 223 0\n%click 1\n2,2\n2,0\n",
       0, "图形在\\((4\\.[0-9]{3}), (1\\.9[0-9]{2}|2\\.0[0-9]{2})\\)处宽度只有0\\.150, 电极丝轨迹需要0\\.200, 会切入工件!"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    Load();
    g_pGlobalParam->m_bNewVersion = true;
    for (size_t i = 0; i + 1 < r.outline.size(); ++i)
      AddLine(r.outline[i].first, r.outline[i].second, r.outline[i + 1].first, r.outline[i + 1].second);
    driver->LoadText(r.script);
    kes::ed::RunCommandLine();
    const std::string said = m_printed + driver->Output();
    EXPECT_FALSE(driver->Failed()) << said << driver->LogText();
    EXPECT_EQ(TaperPaths(), r.paths) << said;
    const std::regex named(r.named);
    EXPECT_EQ(std::distance(std::sregex_iterator(said.begin(), said.end(), named), std::sregex_iterator()), 1) << said;
  }
}

}  // namespace
}  // namespace shell_test
