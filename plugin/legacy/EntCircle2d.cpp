/*
 * Tests points against a full circle within 0.005, borrows the arc's turned radius for its tangent
 * and moves by shifting the centre alone.
 */
#include "plugin/legacy/EntCircle2d.h"

#include <cmath>

#include "plugin/legacy/EntArc2d.h"

bool CEntCircle2d::IsPointOn(const CPoint2d& p) const {
  return std::fabs(p.DistanceTo(m_ptCenter) - m_doRadius) <= 0.005;
}

void CEntCircle2d::GetTangentAt(const CPoint2d& p, int dir, CVector2d& v) const {
  v = (dir == ARC_CW || dir == ARC_CCW) ? CEntArc2d::TurnedRadius(m_ptCenter, p, dir) : CVector2d();
}

void CEntCircle2d::Move(double dx, double dy) {
  m_ptCenter.x += dx;
  m_ptCenter.y += dy;
}
