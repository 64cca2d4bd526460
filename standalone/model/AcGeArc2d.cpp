/*
 * Represents a circular arc as centre, radius, start angle, end angle and direction, with a
 * parameter t running from 0 at the start to 1 at the end whichever way the arc turns. Points,
 * distances and trims are worked out from the sweep, which is derived from the two angles and the
 * direction on each call. The constructions from points or a bulge reduce to a centre and two
 * angles, then normalise the angles and refresh the cached box. That box is stored separately, so
 * it is current only after UpdateExtents has run on the latest fields.
 */
#include "standalone/model/AcGeArc2d.h"

#include <cmath>
#include <cstring>

#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"

IMPLEMENT_SERIAL(CAcGeArc2d, CAcGeCurve2d, VERSIONABLE_SCHEMA | 1)

namespace {
// Folds an angle by whole turns: -pi/2 becomes 3*pi/2 and 5*pi becomes pi. Exactly 2*pi is kept,
// because a full circle is stored as 0 to 2*pi and folding its end to 0 would leave no sweep.
double NormalizeAngle(double a) {
  if (a < 0.0 || a > kAcGe2Pi) {
    a = std::fmod(a, kAcGe2Pi);
    if (a < 0.0) a += kAcGe2Pi;
  }
  return a;
}

// The counter-clockwise sweep from start to end, in [0, 2*pi].
double CcwSpan(double start, double end) {
  // At most one turn is added or taken off, so both angles should already lie in [0, 2*pi]. From
  // 3*pi/2 to pi/2 the difference is -pi, which gives a span of pi.
  double b = end - start;
  if (b < 0.0) b += kAcGe2Pi;
  if (b > kAcGe2Pi) b -= kAcGe2Pi;
  return b;
}

// Deepest halving of FitRotate; a guard against input that never becomes flat (NaN, infinities).
constexpr int kMaxFitDepth = 40;
constexpr double kFitDeviation = 0.005;
// How far a radius worked out from drawn points may fall short of the radius drawn.
constexpr double kRadiusRounding = 1e-9;
}  // namespace

// MFC's general template files the raw bytes of the elements, which for a class with virtual
// functions would include its vtable pointer, so each arc writes its own fields.
template <>
void SerializeElements<CAcGeArc2d>(CArchive& ar, CAcGeArc2d* pElements, int nCount) {
  for (int i = 0; i < nCount; ++i) pElements[i].Serialize(ar);
}

CAcGeArc2d::CAcGeArc2d()
    : m_nDirection(1), m_doRadius(0.0), m_doStartAngle(0.0), m_doEndAngle(0.0) {
  UpdateExtents();
}

// The base part is default-constructed, so the box has to be copied by hand; a field added to the
// class must be added here and in the assignment too.
CAcGeArc2d::CAcGeArc2d(const CAcGeArc2d& o)
    : CAcGeCurve2d(), m_nDirection(o.m_nDirection), m_doRadius(o.m_doRadius),
      m_doStartAngle(o.m_doStartAngle), m_doEndAngle(o.m_doEndAngle), m_ptCenter(o.m_ptCenter) {
  m_extents = o.m_extents;
}

CAcGeArc2d& CAcGeArc2d::operator=(const CAcGeArc2d& o) {
  m_nDirection = o.m_nDirection;
  m_doRadius = o.m_doRadius;
  m_doStartAngle = o.m_doStartAngle;
  m_doEndAngle = o.m_doEndAngle;
  m_ptCenter = o.m_ptCenter;
  UpdateExtents();
  return *this;
}

CAcGeArc2d::CAcGeArc2d(const CAcGePoint2d& centre, double radius, double startAngle, double endAngle,
                       INT direction)
    : m_nDirection(direction), m_doRadius(radius), m_doStartAngle(startAngle), m_doEndAngle(endAngle),
      m_ptCenter(centre) {
  NormalizeAngles();
  UpdateExtents();
}

CAcGeArc2d::CAcGeArc2d(const CAcGePoint2d& start, const CAcGePoint2d& mid, const CAcGePoint2d& end)
    : m_nDirection(1), m_doRadius(0.0), m_doStartAngle(0.0), m_doEndAngle(0.0) {
  SetFromThreePoints(start, mid, end);
}

CAcGeArc2d::CAcGeArc2d(const CAcGePoint2d& start, const CAcGePoint2d& end, double bulge)
    : m_nDirection(1), m_doRadius(0.0), m_doStartAngle(0.0), m_doEndAngle(0.0) {
  SetFromStartEndBulge(start, end, bulge);
}

void CAcGeArc2d::Serialize(CArchive& ar) {
  CAcGeCurve2d::Serialize(ar);
  BYTE block[128];
  if (ar.IsStoring()) {
    // Clearing the block first makes the bytes after the centre image file as zeros rather than
    // stack contents.
    std::memset(block, 0, sizeof block);
    acge::PutField<int32_t>(block, 0, m_nDirection);
    acge::PutField<double>(block, 4, m_doRadius);
    acge::PutField<double>(block, 12, m_doStartAngle);
    acge::PutField<double>(block, 20, m_doEndAngle);
    m_ptCenter.PutImage(block + 28, 0);
    ar.Write(block, sizeof block);
  } else {
    acge::ReadBlock(ar, block, sizeof block);
    // The offsets are packed, with doubles starting at byte 4, and must match those of the storing
    // branch. The angles are taken as filed, without normalising.
    m_nDirection = acge::GetField<int32_t>(block, 0);
    m_doRadius = acge::GetField<double>(block, 4);
    m_doStartAngle = acge::GetField<double>(block, 12);
    m_doEndAngle = acge::GetField<double>(block, 20);
    m_ptCenter.GetImage(block + 28);
  }
}

// Clockwise from pi/2 to 0 the difference is -pi/2 and the sweep pi/2; clockwise from 0 to pi/2 it
// is the long way round, 3*pi/2. A clockwise full turn therefore needs an end 2*pi below the
// start, while a counter-clockwise one needs it 2*pi above. Equal angles sweep nothing in either
// direction.
double CAcGeArc2d::Sweep() const {
  const double d = m_doEndAngle - m_doStartAngle;
  if (m_nDirection) return d > 0.0 ? kAcGe2Pi - d : std::fabs(d);
  return d < 0.0 ? d + kAcGe2Pi : d;
}

BOOL CAcGeArc2d::GetSweepAngle(double& sweep) {
  sweep = Sweep();
  return 1;
}

void CAcGeArc2d::NormalizeAngles() {
  m_doStartAngle = NormalizeAngle(m_doStartAngle);
  m_doEndAngle = NormalizeAngle(m_doEndAngle);
}

void CAcGeArc2d::SetStartAngle(double a) {
  m_doStartAngle = a;
  NormalizeAngles();
}

void CAcGeArc2d::SetEndAngle(double a) {
  m_doEndAngle = a;
  NormalizeAngles();
}

// Only the direction from the centre counts, not the distance, so the centre must be set before
// these are called.
void CAcGeArc2d::SetStartAngleFromPoint(const CAcGePoint2d& pt) { m_doStartAngle = (pt - m_ptCenter).Angle(); }
void CAcGeArc2d::SetEndAngleFromPoint(const CAcGePoint2d& pt) { m_doEndAngle = (pt - m_ptCenter).Angle(); }

void CAcGeArc2d::GetPointAtAngle(double angle, CAcGePoint2d& pt) const {
  pt = CAcGePoint2d(m_ptCenter.x + m_doRadius * std::cos(angle), m_ptCenter.y + m_doRadius * std::sin(angle));
}

// Measures the angle counter-clockwise from the start and compares it with the span to the end.
// For a clockwise arc the points on it lie beyond that span: from pi/2 to 0, b is 3*pi/2, and the
// angle pi/4 gives c = 7*pi/4, so t = (pi/4) / (pi/2) = 0.5. An angle off the arc returns 0 and
// leaves t alone.
BOOL CAcGeArc2d::GetParamAtAngle(double angle, double& t) const {
  const double b = CcwSpan(m_doStartAngle, m_doEndAngle);
  double c = angle - m_doStartAngle;
  if (m_nDirection) {
    // The start angle itself becomes a whole turn here, which the formula below maps to t = 0.
    if (c <= 0.0) c += kAcGe2Pi;
    if (c > kAcGe2Pi) c -= kAcGe2Pi;
    if (!(b <= c)) return 0;
    const double span = kAcGe2Pi - b;  // the clockwise sweep
    // A clockwise arc that sweeps nothing holds only its start angle.
    t = span > 0.0 ? (kAcGe2Pi - c) / span : 0.0;
    return 1;
  }
  // An angle a rounding below the start stays slightly negative instead of wrapping to nearly a
  // full turn, which would put it off the arc.
  if (c < -AcGePointTol()) c += kAcGe2Pi;
  if (c > kAcGe2Pi) c -= kAcGe2Pi;
  if (!(c <= b)) return 0;
  t = b > 0.0 ? c / b : 0.0;
  return 1;
}

void CAcGeArc2d::GetQuadrantPoints(CAcGePoint2dArray& pts) const {
  for (int i = 0; i < 4; ++i) {
    CAcGePoint2d p;
    GetPointAtAngle(i * kAcGePi / 2.0, p);
    pts.Add(p);
  }
}

// The box spans the two end points and whichever axis extremes the arc passes through. A
// counter-clockwise arc of radius 1 from pi/4 to 3*pi/4 reaches only the one at pi/2, which raises
// the top from about 0.707 to 1.
BOOL CAcGeArc2d::UpdateExtents() {
  CAcGePoint2d s, e;
  if (!GetStartPoint(s) || !GetEndPoint(e)) return 0;
  CAcGeExtents2d box;
  box.Set(s.x, s.y, e.x, e.y);
  for (int i = 0; i < 4; ++i) {
    const double a = i * kAcGePi / 2.0;
    double t = 0.0;
    if (!GetParamAtAngle(a, t)) continue;
    CAcGePoint2d q;
    GetPointAtAngle(a, q);
    CAcGeExtents2d qb;
    qb.Set(q.x, q.y, q.x, q.y);
    box.Union(qb);
  }
  m_extents = box;
  return 1;
}

CAcGeCurve2d* CAcGeArc2d::Clone() const { return new CAcGeArc2d(*this); }

void CAcGeArc2d::TranslateBy(const CAcGeVector2d& v) { m_ptCenter.TranslateBy(v); }

void CAcGeArc2d::ScaleBy(double baseX, double baseY, double factor) {
  m_ptCenter = CAcGePoint2d(baseX + (m_ptCenter.x - baseX) * factor, baseY + (m_ptCenter.y - baseY) * factor);
  m_doRadius *= factor;
}

void CAcGeArc2d::Mirror(CAcGeCurve2d& axis) {
  // A reflection turns clockwise into counter-clockwise, so the direction flips along with the
  // angles.
  m_nDirection = m_nDirection ? 0 : 1;
  m_ptCenter.Mirror(axis);
  CAcGePoint2d s, e;
  if (axis.GetStartPoint(s) && axis.GetEndPoint(e)) {
    const double a = (e - s).Angle();
    // Reflecting a direction in an axis at angle a maps it to 2a minus itself: in a horizontal
    // axis, pi/2 becomes -pi/2, which is then normalised to 3*pi/2.
    m_doStartAngle = 2.0 * a - m_doStartAngle;
    m_doEndAngle = 2.0 * a - m_doEndAngle;
  }
  NormalizeAngles();
  UpdateExtents();
}

void CAcGeArc2d::RotateBy(const CAcGePoint2d& centre, double angle) {
  m_ptCenter.RotateBy(angle, centre);
  m_doStartAngle += angle;
  m_doEndAngle += angle;
  NormalizeAngles();
  UpdateExtents();
}

BOOL CAcGeArc2d::TrimEndAt(double t) {
  if (m_nDirection) {
    // Moves the end back towards the start by the part cut off. Clockwise from pi/2 to 0 with t =
    // 0.5, the end rises by pi/4 to pi/4.
    m_doEndAngle += (1.0 - t) * Sweep();
    if (m_doEndAngle > kAcGe2Pi) m_doEndAngle -= kAcGe2Pi;
  } else {
    // The end may pass 2*pi and is not folded; the sweep still comes out right because it depends
    // on the difference of the angles.
    m_doEndAngle = m_doStartAngle + t * Sweep();
  }
  return 1;
}

BOOL CAcGeArc2d::TrimStartAt(double t) {
  // Has to be tested before the start angle moves, since afterwards the difference no longer tells
  // a full turn from a partial arc.
  const bool fullTurn = std::fabs(std::fabs(m_doEndAngle - m_doStartAngle) - kAcGe2Pi) <= 0.000001;
  const double newStart = m_doStartAngle + t * SignedSweep();
  m_doStartAngle = newStart;
  if (fullTurn) {
    // Still a full turn, now beginning at the new start.
    if (m_nDirection) {
      // The angles are deliberately left a whole turn apart and not normalised: with a new start
      // of pi they are pi and -pi, and folding would make them equal and the sweep zero.
      m_doEndAngle = newStart - kAcGe2Pi;
    } else {
      m_doEndAngle = newStart;
      m_doStartAngle = newStart - kAcGe2Pi;
    }
  }
  UpdateExtents();
  return 1;
}

// Swapping the angles and the direction together keeps the same points and the same sweep. A full
// circle from 0 to 2*pi becomes a clockwise one from 2*pi to 0, still a full turn.
BOOL CAcGeArc2d::Reverse() {
  const double a = m_doStartAngle;
  m_doStartAngle = m_doEndAngle;
  m_doEndAngle = a;
  m_nDirection = m_nDirection ? 0 : 1;
  NormalizeAngles();
  return 1;
}

BOOL CAcGeArc2d::GetStartParam(double& t) { t = 0.0; return 1; }
BOOL CAcGeArc2d::GetEndParam(double& t) { t = 1.0; return 1; }
BOOL CAcGeArc2d::GetStartPoint(CAcGePoint2d& pt) { return GetPointAtParam(0.0, pt); }
BOOL CAcGeArc2d::GetEndPoint(CAcGePoint2d& pt) { return GetPointAtParam(1.0, pt); }

BOOL CAcGeArc2d::GetPointAtParam(double t, CAcGePoint2d& pt) {
  if (t < 0.0) t = 0.0;
  if (t > 1.0) t = 1.0;
  GetPointAtAngle(m_doStartAngle + t * SignedSweep(), pt);
  return 1;
}

// Turns the point's angle into an offset from the start along the travel and divides it by the
// sweep. Clockwise from pi/2 to 0, a point at pi/4 has the offset 7*pi/4 counter-clockwise, hence
// pi/4 along the arc, and t = 0.5.
BOOL CAcGeArc2d::GetParamAtPoint(const CAcGePoint2d& pt, double& t) {
  const double a = (pt - m_ptCenter).Angle();
  NormalizeAngles();
  double o = a - m_doStartAngle;
  if (o < 0.0) o += kAcGe2Pi;
  if (o > kAcGe2Pi) o -= kAcGe2Pi;
  double m = CcwSpan(m_doStartAngle, m_doEndAngle);
  if (m_nDirection) {
    m = kAcGe2Pi - m;
    o = kAcGe2Pi - o;
  }
  // An offset of almost a full turn is the start point reached from the other side, so it counts
  // as zero. On a full circle the shared start and end point thus gives t = 0, not 1.
  if (std::fabs(o - kAcGe2Pi) < 0.00001) o = 0.0;
  if (!(m > 0.0)) {
    // An arc that sweeps nothing holds only its start point.
    if (std::fabs(o) < 0.00001) {
      t = 0.0;
      return 1;
    }
    return 0;
  }
  const double w = o / m;
  // For a point off the arc t still receives this ratio although the result is 0, so callers must
  // test the result before using t.
  t = w;
  if (std::fabs(w) < 0.00001) {
    t = 0.0;
    return 1;
  }
  if (std::fabs(w - 1.0) < 0.00001) {
    t = 1.0;
    return 1;
  }
  return (w < 0.0 || w > 1.0) ? 0 : 1;
}

BOOL CAcGeArc2d::GetDistAtParam(double t, double& dist) {
  if (t < 0.0 || t > 1.0) return 0;
  dist = std::fabs(t * Sweep() * m_doRadius);
  return 1;
}

// The inverse of GetDistAtParam: with radius 2 and a sweep of pi/2 the length is pi, and a
// distance of pi/2 gives t = 0.5. A distance beyond the length still sets t, above 1, but returns
// 0.
BOOL CAcGeArc2d::GetParamAtDist(double dist, double& t) {
  if (dist < 0.0) return 0;
  const double len = Sweep() * m_doRadius;
  // An arc of zero radius or zero sweep has no parameter for any distance.
  if (len == 0.0) return 0;
  const double w = std::fabs(dist / len);
  t = w;
  return w > 1.0 ? 0 : 1;
}

BOOL CAcGeArc2d::GetDistAtPoint(const CAcGePoint2d& pt, double& dist) {
  double t = 0.0;
  if (!GetParamAtPoint(pt, t)) return 0;
  return GetDistAtParam(t, dist);
}

// A distance past the end fails here instead of being clamped to the end point as GetPointAtParam
// would do.
BOOL CAcGeArc2d::GetPointAtDist(double dist, CAcGePoint2d& pt) {
  double t = 0.0;
  if (!GetParamAtDist(dist, t)) return 0;
  return GetPointAtParam(t, pt);
}

void CAcGeArc2d::GetGripPoints(CAcGePoint2dArray& pts) {
  CAcGePoint2d p;
  GetPointAtParam(0.0, p);
  pts.Add(p);
  GetPointAtParam(0.5, p);
  pts.Add(p);
  GetPointAtParam(1.0, p);
  pts.Add(p);
}

BOOL CAcGeArc2d::GetLength(double& length) {
  length = Sweep() * m_doRadius;
  return 1;
}

BOOL AcGeCircleTangentPoints(const CAcGePoint2d& centre, double radius, const CAcGePoint2d& p,
                             CAcGePoint2dArray& pts) {
  const double d = p.DistanceTo(centre);
  double q = d;
  if (std::fabs(d - radius) >= AcGePointTol()) {
    if (d < radius) return 0;
  } else {
    // A point within the tolerance of the circle is treated as lying on it. This keeps the
    // argument of asin from exceeding 1, and the two tangent points coincide but are both
    // appended.
    q = radius;
  }
  if (!(q > 0.0)) return 0;  // a point circle seen from its own centre has no tangent
  const double phi = (p - centre).Angle();
  // The angle at the centre between the direction to p and each radius to a tangent point. For
  // radius 1 about the origin and p = (2, 0), asin(0.5) is pi/6, so g = pi/3 and the points are
  // (0.5, -0.866) and (0.5, 0.866).
  const double g = kAcGePi / 2.0 - std::asin(radius / q);
  pts.Add(CAcGePoint2d(centre.x + radius * std::cos(phi - g), centre.y + radius * std::sin(phi - g)));
  pts.Add(CAcGePoint2d(centre.x + radius * std::cos(phi + g), centre.y + radius * std::sin(phi + g)));
  return 1;
}

BOOL CAcGeArc2d::GetTangentPoints(const CAcGePoint2d& outside, CAcGePoint2dArray& pts) {
  return AcGeCircleTangentPoints(m_ptCenter, m_doRadius, outside, pts);
}

int CAcGeArc2d::GetSegmentCount() { return 1; }

// Intersects the perpendicular bisectors of p1-p2 and p2-p3. For (0,0), (2,0), (2,2) they are x =
// 1 and y = 1, so the centre is (1, 1). The output is left alone when the bisectors are parallel.
BOOL AcGeCentreOfThreePoints(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& p3,
                             CAcGePoint2d& centre) {
  const CAcGePoint2d m1((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0);
  const CAcGePoint2d m2((p2.x + p3.x) / 2.0, (p2.y + p3.y) / 2.0);
  const CAcGeLine2d bis1(m1, m1 + (p2 - p1).Perpendicular());
  const CAcGeLine2d bis2(m2, m2 + (p3 - p2).Perpendicular());
  CAcGePoint2d c;
  if (Intersect_LineLineEx(bis1, bis2, c, AcGeDocTolerance()) == kLineLineParallel) return 0;
  centre = c;
  return 1;
}

void CAcGeArc2d::SetFromThreePoints(const CAcGePoint2d& s, const CAcGePoint2d& m, const CAcGePoint2d& e) {
  CAcGePoint2d c;
  if (AcGeCentreOfThreePoints(s, m, e, c)) {
    m_ptCenter = c;
    m_doRadius = s.DistanceTo(c);
    m_doStartAngle = (s - c).Angle();
    m_doEndAngle = (e - c).Angle();
    // Both angles are measured counter-clockwise from the end. If the middle point comes no later
    // than the start, the arc runs clockwise. For (1,0), (0,1), (-1,0) the middle is at 3*pi/2 and
    // the start at pi, so the arc is counter-clockwise.
    double toMid = (m - c).Angle() - m_doEndAngle;
    if (toMid < 0.0) toMid += kAcGe2Pi;
    double toStart = m_doStartAngle - m_doEndAngle;
    if (toStart < 0.0) toStart += kAcGe2Pi;
    m_nDirection = toMid <= toStart ? 1 : 0;
  } else {
    // Collinear: the full counter-clockwise circle with start-end as a diameter.
    m_ptCenter = CAcGePoint2d((s.x + e.x) / 2.0, (s.y + e.y) / 2.0);
    m_doRadius = s.DistanceTo(m_ptCenter);
    m_doStartAngle = 0.0;
    m_doEndAngle = kAcGe2Pi;
    m_nDirection = 0;
  }
  NormalizeAngles();
  UpdateExtents();
}

void CAcGeArc2d::SetFromStartEndBulge(const CAcGePoint2d& s, const CAcGePoint2d& e, double bulge) {
  const CAcGeVector2d chord = e - s;
  const CAcGeVector2d n(chord.y, -chord.x);  // a quarter turn clockwise, chord length long
  // The middle point lies off the chord's midpoint by the bulge times half the chord: from (0,0)
  // to (2,0) with bulge 1 it is (1, -1), a half circle. A zero bulge leaves it on the chord, which
  // takes the collinear case and gives a full circle.
  const CAcGePoint2d m((s.x + e.x) / 2.0 + n.x * bulge / 2.0, (s.y + e.y) / 2.0 + n.y * bulge / 2.0);
  SetFromThreePoints(s, m, e);
}

// The radius comes from the start point alone; the end point supplies only its angle and need not
// lie on the circle. A refused radius leaves the arc unchanged.
BOOL CAcGeArc2d::SetFromStartCenterEnd(const CAcGePoint2d& s, const CAcGePoint2d& c, const CAcGePoint2d& e,
                                       INT direction) {
  const double r = s.DistanceTo(c);
  // A radius under the point tolerance is no arc; one of the tolerance itself, drawn exactly,
  // may come out a rounding under it (a fillet of 0.001 about (39.999, 0.001)) and is kept.
  if (r < AcGePointTol() - kRadiusRounding) return 0;
  m_doRadius = r;
  m_ptCenter = c;
  m_doStartAngle = (s - c).Angle();
  m_doEndAngle = (e - c).Angle();
  m_nDirection = direction;
  NormalizeAngles();
  UpdateExtents();
  return 1;
}

void CAcGeArc2d::FitRotateByX(CAcGeArc2dArray& arcs, double angle) { FitRotate(arcs, angle, true, 0); }
void CAcGeArc2d::FitRotateByY(CAcGeArc2dArray& arcs, double angle) { FitRotate(arcs, angle, false, 0); }

// Fits one arc through the squeezed start, middle and end and checks it at the quarter points; a
// half that strays too far is split again. For a half circle of radius 10 squeezed to half height,
// the fitted radius is 12.5 but the quarter points lie about 13.11 from its centre, so both halves
// recurse. The arcs are appended in order from start to end.
void CAcGeArc2d::FitRotate(CAcGeArc2dArray& arcs, double angle, bool aboutX, int depth) {
  const double f = std::cos(angle);
  auto squeeze = [&](const CAcGePoint2d& p) {
    return aboutX ? CAcGePoint2d(p.x, p.y * f) : CAcGePoint2d(p.x * f, p.y);
  };
  // Start, middle, end, first quarter, third quarter.
  static const double kAt[5] = {0.0, 0.5, 1.0, 0.25, 0.75};
  CAcGePoint2d raw[5], sq[5];
  for (int i = 0; i < 5; ++i) {
    GetPointAtParam(kAt[i], raw[i]);
    sq[i] = squeeze(raw[i]);
  }
  const CAcGeArc2d whole(sq[0], sq[1], sq[2]);
  const double dev1 = std::fabs(whole.m_ptCenter.DistanceTo(sq[3]) - whole.m_doRadius);
  const double dev2 = std::fabs(whole.m_ptCenter.DistanceTo(sq[4]) - whole.m_doRadius);
  if ((dev1 < kFitDeviation && dev2 < kFitDeviation) || depth >= kMaxFitDepth) {
    arcs.Add(whole);
    return;
  }
  if (dev1 >= kFitDeviation) {
    // The recursion gets the unsqueezed points, because each level applies the squeeze itself;
    // passing the squeezed ones would apply it twice.
    CAcGeArc2d(raw[0], raw[3], raw[1]).FitRotate(arcs, angle, aboutX, depth + 1);
  } else {
    arcs.Add(CAcGeArc2d(sq[0], sq[3], sq[1]));
  }
  if (dev2 >= kFitDeviation) {
    CAcGeArc2d(raw[1], raw[4], raw[2]).FitRotate(arcs, angle, aboutX, depth + 1);
  } else {
    arcs.Add(CAcGeArc2d(sq[1], sq[4], sq[2]));
  }
}
