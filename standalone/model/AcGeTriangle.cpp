/*
 * Every accepted side refreshes Heron's squared area, so the getters only need a square root.
 */
#include "standalone/model/AcGeTriangle.h"

#include <cmath>

#include "standalone/model/AcGeTolerance.h"

BOOL CAcGeTriangle::SetSideA(double v) {
  if (!(v > 0.0)) return 0;
  m_doA = v;
  UpdateArea();
  return 1;
}

BOOL CAcGeTriangle::SetSideB(double v) {
  if (!(v > 0.0)) return 0;
  m_doB = v;
  UpdateArea();
  return 1;
}

BOOL CAcGeTriangle::SetSideC(double v) {
  if (v < 0.0) return 0;
  m_doC = v;
  UpdateArea();
  return 1;
}

void CAcGeTriangle::UpdateArea() {
  // Sides 3, 4, 5 give s = 6 and k = 36, hence area 6 and height 2.4; sides 1, 1, 3 give a
  // negative k, stored as 0.
  const double s = (m_doA + m_doB + m_doC) / 2.0;
  const double k = s * (s - m_doA) * (s - m_doB) * (s - m_doC);
  m_doAreaSqrd = k > 0.0 ? k : 0.0;
}

double CAcGeTriangle::GetArea() const { return std::sqrt(m_doAreaSqrd); }

double CAcGeTriangle::GetHeight() const {
  if (m_doC < AcGePointTol()) return 0.0;
  return 2.0 * GetArea() / m_doC;
}
