// Different-contour taper paths for the sync-line tests: the lower square (0,0)-(10,10) and the
// upper triangle (2,2), (8,2), (5,8), both anticlockwise, on a 20 mm plate, moved by dx; one cut
// without compensation.
#pragma once
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/taper/tests/TaperPathFixture.h"

namespace syncfix {

inline CAcDbPath4AxisNew* NewDifferentContourPath(double dx = 0.0) {
  CAcDbPath4AxisNew* p = taperfix::NewPath(kTaperDifferentContour);
  taperfix::Curves lower, upper;
  lower.Line({dx, 0}, {dx + 10, 0}).Line({dx + 10, 0}, {dx + 10, 10}).Line({dx + 10, 10}, {dx, 10});
  lower.Line({dx, 10}, {dx, 0});
  upper.Line({dx + 2, 2}, {dx + 8, 2}).Line({dx + 8, 2}, {dx + 5, 8}).Line({dx + 5, 8}, {dx + 2, 2});
  CCurveHelper::MoveList_Curve(lower.curves, p->m_listCurveLower);
  CCurveHelper::MoveList_Bool(lower.flags, p->m_listCurveLowerDir);
  CCurveHelper::MoveList_Curve(upper.curves, p->m_listCurveUpper);
  CCurveHelper::MoveList_Bool(upper.flags, p->m_listCurveUpperDir);
  return p;
}

}  // namespace syncfix
