// Contour multi-lines: chord points of arcs and polyline arcs, the cuts at sync points, and the
// pairing of two lists of pieces by relative length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbPolyline.h"
#include "plugin/core/ListRelease.h"
#include "plugin/taper/TaperMLine.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Points appended by an arc entity: interior chord points and the far end, each on the arc.
TEST(TaperMLine, ArcChordPoints) {
  struct Case {
    double r;
    int points;  // appended, the far end included
  } cases[] = {{10.0, 176}, {0.02, 7}, {0.004, 1}};
  for (const Case& c : cases) {
    for (bool forward : {true, false}) {
      SCOPED_TRACE(c.r);
      AcDbArc arc(AcGePoint3d(5, 5, 0), c.r, 0.0, kPi / 2);
      CHelperMLine2d line;
      EXPECT_TRUE(Trans_CurveToPts(&arc, forward, line));
      ASSERT_EQ(c.points, line.m_arrPoints.GetSize());
      for (INT_PTR i = 0; i < line.m_arrPoints.GetSize(); ++i)
        EXPECT_NEAR(c.r, line.m_arrPoints[i].distanceTo(AcGePoint2d(5, 5)), 1e-9);
      const AcGePoint2d farEnd = forward ? AcGePoint2d(5, 5 + c.r) : AcGePoint2d(5 + c.r, 5);
      EXPECT_NEAR(0.0, line.m_arrPoints[line.m_arrPoints.GetSize() - 1].distanceTo(farEnd), 1e-9);
      // Chords lie within 0.0001 of the arc: the step never exceeds that chord's length.
      if (c.r > 0.005) {
        const double step = line.m_arrPoints[0].distanceTo(line.m_arrPoints[1]);
        EXPECT_LE(step, std::max(0.005, 2.0 * std::acos(1.0 - 0.0001 / c.r) * c.r) + 1e-9);
      }
    }
  }
}

// Polyline arc segments: radius 0.1 over a quarter turn gives 17 points ending on the segment's
// end; a segment of radius 0.004 still gives its end point; a line segment its end.
TEST(TaperMLine, PolylineSegments) {
  struct Case {
    double r;
    int points;
  } cases[] = {{0.1, 17}, {0.004, 1}};
  const double bulge = std::tan(kPi / 8);  // a quarter turn, counter-clockwise
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(c.r, 0), bulge);
    pl.addVertexAt(1, AcGePoint2d(0, c.r), 0.0);
    pl.addVertexAt(2, AcGePoint2d(0, c.r + 1.0), 0.0);
    CHelperMLine2d fwd, back;
    EXPECT_TRUE(Trans_CurveToPts(&pl, true, fwd));
    EXPECT_TRUE(Trans_CurveToPts(&pl, false, back));
    ASSERT_EQ(c.points + 1, fwd.m_arrPoints.GetSize());
    ASSERT_EQ(c.points + 1, back.m_arrPoints.GetSize());
    EXPECT_NEAR(0.0, fwd.m_arrPoints[c.points - 1].distanceTo(AcGePoint2d(0, c.r)), 1e-12);
    EXPECT_NEAR(0.0, fwd.m_arrPoints[c.points].distanceTo(AcGePoint2d(0, c.r + 1.0)), 1e-12);
    EXPECT_NEAR(0.0, back.m_arrPoints[0].distanceTo(AcGePoint2d(0, c.r)), 1e-12);
    EXPECT_NEAR(0.0, back.m_arrPoints[c.points].distanceTo(AcGePoint2d(c.r, 0)), 1e-12);
    for (int i = 0; i < c.points; ++i) EXPECT_NEAR(c.r, fwd.m_arrPoints[i].distanceTo(AcGePoint2d(0, 0)), 1e-9);
  }
}

// An arc drawn about -Z (as CAD programs write a mirrored arc: its angles in its own plane, 90 to
// 180 degrees for the quarter from 0 to 90 seen from above) runs the other way round seen from
// above: walked along the arc from its own start, it gives the points of the same quarter drawn
// about +Z walked back from its end, and the other way round.
TEST(TaperMLine, AnArcDrawnAboutMinusZIsTakenAsSeenFromAbove) {
  AcDbArc up(AcGePoint3d(38, 28, 0), 2.0, 0.0, kPi / 2);
  AcDbArc down(AcGePoint3d(38, 28, 0), AcGeVector3d(0, 0, -1), 2.0, kPi / 2, kPi);
  for (const bool forward : {true, false}) {
    SCOPED_TRACE(forward);
    CHelperMLine2d seen, mirrored;
    ASSERT_TRUE(Trans_CurveToPts(&up, !forward, seen));
    ASSERT_TRUE(Trans_CurveToPts(&down, forward, mirrored));
    ASSERT_EQ(seen.m_arrPoints.GetSize(), mirrored.m_arrPoints.GetSize());
    for (INT_PTR i = 0; i < seen.m_arrPoints.GetSize(); ++i) {
      EXPECT_NEAR(0.0, seen.m_arrPoints[i].distanceTo(mirrored.m_arrPoints[i]), 1e-9) << i;
      EXPECT_NEAR(2.0, mirrored.m_arrPoints[i].distanceTo(AcGePoint2d(38, 28)), 1e-9) << i;
    }
    // Walked forward from its own start, the seen quarter's end at (38, 30), towards (40, 28).
    const AcGePoint2d last = mirrored.m_arrPoints[mirrored.m_arrPoints.GetSize() - 1];
    EXPECT_NEAR(0.0, last.distanceTo(forward ? AcGePoint2d(40, 28) : AcGePoint2d(38, 30)), 1e-9);
  }
}

CHelperMLine2d* Line(std::initializer_list<AcGePoint2d> pts) {
  CHelperMLine2d* l = new CHelperMLine2d;
  for (const AcGePoint2d& p : pts) l->m_arrPoints.Add(p);
  return l;
}

// Positions 0.25, 0.5 against 0.5000004, 0.75 merge into 0.25, 0.5000002, 0.75 and 1.0, after
// the start node; each node's points lie at that fraction of length on both pieces.
TEST(TaperMLine, PairingByLength) {
  std::unique_ptr<CHelperMLine2d> up(Line({{0, 0}, {1, 0}, {2, 0}, {4, 0}}));
  std::unique_ptr<CHelperMLine2d> low(Line({{0, 10}, {0, 12.0000016}, {0, 13}, {0, 14}}));
  CPath4AxisNodeList nodes;
  ASSERT_TRUE(Calc_NodeByLength(nodes, *up, *low));
  const double t[] = {0.0, 0.25, 0.5000002, 0.75, 1.0};
  ASSERT_EQ(5, nodes.GetCount());
  int i = 0;
  for (POSITION pos = nodes.GetHeadPosition(); pos; ++i) {
    const CAcDbPath4AxisNode* n = nodes.GetNext(pos);
    const AcGePoint2d u = n->m_ptUpper, l = n->m_ptLower;
    EXPECT_NEAR(4.0 * t[i], u.x, 1e-9) << i;
    EXPECT_NEAR(10.0 + 4.0 * t[i], l.y, 1e-9) << i;
  }
  DeleteList(nodes);
}

// Lists of three and four pieces give no nodes; a cut at a sync point splits one piece in two.
TEST(TaperMLine, ListsAndCuts) {
  CMLineList a, b;
  a.AddTail(Line({{0, 0}, {10, 0}}));
  b.AddTail(Line({{0, 0}, {10, 0}}));
  Split_MLineList(a, AcGePoint3d(4, 0.02, 0));  // 0.02 from the segment: the point itself is the cut
  ASSERT_EQ(2, a.GetCount());
  EXPECT_NEAR(0.02, a.GetHead()->m_arrPoints[1].y, 1e-12);
  EXPECT_NEAR(0.02, a.GetTail()->m_arrPoints[0].y, 1e-12);
  Split_MLineList(a, AcGePoint3d(7, 0, 0));
  Split_MLineList(b, AcGePoint3d(2, 0, 0));
  Split_MLineList(b, AcGePoint3d(5, 0, 0));
  Split_MLineList(b, AcGePoint3d(8, 0, 0));
  Split_MLineList(b, AcGePoint3d(50, 0, 0));  // on no piece: nothing
  ASSERT_EQ(3, a.GetCount());
  ASSERT_EQ(4, b.GetCount());
  CPath4AxisNodeList nodes;
  EXPECT_FALSE(Calc_PathNodeLists(nodes, a, b));
  EXPECT_TRUE(nodes.IsEmpty());
  DeleteList(a);
  DeleteList(b);
}

// Cutting at many points in one go gives the very pieces of cutting at them one by one: points in
// order on vertices and segments, at the ends, out of order, off the contour, and on a piece
// already cut.
TEST(TaperMLine, CutsInOneGoMatchCutsOneByOne) {
  const std::vector<AcGePoint2d> zigzag = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0.5}};
  const std::vector<std::vector<AcGePoint2d>> cases = {
      {{1, 0}, {1.5, 1}, {2, 0.5}, {3, 0}, {1.5, 2}},       // in order, vertices and segments
      {{0, 0}, {0, 0.5}},                                   // the first and the last vertex
      {{2, 1}, {1, 0.5}, {3, 1}},                           // out of order: back onto a cut piece
      {{5, 5}, {1, 0}, {1.0005, 0}, {2.5, 0.01}},           // off the contour, a vertex twice, near a line
      {{0.5, 0}, {0.5, 0}, {0.5004, 0.0002}, {0.2, 2}},     // the same point again: a zero-length piece
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(c);
    CMLineList one, batch;
    one.AddTail(Line({}));
    batch.AddTail(Line({}));
    for (const AcGePoint2d& p : zigzag) {
      one.GetHead()->m_arrPoints.Add(p);
      batch.GetHead()->m_arrPoints.Add(p);
    }
    CArray<AcGePoint3d, const AcGePoint3d&> pts;
    for (const AcGePoint2d& p : cases[c]) {
      pts.Add(AcGePoint3d(p.x, p.y, 0));
      Split_MLineList(one, AcGePoint3d(p.x, p.y, 0));
    }
    Split_MLineListInOrder(batch, pts);
    ASSERT_EQ(one.GetCount(), batch.GetCount());
    for (POSITION a = one.GetHeadPosition(), b = batch.GetHeadPosition(); a && b;) {
      const CHelperMLine2d* x = one.GetNext(a);
      const CHelperMLine2d* y = batch.GetNext(b);
      ASSERT_EQ(x->m_arrPoints.GetSize(), y->m_arrPoints.GetSize());
      for (INT_PTR i = 0; i < x->m_arrPoints.GetSize(); ++i) {
        EXPECT_EQ(x->m_arrPoints[i].x, y->m_arrPoints[i].x);
        EXPECT_EQ(x->m_arrPoints[i].y, y->m_arrPoints[i].y);
      }
    }
    DeleteList(one);
    DeleteList(batch);
  }
}

// A contour cut at its own vertices, in its order, gives one piece from each vertex to the next,
// also where it runs back over its own way: the top edge of a plate whose slot closed (its walls
// passed each other by 0.0072) holds the vertex where the contour comes back up, which the piece
// cut before would take first. Cut in one go and into a list of several multi-lines.
TEST(TaperMLine, OwnVerticesCutTheContourInItsOrder) {
  const std::vector<AcGePoint2d> closed = {{0, 0},          {40.0786, 0},      {40.0786, 30.0786}, {20.0714, 30.0786},
                                           {20.0714, 22.0786}, {20.0786, 22.0786}, {20.0786, 30.0786}, {0, 30.0786},
                                           {0, 0.5}};
  auto line = [](std::vector<AcGePoint2d>::const_iterator a, std::vector<AcGePoint2d>::const_iterator b) {
    CHelperMLine2d* m = Line({});
    for (; a != b; ++a) m->m_arrPoints.Add(*a);
    return m;
  };
  for (bool split : {false, true}) {
    SCOPED_TRACE(split ? "two multi-lines" : "one multi-line");
    CMLineList list;
    if (split) {
      list.AddTail(line(closed.begin(), closed.begin() + 3));
      list.AddTail(line(closed.begin() + 2, closed.end()));
    } else {
      list.AddTail(line(closed.begin(), closed.end()));
    }
    CArray<AcGePoint3d, const AcGePoint3d&> pts;
    // Where the list is already cut, that vertex is no cut of its own.
    for (size_t i = 1; i + 1 < closed.size(); ++i)
      if (!(split && i == 2)) pts.Add(AcGePoint3d(closed[i].x, closed[i].y, 0));
    Split_MLineListInOrder(list, pts, true);
    ASSERT_EQ(list.GetCount(), static_cast<INT_PTR>(closed.size() - 1));
    size_t i = 0;
    for (POSITION a = list.GetHeadPosition(); a; ++i) {
      const CHelperMLine2d* x = list.GetNext(a);
      ASSERT_EQ(x->m_arrPoints.GetSize(), 2);
      EXPECT_EQ(x->m_arrPoints[0].distanceTo(closed[i]), 0.0) << i;
      EXPECT_EQ(x->m_arrPoints[1].distanceTo(closed[i + 1]), 0.0) << i;
    }
    DeleteList(list);
  }
}

// A path's multi-line cut at the path's own sync points gives the pieces of cutting it at them
// one by one: sync points in order, out of order, twice and off the contour, into an empty list
// and into a list that already holds a piece.
TEST(TaperMLine, PathSyncPointsCutLikeOneByOne) {
  const std::vector<AcGePoint2d> corners = {{0, 0}, {10, 0}, {10, 5}, {4, 5}, {4, 8}, {0, 8}, {0, 0}};
  const std::vector<std::vector<AcGePoint2d>> cases = {
      {{10, 0}, {10, 3}, {4, 5}, {2, 8}},  // in order, on vertices and on lines
      {{4, 6}, {10, 2}, {0, 4}},           // out of order
      {{5, 0}, {5, 0}, {30, 30}, {0, 8}},  // the same point twice, off the contour, a vertex
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    for (bool held : {false, true}) {
      SCOPED_TRACE(std::to_string(c) + (held ? " after a piece" : ""));
      CAcDbPath path;
      for (size_t i = 0; i + 1 < corners.size(); ++i)
        path.AddCurve(new AcDbLine(AcGePoint3d(corners[i].x, corners[i].y, 0),
                                   AcGePoint3d(corners[i + 1].x, corners[i + 1].y, 0)),
                      true);
      for (const AcGePoint2d& p : cases[c]) {
        tagAcDbPathSynPoint rec;
        rec.m_pt = AcGePoint3d(p.x, p.y, 0);
        path.m_arSynPoint.Add(rec);
      }
      CMLineList together, one;
      if (held) {
        together.AddTail(Line({{4, 5}, {20, 5}}));
        one.AddTail(Line({{4, 5}, {20, 5}}));
      }
      ASSERT_TRUE(Trans_PathToMLine(together, &path));
      ASSERT_TRUE(Trans_PathToMLine(one, &path, false));
      for (const AcGePoint2d& p : cases[c]) Split_MLineList(one, AcGePoint3d(p.x, p.y, 0));
      ASSERT_EQ(one.GetCount(), together.GetCount());
      EXPECT_GT(together.GetCount(), held ? 2 : 1);
      for (POSITION a = one.GetHeadPosition(), b = together.GetHeadPosition(); a && b;) {
        const CHelperMLine2d* x = one.GetNext(a);
        const CHelperMLine2d* y = together.GetNext(b);
        ASSERT_EQ(x->m_arrPoints.GetSize(), y->m_arrPoints.GetSize());
        for (INT_PTR i = 0; i < x->m_arrPoints.GetSize(); ++i) {
          EXPECT_EQ(x->m_arrPoints[i].x, y->m_arrPoints[i].x);
          EXPECT_EQ(x->m_arrPoints[i].y, y->m_arrPoints[i].y);
        }
      }
      DeleteList(one);
      DeleteList(together);
    }
  }
}

// Contours that stress the one-pass cut's grid of cut pieces, each cut in one pass and one point
// at a time: the pieces must be the same, and each piece must start where the one before it ends.
TEST(TaperMLine, CutsInOneGoMatchOneByOneOnHardContours) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<AcGePoint2d> contour;
    std::vector<AcGePoint2d> points;
  };
  std::vector<Case> cases;
  {
    // 3000 steps of 0.01 along x, then long lines: a diagonal back across them, a far corner, home.
    // Once a point falls on a piece cut before, the rest are cut one by one: each list has one such.
    std::vector<AcGePoint2d> contour, steps;
    for (int i = 0; i <= 3000; ++i) contour.push_back({0.01 * i, (i % 2) * 0.002});
    contour.push_back({-500, 700});
    contour.push_back({4000, -3000});
    contour.push_back({0, 0});
    for (int i = 7; i < 3000; i += 97) steps.push_back(contour[static_cast<size_t>(i)]);
    const AcGePoint2d onFirst(30 - 530.0 * 0.5, 700.0 * 0.5), onFirstBefore(30 - 530.0 * 0.25, 700.0 * 0.25);
    const std::vector<std::vector<AcGePoint2d>> tails = {
        {onFirst, {1750, -1150}, onFirstBefore, {2000, -1500}},  // back on a long line cut before
        {onFirst, {15, 0}, {1750, -1150}},                       // back on the steps
        {onFirst, {1750, -1150}, {-300, 0}, {2000, -1500}, {0.5, 0}},  // off the contour, the third line
    };
    for (const std::vector<AcGePoint2d>& tail : tails) {
      Case c{"short steps and long lines", contour, steps};
      c.points.insert(c.points.end(), tail.begin(), tail.end());
      cases.push_back(std::move(c));
    }
  }
  {
    // Unit steps (cells of one unit) just inside cell edges: up, right, down, then diagonally up.
    // After two cuts, a point 0.025 off a piece cut before, in the next cell over: left of the first
    // side, above the top, right of the third side, below the diagonal at a cell corner.
    std::vector<AcGePoint2d> contour;
    for (int i = 0; i <= 9; ++i) contour.push_back({0.01, 0.01 + i});
    for (int i = 0; i <= 9; ++i) contour.push_back({0.01 + i, 9.99});
    for (int i = 1; i <= 9; ++i) contour.push_back({9.99, 9.99 - i});
    for (int i = 1; i <= 5; ++i) contour.push_back({9.99 + i, 0.99 + i});
    for (const AcGePoint2d& probe : {AcGePoint2d(-0.015, 3.5), AcGePoint2d(3.5, 10.015), AcGePoint2d(10.015, 6.5),
                                     AcGePoint2d(11.0177, 1.9823)})
      cases.push_back({"just off a piece cut before", contour, {{5.01, 9.99}, {12.99, 3.99}, probe}});
  }
  {
    // Every point on the x axis: out to 100, back to 20, out again to 60; the line overlaps itself.
    Case c{"all points on one line", {}, {}};
    for (int i = 0; i <= 1000; ++i) c.contour.push_back({0.1 * i, 0});
    for (int i = 1; i <= 800; ++i) c.contour.push_back({100 - 0.1 * i, 0});
    for (int i = 1; i <= 40; ++i) c.contour.push_back({20.0 + i, 0});
    c.points = {{10.05, 0}, {50, 0}, {99.95, 0}, {70, 0}, {30.5, 0}, {25, 0.02}, {50, 0}, {59.5, 0}, {60, 0}};
    cases.push_back(c);
    c.points = {{10.05, 0}, {50, 0}, {30.5, -0.025}};  // just below a piece cut before, a row lower
    cases.push_back(std::move(c));
  }
  {
    // A vertex very far out among small steps, and points on its long lines and near it.
    Case c{"a huge coordinate", {}, {}};
    for (int i = 0; i <= 500; ++i) c.contour.push_back({0.05 * i, 0});
    c.contour.push_back({1e15, 1e15});
    c.contour.push_back({25, 5});
    for (int i = 0; i <= 500; ++i) c.contour.push_back({25 - 0.05 * i, 5});
    c.contour.push_back({0, 1e300});
    c.contour.push_back({0, 0});
    c.points = {{1, 0}, {5e14, 5e14}, {1e15, 1e15}, {1e15 + 0.5, 1e15}, {20, 5}, {3, 0}, {0, 1e300}, {0, 2}, {0, 0}};
    cases.push_back(std::move(c));
  }
  {
    // Points that are not numbers or lie at infinity, on a contour holding such points itself.
    Case c{"non-finite points", {}, {}};
    for (int i = 0; i <= 300; ++i) c.contour.push_back({0.2 * i, 0.1 * (i % 3)});
    c.contour.push_back({nan, 1});
    c.contour.push_back({60, inf});
    c.contour.push_back({60, 10});
    c.contour.push_back({0, 10});
    c.points = {{2, 0.1}, {nan, nan}, {inf, 0}, {60, inf}, {nan, 1}, {40, 10}, {10, 0.2}};
    cases.push_back(std::move(c));
  }
  {
    // Repeated vertices: zero-length segments at the start, in the middle and at the end.
    Case c{"zero-length segments", {{0, 0}, {0, 0}, {0, 0}}, {}};
    for (int i = 1; i <= 400; ++i) {
      c.contour.push_back({0.03 * i, 0.03 * i});
      if (i % 50 == 0) c.contour.push_back({0.03 * i, 0.03 * i});
    }
    c.contour.push_back({12, 12});
    c.contour.push_back({12, 12});
    c.points = {{0, 0}, {0, 0}, {1.5, 1.5}, {1.5, 1.5}, {1.515, 1.515}, {6, 6}, {3, 3}, {12, 12}, {12, 12}};
    cases.push_back(std::move(c));
  }
  auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMLineList one, batch;
    one.AddTail(Line({}));
    batch.AddTail(Line({}));
    for (const AcGePoint2d& p : c.contour) {
      one.GetHead()->m_arrPoints.Add(p);
      batch.GetHead()->m_arrPoints.Add(p);
    }
    CArray<AcGePoint3d, const AcGePoint3d&> pts;
    for (const AcGePoint2d& p : c.points) {
      pts.Add(AcGePoint3d(p.x, p.y, 0));
      Split_MLineList(one, AcGePoint3d(p.x, p.y, 0));
    }
    Split_MLineListInOrder(batch, pts);
    EXPECT_GT(one.GetCount(), 3);
    ASSERT_EQ(one.GetCount(), batch.GetCount());
    const CHelperMLine2d* before = nullptr;
    for (POSITION a = one.GetHeadPosition(), b = batch.GetHeadPosition(); a && b;) {
      const CHelperMLine2d* x = one.GetNext(a);
      const CHelperMLine2d* y = batch.GetNext(b);
      ASSERT_EQ(x->m_arrPoints.GetSize(), y->m_arrPoints.GetSize());
      ASSERT_GE(y->m_arrPoints.GetSize(), 2);
      for (INT_PTR i = 0; i < x->m_arrPoints.GetSize(); ++i) {
        EXPECT_TRUE(same(x->m_arrPoints[i].x, y->m_arrPoints[i].x)) << "piece point " << i;
        EXPECT_TRUE(same(x->m_arrPoints[i].y, y->m_arrPoints[i].y)) << "piece point " << i;
      }
      if (before != nullptr) {
        const AcGePoint2d end = before->m_arrPoints[before->m_arrPoints.GetSize() - 1];
        EXPECT_TRUE(same(end.x, y->m_arrPoints[0].x) && same(end.y, y->m_arrPoints[0].y));
      }
      before = y;
    }
    DeleteList(one);
    DeleteList(batch);
  }
}

// Deleting the nodes keeps the list's entries, none of them pointing at a freed node (the address
// checker sees any double delete when the list is released afterwards).
TEST(TaperNodes, DeleteNodeListKeepsNullEntries) {
  CPath4AxisNodeList nodes;
  for (int i = 0; i < 3; ++i) nodes.AddTail(new CAcDbPath4AxisNode);
  Delete_NodeList(nodes);
  ASSERT_EQ(3, nodes.GetCount());
  for (POSITION pos = nodes.GetHeadPosition(); pos;) EXPECT_EQ(nullptr, nodes.GetNext(pos));
  DeleteList(nodes);
  EXPECT_TRUE(nodes.IsEmpty());
}

}  // namespace
