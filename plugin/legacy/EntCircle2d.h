// A full circle of the legacy builder (kind 3).
#pragma once
#include "plugin/legacy/Entity.h"

class CEntCircle2d : public CEntity {
 public:
  CEntCircle2d() { m_nType = ENT_CIRCLE; }
  CEntCircle2d(const CPoint2d& center, double radius) : CEntCircle2d() {
    m_ptCenter = center;
    m_doRadius = radius;
  }

  bool IsPointOn(const CPoint2d& p) const;
  // Tangent at p for a direction code (2 clockwise, 3 counter-clockwise; other codes: zero).
  void GetTangentAt(const CPoint2d& p, int dir, CVector2d& v) const;

  void Move(double dx, double dy) override;

  CPoint2d m_ptCenter;
  double m_doRadius = 0.0;
};
