/*
 * Six planar curves, each described by a local shape and a range s0 to s1 of its own variable. A
 * parameter t from 0 to 1 is mapped linearly onto s, LocalShape gives the point in the curve's
 * frame, and Place turns and moves it into the drawing. The way back from a point uses the
 * distance to the origin for the Archimedes spiral, cycloid and involute, and ToLocal with a
 * formula for the other three. Trimming and reversing change the range and leave the shape values
 * alone, while scaling and mirroring also have to adjust what each class stores.
 */
#include "standalone/model/AcGeParamCurves.h"

#include <cmath>
#include <cstring>

#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeMath.h"

IMPLEMENT_SERIAL(CAcGeParamArchimedes, CAcGeParamCommon, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcGeParamCycloid, CAcGeParamCommon, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcGeParamEllipse, CAcGeParamCommon, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcGeParamHyperbola, CAcGeParamCommon, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcGeParamInvolute, CAcGeParamCommon, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CAcGeParamParabola, CAcGeParamCommon, VERSIONABLE_SCHEMA | 1)

namespace {
// With base x 10, point x 14 and factor 0.5 the result is 12. The ScaleBy methods move the origin
// this way and scale their shape values separately; a uniform scale needs no change of rotation.
CAcGePoint2d ScaleAbout(const CAcGePoint2d& p, double bx, double by, double f) {
  return CAcGePoint2d(bx + (p.x - bx) * f, by + (p.y - by) * f);
}

// Deepest halving of the involute's arc fit; a guard against values that never become flat.
constexpr int kMaxArcFitDepth = 40;
}  // namespace

// ---- shared frame ----

CAcGeParamRanged& CAcGeParamRanged::operator=(const CAcGeParamRanged& o) {
  // The defaulted assignments of the six curves pass through here, so a field added to the shared
  // frame has to be copied here as well.
  CAcGeParamCommon::operator=(o);
  m_doS0 = o.m_doS0;
  m_doS1 = o.m_doS1;
  return *this;
}

// The start stays: a range 2 to 6 trimmed at t = 0.25 ends at s = 3. Afterwards t runs over the
// shortened range, so a parameter taken before the trim no longer names the same point.
BOOL CAcGeParamRanged::TrimEndAt(double t) {
  if (t < 0.0 || t > 1.0) return 0;
  m_doS1 = m_doS0 + t * (m_doS1 - m_doS0);
  return 1;
}

// The end stays: 2 to 6 trimmed at 0.25 becomes 3 to 6. When both ends are trimmed, the second t
// has to be given in terms of the range left by the first.
BOOL CAcGeParamRanged::TrimStartAt(double t) {
  if (t < 0.0 || t > 1.0) return 0;
  m_doS0 = m_doS0 + t * (m_doS1 - m_doS0);
  return 1;
}

// After this s0 may be larger than s1, so code that needs an ordered interval has to sort the two
// itself, as ParamByRadius does.
BOOL CAcGeParamRanged::Reverse() {
  const double s = m_doS0;
  m_doS0 = m_doS1;
  m_doS1 = s;
  return 1;
}

BOOL CAcGeParamRanged::GetPointAtParam(double t, CAcGePoint2d& pt) {
  if (t > 1.0) t = 1.0;
  if (t < 0.0) t = 0.0;
  const CAcGePoint2d c = LocalShape(m_doS0 + t * (m_doS1 - m_doS0));
  pt = Place(c.x, c.y);
  return 1;
}

BOOL CAcGeParamRanged::UpdateExtents() { return UpdateSampledExtents(); }

// A reversed range works too, because the signs cancel: s0 = 4, s1 = 2 and s = 3 give -1 / -2 =
// 0.5.
double CAcGeParamRanged::ParamOfValue(double s) const {
  const double span = m_doS1 - m_doS0;
  return span != 0.0 ? (s - m_doS0) / span : 0.0;
}

// Finds s by bisection on the distance to the origin. Rotation does not alter that distance, so
// the point need not be taken into the local frame. The direction of the point is ignored: two
// points equally far from the origin get the same t.
BOOL CAcGeParamRanged::ParamByRadius(const CAcGePoint2d& pt, double& t) const {
  const double d = pt.DistanceTo(m_ptOrigin);
  auto radius = [this](double s) {
    const CAcGePoint2d c = LocalShape(s);
    return std::sqrt(c.x * c.x + c.y * c.y);
  };
  double lo = m_doS0 < m_doS1 ? m_doS0 : m_doS1;
  double hi = m_doS0 < m_doS1 ? m_doS1 : m_doS0;
  const double rLo = radius(lo), rHi = radius(hi);
  const double rMin = rLo < rHi ? rLo : rHi, rMax = rLo < rHi ? rHi : rLo;
  if (d < rMin) {
    t = ParamOfValue(lo);
    return 1;
  }
  if (d > rMax) {
    t = ParamOfValue(hi);
    return 1;
  }
  double mid = (lo + hi) / 2.0;
  // For a spiral with coefficient 1 and range 0 to 2*pi, a point at distance pi matches the first
  // midpoint and gives t = 0.5. The cap of 2000 rounds ends the search when rounding keeps the
  // distance from coming within 0.00001.
  for (int i = 0; i < 2000 && std::fabs(radius(mid) - d) > 0.00001; ++i) {
    const bool beyond = radius(mid) > d;
    // The distance grows with the size of s, so the far end is the one with the larger absolute
    // value. On a negative range that is lo, and the half to drop changes sides.
    if (std::fabs(lo) < std::fabs(hi)) {
      (beyond ? hi : lo) = mid;
    } else {
      (beyond ? lo : hi) = mid;
    }
    mid = (lo + hi) / 2.0;
  }
  double w = ParamOfValue(mid);
  const double tol = AcGePointTol();
  // The search stops near a value, not on it; snapping lets the curve's ends come back as exactly
  // 0 and 1.
  if (std::fabs(w) < tol) w = 0.0;
  if (std::fabs(w - 1.0) < tol) w = 1.0;
  t = w;
  return 1;
}

// Both directions must use the same order and offsets: s0 at 0, s1 at 8, then the class's values
// from 16 in steps of 8. The 64-byte block therefore has room for at most six values. The values
// pointer is read when storing and written when loading.
void CAcGeParamRanged::SerializeBlocks(CArchive& ar, double* values, int nValues) {
  CAcGeParamCommon::Serialize(ar);
  BYTE block[kAcGeParamBlockSize];
  if (ar.IsStoring()) {
    // Bytes past the last value go to the archive too, so they are zeroed first.
    std::memset(block, 0, sizeof block);
    acge::PutField<double>(block, 0, m_doS0);
    acge::PutField<double>(block, 8, m_doS1);
    for (int i = 0; i < nValues; ++i) acge::PutField<double>(block, 16 + 8 * i, values[i]);
    ar.Write(block, sizeof block);
  } else {
    acge::ReadBlock(ar, block, sizeof block);
    m_doS0 = acge::GetField<double>(block, 0);
    m_doS1 = acge::GetField<double>(block, 8);
    for (int i = 0; i < nValues; ++i) values[i] = acge::GetField<double>(block, 16 + 8 * i);
  }
}

// ---- Archimedes spiral ----

CAcGeParamArchimedes::CAcGeParamArchimedes() : CAcGeParamRanged(0.0, kAcGe2Pi), m_doCoef(1.0) {}
void CAcGeParamArchimedes::Serialize(CArchive& ar) { SerializeBlocks(ar, &m_doCoef, 1); }
CAcGeCurve2d* CAcGeParamArchimedes::Clone() const { return new CAcGeParamArchimedes(*this); }

void CAcGeParamArchimedes::ScaleBy(double bx, double by, double f) {
  m_ptOrigin = ScaleAbout(m_ptOrigin, bx, by, f);
  m_doCoef *= f;
}

BOOL CAcGeParamArchimedes::GetParamAtPoint(const CAcGePoint2d& pt, double& t) { return ParamByRadius(pt, t); }

// The distance from the origin is the coefficient times s, and s is also the polar angle:
// coefficient 1 and s = pi give (-pi, 0).
CAcGePoint2d CAcGeParamArchimedes::LocalShape(double s) const {
  return CAcGePoint2d(m_doCoef * s * std::cos(s), m_doCoef * s * std::sin(s));
}

// c(-s) is c(s) reflected in the local y axis: with the range negated, half a turn more makes
// the exact mirror image.
void CAcGeParamArchimedes::MirrorShape() {
  m_doS0 = -m_doS0;
  m_doS1 = -m_doS1;
  m_doRotation += kAcGePi;
  WrapRotation();
}

// ---- cycloid ----

CAcGeParamCycloid::CAcGeParamCycloid() : CAcGeParamRanged(0.0, kAcGe2Pi), m_doRadius(1.0) {}
void CAcGeParamCycloid::Serialize(CArchive& ar) { SerializeBlocks(ar, &m_doRadius, 1); }
CAcGeCurve2d* CAcGeParamCycloid::Clone() const { return new CAcGeParamCycloid(*this); }

void CAcGeParamCycloid::ScaleBy(double bx, double by, double f) {
  m_ptOrigin = ScaleAbout(m_ptOrigin, bx, by, f);
  m_doRadius *= f;
}

BOOL CAcGeParamCycloid::GetParamAtPoint(const CAcGePoint2d& pt, double& t) { return ParamByRadius(pt, t); }

// One arch takes s from 0 to 2*pi. With radius 1 it starts at (0, 0), peaks at (pi, 2) and comes
// down at (2*pi, 0).
CAcGePoint2d CAcGeParamCycloid::LocalShape(double s) const {
  return CAcGePoint2d(m_doRadius * (s - std::sin(s)), m_doRadius * (1.0 - std::cos(s)));
}

// As the spiral: c(-s) is the reflection in the local y axis.
void CAcGeParamCycloid::MirrorShape() {
  m_doS0 = -m_doS0;
  m_doS1 = -m_doS1;
  m_doRotation += kAcGePi;
  WrapRotation();
}

// ---- ellipse ----

CAcGeParamEllipse::CAcGeParamEllipse() : CAcGeParamRanged(0.0, kAcGe2Pi), m_doA(200.0), m_doB(300.0) {}

// The two semi-axes travel through a local array, since SerializeBlocks takes consecutive values.
// Copying them back matters when loading and changes nothing when storing.
void CAcGeParamEllipse::Serialize(CArchive& ar) {
  double values[2] = {m_doA, m_doB};
  SerializeBlocks(ar, values, 2);
  m_doA = values[0];
  m_doB = values[1];
}

CAcGeCurve2d* CAcGeParamEllipse::Clone() const { return new CAcGeParamEllipse(*this); }

BOOL CAcGeParamEllipse::UpdateExtents() {
  // No point of the ellipse lies farther from the origin than the larger semi-axis, so this square
  // holds it at any rotation and for any range. Semi-axes 200 and 300 give a square 600 wide.
  const double m = std::fabs(m_doA) > std::fabs(m_doB) ? std::fabs(m_doA) : std::fabs(m_doB);
  m_extents.Set(m_ptOrigin.x - m, m_ptOrigin.y - m, m_ptOrigin.x + m, m_ptOrigin.y + m);
  return 1;
}

void CAcGeParamEllipse::ScaleBy(double bx, double by, double f) {
  m_ptOrigin = ScaleAbout(m_ptOrigin, bx, by, f);
  m_doA *= f;
  m_doB *= f;
}

BOOL CAcGeParamEllipse::GetParamAtPoint(const CAcGePoint2d& pt, double& t) {
  // A flattened ellipse or an empty range has no parameter to give.
  if (m_doA == 0.0 || m_doB == 0.0 || m_doS1 == m_doS0) return 0;
  const CAcGePoint2d l = ToLocal(pt);
  // Dividing by the semi-axes turns the ellipse into a unit circle, where the angle of the point
  // is the curve variable itself.
  double phi = CAcGeVector2d(l.x / m_doA, l.y / m_doB).Angle();
  const double angTol = AcGeDocTolerance().m_doAngleTol;
  // The sine of half the difference is also zero for a full turn, so an angle of 0 matches a range
  // end of 2*pi. On a range 0 to 2*pi both tests match at the seam, and the second one wins with t
  // = 1.
  if (std::asin(std::sin(std::fabs(phi - m_doS0) / 2.0)) <= angTol) phi = m_doS0;
  if (std::asin(std::sin(std::fabs(phi - m_doS1) / 2.0)) <= angTol) phi = m_doS1;
  double w = (phi - m_doS0) / (m_doS1 - m_doS0);
  const double tol = AcGePointTol();
  if (std::fabs(w) < tol) w = 0.0;
  if (std::fabs(w - 1.0) < tol) w = 1.0;
  t = w;
  return 1;
}

// Except on the axes, s is not the polar angle of an unequal ellipse: semi-axes 200 and 300 with s
// = pi/4 give about (141, 212), which lies at 56 degrees.
CAcGePoint2d CAcGeParamEllipse::LocalShape(double s) const {
  return CAcGePoint2d(m_doA * std::cos(s), m_doB * std::sin(s));
}

// Negating s flips only local y, so the negated range yields the reflection in the local x axis.
// The start stays the start.
void CAcGeParamEllipse::MirrorShape() {
  m_doS0 = -m_doS0;
  m_doS1 = -m_doS1;
}

// ---- hyperbola ----

CAcGeParamHyperbola::CAcGeParamHyperbola() : CAcGeParamRanged(0.0, 1.0), m_doA(10.0), m_doB(10.0) {}

void CAcGeParamHyperbola::Serialize(CArchive& ar) {
  double values[2] = {m_doA, m_doB};
  SerializeBlocks(ar, values, 2);
  m_doA = values[0];
  m_doB = values[1];
}

CAcGeCurve2d* CAcGeParamHyperbola::Clone() const { return new CAcGeParamHyperbola(*this); }

void CAcGeParamHyperbola::ScaleBy(double bx, double by, double f) {
  m_ptOrigin = ScaleAbout(m_ptOrigin, bx, by, f);
  m_doA *= f;
  m_doB *= f;
}

// Uses local y alone, so the point's local x has no influence. The result is not clamped: a point
// beyond an end gives t below 0 or above 1. With b = 10, range 0 to 1 and local y = 10, s is pi/4
// and t about 0.785.
BOOL CAcGeParamHyperbola::GetParamAtPoint(const CAcGePoint2d& pt, double& t) {
  if (m_doB == 0.0 || m_doS1 == m_doS0) return 0;
  const CAcGePoint2d l = ToLocal(pt);
  t = (std::atan(l.y / m_doB) - m_doS0) / (m_doS1 - m_doS0);
  return 1;
}

namespace {
// The limit lies below pi/2, about 1.5708, where the cosine reaches zero and LocalShape would run
// off to infinity.
double ClampHyperbolaValue(double v) { return v < -1.5 ? -1.5 : (v > 1.5 ? 1.5 : v); }
}  // namespace

void CAcGeParamHyperbola::SetStartParam(double v) {
  v = ClampHyperbolaValue(v);
  if (std::fabs(m_doS1 - v) < 0.01) v = m_doS1 + 0.01;
  m_doS0 = v;
}

void CAcGeParamHyperbola::SetEndParam(double v) {
  v = ClampHyperbolaValue(v);
  // The gap keeps the range from becoming empty, which GetParamAtPoint could not divide by: s0 =
  // 0.5 and v = 0.505 give s1 = 0.51.
  if (std::fabs(v - m_doS0) < 0.01) v = m_doS0 + 0.01;
  m_doS1 = v;
}

// Written so that a value that is not a number fails the comparison and becomes 1 as well.
void CAcGeParamHyperbola::SetA(double v) { m_doA = v >= 1.0 ? v : 1.0; }
void CAcGeParamHyperbola::SetB(double v) { m_doB = v >= 1.0 ? v : 1.0; }

// While s stays within 1.5 either way the cosine is positive, so only the branch on the side of
// positive local x is drawn, with its vertex (a, 0) at s = 0.
CAcGePoint2d CAcGeParamHyperbola::LocalShape(double s) const {
  return CAcGePoint2d(m_doA / std::cos(s), m_doB * std::tan(s));
}

void CAcGeParamHyperbola::MirrorShape() {
  m_doS0 = -m_doS0;
  m_doS1 = -m_doS1;
}

// ---- involute ----

CAcGeParamInvolute::CAcGeParamInvolute() : CAcGeParamRanged(0.0, kAcGe2Pi), m_doRadius(1.0) {}
void CAcGeParamInvolute::Serialize(CArchive& ar) { SerializeBlocks(ar, &m_doRadius, 1); }
CAcGeCurve2d* CAcGeParamInvolute::Clone() const { return new CAcGeParamInvolute(*this); }

void CAcGeParamInvolute::ScaleBy(double bx, double by, double f) {
  m_ptOrigin = ScaleAbout(m_ptOrigin, bx, by, f);
  m_doRadius *= f;
}

BOOL CAcGeParamInvolute::GetParamAtPoint(const CAcGePoint2d& pt, double& t) { return ParamByRadius(pt, t); }

// At s = 0 the point lies on the base circle at (r, 0). Its distance from the origin is r * sqrt(1
// + s * s), which is the steady growth that ParamByRadius searches on.
CAcGePoint2d CAcGeParamInvolute::LocalShape(double s) const {
  return CAcGePoint2d(m_doRadius * (std::cos(s) + s * std::sin(s)), m_doRadius * (std::sin(s) - s * std::cos(s)));
}

void CAcGeParamInvolute::MirrorShape() {
  m_doS0 = -m_doS0;
  m_doS1 = -m_doS1;
}

// Either test is enough: the two ends are nearly equally far from a point on the base circle, or
// the chord is short. Both limits are plain lengths and do not scale with the radius.
BOOL CAcGeParamInvolute::IsFlatForArc() const {
  const double u = std::tan(m_doS0);
  const CAcGePoint2d q(m_doRadius * std::cos(u), m_doRadius * std::sin(u));
  const CAcGePoint2d s = LocalShape(m_doS0), e = LocalShape(m_doS1);
  if (std::fabs(e.DistanceTo(q) - s.DistanceTo(q)) < 0.01) return 1;
  return e.DistanceTo(s) < 0.1 ? 1 : 0;
}

void CAcGeParamInvolute::AppendArcs(CAcGeArc2dArray& arcs) const { AppendArcs(arcs, 0); }

// Splits the range at its middle until a piece passes the test, then lays an arc through that
// piece's start, middle and end. The range 0 to 2*pi is first cut at pi, then each half at its own
// middle.
void CAcGeParamInvolute::AppendArcs(CAcGeArc2dArray& arcs, int depth) const {
  const double mid = (m_doS0 + m_doS1) / 2.0;
  if (IsFlatForArc() || depth >= kMaxArcFitDepth) {
    const CAcGePoint2d s = LocalShape(m_doS0), m = LocalShape(mid), e = LocalShape(m_doS1);
    arcs.Add(CAcGeArc2d(Place(s.x, s.y), Place(m.x, m.y), Place(e.x, e.y)));
    return;
  }
  // The halves are copies, so this curve stays unchanged. Both use the same mid, so neighbouring
  // arcs meet, and doing the first half first keeps the arcs in curve order.
  CAcGeParamInvolute first(*this), second(*this);
  first.m_doS1 = mid;
  second.m_doS0 = mid;
  first.AppendArcs(arcs, depth + 1);
  second.AppendArcs(arcs, depth + 1);
}

// ---- parabola ----

CAcGeParamParabola::CAcGeParamParabola() : CAcGeParamRanged(0.0, 1.0), m_doCoef(1.0) {}
void CAcGeParamParabola::Serialize(CArchive& ar) { SerializeBlocks(ar, &m_doCoef, 1); }
CAcGeCurve2d* CAcGeParamParabola::Clone() const { return new CAcGeParamParabola(*this); }

// Here s is local x, so the range scales with the factor and the coefficient against it.
// Coefficient 2 over 0 to 1 scaled by 2 becomes 1 over 0 to 2, and the end moves from (1, 2) to
// (2, 4).
void CAcGeParamParabola::ScaleBy(double bx, double by, double f) {
  m_ptOrigin = ScaleAbout(m_ptOrigin, bx, by, f);
  // A zero factor would divide by zero: the shape is kept as it is.
  if (f != 0.0) m_doCoef /= f;
  m_doS0 *= f;
  m_doS1 *= f;
}

void CAcGeParamParabola::RotateBy(const CAcGePoint2d& centre, double angle) {
  m_ptOrigin.RotateBy(angle, centre);
  m_doRotation += angle;
  WrapRotation();
}

// Does not clamp as the shared version does: a t just outside 0 to 1 is extrapolated.
// GetParamAtPoint can return such a t, because its range test has a tolerance too.
BOOL CAcGeParamParabola::GetPointAtParam(double t, CAcGePoint2d& pt) {
  const double tol = AcGePointTol();
  if (t < -tol || t > 1.0 + tol) return 0;
  const CAcGePoint2d c = LocalShape(m_doS0 + t * (m_doS1 - m_doS0));
  pt = Place(c.x, c.y);
  return 1;
}

BOOL CAcGeParamParabola::GetParamAtPoint(const CAcGePoint2d& pt, double& t) {
  const double tol = AcGePointTol();
  if (std::fabs(m_doS0 - m_doS1) < tol) return 0;
  const CAcGePoint2d l = ToLocal(pt);
  const double k = m_doCoef;
  auto inRange = [&](double x) {
    return std::fabs(x - (m_doS0 + m_doS1) / 2.0) < std::fabs(m_doS1 - m_doS0) / 2.0 + tol;
  };
  double x = 0.0;
  if (k == 0.0) {
    // A parabola without curvature is the local x axis: the foot of the perpendicular.
    if (!inRange(l.x)) return 0;
    x = l.x;
  } else {
    const double w = 1.0 / (2.0 * k);
    // Intersects the parabola with the line of slope -w through the point; a point on the curve is
    // itself one of the solutions. For k = 0.5 and the point (1, 0.5), w is 1, disc is 4 and the
    // solutions are 1 and -3. A disc within the tolerance of zero counts as a single touching
    // point.
    double disc = w * w + 4.0 * k * (l.y + w * l.x);
    if (std::fabs(disc) < tol) disc = 0.0;
    if (disc < 0.0) return 0;
    const double xa = (std::sqrt(disc) - w) / (2.0 * k);
    const double xb = (-w - std::sqrt(disc)) / (2.0 * k);
    const bool aIn = inRange(xa), bIn = inRange(xb);
    // When both crossings lie on the trimmed piece, the one nearer to the point is taken.
    if (aIn && bIn) {
      const double da = CAcGePoint2d(xa, k * xa * xa).DistanceTo(l);
      const double db = CAcGePoint2d(xb, k * xb * xb).DistanceTo(l);
      x = da < db ? xa : xb;
    } else if (aIn) {
      x = xa;
    } else if (bIn) {
      x = xb;
    } else {
      return 0;
    }
  }
  t = (x - m_doS0) / (m_doS1 - m_doS0);
  return 1;
}

CAcGePoint2d CAcGeParamParabola::LocalShape(double s) const { return CAcGePoint2d(s, m_doCoef * s * s); }

// The curve is y = k * x * x, so flipping local y only changes the sign of k. The range is in x
// and stays.
void CAcGeParamParabola::MirrorShape() { m_doCoef = -m_doCoef; }
