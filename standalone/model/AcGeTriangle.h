// Scratch triangle of the arc-arc intersection: three sides and Heron's squared area.
#pragma once
#include "platform/win/types.h"

class CAcGeTriangle {
public:
  CAcGeTriangle() : m_doA(0.0), m_doB(0.0), m_doC(0.0), m_doAreaSqrd(0.0) {}

  // Side a and b must be positive, side c must not be negative.
  BOOL SetSideA(double v);
  BOOL SetSideB(double v);
  BOOL SetSideC(double v);
  double GetArea() const;
  // Height onto side c; 0 when c is below the point tolerance.
  double GetHeight() const;

private:
  void UpdateArea();

  double m_doA;
  double m_doB;
  double m_doC;
  double m_doAreaSqrd;  // 0 when the sides form no triangle
};
