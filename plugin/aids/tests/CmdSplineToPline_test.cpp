// Spline to polyline: the pick (a line under the filter is not taken, Esc ends), the polyline of
// a spline without interior knots (every vertex on the spline), the spline left as it was; and
// the cam dialog's angle edits and node file.
#include <cmath>
#include <fstream>

#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbSpline.h"
#include "plugin/aids/CmdSplineToPline.h"
#include "plugin/aids/DlgCmdDrawTuLun.h"
#include "plugin/aids/tests/AidsTestEnv.h"

namespace {

using aids_test::AidsTest;
using aids_test::Controls;

class SplineToPlineTest : public AidsTest {
 protected:
  // A cubic Bezier as a spline: no interior knots.
  AcDbObjectId AddCubic() {
    AcGePoint3dArray ctrl;
    ctrl.append(AcGePoint3d(10, 10, 0));
    ctrl.append(AcGePoint3d(20, 40, 0));
    ctrl.append(AcGePoint3d(50, 40, 0));
    ctrl.append(AcGePoint3d(60, 10, 0));
    AcGeDoubleArray knots;
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
    return Add(new AcDbSpline(3, false, false, false, ctrl, knots, AcGeDoubleArray()));
  }
  // Distance from a point to the spline, by dense sampling refined locally.
  static double DistanceToSpline(const AcDbSpline* s, const AcGePoint3d& p) {
    double best = 1e300, bestT = 0;
    for (int i = 0; i <= 4000; ++i) {
      AcGePoint3d q;
      s->getPointAtParam(i / 4000.0, q);
      if (q.distanceTo(p) < best) best = q.distanceTo(p), bestT = i / 4000.0;
    }
    double lo = std::max(0.0, bestT - 1 / 4000.0), hi = std::min(1.0, bestT + 1 / 4000.0);
    for (int k = 0; k < 100; ++k) {
      const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
      AcGePoint3d qa, qb;
      s->getPointAtParam(a, qa);
      s->getPointAtParam(b, qb);
      if (qa.distanceTo(p) < qb.distanceTo(p)) hi = b;
      else lo = a;
    }
    AcGePoint3d q;
    s->getPointAtParam((lo + hi) / 2, q);
    return q.distanceTo(p);
  }
};

TEST_F(SplineToPlineTest, APickedSplineGetsItsPolylineAndALineIsNotTaken) {
  const AcDbObjectId spline = AddCubic();
  AddLine(0, 0, 5, 0);
  // The line first: nothing under the filter, so the pick opens a window (to 3,1) that holds
  // nothing either: "0 found", and the host asks again within the same pick.
  Script({"2.5,0", "3,1", "10,10"});
  CCmdSplineToPline cmd;
  cmd.RunCommand();
  EXPECT_EQ(cmd.m_idSpline, spline);
  EXPECT_EQ(cmd.m_pSpline, nullptr);  // closed again
  EXPECT_EQ(ModelSpaceCount(), 3u);
  const std::string out = Output();
  EXPECT_NE(out.find("请选择要修改的加工轨迹"), std::string::npos);
  EXPECT_LT(out.find("0 found"), out.find("1 found")) << out;

  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(), AcDb::kForRead),
            Acad::eOk);
  AcDbPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, ms->kesEntities().back(), AcDb::kForRead), Acad::eOk);
  AcDbSpline* s = nullptr;
  ASSERT_EQ(acdbOpenObject(s, spline, AcDb::kForRead), Acad::eOk);
  ASSERT_GE(pl->numVerts(), 2u);
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    AcGePoint3d v;
    pl->getPointAt(i, v);
    EXPECT_LT(DistanceToSpline(s, v), 1e-3) << i;
  }
  AcGePoint3d start, end;
  pl->getStartPoint(start);
  pl->getEndPoint(end);
  EXPECT_LT(start.distanceTo(AcGePoint3d(10, 10, 0)), 1e-9);
  EXPECT_LT(end.distanceTo(AcGePoint3d(60, 10, 0)), 1e-9);
  // The spline is as it was.
  AcGePoint3d c1;
  s->getControlPointAt(1, c1);
  EXPECT_EQ(c1, AcGePoint3d(20, 40, 0));
  s->close();
  pl->close();
  ms->close();
}

TEST_F(SplineToPlineTest, EscEndsThePickWithNothingAdded) {
  AddCubic();
  AddLine(0, 0, 5, 0);
  Script({"2.5,0", "<esc>"});
  CCmdSplineToPline cmd;
  cmd.RunCommand();
  EXPECT_EQ(ModelSpaceCount(), 2u);
}

TEST_F(SplineToPlineTest, TheCamDialogKeepsItsAnglesInStepAndReadsOnlyComments) {
  std::ofstream(m_root + "/d/DATA/TuLun.txt") << "; cam nodes\n\n   ;another\n10,20\n";
  Controls deg, rad;
  CDlgCmdDrawTuLun dlg;
  driver->Push("%set 220 180");  // typing gives the edit the focus
  Snapshot(&deg);
  driver->Push("%set 221 1");
  Snapshot(&rad);
  driver->Push("%click 1");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(deg.at(221).value, "3.141593");
  EXPECT_EQ(rad.at(220).value, "57.295780");
  EXPECT_EQ(dlg.m_listNodes.GetItemCount(), 0);
  EXPECT_EQ(dlg.ReadTuLunFile(), 1);
  std::remove((m_root + "/d/DATA/TuLun.txt").c_str());
  EXPECT_EQ(dlg.ReadTuLunFile(), 0);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
