// Turn angles and the sense of rotation of chains, on a table of closed and open chains; turning
// chains and curve chains to a wanted sense; rectangles and chain vertex points.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "plugin/curvetools/tests/CurveTestUtil.h"

using namespace curvetest;

namespace {

CGeEnt2d* Bulge(double b, AcGePoint2d p, AcGePoint2d q) { return CCurveHelper::NewArc2dByBulge(b, p, q); }

struct OrientCase {
  std::string name;
  std::function<void(CCurveHelper::EntList&)> build;
  bool closed;
  bool clockwise;
  std::vector<double> turns;  // expected turn at each junction (last: back to the first)
};

void PrintTo(const OrientCase& c, std::ostream* os) { *os << c.name; }

const double H = kPi / 2;

std::vector<OrientCase> Cases() {
  return {
      {"square_ccw", [](auto& l) { Polygon(l, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true); }, true, false, {H, H, H, H}},
      {"square_cw", [](auto& l) { Polygon(l, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true); }, true, true, {-H, -H, -H, -H}},
      {"d_shape_ccw",
       [](auto& l) {
         l.AddTail(CCurveHelper::NewLine2d({0, 0}, {10, 0}));
         l.AddTail(Bulge(1.0, {10, 0}, {0, 0}));
       },
       true, false, {H, H}},
      {"d_shape_cw",
       [](auto& l) {
         l.AddTail(Bulge(-1.0, {0, 0}, {10, 0}));
         l.AddTail(CCurveHelper::NewLine2d({10, 0}, {0, 0}));
       },
       true, true, {-H, -H}},
      // A counter-clockwise outline whose top side is a clockwise (inward) arc.
      {"dented_ccw",
       [](auto& l) {
         Polygon(l, {{0, 0}, {10, 0}, {10, 10}}, false);
         l.AddTail(Bulge(-0.3, {10, 10}, {0, 10}));
         l.AddTail(CCurveHelper::NewLine2d({0, 10}, {0, 0}));
       },
       true, false, {}},
      // A clockwise outline with a counter-clockwise (inward) arc on its right side.
      {"dented_cw",
       [](auto& l) {
         Polygon(l, {{0, 0}, {0, 10}, {10, 10}}, false);
         l.AddTail(Bulge(0.4, {10, 10}, {10, 0}));
         l.AddTail(CCurveHelper::NewLine2d({10, 0}, {0, 0}));
       },
       true, true, {}},
      {"three_arcs_ccw",
       [](auto& l) {
         for (int i = 0; i < 3; ++i) l.AddTail(CCurveHelper::NewArc2d({0, 0}, 2.0, i * 2 * kPi / 3, (i + 1) * 2 * kPi / 3, true));
       },
       true, false, {0, 0, 0}},
      {"three_arcs_cw",
       [](auto& l) {
         for (int i = 3; i > 0; --i) l.AddTail(CCurveHelper::NewArc2d({0, 0}, 2.0, (i - 1) * 2 * kPi / 3, i * 2 * kPi / 3, false));
       },
       true, true, {0, 0, 0}},
      // A straight junction between the last and the first element turns by 0.
      {"triangle_split_side",
       [](auto& l) { Polygon(l, {{5, 0}, {10, 0}, {5, 8}, {0, 0}}, true); },
       true, false, {kPi - std::atan2(8, 5), 2 * std::atan2(8, 5), kPi - std::atan2(8, 5), 0}},
      // Open: the closing turn is taken from the last direction to the first, wherever they lie.
      {"open_l_shape", [](auto& l) { Polygon(l, {{0, 0}, {10, 0}, {10, 5}}, false); }, false, true, {H, -H}},
      {"single_circle",
       [](auto& l) {
         auto* c = new CGeCircle2d();
         c->m_dRadius = 3;
         l.AddTail(c);
       },
       false, true, {}},
  };
}

class Orientation : public ::testing::TestWithParam<OrientCase> {};

TEST_P(Orientation, TurnsSenseAndReorientation) {
  const OrientCase& tc = GetParam();
  ChainOwner chain;
  tc.build(chain.list);
  ASSERT_EQ(CCurveHelper::EntListIsClosed(chain.list), tc.closed);

  if (!tc.turns.empty()) {
    std::vector<CGeEnt2d*> e;
    for (POSITION pos = chain.list.GetHeadPosition(); pos != nullptr;) e.push_back(chain.list.GetNext(pos));
    double sum = 0.0;
    for (size_t i = 0; i < e.size() && e.size() > 1; ++i) {
      const double t = CCurveHelper::GetTurnAngle(e[i], e[(i + 1) % e.size()]);
      if (i < tc.turns.size()) {
        EXPECT_NEAR(t, tc.turns[i], 1e-9) << "junction " << i;
      }
      sum += t;
    }
    EXPECT_NEAR(CCurveHelper::SumTurnAngles(chain.list), sum, 1e-12);
  }
  EXPECT_EQ(CCurveHelper::EntListIsClockwise(chain.list), tc.clockwise);
  if (!tc.closed) return;

  // The sense agrees with the sign of the enclosed area.
  const double area = SampledArea(chain.list);
  EXPECT_EQ(area < 0.0, tc.clockwise);

  // Asking for the other sense reverses the chain and keeps its shape; asking again for the
  // sense it has changes nothing.
  const double length = ChainLength(chain.list);
  CCurveHelper::SetEntListDir(chain.list, !tc.clockwise);
  EXPECT_EQ(CCurveHelper::EntListIsClockwise(chain.list), !tc.clockwise);
  EXPECT_NEAR(SampledArea(chain.list), -area, 1e-6 * std::fabs(area));
  EXPECT_NEAR(ChainLength(chain.list), length, 1e-9);
  EXPECT_TRUE(CCurveHelper::EntListIsClosed(chain.list));
  EXPECT_LT(MaxJunctionGap(chain.list), 1e-9);
  CGeEnt2d* head = chain.list.GetHead();
  CCurveHelper::SetEntListDir(chain.list, !tc.clockwise);
  EXPECT_EQ(chain.list.GetHead(), head);
}

INSTANTIATE_TEST_SUITE_P(Chains, Orientation, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(TurnAngle, HeadOnNullAndNearlyStraight) {
  ChainOwner c;
  c.list.AddTail(CCurveHelper::NewLine2d({0, 0}, {5, 0}));
  c.list.AddTail(CCurveHelper::NewLine2d({5, 0}, {0, 0}));
  c.list.AddTail(CCurveHelper::NewLine2d({0, 0}, {5, 1e-9}));
  CGeEnt2d* a = c.list.GetHead();
  CGeEnt2d* b = c.list.GetAt(c.list.FindIndex(1));
  EXPECT_DOUBLE_EQ(CCurveHelper::GetTurnAngle(a, b), kPi);
  EXPECT_EQ(CCurveHelper::GetTurnAngle(a, c.list.GetTail()), 0.0);
  EXPECT_EQ(CCurveHelper::GetTurnAngle(nullptr, b), 0.0);
  EXPECT_FALSE(std::isnan(CCurveHelper::GetTurnAngle(a, a)));
}

TEST(Rectangle, FourLinesClosedWithRightTurns) {
  ChainOwner rect, skew, open;
  Polygon(rect.list, {{1, 1}, {9, 1}, {9, 4}, {1, 4}}, true);
  EXPECT_TRUE(CCurveHelper::EntListIsRectangle(rect.list));
  // Corner turns off a right angle by 0.1 degree.
  const double d = 10.0 * std::tan(0.1 * kPi / 180.0);
  Polygon(skew.list, {{0, 0}, {10, 0}, {10 + d, 10}, {d, 10}}, true);
  EXPECT_FALSE(CCurveHelper::EntListIsRectangle(skew.list));
  Polygon(open.list, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}}, false);
  EXPECT_FALSE(CCurveHelper::EntListIsRectangle(open.list));
}

// Curve chains: reoriented only when needed, and never at the cost of curves that cannot come
// back (a circle, a flag list of another length).
TEST(CurveListDir, ReplacesOnlyWhenTheSenseMustChange) {
  CurvesOwner c;
  const AcGePoint3d p[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  for (int i = 0; i < 4; ++i) {
    c.curves.AddTail(new AcDbLine(p[i], p[(i + 1) % 4]));
    c.array.Add(true);
  }
  AcDbCurve* first = c.curves.GetHead();
  CCurveHelper::SetCurveListDir_Array(c.curves, c.array, false);
  EXPECT_EQ(c.curves.GetHead(), first);
  CCurveHelper::SetCurveListDir_Array(c.curves, c.array, true);
  ASSERT_EQ(c.curves.GetCount(), 4);
  ASSERT_EQ(c.array.GetSize(), 4);
  ChainOwner back;
  CCurveHelper::Trans_CurveListToEnt_Array(back.list, c.curves, c.array);
  EXPECT_TRUE(CCurveHelper::EntListIsClockwise(back.list));
  EXPECT_TRUE(CCurveHelper::EntListIsClosed(back.list));
  EXPECT_NEAR(ChainLength(back.list), 40.0, 1e-9);
}

TEST(CurveListDir, CircleAndMismatchedFlagsAreLeftAlone) {
  CurvesOwner c;
  c.curves.AddTail(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0));
  c.flags.AddTail(new bool(true));
  AcDbCurve* circle = c.curves.GetHead();
  CCurveHelper::SetCurveListDir(c.curves, c.flags, false);
  ASSERT_EQ(c.curves.GetCount(), 1);
  EXPECT_EQ(c.curves.GetHead(), circle);
  EXPECT_EQ(c.flags.GetCount(), 1);

  CurvesOwner m;
  m.curves.AddTail(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  m.curves.AddTail(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 0, 0)));
  m.array.Add(true);
  CCurveHelper::SetCurveListDir_Array(m.curves, m.array, false);
  EXPECT_EQ(m.curves.GetCount(), 2);
  EXPECT_EQ(m.array.GetSize(), 1);
}

TEST(CurveListPoints, VerticesInTraversalOrderAndNoMoreThanSeven) {
  CurvesOwner c;
  c.curves.AddTail(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 0, 0)));
  c.flags.AddTail(new bool(false));
  c.curves.AddTail(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 2, 0)));
  c.flags.AddTail(new bool(true));
  c.curves.AddTail(new AcDbLine(AcGePoint3d(3, 2, 0), AcGePoint3d(1, 2, 0)));
  c.flags.AddTail(new bool(false));
  AcGePoint3d pts[7];
  pts[4] = AcGePoint3d(9, 9, 9);
  CCurveHelper::GetCurveListPoints(pts, c.curves, c.flags);
  EXPECT_EQ(pts[0], AcGePoint3d(0, 0, 0));
  EXPECT_EQ(pts[1], AcGePoint3d(1, 0, 0));
  EXPECT_EQ(pts[2], AcGePoint3d(1, 2, 0));
  EXPECT_EQ(pts[3], AcGePoint3d(3, 2, 0));
  EXPECT_EQ(pts[4], AcGePoint3d(0, 0, 0));

  // Nine curves: the points past the seventh are not written beyond the array.
  CurvesOwner many;
  for (int i = 0; i < 9; ++i) {
    many.curves.AddTail(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i + 1, 0, 0)));
    many.flags.AddTail(new bool(true));
  }
  AcGePoint3d guarded[8];
  guarded[7] = AcGePoint3d(-5, -5, -5);
  CCurveHelper::GetCurveListPoints(guarded, many.curves, many.flags);
  EXPECT_EQ(guarded[6], AcGePoint3d(6, 0, 0));
  EXPECT_EQ(guarded[7], AcGePoint3d(-5, -5, -5));
}

}  // namespace
