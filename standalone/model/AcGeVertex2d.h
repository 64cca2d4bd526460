// A planar vertex: a point and a third value whose meaning belongs to its user (a bulge, or the
// tangent direction of a spline vertex).
#pragma once
#include "platform/mfc/mfc.h"

class CAcGeVertex2d : public CObject {
  DECLARE_SERIAL(CAcGeVertex2d)
public:
  CAcGeVertex2d() : x(0.0), y(0.0), m_doValue(0.0) {}
  CAcGeVertex2d(double px, double py, double value) : x(px), y(py), m_doValue(value) {}
  CAcGeVertex2d(const CAcGeVertex2d& o) : CObject(), x(o.x), y(o.y), m_doValue(o.m_doValue) {}
  CAcGeVertex2d& operator=(const CAcGeVertex2d& o) { Copy(o); return *this; }
  void Copy(const CAcGeVertex2d& o) { x = o.x; y = o.y; m_doValue = o.m_doValue; }

  // Files x, y and the third value.
  void Serialize(CArchive& ar) override;

  double x;
  double y;
  double m_doValue;
};
