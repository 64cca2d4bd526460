/*
 * Keeps an elliptical arc as a centre, a unit normal, a major axis vector, an axis ratio and two
 * parameters, and answers curve, snap, grip and filing requests from them. set() takes geometric
 * angles and turns them into parameters; evaluation, drawing and snapping then work on parameters
 * alone. The minor axis is not stored but derived from normal, major axis and ratio at each use,
 * so a change to one of these moves it too. Setting, DXF reading, mirroring and sub-curves pass
 * the pair through orderParams, which puts the end above the start; dwgInFields takes the pair as
 * filed.
 */
#include "platform/cad/AcDbEllipse.h"

#include <cmath>

#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/KesCurveKernel.h"

KES_HOST_CLASS(AcDbEllipse, AcDbCurve, []() -> AcRxObject* { return new AcDbEllipse(); }, "ELLIPSE")

namespace {
double wrap2Pi(double a) {
  // fmod keeps the sign of its argument, so -pi/2 stays -pi/2 here and the next line lifts it to
  // 3*pi/2.
  a = std::fmod(a, AcGe::kTwoPi);
  if (a < 0) a += AcGe::kTwoPi;
  return a;
}

// Parameters from start to end, end above start (a full turn when they coincide).
void orderParams(double& s, double& e) {
  double sweep = e - s;
  // Tested before wrapping, since a sweep of one turn would wrap to 0. For a partial arc from
  // 3*pi/2 to pi/2 the sweep is -pi, which wraps to pi, so the end becomes 5*pi/2.
  bool full = std::fabs(sweep) >= AcGe::kTwoPi - 1e-12 || sweep == 0.0;
  s = wrap2Pi(s);
  e = full ? s + AcGe::kTwoPi : s + wrap2Pi(sweep);
  // A sweep too small to change s when added to it also ends up as a full turn.
  if (e == s) e = s + AcGe::kTwoPi;
}
}  // namespace

// A constructor returns no status: input that set() refuses leaves the member defaults in place.
AcDbEllipse::AcDbEllipse(const AcGePoint3d& c, const AcGeVector3d& n, const AcGeVector3d& major, double ratio,
                         double a0, double a1) {
  set(c, n, major, ratio, a0, a1);
}

Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& c, const AcGeVector3d& n, const AcGeVector3d& major,
                                   double ratio, double a0, double a1) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // All checks come before the first assignment, so a refusal leaves the ellipse as it was. The
  // right angle between normal and major axis is what gives minorAxis its length of major times
  // ratio.
  if (n.isZeroLength() || major.isZeroLength() || ratio <= 0 || ratio > 1 || !n.isPerpendicularTo(major, AcGeTol()))
    return Acad::eInvalidInput;
  m_center = c;
  m_normal = n.normal();
  m_major = major;
  m_ratio = ratio;
  // Taken from the angles, because paramAtAngle returns values within -pi..pi: 0 and 2*pi both
  // land near 0 and no longer show the turn.
  bool full = std::fabs(a1 - a0) >= AcGe::kTwoPi - 1e-12;
  // Needs the new m_ratio, which paramAtAngle divides by. With ratio 0.5 an angle of 45 degrees
  // becomes atan2(1.414, 0.707), about 63.4 degrees.
  m_startParam = paramAtAngle(a0);
  m_endParam = full ? m_startParam + AcGe::kTwoPi : paramAtAngle(a1);
  orderParams(m_startParam, m_endParam);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& c) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_center = c;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double r) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (r <= 0 || r > 1) return Acad::eInvalidInput;
  // The parameters stay, so on an arc the geometric start and end angles shift with the ratio
  // unless they lie on an axis.
  m_ratio = r;
  return Acad::eOk;
}

double AcDbEllipse::paramAtAngle(double a) const { return std::atan2(std::sin(a) / m_ratio, std::cos(a)); }
// Undoes paramAtAngle up to whole turns: a parameter of 5*pi/2 reports the angle pi/2.
double AcDbEllipse::angleAtParam(double p) const { return wrap2Pi(std::atan2(m_ratio * std::sin(p), std::cos(p))); }
double AcDbEllipse::startAngle() const { return angleAtParam(m_startParam); }
double AcDbEllipse::endAngle() const { return angleAtParam(m_endParam); }

Acad::ErrorStatus AcDbEllipse::setStartParam(double p) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_startParam = p;
  // May move both values. On a full ellipse 0..2*pi a start of -1 makes the sweep 2*pi+1, which
  // counts as full, and the pair becomes 2*pi-1 and 4*pi-1.
  orderParams(m_startParam, m_endParam);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setEndParam(double p) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_endParam = p;
  // An end equal to the start means a full turn, not an empty arc.
  orderParams(m_startParam, m_endParam);
  return Acad::eOk;
}

bool AcDbEllipse::isClosed() const { return std::fabs(m_endParam - m_startParam - AcGe::kTwoPi) < 1e-12; }

Acad::ErrorStatus AcDbEllipse::getStartParam(double& p) const { p = m_startParam; return Acad::eOk; }
Acad::ErrorStatus AcDbEllipse::getEndParam(double& p) const { p = m_endParam; return Acad::eOk; }

Acad::ErrorStatus AcDbEllipse::getPointAtParam(double t, AcGePoint3d& pt) const {
  // Out-of-range parameters are refused, not wrapped: on an arc 5*pi/4..9*pi/4, 0 fails though
  // 2*pi names the same point. The slack admits ends that carry rounding.
  if (t < m_startParam - 1e-10 || t > m_endParam + 1e-10) return Acad::eInvalidInput;
  pt = m_center + m_major * std::cos(t) + minorAxis() * std::sin(t);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getFirstDeriv(double t, AcGeVector3d& d) const {
  // Differentiates the expression in getPointAtParam term by term, without its range check, so it
  // also answers beyond the ends.
  d = m_major * -std::sin(t) + minorAxis() * std::cos(t);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getSecondDeriv(double t, AcGeVector3d& d) const {
  d = m_major * -std::cos(t) - minorAxis() * std::sin(t);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getArea(double& area) const {
  if (isClosed()) {
    // pi*a*b with b = a*ratio: a major axis of 10 and a ratio of 0.5 give about 157.08.
    area = AcGe::kPi * m_major.length() * m_major.length() * m_ratio;
    return Acad::eOk;
  }
  return AcDbCurve::getArea(area);
}

bool AcDbEllipse::worldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  const int n = 128;
  AcGePoint3d pts[n + 1];
  // Steps evenly in parameter; i runs to n inclusive so that the last point is the end. The
  // product is already a double when divided, so i / n is never an integer division.
  for (int i = 0; i <= n; ++i) getPointAtParam(m_startParam + (m_endParam - m_startParam) * i / n, pts[i]);
  wd->geometry().polyline(n + 1, pts, &m_normal);
  return true;
}

Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Only a uniform scale keeps the axes perpendicular and m_ratio true.
  if (!m.isUniScaledOrtho()) return Acad::eCannotScaleNonUniformly;
  AcGeMatrix3d lin = m;
  lin.entry[0][3] = lin.entry[1][3] = lin.entry[2][3] = 0.0;
  m_center = m * m_center;
  m_major = m * m_major;
  // Scaled by k, the normal would have length k, and minorAxis would then grow by k twice.
  m_normal = (m * m_normal).normal();
  if (lin.det() < 0) {
    // A reflection reverses the sense of the parameter about the normal.
    double s = -m_endParam, e = -m_startParam;
    // The cross product in minorAxis turns round under a mirror, so negating and swapping the pair
    // keeps the same points: 0..pi/2 becomes -pi/2..0, then 3*pi/2..2*pi.
    m_startParam = s;
    m_endParam = e;
    orderParams(m_startParam, m_endParam);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getOsnapPoints(AcDb::OsnapMode mode, int, const AcGePoint3d& pick, const AcGePoint3d&,
                                              const AcGeMatrix3d&, AcGePoint3dArray& pts, AcDbIntArray&) const {
  AcGePoint3d p;
  switch (mode) {
    case AcDb::kOsModeCen: pts.append(m_center); break;
    case AcDb::kOsModeEnd:
      if (!isClosed()) {
        getStartPoint(p);
        pts.append(p);
        getEndPoint(p);
        pts.append(p);
      }
      break;
    case AcDb::kOsModeQuad:
      for (int k = 0; k < 4; ++k) {
        // Each quadrant is lifted by whole turns to the start or above, then tested against the
        // end. On 5*pi/4..9*pi/4, 0 becomes 2*pi and counts, while pi/2 becomes 5*pi/2 and drops
        // out.
        double t = k * AcGe::kHalfPi;
        while (t < m_startParam) t += AcGe::kTwoPi;
        if (t <= m_endParam && getPointAtParam(t, p) == Acad::eOk) pts.append(p);
      }
      break;
    case AcDb::kOsModeNear: getClosestPointTo(pick, p); pts.append(p); break;
    default: break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getGripPoints(AcGePoint3dArray& pts, AcDbIntArray&, AcDbIntArray&) const {
  // The centre must stay first: moveGripPointsAt knows it by index 0.
  pts.append(m_center);
  pts.append(m_center + m_major);
  pts.append(m_center + minorAxis());
  pts.append(m_center - m_major);
  pts.append(m_center - minorAxis());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  for (int i : indices)
    if (i == 0) m_center += offset;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::dwgOutFields(AcDbDwgFiler* f) const {
  if (AcDbCurve::dwgOutFields(f) != Acad::eOk) return f->filerStatus();
  // dwgInFields reads in this same order; change both together.
  f->writePoint3d(m_center);
  f->writeVector3d(m_normal);
  f->writeVector3d(m_major);
  f->writeDouble(m_ratio);
  f->writeDouble(m_startParam);
  f->writeDouble(m_endParam);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbEllipse::dwgInFields(AcDbDwgFiler* f) {
  if (AcDbCurve::dwgInFields(f) != Acad::eOk) return f->filerStatus();
  f->readPoint3d(&m_center);
  f->readVector3d(&m_normal);
  f->readVector3d(&m_major);
  f->readDouble(&m_ratio);
  f->readDouble(&m_startParam);
  f->readDouble(&m_endParam);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbEllipse::dxfOutFields(AcDbDxfFiler* f) const {
  if (AcDbCurve::dxfOutFields(f) != Acad::eOk) return f->filerStatus();
  f->writeString(AcDb::kDxfSubclass, "AcDbEllipse");
  f->writePoint3d(10, m_center);
  f->writeVector3d(11, m_major);
  f->writeVector3d(210, m_normal);
  f->writeDouble(40, m_ratio);
  // Groups 41 and 42 carry parameters in radians, not geometric angles.
  f->writeDouble(41, m_startParam);
  f->writeDouble(42, m_endParam);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbEllipse::dxfInFields(AcDbDxfFiler* f) {
  if (AcDbCurve::dxfInFields(f) != Acad::eOk) return f->filerStatus();
  while (const KesDxfGroup* g = f->readGroup()) {
    // Extended data goes back to the filer for whoever reads next.
    if (g->code >= 1000) { f->pushBackItem(); break; }
    switch (g->code) {
      case 10: m_center.set(g->point[0], g->point[1], g->point[2]); break;
      case 11: m_major.set(g->point[0], g->point[1], g->point[2]); break;
      case 210: m_normal = kesUnitDirection(g->point); break;
      case 40: m_ratio = g->real; break;
      case 41: m_startParam = g->real; break;
      case 42: m_endParam = g->real; break;
      default: break;
    }
  }
  // A ratio just above 1 (a near-circle whose writer gave the shorter axis as the major one) is
  // the same ellipse read with its axes swapped: the major axis turned a quarter about the normal
  // and lengthened by the ratio, the ratio inverted, the parameters a quarter turn back.
  constexpr double kSwappedRatioMax = 1.05;
  // An excess up to 1e-9 is taken as rounding and kept; above 1.05 the ellipse is refused.
  const bool swapped = m_ratio > 1 + 1e-9 && m_ratio <= kSwappedRatioMax;
  if (m_normal.isZeroLength() || m_major.isZeroLength() || m_ratio <= 0 || (m_ratio > 1 + 1e-9 && !swapped)) {
    f->setFilerStatus(Acad::eInvalidInput);
    return f->filerStatus();
  }
  m_normal.normalize();
  if (swapped) {
    // Uses the old ratio, so it must precede the inversion. Major 10 with ratio 1.02 becomes major
    // 10.2 with ratio 0.980, whose minor axis is 10 again.
    m_major = m_normal.crossProduct(m_major) * m_ratio;
    m_ratio = 1.0 / m_ratio;
    m_startParam -= AcGe::kHalfPi;
    m_endParam -= AcGe::kHalfPi;
  }
  orderParams(m_startParam, m_endParam);
  return f->filerStatus();
}

AcDbCurve* AcDbEllipse::kesSubCurve(double from, double to) const {
  // Fields are copied directly because set() would take from and to as angles. Only geometry is
  // carried over, not layer or colour, and equal parameters give the full ellipse.
  auto* e = new AcDbEllipse();
  e->m_center = m_center;
  e->m_normal = m_normal;
  e->m_major = m_major;
  e->m_ratio = m_ratio;
  e->m_startParam = from;
  e->m_endParam = to;
  orderParams(e->m_startParam, e->m_endParam);
  return e;
}
