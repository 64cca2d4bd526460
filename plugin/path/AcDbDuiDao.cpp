/*
 * Keeps a point and a radius as the marker's real data and derives two cross lines and a text
 * label from them. SetPoint rebuilds these helper entities and turns display on; reading from a
 * drawing goes through it too, so the helpers are not filed. Drawing and snapping pass the host's
 * request on to the helpers, which the entity owns and frees. Grip moves and transforms report
 * success without changing the point.
 */
#include "plugin/path/AcDbDuiDao.h"

KES_DEFINE_ENTITY_CLASS(CAcDbDuiDao, "VOSKDUIDAO", KesAppBanner())

CAcDbDuiDao::CAcDbDuiDao()
    : m_nVersion(1), m_pText(nullptr), m_doSize(0.05), m_bShow(false), m_pLine1(nullptr), m_pLine2(nullptr) {}

CAcDbDuiDao::~CAcDbDuiDao() {
  // A marker that was never placed still holds null pointers here, which delete accepts.
  delete m_pText;
  delete m_pLine1;
  delete m_pLine2;
}

void CAcDbDuiDao::SetPoint(const AcGePoint3d& pt, double size) {
  m_pt = pt;
  m_doSize = size;
  // This is size times the cosine of 45 degrees, so the cross ends fall on the circle: with size
  // 2, d is about 1.414 and (x + d, y + d) lies 2 from the centre in plan.
  const double d = 0.70710678 * size;
  const double x = pt.x, y = pt.y;
  // The previous helpers go first, so placing the marker repeatedly does not leak them.
  delete m_pLine1;
  delete m_pLine2;
  delete m_pText;
  m_pLine1 = new AcDbLine(AcGePoint3d(x - d, y - d, 0.0), AcGePoint3d(x + d, y + d, 0.0));
  m_pLine2 = new AcDbLine(AcGePoint3d(x - d, y + d, 0.0), AcGePoint3d(x + d, y - d, 0.0));
  m_pText = new AcDbText(AcGePoint3d(x + size, y + size, pt.z), _T("对刀"), AcDbObjectId::kNull, 2.0, 0.0);
  m_bShow = true;
}

Adesk::Boolean CAcDbDuiDao::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  // A hidden marker still answers kTrue, which tells the host that no separate drawing per
  // viewport is needed.
  if (!m_bShow) return Adesk::kTrue;
  mode->subEntityTraits().setColor(3);
  mode->geometry().circle(m_pt, m_doSize, AcGeVector3d::kZAxis);
  if (m_pText) m_pText->worldDraw(mode);
  if (m_pLine1) m_pLine1->worldDraw(mode);
  if (m_pLine2) m_pLine2->worldDraw(mode);
  return Adesk::kTrue;
}

Acad::ErrorStatus CAcDbDuiDao::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  AcDbCurve::dwgInFields(filer);
  INT version = 0;
  AcGePoint3d pt;
  double size = 0.0;
  FileGet(filer, version);
  FileGet(filer, pt);
  FileGet(filer, size);
  // Checked before placing, so a failed read leaves the old point and helpers in place.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  SetPoint(pt, size);
  // SetPoint turns display on, so the filed flag must be read after it; the other way round, a
  // marker saved hidden would come back visible.
  FileGetFlag(filer, m_bShow);
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbDuiDao::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  AcDbCurve::dwgOutFields(filer);
  const INT version = 1;
  // Order and types must match dwgInFields, which reads the values back purely by position.
  FilePut(filer, version);
  FilePut(filer, m_pt);
  FilePut(filer, m_doSize);
  FilePutFlag(filer, m_bShow);
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbDuiDao::dxfInFields(AcDbDxfFiler* filer) { return filer->filerStatus(); }
Acad::ErrorStatus CAcDbDuiDao::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbDuiDao::getGeomExtents(AcDbExtents&) const { return Acad::eOk; }

Acad::ErrorStatus CAcDbDuiDao::getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                              const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                              const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const {
  assertReadEnabled();
  // The circle exists only as a draw call, so a temporary one with the same centre and radius
  // supplies its snap points.
  AcDbCircle circle(m_pt, AcGeVector3d::kZAxis, m_doSize);
  circle.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                        insertionMat);
  if (m_pLine1)
    m_pLine1->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                             insertionMat);
  if (m_pLine2)
    m_pLine2->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                             insertionMat);
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbDuiDao::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                             AcDbIntArray& geomIds) const {
  assertReadEnabled();
  // The centre is the first grip this entity adds; those of the cross lines follow.
  gripPoints.append(m_pt);
  if (m_pLine1) m_pLine1->getGripPoints(gripPoints, osnapModes, geomIds);
  if (m_pLine2) m_pLine2->getGripPoints(gripPoints, osnapModes, geomIds);
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbDuiDao::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }

void CAcDbDuiDao::list() const {
  assertReadEnabled();
  AcDbCurve::list();
  acutPrintf(_T("\n对刀点版本: %d"), 1);
  acutPrintf(_T("\n对刀点坐标：%.4f, %.4f"), m_pt.x, m_pt.y);
}

Acad::ErrorStatus CAcDbDuiDao::transformBy(const AcGeMatrix3d&) { return Acad::eOk; }

// No copy is made; a null entity with success keeps the host safe.
Acad::ErrorStatus CAcDbDuiDao::getTransformedCopy(const AcGeMatrix3d&, AcDbEntity*& ent) const {
  ent = nullptr;
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbDuiDao::explode(AcDbVoidPtrArray&) const { return Acad::eOk; }
Acad::ErrorStatus CAcDbDuiDao::getEndPoint(AcGePoint3d&) const { return Acad::eOk; }
