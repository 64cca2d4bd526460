/*
 * Implements the arc and circle entities as a centre, a radius and a plane normal, with angles in
 * radians measured from the normal's perpendicular axis. Two helpers carry most of the geometry:
 * onCircle turns an angle into a point and angleInPlane turns a point back into an angle. A curve
 * parameter is that same angle; for an arc it runs from m_start to m_start + sweep(), so it can
 * pass a full turn even though both stored angles are kept below one. Binary and DXF storage go
 * through shared read and write helpers, which take null angle pointers for a circle. Cutting
 * either curve yields an arc.
 */
#include "platform/cad/AcDbArcCircle.h"

#include <cmath>

#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/KesCurveKernel.h"

KES_HOST_CLASS(AcDbArc, AcDbCurve, []() -> AcRxObject* { return new AcDbArc(); }, "ARC")
KES_HOST_CLASS(AcDbCircle, AcDbCurve, []() -> AcRxObject* { return new AcDbCircle(); }, "CIRCLE")

namespace {
// Brings an angle into [0, 2 pi). fmod keeps the sign of its input, so -90 degrees stays negative
// and one turn is added to give 270. A tiny negative angle plus a turn can round to exactly 2 pi;
// the last test sends that to 0 to keep the range half open.
double wrap2Pi(double a) {
  a = std::fmod(a, AcGe::kTwoPi);
  if (a < 0) a += AcGe::kTwoPi;
  if (a >= AcGe::kTwoPi) a = 0.0;
  return a;
}

// Axes of the plane of a normal (arbitrary-axis rule).
void planeAxes(const AcGeVector3d& n, AcGeVector3d& x, AcGeVector3d& y) {
  x = n.perpVector();
  // Normal cross x makes the axes right-handed, so angles grow counter-clockwise when seen from
  // the side the normal points to.
  y = n.normal().crossProduct(x);
}

// Any angle will do, also one beyond a full turn, because it goes through the sine and cosine; arc
// parameters rely on this.
AcGePoint3d onCircle(const AcGePoint3d& c, const AcGeVector3d& n, double r, double a) {
  AcGeVector3d x, y;
  planeAxes(n, x, y);
  return c + (x * std::cos(a) + y * std::sin(a)) * r;
}

// The height of p above the plane drops out, as the offset is measured along the two in-plane axes
// alone. Callers that need the point to lie on the curve must compare distances afterwards.
double angleInPlane(const AcGePoint3d& c, const AcGeVector3d& n, const AcGePoint3d& p) {
  AcGeVector3d x, y;
  planeAxes(n, x, y);
  AcGeVector3d v = p - c;
  return wrap2Pi(std::atan2(v.dotProduct(y), v.dotProduct(x)));
}

// Serves the centre and quadrant modes; other modes add no point. a1 must be a0 plus the sweep,
// not a wrapped end angle.
void circleOsnaps(AcDb::OsnapMode mode, const AcGePoint3d& c, const AcGeVector3d& n, double r, double a0, double a1,
                  AcGePoint3dArray& pts) {
  if (mode == AcDb::kOsModeCen) pts.append(c);
  if (mode == AcDb::kOsModeQuad) {
    for (int k = 0; k < 4; ++k) {
      double a = k * AcGe::kHalfPi;
      // Distance is counted forward from the start, so arcs crossing angle 0 work: for 270 to 450
      // degrees the quadrants 270, 0 and 90 give 0, 90 and 180 and are kept, while 180 gives 270
      // and is dropped. The small margin keeps a quadrant that sits on the end.
      double d = wrap2Pi(a - a0);
      if (d <= a1 - a0 + 1e-12) pts.append(onCircle(c, n, r, a));
    }
  }
}

// Reads the common circle groups; the centre in DXF is in the plane's own coordinates.
void readCircleGroups(AcDbDxfFiler* f, AcGePoint3d& c, double& r, double& thick, AcGeVector3d& n, double* a0,
                      double* a1) {
  // The centre is held back until the loop ends, since converting it needs the normal and group
  // 210 can arrive after group 10.
  AcGePoint3d ocs;
  while (const KesDxfGroup* g = f->readGroup()) {
    // Codes from 1000 up are extended data and not part of the circle, so the group is put back
    // for the next reader.
    if (g->code >= 1000) { f->pushBackItem(); break; }
    switch (g->code) {
      case 10: ocs.set(g->point[0], g->point[1], g->point[2]); break;
      case 40: r = g->real; break;
      case 39: thick = g->real; break;
      // A circle passes null for both angles, so groups 50 and 51 are ignored for it. DXF holds
      // degrees, the members radians.
      case 50: if (a0) *a0 = g->real * AcGe::kPi / 180.0; break;
      case 51: if (a1) *a1 = g->real * AcGe::kPi / 180.0; break;
      case 210: n = kesUnitDirection(g->point); break;
      default: break;
    }
  }
  // A zero direction defines no plane, so it falls back to the Z axis before the centre is
  // converted with it.
  if (n.isZeroLength()) n = AcGeVector3d::kZAxis;
  n.normalize();
  c = AcGeMatrix3d::planeToWorld(n) * ocs;
}

// Writes the common circle groups (the centre in the plane's own coordinates).
void writeCircleGroups(AcDbDxfFiler* f, const AcGePoint3d& c, double r, double thick, const AcGeVector3d& n) {
  // An arc's record starts with this same circle section; dxfOutFields of the arc adds its own
  // section after it. Thickness 0 and a normal along Z are left out.
  f->writeString(AcDb::kDxfSubclass, "AcDbCircle");
  if (thick != 0.0) f->writeDouble(39, thick);
  f->writePoint3d(10, AcGeMatrix3d::worldToPlane(n) * c);
  f->writeDouble(40, r);
  if (!n.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, n);
}

// Binary fields of a circle; an arc has its two angles after the radius.
void writeCircleFields(AcDbDwgFiler* f, const AcGePoint3d& c, double r, const double* a0, const double* a1,
                       const AcGeVector3d& n, double thick) {
  // The order here is the storage format: readCircleFields must read the same fields in the same
  // order, with angles present or absent alike, or every later field shifts.
  f->writePoint3d(c);
  f->writeDouble(r);
  if (a0) f->writeDouble(*a0);
  if (a1) f->writeDouble(*a1);
  f->writeVector3d(n);
  f->writeDouble(thick);
}

// Mirrors writeCircleFields step for step. The values are stored as read, without wrapping angles
// or checking the radius.
void readCircleFields(AcDbDwgFiler* f, AcGePoint3d& c, double& r, double* a0, double* a1, AcGeVector3d& n,
                      double& thick) {
  f->readPoint3d(&c);
  f->readDouble(&r);
  if (a0) f->readDouble(a0);
  if (a1) f->readDouble(a1);
  f->readVector3d(&n);
  f->readDouble(&thick);
}

void listCircle(const AcGePoint3d& c, double r) {
  acutPrintf("%16s    center point, X=%10.4f  Y=%10.4f  Z=%10.4f\n", "", c.x, c.y, c.z);
  acutPrintf("%16s    radius%10.4f\n", "", r);
}
}  // namespace

// ---- AcDbArc ----

AcDbArc::AcDbArc(const AcGePoint3d& c, double r, double a0, double a1)
    : m_center(c), m_radius(r), m_start(wrap2Pi(a0)), m_end(wrap2Pi(a1)) {}

// Both angles are wrapped, so 0 to 2 pi is stored as 0 and 0; sweep() reads equal angles as a full
// turn, which keeps the arc closed.
AcDbArc::AcDbArc(const AcGePoint3d& c, const AcGeVector3d& n, double r, double a0, double a1)
    : m_center(c), m_radius(r), m_start(wrap2Pi(a0)), m_end(wrap2Pi(a1)), m_normal(n.normal()) {}

// Stamps out setters that refuse when the object is not open for writing. The parameter is named
// v, which the expression passed in must use; setters that also validate their value are written
// by hand below.
#define KES_SETTER(CLASS, NAME, TYPE, EXPR) \
  Acad::ErrorStatus CLASS::NAME(TYPE v) {   \
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite; \
    EXPR;                                   \
    return Acad::eOk;                       \
  }
KES_SETTER(AcDbArc, setCenter, const AcGePoint3d&, m_center = v)
KES_SETTER(AcDbArc, setStartAngle, double, m_start = wrap2Pi(v))
KES_SETTER(AcDbArc, setEndAngle, double, m_end = wrap2Pi(v))
KES_SETTER(AcDbArc, setThickness, double, m_thickness = v)
KES_SETTER(AcDbCircle, setCenter, const AcGePoint3d&, m_center = v)
KES_SETTER(AcDbCircle, setThickness, double, m_thickness = v)
#undef KES_SETTER

Acad::ErrorStatus AcDbArc::setRadius(double r) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (r <= 0) return Acad::eInvalidInput;
  m_radius = r;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& n) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // A zero vector defines no plane to measure the angles in.
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

// The counter-clockwise angle from start to end: 350 to 10 degrees gives 20. Equal angles count as
// a whole turn, so the result is greater than zero for angles kept wrapped.
double AcDbArc::sweep() const {
  double s = wrap2Pi(m_end - m_start);
  return s == 0.0 ? AcGe::kTwoPi : s;
}

// The end angle is start plus sweep rather than m_end, so it lies above the start even when the
// arc crosses angle 0.
AcGeCircArc3d AcDbArc::kesGeArc() const {
  return AcGeCircArc3d(m_center, m_normal, m_normal.perpVector(), m_radius, m_start, m_start + sweep());
}

Acad::ErrorStatus AcDbArc::getStartParam(double& p) const { assertReadEnabled(); p = m_start; return Acad::eOk; }
Acad::ErrorStatus AcDbArc::getEndParam(double& p) const { assertReadEnabled(); p = m_start + sweep(); return Acad::eOk; }

Acad::ErrorStatus AcDbArc::getPointAtParam(double t, AcGePoint3d& pt) const {
  assertReadEnabled();
  // The tolerance is a length along the curve; dividing by the radius makes it an angle. The range
  // is not wrapped: an arc from 350 to 10 degrees takes 350 to 370, so 365 is accepted and 5 is
  // refused.
  double tol = m_radius > 0 ? kKesOnCurveTol / m_radius : 0;
  if (t < m_start - tol || t > m_start + sweep() + tol) return Acad::eInvalidInput;
  pt = onCircle(m_center, m_normal, m_radius, t);
  return Acad::eOk;
}

// Counting forward from the start puts the angle in the arc's own parameter range. With a start of
// 350 degrees and a sweep of 20, a point at 5 degrees becomes 350 + 15 = 365, which is within 370.
double AcDbArc::kesNearestParam(const AcGePoint3d& p) const {
  double a = m_start + wrap2Pi(angleInPlane(m_center, m_normal, p) - m_start);
  if (a <= m_start + sweep()) return a;
  // Outside the sweep: the nearer end.
  AcGePoint3d s = onCircle(m_center, m_normal, m_radius, m_start);
  AcGePoint3d e = onCircle(m_center, m_normal, m_radius, m_start + sweep());
  // On a tie the start wins. A point that rounding puts just before the start also lands here and
  // snaps back to it.
  return p.distanceTo(s) <= p.distanceTo(e) ? m_start : m_start + sweep();
}

Acad::ErrorStatus AcDbArc::getParamAtPoint(const AcGePoint3d& pt, double& param) const {
  assertReadEnabled();
  // The nearest parameter exists for any point, so the distance check decides whether the point is
  // on the arc. It is measured in space, which also refuses points above or below the plane.
  double t = kesNearestParam(pt);
  AcGePoint3d q = onCircle(m_center, m_normal, m_radius, t);
  if (q.distanceTo(pt) > kKesOnCurveTol) return Acad::eInvalidInput;
  param = t;
  return Acad::eOk;
}

// Distance is arc length from the start, angle times radius: with radius 10, a parameter one
// radian past the start gives 10.
Acad::ErrorStatus AcDbArc::getDistAtParam(double t, double& d) const {
  double tol = m_radius > 0 ? kKesOnCurveTol / m_radius : 0;
  if (t < m_start - tol || t > m_start + sweep() + tol) return Acad::eInvalidInput;
  d = (t - m_start) * m_radius;
  return Acad::eOk;
}

// Inverse of getDistAtParam. The radius test comes first because the result divides by it.
Acad::ErrorStatus AcDbArc::getParamAtDist(double d, double& t) const {
  if (m_radius <= 0 || d < -kKesOnCurveTol || d > sweep() * m_radius + kKesOnCurveTol) return Acad::eInvalidInput;
  t = m_start + d / m_radius;
  return Acad::eOk;
}

// The derivative is by angle, so it scales with the radius and points the way angles grow. The
// parameter is not checked against the sweep.
Acad::ErrorStatus AcDbArc::getFirstDeriv(double t, AcGeVector3d& d) const {
  AcGeVector3d x, y;
  planeAxes(m_normal, x, y);
  d = (x * -std::sin(t) + y * std::cos(t)) * m_radius;
  return Acad::eOk;
}

// This vector points from the curve point to the centre.
Acad::ErrorStatus AcDbArc::getSecondDeriv(double t, AcGeVector3d& d) const {
  AcGeVector3d x, y;
  planeAxes(m_normal, x, y);
  d = (x * -std::cos(t) + y * -std::sin(t)) * m_radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const {
  assertReadEnabled();
  // With extend the arc counts as its whole circle, so the result may lie outside the sweep;
  // without it, the nearer end is used there.
  double t = extend ? angleInPlane(m_center, m_normal, given) : kesNearestParam(given);
  onCurve = onCircle(m_center, m_normal, m_radius, t);
  return Acad::eOk;
}

// A positive distance grows the radius and a negative one shrinks it: radius 10 with -4 gives 6,
// while -10 is refused because nothing would remain. The new arc is handed over as a bare pointer
// in the array, so the caller has to take care of it.
Acad::ErrorStatus AcDbArc::getOffsetCurves(double dist, AcDbVoidPtrArray& curves) const {
  assertReadEnabled();
  if (m_radius + dist <= 0) return Acad::eInvalidInput;
  auto* a = new AcDbArc(m_center, m_normal, m_radius + dist, m_start, m_end);
  a->setPropertiesFrom(this);
  curves.append(a);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getArea(double& area) const {
  double s = sweep();
  // Area between the arc and its chord: the sector minus the signed triangle. A half circle of
  // radius 2 gives 4 * pi / 2 = 2 pi, and a full turn gives the whole disc, since its sine term
  // vanishes.
  area = m_radius * m_radius * (s - std::sin(s)) / 2;
  return Acad::eOk;
}

bool AcDbArc::worldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  AcGeVector3d x, y;
  planeAxes(m_normal, x, y);
  // The drawing call takes a start direction and a sweep, so an arc crossing angle 0 needs no
  // special case.
  wd->geometry().circularArc(m_center, m_radius, m_normal, x * std::cos(m_start) + y * std::sin(m_start), sweep());
  return true;
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Through three transformed points, so a mirror keeps the arc on its own points.
  AcGePoint3d s = m * onCircle(m_center, m_normal, m_radius, m_start);
  // The middle point tells which of the two ways round the arc runs between its ends.
  AcGePoint3d mid = m * onCircle(m_center, m_normal, m_radius, m_start + sweep() / 2);
  AcGePoint3d e = m * onCircle(m_center, m_normal, m_radius, m_start + sweep());
  AcGeVector3d n = (m * m_normal).normal();
  AcGeCircArc3d a(s, mid, e);
  // Three points that yield no usable circle are refused before any member is changed.
  if (a.radius() <= 0) return Acad::eCannotScaleNonUniformly;
  // Angles must run counter-clockwise about the kept normal. Mirroring a 0 to 90 degree arc across
  // the Y axis sends its points to 180, 135 and 90, which run clockwise, so the ends swap and the
  // arc becomes 90 to 180.
  if (a.normal().dotProduct(n) < 0) std::swap(s, e);
  m_center = a.center();
  m_radius = a.radius();
  // If the matrix flattens the normal to zero, the normal of the fitted circle takes its place.
  m_normal = n.isZeroLength() ? a.normal() : n;
  // The centre and normal must be set by now, because the angles are measured in the new plane.
  m_start = angleInPlane(m_center, m_normal, s);
  m_end = angleInPlane(m_center, m_normal, e);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getOsnapPoints(AcDb::OsnapMode mode, int, const AcGePoint3d& pick, const AcGePoint3d& last,
                                          const AcGeMatrix3d&, AcGePoint3dArray& pts, AcDbIntArray&) const {
  assertReadEnabled();
  switch (mode) {
    case AcDb::kOsModeEnd:
      pts.append(onCircle(m_center, m_normal, m_radius, m_start));
      pts.append(onCircle(m_center, m_normal, m_radius, m_start + sweep()));
      break;
    case AcDb::kOsModeMid: pts.append(onCircle(m_center, m_normal, m_radius, m_start + sweep() / 2)); break;
    case AcDb::kOsModeNear: { AcGePoint3d p; getClosestPointTo(pick, p); pts.append(p); break; }
    // Perpendicular starts from the previous point and uses the whole circle, so the snap can fall
    // beyond the arc's ends; nearest uses the pick and stays on the arc.
    case AcDb::kOsModePerp: { AcGePoint3d p; getClosestPointTo(last, p, true); pts.append(p); break; }
    default: circleOsnaps(mode, m_center, m_normal, m_radius, m_start, m_start + sweep(), pts); break;
  }
  return Acad::eOk;
}

// The order is a contract with moveGripPointsAt, which takes indices 0 start, 1 middle, 2 end and
// 3 centre.
Acad::ErrorStatus AcDbArc::getGripPoints(AcGePoint3dArray& pts, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  pts.append(onCircle(m_center, m_normal, m_radius, m_start));
  pts.append(onCircle(m_center, m_normal, m_radius, m_start + sweep() / 2));
  pts.append(onCircle(m_center, m_normal, m_radius, m_start + sweep()));
  pts.append(m_center);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // The points are taken before any change, so several grips moved together shift from the same
  // original arc.
  AcGePoint3d p[3] = {onCircle(m_center, m_normal, m_radius, m_start),
                      onCircle(m_center, m_normal, m_radius, m_start + sweep() / 2),
                      onCircle(m_center, m_normal, m_radius, m_start + sweep())};
  bool moveAll = false;
  for (int i : indices) {
    if (i >= 0 && i < 3) p[i] += offset;
    if (i == 3) moveAll = true;
  }
  // The centre grip moves the arc as a whole and overrides any other grip in the list; radius and
  // angles stay.
  if (moveAll) {
    m_center += offset;
    return Acad::eOk;
  }
  // Refits the arc through the three points, the unmoved ones staying in place. If they give no
  // circle, the arc is left as it was.
  AcGeCircArc3d a(p[0], p[1], p[2]);
  if (a.radius() <= 0) return Acad::eInvalidInput;
  // Dragging the middle point across the chord reverses the direction of travel. Swapping the ends
  // restores it, so m_normal can stay unchanged.
  if (a.normal().dotProduct(m_normal) < 0) std::swap(p[0], p[2]);
  m_center = a.center();
  m_radius = a.radius();
  m_start = angleInPlane(m_center, m_normal, p[0]);
  m_end = angleInPlane(m_center, m_normal, p[2]);
  return Acad::eOk;
}

void AcDbArc::list() const {
  AcDbEntity::list();
  listCircle(m_center, m_radius);
  acutPrintf("%16s    start angle%10.4f\n", "", m_start * 180 / AcGe::kPi);
  acutPrintf("%16s    end angle%10.4f\n", "", m_end * 180 / AcGe::kPi);
}

// The base class fields go first, and dwgInFields reads them first too. An error there stops
// before the arc's own fields.
Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* f) const {
  if (AcDbCurve::dwgOutFields(f) != Acad::eOk) return f->filerStatus();
  writeCircleFields(f, m_center, m_radius, &m_start, &m_end, m_normal, m_thickness);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* f) {
  if (AcDbCurve::dwgInFields(f) != Acad::eOk) return f->filerStatus();
  readCircleFields(f, m_center, m_radius, &m_start, &m_end, m_normal, m_thickness);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* f) const {
  if (AcDbCurve::dxfOutFields(f) != Acad::eOk) return f->filerStatus();
  writeCircleGroups(f, m_center, m_radius, m_thickness, m_normal);
  f->writeString(AcDb::kDxfSubclass, "AcDbArc");
  // The angles are handed over in radians; on reading, readCircleGroups expects degrees in these
  // groups.
  f->writeAngle(50, m_start);
  f->writeAngle(51, m_end);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* f) {
  if (AcDbCurve::dxfInFields(f) != Acad::eOk) return f->filerStatus();
  // One pass reads both the circle and the arc section, since the subclass markers between them
  // fall into the default case and are skipped.
  readCircleGroups(f, m_center, m_radius, m_thickness, m_normal, &m_start, &m_end);
  // A file may hold angles such as -90 or 360, and sweep() and the parameter range expect them
  // wrapped.
  m_start = wrap2Pi(m_start);
  m_end = wrap2Pi(m_end);
  // The radius is checked after the members are set, so a failure shows in the filer status and
  // the object keeps the values read.
  if (m_radius <= 0) f->setFilerStatus(Acad::eInvalidInput);
  return f->filerStatus();
}

void AcDbArc::kesPieces(std::vector<KesPiece>& out, bool extendStart, bool extendEnd) const {
  KesPiece p;
  p.kind = KesPiece::kArc;
  p.arc = kesGeArc();
  // Extending either end turns the piece into the full circle, as an arc can extend only along its
  // own circle.
  if (extendStart || extendEnd) p.arc.set(m_center, m_normal, m_normal.perpVector(), m_radius, 0, AcGe::kTwoPi);
  out.push_back(p);
}

// Takes parameters, which may exceed a full turn; the constructor wraps them. The result is a new
// object with the geometry alone, owned by the caller.
AcDbCurve* AcDbArc::kesSubCurve(double from, double to) const {
  return new AcDbArc(m_center, m_normal, m_radius, from, to);
}

// ---- AcDbCircle ----

AcDbCircle::AcDbCircle(const AcGePoint3d& c, const AcGeVector3d& n, double r)
    : m_center(c), m_radius(r), m_normal(n.normal()) {}

Acad::ErrorStatus AcDbCircle::setRadius(double r) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (r <= 0) return Acad::eInvalidInput;
  m_radius = r;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

// The parameter range is fixed at 0 to 2 pi, starting at the perpendicular axis of the normal.
AcGeCircArc3d AcDbCircle::kesGeArc() const {
  return AcGeCircArc3d(m_center, m_normal, m_normal.perpVector(), m_radius, 0.0, AcGe::kTwoPi);
}

Acad::ErrorStatus AcDbCircle::getStartParam(double& p) const { p = 0.0; return Acad::eOk; }
Acad::ErrorStatus AcDbCircle::getEndParam(double& p) const { p = AcGe::kTwoPi; return Acad::eOk; }

// No range check, unlike the arc: a circle is closed, so an angle past the end is a point on it
// too.
Acad::ErrorStatus AcDbCircle::getPointAtParam(double t, AcGePoint3d& pt) const {
  assertReadEnabled();
  pt = onCircle(m_center, m_normal, m_radius, t);
  return Acad::eOk;
}

// The result is below 2 pi, so the point where the circle closes is reported as 0, not as the end
// parameter.
double AcDbCircle::kesNearestParam(const AcGePoint3d& p) const { return angleInPlane(m_center, m_normal, p); }

Acad::ErrorStatus AcDbCircle::getParamAtPoint(const AcGePoint3d& pt, double& param) const {
  assertReadEnabled();
  double t = kesNearestParam(pt);
  if (onCircle(m_center, m_normal, m_radius, t).distanceTo(pt) > kKesOnCurveTol) return Acad::eInvalidInput;
  param = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getDistAtParam(double t, double& d) const {
  // The margin here is an angle, not a length as in the arc's check.
  if (t < -1e-12 || t > AcGe::kTwoPi + 1e-12) return Acad::eInvalidInput;
  d = t * m_radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getParamAtDist(double d, double& t) const {
  if (m_radius <= 0 || d < -kKesOnCurveTol || d > circumference() + kKesOnCurveTol) return Acad::eInvalidInput;
  t = d / m_radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getFirstDeriv(double t, AcGeVector3d& d) const {
  AcGeVector3d x, y;
  planeAxes(m_normal, x, y);
  d = (x * -std::sin(t) + y * std::cos(t)) * m_radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getSecondDeriv(double t, AcGeVector3d& d) const {
  AcGeVector3d x, y;
  planeAxes(m_normal, x, y);
  d = (x * -std::cos(t) + y * -std::sin(t)) * m_radius;
  return Acad::eOk;
}

// The extend flag is unused because a circle has no ends to go beyond.
Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool) const {
  onCurve = onCircle(m_center, m_normal, m_radius, kesNearestParam(given));
  return Acad::eOk;
}

// Same sign rule as for the arc: positive grows, and a radius that would reach zero or less is
// refused.
Acad::ErrorStatus AcDbCircle::getOffsetCurves(double dist, AcDbVoidPtrArray& curves) const {
  if (m_radius + dist <= 0) return Acad::eInvalidInput;
  auto* c = new AcDbCircle(m_center, m_normal, m_radius + dist);
  c->setPropertiesFrom(this);
  curves.append(c);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getArea(double& area) const {
  area = AcGe::kPi * m_radius * m_radius;
  return Acad::eOk;
}

bool AcDbCircle::worldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  wd->geometry().circle(m_center, m_radius, m_normal);
  return true;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Uneven scaling would make an ellipse, which a centre and one radius cannot describe, so it is
  // refused before anything changes.
  if (!m.isUniScaledOrtho()) return Acad::eCannotScaleNonUniformly;
  m_center = m * m_center;
  m_radius *= m.scale();
  // The matrix scales the normal as well, so it is brought back to unit length.
  AcGeVector3d n = m * m_normal;
  if (!n.isZeroLength()) m_normal = n.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getOsnapPoints(AcDb::OsnapMode mode, int, const AcGePoint3d& pick, const AcGePoint3d& last,
                                             const AcGeMatrix3d&, AcGePoint3dArray& pts, AcDbIntArray&) const {
  switch (mode) {
    case AcDb::kOsModeNear: { AcGePoint3d p; getClosestPointTo(pick, p); pts.append(p); break; }
    case AcDb::kOsModePerp: { AcGePoint3d p; getClosestPointTo(last, p); pts.append(p); break; }
    // Passing 0 to a full turn lets all four quadrant points through.
    default: circleOsnaps(mode, m_center, m_normal, m_radius, 0, AcGe::kTwoPi, pts); break;
  }
  return Acad::eOk;
}

// The centre is grip 0 here, not 3 as for the arc, followed by the quadrants at 0, 90, 180 and 270
// degrees; moveGripPointsAt depends on this order.
Acad::ErrorStatus AcDbCircle::getGripPoints(AcGePoint3dArray& pts, AcDbIntArray&, AcDbIntArray&) const {
  pts.append(m_center);
  for (int k = 0; k < 4; ++k) pts.append(onCircle(m_center, m_normal, m_radius, k * AcGe::kHalfPi));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  for (int i : indices) {
    if (i == 0) {
      m_center += offset;
    } else if (i >= 1 && i <= 4) {
      // A quadrant grip changes the radius to the moved point's distance from the centre: radius 5
      // with grip 1 pulled 2 outward gives 7. The centre stays.
      AcGePoint3d q = onCircle(m_center, m_normal, m_radius, (i - 1) * AcGe::kHalfPi) + offset;
      double r = q.distanceTo(m_center);
      // A grip dropped on the centre would give radius 0, so the old radius is kept.
      if (r > 0) m_radius = r;
    }
  }
  return Acad::eOk;
}

void AcDbCircle::list() const {
  AcDbEntity::list();
  listCircle(m_center, m_radius);
}

Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* f) const {
  if (AcDbCurve::dwgOutFields(f) != Acad::eOk) return f->filerStatus();
  // The null angles leave those two fields out, and dwgInFields must pass nulls as well to match.
  writeCircleFields(f, m_center, m_radius, nullptr, nullptr, m_normal, m_thickness);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* f) {
  if (AcDbCurve::dwgInFields(f) != Acad::eOk) return f->filerStatus();
  readCircleFields(f, m_center, m_radius, nullptr, nullptr, m_normal, m_thickness);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dxfOutFields(AcDbDxfFiler* f) const {
  if (AcDbCurve::dxfOutFields(f) != Acad::eOk) return f->filerStatus();
  writeCircleGroups(f, m_center, m_radius, m_thickness, m_normal);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dxfInFields(AcDbDxfFiler* f) {
  if (AcDbCurve::dxfInFields(f) != Acad::eOk) return f->filerStatus();
  readCircleGroups(f, m_center, m_radius, m_thickness, m_normal, nullptr, nullptr);
  if (m_radius <= 0) f->setFilerStatus(Acad::eInvalidInput);
  return f->filerStatus();
}

// The circle is already whole, so the extension flags change nothing.
void AcDbCircle::kesPieces(std::vector<KesPiece>& out, bool, bool) const {
  KesPiece p;
  p.kind = KesPiece::kArc;
  p.arc = kesGeArc();
  out.push_back(p);
}

// A part of a circle is an arc. Asking for 0 to 2 pi still gives a full turn, because both ends
// wrap to 0 and sweep() reads that as closed.
AcDbCurve* AcDbCircle::kesSubCurve(double from, double to) const {
  return new AcDbArc(m_center, m_normal, m_radius, from, to);
}
