// CAcDbPlanLine: a planned cutting order of several paths, a chain of segments through their
// threading points, each labelled with its order number.
#pragma once
#include "plugin/path/CustomEntity.h"
#include "platform/cad/AcDbTextPoint.h"

// What the plan takes of one jump record of the ordering: threading point, end point, a value.
struct tagPlanJump {
  double m_doStartX;
  double m_doStartY;
  double m_doEndX;
  double m_doEndY;
  INT m_nValue;
};

typedef CList<INT*, INT*> CIntPtrList;
typedef CList<AcDbText*, AcDbText*> CTextPtrList;

class CAcDbPlanLine : public AcDbCurve {
  KES_DECLARE_ENTITY_CLASS()
  CAcDbPlanLine();
  ~CAcDbPlanLine() override;
  KES_DECLARE_ENTITY_OVERRIDES()

  // Adds the threading point of the next path while the user picks.
  void AddPoint(const AcGePoint3d& pt);
  // Loads a complete plan from the jump records of an ordering.
  void SetFromJumpList(const tagPlanJump* jumps, int count);
  // One segment between each pair of consecutive threading points.
  void RebuildLines();
  // Labels "1", "2", ... at the threading points.
  void RebuildLabels();
  void Clear();

  AcDbPolyline m_oPline;
  INT m_nPointCount;
  CCurvePtrList m_listCurve;
  CPoint3dPtrList m_listStartPoint;
  CPoint3dPtrList m_listEndPoint;
  CIntPtrList m_listValue;
  INT m_nVersion;
  bool m_bDraw;
  AcGePoint3d m_ptFirst;
  AcGePoint3d m_ptLast;
  CTextPtrList m_listText;

 private:
  void AppendLabel(const AcGePoint3d& pt, int number);
  void DeleteLabels();
};
