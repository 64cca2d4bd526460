// Corner transitions on element-wise offset pairs: the three sweeps close the chain again.
#include <algorithm>

#include "plugin/geometry/tests/ContourTestUtil.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using namespace tgtest;
using trackgen::EndPt;
using trackgen::StartPt;

constexpr double kPi = 3.14159265358979323846;
constexpr double d = 0.1;

CGeLine2d* Line(double x1, double y1, double x2, double y2, int id = 10000) { return TestLine(x1, y1, x2, y2, id); }
CGeArc2d* Arc(double cx, double cy, double r, double a1, double a2, bool ccw) {
  return TestArc(cx, cy, r, a1, a2, ccw);
}

struct CornerCase {
  const char* name;
  std::vector<CGeEnt2d*> (*contour)();  // the elements before offsetting
  int side;
  int count;                        // elements after the sweeps
  double firstLength, lastLength;   // -1: not checked
  bool linksMeetAtMidpoint;         // two link lines through a common point
  AcGePoint2d joint;                // where the first element ends (when no links)
};

std::vector<CGeEnt2d*> SquareCorner() { return {Line(0, 0, 10, 0), Line(10, 0, 10, 10)}; }
std::vector<CGeEnt2d*> Spike(double deg) {
  double a = (180.0 - deg) * kPi / 180.0;
  return {Line(0, 0, 10, 0), Line(10, 0, 10 + 10 * std::cos(a), 10 * std::sin(a))};
}
std::vector<CGeEnt2d*> Spike20() { return Spike(20); }
std::vector<CGeEnt2d*> Spike40() { return Spike(40); }
std::vector<CGeEnt2d*> UTurn() { return {Line(0, 0, 10, 0), Line(10, 0, 0, 0)}; }
std::vector<CGeEnt2d*> Collinear() { return {Line(0, 0, 5, 0), Line(5, 0, 10, 0)}; }

const CornerCase kCases[] = {
    // Counter-clockwise turn: right side (+1) is outside, left (-1) inside.
    {"square outside", SquareCorner, +1, 2, 10.1, 10.1, false, AcGePoint2d(10.1, -0.1)},
    {"square inside", SquareCorner, -1, 2, 9.9, 9.9, false, AcGePoint2d(9.9, 0.1)},
    {"20 degree spike", Spike20, +1, 4, 10.2, 10.2, true, {}},
    {"40 degree spike", Spike40, +1, 4, 10.15, 10.15, true, {}},
    {"U-turn", UTurn, +1, 4, 10.15, 10.15, true, {}},
    {"collinear", Collinear, +1, 2, 5.0, 5.0, false, AcGePoint2d(5.0, -0.1)},
};

class CornerSweeps : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = MakePath(PathSetup{});
    helper_ = std::make_unique<CAcDbPathHelper3>(path_.get());
  }
  void Run(std::vector<CGeEnt2d*> src, int side, CGeEnt2dList& out) {
    CGeEnt2dList source;
    for (CGeEnt2d* e : src) source.AddTail(e);
    helper_->OffsetEntListCopy(d, side, source, out);
    trackgen::FreeList(source);
    helper_->Calc_ListCorners(d, side, out);
    CAcDbPathHelper3::Add_CornerLinks(out);
    CAcDbPathHelper3::Remove_MarkedEnts(out);
  }
  std::unique_ptr<CAcDbPath> path_;
  std::unique_ptr<CAcDbPathHelper3> helper_;
};

TEST_F(CornerSweeps, TableOfCorners) {
  for (const CornerCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CGeEnt2dList out;
    Run(c.contour(), c.side, out);
    ASSERT_EQ(out.GetCount(), c.count);
    std::vector<CGeEnt2d*> v;
    for (POSITION p = out.GetHeadPosition(); p;) v.push_back(out.GetNext(p));
    // The chain is connected.
    for (size_t i = 1; i < v.size(); ++i)
      EXPECT_LT(EndPt(v[i - 1]).distanceTo(StartPt(v[i])), 1e-6) << "gap before element " << i;
    EXPECT_NEAR(v.front()->GetLength(), c.firstLength, 1e-6);
    EXPECT_NEAR(v.back()->GetLength(), c.lastLength, 1e-6);
    if (c.linksMeetAtMidpoint) {
      AcGePoint2d e = EndPt(v[0]), s = StartPt(v[3]);
      AcGePoint2d m((e.x + s.x) / 2, (e.y + s.y) / 2);
      EXPECT_LT(EndPt(v[1]).distanceTo(m), 1e-9);
      EXPECT_EQ(v[1]->m_nID, 0);
      EXPECT_EQ(v[2]->m_nID, 0);
    } else {
      EXPECT_LT(EndPt(v[0]).distanceTo(c.joint), 1e-6);
    }
    // The first element keeps its offset start, d to the side of the first contour line.
    EXPECT_LT(StartPt(v.front()).distanceTo(AcGePoint2d(0, -c.side * d)), 1e-9);
    trackgen::FreeList(out);
  }
}

// Corners between a line and an arc, both ways round, and between two arcs. The line-then-arc
// rows are the arc-then-line rows run backwards (other side), so the two solvers meet the same
// corners from either end.
struct ArcCornerCase {
  const char* name;
  std::vector<CGeEnt2d*> (*contour)();
  int side;
  int count;        // elements after the sweeps
  bool hasJoint;    // no link lines: the first element ends at the joint
  AcGePoint2d joint;
};

// A quarter circle about (0,10) from (0,0) to (10,10), counter-clockwise, then what follows.
CGeArc2d* QuarterUp() { return Arc(0, 10, 10, -kPi / 2, 0, true); }
// The same quarter run backwards, from (10,10) to (0,0).
CGeArc2d* QuarterDown() { return Arc(0, 10, 10, -kPi / 2, 0, false); }
std::vector<CGeEnt2d*> ArcLineStraight() { return {QuarterUp(), Line(10, 10, 10, 20)}; }
std::vector<CGeEnt2d*> ArcLineTurn() { return {QuarterUp(), Line(10, 10, 20, 10)}; }
std::vector<CGeEnt2d*> ArcLineBack() { return {QuarterUp(), Line(10, 10, 10, 0)}; }
std::vector<CGeEnt2d*> ArcLineSpike() { return {QuarterUp(), Line(10, 10, 10 + 10 * std::sin(kPi / 9), 10 - 10 * std::cos(kPi / 9))}; }
std::vector<CGeEnt2d*> LineArcStraight() { return {Line(10, 20, 10, 10), QuarterDown()}; }
std::vector<CGeEnt2d*> LineArcTurn() { return {Line(20, 10, 10, 10), QuarterDown()}; }
std::vector<CGeEnt2d*> LineArcBack() { return {Line(10, 0, 10, 10), QuarterDown()}; }
// A second arc after the quarter: tangent (about (20,10), clockwise), turning right (about
// (10,0), clockwise) and back on itself.
std::vector<CGeEnt2d*> ArcArcStraight() { return {QuarterUp(), Arc(20, 10, 10, kPi / 2, kPi, false)}; }
std::vector<CGeEnt2d*> ArcArcTurn() { return {QuarterUp(), Arc(10, 0, 10, 0, kPi / 2, false)}; }
std::vector<CGeEnt2d*> ArcArcBack() { return {QuarterUp(), QuarterDown()}; }

// Two short arcs of a spline rising at 45 degrees into a line down from (0,15), the last arc's
// offset wholly within the corner on the inner side, and the same run backwards.
CGeArc2d* SplineArcBefore(bool ccw) { return Arc(0.460115044943, 15.427761069255, 0.626029273268, 4.119160573131, 4.329802645559, ccw); }
CGeArc2d* SplineArcLast(bool ccw) { return Arc(0.524515450458, 15.520629798833, 0.739034400554, 3.923273023958, 4.117158551509, ccw); }
std::vector<CGeEnt2d*> ArcsIntoAcuteCorner() { return {SplineArcBefore(false), SplineArcLast(false), Line(0, 15, 0, 14)}; }
std::vector<CGeEnt2d*> AcuteCornerIntoArcs() { return {Line(0, 14, 0, 15), SplineArcLast(true), SplineArcBefore(true)}; }

// A line, a pocket above it narrower than the wire's path (its offset vanishes) and an arc
// bulging down from the pocket's far end, tangent to it: below, the wire turns round the pocket's
// first end up to where that turn meets the arc's offset, under the pocket, not over it.
std::vector<CGeEnt2d*> LinePocketArc() {
  return {Line(0, 0, 2, 0), Arc(2.0995, 0, 0.0995, 0, kPi, false), Arc(2.3359, 0, 0.1369, kPi, 1.5 * kPi, true)};
}
// The same mirrored in the line: the pocket below, the wire above.
std::vector<CGeEnt2d*> LinePocketArcMirrored() {
  return {Line(0, 0, 2, 0), Arc(2.0995, 0, 0.0995, kPi, 2 * kPi, true), Arc(2.3359, 0, 0.1369, kPi / 2, kPi, false)};
}

const double kInner = std::sqrt(10.1 * 10.1 - 0.1 * 0.1);  // x where y = 9.9 meets the radius 10.1
const ArcCornerCase kArcCases[] = {
    {"arc then line, straight on", ArcLineStraight, +1, 2, true, AcGePoint2d(10.1, 10)},
    {"arc then line, open corner", ArcLineTurn, -1, 3, false, {}},
    {"arc then line, overlap", ArcLineTurn, +1, 2, true, AcGePoint2d(kInner, 9.9)},
    {"arc then line, reversal crossing", ArcLineBack, +1, 2, false, {}},
    {"arc then line, reversal apart", ArcLineBack, -1, 5, false, {}},
    {"arc then line, sharp crossing", ArcLineSpike, +1, 2, false, {}},
    {"arc then line, sharp apart", ArcLineSpike, -1, 5, false, {}},
    {"arcs then line, the last arc's offset within the corner", ArcsIntoAcuteCorner, -1, 2, false, {}},
    {"line then arcs, the first arc's offset within the corner", AcuteCornerIntoArcs, +1, 2, false, {}},
    {"line then arc, straight on", LineArcStraight, -1, 2, true, AcGePoint2d(10.1, 10)},
    {"line then arc, open corner", LineArcTurn, +1, 3, false, {}},
    {"line then arc, overlap", LineArcTurn, -1, 2, true, AcGePoint2d(kInner, 9.9)},
    {"line then arc, reversal crossing", LineArcBack, -1, 2, false, {}},
    {"line then arc, reversal apart", LineArcBack, +1, 5, false, {}},
    {"arc then arc, straight on", ArcArcStraight, +1, 2, true, AcGePoint2d(10.1, 10)},
    {"arc then arc, open corner", ArcArcTurn, -1, 2, false, {}},
    {"arc then arc, overlap", ArcArcTurn, +1, 2, false, {}},
    {"arc then arc, reversal", ArcArcBack, +1, 6, false, {}},
    {"line, a pocket the wire misses, then an arc", LinePocketArc, +1, 3, false, {}},
    {"line, a pocket the wire misses, then an arc, mirrored", LinePocketArcMirrored, -1, 3, false, {}},
};

TEST_F(CornerSweeps, TableOfLineArcAndArcArcCorners) {
  for (const ArcCornerCase& c : kArcCases) {
    SCOPED_TRACE(c.name);
    CGeEnt2dList src, out;
    for (CGeEnt2d* e : c.contour()) src.AddTail(e);
    Run(c.contour(), c.side, out);
    std::vector<CGeEnt2d*> base;
    for (POSITION p = src.GetHeadPosition(); p;) base.push_back(src.GetNext(p));
    std::vector<CGeEnt2d*> v;
    for (POSITION p = out.GetHeadPosition(); p;) v.push_back(out.GetNext(p));
    EXPECT_EQ(static_cast<int>(v.size()), c.count);
    // Connected, never nearer than d to the source, and d from it in the middle of every element
    // that came from the source (link lines have the id 0).
    for (size_t i = 1; i < v.size(); ++i)
      EXPECT_LT(EndPt(v[i - 1]).distanceTo(StartPt(v[i])), 1e-6) << "gap before element " << i;
    for (size_t i = 0; i < v.size(); ++i) {
      for (const offtest::Pt& p : offtest::Samples(v[i]))
        EXPECT_GT(offtest::DistToContour(p, base), d - 1e-6) << "element " << i << " at " << p.x << "," << p.y;
      if (v[i]->m_nID == 0) continue;
      std::vector<offtest::Pt> mid = offtest::Samples(v[i], 2);
      EXPECT_NEAR(offtest::DistToContour(mid[1], base), d, 1e-6) << "middle of element " << i;
    }
    // The ends stay d to the side of the source's ends.
    EXPECT_NEAR(offtest::DistToContour(offtest::StartPt(v.front()), base), d, 1e-9);
    EXPECT_NEAR(offtest::DistToContour(offtest::EndPt(v.back()), base), d, 1e-9);
    if (c.hasJoint) {
      EXPECT_LT(EndPt(v[0]).distanceTo(c.joint), 1e-6);
    }
    trackgen::FreeList(src);
    trackgen::FreeList(out);
  }
}

// The chain's points in order (element starts and the last end), repeated points once.
std::vector<AcGePoint2d> ChainPoints(CGeEnt2dList& list) {
  std::vector<AcGePoint2d> pts;
  auto add = [&](const AcGePoint2d& p) {
    if (pts.empty() || pts.back().distanceTo(p) > 1e-9) pts.push_back(p);
  };
  for (POSITION p = list.GetHeadPosition(); p;) {
    CGeEnt2d* e = list.GetNext(p);
    add(StartPt(e));
    if (p == nullptr) add(EndPt(e));
  }
  return pts;
}

// Run backwards on the other side, a line-arc corner gives the arc-line corner's chain reversed.
TEST_F(CornerSweeps, LineArcCornersMirrorArcLineCorners) {
  struct Pair {
    const char* name;
    std::vector<CGeEnt2d*> (*arcLine)();
    std::vector<CGeEnt2d*> (*lineArc)();
    int side;  // of the arc-then-line run
  };
  const Pair pairs[] = {
      {"straight on", ArcLineStraight, LineArcStraight, +1},
      {"open corner", ArcLineTurn, LineArcTurn, -1},
      {"overlap", ArcLineTurn, LineArcTurn, +1},
      {"reversal crossing", ArcLineBack, LineArcBack, +1},
      {"reversal apart", ArcLineBack, LineArcBack, -1},
  };
  for (const Pair& c : pairs) {
    SCOPED_TRACE(c.name);
    CGeEnt2dList forward, backward;
    Run(c.arcLine(), c.side, forward);
    Run(c.lineArc(), -c.side, backward);
    std::vector<AcGePoint2d> a = ChainPoints(forward), b = ChainPoints(backward);
    std::reverse(b.begin(), b.end());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_LT(a[i].distanceTo(b[i]), 1e-9) << "point " << i;
    trackgen::FreeList(forward);
    trackgen::FreeList(backward);
  }
}

// A line followed on the inner side by an arc the offset line does not reach: the arc goes and
// the line is re-joined with the element after it.
TEST_F(CornerSweeps, LineToVanishingArc) {
  CGeEnt2dList list;
  list.AddTail(Line(0, 0.3, 10, 0.3));
  list.AddTail(Arc(10.2, 1.0, 0.1, -kPi / 4, 0.0, true));
  CGeArc2d* arc = static_cast<CGeArc2d*>(list.GetTail());
  AcGePoint2d arcEnd = EndPt(arc);
  list.AddTail(Line(arcEnd.x, arcEnd.y, arcEnd.x + 2, arcEnd.y - 2));
  helper_->Calc_ListCorners(d, -1, list);
  CAcDbPathHelper3::Add_CornerLinks(list);
  CAcDbPathHelper3::Remove_MarkedEnts(list);
  ASSERT_EQ(list.GetCount(), 2);
  CGeEnt2d* a = list.GetHead();
  CGeEnt2d* b = list.GetTail();
  EXPECT_EQ(a->m_nType, GE_KIND_LINE);
  EXPECT_EQ(b->m_nType, GE_KIND_LINE);
  // Joined where the first line's carrier meets the last line.
  EXPECT_LT(EndPt(a).distanceTo(AcGePoint2d(11.0, 0.3)), 1e-6);
  EXPECT_LT(StartPt(b).distanceTo(AcGePoint2d(11.0, 0.3)), 1e-6);
  trackgen::FreeList(list);
}

// An arc whose inner offset vanishes between tangent neighbours becomes its chord, in the source
// too; between neighbours meeting at a corner it is left out.
TEST_F(CornerSweeps, VanishingArcChordOrGap) {
  {
    // A clockwise bump between two lines running the same way: the chord stands in.
    CGeEnt2dList src, out;
    src.AddTail(Line(0, 0, 10, 0));
    src.AddTail(Arc(10.05, 0, 0.05, 0.0, kPi, false));
    src.AddTail(Line(10.1, 0, 20, 0));
    helper_->OffsetEntListCopy(d, +1, src, out);
    ASSERT_EQ(out.GetCount(), 3);
    POSITION p = src.GetHeadPosition();
    src.GetNext(p);
    CGeEnt2d* chord = src.GetAt(p);
    EXPECT_EQ(chord->m_nType, GE_KIND_LINE);
    EXPECT_LT(StartPt(chord).distanceTo(AcGePoint2d(10, 0)), 1e-9);
    EXPECT_LT(EndPt(chord).distanceTo(AcGePoint2d(10.1, 0)), 1e-9);
    // Its offset copy lies 0.1 to the right.
    POSITION q = out.GetHeadPosition();
    out.GetNext(q);
    EXPECT_LT(StartPt(out.GetAt(q)).distanceTo(AcGePoint2d(10, -0.1)), 1e-9);
    trackgen::FreeList(src);
    trackgen::FreeList(out);
  }
  {
    // A half circle between lines running opposite ways: a corner, so the arc is left out.
    CGeEnt2dList src, out;
    src.AddTail(Line(0, 0, 10, 0));
    src.AddTail(Arc(10, 0.05, 0.05, -kPi / 2, kPi / 2, true));
    src.AddTail(Line(10, 0.1, 0, 0.1));
    helper_->OffsetEntListCopy(d, -1, src, out);
    EXPECT_EQ(out.GetCount(), 2);
    EXPECT_EQ(src.GetCount(), 3);
    trackgen::FreeList(src);
    trackgen::FreeList(out);
  }
}

// The offset pass of a 40 x 30 plate with a slot 0.1035 wide from its top edge down to y 22.147,
// cut outside at 0.052 (the wire's path 0.1041) clockwise from the slot's bottom right corner, its
// right wall drawn as two lines (the first to y 27.054): the slot's bottom turns inside out and is
// marked, the last element. Its removal cuts across the slot's mouth, dropping both walls: the
// pass closes round the plate and nothing of it runs down the slot.
TEST_F(CornerSweeps, MarkedEndsOfAClosedPassCutAcrossAMouthBothWays) {
  const double kR = 20.051462, kL = 20.052047, kTop = 30.052047, kBottom = 22.198962;
  CGeEnt2dList list;
  list.AddTail(Line(kR, kBottom, kR, 27.053982));
  list.AddTail(Line(kR, 27.053982, kR, kTop));
  list.AddTail(Line(kR, kTop, 40.052047, kTop));
  list.AddTail(Line(40.052047, kTop, 40.052047, -0.052047));
  list.AddTail(Line(40.052047, -0.052047, -0.052047, -0.052047));
  list.AddTail(Line(-0.052047, -0.052047, -0.052047, kTop));
  list.AddTail(Line(-0.052047, kTop, kL, kTop));
  list.AddTail(Line(kL, kTop, kL, kBottom));
  list.AddTail(Line(kL, kBottom, kR, kBottom));
  list.GetTail()->m_bError = 1;
  CAcDbPathHelper3::Remove_MarkedEntsRound(list, AcGePoint2d(20.103509, 22.146915));
  ASSERT_GE(list.GetCount(), 4);
  double area2 = 0;
  AcGePoint2d last = EndPt(list.GetTail());
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CGeEnt2d* e = list.GetNext(pos);
    const AcGePoint2d a = StartPt(e), b = EndPt(e);
    EXPECT_LT(a.distanceTo(last), 1e-6) << "a gap before (" << a.x << ", " << a.y << ")";
    for (const AcGePoint2d& p : {a, b})
      EXPECT_FALSE(p.x > 19.9 && p.x < 20.2 && p.y < 30) << "in the slot at (" << p.x << ", " << p.y << ")";
    area2 += a.x * b.y - b.x * a.y;
    last = b;
  }
  // Clockwise round the whole offset plate.
  EXPECT_NEAR(-2 * 40.104094 * 30.104094, area2, 1e-3);
  trackgen::FreeList(list);
}

}  // namespace
