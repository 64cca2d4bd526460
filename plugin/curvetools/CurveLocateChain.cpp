// Point location on element chains: where a point lies on an element and how far along the chain,
// whether it lies inside a closed chain or in a box, and the box of an arc.
#include <algorithm>
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeTol.h"

namespace {
// This tolerance is in radians, so the arc length it covers grows with the radius: about 0.001 at
// radius 1000.
constexpr double kAngleTol = 1e-6;

// Step 4 of the arc location: P's angle at one of the stored angles gives the start or the end.
bool AtArcAngle(double ang, const CGeArc2d* arc, double& dist, int& where) {
  const bool ccw = arc->m_bDir != 0;
  // The stored angles run counter-clockwise from m_dAngle1 up to m_dAngle2, and m_bDir tells which
  // of them the traversal starts from. With radius 10 and angles 0 to pi/2 the length is 15.708; a
  // clockwise traversal meets angle 0 last, so a hit there gives dist 15.708 and where 3.
  const double len = arc->m_dRadius * (arc->m_dAngle2 - arc->m_dAngle1);
  if (std::fabs(ang - arc->m_dAngle1) < kAngleTol) {
    dist = ccw ? 0.0 : len;
    where = ccw ? 1 : 3;
    return true;
  }
  if (std::fabs(ang - arc->m_dAngle2) < kAngleTol) {
    dist = ccw ? len : 0.0;
    where = ccw ? 3 : 1;
    return true;
  }
  return false;
}

// Sets where to 1 at the start, 3 at the end and 2 in between. At the start dist is not written,
// so the caller has to pass it in as 0. On a line shorter than tol the start wins, because it is
// tested first.
bool LocateOnLine(const AcGePoint2d& pt, CGeLine2d* line, double& dist, double tol, int& where) {
  double sx, sy, ex, ey;
  line->GetStartPoint(sx, sy);
  line->GetEndPoint(ex, ey);
  const double ds = kesgeo::Dist(pt.x, pt.y, sx, sy);
  if (ds <= tol) {
    where = 1;
    return true;
  }
  if (kesgeo::Dist(pt.x, pt.y, ex, ey) <= tol) {
    dist = ds;
    where = 3;
    return true;
  }
  if (line->GetDistToLine(pt.x, pt.y) <= tol && line->IsPtOnEnt(pt.x, pt.y)) {
    // The distance is measured straight from the start to pt itself, not to its foot on the line.
    dist = ds;
    where = 2;
    return true;
  }
  return false;
}

bool LocateOnArc(const AcGePoint2d& pt, CGeArc2d* arc, double& dist, double tol, int& where) {
  double sx, sy, ex, ey;
  arc->GetStartPoint(sx, sy);
  arc->GetEndPoint(ex, ey);
  // The ends are compared by distance first, so a point within tol of an end counts as that end
  // even when its angle differs by more than kAngleTol.
  if (kesgeo::Dist(pt.x, pt.y, sx, sy) <= tol) {
    where = 1;
    return true;
  }
  if (kesgeo::Dist(pt.x, pt.y, ex, ey) <= tol) {
    dist = arc->GetLength();
    where = 3;
    return true;
  }
  const double dx = pt.x - arc->m_ptCenter.x, dy = pt.y - arc->m_ptCenter.y;
  if (std::fabs(std::hypot(dx, dy) - arc->m_dRadius) > tol) return false;
  double ang = std::atan2(dy, dx);
  if (AtArcAngle(ang, arc, dist, where)) return true;
  // atan2 gives -pi to pi while the stored range may go beyond pi. For a range of 4.712 to 7.0, a
  // point at -1.0 becomes 5.283 and falls inside.
  if (ang < arc->m_dAngle1) {
    ang += kesgeo::kTwoPi;
    if (AtArcAngle(ang, arc, dist, where)) return true;
  }
  // A range lying below -pi needs the opposite turn: for -4 to -3, a point at 2.5 becomes -3.783.
  // It also takes back the turn added above when that overshot the range.
  if (ang > arc->m_dAngle2) ang -= kesgeo::kTwoPi;
  if (!CCurveHelper::IsValueInRange(ang, arc->m_dAngle1, arc->m_dAngle2, kAngleTol)) {
    where = 0;
    return false;
  }
  // Measured from the end where the traversal starts. With radius 10 and range 0 to 1.571, a point
  // at 0.5 gives 5 counter-clockwise and 10.71 clockwise.
  dist = arc->m_dRadius * (arc->m_bDir ? ang - arc->m_dAngle1 : arc->m_dAngle2 - ang);
  where = 2;
  return true;
}

// Whether the counter-clockwise range [a1, a2] passes through the direction d (any turn of it).
bool SweepPasses(double a1, double a2, double d) {
  constexpr double tol = 0.0001;
  // A range starting below 2pi can end beyond it, so d is tried at several turns. For 5.5 to 7.0
  // the direction 0 is met at k = 1, as 6.283.
  for (int k = -2; k <= 2; ++k) {
    const double v = d + k * kesgeo::kTwoPi;
    if (v >= a1 - tol && v <= a2 + tol) return true;
  }
  return false;
}

double SnapSmall(double v) { return std::fabs(v) <= 0.0001 ? 0.0 : v; }
}  // namespace

bool CCurveHelper::LocatePtOnEnt_Dist(const AcGePoint2d& pt, CGeEnt2d* element, double& dist, double tol,
                                      int& where) {
  // Cleared here because the helpers leave dist alone when the point is at the start.
  dist = 0.0;
  where = 0;
  if (element == nullptr) return false;
  if (element->m_nType == GE_KIND_LINE) return LocateOnLine(pt, static_cast<CGeLine2d*>(element), dist, tol, where);
  if (element->m_nType == GE_KIND_ARC) return LocateOnArc(pt, static_cast<CGeArc2d*>(element), dist, tol, where);
  // Kinds other than line and arc, circles included, are reported as not located.
  return false;
}

bool CCurveHelper::LocatePtOnEntList_Dist(const AcGePoint2d& pt, CGeEnt2d*& element, int& index, int& where,
                                          double& dist, const EntList& chain, double tol) {
  if (chain.IsEmpty()) return false;
  index = 0;
  where = 0;
  dist = 0.0;
  double sum = 0.0;
  int i = 0;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr; ++i) {
    CGeEnt2d* e = chain.GetNext(pos);
    // A null entry adds no length but still advances i, so index stays the position in the list.
    if (e == nullptr) continue;
    double d = 0.0;
    int w = 0;
    // A point at an element's end is taken as the next element's start.
    if (LocatePtOnEnt_Dist(pt, e, d, tol, w) && w != 3) {
      element = e;
      index = i;
      where = w;
      // With lines of length 10 and 5, a point at their joint is passed over as the end of the
      // first and found on the second: index 1, dist 10 + 0.
      dist = sum + d;
      return true;
    }
    sum += e->GetLength();
  }
  // After a miss index equals the number of entries, dist and where are 0, and element keeps the
  // caller's value.
  index = i;
  return false;
}

bool CCurveHelper::PtIsInsideEntList(double x, double y, const EntList& chain) {
  if (chain.IsEmpty()) return false;
  if (chain.GetCount() == 1) {
    const CGeEnt2d* e = chain.GetHead();
    if (e == nullptr || e->m_nType != GE_KIND_CIRCLE) return false;
    const CGeCircle2d* c = static_cast<const CGeCircle2d*>(e);
    return kesgeo::Dist(x, y, c->m_ptCenter.x, c->m_ptCenter.y) <= c->m_dRadius + 0.0001;
  }
  // Points on the boundary count as inside. Settling them first also keeps the angle sum away from
  // points where it would jump.
  if (PtIsOnEntList(x, y, &chain)) return true;
  // Winding by the chords: the angles subtended at the point add up to +-2pi inside, 0 outside.
  double sum = 0.0;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = chain.GetNext(pos);
    if (e == nullptr) continue;
    double sx, sy, ex, ey;
    e->GetStartPoint(sx, sy);
    e->GetEndPoint(ex, ey);
    sum += GetSubtendedAngle(sx, sy, x, y, ex, ey);
  }
  // From the centre of a square the four sides give pi/2 each, 6.283 in total. The absolute value
  // makes the result independent of the chain's direction.
  return std::fabs(sum) > 0.001;
}

bool CCurveHelper::PtIsInBox(double x, double y, const AcGePoint3d& minPt, const AcGePoint3d& maxPt, double tol) {
  return IsPtInBox(x, y, &minPt.x, &minPt.y, &maxPt.x, &maxPt.y, tol);
}

void CCurveHelper::GetEntExtents(double& xmin, double& ymin, double& xmax, double& ymax, CGeEnt2d* arc) {
  if (arc == nullptr) return;
  double sx, sy, ex, ey;
  arc->GetStartPoint(sx, sy);
  arc->GetEndPoint(ex, ey);
  xmin = std::min(sx, ex);
  xmax = std::max(sx, ex);
  ymin = std::min(sy, ey);
  ymax = std::max(sy, ey);
  if (arc->m_nType != GE_KIND_ARC) return;
  const CGeArc2d* a = static_cast<const CGeArc2d*>(arc);
  // The stored range runs counter-clockwise whatever the traversal; bring it to start in [0, 2pi).
  double a1 = a->m_dAngle1, a2 = a->m_dAngle2;
  // A range stored across the zero direction is unwrapped: 5.5 to 0.7 becomes 5.5 to 6.983.
  if (a2 < a1) a2 += kesgeo::kTwoPi;
  // Both angles move by the same whole turns, so the sweep is kept. A start of -1.571 gives a
  // shift of -6.283 and becomes 4.712.
  const double shift = std::floor(a1 / kesgeo::kTwoPi) * kesgeo::kTwoPi;
  a1 -= shift;
  a2 -= shift;
  const double cx = a->m_ptCenter.x, cy = a->m_ptCenter.y, r = a->m_dRadius;
  // The box of the two ends misses any bulge past an axis direction. For radius 10 about the
  // origin from 45 to 135 degrees the ends reach y 7.07, and passing pi/2 raises ymax to 10.
  if (SweepPasses(a1, a2, 0.0)) xmax = cx + r;
  if (SweepPasses(a1, a2, kesgeo::kPi)) xmin = cx - r;
  if (SweepPasses(a1, a2, kesgeo::kPi / 2)) ymax = cy + r;
  if (SweepPasses(a1, a2, 1.5 * kesgeo::kPi)) ymin = cy - r;
}

// The leading :: selects the free function; without it the name would find this member and call
// itself endlessly.
bool CCurveHelper::IsValueInRange(double v, double a, double b, double tol) { return ::IsValueInRange(v, a, b, tol); }

double CCurveHelper::GetSubtendedAngle(double sx, double sy, double px, double py, double ex, double ey) {
  const double ux = sx - px, uy = sy - py, wx = ex - px, wy = ey - py;
  const double c = ux * wy - uy * wx;
  // Also returns before the division below when the point coincides with an end, since the cross
  // product is then 0.
  if (std::fabs(c) <= 0.00001) return 0.0;
  // Rounding can push the quotient slightly past 1, where acos would give NaN.
  const double cosine = std::clamp((ux * wx + uy * wy) / (std::hypot(ux, uy) * std::hypot(wx, wy)), -1.0, 1.0);
  const double a = std::acos(cosine);
  return c > 0.0 ? a : -a;
}

void CCurveHelper::GetBoxOfTwoPts(AcGePoint3d& minPt, AcGePoint3d& maxPt, const AcGePoint3d& p, const AcGePoint3d& q) {
  // The corners are built coordinate by coordinate, so p and q may be any two opposite corners.
  // Values within 0.0001 of zero become exactly 0.
  minPt.set(SnapSmall(std::min(p.x, q.x)), SnapSmall(std::min(p.y, q.y)), SnapSmall(std::min(p.z, q.z)));
  maxPt.set(SnapSmall(std::max(p.x, q.x)), SnapSmall(std::max(p.y, q.y)), SnapSmall(std::max(p.z, q.z)));
}
