/*
 * Draws a temporary picking picture in layers: the wrapped entity first, then the candidate
 * triangles in colour 6, then the selected triangle in colour 3, so that the selection lands on
 * top. The remaining overrides leave the entity unchanged.
 */
#include "plugin/curvetools/AcDbEntityJig.h"

#include <algorithm>

bool CAcDbEntityJig::worldDraw(AcGiWorldDraw* wd) {
  if (m_pEntity == nullptr || wd == nullptr) return true;
  m_pEntity->worldDraw(wd);
  AcGiSubEntityTraits& traits = wd->subEntityTraits();
  AcGiWorldGeometry& geom = wd->geometry();
  traits.setColor(6);
  // Point i of each array makes triangle i; the shortest array bounds the loop, so uneven arrays
  // are not read past an end.
  const int n = static_cast<int>(std::min({m_arrPt1.GetSize(), m_arrPt2.GetSize(), m_arrPt3.GetSize()}));
  for (int i = 0; i < n; ++i) {
    AcGePoint3d outline[4] = {m_arrPt1[i], m_arrPt2[i], m_arrPt3[i], m_arrPt1[i]};
    geom.polyline(4, outline);
  }
  traits.setColor(3);
  AcGePoint3d sel[4] = {m_ptSel1, m_ptSel2, m_ptSel3, m_ptSel1};
  geom.polyline(4, sel);
  if (m_arrPt1.GetSize() > 2) geom.polygon(3, sel);
  return true;
}

Acad::ErrorStatus CAcDbEntityJig::getPlane(AcGePlane&, AcDb::Planarity&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus CAcDbEntityJig::getGeomExtents(AcDbExtents&) const { return Acad::eOk; }
Acad::ErrorStatus CAcDbEntityJig::getGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eOk;
}
Acad::ErrorStatus CAcDbEntityJig::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }
Acad::ErrorStatus CAcDbEntityJig::transformBy(const AcGeMatrix3d&) { return Acad::eOk; }
// Success comes with a null entity, so callers must test the pointer as well as the status.
Acad::ErrorStatus CAcDbEntityJig::getTransformedCopy(const AcGeMatrix3d&, AcDbEntity*& ent) const {
  ent = nullptr;
  return Acad::eOk;
}
