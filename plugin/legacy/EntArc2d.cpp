/*
 * Derives an arc's radius, angles, bulge and tangents from its centre, ends and direction code,
 * and tests or measures points along it. GetSweepTo and IsPointOn work out their angles afresh
 * from the points, so they don't need CalcAngles to have run.
 */
#include "plugin/legacy/EntArc2d.h"

#include <cmath>
#include <utility>

#include "plugin/legacy/LegacyConst.h"

using legacy::kTwoPi;

CEntArc2d::CEntArc2d(const CPoint2d& center, const CPoint2d& start, const CPoint2d& end) : CEntArc2d() {
  m_ptCenter = center;
  m_ptStart = start;
  m_ptEnd = end;
}

double CEntArc2d::GetMeanDistance(const CPoint2d& center, const CPoint2d& p1, const CPoint2d& p2) {
  return (center.DistanceTo(p1) + center.DistanceTo(p2)) / 2;
}

double CEntArc2d::GetMeanRadius() const { return GetMeanDistance(m_ptCenter, m_ptStart, m_ptEnd); }

void CEntArc2d::CalcAngles() {
  m_doStartAngle = std::atan2(m_ptStart.y - m_ptCenter.y, m_ptStart.x - m_ptCenter.x);
  m_doEndAngle = std::atan2(m_ptEnd.y - m_ptCenter.y, m_ptEnd.x - m_ptCenter.x);
}

// h is the signed height of the arc over its chord, and the bulge is h over half the chord. A
// short counter-clockwise arc has its centre left of the chord, s = -1 and h = r - d: a quarter of
// radius 1 gives 2 * 0.293 / 1.414 = 0.414. The ends must differ, as the chord divides.
double CEntArc2d::GetBulge() const {
  const double r = GetMeanRadius();
  const double d = m_ptCenter.DistanceTo(MidPoint(m_ptStart, m_ptEnd));
  const double c = m_ptStart.DistanceTo(m_ptEnd);
  const int s = CVector2d(m_ptStart, m_ptEnd).CrossSign(CVector2d(m_ptStart, m_ptCenter));
  double h = s * d + r;
  if (m_nDir == ARC_CW) h = -(2 * r - h);
  return 2 * h / c;
}

CVector2d CEntArc2d::TurnedRadius(const CPoint2d& center, const CPoint2d& p, int dir) {
  CPoint2d c = center;
  if (dir == ARC_CW) c.RotateBy(p, 90.0);
  else if (dir == ARC_CCW) c.RotateBy(p, -90.0);
  return c - p;
}

void CEntArc2d::GetTangentAt(const CPoint2d& p, CVector2d& v) const { v = TurnedRadius(m_ptCenter, p, m_nDir); }

double CEntArc2d::GetSweepTo(const CPoint2d& p) const {
  const double a0 = std::atan2(m_ptStart.y - m_ptCenter.y, m_ptStart.x - m_ptCenter.x);
  const double a = std::atan2(p.y - m_ptCenter.y, p.x - m_ptCenter.x);
  if (m_nDir == ARC_CW) return a <= a0 ? a0 - a : kTwoPi - (a - a0);
  // Past the jump at 180 degrees the difference is taken from a full turn: from 170 to -170 it is
  // 360 - 340 = 20.
  if (m_nDir == ARC_CCW) return a >= a0 ? a - a0 : kTwoPi - (a0 - a);
  return 0.0;
}

bool CEntArc2d::IsPointOn(const CPoint2d& p) const {
  const double tol = 0.0005;
  if (p.DistanceTo(m_ptStart) <= tol || p.DistanceTo(m_ptEnd) <= tol) return true;
  if (std::fabs(p.DistanceTo(m_ptCenter) - GetRadius()) > tol) return false;
  auto deg = [&](const CPoint2d& q) { return legacy::RadToDeg(std::atan2(q.y - m_ptCenter.y, q.x - m_ptCenter.x)); };
  const double u = deg(m_ptStart), o = deg(m_ptEnd), w = deg(p);
  const double e = 0.000001;
  if (m_nDir == ARC_CW) {
    if (o < u) return w >= o + e && w <= u + e;
    // The arc crosses the seam at 180 degrees, so two ranges count: from -170 to 170 clockwise, w
    // <= -170 or w >= 170.
    if (o > u) return (w > -180 && w <= u) || (w >= o && w <= 180);
    return false;
  }
  if (m_nDir == ARC_CCW) {
    if (o > u) return w >= u + e && w <= o + e;
    if (o < u) return (w > u && w <= 180) || (w > -180 && w <= o);
    return false;
  }
  return false;
}

CPoint2d CEntArc2d::CalcArcCenter(const CPoint2d& p1, const CPoint2d& p2, double bulge) {
  const CPoint2d m = MidPoint(p1, p2);
  const double a = m.DistanceTo(p1);
  const double h = bulge * a;
  const CVector2d chord(p1, p2);
  CVector2d n = chord.TurnedLeft();
  const int s = chord.CrossSign(n);
  // Signed distance from the chord's midpoint to the centre; the bulge must not be 0. Ends (0,0)
  // and (2,0) with bulge 0.5 give a = 1, h = 0.5, k = -0.75 and the centre (1, 0.75).
  const double k = (h * h - a * a) / (2 * h);
  if (s * k < 0) n = chord.TurnedRight();
  const double theta = std::atan2(n.y, n.x);
  return m + CVector2d(std::cos(theta), std::sin(theta)) * std::fabs(k);
}

void CEntArc2d::Move(double dx, double dy) {
  for (CPoint2d* p : {&m_ptCenter, &m_ptStart, &m_ptEnd}) {
    p->x += dx;
    p->y += dy;
  }
}

void CEntArc2d::Reverse() {
  std::swap(m_ptStart, m_ptEnd);
  if (m_nDir == ARC_CW) m_nDir = ARC_CCW;
  else if (m_nDir == ARC_CCW) m_nDir = ARC_CW;
  CalcAngles();
  m_doBulge = -m_doBulge;
  // The old tangents point against the new travel; they stay zero until calculated again.
  m_vtStart = {};
  m_vtEnd = {};
}
