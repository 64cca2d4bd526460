/*
 * Keeps a line's end points together with an implicit equation that is worked out on first use.
 * Changes to the end points through Set recompute the equation, while Move and Reverse clear it;
 * code that writes the points directly must call ClearCache itself. Construction lines carry only
 * an equation, which is enough for GetFoot and the intersection of infinite lines.
 */
#include "plugin/legacy/EntLine2d.h"

#include <algorithm>
#include <cmath>

#include "plugin/legacy/EntIntersect2d.h"

CEntLine2d::CEntLine2d(double x1, double y1, double x2, double y2) : CEntLine2d() {
  m_ptStart = {x1, y1};
  m_ptEnd = {x2, y2};
}

CEntLine2d::CEntLine2d(const CPoint2d& start, const CPoint2d& end) : CEntLine2d() {
  m_ptStart = start;
  m_ptEnd = end;
}

// (A, B) is the direction from start to end turned left. From (0, 1) to (4, 1) this gives 0, 4,
// -4, that is y = 1.
void CEntLine2d::CalcEquation() {
  m_doA = m_ptStart.y - m_ptEnd.y;
  m_doB = m_ptEnd.x - m_ptStart.x;
  m_doC = m_ptStart.x * m_ptEnd.y - m_ptEnd.x * m_ptStart.y;
}

void CEntLine2d::Set(const CPoint2d& start, const CPoint2d& end) {
  m_ptStart = start;
  m_ptEnd = end;
  CalcEquation();
}

void CEntLine2d::SetEquation(double a, double b, const CPoint2d& p) {
  m_doA = a;
  m_doB = b;
  m_doC = -(a * p.x + b * p.y);
}

void CEntLine2d::SetDirectionThrough(const CVector2d& n, const CPoint2d& p) { SetEquation(n.y, -n.x, p); }

void CEntLine2d::GetPerpendicular(CEntLine2d& line, const CPoint2d& p) {
  EnsureEquation();
  line.SetEquation(m_doB, -m_doA, p);
}

double CEntLine2d::GetInclination() {
  EnsureEquation();
  // The sign of A selects whichever of the two opposite directions points upwards; A = 0 is a
  // horizontal line.
  if (m_doA > 0) return std::atan2(m_doA, -m_doB);
  if (m_doA < 0) return std::atan2(-m_doA, m_doB);
  return 0.0;
}

bool CEntLine2d::IsParallel(CEntLine2d& other) {
  return std::fabs(GetInclination() - other.GetInclination()) <= 0.00001;
}

double CEntLine2d::DistanceTo(const CPoint2d& p) {
  EnsureEquation();
  return std::fabs(m_doA * p.x + m_doB * p.y + m_doC) / std::sqrt(m_doA * m_doA + m_doB * m_doB);
}

void CEntLine2d::GetFoot(const CPoint2d& p, CPoint2d& foot) {
  EnsureEquation();
  if (std::fabs(m_doA * p.x + m_doB * p.y + m_doC) <= 0.00001) {
    foot = p;
    return;
  }
  CEntLine2d perp;
  GetPerpendicular(perp, p);
  // p has been used up by now, so foot may be the same object as p.
  CEntIntersect2d().IntersectLines(foot, *this, perp);
}

bool CEntLine2d::IsPointOn(const CPoint2d& p) {
  if (p.DistanceTo(m_ptStart) <= 0.0005 || p.DistanceTo(m_ptEnd) <= 0.0005) return true;
  if (DistanceTo(p) > 0.0001) return false;
  // The margin keeps the box from being empty for horizontal and vertical segments.
  const double e = 0.000001;
  return p.x > std::min(m_ptStart.x, m_ptEnd.x) - e && p.x < std::max(m_ptStart.x, m_ptEnd.x) + e &&
         p.y > std::min(m_ptStart.y, m_ptEnd.y) - e && p.y < std::max(m_ptStart.y, m_ptEnd.y) + e;
}

void CEntLine2d::ClearCache() {
  m_vtStart = {};
  m_vtEnd = {};
  m_doA = m_doB = m_doC = 0.0;
}

void CEntLine2d::Move(double dx, double dy) {
  m_ptStart.x += dx;
  m_ptStart.y += dy;
  m_ptEnd.x += dx;
  m_ptEnd.y += dy;
  ClearCache();
}

void CEntLine2d::Reverse() {
  std::swap(m_ptStart, m_ptEnd);
  ClearCache();
}
