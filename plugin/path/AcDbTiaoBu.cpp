/*
 * Draws a straight jump from the end of each path to the start of the next, and a number at every
 * start. All of it comes from m_arPoint, whose order is the cutting order: drawing, snapping,
 * grips and listing walk the array and keep no derived state. Within this class only dwgInFields
 * fills it, and it replaces the old records. The DWG calls file the records as raw images after
 * the base class data.
 */
#include "plugin/path/AcDbTiaoBu.h"

#include <cstdio>

KES_DEFINE_ENTITY_CLASS(CAcDbTiaoBu, "VOSKTiaoBu", KesAppBanner())

CAcDbTiaoBu::CAcDbTiaoBu() = default;
CAcDbTiaoBu::~CAcDbTiaoBu() { m_arPoint.RemoveAll(); }

Adesk::Boolean CAcDbTiaoBu::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  const int n = static_cast<int>(m_arPoint.GetSize());
  mode->subEntityTraits().setColor(3);
  // Starts at 1 because each line needs the record before it. Three records give two lines, from
  // end 1 to start 2 and from end 2 to start 3, and three labels, <1> to <3>. A single record gets
  // its label and no line.
  for (int i = 1; i < n; ++i) {
    AcGePoint3d pts[2] = {AcGePoint3d(m_arPoint[i - 1].m_ptEndX, m_arPoint[i - 1].m_ptEndY, 0.0),
                          AcGePoint3d(m_arPoint[i].m_ptStartX, m_arPoint[i].m_ptStartY, 0.0)};
    mode->geometry().polyline(2, pts);
  }
  mode->subEntityTraits().setColor(4);
  for (int i = 0; i < n; ++i) {
    char label[32];
    std::snprintf(label, sizeof label, "<%d>", i + 1);
    mode->geometry().text(AcGePoint3d(m_arPoint[i].m_ptStartX, m_arPoint[i].m_ptStartY, 0.0), AcGeVector3d::kZAxis,
                          AcGeVector3d::kXAxis, 1.0, 1.0, 0.0, label);
  }
  return Adesk::kTrue;
}

Acad::ErrorStatus CAcDbTiaoBu::dwgInFields(AcDbDwgFiler* filer) {
  m_arPoint.RemoveAll();
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError("AcDbTiaoBu", __LINE__, es);
    return es;
  }
  INT n = 0;
  es = ReadCount(filer, n, kMaxFiledListCount);
  if (es != Acad::eOk) return es;
  // The status is tested again after the read, so a record that failed is not added and the loop
  // ends. Records read before it stay in the array.
  for (INT i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    tagAcDbTiaoBuPoint rec{};
    filer->readBytes(&rec, sizeof rec);
    if (filer->filerStatus() == Acad::eOk) m_arPoint.Add(rec);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbTiaoBu::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError("AcDbTiaoBu", __LINE__, es);
    return es;
  }
  const INT n = static_cast<INT>(m_arPoint.GetSize());
  FilePut(filer, n);
  // Each record goes out as its 32 bytes in memory, four doubles, and dwgInFields reads the same
  // size back. The static_assert beside the struct stops a build in which that size has changed.
  for (INT i = 0; i < n; ++i) filer->writeBytes(&m_arPoint[i], sizeof(tagAcDbTiaoBuPoint));
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbTiaoBu::dxfInFields(AcDbDxfFiler* filer) {
  m_arPoint.RemoveAll();
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError("AcDbTiaoBu", __LINE__, es);
    return es;
  }
  // The marker must be the same string that dxfOutFields writes after the base class data. If it
  // is not found, the object is refused.
  if (!filer->atSubclassData(_T("CAcDbTiaoBu"))) return kDxfRefused;
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbTiaoBu::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  // The marker is written only if the base class succeeded, and a failure of either step reaches
  // the same report below.
  if (es == Acad::eOk) es = filer->writeItem(AcDb::kDxfSubclass, _T("CAcDbTiaoBu"));
  if (es != Acad::eOk) {
    ReportFilingError("AcDbTiaoBu", __LINE__, es);
    return es;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbTiaoBu::getGeomExtents(AcDbExtents&) const { return Acad::eOk; }

Acad::ErrorStatus CAcDbTiaoBu::getOsnapPoints(AcDb::OsnapMode, int, const AcGePoint3d&,
                                              const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray&, const AcGeMatrix3d&) const {
  assertReadEnabled();
  // The snap mode is ignored, so every mode is offered the same points: two for each record, start
  // before end.
  for (int i = 0; i < m_arPoint.GetSize(); ++i) {
    snapPoints.append(AcGePoint3d(m_arPoint[i].m_ptStartX, m_arPoint[i].m_ptStartY, 0.0));
    snapPoints.append(AcGePoint3d(m_arPoint[i].m_ptEndX, m_arPoint[i].m_ptEndY, 0.0));
  }
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbTiaoBu::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  for (int i = 0; i < m_arPoint.GetSize(); ++i) {
    gripPoints.append(AcGePoint3d(m_arPoint[i].m_ptStartX, m_arPoint[i].m_ptStartY, 0.0));
    gripPoints.append(AcGePoint3d(m_arPoint[i].m_ptEndX, m_arPoint[i].m_ptEndY, 0.0));
  }
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbTiaoBu::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }

void CAcDbTiaoBu::list() const {
  assertReadEnabled();
  AcDbCurve::list();
  acutPrintf(_T("版本:%d-%04d\n"), 0, 0);
  // Numbers the rows from 1, so they match the labels in the drawing.
  for (int i = 0; i < m_arPoint.GetSize(); ++i) {
    const tagAcDbTiaoBuPoint& p = m_arPoint[i];
    acutPrintf(_T("<%d>  (%10.3f,%10.3f)    (%10.3f,%10.3f)\n"), i + 1, p.m_ptStartX, p.m_ptStartY, p.m_ptEndX,
               p.m_ptEndY);
  }
}

Acad::ErrorStatus CAcDbTiaoBu::transformBy(const AcGeMatrix3d&) { return Acad::eOk; }

// No copy is made; a null entity with success keeps the host safe.
Acad::ErrorStatus CAcDbTiaoBu::getTransformedCopy(const AcGeMatrix3d&, AcDbEntity*& ent) const {
  ent = nullptr;
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbTiaoBu::explode(AcDbVoidPtrArray&) const { return Acad::eOk; }

Acad::ErrorStatus CAcDbTiaoBu::getEndPoint(AcGePoint3d& point) const {
  assertReadEnabled();
  // With no records there is no point to give, so the call fails and leaves point unchanged.
  if (m_arPoint.GetSize() == 0) return Acad::eInvalidInput;
  point.x = m_arPoint[0].m_ptStartX;
  point.y = m_arPoint[0].m_ptStartY;
  return Acad::eOk;
}
