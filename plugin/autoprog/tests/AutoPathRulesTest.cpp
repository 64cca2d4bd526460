// The threading and entry point rules on shapes made in memory: whole circles, rectangles of
// lines and of polylines, turned rectangles, general polygons, start holes inside and outside,
// and the split of a whole circle. Every result is checked geometrically: the entry point on
// the contour, the contour closed, starting and ending there, in the batch's direction, and the
// lead in the code's direction where the rule says so.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "plugin/autoprog/AutoPathRules.h"
#include "plugin/curvetools/tests/CurveTestUtil.h"
#include "plugin/geometry/GeCircle2d.h"

namespace {
using curvetest::kPi;

// A shape's host curves with their direction flags, all owned by the test.
struct Shape {
  CCurveHelper::CurveList curves;
  CCurveHelper::BoolPtrList dirs;
  Shape() = default;
  Shape(const Shape&) = delete;
  ~Shape() {
    CCurveHelper::DeleteCurveList(curves);
    CCurveHelper::DeleteBoolList(dirs);
  }
  void Add(AcDbCurve* c, bool forward = true) {
    curves.AddTail(c);
    dirs.AddTail(new bool(forward));
  }
};

struct Holes {
  CCurveHelper::Point3dList list;
  Holes(std::initializer_list<AcGePoint2d> pts) {
    for (const AcGePoint2d& p : pts) list.AddTail(new AcGePoint3d(p.x, p.y, 0.0));
  }
  ~Holes() {
    while (!list.IsEmpty()) delete list.RemoveHead();
  }
  std::vector<AcGePoint2d> Left() const {
    std::vector<AcGePoint2d> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
      const AcGePoint3d* p = list.GetNext(pos);
      out.emplace_back(p->x, p->y);
    }
    return out;
  }
};

void Circle(Shape& s, double x, double y, double r) {
  s.Add(new AcDbCircle(AcGePoint3d(x, y, 0.0), AcGeVector3d(0, 0, 1), r));
}

// Lines through the points, closed back to the first.
void Lines(Shape& s, const std::vector<AcGePoint2d>& pts) {
  for (size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint2d& a = pts[i];
    const AcGePoint2d& b = pts[(i + 1) % pts.size()];
    s.Add(new AcDbLine(AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0)));
  }
}

void Pline(Shape& s, const std::vector<AcGePoint2d>& pts, bool closed = true) {
  auto* pl = new AcDbPolyline;
  unsigned k = 0;
  for (const AcGePoint2d& p : pts) pl->addVertexAt(k++, p);
  pl->setClosed(closed);
  s.Add(pl);
}

// The square of half side h around (cx, cy), counter-clockwise from the lower left corner.
std::vector<AcGePoint2d> Square(double cx, double cy, double h) {
  return {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
}

AcGePoint2d Dir(int code) { return AcGePoint2d(std::cos(code * kPi / 4), std::sin(code * kPi / 4)); }

// The contour of the result: closed, starting and ending at the entry point that lies on it,
// in the asked direction, as long as the shape.
void ExpectContour(const AutoPathShape& s, bool clockwise, double length) {
  const AcGePoint2d e(s.ptCutIn.x, s.ptCutIn.y);
  ASSERT_FALSE(s.chain.IsEmpty());
  EXPECT_EQ(s.ptCutIn.z, 0.0);
  EXPECT_LE(curvetest::DistToChain(s.chain, e.x, e.y), 0.0001);
  EXPECT_LE(curvetest::StartOf(s.chain.GetHead()).distanceTo(e), 0.0001);
  EXPECT_LE(curvetest::EndOf(s.chain.GetTail()).distanceTo(e), 0.0001);
  EXPECT_LE(curvetest::MaxJunctionGap(s.chain), 1e-6);
  EXPECT_EQ(curvetest::SampledArea(s.chain) < 0.0, clockwise);
  EXPECT_NEAR(curvetest::ChainLength(s.chain), length, 1e-6);
}

// The lead from the threading point to the entry point runs in the code's direction.
void ExpectLeadAlong(const AutoPathShape& s, int code) {
  const AcGeVector2d lead(s.ptCutIn.x - s.ptStart.x, s.ptCutIn.y - s.ptStart.y);
  ASSERT_GT(lead.length(), 1e-9);
  const AcGePoint2d d = Dir(code);
  EXPECT_NEAR((lead.x * d.x + lead.y * d.y) / lead.length(), 1.0, 1e-9);
}

AutoPathRuleParams Params(bool inner, int code, bool clockwise, double lead = 10.0) {
  return AutoPathRuleParams::Batch(clockwise, inner, code, lead);
}

// ---------------------------------------------------------------- whole circles

struct CircleCase {
  const char* name;
  bool inner;
  int code;
  std::vector<AcGePoint2d> holes;
  AcGePoint2d start, cutIn;
  size_t holesLeft;
};

TEST(AutoPathRules, WholeCircleOfRadiusTenAtTheOrigin) {
  const CircleCase cases[] = {
      {"outer, no hole: mirrored code", false, 4, {}, {20, 0}, {10, 0}, 0},
      {"inner, no hole: from the centre", true, 0, {}, {0, 0}, {10, 0}, 0},
      {"outer, hole 4 mm outside on the ray", false, 4, {{14, 0}}, {14, 0}, {10, 0}, 0},
      {"outer, hole 6 mm outside: no candidate", false, 4, {{16, 0}}, {20, 0}, {10, 0}, 1},
      {"outer, ray from the hole misses", false, 0, {{14, 0}}, {-20, 0}, {-10, 0}, 1},
      {"inner, hole inside, ray to the upper left", true, 3, {{1, 1}}, {1, 1}, {0, 0}, 0},
  };
  for (const CircleCase& c : cases) {
    for (bool cw : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (cw ? ", clockwise" : ", counter-clockwise"));
      Shape shape;
      Circle(shape, 0, 0, 10);
      Holes holes(std::initializer_list<AcGePoint2d>{});
      for (const AcGePoint2d& h : c.holes) holes.list.AddTail(new AcGePoint3d(h.x, h.y, 0));
      AutoPathShape out;
      ASSERT_TRUE(CAutoPathRules(Params(c.inner, c.code, cw)).MakePath(shape.curves, shape.dirs, holes.list, out));
      EXPECT_LE(AcGePoint2d(out.ptStart.x, out.ptStart.y).distanceTo(c.start), 1e-9);
      if (c.cutIn.x != 0 || c.cutIn.y != 0) {
        EXPECT_LE(AcGePoint2d(out.ptCutIn.x, out.ptCutIn.y).distanceTo(c.cutIn), 1e-9);
      }
      EXPECT_EQ(holes.list.GetCount(), static_cast<INT_PTR>(c.holesLeft));
      EXPECT_EQ(out.usedStartHole, c.holesLeft < c.holes.size());
      ExpectContour(out, cw, 2 * kPi * 10);
      ExpectLeadAlong(out, c.code);
      // A whole circle becomes three arcs of a third of a turn.
      EXPECT_EQ(out.chain.GetCount(), 3);
    }
  }
}

TEST(AutoPathRules, TinyCirclesGetNoPathUnlessTheCallerAllowsAnyRadius) {
  for (double r : {0.001, 0.0005}) {
    Shape shape;
    Circle(shape, 3, 4, r);
    Holes none{};
    AutoPathShape out;
    EXPECT_FALSE(CAutoPathRules(Params(true, 0, false)).MakePath(shape.curves, shape.dirs, none.list, out)) << r;
    AutoPathRuleParams any = Params(true, 0, false);
    any.minCircleRadius = -1.0;
    ASSERT_TRUE(CAutoPathRules(any).MakePath(shape.curves, shape.dirs, none.list, out)) << r;
    EXPECT_NEAR(out.ptCutIn.x, 3 + r, 1e-12);
    ExpectContour(out, false, 2 * kPi * r);
  }
  // An empty shape (a start hole of the selection) makes nothing.
  Shape empty;
  Holes none{};
  AutoPathShape out;
  EXPECT_FALSE(CAutoPathRules(Params(true, 0, false)).MakePath(empty.curves, empty.dirs, none.list, out));
}

TEST(AutoPathRules, ClockwiseCircleSplitAtAngleZero) {
  const double third = 2.094395102;
  struct Expect {
    double a1, a2;
  };
  for (bool cw : {true, false}) {
    SCOPED_TRACE(cw);
    CCurveHelper::EntList chain;
    auto* circle = new CGeCircle2d();
    circle->m_ptCenter = AcGePoint2d(2, -1);
    circle->m_dRadius = 5;
    chain.AddTail(circle);
    CAutoPathRules::SplitEntAtPt_Circle(AcGePoint2d(7, -1), chain, cw);
    ASSERT_EQ(chain.GetCount(), 3);
    const std::vector<Expect> want = cw ? std::vector<Expect>{{-third, 0}, {third, 2 * third}, {0, third}}
                                        : std::vector<Expect>{{0, third}, {third, 2 * third}, {-third, 0}};
    int i = 0;
    for (POSITION pos = chain.GetHeadPosition(); pos != nullptr; ++i) {
      const CGeArc2d* arc = static_cast<CGeArc2d*>(chain.GetNext(pos));
      ASSERT_EQ(arc->m_nType, GE_KIND_ARC);
      EXPECT_EQ(arc->m_bDir, cw ? 0 : 1) << i;
      EXPECT_NEAR(arc->m_dRadius, 5, 0);
      EXPECT_LE(arc->m_ptCenter.distanceTo(AcGePoint2d(2, -1)), 0.0);
      // Stored angles are brought into the arc's own range; compare them modulo a turn.
      EXPECT_NEAR(std::remainder(arc->m_dAngle1 - want[i].a1, 2 * kPi), 0, 1e-12) << i;
      EXPECT_NEAR(std::remainder(arc->m_dAngle2 - want[i].a2, 2 * kPi), 0, 1e-12) << i;
    }
    EXPECT_LE(curvetest::StartOf(chain.GetHead()).distanceTo(AcGePoint2d(7, -1)), 1e-8);
    EXPECT_LE(curvetest::MaxJunctionGap(chain), 1e-8);
    EXPECT_EQ(curvetest::SampledArea(chain) < 0.0, cw);
    CCurveHelper::DeleteEntList(chain);
  }
}

// ---------------------------------------------------------------- rectangles

struct SquareCase {
  const char* name;
  int code;
  std::vector<AcGePoint2d> holes;
  AcGePoint2d start, cutIn;
  size_t holesLeft;
};

// The square hole of side 10 around (0, 12.5), drawn as four lines.
TEST(AutoPathRules, SquareHoleWithAndWithoutStartHole) {
  const SquareCase cases[] = {
      {"hole at the centre, code 0: middle of the right side", 0, {{0, 12.5}}, {0, 12.5}, {5, 12.5}, 0},
      {"hole at the centre, code 1: upper right corner", 1, {{0, 12.5}}, {0, 12.5}, {5, 17.5}, 0},
      {"hole at the centre, code 6: middle of the bottom", 6, {{0, 12.5}}, {0, 12.5}, {0, 7.5}, 0},
      {"hole off the centre, code 5: lower left corner", 5, {{2, 13}}, {2, 13}, {-5, 7.5}, 0},
      {"hole near the axis snapped to it", 2, {{0.000004, 12.5}}, {0, 12.5}, {0, 17.5}, 0},
      {"hole outside the square is not taken", 2, {{0, 30}}, {0, 12.5}, {0, 17.5}, 1},
      {"no hole, code 3: corner from the centre", 3, {}, {0, 12.5}, {-5, 17.5}, 0},
      {"no hole, code 4: middle of the left side", 4, {}, {0, 12.5}, {-5, 12.5}, 0},
  };
  for (const SquareCase& c : cases) {
    for (bool cw : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (cw ? ", clockwise" : ", counter-clockwise"));
      Shape shape;
      Lines(shape, Square(0, 12.5, 5));
      Holes holes{};
      for (const AcGePoint2d& h : c.holes) holes.list.AddTail(new AcGePoint3d(h.x, h.y, 0));
      AutoPathShape out;
      ASSERT_TRUE(CAutoPathRules(Params(true, c.code, cw)).MakePath(shape.curves, shape.dirs, holes.list, out));
      EXPECT_EQ(out.ptStart.x, c.start.x);
      EXPECT_EQ(out.ptStart.y, c.start.y);
      EXPECT_LE(AcGePoint2d(out.ptCutIn.x, out.ptCutIn.y).distanceTo(c.cutIn), 1e-9);
      EXPECT_EQ(holes.list.GetCount(), static_cast<INT_PTR>(c.holesLeft));
      ExpectContour(out, cw, 40);
    }
  }
}

TEST(AutoPathRules, RectanglePolylineTakesTheRectangleRuleOnlyWithAHorizontalFirstSide) {
  // 20 x 10 around (0, 0); code 1 from the centre: the corner by the rectangle rule, the point
  // where the diagonal ray leaves the top side by the ray rule.
  const std::vector<AcGePoint2d> horizontalFirst = {{-10, -5}, {10, -5}, {10, 5}, {-10, 5}};
  const std::vector<AcGePoint2d> verticalFirst = {{-10, -5}, {-10, 5}, {10, 5}, {10, -5}};
  struct Case {
    const char* name;
    std::vector<AcGePoint2d> pts;
    bool closed;
    bool inner;
    AcGePoint2d start, cutIn;
    bool alongCode;  // the ray rule: the lead runs in the code's direction
  };
  std::vector<AcGePoint2d> open5 = horizontalFirst;
  open5.push_back(horizontalFirst.front());
  const Case cases[] = {
      {"closed, first side horizontal", horizontalFirst, true, true, {0, 0}, {10, 5}, false},
      {"open with its last vertex on the first", open5, false, true, {0, 0}, {10, 5}, false},
      {"closed, first side vertical: ray rule", verticalFirst, true, true, {0, 0}, {5, 5}, true},
      {"outer, first side horizontal: mirrored code", horizontalFirst, true, false,
       {-10 - 10 * 20 / std::hypot(20, 10), -5 - 10 * 10 / std::hypot(20, 10)}, {-10, -5}, false},
      {"outer, first side vertical: farthest ray point", verticalFirst, true, false,
       {-5 - 10 / std::sqrt(2.0), -5 - 10 / std::sqrt(2.0)}, {-5, -5}, true},
  };
  for (const Case& c : cases) {
    for (bool cw : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (cw ? ", clockwise" : ", counter-clockwise"));
      Shape shape;
      Pline(shape, c.pts, c.closed);
      Holes none{};
      AutoPathShape out;
      ASSERT_TRUE(CAutoPathRules(Params(c.inner, 1, cw)).MakePath(shape.curves, shape.dirs, none.list, out));
      EXPECT_LE(AcGePoint2d(out.ptStart.x, out.ptStart.y).distanceTo(c.start), 1e-9);
      EXPECT_LE(AcGePoint2d(out.ptCutIn.x, out.ptCutIn.y).distanceTo(c.cutIn), 1e-9);
      ExpectContour(out, cw, 60);
      if (c.alongCode) ExpectLeadAlong(out, 1);
    }
  }
}

// A square turned by 30 degrees passes the chain's rectangle test; its entry point must still
// lie on it, with and without a start hole, for every code.
TEST(AutoPathRules, TurnedRectangleKeepsItsEntryPointOnTheContour) {
  const double a = kPi / 6;
  std::vector<AcGePoint2d> pts;
  for (const AcGePoint2d& p : Square(0, 0, 6))
    pts.emplace_back(3 + p.x * std::cos(a) - p.y * std::sin(a), -2 + p.x * std::sin(a) + p.y * std::cos(a));
  for (int code = 0; code < 8; ++code) {
    for (bool inner : {true, false}) {
      for (bool withHole : {false, true}) {
        SCOPED_TRACE(std::to_string(code) + (inner ? " inner" : " outer") + (withHole ? " hole" : ""));
        Shape shape;
        Lines(shape, pts);
        Holes holes{};
        if (withHole) holes.list.AddTail(new AcGePoint3d(3.5, -2.5, 0));
        AutoPathShape out;
        ASSERT_TRUE(CAutoPathRules(Params(inner, code, true)).MakePath(shape.curves, shape.dirs, holes.list, out));
        ExpectContour(out, true, 48);
        ExpectLeadAlong(out, code);
        EXPECT_EQ(out.usedStartHole, withHole);
      }
    }
  }
}

// ---------------------------------------------------------------- general shapes

// A house-shaped outline of lines: the ray rule from the mean of the corners.
TEST(AutoPathRules, PolygonByTheRayRule) {
  const std::vector<AcGePoint2d> house = {{0, 0}, {20, 0}, {20, 10}, {10, 18}, {0, 10}};
  for (int code = 0; code < 8; ++code) {
    for (bool inner : {true, false}) {
      SCOPED_TRACE(std::to_string(code) + (inner ? " inner" : " outer"));
      Shape shape;
      Lines(shape, house);
      Holes none{};
      AutoPathShape out;
      ASSERT_TRUE(CAutoPathRules(Params(inner, code, false, 7)).MakePath(shape.curves, shape.dirs, none.list, out));
      ExpectContour(out, false, 40 + 2 * std::hypot(10, 8));
      ExpectLeadAlong(out, code);
      const AcGePoint2d centre(10, 7.6);
      if (inner) {
        EXPECT_LE(AcGePoint2d(out.ptStart.x, out.ptStart.y).distanceTo(centre), 1e-9);
      } else {
        // The lead length outside, and the threading point outside the outline.
        EXPECT_NEAR(out.ptStart.distanceTo(out.ptCutIn), 7, 1e-9);
        CCurveHelper::EntList copy;
        CCurveHelper::CopyList_Ent(out.chain, copy);
        EXPECT_FALSE(CCurveHelper::PtIsInsideEntList(out.ptStart.x, out.ptStart.y, copy));
        CCurveHelper::DeleteEntList(copy);
      }
    }
  }
}

// Curves picked against their drawing direction are turned into the batch's direction.
TEST(AutoPathRules, ShapeOfLinesAndArcsAgainstTheirFlags) {
  for (bool cw : {false, true}) {
    SCOPED_TRACE(cw);
    // A slot: two lines and two half circles of radius 5, drawn in mixed directions.
    Shape shape;
    shape.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0)), true);
    shape.Add(new AcDbArc(AcGePoint3d(20, 5, 0), 5, -kPi / 2, kPi / 2), true);
    shape.Add(new AcDbLine(AcGePoint3d(0, 10, 0), AcGePoint3d(20, 10, 0)), false);
    shape.Add(new AcDbArc(AcGePoint3d(0, 5, 0), 5, kPi / 2, 3 * kPi / 2), true);
    Holes holes{{10, 5}};
    AutoPathShape out;
    ASSERT_TRUE(CAutoPathRules(Params(true, 0, cw)).MakePath(shape.curves, shape.dirs, holes.list, out));
    EXPECT_TRUE(out.usedStartHole);
    EXPECT_LE(AcGePoint2d(out.ptCutIn.x, out.ptCutIn.y).distanceTo(AcGePoint2d(25, 5)), 1e-9);
    ExpectContour(out, cw, 40 + 10 * kPi);
    ExpectLeadAlong(out, 0);
  }
}

// ---------------------------------------------------------------- start holes

TEST(AutoPathRules, OuterShapeTakesHolesWithinFiveMillimetres) {
  struct Case {
    AcGePoint2d hole;
    bool taken;
  };
  // The square of side 20 around the origin, code 4: the ray from a hole on the right meets
  // the right side first.
  // (13, 13) lies within reach but the ray from it misses the square: the hole stays.
  const Case cases[] = {{{14, 0}, true}, {{16, 0}, false}, {{0, 0}, true},
                        {{13, 4}, true}, {{0, -16}, false}, {{13, 13}, false}};
  for (const Case& c : cases) {
    for (bool cw : {false, true}) {
      SCOPED_TRACE(std::to_string(c.hole.x) + "," + std::to_string(c.hole.y) + (cw ? " cw" : " ccw"));
      Shape shape;
      Lines(shape, Square(0, 0, 10));
      Holes holes{c.hole};
      AutoPathShape out;
      ASSERT_TRUE(CAutoPathRules(Params(false, 4, cw)).MakePath(shape.curves, shape.dirs, holes.list, out));
      EXPECT_EQ(out.usedStartHole, c.taken);
      EXPECT_EQ(holes.list.IsEmpty(), c.taken);
      if (c.taken) {
        EXPECT_EQ(out.ptStart.x, c.hole.x);
        EXPECT_EQ(out.ptStart.y, c.hole.y);
      }
      ExpectContour(out, cw, 80);
      ExpectLeadAlong(out, 4);
    }
  }
}

TEST(AutoPathRules, OneStartHoleServesOneShape) {
  // Two holes equally near the square's centre: the first in the list wins.
  {
    Shape shape;
    Lines(shape, Square(0, 0, 10));
    Holes holes{{0, 3}, {3, 0}};
    AutoPathShape out;
    ASSERT_TRUE(CAutoPathRules(Params(true, 0, false)).MakePath(shape.curves, shape.dirs, holes.list, out));
    EXPECT_EQ(out.ptStart.y, 3.0);
    ASSERT_EQ(holes.Left().size(), 1u);
    EXPECT_EQ(holes.Left()[0].x, 3.0);
  }
  // Concentric circles both hold the only hole: the first takes it, the second starts from its
  // own centre.
  {
    Shape big, small;
    Circle(big, 0, 0, 10);
    Circle(small, 0, 0, 5);
    Holes holes{{1, 0}};
    CAutoPathRules rules(Params(true, 0, true));
    AutoPathShape first, second;
    ASSERT_TRUE(rules.MakePath(big.curves, big.dirs, holes.list, first));
    ASSERT_TRUE(rules.MakePath(small.curves, small.dirs, holes.list, second));
    EXPECT_EQ(first.ptStart.x, 1.0);
    EXPECT_EQ(second.ptStart.x, 0.0);
    EXPECT_TRUE(holes.list.IsEmpty());
    ExpectContour(first, true, 20 * kPi);
    ExpectContour(second, true, 10 * kPi);
  }
}

TEST(AutoPathRules, RayChoosesNearestAndFarthestFirstOfEquals) {
  CAutoPathRules::Point2dList pts;
  for (const AcGePoint2d& p : {AcGePoint2d(3, 0), AcGePoint2d(0, 1), AcGePoint2d(-1, 0), AcGePoint2d(0, -3)})
    pts.AddTail(p);
  AcGePoint2d nearest, farthest;
  ASSERT_TRUE(CAutoPathRules::GetNearestFarthest(nearest, farthest, AcGePoint2d(0, 0), pts));
  EXPECT_EQ(nearest.y, 1.0);
  EXPECT_EQ(farthest.x, 3.0);
  CAutoPathRules::Point2dList none;
  EXPECT_FALSE(CAutoPathRules::GetNearestFarthest(nearest, farthest, AcGePoint2d(0, 0), none));
}

}  // namespace
