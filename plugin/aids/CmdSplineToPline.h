// Spline to polyline: the user picks one spline; an arc-fitted polyline of it (lines and arcs
// only) is added to model space. The spline stays as it is.
#pragma once
#include "platform/cad/cad.h"

class CCmdSplineToPline {
 public:
  void RunCommand();
  // True when a spline was picked and is open in m_pSpline; false when the user cancelled.
  bool PickSpline();
  // Keeps the entity open for read when it is exactly a spline; otherwise closes it.
  bool OpenIfSpline(AcDbObjectId id);
  // The polyline of the picked spline, or null.
  AcDbPolyline* Convert();

  AcDbSpline* m_pSpline = nullptr;
  AcDbObjectId m_idSpline;
};
