// The variable-taper editing through the shell inside this process, with the gate of the newer
// commands opened here: Test4 makes a path on the rounded rectangle and goes on editing it, then
// TestEidtVariable edits other elements; each record keeps what its own dialog was given and the
// regenerated upper face lies inside the lower one by the plate's height times the tangent. The
// bottom and top edges taken to 1.52 degrees beside arcs of 1.5 are kept; the right edge taken to
// 8 degrees is refused with a place beside its lower arc (where the edge's wall meets the arc's,
// the passes cut into the part at some height) and keeps its 1.5.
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
      // The bottom edge takes 1.52 degrees; Enter.
      "20,0\n%expect-dialog 335\n%set 539 1.52\n%click 1\n\n"
      // The right edge is given 8 degrees; Enter.
      "TestEidtVariable\n40,15\n%expect-dialog 335\n%set 539 8\n%click 1\n\n"
      // The top edge takes 1.52 degrees; Enter.
      "TestEidtVariable\n20,30\n%expect-dialog 335\n%set 539 1.52\n%click 1\n\n");
  kes::ed::RunCommandLine();
  EXPECT_FALSE(driver->Failed()) << driver->Output() << driver->LogText();
  // The right edge's edit alone refused, named beside its lower arc.
  const std::string said = m_printed;
  const size_t refused = said.find("会切入工件!");
  EXPECT_NE(refused, std::string::npos) << said;
  EXPECT_EQ(said.find("会切入工件!", refused + 1), std::string::npos) << said;
  EXPECT_NE(said.find("(40.000, 2.9"), std::string::npos) << said;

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
        if (std::hypot(n->m_dPosX - 20, n->m_dPosY) < 1e-6) want = 1.52;
        if (std::hypot(n->m_dPosX - 20, n->m_dPosY - 30) < 1e-6) want = 1.52;
        edited += want != 1.5;
        EXPECT_EQ(n->m_dStartAngle, want) << n->m_dPosX << "," << n->m_dPosY;
      }
      EXPECT_EQ(edited, 2);
      // The wire over each edge picked: both ends of the edge (lower face 0.1 outside it) have
      // their upper point inwards by 20 tan(angle), square to the edge (the right edge at the 1.5
      // it kept).
      struct Edge {
        const char* name;
        double angle;
        bool horizontal;  // else the right edge
        double at;        // where the lower face runs: y of a horizontal edge, x of the right one
        int inwards;      // +1 when inwards is towards larger coordinates
      };
      for (const Edge& e : {Edge{"bottom", 1.52, true, -0.1, 1}, Edge{"top", 1.52, true, 30.1, -1},
                            Edge{"right", 1.5, false, 40.1, -1}}) {
        const double inset = 20.0 * std::tan(e.angle * M_PI / 180.0);
        int ends = 0;
        for (POSITION t = p->m_listTrack.GetHeadPosition(); t != nullptr;) {
          const CAcDbTrack4Axis* track = p->m_listTrack.GetNext(t);
          for (POSITION pos = track->m_listTrackPoint.GetHeadPosition(); pos != nullptr;) {
            const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(pos);
            const double across = (e.horizontal ? n->m_ptLower.y : n->m_ptLower.x) - e.at;
            const double along = e.horizontal ? n->m_ptLower.x : n->m_ptLower.y;
            if (std::fabs(across) > 1e-9 || along < 3 - 1e-9 || along > (e.horizontal ? 37 : 27) + 1e-9) continue;
            const double in = e.inwards * (e.horizontal ? n->m_ptUpper.y - n->m_ptLower.y : n->m_ptUpper.x - n->m_ptLower.x);
            ends += std::fabs(in - inset) < 2e-4;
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
