/*
 * Finds where lines, segments, circles and arcs cross, returning the number of points and the
 * points themselves. Every case with a curve ends in LineCircle: two circles are first reduced to
 * a line, and arcs are treated as full circles of their mean radius. Filter then drops the points
 * that lie off the arc or segment. The plain forms may write to their arguments, such as a line's
 * equation or an arc's radius; the Copy forms work on copies and leave the contour untouched.
 */
#include "plugin/legacy/EntIntersect2d.h"

#include <cmath>

#include "plugin/legacy/LegacyConst.h"

using legacy::kPi;

namespace {
CEntLine2d LineCopy(const CEntLine2d& l) { return CEntLine2d(l.m_ptStart, l.m_ptEnd); }

// The direction has to be carried over: the constructor leaves it counter-clockwise, and IsPointOn
// would then accept the wrong part of the circle for a clockwise arc.
CEntArc2d ArcCopy(const CEntArc2d& a) {
  CEntArc2d c(a.m_ptCenter, a.m_ptStart, a.m_ptEnd);
  c.m_nType = a.m_nType;
  c.m_nDir = a.m_nDir;
  c.m_doRadius = a.m_doRadius;
  return c;
}

double LineDistance(double a, double b, double c, const CPoint2d& p) {
  return std::fabs(a * p.x + b * p.y + c) / std::sqrt(a * a + b * b);
}
}  // namespace

int CEntIntersect2d::IntersectLines(CPoint2d& p, CEntLine2d& l1, CEntLine2d& l2) {
  l1.EnsureEquation();
  l2.EnsureEquation();
  if (l1.IsParallel(l2)) {
    p = {};
    return 0;
  }
  // Solves the two equations a*x + b*y + c = 0; parallel lines had to leave first, as d divides.
  // For x = 2 (1, 0, -2) and y = 3 (0, 1, -3), d is 1 and the point (2, 3).
  const double d = l1.m_doA * l2.m_doB - l2.m_doA * l1.m_doB;
  p.x = (l1.m_doB * l2.m_doC - l2.m_doB * l1.m_doC) / d;
  p.y = -(l1.m_doA * l2.m_doC - l2.m_doA * l1.m_doC) / d;
  return 1;
}

int CEntIntersect2d::IntersectSegments(CPoint2d& p, CEntLine2d& l1, CEntLine2d& l2) {
  CPoint2d x;
  if (IntersectLines(x, l1, l2) == 1 && l1.IsPointOn(x) && l2.IsPointOn(x)) {
    p = x;
    return 1;
  }
  p = {};
  return 0;
}

int CEntIntersect2d::IntersectSegmentsCopy(CPoint2d& p, const CEntLine2d& l1, const CEntLine2d& l2) {
  CEntLine2d a = LineCopy(l1), b = LineCopy(l2);
  return IntersectSegments(p, a, b);
}

int CEntIntersect2d::LineCircle(CPoint2d& p1, CPoint2d& p2, double a, double b, double c, const CPoint2d& center,
                                double r) {
  p1 = p2 = {};
  if (a == 0.0 && b == 0.0) return 0;  // no line
  const double cx = center.x, cy = center.y;
  const double d = LineDistance(a, b, c, center);
  const double dirAngle = std::atan2(-a, b);
  // A vertical line is handled apart because the general case divides by b. With x = 3 and a
  // circle of radius 5 about the origin, w is 4 and the points are (3, 4) and (3, -4).
  const bool vertical = std::fabs(dirAngle - kPi / 2) <= 0.00001 || std::fabs(dirAngle + kPi / 2) <= 0.00001;
  if (vertical) {
    const double x0 = -c / a;
    if (std::fabs(d - r) < 0.000001) {
      p1 = {x0, cy};
      return 1;
    }
    if (d > r) return 0;
    const double w = std::sqrt(r * r - (x0 - cx) * (x0 - cx));
    p1 = {x0, cy + w};
    p2 = {x0, cy - w};
    return 2;
  }
  // Tested before d > r, so a line that misses the circle by less than 0.000001 still counts as
  // touching it, with one point.
  if (std::fabs(d - r) < 0.000001) {
    // Tangent: of the two points r from the centre along the normal, the one nearer the line.
    const double t1 = std::atan2(b, a), t2 = std::atan2(-b, -a);
    const CPoint2d q1(cx + r * std::cos(t1), cy + r * std::sin(t1));
    const CPoint2d q2(cx + r * std::cos(t2), cy + r * std::sin(t2));
    p1 = LineDistance(a, b, c, q2) < LineDistance(a, b, c, q1) ? q2 : q1;
    return 1;
  }
  if (d > r) return 0;
  // The line as y = k*x + m, put into the circle's equation, leaves a quadratic in x.
  const double k = -a / b, m = -c / b;
  const double qa = 1 + k * k;
  const double qb = 2 * (k * (m - cy) - cx);
  const double qc = cx * cx + (m - cy) * (m - cy) - r * r;
  double disc = qb * qb - 4 * qa * qc;
  // Close to a tangent, rounding can push this just below zero, which the square root can't take.
  if (disc < 0) disc = 0;
  const double x1 = (-qb + std::sqrt(disc)) / (2 * qa), x2 = (-qb - std::sqrt(disc)) / (2 * qa);
  p1 = {x1, m + k * x1};
  p2 = {x2, m + k * x2};
  return 2;
}

int CEntIntersect2d::IntersectLineCircle(CPoint2d& p1, CPoint2d& p2, const CEntCircle2d& c, const CEntLine2d& l) {
  CEntLine2d line = LineCopy(l);
  line.CalcEquation();
  return LineCircle(p1, p2, line.m_doA, line.m_doB, line.m_doC, c.m_ptCenter, c.m_doRadius);
}

// Subtracting one circle's equation from the other leaves the line through their common points,
// which is then cut with the first circle. Centres (0,0) and (6,0) with radii of 5 give 12x - 36 =
// 0, so x = 3. Circles with the same centre give no line and return 0, even when they coincide.
int CEntIntersect2d::IntersectCircles(CPoint2d& p1, CPoint2d& p2, const CEntCircle2d& c1, const CEntCircle2d& c2) {
  const CPoint2d &a = c1.m_ptCenter, &b = c2.m_ptCenter;
  const double r1 = c1.m_doRadius, r2 = c2.m_doRadius;
  return LineCircle(p1, p2, 2 * (b.x - a.x), 2 * (b.y - a.y),
                    (a.x * a.x - b.x * b.x) + (a.y * a.y - b.y * b.y) + (r2 * r2 - r1 * r1), a, r1);
}

// Keeps the points that pass the test and counts them again. A single survivor is moved to p1, so
// a caller given 1 reads p1 alone; rejected points are zeroed.
template <class Test>
int CEntIntersect2d::Filter(int n, CPoint2d& p1, CPoint2d& p2, Test onBoth) {
  if (n == 1) {
    if (onBoth(p1)) return 1;
    p1 = {};
    return 0;
  }
  if (n != 2) return 0;
  const bool in1 = onBoth(p1), in2 = onBoth(p2);
  if (in1 && in2) return 2;
  if (in1) {
    p2 = {};
    return 1;
  }
  if (in2) {
    p1 = p2;
    p2 = {};
    return 1;
  }
  p1 = p2 = {};
  return 0;
}

int CEntIntersect2d::IntersectLineArc(CPoint2d& p1, CPoint2d& p2, CEntArc2d& a, const CEntLine2d& l) {
  // Writes the mean radius into the caller's arc when none is stored, so IsPointOn measures
  // against the radius used for the circle.
  if (a.m_doRadius == 0.0) a.m_doRadius = a.GetMeanRadius();
  const int n = IntersectLineCircle(p1, p2, CEntCircle2d(a.m_ptCenter, a.GetMeanRadius()), l);
  return Filter(n, p1, p2, [&](const CPoint2d& p) { return a.IsPointOn(p); });
}

int CEntIntersect2d::IntersectSegmentArc(CPoint2d& p1, CPoint2d& p2, CEntArc2d& a, CEntLine2d& l) {
  // The points are already filtered by the arc here; the second pass leaves those within the
  // segment too.
  const int n = IntersectLineArc(p1, p2, a, l);
  return Filter(n, p1, p2, [&](const CPoint2d& p) { return l.IsPointOn(p); });
}

int CEntIntersect2d::IntersectArcs(CPoint2d& p1, CPoint2d& p2, CEntArc2d& a1, CEntArc2d& a2) {
  const int n = IntersectCircles(p1, p2, CEntCircle2d(a1.m_ptCenter, a1.GetMeanRadius()),
                                 CEntCircle2d(a2.m_ptCenter, a2.GetMeanRadius()));
  return Filter(n, p1, p2, [&](const CPoint2d& p) { return a1.IsPointOn(p) && a2.IsPointOn(p); });
}

int CEntIntersect2d::IntersectSegmentArcCopy(CPoint2d& p1, CPoint2d& p2, const CEntArc2d& a, const CEntLine2d& l) {
  CEntArc2d arc = ArcCopy(a);
  CEntLine2d line = LineCopy(l);
  return IntersectSegmentArc(p1, p2, arc, line);
}

int CEntIntersect2d::IntersectArcsCopy(CPoint2d& p1, CPoint2d& p2, const CEntArc2d& a1, const CEntArc2d& a2) {
  CEntArc2d x = ArcCopy(a1), y = ArcCopy(a2);
  return IntersectArcs(p1, p2, x, y);
}
