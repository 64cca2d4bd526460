#include "plugin/geometry/Intersection.h"

#include <cmath>

#include "platform/cad/cad.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/geometry/GeTol.h"

namespace {

const AcGePoint2d kZero(0.0, 0.0);

// Keeps only the raw result points that lie on the element (its own point-on test).
int FilterByEnt(int raw, AcGePoint2d& p1, AcGePoint2d& p2, CGeEnt2d* ent) {
  if (raw == 1) {
    if (ent->IsPtOnEnt(p1.x, p1.y)) return 1;
    p1 = kZero;
    return 0;
  }
  if (raw == 2) {
    bool on1 = ent->IsPtOnEnt(p1.x, p1.y);
    bool on2 = ent->IsPtOnEnt(p2.x, p2.y);
    if (on1 && on2) return 2;
    if (on1) {
      p2 = kZero;
      return 1;
    }
    if (on2) {
      p1 = p2;
      p2 = kZero;
      return 1;
    }
    p1 = p2 = kZero;
    return 0;
  }
  return raw;
}

AcGePoint2d Mid(double ax, double ay, double bx, double by) { return AcGePoint2d((ax + bx) / 2, (ay + by) / 2); }

// Two pieces of one carrier (two segments of one line or two arcs of one circle): the middle of
// their common part, or the point where they touch. found is false when they share nothing.
int OverlapOfPieces(CGeEnt2d* e1, CGeEnt2d* e2, AcGePoint2d& p, bool& found) {
  double s1x, s1y, e1x, e1y, s2x, s2y, e2x, e2y;
  e1->GetStartPoint(s1x, s1y);
  e1->GetEndPoint(e1x, e1y);
  e2->GetStartPoint(s2x, s2y);
  e2->GetEndPoint(e2x, e2y);
  const bool a = e2->IsPtOnEnt(s1x, s1y), b = e2->IsPtOnEnt(e1x, e1y);
  const bool c = e1->IsPtOnEnt(s2x, s2y), d = e1->IsPtOnEnt(e2x, e2y);
  found = true;
  if ((a && b && c && d) || (a && b && !c && !d)) {
    p = Mid(s1x, s1y, e1x, e1y);
    return 1;
  }
  if (!a && !b && c && d) {
    p = Mid(s2x, s2y, e2x, e2y);
    return 1;
  }
  if (!a && !b && !c && !d) {
    p = kZero;
    return 0;
  }
  bool any = false;
  if (a && c) { p = Mid(s1x, s1y, s2x, s2y); any = true; }
  if (a && d) { p = Mid(s1x, s1y, e2x, e2y); any = true; }
  if (b && c) { p = Mid(e1x, e1y, s2x, s2y); any = true; }
  if (b && d) { p = Mid(e1x, e1y, e2x, e2y); any = true; }
  found = any;
  return any ? 1 : 0;
}

}  // namespace

int Intersection_LineLine_Ent(AcGePoint2d& p, CGeEnt2d* line1, CGeEnt2d* line2) {
  p = kZero;
  CGeLine2d* l1 = dynamic_cast<CGeLine2d*>(line1);
  CGeLine2d* l2 = dynamic_cast<CGeLine2d*>(line2);
  if (l1 == nullptr || l2 == nullptr) return 0;
  l1->CalcLineEquation();
  l2->CalcLineEquation();
  const double a1 = l1->m_dA, b1 = l1->m_dB, c1 = l1->m_dC;
  const double a2 = l2->m_dA, b2 = l2->m_dB, c2 = l2->m_dC;
  if (l1->IsParallelTo(l2)) {
    double i1, i2;
    if (std::fabs(b1) > 1e-5) {
      if (!(std::fabs(b2) > 0.0)) return 0;
      i1 = -c1 / b1;
      i2 = -c2 / b2;
    } else {
      if (!(std::fabs(a1) > 0.0) || !(std::fabs(a2) > 0.0)) return 0;  // a line without direction
      i1 = -c1 / a1;
      i2 = -c2 / a2;
    }
    return std::fabs(i1 - i2) <= 0.0001 ? GE_INTERSECT_SAME_CARRIER : 0;
  }
  double den = a1 * b2 - b1 * a2;
  if (den == 0.0) return 0;  // a line without direction crosses nothing
  p.set((b1 * c2 - c1 * b2) / den, -(a1 * c2 - c1 * a2) / den);
  return 1;
}

int Intersection_LineSegLineSeg(AcGePoint2d& p, CGeEnt2d* line1, CGeEnt2d* line2) {
  int r = Intersection_LineLine_Ent(p, line1, line2);
  if (r == 1) {
    if (line1->IsPtOnEnt(p.x, p.y) && line2->IsPtOnEnt(p.x, p.y)) return 1;
    p = kZero;
    return 0;
  }
  if (r != GE_INTERSECT_SAME_CARRIER) return 0;
  bool found = false;
  int res = OverlapOfPieces(line1, line2, p, found);
  if (!found) {
    p = kZero;
    acutPrintf("%s", "COffsetEx类的Intersection_LineSegLineSeg(...)函数出错！");
    return GE_INTERSECT_SAME_CARRIER;
  }
  return res;
}

// The crossings come from the foot of the perpendicular from the centre and the half chord along
// the line, all relative to the centre: a slope-and-intercept solution loses the points of a long,
// steep line far from the origin (the error grows with the slope and the coordinates), and taking
// a line within 1e-5 of vertical as vertical moves its points by that tilt times their height.
int Intersection_CircleLineABC(AcGePoint2d& p1, AcGePoint2d& p2, const AcGePoint2d& center, double radius,
                               double a, double b, double c) {
  p1 = p2 = kZero;
  const double norm = std::sqrt(a * a + b * b);
  if (!(norm > 0.0)) return 0;  // no line
  const double cx = center.x, cy = center.y, r = radius;
  const double ua = a / norm, ub = b / norm;
  const double signedDist = (a * cx + b * cy + c) / norm;
  const double d = std::fabs(signedDist);
  const double th = std::atan2(-a, b);
  const bool vertical = std::fabs(th - kesgeo::kPi / 2) <= 1e-5 || std::fabs(th + kesgeo::kPi / 2) <= 1e-5;
  const AcGePoint2d foot(cx - ua * signedDist, cy - ub * signedDist);
  // A line that passes the circle within 0.0001 touches it: at the foot of a vertical line, else at
  // the circle's point nearest to the line.
  if (std::fabs(d - r) < 0.0001) {
    if (vertical) {
      p1 = foot;
      return 1;
    }
    const double f1 = std::atan2(b, a), f2 = std::atan2(-b, -a);
    AcGePoint2d q1(cx + r * std::cos(f1), cy + r * std::sin(f1));
    AcGePoint2d q2(cx + r * std::cos(f2), cy + r * std::sin(f2));
    const double d1 = std::fabs(a * q1.x + b * q1.y + c) / norm;
    const double d2 = std::fabs(a * q2.x + b * q2.y + c) / norm;
    p1 = d2 < d1 ? q2 : q1;
    return 1;
  }
  if (d > r) return 0;
  const double h = std::sqrt(std::fmax(0.0, (r - d) * (r + d)));
  // Along the line: (ub, -ua). The first point is the upper one of a vertical line and the one
  // with the larger x otherwise.
  AcGePoint2d q1(foot.x + ub * h, foot.y - ua * h), q2(foot.x - ub * h, foot.y + ua * h);
  const bool swap = vertical ? q2.y > q1.y : q2.x > q1.x;
  p1 = swap ? q2 : q1;
  p2 = swap ? q1 : q2;
  return 2;
}

int Intersection_CircleLine(AcGePoint2d& p1, AcGePoint2d& p2, const AcGePoint2d& center, double radius,
                            CGeEnt2d* line) {
  p1 = p2 = kZero;
  CGeLine2d* l = dynamic_cast<CGeLine2d*>(line);
  if (l == nullptr) return 0;
  l->CalcLineEquation();
  return Intersection_CircleLineABC(p1, p2, center, radius, l->m_dA, l->m_dB, l->m_dC);
}

int Intersection_CircleLineSeg(AcGePoint2d& p1, AcGePoint2d& p2, const AcGePoint2d& center, double radius,
                               CGeEnt2d* line) {
  int raw = Intersection_CircleLine(p1, p2, center, radius, line);
  return line == nullptr ? raw : FilterByEnt(raw, p1, p2, line);
}

int Intersection_CircleCircle(AcGePoint2d& p1, AcGePoint2d& p2, const AcGePoint2d& c1, double r1,
                              const AcGePoint2d& c2, double r2) {
  p1 = p2 = kZero;
  if (c1.distanceTo(c2) <= 1e-5) return std::fabs(r1 - r2) < 1e-5 ? GE_INTERSECT_SAME_CARRIER : 0;
  // The radical line of the two circles, with the first centre as origin so that coordinates far
  // from the drawing's origin cost no precision.
  const double dx = c2.x - c1.x, dy = c2.y - c1.y;
  const double a = 2 * dx, b = 2 * dy, c = (r2 - r1) * (r2 + r1) - (dx * dx + dy * dy);
  const int n = Intersection_CircleLineABC(p1, p2, kZero, r1, a, b, c);
  if (n >= 1) p1.set(p1.x + c1.x, p1.y + c1.y);
  if (n == 2) p2.set(p2.x + c1.x, p2.y + c1.y);
  return n;
}

int Intersection_CircleArc(AcGePoint2d& p1, AcGePoint2d& p2, const AcGePoint2d& center, double radius,
                           CGeEnt2d* arc) {
  p1 = p2 = kZero;
  CGeArc2d* a = dynamic_cast<CGeArc2d*>(arc);
  if (a == nullptr) return 0;
  int raw = Intersection_CircleCircle(p1, p2, center, radius, a->m_ptCenter, a->m_dRadius);
  return FilterByEnt(raw, p1, p2, a);
}

int Intersection_ArcLine(AcGePoint2d& p1, AcGePoint2d& p2, CGeEnt2d* arc, CGeEnt2d* line) {
  p1 = p2 = kZero;
  CGeArc2d* a = dynamic_cast<CGeArc2d*>(arc);
  if (a == nullptr) return 0;
  int raw = Intersection_CircleLine(p1, p2, a->m_ptCenter, a->m_dRadius, line);
  return FilterByEnt(raw, p1, p2, a);
}

int Intersection_ArcLineSeg(AcGePoint2d& p1, AcGePoint2d& p2, CGeEnt2d* arc, CGeEnt2d* line) {
  int raw = Intersection_ArcLine(p1, p2, arc, line);
  return line == nullptr ? raw : FilterByEnt(raw, p1, p2, line);
}

int Intersection_ArcArc(AcGePoint2d& p1, AcGePoint2d& p2, CGeEnt2d* arc1, CGeEnt2d* arc2) {
  p1 = p2 = kZero;
  CGeArc2d* a1 = dynamic_cast<CGeArc2d*>(arc1);
  CGeArc2d* a2 = dynamic_cast<CGeArc2d*>(arc2);
  if (a1 == nullptr || a2 == nullptr) return 0;
  const AcGePoint2d c1 = a1->m_ptCenter;
  const double r1 = a1->m_dRadius;
  int raw = Intersection_CircleCircle(p1, p2, c1, r1, a2->m_ptCenter, a2->m_dRadius);
  auto onBoth = [&](const AcGePoint2d& p) { return a1->IsPtOnEnt(p.x, p.y) && a2->IsPtOnEnt(p.x, p.y); };
  int res = 0;
  if (raw == 1) {
    res = onBoth(p1) ? 1 : 0;
    if (!res) p1 = kZero;
  } else if (raw == 2) {
    if (onBoth(p1)) {
      res = onBoth(p2) ? 2 : 1;
      if (res == 1) p2 = kZero;
    } else if (onBoth(p2)) {
      p1 = p2;
      p2 = kZero;
      res = 1;
    } else {
      p1 = p2 = kZero;
    }
  } else if (raw == GE_INTERSECT_SAME_CARRIER) {
    bool found = false;
    res = OverlapOfPieces(a1, a2, p1, found);
    if (res == 0) {
      p1 = kZero;
    } else {
      // Onto the circle: the middle of two points goes to the middle of the shorter arc.
      const double al = std::atan2(p1.y - c1.y, p1.x - c1.x);
      p1.set(c1.x + r1 * std::cos(al), c1.y + r1 * std::sin(al));
    }
  }
  if (res != 0) {
    for (AcGePoint2d* p : {&p1, &p2}) p->set(kesgeo::SnapBelow(p->x, 1e-7), kesgeo::SnapBelow(p->y, 1e-7));
  }
  return res;
}
