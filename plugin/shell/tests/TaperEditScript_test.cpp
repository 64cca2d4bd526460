// The variable-taper editing through the shell inside this process, with the gate of the newer
// commands opened here: Test4 makes a path on the rounded rectangle and goes on editing it, then
// TestEidtVariable edits another element; each record keeps what its own dialog was given and the
// regenerated upper face lies inside the lower one by the plate's height times the tangent.
#include <cmath>
#include <string>

#include "platform/cad/ed/HostSession.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/shell/tests/ShellTestEnv.h"

namespace shell_test {
namespace {

class TaperEditScriptTest : public ShellFolderTest {
 protected:
  TaperEditScriptTest() : ShellFolderTest("kes_taper_edit_") {}
  void TearDown() override {
    g_pGlobalParam->m_bNewVersion = false;
    ShellFolderTest::TearDown();
  }
};

TEST_F(TaperEditScriptTest, Test4EditsItsPathAndTestEidtVariableAnother) {
  Load();
  g_pGlobalParam->m_bNewVersion = true;
  ASSERT_EQ(db->dxfIn((std::string(KES_SOURCE_DIR) + "/testdata/wcp4axis/rounded.dxf").c_str()), Acad::eOk);
  driver->LoadText(
      "Test4\n%expect-dialog 498\n%set 208 1\n%set 216 0.1\n%check 207\n%set 209 0\n%set 219 20\n"
      "%set 223 1.5\n%check 220\n%click 1\n-5,15\n0,15\n"
      // The bottom edge takes 6 degrees; Enter.
      "20,0\n%expect-dialog 335\n%set 539 6\n%click 1\n\n"
      // The right edge takes 8 degrees; Enter.
      "TestEidtVariable\n40,15\n%expect-dialog 335\n%set 539 8\n%click 1\n\n");
  kes::ed::RunCommandLine();
  EXPECT_FALSE(driver->Failed()) << driver->Output() << driver->LogText();

  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  int paths = 0;
  for (const auto& id : ms->kesEntities()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
    if (obj->isA() == CAcDbPath4AxisNew::desc()) {
      ++paths;
      const CAcDbPath4AxisNew* p = static_cast<CAcDbPath4AxisNew*>(obj);
      EXPECT_EQ(p->m_nTaperType, kTaperVariable);
      int edited = 0;
      for (POSITION pos = p->m_listOffsetNode.GetHeadPosition(); pos != nullptr;) {
        const COffsetNode* n = p->m_listOffsetNode.GetNext(pos);
        double want = 1.5;
        if (std::hypot(n->m_dPosX - 20, n->m_dPosY) < 1e-6) want = 6.0;
        if (std::hypot(n->m_dPosX - 40, n->m_dPosY - 15) < 1e-6) want = 8.0;
        edited += want != 1.5;
        EXPECT_EQ(n->m_dStartAngle, want) << n->m_dPosX << "," << n->m_dPosY;
      }
      EXPECT_EQ(edited, 2);
      // The wire over each edited edge: both ends of the edge (lower face 0.1 outside it) have
      // their upper point inwards by 20 tan(angle), square to the edge.
      struct Edge {
        const char* name;
        double angle;
        bool bottom;  // else the right edge
      };
      for (const Edge& e : {Edge{"bottom", 6.0, true}, Edge{"right", 8.0, false}}) {
        const double inset = 20.0 * std::tan(e.angle * M_PI / 180.0);
        int ends = 0;
        for (POSITION t = p->m_listTrack.GetHeadPosition(); t != nullptr;) {
          const CAcDbTrack4Axis* track = p->m_listTrack.GetNext(t);
          for (POSITION pos = track->m_listTrackPoint.GetHeadPosition(); pos != nullptr;) {
            const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(pos);
            const double across = e.bottom ? n->m_ptLower.y + 0.1 : n->m_ptLower.x - 40.1;
            const double along = e.bottom ? n->m_ptLower.x : n->m_ptLower.y;
            if (std::fabs(across) > 1e-9 || along < 3 - 1e-9 || along > (e.bottom ? 37 : 27) + 1e-9) continue;
            const double in = e.bottom ? n->m_ptUpper.y - n->m_ptLower.y : n->m_ptLower.x - n->m_ptUpper.x;
            ends += std::fabs(in - inset) < 1e-6;
          }
        }
        EXPECT_GE(ends, 2) << e.name;
      }
    }
    obj->close();
  }
  ms->close();
  EXPECT_EQ(paths, 1) << driver->Output();
}

}  // namespace
}  // namespace shell_test
