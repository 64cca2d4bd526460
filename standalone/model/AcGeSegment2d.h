// The elementary segment record (a straight segment or an arc) handed to the NC and task writers.
#pragma once
#include "platform/win/types.h"

class CAcGeSegment2d {
public:
  CAcGeSegment2d();
  CAcGeSegment2d(const CAcGeSegment2d& o) = default;
  CAcGeSegment2d& operator=(const CAcGeSegment2d& o) = default;
  virtual ~CAcGeSegment2d();

  // Multiplies the end point, radius and centre by the factor; an inch drawing is first
  // brought to millimetres with the settings' unit factor.
  void ScaleUnits(double factor);

  double m_doEndX;     // where the segment ends (the path's start for the first record)
  double m_doEndY;
  double m_doRadius;   // arcs only
  double m_doCenterX;
  double m_doCenterY;
  double m_doSweep;    // arc sweep, never negative
  INT m_nDirection;    // 1 clockwise, 0 counter-clockwise
  INT m_bIsArc;        // 1 arc, 0 straight segment
};
