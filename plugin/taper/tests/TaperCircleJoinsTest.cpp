// A line and an arc the offset moved apart and joined by a piece along the arc's tangent, joined
// instead where the line's run crosses the arc's circle: the arc of radius 10 about the origin
// from angle 0 counter-clockwise, the line coming up at 45 degrees to the tangent below the arc's
// start (and the same travelled the other way round). The joint is held to the circle and to the
// line's own run, worked out here on their own; pieces that are no such tangent piece stay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/taper/TaperCircleJoins.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

CGeEnt2d* Line(AcGePoint2d a, AcGePoint2d b, int id) {
  CGeLine2d* l = new CGeLine2d;
  l->SetPoints(a.x, a.y, b.x, b.y);
  l->m_nID = id;
  return l;
}

CGeEnt2d* Arc(double a1, double a2, bool ccw, int id) {
  CGeArc2d* a = new CGeArc2d;
  a->m_ptCenter = AcGePoint2d(0, 0);
  a->m_dRadius = 10;
  a->m_dAngle1 = a1;
  a->m_dAngle2 = a2;
  a->m_bDir = ccw ? 1 : 0;
  a->m_nID = id;
  a->UpdateTangents();
  return a;
}

TEST(TaperCircleJoins, ALineAndAnArcMeetOnTheArcsCircle) {
  // The line's run: through (5, -6) at 45 degrees; it meets the tangent at the arc's start, the
  // line x = 10, at (10, -1).
  const AcGePoint2d from(5, -6), atTangent(10, -1), arcStart(10, 0);
  const struct {
    const char* name;
    AcGePoint2d pieceEnd;  // where the inserted piece ends (the arc's start when it is the tangent piece)
    int pieceId;
    bool joined;
  } rows[] = {
      {"tangent piece", arcStart, 10001, true},
      {"a piece of the drawing", arcStart, 10100, false},
      {"a piece off the tangent", AcGePoint2d(10 * std::cos(0.3), 10 * std::sin(0.3)), 10001, false},
  };
  for (const bool backwards : {false, true}) {
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(r.name) + (backwards ? ", arc first" : ", line first"));
      CGeEnt2dList list(10);
      if (!backwards) {
        list.AddTail(Line(from, atTangent, 10000));
        list.AddTail(Line(atTangent, r.pieceEnd, r.pieceId));
        list.AddTail(Arc(std::atan2(r.pieceEnd.y, r.pieceEnd.x), kPi / 2, true, 10200));
      } else {
        // Mirrored in y = 0 and travelled the other way: the arc counter-clockwise up to its end,
        // the piece up the tangent, the line away.
        const AcGePoint2d m(r.pieceEnd.x, -r.pieceEnd.y);
        list.AddTail(Arc(-kPi / 2, std::atan2(m.y, m.x), true, 10000));
        list.AddTail(Line(m, AcGePoint2d(atTangent.x, -atTangent.y), r.pieceId));
        list.AddTail(Line(AcGePoint2d(atTangent.x, -atTangent.y), AcGePoint2d(from.x, -from.y), 10200));
      }
      JoinLinesToArcsOnCircles(list, false);
      struct Owned {
        CGeEnt2dList& list;
        ~Owned() { DeleteList_Ent(list); }
      } owned{list};
      ASSERT_EQ(list.GetCount(), r.joined ? 2 : 3);
      CGeEnt2d* first = list.GetHead();
      CGeEnt2d* second = list.GetAt(list.FindIndex(1));
      const AcGePoint2d joint = EntEndPoint(first);
      EXPECT_LT(joint.distanceTo(EntStartPoint(second)), 1e-9);
      if (!r.joined) continue;
      // On the circle, on the line's own run, and the way the line goes on from `from`.
      EXPECT_NEAR(std::hypot(joint.x, joint.y), 10, 1e-9);
      const double y = backwards ? -joint.y : joint.y;
      EXPECT_NEAR(y - from.y, joint.x - from.x, 1e-9);
      EXPECT_GT(joint.x, from.x);
      // The arc keeps its far end; the line its far end.
      const AcGePoint2d far = backwards ? EntStartPoint(first) : EntEndPoint(list.GetTail());
      EXPECT_LT(far.distanceTo(AcGePoint2d(0, backwards ? -10 : 10)), 1e-9);
      const AcGePoint2d lineFar = backwards ? EntEndPoint(list.GetTail()) : EntStartPoint(first);
      EXPECT_LT(lineFar.distanceTo(AcGePoint2d(from.x, backwards ? -from.y : from.y)), 1e-9);
    }
  }
}

TEST(TaperCircleJoins, AWallMeetingTheCircleWhereTheArcBeforeEndsKeepsNoLength) {
  // A notch in the arc closed at this face: the arc before it ends at 80 degrees where the
  // notch's second wall, moved, crosses the circle; the wall runs on up from there (x = 10 cos 80)
  // to the tangent of the arc after the notch at its start (86 degrees), which the offset joined
  // to it by a piece along that tangent, standing off the circle by 0.05 at the wall. The wall
  // keeps no length, the piece goes and the arc after runs back along its circle to where the arc
  // before ends. A wall that starts outside the circle, whose run crosses it behind its start,
  // keeps its way and its piece. The same mirrored and travelled the other way round: the arc after
  // the notch first, the piece, the wall down to the circle and the arc before.
  const double before = 80 * kPi / 180, after = 86 * kPi / 180;
  const AcGePoint2d p(10 * std::cos(before), 10 * std::sin(before)), s(10 * std::cos(after), 10 * std::sin(after));
  const AcGeVector2d tangent(-std::sin(after), std::cos(after));
  const AcGePoint2d q = s - tangent * ((s.x - p.x) / tangent.x);
  ASSERT_GT(q.y - p.y, 0.05);
  for (const bool backwards : {false, true})
    for (const bool outside : {false, true}) {
      SCOPED_TRACE(std::string(outside ? "the wall reaching outside the circle" : "the wall reaching the circle") +
                   (backwards ? ", clockwise" : ", counter-clockwise"));
      const AcGePoint2d onWall = outside ? AcGePoint2d(p.x, p.y + 0.02) : p;
      CGeEnt2dList list(10);
      struct Owned {
        CGeEnt2dList& list;
        ~Owned() { DeleteList_Ent(list); }
      } owned{list};
      if (!backwards) {
        list.AddTail(Arc(0, before, true, 10000));
        list.AddTail(Line(onWall, q, 10100));
        list.AddTail(Line(q, s, 10101));
        list.AddTail(Arc(after, kPi / 2, true, 10200));
      } else {
        // Mirrored in x = 0 and travelled the other way: still counter-clockwise.
        const auto m = [](const AcGePoint2d& a) { return AcGePoint2d(-a.x, a.y); };
        list.AddTail(Arc(kPi / 2, kPi - after, true, 10000));
        list.AddTail(Line(m(s), m(q), 10001));
        list.AddTail(Line(m(q), m(onWall), 10100));
        list.AddTail(Arc(kPi - before, kPi, true, 10200));
      }
      JoinLinesToArcsOnCircles(list, false);
      ASSERT_EQ(list.GetCount(), outside ? 4 : 3);
      if (outside) continue;
      // The arcs meet on the circle where the arc before the notch ends, the wall of no length
      // there; the arc after the notch keeps its far end.
      CGeEnt2d* arcAfter = list.GetAt(list.FindIndex(backwards ? 0 : 2));
      CGeEnt2d* wall = list.GetAt(list.FindIndex(1));
      const AcGePoint2d joint = backwards ? AcGePoint2d(-p.x, p.y) : p;
      EXPECT_LT(EntStartPoint(wall).distanceTo(joint), 1e-9);
      EXPECT_LT(EntEndPoint(wall).distanceTo(joint), 1e-9);
      EXPECT_LT((backwards ? EntEndPoint(arcAfter) : EntStartPoint(arcAfter)).distanceTo(joint), 1e-9);
      EXPECT_LT((backwards ? EntStartPoint(arcAfter) : EntEndPoint(arcAfter)).distanceTo(AcGePoint2d(0, 10)), 1e-9);
    }
}

}  // namespace
