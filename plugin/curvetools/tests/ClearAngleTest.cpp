// Corner clearing on the corner table: every excursion joins the two contour elements without a
// gap, the outer spiral turns on the circle touching both contour lines, and a shape that fails
// leaves the contour elements as they were.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/curvetools/tests/CornerTable.h"

using namespace curvetest;

namespace {

// The two contour elements of a corner, deleted when the test ends.
struct CornerElements {
  explicit CornerElements(const CornerCase& c) : in(Incoming(c)), out(Outgoing(c)) {}
  // Takes ownership of both elements, so they must come from new and must not be put in a
  // ChainOwner as well.
  CornerElements(CGeEnt2d* i, CGeEnt2d* o) : in(i), out(o) {}
  std::unique_ptr<CGeEnt2d> in, out;
};

// An element's geometry as its ends and length, to see whether a shape changed it.
struct Shape {
  AcGePoint2d s, e;
  // The length tells apart two arcs that share their ends but sweep differently.
  double length;
  bool operator==(const Shape& o) const {
    return s.distanceTo(o.s) < 1e-12 && e.distanceTo(o.e) < 1e-12 && std::fabs(length - o.length) < 1e-12;
  }
};
Shape ShapeOf(CGeEnt2d* e) { return {StartOf(e), EndOf(e), e->GetLength()}; }

using Builder = std::function<bool(CGeEnt2d*, CGeEnt2d*, int, CCurveHelper::EntList&)>;

struct ShapeRow {
  // The code is used by the tests to decide which checks apply to a row, so it has to stay tied to
  // its builder.
  int code;
  // This equals the number of elements the excursion puts between the two contour elements: n
  // elements in between add n vertices.
  int addedVertices;  // when spliced into a polyline at the corner vertex
  Builder build;
};

// Gives all shapes one signature so that a test can loop over them. The extension takes a flag
// instead of a side, so side 1 becomes true and -1 false; the chamfer has no side and runs the
// same way for both. The table is built once, on the first call.
const std::vector<ShapeRow>& ShapeTable() {
  using H = CCurveHelper;
  static const std::vector<ShapeRow> rows = {
      {1, 2, [](CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { return H::ClearAngle_Bisector(i, o, 1.5, s, l); }},
      {2, 3, [](CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { return H::ClearAngle_OuterSpiral(i, o, 1.0, s, l); }},
      {3, 2, [](CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { return H::ClearAngle_Extension(i, o, 1.5, s == 1, l); }},
      {4, 2, [](CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { return H::ClearAngle_V(i, o, 1.0, 1.5, s, l); }},
      {5, 1, [](CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { return H::ClearAngle_SemiCircle(i, o, 1.0, s, l); }},
      {6, 1, [](CGeEnt2d* i, CGeEnt2d* o, int, H::EntList& l) { return H::ClearAngle_Chamfer(i, o, 1.0, 1.5, l); }},
      {7, 3, [](CGeEnt2d* i, CGeEnt2d* o, int s, H::EntList& l) { return H::ClearAngle_Groove(i, o, 1.0, 1.5, s, l); }},
  };
  return rows;
}

class ClearAngle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so the previous one must be put back in TearDown; otherwise
    // a later print would write into a destroyed object. Text piles up in printed until a test
    // clears it.
    previous = kes::SetCadPrintSink([this](const std::string& text) { printed += text; });
  }
  void TearDown() override { kes::SetCadPrintSink(previous); }
  kes::ui::TestDriver driver;
  std::string printed;
  std::function<void(const std::string&)> previous;
};

TEST_F(ClearAngle, EveryShapeJoinsTheContourAndSplicesItsVertexCount) {
  for (const CornerCase& c : Corners()) {
    for (const ShapeRow& row : ShapeTable()) {
      for (int side : {1, -1}) {
        SCOPED_TRACE(std::string(c.name) + " shape " + std::to_string(row.code) + " side " + std::to_string(side));
        // New elements for each combination, because several shapes trim the elements they are
        // given.
        CornerElements ce(c);
        const Shape inBefore = ShapeOf(ce.in.get()), outBefore = ShapeOf(ce.out.get());
        ChainOwner result;
        if (!row.build(ce.in.get(), ce.out.get(), side, result.list)) {
          // Only a groove side line may miss a contour arc; then nothing has changed.
          EXPECT_TRUE(c.arcs && row.code == 7);
          EXPECT_TRUE(result.list.IsEmpty());
          EXPECT_TRUE(ShapeOf(ce.in.get()) == inBefore);
          EXPECT_TRUE(ShapeOf(ce.out.get()) == outBefore);
          continue;
        }
        // The contour with the excursion spliced in at the corner.
        CCurveHelper::EntList spliced;
        // This list only borrows its pointers: the contour elements stay with ce and the excursion
        // with result.
        spliced.AddTail(ce.in.get());
        for (POSITION pos = result.list.GetHeadPosition(); pos;) spliced.AddTail(result.list.GetNext(pos));
        spliced.AddTail(ce.out.get());
        EXPECT_LT(MaxJunctionGap(spliced), 1e-9);
        // Vertices: the contour's start, each element's end; the plain corner has three.
        EXPECT_EQ(spliced.GetCount() + 1, 3 + row.addedVertices);
        // The contour elements keep their far ends; shapes 1 to 3 leave them whole.
        EXPECT_LT(StartOf(ce.in.get()).distanceTo(inBefore.s), 1e-9);
        EXPECT_LT(EndOf(ce.out.get()).distanceTo(outBefore.e), 1e-9);
        // The V and the groove, codes 4 and 7, are held only to the gap, count and far-end checks
        // above. The semicircle and the chamfer must really shorten both elements.
        if (row.code <= 3) {
          EXPECT_TRUE(ShapeOf(ce.in.get()) == inBefore);
          EXPECT_TRUE(ShapeOf(ce.out.get()) == outBefore);
        } else if (row.code == 5 || row.code == 6) {
          EXPECT_LT(ce.in->GetLength(), inBefore.length);
          EXPECT_LT(ce.out->GetLength(), outBefore.length);
        }
      }
    }
  }
}

TEST_F(ClearAngle, OuterSpiralTurnsOnTheCircleTouchingBothLines) {
  const double R = 1.25;
  for (const CornerCase& c : Corners()) {
    // With equal directions both contour lines coincide, so there is no corner for a circle to sit
    // in.
    if (c.a1 == c.a2) continue;
    const AcGeVector2d t1 = Dir(c.a1), t2 = Dir(c.a2);
    // The cross product of the unit directions is the sine of the turning angle, so its sign gives
    // the side of the turn.
    const double turn = t1.x * t2.y - t1.y * t2.x;  // > 0: a left turn
    for (int side : {1, -1}) {
      SCOPED_TRACE(std::string(c.name) + " side " + std::to_string(side));
      CornerElements ce(c);
      ChainOwner result;
      ASSERT_TRUE(CCurveHelper::ClearAngle_OuterSpiral(ce.in.get(), ce.out.get(), R, side, result.list));
      EXPECT_LT(MaxJunctionGap(result.list), 1e-9);
      EXPECT_LT(StartOf(result.list.GetHead()).distanceTo(c.p), 1e-9);
      EXPECT_LT(EndOf(result.list.GetTail()).distanceTo(c.p), 1e-9);
      // The excursion is leg, arc, leg, and index 1 counts from zero.
      const CGeArc2d* arc = static_cast<CGeArc2d*>(result.list.GetAt(result.list.FindIndex(1)));
      ASSERT_EQ(arc->m_nType, GE_KIND_ARC);
      EXPECT_NEAR(DistToLine(arc->m_ptCenter, c.p, t1), R, 1e-9);
      EXPECT_NEAR(DistToLine(arc->m_ptCenter, c.p, t2), R, 1e-9);
      // Clockwise at a left turn, counter-clockwise at a right turn.
      EXPECT_EQ(arc->m_bDir, turn > 0 ? 0 : 1);
      // The legs run along the contour lines to the points of contact.
      const AcGePoint2d a = EndOf(result.list.GetHead()), b = StartOf(result.list.GetTail());
      // Each point of contact may lie on either line, so the smaller of the two distances is the
      // one that must vanish.
      EXPECT_LT(std::fmin(DistToLine(a, c.p, t1), DistToLine(a, c.p, t2)), 1e-9);
      EXPECT_LT(std::fmin(DistToLine(b, c.p, t1), DistToLine(b, c.p, t2)), 1e-9);
      if (c.name == std::string("left90") || c.name == std::string("right90")) {
        // For a turn from +x to +y at the origin, a circle about (1.25, -1.25) fits: the path
        // overshoots to (1.25, 0), turns 270° clockwise to (0, -1.25) and comes back up to the
        // corner. The centre is then R√2, about 1.77, from the corner.
        EXPECT_NEAR(arc->m_ptCenter.distanceTo(c.p), R * std::sqrt(2.0), 1e-9);
        EXPECT_NEAR(ArcSweep(arc), 1.5 * kPi, 1e-9);
      }
    }
  }
}

TEST_F(ClearAngle, BisectorOfNoLengthAndExtensionBackwards) {
  CornerElements ce(Corners()[1]);
  ChainOwner bis, ext;
  // Zero length is accepted and still gives both lines. A line without length has no direction of
  // its own, so it gets the fixed direction (1, 0), compared exactly here.
  ASSERT_TRUE(CCurveHelper::ClearAngle_Bisector(ce.in.get(), ce.out.get(), 0.0, 1, bis.list));
  for (POSITION pos = bis.list.GetHeadPosition(); pos;) {
    const CGeLine2d* l = static_cast<CGeLine2d*>(bis.list.GetNext(pos));
    EXPECT_EQ(l->m_dLength, 0.0);
    EXPECT_EQ(l->m_vecDir.x, 1.0);
    EXPECT_EQ(l->m_vecDir.y, 0.0);
  }
  // Flag 0: from the outgoing element's start, against its direction (t2 = (0, 1)).
  ASSERT_TRUE(CCurveHelper::ClearAngle_Extension(ce.in.get(), ce.out.get(), 2.0, false, ext.list));
  EXPECT_LT(StartOf(ext.list.GetHead()).distanceTo(StartOf(ce.out.get())), 1e-12);
  EXPECT_LT(EndOf(ext.list.GetHead()).distanceTo(AcGePoint2d(0, -2)), 1e-12);
}

TEST_F(ClearAngle, VLongerThanTheIncomingLineStartsAtTheCorner) {
  CornerElements ce(CCurveHelper::NewLine2d({-0.5, 0}, {0, 0}), CCurveHelper::NewLine2d({0, 0}, {0, 10}));
  ChainOwner v;
  // The cut is 1.0 but the incoming line is only 0.5 long, so that cut fails with the message and
  // the line stays whole. The V is still built: it starts at the corner and ends at (0, 1), where
  // the outgoing line was cut.
  ASSERT_TRUE(CCurveHelper::ClearAngle_V(ce.in.get(), ce.out.get(), 1.0, 2.0, 1, v.list));
  EXPECT_NE(printed.find("\nCCurveHelper::CutBackward_Line(...)截取长度过大!"), std::string::npos);
  EXPECT_NEAR(ce.in->GetLength(), 0.5, 1e-12);
  EXPECT_NEAR(ce.out->GetLength(), 9.0, 1e-12);
  EXPECT_LT(StartOf(v.list.GetHead()).distanceTo(AcGePoint2d(0, 0)), 1e-12);
  EXPECT_LT(EndOf(v.list.GetTail()).distanceTo(AcGePoint2d(0, 1)), 1e-12);
}

TEST_F(ClearAngle, VWithBothCutsFailingIsTheBisectorOfLengthL2) {
  CornerElements ce(CCurveHelper::NewLine2d({-0.5, 0}, {0, 0}), CCurveHelper::NewLine2d({0, 0}, {0, 0.5}));
  ChainOwner v, bisector;
  // Both lines are 0.5 long and neither can lose 1.0, so both legs of the V meet the contour at
  // the corner itself. Going out 2.0 and back is then the same path as the bisector.
  ASSERT_TRUE(CCurveHelper::ClearAngle_V(ce.in.get(), ce.out.get(), 1.0, 2.0, -1, v.list));
  ASSERT_TRUE(CCurveHelper::ClearAngle_Bisector(ce.in.get(), ce.out.get(), 2.0, -1, bisector.list));
  // Equal counts are required first, as the loop below stops at the end of the shorter list.
  ASSERT_EQ(v.list.GetCount(), bisector.list.GetCount());
  for (POSITION a = v.list.GetHeadPosition(), b = bisector.list.GetHeadPosition(); a && b;) {
    CGeEnt2d* x = v.list.GetNext(a);
    CGeEnt2d* y = bisector.list.GetNext(b);
    EXPECT_LT(StartOf(x).distanceTo(StartOf(y)), 1e-12);
    EXPECT_LT(EndOf(x).distanceTo(EndOf(y)), 1e-12);
  }
  EXPECT_NEAR(v.list.GetHead()->GetLength(), 2.0, 1e-12);
}

TEST_F(ClearAngle, VOnAnArcEndsOnTheGuideLine) {
  const CornerCase& c = Corners()[5];  // left90arcs
  CornerElements ce(c);
  CGeArc2d* in = static_cast<CGeArc2d*>(ce.in.get());
  // The end tangent is read directly on the next line, so it is brought up to date first.
  in->UpdateTangents();
  // The guide point lies 1.0 back along the tangent at the arc's end, so it is beside the arc
  // rather than on it. It has to be worked out before the call, which moves that end.
  const AcGePoint2d guide = EndOf(in) - in->m_vecEndTan * 1.0;
  ChainOwner v;
  ASSERT_TRUE(CCurveHelper::ClearAngle_V(ce.in.get(), ce.out.get(), 1.0, 2.0, 1, v.list));
  const AcGePoint2d apex = EndOf(v.list.GetHead()), x = EndOf(in);
  // The new end must be on the arc's circle and also on the line from the apex through the guide
  // point; the two conditions together fix the cut.
  EXPECT_NEAR(x.distanceTo(in->m_ptCenter), in->m_dRadius, 1e-9);
  const AcGeVector2d toGuide = (guide - apex) / (guide - apex).length();
  EXPECT_LT(DistToLine(x, apex, toGuide), 1e-9);
  EXPECT_LT(x.distanceTo(guide), 0.1);
}

TEST_F(ClearAngle, ChamferOfTheWholeLengthChangesNothing) {
  CornerElements ce(Corners()[1]);
  const Shape in = ShapeOf(ce.in.get()), out = ShapeOf(ce.out.get());
  ChainOwner r;
  EXPECT_FALSE(CCurveHelper::ClearAngle_Chamfer(ce.in.get(), ce.out.get(), 10.0, 1.0, r.list));
  // Here the incoming cut of 1.0 would fit and only the outgoing one fails, so the incoming
  // element must not be left trimmed.
  EXPECT_FALSE(CCurveHelper::ClearAngle_Chamfer(ce.in.get(), ce.out.get(), 1.0, 10.0, r.list));
  EXPECT_TRUE(r.list.IsEmpty());
  EXPECT_TRUE(ShapeOf(ce.in.get()) == in);
  EXPECT_TRUE(ShapeOf(ce.out.get()) == out);
}

TEST_F(ClearAngle, ChamferShortensAClockwiseArcAtItsEnd) {
  // Clockwise from (0, 2) round to (2, 0) about the origin, then on along -y.
  CornerElements ce(CCurveHelper::NewArc2d({0, 0}, 2.0, 0.0, kPi / 2, false), CCurveHelper::NewLine2d({2, 0}, {2, -5}));
  const Shape before = ShapeOf(ce.in.get());
  ChainOwner r;
  ASSERT_TRUE(CCurveHelper::ClearAngle_Chamfer(ce.in.get(), ce.out.get(), 1.0, 1.0, r.list));
  EXPECT_NEAR(ce.in->GetLength(), before.length - 1.0, 1e-12);
  EXPECT_LT(StartOf(ce.in.get()).distanceTo(before.s), 1e-12);
  const AcGePoint2d end = EndOf(ce.in.get());
  // A chamfer length is measured along the arc: 1.0 on radius 2 is 0.5 radians, so the clockwise
  // arc now stops at angle 0.5 instead of 0.
  EXPECT_NEAR(std::atan2(end.y, end.x), 0.5, 1e-12);
  EXPECT_LT(StartOf(r.list.GetHead()).distanceTo(end), 1e-12);
  EXPECT_LT(EndOf(r.list.GetHead()).distanceTo(AcGePoint2d(2, -1)), 1e-12);
}

TEST_F(ClearAngle, SemicircleMissingTheOutgoingLinePutsTheIncomingEndBack) {
  CornerElements ce(CCurveHelper::NewLine2d({-10, 0}, {0, 0}), CCurveHelper::NewLine2d({0, 0}, {0, 1}));
  const Shape in = ShapeOf(ce.in.get()), out = ShapeOf(ce.out.get());
  ChainOwner r;
  // The circle of radius 2 cuts the incoming line at (-2, 0), but the outgoing line is only 1 long
  // and is never reached.
  EXPECT_FALSE(CCurveHelper::ClearAngle_SemiCircle(ce.in.get(), ce.out.get(), 2.0, 1, r.list));
  EXPECT_TRUE(r.list.IsEmpty());
  EXPECT_TRUE(ShapeOf(ce.in.get()) == in);
  EXPECT_TRUE(ShapeOf(ce.out.get()) == out);
  // A side other than 1 or -1 changes nothing either.
  EXPECT_FALSE(CCurveHelper::ClearAngle_SemiCircle(ce.in.get(), ce.out.get(), 0.5, 0, r.list));
  EXPECT_TRUE(ShapeOf(ce.in.get()) == in);
  EXPECT_TRUE(r.list.IsEmpty());
}

TEST_F(ClearAngle, SemicircleJoinsTheCutsAboutTheCorner) {
  for (int side : {1, -1}) {
    CornerElements ce(Corners()[1]);
    ChainOwner r;
    ASSERT_TRUE(CCurveHelper::ClearAngle_SemiCircle(ce.in.get(), ce.out.get(), 2.0, side, r.list));
    CGeArc2d* arc = static_cast<CGeArc2d*>(r.list.GetHead());
    EXPECT_LT(arc->m_ptCenter.distanceTo(AcGePoint2d(0, 0)), 1e-12);
    // Both sides join (-2, 0) to (0, 2) about the corner. Side 1 goes counter-clockwise, the long
    // way of 270°; side -1 goes clockwise through 90°.
    EXPECT_EQ(arc->m_bDir, side == 1 ? 1 : 0);
    EXPECT_LT(EndOf(ce.in.get()).distanceTo(AcGePoint2d(-2, 0)), 1e-9);
    EXPECT_LT(StartOf(ce.out.get()).distanceTo(AcGePoint2d(0, 2)), 1e-9);
    EXPECT_LT(StartOf(arc).distanceTo(AcGePoint2d(-2, 0)), 1e-9);
    EXPECT_LT(EndOf(arc).distanceTo(AcGePoint2d(0, 2)), 1e-9);
  }
}

TEST_F(ClearAngle, FailingAtTheOutgoingElementLeavesBothElementsAsTheyWere) {
  // V: the outgoing element is a circle, which is not cut.
  {
    CornerElements ce(CCurveHelper::NewLine2d({-10, 0}, {0, 0}), new CGeCircle2d());
    const Shape in = ShapeOf(ce.in.get());
    ChainOwner r;
    EXPECT_FALSE(CCurveHelper::ClearAngle_V(ce.in.get(), ce.out.get(), 1.0, 2.0, 1, r.list));
    EXPECT_TRUE(ShapeOf(ce.in.get()) == in);
    EXPECT_TRUE(r.list.IsEmpty());
  }
  // Groove: the incoming line is trimmed, then the side line misses the small outgoing arc.
  {
    // The arc never gets farther than about 0.42 from the corner, while the groove is 2.0 wide.
    CornerElements ce(CCurveHelper::NewLine2d({-10, 0}, {0, 0}),
                      CCurveHelper::NewArc2d({-0.3, 0}, 0.3, 0.0, kPi / 2, true));
    const Shape in = ShapeOf(ce.in.get()), out = ShapeOf(ce.out.get());
    ChainOwner r;
    EXPECT_FALSE(CCurveHelper::ClearAngle_Groove(ce.in.get(), ce.out.get(), 2.0, 1.0, -1, r.list));
    EXPECT_TRUE(ShapeOf(ce.in.get()) == in);
    EXPECT_TRUE(ShapeOf(ce.out.get()) == out);
    EXPECT_TRUE(r.list.IsEmpty());
  }
  // Missing elements.
  CGeLine2d line;
  ChainOwner r;
  // One result list serves every shape, so finding it empty at the end shows that none of them
  // added an element before refusing. The line is a local, which nothing may take over.
  for (const ShapeRow& row : ShapeTable()) {
    EXPECT_FALSE(row.build(nullptr, &line, 1, r.list));
    EXPECT_FALSE(row.build(&line, nullptr, 1, r.list));
  }
  EXPECT_TRUE(r.list.IsEmpty());
}

TEST_F(ClearAngle, GrooveWiderThanTheIncomingLineStartsAtItsCornerEnd) {
  CornerElements ce(CCurveHelper::NewLine2d({-0.5, 0}, {0, 0}), CCurveHelper::NewLine2d({0, 0}, {0, 10}));
  const Shape in = ShapeOf(ce.in.get());
  ChainOwner r;
  // The groove is 4.0 wide against an incoming line of 0.5. Missing that line is not a failure: it
  // stays whole and the groove begins at the corner.
  ASSERT_TRUE(CCurveHelper::ClearAngle_Groove(ce.in.get(), ce.out.get(), 4.0, 1.0, -1, r.list));
  EXPECT_TRUE(ShapeOf(ce.in.get()) == in);
  EXPECT_LT(StartOf(r.list.GetHead()).distanceTo(AcGePoint2d(0, 0)), 1e-12);
  EXPECT_LT(MaxJunctionGap(r.list), 1e-9);
  // The side lines run along the bisector, the bottom across it, L1 wide.
  CGeLine2d* bottom = static_cast<CGeLine2d*>(r.list.GetAt(r.list.FindIndex(1)));
  EXPECT_NEAR(bottom->GetLength(), 4.0, 1e-9);
}

}  // namespace

namespace {

TEST_F(ClearAngle, CutBackwardShortensALineAtEitherEnd) {
  struct Row {
    double length;
    bool atEnd;
    bool ok;
    AcGePoint2d start, end;
  };
  // A cut of exactly the whole length, 4.0, is accepted and leaves a line of no length at (4, 0).
  // Only a longer cut, 4.5, is refused, which prints the message and leaves the line as it was.
  const Row rows[] = {
      {1.0, true, true, {0, 0}, {3, 0}}, {1.0, false, true, {1, 0}, {4, 0}}, {4.0, false, true, {4, 0}, {4, 0}},
      {4.5, true, false, {0, 0}, {4, 0}}, {4.5, false, false, {0, 0}, {4, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.length) + (row.atEnd ? " at end" : " at start"));
    // The sink appends, and the comparison below is with the full text of this row alone.
    printed.clear();
    std::unique_ptr<CGeLine2d> line(CCurveHelper::NewLine2d({0, 0}, {4, 0}));
    EXPECT_EQ(CCurveHelper::CutBackward_Line(line.get(), row.length, row.atEnd), row.ok);
    EXPECT_LT(StartOf(line.get()).distanceTo(row.start), 1e-12);
    EXPECT_LT(EndOf(line.get()).distanceTo(row.end), 1e-12);
    EXPECT_EQ(printed, row.ok ? "" : "\nCCurveHelper::CutBackward_Line(...)截取长度过大!");
  }
  // The arc form cuts where the line from the apex through the guide point meets the arc; a
  // guide line that misses the arc leaves it whole.
  std::unique_ptr<CGeArc2d> arc(CCurveHelper::NewArc2d({0, 0}, 5.0, 0.0, kPi / 2, true));
  // The arc starts at (5, 0) heading along +y, so the guide point 1.0 along the tangent is (5, 1).
  // With the apex at the centre, the cut falls at angle atan(1/5), about 0.197.
  EXPECT_TRUE(CCurveHelper::CutBackward_Line(arc.get(), 1.0, 0.0, 0.0, false));
  const AcGePoint2d s = StartOf(arc.get());
  EXPECT_NEAR(std::atan2(s.y, s.x), std::atan2(1.0, 5.0), 1e-12);  // the ray from the centre through (5, 1)
  printed.clear();
  std::unique_ptr<CGeArc2d> small(CCurveHelper::NewArc2d({0, 0}, 1.0, 0.0, kPi / 2, true));
  // The guide point is (0.5, 1), back along the tangent from the end (0, 1). The line to it from
  // (5.5, 0.5) passes about 1.04 from the centre, just outside the radius of 1.
  EXPECT_FALSE(CCurveHelper::CutBackward_Line(small.get(), 0.5, 5.5, 0.5, true));
  EXPECT_EQ(printed, "\nCCurveHelper::CutBackward_Line(...)截取长度过大!");
  EXPECT_NEAR(small->m_dAngle2, kPi / 2, 1e-12);
}

TEST_F(ClearAngle, MoveLineStartKeepsTheEnd) {
  std::unique_ptr<CGeLine2d> line(CCurveHelper::NewLine2d({0, 0}, {4, 0}));
  // With the start at (4, 3) and the end kept at (4, 0), the line points along -y with length 3.
  // The stored start tangent has to follow the new direction.
  CCurveHelper::MoveLineStart(line.get(), 4, 3);
  EXPECT_NEAR(line->m_dLength, 3.0, 1e-12);
  EXPECT_NEAR(line->m_vecDir.y, -1.0, 1e-12);
  EXPECT_EQ(line->m_vecStartTan, line->m_vecDir);
  EXPECT_LT(EndOf(line.get()).distanceTo(AcGePoint2d(4, 0)), 1e-12);
  // Onto its own end: no length, direction (1, 0).
  CCurveHelper::MoveLineStart(line.get(), 4, 0.000001);
  EXPECT_EQ(line->m_dLength, 0.0);
  EXPECT_EQ(line->m_vecDir, AcGeVector2d(1, 0));
}

}  // namespace
