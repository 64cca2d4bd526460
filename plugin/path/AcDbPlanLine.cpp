/*
 * Keeps a chain of line segments with a numbered text at each threading point, and draws, files
 * and lists it. The chain grows point by point through AddPoint or is loaded whole by
 * SetFromJumpList, which fills the point lists and then derives lines and labels from the start
 * points. The lists hold heap objects that this class owns, and Clear frees them for the
 * destructor, for a new plan and before a read. Labels are not filed, so dwgInFields rebuilds them
 * from the points.
 */
#include "plugin/path/AcDbPlanLine.h"

#include <cstdio>

KES_DEFINE_ENTITY_CLASS(CAcDbPlanLine, "VOSKPLANLINE", KesAppBanner())

namespace {
void DeleteIntList(CIntPtrList& values) {
  POSITION pos = values.GetHeadPosition();
  while (pos) delete values.GetNext(pos);
  values.RemoveAll();
}

void WritePointList(AcDbDwgFiler* filer, const CPoint3dPtrList& points) {
  const INT n = static_cast<INT>(points.GetCount());
  FilePut(filer, n);
  POSITION pos = points.GetHeadPosition();
  while (pos) FilePut(filer, *points.GetNext(pos));
}

// Reads into a local point and makes the heap copy only after success, so a failure leaves nothing
// to free. It appends, and relies on the caller to have emptied the list.
Acad::ErrorStatus ReadPointList(AcDbDwgFiler* filer, CPoint3dPtrList& points) {
  INT n = 0;
  Acad::ErrorStatus es = ReadCount(filer, n, kMaxFiledListCount);
  for (INT i = 0; es == Acad::eOk && i < n; ++i) {
    AcGePoint3d pt;
    FileGet(filer, pt);
    es = filer->filerStatus();
    if (es == Acad::eOk) points.AddTail(new AcGePoint3d(pt));
  }
  return es;
}
}  // namespace

CAcDbPlanLine::CAcDbPlanLine() : m_nPointCount(0), m_nVersion(1), m_bDraw(false) {}

CAcDbPlanLine::~CAcDbPlanLine() { Clear(); }

void CAcDbPlanLine::AppendLabel(const AcGePoint3d& pt, int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  m_listText.AddTail(new AcDbText(pt, text, AcDbObjectId::kNull, 2.0, 0.0));
}

void CAcDbPlanLine::DeleteLabels() {
  POSITION pos = m_listText.GetHeadPosition();
  while (pos) delete m_listText.GetNext(pos);
  m_listText.RemoveAll();
}

// For picks A, B and C, A sets m_ptFirst and m_ptLast without making a line, B adds the line A-B
// and turns drawing on, and C adds B-C from the stored m_ptLast. This route leaves m_listEndPoint
// and m_listValue alone.
void CAcDbPlanLine::AddPoint(const AcGePoint3d& pt) {
  ++m_nPointCount;
  if (m_nPointCount == 1) {
    m_ptFirst = pt;
    m_ptLast = pt;
  } else {
    m_listCurve.AddTail(new AcDbLine(m_ptLast, pt));
    m_ptLast = pt;
  }
  // The new point joins the threading points first so that the labels cover it.
  m_listStartPoint.AddTail(new AcGePoint3d(pt));
  // A single point gets no label. The second pick labels both points at once, and later picks add
  // just their own.
  if (m_nPointCount == 2) {
    m_bDraw = true;
    RebuildLabels();
  } else if (m_nPointCount > 2) {
    AppendLabel(pt, m_nPointCount);
  }
}

// Drops the old plan even when the input is null or empty. Three jumps give three entries in each
// of the start, end and value lists, two lines and three labels. A single jump gives one label and
// no line, and m_bDraw stays false, so nothing is drawn.
void CAcDbPlanLine::SetFromJumpList(const tagPlanJump* jumps, int count) {
  Clear();
  if (!jumps || count <= 0) return;
  if (count >= 2) m_bDraw = true;
  for (int i = 0; i < count; ++i) {
    m_listStartPoint.AddTail(new AcGePoint3d(jumps[i].m_doStartX, jumps[i].m_doStartY, 0.0));
    m_listEndPoint.AddTail(new AcGePoint3d(jumps[i].m_doEndX, jumps[i].m_doEndY, 0.0));
    m_listValue.AddTail(new INT(jumps[i].m_nValue));
  }
  RebuildLines();
  RebuildLabels();
}

void CAcDbPlanLine::RebuildLines() {
  if (m_listStartPoint.GetCount() < 2) return;
  DeleteCurveList(m_listCurve);
  POSITION pos = m_listStartPoint.GetHeadPosition();
  // GetNext returns the head and moves pos to the second point, so four start points produce three
  // lines. The end points play no part.
  AcGePoint3d prev = *m_listStartPoint.GetNext(pos);
  while (pos) {
    AcGePoint3d next = *m_listStartPoint.GetNext(pos);
    m_listCurve.AddTail(new AcDbLine(prev, next));
    prev = next;
  }
}

void CAcDbPlanLine::RebuildLabels() {
  DeleteLabels();
  int k = 0;
  POSITION pos = m_listStartPoint.GetHeadPosition();
  while (pos) AppendLabel(*m_listStartPoint.GetNext(pos), ++k);
}

void CAcDbPlanLine::Clear() {
  m_bDraw = false;
  DeleteCurveList(m_listCurve);
  DeletePointList(m_listStartPoint);
  DeletePointList(m_listEndPoint);
  DeleteIntList(m_listValue);
  // With the count at 0 the next AddPoint starts a new chain and overwrites m_ptFirst and
  // m_ptLast, rather than drawing a line from the old end.
  m_nPointCount = 0;
  DeleteLabels();
}

Adesk::Boolean CAcDbPlanLine::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  if (!m_bDraw) return Adesk::kTrue;
  mode->subEntityTraits().setColor(30);
  POSITION pos = m_listCurve.GetHeadPosition();
  while (pos) m_listCurve.GetNext(pos)->worldDraw(mode);
  mode->subEntityTraits().setColor(3);
  pos = m_listText.GetHeadPosition();
  while (pos) m_listText.GetNext(pos)->worldDraw(mode);
  return Adesk::kTrue;
}

Acad::ErrorStatus CAcDbPlanLine::dwgInFields(AcDbDwgFiler* filer) {
  // Reading replaces the content (the host may read into an existing object, as undo does).
  Clear();
  assertWriteEnabled();
  AcDbCurve::dwgInFields(filer);
  INT version = 0;
  FileGet(filer, version);
  FileGetFlag(filer, m_bDraw);
  Acad::ErrorStatus es = ReadCurveList(filer, this, m_listCurve);
  // Each step runs only if the one before it succeeded, in the order dwgOutFields writes: curves,
  // starts, ends, values. After a failure the lists keep what was read, and neither the count nor
  // the labels are updated.
  if (es == Acad::eOk) es = ReadPointList(filer, m_listStartPoint);
  if (es == Acad::eOk) es = ReadPointList(filer, m_listEndPoint);
  if (es == Acad::eOk) {
    INT n = 0;
    es = ReadCount(filer, n, kMaxFiledListCount);
    for (INT i = 0; es == Acad::eOk && i < n; ++i) {
      INT v = 0;
      FileGet(filer, v);
      es = filer->filerStatus();
      if (es == Acad::eOk) m_listValue.AddTail(new INT(v));
    }
  }
  if (es != Acad::eOk) return es;
  // The count is not filed. It follows from the chain, where n segments join n + 1 points, so
  // three segments give 4.
  m_nPointCount = static_cast<INT>(m_listCurve.GetCount()) + 1;
  if (m_nPointCount >= 2) RebuildLabels();
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPlanLine::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  AcDbCurve::dwgOutFields(filer);
  const INT version = 1;
  FilePut(filer, version);
  FilePutFlag(filer, m_bDraw);
  WriteCurveList(filer, m_listCurve);
  WritePointList(filer, m_listStartPoint);
  WritePointList(filer, m_listEndPoint);
  const INT n = static_cast<INT>(m_listValue.GetCount());
  FilePut(filer, n);
  POSITION pos = m_listValue.GetHeadPosition();
  while (pos) FilePut(filer, *m_listValue.GetNext(pos));
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPlanLine::dxfInFields(AcDbDxfFiler* filer) { return filer->filerStatus(); }
Acad::ErrorStatus CAcDbPlanLine::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPlanLine::getGeomExtents(AcDbExtents&) const { return Acad::eOk; }

Acad::ErrorStatus CAcDbPlanLine::getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const {
  assertReadEnabled();
  POSITION pos = m_listCurve.GetHeadPosition();
  while (pos)
    m_listCurve.GetNext(pos)->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                             geomIds, insertionMat);
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbPlanLine::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                               AcDbIntArray& geomIds) const {
  assertReadEnabled();
  gripPoints.append(m_ptFirst);
  gripPoints.append(m_ptLast);
  POSITION pos = m_listCurve.GetHeadPosition();
  while (pos) m_listCurve.GetNext(pos)->getGripPoints(gripPoints, osnapModes, geomIds);
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbPlanLine::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }

void CAcDbPlanLine::list() const {
  assertReadEnabled();
  AcDbCurve::list();
  acutPrintf(_T("\n跳步线版本:%d"), 1);
  int k = 1;
  POSITION pos = m_listCurve.GetHeadPosition();
  // Each segment prints its end, and only the first also prints its start, so shared points appear
  // once. Segments A-B and B-C give 1 for A, 2 for B and 3 for C.
  while (pos) {
    const AcDbCurve* seg = m_listCurve.GetNext(pos);
    AcGePoint3d start, end;
    if (k == 1) {
      seg->getStartPoint(start);
      acutPrintf(_T("\n轨迹 %d : 穿丝点： %.4f, %.4f"), k, start.x, start.y);
    }
    seg->getEndPoint(end);
    acutPrintf(_T("\n轨迹 %d : 穿丝点： %.4f, %.4f"), ++k, end.x, end.y);
  }
}

Acad::ErrorStatus CAcDbPlanLine::transformBy(const AcGeMatrix3d&) { return Acad::eOk; }

// No copy is made; a null entity with success keeps the host safe.
Acad::ErrorStatus CAcDbPlanLine::getTransformedCopy(const AcGeMatrix3d&, AcDbEntity*& ent) const {
  ent = nullptr;
  return Acad::eOk;
}

// The caller receives clones and takes them over, while the plan keeps its own segments. The
// labels are not part of the result.
Acad::ErrorStatus CAcDbPlanLine::explode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  POSITION pos = m_listCurve.GetHeadPosition();
  while (pos) entitySet.append(m_listCurve.GetNext(pos)->clone());
  return Acad::eOk;
}

Acad::ErrorStatus CAcDbPlanLine::getEndPoint(AcGePoint3d&) const { return Acad::eOk; }
