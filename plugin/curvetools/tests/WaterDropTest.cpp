// Water-drop leads: each lead reaches P along the contour direction on a circle that touches the
// contour at P, from its outer point on the normal; a side other than 1 or -1 builds nothing.
#include <gtest/gtest.h>

#include <functional>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/curvetools/tests/CurveTestUtil.h"

using namespace curvetest;

namespace {

using H = CCurveHelper;
using Lead = std::function<void(double px, double py, double dx, double dy, int side, H::EntList&)>;

// Circle radius, drop angle in radians and straight length, shared by the rows of the table.
constexpr double kR = 1.5, kD = 0.6, kL = 2.0;

struct DropRow {
  const char* name;
  bool in;
  // Measured from P through the circle's centre, so it already includes the radius.
  double reach;  // distance of the outer point from P along the normal
  Lead build;
};

// The lambdas give builders with different parameter lists one signature: the plain drop takes no
// length, the semicircle and corner no angle. The rows are static and built on the first call.
const std::vector<DropRow>& DropTable() {
  // The centre lies kR from P, and a tangent meeting the normal at angle kD does so kR / sin(kD)
  // beyond the centre. With 1.5 and 0.6 that is 1.5 + 2.657, about 4.157.
  const double drop = kR + kR / std::sin(kD);
  static const std::vector<DropRow> rows = {
      {"WaterDrop", true, drop, [](double x, double y, double dx, double dy, int s, H::EntList& l) { H::PathIn_WaterDrop(x, y, kR, kD, dx, dy, s, l); }},
      {"WaterDrop", false, drop, [](double x, double y, double dx, double dy, int s, H::EntList& l) { H::PathOut_WaterDrop(x, y, kR, kD, dx, dy, s, l); }},
      {"SemiCircle", true, 2 * kR + kL, [](double x, double y, double dx, double dy, int s, H::EntList& l) { H::PathIn_SemiCircle(x, y, kR, kL, dx, dy, s, l); }},
      {"SemiCircle", false, 2 * kR + kL, [](double x, double y, double dx, double dy, int s, H::EntList& l) { H::PathOut_SemiCircle(x, y, kR, kL, dx, dy, s, l); }},
      {"WaterDropStem", true, drop + kL, [](double x, double y, double dx, double dy, int s, H::EntList& l) { H::PathIn_WaterDropStem(x, y, kR, kD, kL, dx, dy, s, l); }},
      {"WaterDropStem", false, drop + kL, [](double x, double y, double dx, double dy, int s, H::EntList& l) { H::PathOut_WaterDropStem(x, y, kR, kD, kL, dx, dy, s, l); }},
      {"Corner", true, kR + kL, [](double x, double y, double dx, double dy, int s, H::EntList& l) { H::PathIn_Corner(x, y, kR, kL, dx, dy, s, l); }},
      {"Corner", false, kR + kL, [](double x, double y, double dx, double dy, int s, H::EntList& l) { H::PathOut_Corner(x, y, kR, kL, dx, dy, s, l); }},
  };
  return rows;
}

class WaterDrop : public ::testing::Test {
 protected:
  // Collects the text of the message boxes raised during a test, which the tests read back to tell
  // a refused side from a good one.
  kes::ui::TestDriver driver;
};

TEST_F(WaterDrop, LeadsMeetTheContourTangentiallyAtP) {
  const AcGePoint2d p(2, -1);
  for (double a : {0.0, 0.7, kPi, -2.0}) {
    const AcGeVector2d dir(std::cos(a), std::sin(a));
    for (int side : {1, -1}) {
      // Side 1 puts the lead on the right of the direction, side -1 on the left: for dir (1,0) the
      // normals are (0,-1) and (0,1).
      const AcGeVector2d n = side == 1 ? AcGeVector2d(dir.y, -dir.x) : AcGeVector2d(-dir.y, dir.x);
      for (const DropRow& row : DropTable()) {
        SCOPED_TRACE(std::string(row.in ? "PathIn_" : "PathOut_") + row.name + " angle " + std::to_string(a) +
                     " side " + std::to_string(side));
        ChainOwner lead;
        // Proves that the builders append and leave existing elements alone. Its far-off position
        // would show up as a junction gap, so it is taken out and deleted before the chain is
        // measured.
        lead.list.AddTail(H::NewLine2d({-9, -9}, {-8, -9}));  // a caller's element already there
        row.build(p.x, p.y, dir.x, dir.y, side, lead.list);
        delete lead.list.RemoveHead();
        ASSERT_FALSE(lead.list.IsEmpty());
        EXPECT_LT(MaxJunctionGap(lead.list), 1e-9);
        const AcGePoint2d outer = p + n * row.reach;
        // A lead in ends at P, so its last element touches the contour; a lead out starts there,
        // so it is the first. The checks below swap start and end in the same way.
        CGeEnt2d* atP = row.in ? lead.list.GetTail() : lead.list.GetHead();
        // Must stop the test on failure, because the element is cast to an arc below.
        ASSERT_EQ(atP->m_nType, GE_KIND_ARC);
        EXPECT_LT((row.in ? EndOf(atP) : StartOf(atP)).distanceTo(p), 1e-9);
        EXPECT_LT((row.in ? StartOf(lead.list.GetHead()) : EndOf(lead.list.GetTail())).distanceTo(outer), 1e-9);
        // The arc is centred on the normal at distance r and runs along dir at P.
        CGeArc2d* arc = static_cast<CGeArc2d*>(atP);
        EXPECT_LT(arc->m_ptCenter.distanceTo(p + n * kR), 1e-9);
        EXPECT_NEAR(arc->m_dRadius, kR, 1e-12);
        // Both kinds run along dir at P, not against it: the lead in arrives with that tangent and
        // the lead out departs with it.
        const AcGeVector2d tangent = row.in ? arc->m_vecEndTan : arc->m_vecStartTan;
        EXPECT_NEAR(tangent.x, dir.x, 1e-6);
        EXPECT_NEAR(tangent.y, dir.y, 1e-6);
        // Drops and corners leave the circle along its tangent (the semicircle's stem meets it
        // head on).
        if (std::string(row.name) != "SemiCircle") {
          // The arc's neighbour on the side away from P: the last but one element of a lead in,
          // the second of a lead out. This relies on the chain having at least two elements.
          CGeEnt2d* joined = row.in ? lead.list.GetAt(lead.list.FindIndex(lead.list.GetCount() - 2))
                                    : lead.list.GetAt(lead.list.FindIndex(1));
          const CGeLine2d* line = static_cast<CGeLine2d*>(joined);
          const AcGeVector2d arcTan = row.in ? arc->m_vecStartTan : arc->m_vecEndTan;
          // A stem of no length has no usable direction. Otherwise the cross product of the two
          // directions is zero when they are parallel, whichever way they point.
          if (line->m_dLength > 0.0) {
            EXPECT_NEAR(line->m_vecDir.x * arcTan.y - line->m_vecDir.y * arcTan.x, 0.0, 1e-6);
          }
        }
      }
    }
  }
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

// With r = 1 and an angle of a right angle the tip is 1 + 1 / sin(pi/2) = 2 from P, which is the
// far point of the circle itself. The stem shrinks to zero length but stays in the list, so the
// count is still two.
TEST_F(WaterDrop, RightAngleDropHasATipOnItsCircle) {
  ChainOwner lead;
  H::PathIn_WaterDrop(0, 0, 1, kPi / 2, 1, 0, -1, lead.list);
  ASSERT_EQ(lead.list.GetCount(), 2);
  const CGeLine2d* stem = static_cast<CGeLine2d*>(lead.list.GetHead());
  EXPECT_NEAR(stem->m_dLength, 0.0, 1e-12);
  EXPECT_LT(stem->m_ptStart.distanceTo(AcGePoint2d(0, 2)), 1e-12);
  const CGeArc2d* arc = static_cast<CGeArc2d*>(lead.list.GetTail());
  EXPECT_LT(arc->m_ptCenter.distanceTo(AcGePoint2d(0, 1)), 1e-12);
  EXPECT_EQ(arc->m_bDir, 1);
  // Counter-clockwise from the tip at the top, (0,2), through (-1,1) to P at the bottom, where the
  // motion is along +x as the contour direction asks.
  EXPECT_NEAR(arc->m_dAngle1, kPi / 2, 1e-12);
  EXPECT_NEAR(arc->m_dAngle2, 3 * kPi / 2, 1e-12);
}

// Side 1 of direction (1,0) is below the contour. The stem of 3 runs from (0,-5) to (0,-2), and
// the half circle of radius 1 about (0,-1) carries on to P.
TEST_F(WaterDrop, SemicircleStemAndHalfTurnBelowTheContour) {
  ChainOwner lead;
  H::PathIn_SemiCircle(0, 0, 1, 3, 1, 0, 1, lead.list);
  ASSERT_EQ(lead.list.GetCount(), 2);
  EXPECT_LT(StartOf(lead.list.GetHead()).distanceTo(AcGePoint2d(0, -5)), 1e-12);
  EXPECT_LT(EndOf(lead.list.GetHead()).distanceTo(AcGePoint2d(0, -2)), 1e-12);
  const CGeArc2d* arc = static_cast<CGeArc2d*>(lead.list.GetTail());
  EXPECT_LT(arc->m_ptCenter.distanceTo(AcGePoint2d(0, -1)), 1e-12);
  EXPECT_NEAR(ArcSweep(arc), kPi, 1e-12);
  EXPECT_LT(EndOf(lead.list.GetTail()).distanceTo(AcGePoint2d(0, 0)), 1e-12);
  EXPECT_NEAR(arc->m_vecEndTan.x, 1.0, 1e-12);
}

TEST_F(WaterDrop, InAndOutTogetherAndByType) {
  struct Row {
    int type;
    double reach;  // 0: nothing built
  };
  // Type 2 halves the tip angle it is given: 0.8 becomes 0.4 in the sine, giving about 6.568.
  // Types 0 and 4 have no shape and leave both lists empty.
  const Row rows[] = {{0, 0.0}, {1, 2 * 1.0 + 2.0}, {2, 1.0 + 1.0 / std::sin(0.4) + 3.0}, {3, 1.0 + 2.0}, {4, 0.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    ChainOwner in, out;
    // The fifth argument changes meaning with the type: the tip angle for type 2, the straight
    // length for types 1 and 3. The 3.0 after it counts only for type 2, as its stem length.
    H::PathInOut_ByType(row.type, 0, 0, 1.0, row.type == 2 ? 0.8 : 2.0, 3.0, 0, 1, 1, in.list, out.list);
    if (row.reach == 0.0) {
      EXPECT_TRUE(in.list.IsEmpty());
      EXPECT_TRUE(out.list.IsEmpty());
      // The checks below read the head and tail, which an empty list does not have.
      continue;
    }
    // The two leads share the outer point on the right of (0, 1), and meet at P.
    EXPECT_LT(StartOf(in.list.GetHead()).distanceTo(AcGePoint2d(row.reach, 0)), 1e-9);
    EXPECT_LT(EndOf(out.list.GetTail()).distanceTo(AcGePoint2d(row.reach, 0)), 1e-9);
    EXPECT_LT(EndOf(in.list.GetTail()).distanceTo(StartOf(out.list.GetHead())), 1e-9);
  }
  // The plain drop takes the whole tip angle.
  ChainOwner in, out;
  // Here the normal is (0,1), so the shared tip is on the y axis at 1 + 1 / sin(0.4), about 3.568,
  // with no stem added.
  H::PathInOut_WaterDrop(0, 0, 1.0, 0.8, 1, 0, -1, in.list, out.list);
  EXPECT_LT(StartOf(in.list.GetHead()).distanceTo(AcGePoint2d(0, 1.0 + 1.0 / std::sin(0.4))), 1e-9);
  EXPECT_LT(EndOf(out.list.GetTail()).distanceTo(StartOf(in.list.GetHead())), 1e-9);
}

TEST_F(WaterDrop, SideOtherThanOneOrMinusOneBuildsNothing) {
  for (const DropRow& row : DropTable()) {
    ChainOwner lead;
    row.build(0, 0, 1, 0, 0, lead.list);
    EXPECT_TRUE(lead.list.IsEmpty());
  }
  // One box per row, since each builder is called once with side 0. The same text is expected from
  // all of them, leads out included, although it names only PathIn_WaterDrop.
  ASSERT_EQ(driver.MessageBoxTexts().size(), DropTable().size());
  for (const std::string& text : driver.MessageBoxTexts()) EXPECT_EQ(text, "CCurveHelper::PathIn_WaterDrop (...)方向为0");
}

}  // namespace
