// CAcDbDuiDao: the wire alignment point, drawn as a small circle with a cross and a label.
#pragma once
#include "plugin/path/CustomEntity.h"
#include "platform/cad/AcDbTextPoint.h"

class CAcDbDuiDao : public AcDbCurve {
  KES_DECLARE_ENTITY_CLASS()
  CAcDbDuiDao();
  ~CAcDbDuiDao() override;
  KES_DECLARE_ENTITY_OVERRIDES()

  // Places the marker at the point with the given circle radius and shows it.
  void SetPoint(const AcGePoint3d& pt, double size);

  INT m_nVersion;
  AcGePoint3d m_pt;
  AcDbText* m_pText;
  double m_doSize;
  bool m_bShow;
  AcDbLine* m_pLine1;
  AcDbLine* m_pLine2;
};
