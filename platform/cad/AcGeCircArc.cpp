/*
 * Builds planar and spatial arcs, evaluates them and intersects them with lines and other arcs. An
 * arc runs from its start angle upward to its end angle, measured from a reference vector, and a
 * clockwise planar arc flips its y axis instead of counting angles down. Intersections first find
 * candidate points on the full circles and then drop those outside the sweep or the line's bounds.
 * The spatial arc does most of its work by projecting into its own plane, asking a planar copy of
 * itself and mapping the answer back.
 */
#include "platform/cad/AcGeCircArc.h"

#include <algorithm>
#include <cmath>

namespace {
// Brings an angle into [0, 2pi). fmod keeps the sign of its input, so -pi/2 needs the added turn
// to become 3pi/2, and a tiny negative value that rounds up to 2pi is folded to 0.
double wrap2Pi(double a) {
  a = std::fmod(a, AcGe::kTwoPi);
  if (a < 0.0) a += AcGe::kTwoPi;
  if (a >= AcGe::kTwoPi) a = 0.0;
  return a;
}

// Points where two coplanar circles meet (0, 1 or 2), in a frame where both are given.
int circleCircle(const AcGePoint2d& c1, double r1, const AcGePoint2d& c2, double r2, double tol,
                 AcGePoint2d out[2]) {
  AcGeVector2d d = c2 - c1;
  double dist = d.length();
  if (dist < tol) return 0;  // concentric (or the same circle): no isolated points
  // The circles are too far apart, or one lies wholly inside the other.
  if (dist > r1 + r2 + tol || dist < std::fabs(r1 - r2) - tol) return 0;
  // Signed distance from c1, along the line of centres, to the chord through both meeting points.
  // With centres (0, 0) and (6, 0) and both radii 5, a is 3, h2 is 16, and the points are (3, 4)
  // and (3, -4).
  double a = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * dist);
  double h2 = r1 * r1 - a * a;
  AcGeVector2d u = d / dist;
  AcGePoint2d foot = c1 + u * a;
  // Touching circles: the foot lies within tol of both when h^2 <= 2 r tol.
  if (h2 <= 2.0 * std::max(r1, r2) * tol) { out[0] = foot; return 1; }
  double h = std::sqrt(h2);
  out[0] = foot + u.perpVector() * h;
  out[1] = foot - u.perpVector() * h;
  return 2;
}
}  // namespace

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius)
    : m_center(center), m_radius(radius) {}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAng, double endAng,
                             const AcGeVector2d& refVec, bool isClockWise) {
  set(center, radius, startAng, endAng, refVec, isClockWise);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& s, const AcGePoint2d& p, const AcGePoint2d& e) { set(s, p, e); }

// Builds the arc over a chord from its bulge, the tangent of a quarter of the swept angle; a
// positive value runs counter-clockwise from s to e. A zero bulge or chord defines no circle and
// leaves radius 0.
AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& s, const AcGePoint2d& e, double bulge, bool) {
  AcGeVector2d chord = e - s;
  double c = chord.length();
  if (bulge == 0.0 || c == 0.0) {
    m_center = s;
    m_radius = 0.0;
    m_startAng = m_endAng = 0.0;
    return;
  }
  double theta = 4.0 * std::atan(std::fabs(bulge));
  AcGePoint2d mid = s + chord * 0.5;
  AcGeVector2d left = chord.perpVector() / c;
  // The signed offset puts the centre left of the chord for a bulge between 0 and 1, on its
  // midpoint at 1 and to the right beyond that; a negative bulge mirrors this. For (0, 0) to (2,
  // 0) with bulge 0.5 the offset is 0.75 and the radius 1.25.
  m_center = mid + left * (c * (1.0 - bulge * bulge) / (4.0 * bulge));
  m_radius = m_center.distanceTo(s);
  m_refVec = AcGeVector2d::kXAxis;
  // Must be set, along with m_refVec, before angleOf is called, since both define the frame in
  // which it measures.
  m_clockWise = bulge < 0.0;
  m_startAng = angleOf(s - m_center);
  m_endAng = m_startAng + theta;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& center, double radius, double startAng, double endAng,
                                  const AcGeVector2d& refVec, bool isClockWise) {
  m_center = center;
  m_radius = radius;
  m_refVec = refVec.normal();
  m_clockWise = isClockWise;
  return setAngles(startAng, endAng);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& s, const AcGePoint2d& p, const AcGePoint2d& e) {
  // Centre at the crossing of the perpendicular bisectors of s-p and p-e.
  AcGeVector2d a = p - s, b = e - p;
  // The sign tells which way the path s, p, e turns: positive is a left turn, so a
  // counter-clockwise arc.
  double den = 2.0 * a.crossProduct(b);
  m_refVec = AcGeVector2d::kXAxis;
  // Points on one line have no circle, so the result has radius 0. isParallelTo answers false for
  // a zero vector, so exactly coincident neighbours are caught by the test on den.
  if (std::fabs(den) < 1e-300 || a.isParallelTo(b)) {
    m_center = s + (e - s) * 0.5;
    m_radius = 0.0;
    m_startAng = m_endAng = 0.0;
    return *this;
  }
  AcGeVector2d sa = s.asVector(), pa = p.asVector(), ea = e.asVector();
  double s2 = sa.lengthSqrd(), p2 = pa.lengthSqrd(), e2 = ea.lengthSqrd();
  double D = 2.0 * (s.x * (p.y - e.y) + p.x * (e.y - s.y) + e.x * (s.y - p.y));
  m_center.set((s2 * (p.y - e.y) + p2 * (e.y - s.y) + e2 * (s.y - p.y)) / D,
               (s2 * (e.x - p.x) + p2 * (s.x - e.x) + e2 * (p.x - s.x)) / D);
  m_radius = m_center.distanceTo(s);
  m_clockWise = den < 0.0;
  m_startAng = angleOf(s - m_center);
  // Angles grow in the direction of travel for both senses, so this is the sweep from s through p
  // to e. For (1, 0), (0, 1), (-1, 0) it is pi; going through (0, -1) instead it is also pi, but
  // clockwise.
  double sweep = wrap2Pi(angleOf(e - m_center) - m_startAng);
  if (sweep == 0.0) sweep = AcGe::kTwoPi;
  m_endAng = m_startAng + sweep;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setAngles(double startAng, double endAng) {
  m_startAng = startAng;
  m_endAng = endAng;
  // An end below the start means the arc passes the zero angle: start 3pi/2 and end pi/2 become
  // 3pi/2 and 5pi/2. Equal angles are left as an empty sweep, while an end exactly whole turns
  // below the start becomes a full circle.
  if (m_endAng < m_startAng) {
    double sweep = wrap2Pi(m_endAng - m_startAng);
    m_endAng = m_startAng + (sweep == 0.0 ? AcGe::kTwoPi : sweep);
  }
  if (m_endAng - m_startAng > AcGe::kTwoPi) m_endAng = m_startAng + AcGe::kTwoPi;
  return *this;
}

bool AcGeCircArc2d::isClosed(const AcGeTol& tol) const {
  // The angular gap times the radius is a length along the circle, which makes it comparable with
  // the point tolerance.
  return std::fabs(m_endAng - m_startAng - AcGe::kTwoPi) * m_radius < tol.equalPoint();
}

AcGePoint2d AcGeCircArc2d::evalPoint(double a) const {
  // Flipping y for a clockwise arc lets a rising angle follow the direction of travel. With the X
  // axis as reference, pi/2 lies below the centre. tangentAt and angleOf must use the same rule.
  AcGeVector2d y = m_clockWise ? -m_refVec.perpVector() : m_refVec.perpVector();
  return m_center + (m_refVec * std::cos(a) + y * std::sin(a)) * m_radius;
}

AcGeVector2d AcGeCircArc2d::tangentAt(double a) const {
  AcGeVector2d y = m_clockWise ? -m_refVec.perpVector() : m_refVec.perpVector();
  // The derivative of evalPoint without the radius factor, so it points along the direction of
  // travel with unit length.
  return m_refVec * -std::sin(a) + y * std::cos(a);
}

// The inverse of evalPoint for directions: the length of v cancels out, and the result is in [0,
// 2pi) whatever the start angle.
double AcGeCircArc2d::angleOf(const AcGeVector2d& v) const {
  AcGeVector2d y = m_clockWise ? -m_refVec.perpVector() : m_refVec.perpVector();
  return wrap2Pi(std::atan2(v.dotProduct(y), v.dotProduct(m_refVec)));
}

double AcGeCircArc2d::paramOf(const AcGePoint2d& p) const {
  // Shifts the angle into the turn that begins at the start, so it can be compared with m_endAng,
  // which may exceed 2pi. With start 3pi/2, a point at angle 0 gets 2pi. A point outside the sweep
  // gets a value above the end angle.
  return m_startAng + wrap2Pi(angleOf(p - m_center) - m_startAng);
}

bool AcGeCircArc2d::isInSweep(double a, const AcGeTol& tol) const {
  // Turns the distance tolerance into an angle at this radius: 0.001 at radius 10 allows 0.0001
  // radians.
  double angTol = m_radius > 0.0 ? tol.equalPoint() / m_radius : 0.0;
  double d = wrap2Pi(a - m_startAng);
  double sweep = m_endAng - m_startAng;
  // The second test accepts a point slightly before the start, whose wrapped difference lies just
  // below 2pi.
  return d <= sweep + angTol || d >= AcGe::kTwoPi - angTol;
}

bool AcGeCircArc2d::isOn(const AcGePoint2d& p, const AcGeTol& tol) const {
  if (std::fabs(p.distanceTo(m_center) - m_radius) >= tol.equalPoint()) return false;
  return isInSweep(angleOf(p - m_center), tol);
}

AcGePoint2d AcGeCircArc2d::closestPointTo(const AcGePoint2d& p, const AcGeTol& tol) const {
  // The centre itself gives no direction, so it falls through to the end points, where a tie goes
  // to the start.
  if (p.distanceTo(m_center) > 0.0 && isInSweep(angleOf(p - m_center), tol))
    return m_center + (p - m_center).normal() * m_radius;
  AcGePoint2d s = startPoint(), e = endPoint();
  return p.distanceTo(s) <= p.distanceTo(e) ? s : e;
}

bool AcGeCircArc2d::intersectWith(const AcGeLinearEnt2d& line, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                                  const AcGeTol& tol) const {
  intn = 0;
  // The line is treated as infinite here; the limits of a segment or ray are applied to the
  // candidates below.
  AcGePoint2d foot = AcGeLine2d(line.pointOnLine(), line.direction()).closestPointTo(m_center);
  double h = foot.distanceTo(m_center);
  AcGePoint2d cand[2];
  int n = 0;
  if (h > m_radius + tol.equalPoint()) return false;
  // Within tolerance of touching, the foot stands for both crossings, so a tangent line reports
  // one point and not two nearly equal ones.
  if (std::fabs(h - m_radius) <= tol.equalPoint()) {
    cand[n++] = foot;
  } else {
    // Half the chord length: radius 5 at distance 3 gives 4. The candidates are stored in order
    // along the line's direction.
    double k = std::sqrt(std::max(0.0, m_radius * m_radius - h * h));
    cand[n++] = foot - line.direction() * k;
    cand[n++] = foot + line.direction() * k;
  }
  // The first candidate that passes both limits goes to p1 even if it is the second one found.
  // Outputs beyond intn are not written.
  for (int i = 0; i < n; ++i) {
    if (!line.paramInBounds(line.paramOf(cand[i]), tol)) continue;
    if (!isInSweep(angleOf(cand[i] - m_center), tol)) continue;
    (intn == 0 ? p1 : p2) = cand[i];
    ++intn;
  }
  return intn > 0;
}

bool AcGeCircArc2d::intersectWith(const AcGeCircArc2d& arc, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                                  const AcGeTol& tol) const {
  intn = 0;
  AcGePoint2d cand[2];
  int n = circleCircle(m_center, m_radius, arc.m_center, arc.m_radius, tol.equalPoint(), cand);
  for (int i = 0; i < n; ++i) {
    if (!isInSweep(angleOf(cand[i] - m_center), tol)) continue;
    // Each arc measures the angle about its own centre and reference vector, so the two tests
    // cannot share one value.
    if (!arc.isInSweep(arc.angleOf(cand[i] - arc.m_center), tol)) continue;
    (intn == 0 ? p1 : p2) = cand[i];
    ++intn;
  }
  return intn > 0;
}

// A full circle whose zero angle lies in the direction perpVector picks for the normal.
AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
  set(center, normal, normal.perpVector(), radius, 0.0, AcGe::kTwoPi);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                             double radius, double startAng, double endAng) {
  set(center, normal, refVec, radius, startAng, endAng);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& s, const AcGePoint3d& p, const AcGePoint3d& e) {
  // This normal follows the turn of s, p, e, which is why the arc always runs counter-clockwise
  // about it.
  AcGeVector3d n = (p - s).crossProduct(e - p);
  if (n.isZeroLength()) {
    set(s + (e - s) * 0.5, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0.0, 0.0, 0.0);
    return;
  }
  n.normalize();
  AcGeVector3d x = n.perpVector();
  AcGeVector3d y = n.crossProduct(x);
  // Planar coordinates relative to s, which itself maps to (0, 0).
  auto to2 = [&](const AcGePoint3d& q) { AcGeVector3d v = q - s; return AcGePoint2d(v.dotProduct(x), v.dotProduct(y)); };
  AcGeCircArc2d a2(to2(s), to2(p), to2(e));  // counter-clockwise about n by construction
  AcGePoint2d c2 = a2.center();
  AcGePoint3d c = s + x * c2.x + y * c2.y;
  // Pointing the reference vector at s makes the start angle 0 and leaves only the sweep to carry
  // over from the planar arc.
  AcGeVector3d ref = (s - c).normal();
  set(c, n, ref, a2.radius(), 0.0, a2.endAng() - a2.startAng());
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                                  double radius, double startAng, double endAng) {
  m_center = center;
  // Has to be of unit length before the projection below, which subtracts the component along it.
  m_normal = normal.normal();
  // Keep the reference vector in the plane and of unit length.
  AcGeVector3d r = refVec - m_normal * refVec.dotProduct(m_normal);
  // A reference vector parallel to the normal projects to nothing, so a perpendicular is chosen in
  // its place.
  m_refVec = r.isZeroLength() ? m_normal.perpVector() : r.normalize();
  m_radius = radius;
  m_startAng = startAng;
  m_endAng = endAng;
  if (m_endAng < m_startAng) {
    double sweep = wrap2Pi(m_endAng - m_startAng);
    m_endAng = m_startAng + (sweep == 0.0 ? AcGe::kTwoPi : sweep);
  }
  return *this;
}

AcGePoint3d AcGeCircArc3d::evalPoint(double a) const {
  return m_center + (m_refVec * std::cos(a) + yAxis() * std::sin(a)) * m_radius;
}

// Drops the offset from the plane, so callers that care about it must test the distance to the
// plane separately, as isOn does.
AcGePoint2d AcGeCircArc3d::toPlanar(const AcGePoint3d& p) const {
  AcGeVector3d v = p - m_center;
  return AcGePoint2d(v.dotProduct(m_refVec), v.dotProduct(yAxis()));
}

AcGePoint3d AcGeCircArc3d::fromPlanar(const AcGePoint2d& p) const {
  return m_center + m_refVec * p.x + yAxis() * p.y;
}

// Centred on the origin to match toPlanar(p), which measures from m_center with m_refVec along the
// planar x axis; the angles therefore carry over unchanged.
AcGeCircArc2d AcGeCircArc3d::toPlanar() const {
  return AcGeCircArc2d(AcGePoint2d::kOrigin, m_radius, m_startAng, m_endAng);
}

double AcGeCircArc3d::paramOf(const AcGePoint3d& p) const { return toPlanar().paramOf(toPlanar(p)); }

bool AcGeCircArc3d::isInSweep(double a, const AcGeTol& tol) const { return toPlanar().isInSweep(a, tol); }

bool AcGeCircArc3d::isOn(const AcGePoint3d& p, const AcGeTol& tol) const {
  if (std::fabs(plane().signedDistanceTo(p)) >= tol.equalPoint()) return false;
  return toPlanar().isOn(toPlanar(p), tol);
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& p, const AcGeTol& tol) const {
  return fromPlanar(toPlanar().closestPointTo(toPlanar(p), tol));
}

bool AcGeCircArc3d::intersectWith(const AcGeLinearEnt3d& line, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const {
  intn = 0;
  AcGeVector3d d = line.direction();
  AcGePlane pl = plane();
  // The sine of the angle between line and plane; near zero the division further down would be
  // meaningless, so the coplanar case is split off.
  double dn = d.dotProduct(m_normal);
  if (std::fabs(dn) < tol.equalVector()) {
    if (std::fabs(pl.signedDistanceTo(line.pointOnLine())) >= tol.equalPoint()) return false;
    // Coplanar: solve in the arc's plane with a planar line of the same kind.
    AcGePoint2d a = toPlanar(line.pointOnLine());
    // A segment or ray needs this second point for its extent or direction, and an infinite line
    // only for its direction.
    AcGePoint2d b = toPlanar(line.evalPoint(1.0));
    AcGePoint2d q1, q2;
    AcGeCircArc2d arc = toPlanar();
    bool hit = false;
    if (line.kind() == AcGeLinearEnt3d::kSegment) hit = arc.intersectWith(AcGeLineSeg2d(a, b), intn, q1, q2, tol);
    else if (line.kind() == AcGeLinearEnt3d::kRay) hit = arc.intersectWith(AcGeRay2d(a, b), intn, q1, q2, tol);
    else hit = arc.intersectWith(AcGeLine2d(a, b), intn, q1, q2, tol);
    if (intn > 0) p1 = fromPlanar(q1);
    if (intn > 1) p2 = fromPlanar(q2);
    return hit;
  }
  // Solves for zero distance to the plane: starting 3 above it with dn = -0.6, t is 5. It is a
  // distance, so the bounds test below asks the line for its own parameter of q.
  double t = -pl.signedDistanceTo(line.pointOnLine()) / dn;  // along the unit direction
  AcGePoint3d q = line.pointOnLine() + d * t;
  if (!line.paramInBounds(line.paramOf(q), tol) || !isOn(q, tol)) return false;
  p1 = q;
  intn = 1;
  return true;
}

bool AcGeCircArc3d::intersectWith(const AcGeCircArc3d& arc, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const {
  intn = 0;
  // Opposite normals also pass, since isParallelTo ignores the sense; parallel planes must then
  // coincide as well.
  if (!m_normal.isParallelTo(arc.m_normal, tol) ||
      std::fabs(plane().signedDistanceTo(arc.m_center)) >= tol.equalPoint())
    return false;
  AcGePoint2d cand[2];
  // Both circles are expressed in this arc's frame, where its own centre is the origin.
  int n = circleCircle(AcGePoint2d::kOrigin, m_radius, toPlanar(arc.m_center), arc.m_radius, tol.equalPoint(), cand);
  for (int i = 0; i < n; ++i) {
    AcGePoint3d q = fromPlanar(cand[i]);
    // The candidates come from full circles, so each arc checks its own sweep in its own frame.
    if (!isOn(q, tol) || !arc.isOn(q, tol)) continue;
    (intn == 0 ? p1 : p2) = q;
    ++intn;
  }
  return intn > 0;
}
