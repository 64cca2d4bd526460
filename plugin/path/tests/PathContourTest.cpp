/*
 * Checks how a CAcDbPath builds its contour from picked entities and what it derives from that
 * contour. The first tests hand a circle, ellipse, arc, polyline or spline to an Add method with a
 * running direction and a pick point, then read m_listCurve and m_arDirection side by side: entry
 * i of the array tells which way curve i is run. The curves keep their own drawn direction, so
 * RunEnds swaps the ends of a backward one before joints are compared. The later tests fill the
 * path by hand and check lengths, offset side, node deletion and the 52-byte lead-in record.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "plugin/path/tests/PathTestUtil.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class PathContour : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, so the registration is not repeated for each
  // test.
  static void SetUpTestSuite() { RegisterPathClasses(); }
};

// The circle is centred on the origin and the angle is in degrees: OnCircle(10, 120) is about (-5,
// 8.66, 0).
AcGePoint3d OnCircle(double r, double degrees) {
  return AcGePoint3d(r * std::cos(degrees * kPi / 180), r * std::sin(degrees * kPi / 180), 0);
}

// Start and end of contour curve i in its running direction.
void RunEnds(const CAcDbPath& p, int i, AcGePoint3d& s, AcGePoint3d& e) {
  // i must be below the curve count, because FindIndex gives a null position past the end of the
  // list. The callers assert the count before they come here.
  POSITION pos = p.m_listCurve.FindIndex(i);
  const AcDbCurve* c = p.m_listCurve.GetAt(pos);
  AcGePoint3d a, b;
  c->getStartPoint(a);
  c->getEndPoint(b);
  // A curve run backward still reports its drawn start and end. An arc drawn from 240 to 360
  // degrees and run backward therefore begins at 360 and ends at 240.
  s = p.m_arDirection[i] ? a : b;
  e = p.m_arDirection[i] ? b : a;
}

TEST_F(PathContour, CircleBecomesThreeArcsInTheRunningDirection) {
  struct Case {
    bool forward;
    double arcs[3][2];  // start, end angle of each arc as drawn (degrees)
  };
  // The arcs are drawn counter-clockwise in both cases; running backward changes their order in
  // the list and their flag. The first backward arc is the one that ends at the pick point, 240 to
  // 360, and it is run from 360 down to 240.
  const Case cases[] = {{true, {{0, 120}, {120, 240}, {240, 360}}}, {false, {{240, 360}, {120, 240}, {0, 120}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forward);
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10.0);
    CAcDbPath p;
    ASSERT_TRUE(p.AddCircle(&circle, c.forward, OnCircle(10, 0)));
    ASSERT_EQ(p.GetCurveCount(), 3);
    double length = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p.m_arDirection[i], c.forward);
      const AcDbArc* arc = AcDbArc::cast(p.m_listCurve.GetAt(p.m_listCurve.FindIndex(i)));
      // Stops the test here if the piece is not an arc, since the lines below dereference the
      // pointer.
      ASSERT_NE(arc, nullptr);
      AcGePoint3d s, e;
      arc->getStartPoint(s);
      arc->getEndPoint(e);
      EXPECT_TRUE(s.isEqualTo(OnCircle(10, c.arcs[i][0]), AcGeTol())) << i;
      EXPECT_TRUE(e.isEqualTo(OnCircle(10, c.arcs[i][1]), AcGeTol())) << i;
      double ep = 0, d = 0;
      // The distance at an arc's end parameter is its whole length, here a third of the circle: 10
      // * 2 * pi / 3, about 20.94. Three of them must add up to 62.83.
      arc->getEndParam(ep);
      arc->getDistAtParam(ep, d);
      length += d;
    }
    EXPECT_NEAR(length, 2 * kPi * 10, 1e-9);
    // The pieces chain: each ends where the next starts, and the ring closes at the pick point.
    for (int i = 0; i < 3; ++i) {
      AcGePoint3d s0, e0, s1, e1;
      RunEnds(p, i, s0, e0);
      // The modulo pairs the last piece with the first, so the loop tests the closing joint as
      // well as the two inner ones.
      RunEnds(p, (i + 1) % 3, s1, e1);
      EXPECT_LT(e0.distanceTo(s1), 1e-9);
    }
    AcGePoint3d s, e;
    RunEnds(p, 0, s, e);
    EXPECT_LT(s.distanceTo(OnCircle(10, 0)), 1e-9);
    EXPECT_TRUE(p.IsContourClosed());
    // Turning the last piece round breaks its joints. In the forward case it would run from 360
    // back to 240 degrees, while the piece before it ends at 240, so the contour must now count as
    // open.
    p.m_arDirection[2] = !p.m_arDirection[2];
    EXPECT_FALSE(p.IsContourClosed());
  }
}

TEST_F(PathContour, EllipseBecomesThreeChainedPieces) {
  // The pick point used below, (11, 2), is the centre (1, 2) plus the major axis (10, 0). That is
  // parameter 0, where the ellipse starts.
  AcDbEllipse ellipse(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0), 0.5, 0.0, 2 * kPi);
  double whole = 0, ep = 0;
  ellipse.getEndParam(ep);
  // The perimeter of an ellipse has no elementary formula, so the expected total is measured on
  // the source curve itself.
  ellipse.getDistAtParam(ep, whole);
  for (bool forward : {true, false}) {
    SCOPED_TRACE(forward);
    CAcDbPath p;
    ASSERT_TRUE(p.AddEllipse(&ellipse, forward, AcGePoint3d(11, 2, 0)));
    ASSERT_EQ(p.GetCurveCount(), 3);
    double length = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p.m_arDirection[i], forward);
      const AcDbCurve* c = p.m_listCurve.GetAt(p.m_listCurve.FindIndex(i));
      ASSERT_NE(AcDbEllipse::cast(c), nullptr);
      double e = 0, d = 0;
      c->getEndParam(e);
      c->getDistAtParam(e, d);
      double s = 0, ds = 0;
      c->getStartParam(s);
      c->getDistAtParam(s, ds);
      // Subtracting the distance at the start parameter gives the length of the piece alone, even
      // if distances were counted from somewhere before its start.
      length += d - ds;
      AcGePoint3d s0, e0, s1, e1;
      RunEnds(p, i, s0, e0);
      RunEnds(p, (i + 1) % 3, s1, e1);
      EXPECT_LT(e0.distanceTo(s1), 1e-9);  // the pieces chain into a closed ring
    }
    EXPECT_NEAR(length, whole, 1e-6);
    AcGePoint3d s, e;
    RunEnds(p, 0, s, e);
    EXPECT_LT(s.distanceTo(AcGePoint3d(11, 2, 0)), 1e-9);
    EXPECT_TRUE(p.IsContourClosed());
  }
}

TEST_F(PathContour, ArcPiecesStopWhereTheArcEnds) {
  // A half arc is shorter than the three thirds of its circle: one piece, then failure.
  AcDbArc arc(AcGePoint3d(0, 0, 0), 10.0, 0.0, kPi);
  CAcDbPath p;
  // The first third, 0 to 120 degrees, lies on the arc; the second would run to 240, past the
  // arc's end at 180. The call fails but the first piece stays in the path, so a false result does
  // not mean that nothing was added.
  EXPECT_FALSE(p.AddArc(&arc, true, OnCircle(10, 0)));
  ASSERT_EQ(p.GetCurveCount(), 1);
  AcGePoint3d s, e;
  RunEnds(p, 0, s, e);
  EXPECT_TRUE(s.isEqualTo(OnCircle(10, 0), AcGeTol()));
  EXPECT_TRUE(e.isEqualTo(OnCircle(10, 120), AcGeTol()));
  EXPECT_TRUE(p.m_arDirection[0]);
}

TEST_F(PathContour, ClosedPolylinePickedAtItsStartIsOpenedExplicitly) {
  AcDbPolyline square;
  const double pts[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // A bulge belongs to the segment that starts at its vertex. Vertex 3 starts the closing segment
  // from (0, 10) back to (0, 0), so that is the one curved side.
  for (int i = 0; i < 4; ++i) square.addVertexAt(i, AcGePoint2d(pts[i][0], pts[i][1]), i == 3 ? 0.4 : 0.0, -1, -1);
  square.setClosed(true);
  CAcDbPath p;
  EXPECT_TRUE(p.AddPolyline(&square, true, AcGePoint3d(0, 0, 0)));
  ASSERT_EQ(p.GetCurveCount(), 1);
  const AcDbPolyline* copy = AcDbPolyline::cast(p.m_listCurve.GetHead());
  ASSERT_NE(copy, nullptr);
  // The copy is no longer flagged closed. A fifth vertex repeats the first instead, which turns
  // the implied closing side into a real segment from vertex 3 to vertex 4.
  EXPECT_FALSE(copy->isClosed());
  ASSERT_EQ(copy->numVerts(), 5u);
  AcGePoint3d last;
  copy->getPointAt(4, last);
  EXPECT_TRUE(last == AcGePoint3d(0, 0, 0));
  double bulge = 0;
  copy->getBulgeAt(3, bulge);
  EXPECT_EQ(bulge, 0.4);  // the closing segment keeps its bulge
}

TEST_F(PathContour, PolylinePickedInsideIsSplitInTwo) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0), 0, -1, -1);
  pl.addVertexAt(1, AcGePoint2d(10, 0), 0, -1, -1);
  pl.addVertexAt(2, AcGePoint2d(10, 10), 0, -1, -1);
  for (bool forward : {true, false}) {
    SCOPED_TRACE(forward);
    CAcDbPath p;
    // The pick lies 0.01 off the first side, and the split is expected at (4, 0), on the polyline
    // itself. The result is false although both pieces are added, as with a spline split in two.
    EXPECT_FALSE(p.AddPolyline(&pl, forward, AcGePoint3d(4, 0.01, 0)));
    ASSERT_EQ(p.GetCurveCount(), 2);
    AcGePoint3d s;
    // This reads the drawn start, without regard to direction. Running backward, the head piece is
    // drawn from (0, 0) to (4, 0) and run from the pick point back to (0, 0).
    p.m_listCurve.GetHead()->getStartPoint(s);
    // Forward: the part after the pick point first.
    EXPECT_TRUE(s.isEqualTo(forward ? AcGePoint3d(4, 0, 0) : AcGePoint3d(0, 0, 0), AcGeTol()));
    EXPECT_EQ(p.m_arDirection[0], forward);
    EXPECT_EQ(p.m_arDirection[1], forward);
  }
}

// Unlike an open polyline, a closed one needs no split: it can begin at another point and still be
// a single curve, so the result is true and the count is 1.
TEST_F(PathContour, ClosedPolylinePickedElsewhereIsOneRingFromThePickPoint) {
  // A square with a bulged closing side, picked inside a side, inside the bulged side and at a
  // vertex other than the first.
  AcDbPolyline square;
  const double pts[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int i = 0; i < 4; ++i) square.addVertexAt(i, AcGePoint2d(pts[i][0], pts[i][1]), i == 3 ? 0.4 : 0.0, -1, -1);
  square.setClosed(true);
  double length = 0.0;
  // A closed polyline of four vertices has parameters 0 to 4, the last unit being the closing
  // side, so parameter 4 gives the full perimeter with the bulge included.
  square.getDistAtParam(4.0, length);
  AcGePoint3d onBulge;
  // Parameter 3.5 falls inside the segment that starts at vertex 3, the bulged one. Picking there
  // forces an arc to be cut in two.
  square.getPointAtParam(3.5, onBulge);
  for (const AcGePoint3d& pick : {AcGePoint3d(4, 0, 0), onBulge, AcGePoint3d(10, 10, 0)}) {
    for (bool forward : {true, false}) {
      SCOPED_TRACE(std::to_string(pick.x) + "," + std::to_string(pick.y) + (forward ? " forward" : " back"));
      CAcDbPath p;
      EXPECT_TRUE(p.AddPolyline(&square, forward, pick));
      ASSERT_EQ(p.GetCurveCount(), 1);
      EXPECT_EQ(p.m_arDirection[0], forward);
      const AcDbCurve* ring = p.m_listCurve.GetHead();
      EXPECT_EQ(ring->ownerId(), square.objectId());
      AcGePoint3d s, e;
      ring->getStartPoint(s);
      ring->getEndPoint(e);
      // Start and end coincide at the pick point, so the check holds for both running directions
      // without swapping the ends.
      EXPECT_LT(s.distanceTo(pick), 1e-9);
      EXPECT_LT(e.distanceTo(pick), 1e-9);
      EXPECT_TRUE(p.IsContourClosed());
      double endParam = 0.0, run = 0.0;
      ring->getEndParam(endParam);
      ring->getDistAtParam(endParam, run);
      // Matching ends alone would not reveal a wrong bulge on a cut arc or a dropped side; the
      // unchanged perimeter does.
      EXPECT_NEAR(run, length, 1e-9);
    }
  }
}

// A spline is added as its polyline of lines and arcs: whole when picked at an end, split at the
// pick point otherwise, in either running direction; the pieces lie on the spline and chain.
TEST_F(PathContour, SplineIsAddedAsItsPolylineBothWays) {
  AcGeDoubleArray knots, weights;
  // Five control points and degree 3 need 5 + 3 + 1 = 9 knots. Four equal knots at either end make
  // the curve begin at the first control point and finish at the last.
  for (double v : {0.0, 0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 1.0}) knots.append(v);
  AcGePoint3dArray ctrl;
  for (const AcGePoint3d& c : {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 8, 0), AcGePoint3d(10, -4, 0),
                               AcGePoint3d(15, 6, 0), AcGePoint3d(20, 0, 0)})
    ctrl.append(c);
  // The spline is not rational, so the weights array stays empty.
  AcDbSpline spline(3, false, false, false, ctrl, knots, weights);
  AcGePoint3d start, end, inside;
  spline.getStartPoint(start);
  spline.getEndPoint(end);
  spline.getPointAtParam(0.3, inside);
  struct Case {
    const char* name;
    AcGePoint3d pick;
    int pieces;
  };
  const Case cases[] = {{"at its start", start, 1}, {"at its end", end, 1}, {"inside", inside, 2}};
  for (const Case& c : cases) {
    for (bool forward : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (forward ? " forward" : " back"));
      CAcDbPath p;
      // The result is TRUE for a spline added whole and FALSE for one split in two, yet the pieces
      // are added in both cases, as the count below shows.
      EXPECT_EQ(p.AddEntity(&spline, forward, c.pick), c.pieces == 1 ? TRUE : FALSE);
      ASSERT_EQ(p.GetCurveCount(), c.pieces);
      for (int i = 0; i < c.pieces; ++i) {
        EXPECT_EQ(p.m_arDirection[i], forward);
        const AcDbPolyline* pl = AcDbPolyline::cast(p.m_listCurve.GetAt(p.m_listCurve.FindIndex(i)));
        ASSERT_NE(pl, nullptr);
        // The distance to the spline is measured at the vertices; points between them, on the
        // lines and arcs, are not sampled.
        for (unsigned v = 0; v < pl->numVerts(); ++v) {
          AcGePoint3d at, on;
          pl->getPointAt(v, at);
          ASSERT_EQ(spline.getClosestPointTo(at, on), Acad::eOk);
          EXPECT_LT(on.distanceTo(at), 1e-6);
        }
      }
      // The whole spline is covered from its start to its end, the pieces joining at the pick.
      AcGePoint3d s, e;
      p.m_listCurve.GetHead()->getStartPoint(s);
      p.m_listCurve.GetTail()->getEndPoint(e);
      // A spline added whole is stored from its own start to its own end in both directions, so
      // the flag alone carries the running direction.
      if (c.pieces == 1) {
        EXPECT_LT(s.distanceTo(start), 1e-9);
        EXPECT_LT(e.distanceTo(end), 1e-9);
      } else {
        AcGePoint3d s0, e0, s1, e1;
        RunEnds(p, 0, s0, e0);
        RunEnds(p, 1, s1, e1);
        EXPECT_LT(s0.distanceTo(inside), 1e-6);  // the run starts at the pick point
        EXPECT_LT(e1.distanceTo(inside), 1e-6);  // and comes back to it
        // Forward, the run goes from the pick to the spline's end, then from its start back to the
        // pick. Backward, it goes from the pick to the start, then from the end to the pick. The
        // two pieces therefore meet at the pick and not at the spline's ends.
        EXPECT_LT(e0.distanceTo(forward ? end : start), 1e-9);
        EXPECT_LT(s1.distanceTo(forward ? start : end), 1e-9);
      }
    }
  }
  CAcDbPath p;
  // A default-constructed spline has no shape to convert, so it must be refused without leaving a
  // curve behind.
  AcDbSpline empty;
  EXPECT_FALSE(p.AddSpline(&empty, true, start));
  EXPECT_EQ(p.GetCurveCount(), 0);
}

TEST_F(PathContour, OnlyArcsCirclesPolylinesAndEllipsesAreAdded) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  CAcDbPath p;
  // AddEntity turns a line down and leaves the path empty, although AddCurve takes one, as the
  // length test below does. Splines are accepted too, as the previous test shows.
  EXPECT_FALSE(p.AddEntity(&line, true, AcGePoint3d(0, 0, 0)));
  EXPECT_EQ(p.GetCurveCount(), 0);
  AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
  EXPECT_TRUE(p.AddEntity(&circle, true, AcGePoint3d(1, 0, 0)));
  EXPECT_EQ(p.GetCurveCount(), 3);
  EXPECT_TRUE(p.DeleteLastCurve());
  EXPECT_EQ(p.GetCurveCount(), 2);
  // The direction array must shrink with the curve list. The two are matched by index, so a
  // leftover flag would be attached to the next curve added.
  EXPECT_EQ(p.m_arDirection.GetSize(), 2);
  CAcDbPath empty;
  // With no curves there is nothing to delete, and an empty contour counts as open, not closed.
  EXPECT_FALSE(empty.DeleteLastCurve());
  EXPECT_FALSE(empty.IsContourClosed());
}

TEST_F(PathContour, ContourAndTrackLengths) {
  CAcDbPath p;
  p.AddCurve(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), true);
  // A half circle of radius 5 about (10, 5), from -90 to 90 degrees. It starts at (10, 0), where
  // the line ends, and adds 5 * pi to the 10 of the line.
  p.AddCurve(new AcDbArc(AcGePoint3d(10, 5, 0), 5.0, -kPi / 2, kPi / 2), true);
  EXPECT_NEAR(p.GetContourLength(), 10 + 5 * kPi, 1e-9);
  p.m_listTrack.AddTail(MakeTrack(3, 0.0, 10000));
  p.m_listTrack.AddTail(MakeTrack(2, 1.0, 10000));
  // The contour of about 25.71 is still in the path, so a result of 30 shows that this total
  // counts the tracks alone.
  EXPECT_NEAR(p.GetTrackLength(), 30.0, 1e-9);
}

TEST_F(PathContour, OffsetSideFollowsWindingOnlyForClosedPaths) {
  struct Case {
    int kind;
    bool inner, clockwise;
    int before, after;
  };
  // For kind 1, equal flags give side 2 and unequal flags give side 1. Going clockwise, the inside
  // of a contour lies to the right, so an inner path run clockwise is offset to the right, 2, and
  // an outer one to the left, 1. Kinds 0 and 2 keep the side they had.
  const Case cases[] = {
      {1, true, true, 0, 2},  {1, true, false, 0, 1}, {1, false, true, 0, 1}, {1, false, false, 0, 2},
      {0, true, true, 0, 0},  {2, false, true, 1, 1}, {2, true, false, 2, 2},
  };
  for (const Case& c : cases) {
    CAcDbPath p;
    p.m_nNewPathType = c.kind;
    p.m_GY_bIsNeiKong = c.inner;
    p.m_bClockWise = c.clockwise;
    p.m_GY_nOffsetType = c.before;
    p.Calc_OffsetType();
    EXPECT_EQ(p.m_GY_nOffsetType, c.after) << c.kind << c.inner << c.clockwise;
  }
}

TEST_F(PathContour, PauseAndWireChangeNodeDeletion) {
  CAcDbPath p;
  for (int i = 0; i < 4; ++i) {
    CNode_Pause* n = new CNode_Pause;
    n->m_nPass = i;
    // The odd passes, 1 and 3, become wire-change pauses, so the nodes to keep and the nodes to
    // delete alternate in the list.
    n->m_bForWireChange = (i % 2);
    p.m_listPause.AddTail(n);
  }
  for (int i = 0; i < 3; ++i) {
    CAcDbTrack* t = MakeTrack(2, i, 10000);
    t->m_oParam.m_byPauseAtEnd = 1;
    t->m_bWireChangeTrack = (i == 1);
    p.m_listTrack.AddTail(t);
  }
  p.m_listWireChange.AddTail(new CNode_WireChange);
  p.m_nWireChangeCount = 1;
  p.m_listWireChangeCurveA[0].AddTail(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  p.m_listWireChangeDirA[0].AddTail(new bool(true));

  // Must run before the wire-change deletion below, which empties the pause list and would leave
  // nothing for these checks.
  p.DeletePauseNodes();
  ASSERT_EQ(p.m_listPause.GetCount(), 2);  // the wire-change pauses stay, in order
  EXPECT_EQ(p.m_listPause.GetHead()->m_nPass, 1);
  EXPECT_EQ(p.m_listPause.GetTail()->m_nPass, 3);
  std::vector<int> pauses;
  POSITION pos = p.m_listTrack.GetHeadPosition();
  while (pos) pauses.push_back(p.m_listTrack.GetNext(pos)->m_oParam.m_byPauseAtEnd);
  EXPECT_EQ(pauses, (std::vector<int>{0, 1, 1}));  // wire-change track and last track keep theirs

  // Removes what the first call spared: the remaining pauses, the wire-change node with its stored
  // curves, and the one track flagged for it, leaving two of three.
  p.DeleteWireChangeNodes();
  EXPECT_EQ(p.m_listPause.GetCount(), 0);
  EXPECT_EQ(p.m_listWireChange.GetCount(), 0);
  EXPECT_EQ(p.m_nWireChangeCount, 0);
  EXPECT_EQ(p.m_listWireChangeCurveA[0].GetCount(), 0);
  EXPECT_EQ(p.m_listTrack.GetCount(), 2);
  pos = p.m_listTrack.GetHeadPosition();
  while (pos) EXPECT_FALSE(p.m_listTrack.GetNext(pos)->m_bWireChangeTrack);
}

TEST_F(PathContour, TaskLeadInRecord) {
  struct Case {
    double startX, startY, originX, originY, value;
    int flag;
    INT dx, dy, valueUm;
    BYTE byte50;
  };
  // Offsets are start minus origin in thousandths, rounded to the nearest whole number with halves
  // away from zero: 1.0005 gives 1001 and -2.0005 gives -2001. In the last row 10 - 12.5 gives
  // -2500, and 0.0004 rounds to 0. Byte 50 is 1 when the flag is 0, and 0 when it is 1.
  const Case cases[] = {
      {5, 6, 5, 6, 0.0, 0, 0, 0, 0, 1},
      {1.0005, -2.0005, 0, 0, 0.25, 1, 1001, -2001, 250, 0},
      {10, 0, 12.5, -0.0004, 1.0, 0, -2500, 0, 1000, 1},
  };
  for (const Case& c : cases) {
    CAcDbPath p;
    p.SetPtStart(AcGePoint3d(c.startX, c.startY, 0));
    BYTE rec[52];
    // Fills the record with a non-zero pattern, so a byte that BuildTaskLeadIn leaves unwritten
    // shows up in the comparisons below.
    std::memset(rec, 0xCC, sizeof rec);
    p.BuildTaskLeadIn(rec, 7, c.originX, c.originY, c.value, c.flag);
    INT w[12];
    // Copying the bytes out avoids reading INTs through a BYTE buffer that may not be aligned for
    // them. The twelve words take 48 bytes, which leaves bytes 48 to 51 to be checked singly.
    std::memcpy(w, rec, sizeof w);
    const INT expect[12] = {0, 7, c.dx, c.dy, 0, c.dx, c.dy, c.valueUm, c.dx, c.dy, 0, 0};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(w[i], expect[i]) << i;
    EXPECT_EQ(rec[48], 0);
    EXPECT_EQ(rec[49], 0);
    EXPECT_EQ(rec[50], c.byte50);
    EXPECT_EQ(rec[51], 0);
  }
  // Written through an archive: 52 bytes and the index advanced.
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    CAcDbPath p;
    int index = 4;
    p.WriteTaskLeadIn(ar, index, 0, 0, 0, 0);
    EXPECT_EQ(index, 5);
    // The archive buffers its output; closing it flushes the record into the memory file before
    // the length is read.
    ar.Close();
  }
  EXPECT_EQ(file.GetLength(), 52u);
}

}  // namespace
