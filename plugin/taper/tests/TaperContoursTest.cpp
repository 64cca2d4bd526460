// The two single-contour taper kinds: the derived contour of a taper angle (offset distance,
// sides, arcs too small to offset, trimmed corners, fixed-radius arcs) and the node chains of a
// variable taper (interpolated angles, mitred corners, ends and closing nodes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/path/PathLists.h"
#include "plugin/taper/TaperDerived.h"
#include "plugin/trackgen/PathHelper3.h"
#include "plugin/taper/TaperVariable.h"

namespace {

constexpr double kPi = 3.14159265358979323846;


TEST(TaperDerived, OffsetDistance) {
  struct Case {
    double angle, h, d;
  } cases[] = {{2, 20, 0.6984}, {-2, 20, 0.6984}, {60, 20, 20.0}, {0, 20, 0.0}, {2, -20, -0.6984}};
  for (const Case& c : cases) EXPECT_NEAR(c.d, TaperOffsetDistance(c.angle, c.h), 1e-4) << c.angle << " " << c.h;
}

// A counter-clockwise square offset by the derived distance: a positive angle moves every side
// to the right of travel (outwards), a negative one inwards; the corners are the crossings of the
// offset sides, so the result is again a closed square.
TEST(TaperDerived, SquareSidesAndCorners) {
  for (double angle : {2.0, -2.0}) {
    SCOPED_TRACE(angle);
    CGeEnt2dList in, out;
    const AcGePoint2d p[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) in.AddTail(CCurveHelper::NewLine2d(p[i], p[(i + 1) % 4]));
    CTaperOffsetSettings s;
    s.m_doh = 20.0;
    s.m_doAngle = angle;
    s.m_bIsClosed = true;
    Calc_OffsetEntList(in, out, s);
    Trim_Corners(out, true);
    const double d = TaperOffsetDistance(angle, 20.0) * (angle > 0 ? 1.0 : -1.0);
    ASSERT_EQ(4, out.GetCount());
    const AcGePoint2d corner[4] = {{-d, -d}, {10 + d, -d}, {10 + d, 10 + d}, {-d, 10 + d}};
    int i = 0;
    for (POSITION pos = out.GetHeadPosition(); pos; ++i) {
      CGeEnt2d* e = out.GetNext(pos);
      EXPECT_NEAR(0.0, trackgen::StartPt(e).distanceTo(corner[i]), 1e-9) << i;
      EXPECT_NEAR(0.0, trackgen::EndPt(e).distanceTo(corner[(i + 1) % 4]), 1e-9) << i;
    }
    DeleteList_Ent(in);
    DeleteList_Ent(out);
  }
}

// An arc of radius 0.5 offset inwards by 0.6984 cannot keep a radius: its chord, offset by the
// same distance, takes its place. In fixed-radius mode a rounded corner between two lines keeps
// radius 3 and moves along its bisector; without it the radius grows by d.
TEST(TaperDerived, ArcsOfTheDerivedContour) {
  {
    CGeEnt2dList in, out;
    in.AddTail(CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 0.5, 0.0, kPi / 2, true));
    CTaperOffsetSettings s;
    s.m_doh = 20.0;
    s.m_doAngle = -2.0;  // left of a counter-clockwise arc: towards its centre
    Calc_OffsetEntList(in, out, s);
    ASSERT_EQ(1, out.GetCount());
    CGeEnt2d* e = out.GetHead();
    ASSERT_EQ(GE_KIND_LINE, e->m_nType);
    // Parallel to the chord from (0.5, 0) to (0, 0.5), 0.6984 towards the centre.
    const AcGePoint2d a = trackgen::StartPt(e), b = trackgen::EndPt(e);
    const double chordLine = 0.5 / std::sqrt(2.0);  // the chord's distance from the centre
    EXPECT_NEAR(chordLine - 0.6984, (a.x + a.y) / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(chordLine - 0.6984, (b.x + b.y) / std::sqrt(2.0), 1e-4);
    DeleteList_Ent(in);
    DeleteList_Ent(out);
  }
  for (int fixed : {1, 0}) {
    SCOPED_TRACE(fixed);
    CGeEnt2dList in, out;
    in.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(0, 0), AcGePoint2d(7, 0)));
    in.AddTail(CCurveHelper::NewArc2d(AcGePoint2d(7, 3), 3.0, -kPi / 2, 0.0, true));
    in.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(10, 3), AcGePoint2d(10, 10)));
    CTaperOffsetSettings s;
    s.m_doh = 20.0;
    s.m_doAngle = 2.0;  // outwards
    s.m_nAngleOrRadius = fixed;
    Calc_OffsetEntList(in, out, s);
    Trim_Corners(out, false);
    const double d = TaperOffsetDistance(2.0, 20.0);
    CGeArc2d* arc = static_cast<CGeArc2d*>(out.GetAt(out.FindIndex(1)));
    EXPECT_NEAR(fixed ? 3.0 : 3.0 + d, arc->m_dRadius, 1e-9);
    // Tangent to both offset lines (y = -d and x = 10 + d) either way.
    EXPECT_NEAR(arc->m_dRadius, arc->m_ptCenter.y + d, 1e-9);
    EXPECT_NEAR(arc->m_dRadius, 10.0 + d - arc->m_ptCenter.x, 1e-9);
    DeleteList_Ent(in);
    DeleteList_Ent(out);
  }
}

// The 20 x 20 square with a notch of 45 degrees (legs 0.3) in the middle of its top edge, offset
// outwards: by 1.048 (3 degrees over 20) the notch's walls pass each other altogether, their mitre
// standing out beyond the moved top edge; the derived contour goes straight along that edge, the
// notch's two walls standing still on it at x = 10, each element running its own way. By 0.035
// (2 degrees over 1) the notch stays open: its walls meet at their mitre below the moved edge.
TEST(TaperDerived, ANotchTheOffsetClosesStandsStillOnTheEdge) {
  const double half = 22.5 * kPi / 180, w = 0.3 * std::sin(half), depth = 0.3 * std::cos(half);
  const AcGePoint2d p[8] = {{0, 0}, {20, 0}, {20, 20}, {10 + w, 20}, {10, 20 - depth}, {10 - w, 20}, {0, 20}, {0, 0}};
  struct Case {
    double angle, h;
    bool closed;
  } cases[] = {{3.0, 20.0, true}, {2.0, 1.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle * c.h);
    CGeEnt2dList in, out;
    for (int i = 0; i < 7; ++i) in.AddTail(CCurveHelper::NewLine2d(p[i], p[i + 1]));
    CTaperOffsetSettings s;
    s.m_doh = c.h;
    s.m_doAngle = c.angle;
    s.m_bIsClosed = true;
    Calc_OffsetEntList(in, out, s);
    Trim_Corners(out, true);
    const double d = TaperOffsetDistance(c.angle, c.h);
    std::vector<CGeEnt2d*> e;
    for (POSITION pos = out.GetHeadPosition(); pos;) e.push_back(out.GetNext(pos));
    ASSERT_EQ(7u, e.size());
    // Each element from where the one before ends, none running against its drawn way.
    for (size_t i = 0; i < e.size(); ++i) {
      EXPECT_NEAR(0.0, trackgen::EndPt(e[i]).distanceTo(trackgen::StartPt(e[(i + 1) % e.size()])), 1e-9) << i;
      const AcGeVector2d drawn = p[i + 1] - p[i], now = trackgen::EndPt(e[i]) - trackgen::StartPt(e[i]);
      EXPECT_GE(drawn.dotProduct(now), 0.0) << i;
    }
    const AcGePoint2d bottom = trackgen::EndPt(e[3]);
    if (c.closed) {
      EXPECT_NEAR(0.0, trackgen::StartPt(e[3]).distanceTo(AcGePoint2d(10, 20 + d)), 1e-9);
      EXPECT_NEAR(0.0, bottom.distanceTo(AcGePoint2d(10, 20 + d)), 1e-9);
      EXPECT_NEAR(0.0, trackgen::EndPt(e[4]).distanceTo(AcGePoint2d(10, 20 + d)), 1e-9);
    } else {
      // The mitre of the walls moved by d: d over the sine of the half angle above the notch's foot.
      EXPECT_NEAR(0.0, bottom.distanceTo(AcGePoint2d(10, 20 - depth + d / std::sin(half))), 1e-9);
      EXPECT_LT(bottom.y, 20 + d);
    }
    DeleteList_Ent(in);
    DeleteList_Ent(out);
  }
}

struct Chain {
  CPath4AxisNodeList nodes;
  ~Chain() { DeleteList_PathNode(nodes); }
  std::vector<CAcDbPath4AxisNode> List() const {
    std::vector<CAcDbPath4AxisNode> v;
    for (POSITION pos = nodes.GetHeadPosition(); pos;) v.push_back(*nodes.GetNext(pos));
    return v;
  }
};

void Contour(CHelperMLine2d& m, std::initializer_list<AcGePoint2d> pts) {
  for (const AcGePoint2d& p : pts) m.m_arrPoints.Add(p);
}

// A straight contour with angles 0 and 10 over h 30: the middle node uses 5 degrees; ends use the
// start and end angle on the segment's normal (right of travel for a positive angle).
TEST(TaperVariable, InterpolatedAngleAlongAStraightRun) {
  CAcDbPath path;
  path.m_doSynAngleStart = 0.0;
  path.m_doSynAngleEnd = 10.0;
  CHelperMLine2d m;
  Contour(m, {{0, 0}, {10, 0}, {20, 0}});
  Chain c;
  ASSERT_TRUE(Calc_NodeVariableTaper(c.nodes, m, path, 30.0));
  const std::vector<CAcDbPath4AxisNode> n = c.List();
  ASSERT_EQ(3u, n.size());
  EXPECT_NEAR(0.0, AcGePoint2d(n[0].m_ptUpper).distanceTo(AcGePoint2d(0, 0)), 1e-12);
  EXPECT_NEAR(-2.6247, double{n[1].m_ptUpper.y}, 1e-4);
  EXPECT_NEAR(10.0, double{n[1].m_ptUpper.x}, 1e-12);
  EXPECT_NEAR(-30.0 * std::tan(10.0 * kPi / 180.0), double{n[2].m_ptUpper.y}, 1e-9);
}

// A square corner at 2 degrees over h 20 puts its node 0.6984·√2 = 0.9877 from the vertex along
// the bisector; 50 degrees is used as 45 (the node then lies h·√2 out).
TEST(TaperVariable, MitredCorner) {
  for (double angle : {2.0, 50.0}) {
    SCOPED_TRACE(angle);
    const AcGePoint2d up = TaperMitre(AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10), angle, 20.0);
    const double d = angle > 45 ? 20.0 : 0.6984;
    EXPECT_NEAR(d * std::sqrt(2.0), up.distanceTo(AcGePoint2d(10, 0)), 1e-4);
    // On the bisector, on the right of travel (outside of this left turn).
    EXPECT_NEAR(up.x - 10.0, -up.y, 1e-9);
    EXPECT_GT(up.x, 10.0);
  }
}

// A closed square: near-equal end angles give one mitred node at both ends of the list; clearly
// different ones give two nodes at the closing point. A type-2 sync point with 2 and -2 gives two
// nodes at one lower point on opposite sides.
TEST(TaperVariable, ClosingAndSyncNodes) {
  struct Case {
    double a0, a1;
    bool same;
  } cases[] = {{3.0, 3.005, true}, {3.0, 4.0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.a1);
    CAcDbPath path;
    path.m_doSynAngleStart = k.a0;
    path.m_doSynAngleEnd = k.a1;
    CHelperMLine2d m;
  Contour(m, {{0, 5}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}});
    Chain c;
    ASSERT_TRUE(Calc_NodeVariableTaper(c.nodes, m, path, 20.0));
    const std::vector<CAcDbPath4AxisNode> n = c.List();
    ASSERT_EQ(6u, n.size());
    const AcGePoint2d first = n.front().m_ptUpper, last = n.back().m_ptUpper;
    EXPECT_EQ(k.same, first.distanceTo(last) < 1e-12);
    EXPECT_NEAR(0.0, AcGePoint2d(n.front().m_ptLower).distanceTo(AcGePoint2d(0, 5)), 1e-12);
  }
  CAcDbPath path;
  tagAcDbPathSynPoint sync;
  sync.m_nIndex = 2;
  sync.m_pt = AcGePoint3d(5, 0, 0);
  sync.m_doValue40 = 2.0;
  sync.m_doValue48 = -2.0;
  path.m_arSynPoint.Add(sync);
  CHelperMLine2d m;
  Contour(m, {{0, 0}, {10, 0}});
  Chain c;
  ASSERT_TRUE(Calc_NodeVariableTaper(c.nodes, m, path, 20.0));
  const std::vector<CAcDbPath4AxisNode> n = c.List();
  ASSERT_EQ(4u, n.size());  // start, the two at the sync point, end
  EXPECT_NEAR(0.0, AcGePoint2d(n[1].m_ptLower).distanceTo(AcGePoint2d(5, 0)), 1e-12);
  EXPECT_NEAR(0.0, AcGePoint2d(n[2].m_ptLower).distanceTo(AcGePoint2d(5, 0)), 1e-12);
  EXPECT_NEAR(-0.6984, double{n[1].m_ptUpper.y}, 1e-4);
  EXPECT_NEAR(0.6984, double{n[2].m_ptUpper.y}, 1e-4);
}

// Sync points on the first point, on a vertex, inside a segment, twice at one place, off the
// contour and on the last point of an open contour: the lower points of the nodes are the
// contour's vertices with the sync points between them (a type-2 sync point gives two nodes,
// one on either side), and the contour keeps its first piece. Every angle is 2 degrees over a
// height of 20, so every upper point lies the offset that angle gives (0.6984) right of a segment
// through its lower point; only a node made for a piece of no length (a sync point on the first
// or the last point, or twice at one place, leaves one) keeps its upper point on its lower one.
TEST(TaperVariable, SyncPointsCutTheContourInTurn) {
  struct Case {
    const char* name;
    std::vector<AcGePoint2d> syncs;
    std::vector<AcGePoint2d> lower;
    std::vector<AcGePoint2d> firstPiece;
    std::vector<size_t> unmoved;  // nodes made for a piece of no length
  } cases[] = {
      {"none", {}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}},
      {"vertex and inside",
       {{10, 0}, {10, 4}},
       {{0, 0}, {10, 0}, {10, 0}, {10, 4}, {10, 4}, {10, 10}, {0, 10}},
       {{0, 0}, {10, 0}},
       {}},
      {"first point", {{0, 0}}, {{0, 0}, {0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {0, 0}}, {0, 1}},
      {"twice and off",
       {{5, 0}, {5, 0}, {40, 40}},
       {{0, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},
       {{0, 0}, {5, 0}},
       {3}},
      {"last point",
       {{0, 10}},
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}, {0, 10}},
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
       {4, 5}},
  };
  // The contour's segments, and the signed distance of p from the line of segment i: right of
  // travel is negative.
  const AcGePoint2d square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  auto side = [&](size_t i, const AcGePoint2d& p) {
    const AcGeVector2d u = (square[i + 1] - square[i]) / square[i].distanceTo(square[i + 1]), w = p - square[i];
    return u.x * w.y - u.y * w.x;
  };
  const double d = TaperOffsetDistance(2.0, 20.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAcDbPath path;
    path.m_doSynAngleStart = path.m_doSynAngleEnd = 2.0;
    for (const AcGePoint2d& p : c.syncs) {
      tagAcDbPathSynPoint sync;
      sync.m_nIndex = 2;
      sync.m_pt = AcGePoint3d(p.x, p.y, 0);
      sync.m_doValue40 = 2.0;
      sync.m_doValue48 = 2.0;
      path.m_arSynPoint.Add(sync);
    }
    CHelperMLine2d m;
    Contour(m, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Chain chain;
    ASSERT_TRUE(Calc_NodeVariableTaper(chain.nodes, m, path, 20.0));
    const std::vector<CAcDbPath4AxisNode> n = chain.List();
    ASSERT_EQ(c.lower.size(), n.size());
    for (size_t k = 0; k < n.size(); ++k) {
      EXPECT_EQ(c.lower[k].x, n[k].m_ptLower.x) << k;
      EXPECT_EQ(c.lower[k].y, n[k].m_ptLower.y) << k;
      const AcGePoint2d upper(n[k].m_ptUpper), lower(n[k].m_ptLower);
      if (std::find(c.unmoved.begin(), c.unmoved.end(), k) != c.unmoved.end()) {
        EXPECT_LT(upper.distanceTo(lower), 1e-12) << k;
        continue;
      }
      // Off by the offset, right of one of the segments through the lower point (a mitred
      // corner: of both), and no farther from it than the mitre of a right angle.
      double best = 1e9;
      for (size_t i = 0; i + 1 < std::size(square); ++i)
        if (std::fabs(side(i, lower)) < 1e-12 && lower.distanceTo(square[i]) + lower.distanceTo(square[i + 1]) < 10 + 1e-9)
          best = std::min(best, std::fabs(side(i, upper) + d));
      EXPECT_LT(best, 1e-9) << k << ": " << upper.x << "," << upper.y;
      EXPECT_LE(upper.distanceTo(lower), d * std::sqrt(2.0) + 1e-9) << k;
    }
    ASSERT_EQ(static_cast<INT_PTR>(c.firstPiece.size()), m.m_arrPoints.GetSize());
    for (size_t k = 0; k < c.firstPiece.size(); ++k) {
      EXPECT_EQ(c.firstPiece[k].x, m.m_arrPoints[k].x) << k;
      EXPECT_EQ(c.firstPiece[k].y, m.m_arrPoints[k].y) << k;
    }
  }
}

// One angle for the whole contour: every moved point lies D = h·|tan a| from its segments (the
// mitre keeps both offset lines at that distance), on the right of travel for a positive angle;
// a negative height moves the lower point instead; a closed contour repeats its closing node.
TEST(TaperConst, OneAngleAlongTheContour) {
  struct Case {
    const char* name;
    std::vector<AcGePoint2d> pts;
    double angle, h;
    size_t nodes;
  } cases[] = {
      {"open L, right", {{0, 0}, {10, 0}, {10, 10}}, 2.0, 20.0, 3},
      {"open L, left", {{0, 0}, {10, 0}, {10, 10}}, -2.0, 20.0, 3},
      {"negative height", {{0, 0}, {10, 0}, {10, 10}}, 2.0, -20.0, 3},
      {"limited to 45", {{0, 0}, {10, 0}, {10, 10}}, 50.0, 5.0, 3},
      {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 3.0, 10.0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHelperMLine2d m;
    for (const AcGePoint2d& p : c.pts) m.m_arrPoints.Add(p);
    Chain chain;
    ASSERT_TRUE(Calc_NodeConstTaper(chain.nodes, m, c.angle, c.h));
    const std::vector<CAcDbPath4AxisNode> n = chain.List();
    ASSERT_EQ(c.nodes, n.size());
    const double d = std::fabs(c.h * std::tan(std::min(45.0, std::fabs(c.angle)) * kPi / 180.0));
    const bool closed = c.pts.front().distanceTo(c.pts.back()) < 1e-9;
    for (size_t k = 0; k < n.size(); ++k) {
      SCOPED_TRACE(k);
      // The vertex is the point that stayed; the other moved.
      const AcGePoint2d vertex = c.h >= 0 ? AcGePoint2d(n[k].m_ptLower) : AcGePoint2d(n[k].m_ptUpper);
      const AcGePoint2d moved = c.h >= 0 ? AcGePoint2d(n[k].m_ptUpper) : AcGePoint2d(n[k].m_ptLower);
      const size_t v = closed ? (k == 0 || k + 1 == n.size() ? 0 : k) : k;
      EXPECT_LT(vertex.distanceTo(c.pts[v]), 1e-12);
      // Signed distance from the segments that meet at the vertex: right of travel is negative
      // cross product; a positive angle (or a negative height, which swaps the points) lies right.
      const double sign = (c.angle > 0) == (c.h >= 0) ? -1.0 : 1.0;
      auto side = [&](const AcGePoint2d& a, const AcGePoint2d& b) {
        const AcGeVector2d u = (b - a) / a.distanceTo(b), w = moved - a;
        return u.x * w.y - u.y * w.x;
      };
      const size_t count = c.pts.size();
      if (v > 0 || closed) {
        const AcGePoint2d a = v > 0 ? c.pts[v - 1] : c.pts[count - 2];
        EXPECT_NEAR(sign * d, side(a, c.pts[v]), 1e-9);
      }
      if (v + 1 < count) {
        EXPECT_NEAR(sign * d, side(c.pts[v], c.pts[v + 1]), 1e-9);
      }
    }
    if (closed) {
      EXPECT_LT(AcGePoint2d(n.front().m_ptUpper).distanceTo(AcGePoint2d(n.back().m_ptUpper)), 1e-12);
    }
  }
  CHelperMLine2d one;
  one.m_arrPoints.Add(AcGePoint2d(1, 1));
  Chain chain;
  EXPECT_FALSE(Calc_NodeConstTaper(chain.nodes, one, 2.0, 20.0));
  EXPECT_TRUE(chain.nodes.IsEmpty());
}

}  // namespace
