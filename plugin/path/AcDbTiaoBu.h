// CAcDbTiaoBu: the jump steps between a series of paths, in cutting order, with order numbers.
#pragma once
#include "plugin/path/CustomEntity.h"

// One path of the series: its threading point and its end point (planar).
struct tagAcDbTiaoBuPoint {
  double m_ptStartX;
  double m_ptStartY;
  double m_ptEndX;
  double m_ptEndY;
};
static_assert(sizeof(tagAcDbTiaoBuPoint) == 32);

class CAcDbTiaoBu : public AcDbCurve {
  KES_DECLARE_ENTITY_CLASS()
  CAcDbTiaoBu();
  ~CAcDbTiaoBu() override;
  KES_DECLARE_ENTITY_OVERRIDES()

  CArray<tagAcDbTiaoBuPoint, const tagAcDbTiaoBuPoint&> m_arPoint;

};
