// Intersections of the legacy builder's lines, circles and arcs. Every routine returns how
// many points it found (0, 1 or 2); output points without a result are set to (0, 0).
#pragma once
#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntCircle2d.h"
#include "plugin/legacy/EntLine2d.h"

class CEntIntersect2d {
 public:
  // Infinite lines.
  int IntersectLines(CPoint2d& p, CEntLine2d& l1, CEntLine2d& l2);
  // Segments: the lines' point, kept when it lies on both.
  int IntersectSegments(CPoint2d& p, CEntLine2d& l1, CEntLine2d& l2);
  // As IntersectSegments on lines rebuilt from the end points alone.
  int IntersectSegmentsCopy(CPoint2d& p, const CEntLine2d& l1, const CEntLine2d& l2);
  // Infinite line (equation from its end points) against the full circle.
  int IntersectLineCircle(CPoint2d& p1, CPoint2d& p2, const CEntCircle2d& c, const CEntLine2d& l);
  int IntersectCircles(CPoint2d& p1, CPoint2d& p2, const CEntCircle2d& c1, const CEntCircle2d& c2);
  // Infinite line against the arc; an arc without a stored radius gets its mean radius.
  int IntersectLineArc(CPoint2d& p1, CPoint2d& p2, CEntArc2d& a, const CEntLine2d& l);
  int IntersectSegmentArc(CPoint2d& p1, CPoint2d& p2, CEntArc2d& a, CEntLine2d& l);
  int IntersectArcs(CPoint2d& p1, CPoint2d& p2, CEntArc2d& a1, CEntArc2d& a2);
  // As the two above on copies made of kind, direction, centre, radius and end points.
  int IntersectSegmentArcCopy(CPoint2d& p1, CPoint2d& p2, const CEntArc2d& a, const CEntLine2d& l);
  int IntersectArcsCopy(CPoint2d& p1, CPoint2d& p2, const CEntArc2d& a1, const CEntArc2d& a2);

  // The line A*x + B*y + C = 0 against a circle.
  static int LineCircle(CPoint2d& p1, CPoint2d& p2, double a, double b, double c, const CPoint2d& center,
                        double r);

 private:
  // Keeps of two found points those that pass the test, first ones first.
  template <class Test>
  static int Filter(int n, CPoint2d& p1, CPoint2d& p2, Test onBoth);
};
