// CAcDbEntityJig: an in-memory preview for the picking commands. Draws the entity it wraps and,
// over it, the arrowheads of the candidate directions with the selected one highlighted. It never
// enters a database and ignores moves, grips and copies.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

class CAcDbEntityJig : public AcDbEntity {
 public:
  CAcDbEntityJig() = default;
  ~CAcDbEntityJig() override = default;

  bool worldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& type) const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const override;

  AcDbEntity* m_pEntity = nullptr;  // wrapped, not owned
  CArray<AcGePoint3d, AcGePoint3d> m_arrPt1, m_arrPt2, m_arrPt3;
  AcGePoint3d m_ptSel1, m_ptSel2, m_ptSel3;
};
