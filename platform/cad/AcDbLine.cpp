/*
 * A straight segment held as two end points, a normal and a thickness, and parameterised by
 * distance from the start, so a parameter and a length along the line are the same number. Point,
 * nearest-point and snap queries rest on kesNearestParam, which clamps to the segment, and
 * getPointAtParam, which turns the result into a point. Edits check for write access first and
 * change nothing when it is absent. Drawing filing relies on a fixed field order, while DXF filing
 * goes by group code.
 */
#include "platform/cad/AcDbLine.h"

#include <cmath>

#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/KesCurveKernel.h"

KES_HOST_CLASS(AcDbLine, AcDbCurve, []() -> AcRxObject* { return new AcDbLine(); }, "LINE")

AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_start = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_end = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& n) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // A zero vector has no direction to store. Other lengths are normalised, so (0,0,5) is kept as
  // (0,0,1).
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setThickness(double t) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartParam(double& p) const { assertReadEnabled(); p = 0.0; return Acad::eOk; }
// The last parameter is the length: a line from (0,0,0) to (3,4,0) runs from 0 to 5.
Acad::ErrorStatus AcDbLine::getEndParam(double& p) const { assertReadEnabled(); p = m_start.distanceTo(m_end); return Acad::eOk; }
Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& p) const { assertReadEnabled(); p = m_start; return Acad::eOk; }
Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& p) const { assertReadEnabled(); p = m_end; return Acad::eOk; }

Acad::ErrorStatus AcDbLine::getPointAtParam(double t, AcGePoint3d& pt) const {
  assertReadEnabled();
  double len = m_start.distanceTo(m_end);
  // A parameter outside the range by no more than the tolerance is accepted and not clamped, so
  // the point may lie that little bit past an end.
  if (t < -kKesOnCurveTol || t > len + kKesOnCurveTol) return Acad::eInvalidInput;
  // At exactly the full length the stored end is returned, free of rounding. This also covers a
  // zero-length line at parameter 0, where there is no direction to follow.
  pt = t == len ? m_end : m_start + unitDir() * t;
  return Acad::eOk;
}

// Projects the point onto the direction and clamps to the segment. On a line from (0,0,0) to
// (10,0,0), the point (12,3,0) projects to 12 and gives 10. A zero-length line gives 0.
double AcDbLine::kesNearestParam(const AcGePoint3d& p) const {
  double len = m_start.distanceTo(m_end);
  double t = len > 0 ? (p - m_start).dotProduct(unitDir()) : 0.0;
  return t < 0 ? 0 : t > len ? len : t;
}

Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& pt, double& param) const {
  assertReadEnabled();
  double t = kesNearestParam(pt);
  AcGePoint3d q;
  getPointAtParam(t, q);
  // The nearest parameter exists for points off the line too, so the distance decides whether the
  // point is on it. On failure param is left as it was.
  if (q.distanceTo(pt) > kKesOnCurveTol) return Acad::eInvalidInput;
  param = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtParam(double t, double& d) const {
  double len = m_start.distanceTo(m_end);
  if (t < -kKesOnCurveTol || t > len + kKesOnCurveTol) return Acad::eInvalidInput;
  d = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtDist(double d, double& t) const {
  double len = m_start.distanceTo(m_end);
  if (d < -kKesOnCurveTol || d > len + kKesOnCurveTol) return Acad::eInvalidInput;
  t = d;
  return Acad::eOk;
}

// The parameter is a distance, so the derivative is the unit direction everywhere; the parameter
// passed in is ignored and not range checked.
Acad::ErrorStatus AcDbLine::getFirstDeriv(double, AcGeVector3d& d) const {
  assertReadEnabled();
  d = unitDir();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getSecondDeriv(double, AcGeVector3d& d) const {
  d = AcGeVector3d(0, 0, 0);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const {
  assertReadEnabled();
  // Coincident ends define no infinite line, so that case falls through to the clamped search even
  // when extension is asked for.
  if (extend && !m_start.isEqualTo(m_end)) {
    onCurve = AcGeLine3d(m_start, m_end).closestPointTo(given);
    return Acad::eOk;
  }
  return getPointAtParam(kesNearestParam(given), onCurve);
}

Acad::ErrorStatus AcDbLine::getOffsetCurves(double dist, AcDbVoidPtrArray& curves) const {
  assertReadEnabled();
  AcGeVector3d dir = m_end - m_start;
  if (dir.isZeroLength()) return Acad::eDegenerateGeometry;
  // Positive to the right of the direction of travel seen along the normal.
  AcGeVector3d right = dir.crossProduct(m_normal).normal() * dist;
  auto* l = new AcDbLine(m_start + right, m_end + right);
  l->m_normal = m_normal;
  l->setPropertiesFrom(this);
  curves.append(l);
  return Acad::eOk;
}

// The normal stays, so a positive offset afterwards falls on the other side, and a point at
// parameter t moves to length minus t.
Acad::ErrorStatus AcDbLine::reverseCurve() {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  std::swap(m_start, m_end);
  return Acad::eOk;
}

bool AcDbLine::worldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  AcGePoint3d pts[2] = {m_start, m_end};
  wd->geometry().polyline(2, pts, &m_normal);
  return true;
}

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_start = m * m_start;
  m_end = m * m_end;
  AcGeVector3d n = m * m_normal;
  // A matrix that collapses the normal to zero leaves the previous one in place, since a zero
  // vector cannot be normalised.
  if (!n.isZeroLength()) m_normal = n.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getOsnapPoints(AcDb::OsnapMode mode, int, const AcGePoint3d& pick, const AcGePoint3d& last,
                                           const AcGeMatrix3d&, AcGePoint3dArray& pts, AcDbIntArray&) const {
  assertReadEnabled();
  switch (mode) {
    case AcDb::kOsModeEnd: pts.append(m_start); pts.append(m_end); break;
    case AcDb::kOsModeMid: pts.append(m_start + (m_end - m_start) * 0.5); break;
    case AcDb::kOsModeNear: { AcGePoint3d p; getClosestPointTo(pick, p); pts.append(p); break; }
    // Perpendicular snap uses the extended line where nearest stays on the segment. For a line
    // from (0,0,0) to (10,0,0) and the point (15,5,0), this gives (15,0,0), while nearest gives
    // (10,0,0).
    case AcDb::kOsModePerp: { AcGePoint3d p; getClosestPointTo(last, p, true); pts.append(p); break; }
    default: break;
  }
  return Acad::eOk;
}

// The order start, middle, end is what moveGripPointsAt expects as indices 0, 1 and 2; change both
// together.
Acad::ErrorStatus AcDbLine::getGripPoints(AcGePoint3dArray& pts, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  pts.append(m_start);
  pts.append(m_start + (m_end - m_start) * 0.5);
  pts.append(m_end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  for (int i : indices) {
    if (i == 0) m_start += offset;
    else if (i == 1) { m_start += offset; m_end += offset; }
    else if (i == 2) m_end += offset;
  }
  return Acad::eOk;
}

void AcDbLine::list() const {
  AcDbEntity::list();
  acutPrintf("%16s    from point, X=%10.4f  Y=%10.4f  Z=%10.4f\n", "", m_start.x, m_start.y, m_start.z);
  acutPrintf("%16s      to point, X=%10.4f  Y=%10.4f  Z=%10.4f\n", "", m_end.x, m_end.y, m_end.z);
  acutPrintf("%16s    Length =%10.4f\n", "", m_start.distanceTo(m_end));
}

Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* f) const {
  if (AcDbCurve::dwgOutFields(f) != Acad::eOk) return f->filerStatus();
  f->writePoint3d(m_start);
  f->writePoint3d(m_end);
  f->writeVector3d(m_normal);
  f->writeDouble(m_thickness);
  return f->filerStatus();
}

// Must read in the order dwgOutFields writes, base class fields first. Single results are not
// checked because the filer's status is returned at the end; a failure partway can leave some
// fields already replaced.
Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* f) {
  if (AcDbCurve::dwgInFields(f) != Acad::eOk) return f->filerStatus();
  f->readPoint3d(&m_start);
  f->readPoint3d(&m_end);
  f->readVector3d(&m_normal);
  f->readDouble(&m_thickness);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* f) const {
  if (AcDbCurve::dxfOutFields(f) != Acad::eOk) return f->filerStatus();
  f->writeString(AcDb::kDxfSubclass, "AcDbLine");
  // Thickness and normal are written only when they differ from 0 and the Z axis. When a group is
  // absent, dxfInFields leaves that member as it was.
  if (m_thickness != 0.0) f->writeDouble(39, m_thickness);
  f->writePoint3d(10, m_start);
  f->writePoint3d(11, m_end);
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbLine::dxfInFields(AcDbDxfFiler* f) {
  if (AcDbCurve::dxfInFields(f) != Acad::eOk) return f->filerStatus();
  while (const KesDxfGroup* g = f->readGroup()) {
    // Codes from 1000 up are extended data, not line fields, so the group is put back for whoever
    // reads next.
    if (g->code >= 1000) { f->pushBackItem(); break; }
    switch (g->code) {
      case 10: m_start.set(g->point[0], g->point[1], g->point[2]); break;
      case 11: m_end.set(g->point[0], g->point[1], g->point[2]); break;
      case 39: m_thickness = g->real; break;
      case 210: m_normal = kesUnitDirection(g->point); break;
      default: break;
    }
  }
  return f->filerStatus();
}

void AcDbLine::kesPieces(std::vector<KesPiece>& out, bool extendStart, bool extendEnd) const {
  KesPiece p;
  p.kind = KesPiece::kSeg;
  p.a = m_start;
  p.b = m_end;
  p.extendA = extendStart;
  p.extendB = extendEnd;
  out.push_back(p);
}

// Null when either parameter is out of range. Parameters 2 and 5 yield the stretch between those
// distances, and from greater than to yields a reversed line. The result is newly allocated and
// not kept here.
AcDbCurve* AcDbLine::kesSubCurve(double from, double to) const {
  AcGePoint3d a, b;
  if (getPointAtParam(from, a) != Acad::eOk || getPointAtParam(to, b) != Acad::eOk) return nullptr;
  auto* l = new AcDbLine(a, b);
  l->m_normal = m_normal;
  l->m_thickness = m_thickness;
  return l;
}
