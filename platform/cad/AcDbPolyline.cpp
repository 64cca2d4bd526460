/*
 * Implements a planar polyline whose vertices are 2D points in the plane given by a normal and an
 * elevation. Each vertex also carries the bulge and widths of the segment that leaves it. A curve
 * parameter is the segment index plus a fraction from 0 to 1 along that segment. Curve queries
 * split a parameter with splitParam or project a world point with planar, do their work in 2D in
 * the seg helpers, and lift the result back with world. Editing methods need the object open for
 * write, and the filing pairs must agree on order and group codes.
 */
#include "platform/cad/AcDbPolyline.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/KesCurveKernel.h"

KES_HOST_CLASS(AcDbPolyline, AcDbCurve, []() -> AcRxObject* { return new AcDbPolyline(); }, "LWPOLYLINE")

namespace {
// At or below this size a bulge counts as straight, since the arc's radius would grow without
// useful limit. segType and the seg helpers share the limit so that they agree on what is an arc.
constexpr double kBulgeZero = 1e-12;

double wrap2Pi(double a) {
  // std::fmod keeps the sign of its input, so a negative remainder is lifted by a full turn. A
  // tiny negative one can round to exactly a full turn, which the last test turns into 0. The
  // result lies in [0, 2pi).
  a = std::fmod(a, AcGe::kTwoPi);
  if (a < 0) a += AcGe::kTwoPi;
  if (a >= AcGe::kTwoPi) a = 0.0;
  return a;
}

// Centre, radius and signed included angle of an arc segment.
void arcOf(const AcGePoint2d& p0, const AcGePoint2d& p1, double bulge, AcGePoint2d& c, double& r, double& theta) {
  AcGeCircArc2d a(p0, p1, bulge);
  c = a.center();
  r = a.radius();
  // A bulge is the tangent of a quarter of the included angle. Bulge 1 gives 4*atan(1) = pi, a
  // half circle. A positive value runs counter-clockwise, a negative one clockwise.
  theta = 4.0 * std::atan(bulge);
}
}  // namespace

// Returns from the method that uses it, so it fits only methods returning Acad::ErrorStatus. The
// void setters use assertWriteEnabled instead.
#define KES_CHECK_WRITE() \
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge, double sw,
                                            double ew) {
  KES_CHECK_WRITE();
  // An index equal to the vertex count is valid and appends. Negative widths are stored as zero
  // here, whereas setWidthsAt refuses them.
  if (index > m_verts.size()) return Acad::eInvalidIndex;
  Vertex v;
  v.pt = pt;
  v.bulge = bulge;
  v.startWidth = sw < 0 ? 0.0 : sw;
  v.endWidth = ew < 0 ? 0.0 : ew;
  m_verts.insert(m_verts.begin() + index, v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  KES_CHECK_WRITE();
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  m_verts.erase(m_verts.begin() + index);
  return Acad::eOk;
}

// Without reuse, drops every vertex. With reuse, keeps at most numVerts from the front: five
// vertices and numVerts 3 leave three, while numVerts 8 leaves all five and adds none.
Acad::ErrorStatus AcDbPolyline::reset(bool reuse, unsigned int numVerts) {
  KES_CHECK_WRITE();
  if (!reuse) m_verts.clear();
  else if (numVerts < m_verts.size()) m_verts.resize(numVerts);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const {
  assertReadEnabled();
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  pt = m_verts[index].pt;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const {
  assertReadEnabled();
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  pt = world(m_verts[index].pt);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt) {
  KES_CHECK_WRITE();
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  m_verts[index].pt = pt;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  assertReadEnabled();
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  bulge = m_verts[index].bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  KES_CHECK_WRITE();
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  m_verts[index].bulge = bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& sw, double& ew) const {
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  sw = m_verts[index].startWidth;
  ew = m_verts[index].endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double sw, double ew) {
  KES_CHECK_WRITE();
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  if (sw < 0 || ew < 0) return Acad::eInvalidInput;
  m_verts[index].startWidth = sw;
  m_verts[index].endWidth = ew;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getStartWidthAt(unsigned int index, double& w) const {
  double e;
  return getWidthsAt(index, w, e);
}

Acad::ErrorStatus AcDbPolyline::getEndWidthAt(unsigned int index, double& w) const {
  double s;
  return getWidthsAt(index, s, w);
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& w) const {
  // Set before the check, so the caller receives the stored constant width even when a vertex
  // differs and the result is eInvalidInput.
  w = m_constWidth;
  for (const Vertex& v : m_verts)
    if (v.startWidth != m_constWidth || v.endWidth != m_constWidth) return Acad::eInvalidInput;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double w) {
  KES_CHECK_WRITE();
  if (w < 0) return Acad::eInvalidInput;
  m_constWidth = w;
  // Overwrites any widths set on single vertices, which keeps getConstantWidth succeeding
  // afterwards.
  for (Vertex& v : m_verts) v.startWidth = v.endWidth = w;
  return Acad::eOk;
}

void AcDbPolyline::setClosed(bool closed) {
  assertWriteEnabled();
  m_closed = closed;
}

void AcDbPolyline::setElevation(double e) {
  assertWriteEnabled();
  m_elevation = e;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& n) {
  KES_CHECK_WRITE();
  if (n.isZeroLength()) return Acad::eInvalidInput;
  // Stored at unit length. The 2D vertices are not recomputed, so the polyline swings with its
  // plane to a new place in the world.
  m_normal = n.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setThickness(double t) {
  KES_CHECK_WRITE();
  m_thickness = t;
  return Acad::eOk;
}

bool AcDbPolyline::isOnlyLines() const {
  for (unsigned int i = 0; i < numSegs(); ++i)
    if (segType(i) == kArc) return false;
  return true;
}

// Four vertices make three segments when open and four when closed. Fewer than two make none,
// whatever the closed flag says.
unsigned int AcDbPolyline::numSegs() const {
  unsigned int n = static_cast<unsigned int>(m_verts.size());
  if (n < 2) return 0;
  return m_closed ? n : n - 1;
}

AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
  assertReadEnabled();
  if (m_verts.empty()) return kEmpty;
  if (m_verts.size() == 1) return index == 0 ? kPoint : kEmpty;
  if (index >= numSegs()) return kEmpty;
  const AcGePoint2d& a = m_verts[index].pt;
  const AcGePoint2d& b = m_verts[segEnd(index)].pt;
  // Tested before the bulge: coinciding ends define no circle, so such a segment is never treated
  // as an arc.
  if (a.isEqualTo(b)) return kCoincident;
  return std::fabs(m_verts[index].bulge) > kBulgeZero ? kArc : kLine;
}

AcGeMatrix3d AcDbPolyline::toWorld() const { return AcGeMatrix3d::planeToWorld(m_normal); }

AcGePoint3d AcDbPolyline::world(const AcGePoint2d& p) const {
  AcGePoint3d q(p.x, p.y, m_elevation);
  // The elevation is the height along the normal. When the normal is the Z axis the plane axes are
  // the world axes and the matrix is skipped.
  return m_normal.isEqualTo(AcGeVector3d::kZAxis) ? q : toWorld() * q;
}

// Drops the height above the plane, so this is a projection along the normal. Callers that need
// the point to lie on the curve must compare in 3D afterwards, as getParamAtPoint does.
AcGePoint2d AcDbPolyline::planar(const AcGePoint3d& p) const {
  if (m_normal.isEqualTo(AcGeVector3d::kZAxis)) return AcGePoint2d(p.x, p.y);
  AcGePoint3d q = AcGeMatrix3d::worldToPlane(m_normal) * p;
  return AcGePoint2d(q.x, q.y);
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg2d& ln) const {
  SegType t = segType(index);
  // A coincident segment is accepted and yields a segment of zero length.
  if (t != kLine && t != kCoincident) return Acad::eInvalidIndex;
  ln.set(m_verts[index].pt, m_verts[segEnd(index)].pt);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& ln) const {
  SegType t = segType(index);
  if (t != kLine && t != kCoincident) return Acad::eInvalidIndex;
  ln.set(world(m_verts[index].pt), world(m_verts[segEnd(index)].pt));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const {
  if (segType(index) != kArc) return Acad::eInvalidIndex;
  arc = AcGeCircArc2d(m_verts[index].pt, m_verts[segEnd(index)].pt, m_verts[index].bulge);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const {
  if (segType(index) != kArc) return Acad::eInvalidIndex;
  AcGePoint2d c;
  double r, theta;
  const AcGePoint2d& p0 = m_verts[index].pt;
  arcOf(p0, m_verts[segEnd(index)].pt, m_verts[index].bulge, c, r, theta);
  // Counter-clockwise about the polyline's normal, or about the reversed normal when clockwise.
  AcGeVector3d n = theta > 0 ? m_normal : -m_normal;
  AcGePoint3d cw = world(c);
  AcGeVector3d ref = (world(p0) - cw).normal();
  arc.set(cw, n, ref, r, 0.0, std::fabs(theta));
  return Acad::eOk;
}

// Gives the point at fraction f of segment i. Values outside 0 to 1 run on along the same line or
// circle, which getClosestPointTo uses to extend the curve.
AcGePoint2d AcDbPolyline::segPoint(unsigned int i, double f) const {
  const Vertex& v = m_verts[i];
  const AcGePoint2d& p1 = m_verts[segEnd(i)].pt;
  if (std::fabs(v.bulge) <= kBulgeZero || v.pt.isEqualTo(p1)) return v.pt + (p1 - v.pt) * f;
  AcGePoint2d c;
  double r, theta;
  arcOf(v.pt, p1, v.bulge, c, r, theta);
  // Returns the stored vertex itself, because rotating by the full angle would miss it by rounding
  // and leave a small gap to the next segment.
  if (f == 1.0) return p1;
  return c + (v.pt - c).rotateBy(theta * f);
}

// The parameter grows by 1 over a segment, so a straight one has its whole chord as derivative.
// For an arc the rotated radius is turned a quarter and scaled by theta, giving length r*|theta|;
// the sign of theta sets the direction.
AcGeVector2d AcDbPolyline::segDeriv(unsigned int i, double f) const {
  const Vertex& v = m_verts[i];
  const AcGePoint2d& p1 = m_verts[segEnd(i)].pt;
  if (std::fabs(v.bulge) <= kBulgeZero || v.pt.isEqualTo(p1)) return p1 - v.pt;
  AcGePoint2d c;
  double r, theta;
  arcOf(v.pt, p1, v.bulge, c, r, theta);
  return (v.pt - c).rotateBy(theta * f).perpVector() * theta;
}

double AcDbPolyline::segLength(unsigned int i) const {
  const Vertex& v = m_verts[i];
  const AcGePoint2d& p1 = m_verts[segEnd(i)].pt;
  if (std::fabs(v.bulge) <= kBulgeZero || v.pt.isEqualTo(p1)) return v.pt.distanceTo(p1);
  AcGePoint2d c;
  double r, theta;
  arcOf(v.pt, p1, v.bulge, c, r, theta);
  return r * std::fabs(theta);
}

// Returns the fraction of segment i nearest to p, clamped to 0..1 unless unbounded. On a line it
// is the projection onto the chord, with 0 for a zero-length one.
double AcDbPolyline::segNearest(unsigned int i, const AcGePoint2d& p, bool unbounded) const {
  const Vertex& v = m_verts[i];
  const AcGePoint2d& p1 = m_verts[segEnd(i)].pt;
  AcGeVector2d d = p1 - v.pt;
  if (std::fabs(v.bulge) <= kBulgeZero || v.pt.isEqualTo(p1)) {
    double l2 = d.lengthSqrd();
    double f = l2 > 0 ? (p - v.pt).dotProduct(d) / l2 : 0.0;
    return unbounded ? f : std::clamp(f, 0.0, 1.0);
  }
  AcGePoint2d c;
  double r, theta;
  arcOf(v.pt, p1, v.bulge, c, r, theta);
  AcGeVector2d v0 = v.pt - c, w = p - c;
  double phi = std::atan2(v0.crossProduct(w), v0.dotProduct(w));  // counter-clockwise, (-pi, pi]
  // Measures the angle in the arc's own direction, so that dividing by |theta| gives a fraction
  // that rises from the first vertex.
  if (theta < 0) phi = -phi;
  phi = wrap2Pi(phi);
  double f = phi / std::fabs(theta);
  if (f <= 1.0) return f;
  double fBack = (phi - AcGe::kTwoPi) / std::fabs(theta);  // the other way round, negative
  // Takes whichever end the point overshoots less. On a quarter arc a point at 135 degrees gives f
  // = 1.5 and fBack = -2.5; the overshoots are 0.5 and 2.5, so 1.5 is returned.
  if (unbounded) return (f - 1.0) <= -fBack ? f : fBack;
  return p.distanceTo(v.pt) <= p.distanceTo(p1) ? 0.0 : 1.0;
}

// Needs at least one segment, since n - 1 would wrap round otherwise; callers check this first.
// With three segments, t = 3 gives i = 2 and f = 1, so the end parameter belongs to the last
// segment. A negative t gives segment 0 and a negative f.
void AcDbPolyline::splitParam(double t, unsigned int& i, double& f) const {
  unsigned int n = numSegs();
  double fl = std::floor(t);
  if (fl < 0) fl = 0;
  i = static_cast<unsigned int>(fl);
  if (i >= n) i = n - 1;
  f = t - i;
}

Acad::ErrorStatus AcDbPolyline::getStartParam(double& p) const {
  assertReadEnabled();
  if (m_verts.empty()) return Acad::eDegenerateGeometry;
  p = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndParam(double& p) const {
  assertReadEnabled();
  if (m_verts.empty()) return Acad::eDegenerateGeometry;
  // One unit per segment; a single vertex has both its start and end parameter at 0.
  p = numSegs();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAtParam(double t, AcGePoint3d& pt) const {
  assertReadEnabled();
  if (m_verts.empty()) return Acad::eDegenerateGeometry;
  // The small tolerance admits parameters that rounding pushed just past an end; the clamp below
  // brings them back onto the curve.
  if (t < -1e-10 || t > numSegs() + 1e-10) return Acad::eInvalidInput;
  if (numSegs() == 0) { pt = world(m_verts[0].pt); return Acad::eOk; }
  unsigned int i;
  double f;
  splitParam(t, i, f);
  pt = world(segPoint(i, std::clamp(f, 0.0, 1.0)));
  return Acad::eOk;
}

double AcDbPolyline::kesNearestParam(const AcGePoint3d& p) const {
  AcGePoint2d q = planar(p);
  double best = 0.0, bestD = 1e300;
  for (unsigned int i = 0; i < numSegs(); ++i) {
    double f = segNearest(i, q, false);
    double d = segPoint(i, f).distanceTo(q);
    // The strict comparison keeps the earlier segment on a tie. On a closed polyline the first
    // vertex therefore gives parameter 0 and not numSegs.
    if (d < bestD) { bestD = d; best = i + f; }
  }
  return best;
}

Acad::ErrorStatus AcDbPolyline::getParamAtPoint(const AcGePoint3d& pt, double& param) const {
  assertReadEnabled();
  if (m_verts.empty()) return Acad::eDegenerateGeometry;
  double t = kesNearestParam(pt);
  AcGePoint3d q;
  getPointAtParam(t, q);
  // kesNearestParam ignores height above the plane, so the check is made in 3D: a point straight
  // above the curve is refused.
  if (q.distanceTo(pt) > kKesOnCurveTol) return Acad::eInvalidInput;
  param = t;
  return Acad::eOk;
}

bool AcDbPolyline::onSegAt(unsigned int index, const AcGePoint2d& pt, double& param) const {
  if (index >= numSegs()) return false;
  double f = segNearest(index, pt, false);
  if (segPoint(index, f).distanceTo(pt) > kKesOnCurveTol) return false;
  param = index + f;
  return true;
}

Acad::ErrorStatus AcDbPolyline::getDistAtParam(double t, double& dist) const {
  assertReadEnabled();
  if (m_verts.empty()) return Acad::eDegenerateGeometry;
  if (t < -1e-10 || t > numSegs() + 1e-10) return Acad::eInvalidInput;
  dist = 0.0;
  if (numSegs() == 0) return Acad::eOk;
  unsigned int i;
  double f;
  splitParam(t, i, f);
  // Sums the whole segments before i, then adds part of segment i. The fraction can scale the
  // length directly because lines and arcs are both run at constant speed. Lengths 3 and 4 with t
  // = 1.5 give 3 + 2 = 5.
  for (unsigned int k = 0; k < i; ++k) dist += segLength(k);
  dist += segLength(i) * std::clamp(f, 0.0, 1.0);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  if (m_verts.empty()) return Acad::eDegenerateGeometry;
  double run = 0.0;
  if (dist < -kKesOnCurveTol) return Acad::eInvalidInput;
  for (unsigned int i = 0; i < numSegs(); ++i) {
    double len = segLength(i);
    // Inverse of getDistAtParam: with lengths 3 and 4, distance 5 gives 1 + 2/4 = 1.5. A distance
    // that ends exactly on a vertex is resolved in the earlier segment, at fraction 1.
    if (dist <= run + len) {
      param = i + (len > 0 ? std::max(0.0, dist - run) / len : 0.0);
      return Acad::eOk;
    }
    run += len;
  }
  // A distance slightly beyond the total length, within the tolerance, counts as the end.
  if (dist <= run + kKesOnCurveTol) {
    param = numSegs();
    return Acad::eOk;
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbPolyline::getFirstDeriv(double t, AcGeVector3d& d) const {
  assertReadEnabled();
  if (numSegs() == 0) return Acad::eDegenerateGeometry;
  unsigned int i;
  double f;
  // At an inner vertex this picks the segment that leaves it; at the end parameter, the last one.
  // The tangent may therefore jump at a corner.
  splitParam(t, i, f);
  AcGeVector2d v = segDeriv(i, f);
  d = toWorld() * AcGeVector3d(v.x, v.y, 0.0);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getSecondDeriv(double t, AcGeVector3d& d) const {
  assertReadEnabled();
  if (numSegs() == 0) return Acad::eDegenerateGeometry;
  unsigned int i;
  double f;
  splitParam(t, i, f);
  const Vertex& v = m_verts[i];
  if (segType(i) != kArc) {
    d = AcGeVector3d(0, 0, 0);
    return Acad::eOk;
  }
  AcGePoint2d c;
  double r, theta;
  arcOf(v.pt, m_verts[segEnd(i)].pt, v.bulge, c, r, theta);
  // Points from the curve toward the centre with length r*theta*theta, as for a point turning at
  // constant speed.
  AcGeVector2d radial = (v.pt - c).rotateBy(theta * f) * (-theta * theta);
  d = toWorld() * AcGeVector3d(radial.x, radial.y, 0.0);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const {
  assertReadEnabled();
  if (m_verts.empty()) return Acad::eDegenerateGeometry;
  if (numSegs() == 0) { onCurve = world(m_verts[0].pt); return Acad::eOk; }
  AcGePoint2d q = planar(given);
  AcGePoint2d best;
  double bestD = 1e300;
  unsigned int n = numSegs();
  for (unsigned int i = 0; i < n; ++i) {
    // A closed polyline has no free ends, so extend has no effect on it.
    bool open = extend && !m_closed;
    double f = segNearest(i, q, open && (i == 0 || i == n - 1));
    // Only the outer ends of the first and last segments extend.
    if (open && i == 0 && n > 1 && f > 1.0) f = 1.0;
    // The start of the last segment is an inner vertex and stays bounded. With a single segment
    // neither inner clamp applies and both ends may extend.
    if (open && i == n - 1 && n > 1 && f < 0.0) f = 0.0;
    AcGePoint2d p = segPoint(i, f);
    double d = p.distanceTo(q);
    if (d < bestD) { bestD = d; best = p; }
  }
  onCurve = world(best);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArea(double& area) const {
  assertReadEnabled();
  double a = 0.0;
  unsigned int n = static_cast<unsigned int>(m_verts.size());
  for (unsigned int i = 0; i < n && n > 1; ++i) {
    const AcGePoint2d& p0 = m_verts[i].pt;
    const AcGePoint2d& p1 = m_verts[(i + 1) % n].pt;
    // Sums the signed triangles of the straight chords, wrapping to the first vertex. An open
    // polyline is thus measured as if a straight line closed it.
    a += (p0.x * p1.y - p1.x * p0.y) / 2;
    bool isSeg = m_closed ? true : i + 1 < n;
    if (isSeg && segType(i) == kArc) {
      AcGePoint2d c;
      double r, theta;
      arcOf(p0, p1, m_verts[i].bulge, c, r, theta);
      double t = std::fabs(theta);
      // Adds the sliver between chord and arc, signed by the direction of turn. Two vertices at
      // (0,0) and (2,0), closed, both with bulge 1, have chord area 0 and two slivers of pi/2,
      // which makes pi, the area of the unit circle.
      a += (theta > 0 ? 1 : -1) * r * r * (t - std::sin(t)) / 2;
    }
  }
  area = std::fabs(a);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reverseCurve() {
  KES_CHECK_WRITE();
  size_t n = m_verts.size();
  if (n < 2) return Acad::eOk;
  std::vector<Vertex> r(n);
  if (m_closed) {
    // Keep vertex 0 first: 0, n-1, ..., 1; segment i of the result runs backward over old segment n-1-i.
    for (size_t i = 0; i < n; ++i) {
      size_t from = (n - i) % n;
      // With n = 4 and i = 1, from is 3 and seg is 2: the new segment goes from old vertex 3 back
      // to old vertex 2.
      size_t seg = (from + n - 1) % n;
      r[i].pt = m_verts[from].pt;
      // Running an arc backward turns the other way, so the bulge changes sign, and the start and
      // end widths trade places.
      r[i].bulge = -m_verts[seg].bulge;
      r[i].startWidth = m_verts[seg].endWidth;
      r[i].endWidth = m_verts[seg].startWidth;
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      size_t from = n - 1 - i;
      r[i].pt = m_verts[from].pt;
      if (from > 0) {
        // The segment leading back from a vertex is stored on the vertex before it, hence from -
        // 1. Old vertex 0 becomes the last one and has no such segment.
        r[i].bulge = -m_verts[from - 1].bulge;
        r[i].startWidth = m_verts[from - 1].endWidth;
        r[i].endWidth = m_verts[from - 1].startWidth;
      }
    }
  }
  m_verts = r;
  return Acad::eOk;
}

bool AcDbPolyline::worldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  wd->geometry().pline(*this);
  return true;
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& m) {
  KES_CHECK_WRITE();
  // Arcs are stored as bulges and stay circular only under equal scaling in all directions, so
  // other matrices are refused before anything changes.
  if (!m.isUniScaledOrtho()) return Acad::eCannotScaleNonUniformly;
  AcGeVector3d n = (m * m_normal).normal();
  AcGeMatrix3d lin = m;
  lin.entry[0][3] = lin.entry[1][3] = lin.entry[2][3] = 0.0;
  // A negative determinant means mirroring, which reverses the turning direction of each arc
  // relative to the new normal.
  bool flips = lin.det() < 0;
  AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n);
  double elev = m_elevation;
  for (size_t i = 0; i < m_verts.size(); ++i) {
    // world still reads the old normal and elevation, so those members are replaced only after the
    // loop.
    AcGePoint3d w = toPlane * (m * world(m_verts[i].pt));
    m_verts[i].pt.set(w.x, w.y);
    if (flips) m_verts[i].bulge = -m_verts[i].bulge;
    m_verts[i].startWidth *= m.scale();
    m_verts[i].endWidth *= m.scale();
    // The vertices lie in one plane square to the new normal, so each yields the same height apart
    // from rounding.
    elev = w.z;
  }
  if (m_verts.empty()) elev = (toPlane * (m * AcGePoint3d(0, 0, 0))).z;
  m_elevation = elev;
  m_constWidth *= m.scale();
  m_normal = n;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getOsnapPoints(AcDb::OsnapMode mode, int, const AcGePoint3d& pick,
                                               const AcGePoint3d& last, const AcGeMatrix3d&, AcGePoint3dArray& pts,
                                               AcDbIntArray&) const {
  assertReadEnabled();
  switch (mode) {
    case AcDb::kOsModeEnd:
      for (const Vertex& v : m_verts) pts.append(world(v.pt));
      break;
    case AcDb::kOsModeMid:
      for (unsigned int i = 0; i < numSegs(); ++i) pts.append(world(segPoint(i, 0.5)));
      break;
    case AcDb::kOsModeCen:
      for (unsigned int i = 0; i < numSegs(); ++i) {
        AcGeCircArc3d a;
        // Straight segments make getArcSegAt fail and add no centre.
        if (getArcSegAt(i, a) == Acad::eOk) pts.append(a.center());
      }
      break;
    case AcDb::kOsModeNear: { AcGePoint3d p; getClosestPointTo(pick, p); pts.append(p); break; }
    // Measured from the previous point, whereas the near mode above uses the pick point.
    case AcDb::kOsModePerp: { AcGePoint3d p; getClosestPointTo(last, p); pts.append(p); break; }
    default: break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGripPoints(AcGePoint3dArray& pts, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  // One grip per vertex in vertex order, so a grip index is a vertex index. moveGripPointsAt
  // depends on this.
  for (const Vertex& v : m_verts) pts.append(world(v.pt));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  KES_CHECK_WRITE();
  // Turns the offset into plane axes and uses only x and y, so a drag along the normal moves
  // nothing. Indices out of range are skipped.
  AcGeVector3d o = AcGeMatrix3d::worldToPlane(m_normal) * offset;
  for (int i : indices)
    if (i >= 0 && static_cast<size_t>(i) < m_verts.size()) m_verts[i].pt += AcGeVector2d(o.x, o.y);
  return Acad::eOk;
}

// Adds one new line or arc per segment and keeps no hold on them, so the caller must take them
// over. Coincident segments produce nothing.
Acad::ErrorStatus AcDbPolyline::explode(AcDbVoidPtrArray& set) const {
  assertReadEnabled();
  for (unsigned int i = 0; i < numSegs(); ++i) {
    const AcGePoint2d& p0 = m_verts[i].pt;
    const AcGePoint2d& p1 = m_verts[segEnd(i)].pt;
    AcDbCurve* c = nullptr;
    if (segType(i) == kArc) {
      AcGePoint2d ctr;
      double r, theta;
      arcOf(p0, p1, m_verts[i].bulge, ctr, r, theta);
      double a0 = (p0 - ctr).angle(), a1 = (p1 - ctr).angle();
      // An AcDbArc runs counter-clockwise from its first angle to its second, so a clockwise
      // segment is given with its ends exchanged.
      c = theta > 0 ? new AcDbArc(world(ctr), m_normal, r, a0, a1) : new AcDbArc(world(ctr), m_normal, r, a1, a0);
    } else if (segType(i) == kLine) {
      auto* l = new AcDbLine(world(p0), world(p1));
      l->setNormal(m_normal);
      c = l;
    }
    if (c) {
      c->setPropertiesFrom(this);
      set.append(c);
    }
  }
  return Acad::eOk;
}

void AcDbPolyline::list() const {
  AcDbEntity::list();
  acutPrintf("%16s    %s\n", "", m_closed ? "Closed" : "Open");
  acutPrintf("%16s    Constant width %10.4f\n", "", m_constWidth);
  double area = 0, len = 0;
  getArea(area);
  // For an empty polyline this call fails and len keeps its 0.
  getDistAtParam(numSegs(), len);
  acutPrintf("%16s    area %10.4f\n", "", area);
  acutPrintf("%16s    %s %10.4f\n", "", m_closed ? "perimeter" : "length", len);
  for (const Vertex& v : m_verts) {
    AcGePoint3d w = world(v.pt);
    acutPrintf("%16s    at point  X=%10.4f  Y=%10.4f  Z=%10.4f\n", "", w.x, w.y, w.z);
    if (std::fabs(v.bulge) > kBulgeZero) acutPrintf("%16s    bulge %10.4f\n", "", v.bulge);
  }
}

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* f) const {
  if (AcDbCurve::dwgOutFields(f) != Acad::eOk) return f->filerStatus();
  // The count comes first so that dwgInFields knows how many vertices follow. Any change to this
  // order must be made there too.
  f->writeUInt32(static_cast<Adesk::UInt32>(m_verts.size()));
  f->writeBoolean(m_closed);
  f->writeDouble(m_elevation);
  f->writeDouble(m_thickness);
  f->writeDouble(m_constWidth);
  f->writeVector3d(m_normal);
  for (const Vertex& v : m_verts) {
    f->writePoint2d(v.pt);
    f->writeDouble(v.bulge);
    f->writeDouble(v.startWidth);
    f->writeDouble(v.endWidth);
  }
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* f) {
  if (AcDbCurve::dwgInFields(f) != Acad::eOk) return f->filerStatus();
  Adesk::UInt32 n = 0;
  f->readUInt32(&n);
  f->readBoolean(&m_closed);
  f->readDouble(&m_elevation);
  f->readDouble(&m_thickness);
  f->readDouble(&m_constWidth);
  f->readVector3d(&m_normal);
  if (f->filerStatus() != Acad::eOk) return f->filerStatus();
  // Vertices are gathered aside and taken over only if all could be read, so a failure among them
  // leaves the old list in place.
  std::vector<Vertex> verts;
  for (Adesk::UInt32 i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
    Vertex v;
    f->readPoint2d(&v.pt);
    f->readDouble(&v.bulge);
    f->readDouble(&v.startWidth);
    f->readDouble(&v.endWidth);
    verts.push_back(v);
  }
  if (f->filerStatus() == Acad::eOk) m_verts = std::move(verts);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* f) const {
  if (AcDbCurve::dxfOutFields(f) != Acad::eOk) return f->filerStatus();
  f->writeString(AcDb::kDxfSubclass, "AcDbPolyline");
  f->writeInt32(90, static_cast<Adesk::Int32>(m_verts.size()));
  f->writeInt16(70, m_closed ? 1 : 0);
  f->writeDouble(43, m_constWidth);
  if (m_elevation != 0.0) f->writeDouble(38, m_elevation);
  if (m_thickness != 0.0) f->writeDouble(39, m_thickness);
  for (const Vertex& v : m_verts) {
    f->writePoint2d(10, v.pt);
    // Written only where a vertex departs from the constant width. The reader fills in group 43
    // for the others, so that group must come out before the vertices.
    if (v.startWidth != m_constWidth || v.endWidth != m_constWidth) {
      f->writeDouble(40, v.startWidth);
      f->writeDouble(41, v.endWidth);
    }
    if (v.bulge != 0.0) f->writeDouble(42, v.bulge);
  }
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* f) {
  if (AcDbCurve::dxfInFields(f) != Acad::eOk) return f->filerStatus();
  std::vector<Vertex> verts;
  bool haveConst = false;
  while (const KesDxfGroup* g = f->readGroup()) {
    // Codes from 1000 up are extended data; the first one is handed back for whoever reads next.
    if (g->code >= 1000) { f->pushBackItem(); break; }
    switch (g->code) {
      case 10: {
        Vertex v;
        v.pt.set(g->point[0], g->point[1]);
        // Gives the vertex the constant width already read; a group 40 or 41 that follows
        // overrides it. Groups 40, 41 and 42 apply to the latest vertex and are ignored before the
        // first.
        if (haveConst) v.startWidth = v.endWidth = m_constWidth;
        verts.push_back(v);
        break;
      }
      case 40: if (!verts.empty()) verts.back().startWidth = g->real; break;
      case 41: if (!verts.empty()) verts.back().endWidth = g->real; break;
      case 42: if (!verts.empty()) verts.back().bulge = g->real; break;
      case 43: m_constWidth = g->real; haveConst = true; break;
      case 38: m_elevation = g->real; break;
      case 39: m_thickness = g->real; break;
      case 70: m_closed = (g->integer & 1) != 0; break;
      case 210: m_normal = kesUnitDirection(g->point); break;
      default: break;
    }
  }
  // A normal of zero length cannot be normalized or span a plane, so the Z axis takes its place.
  if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
  m_normal.normalize();
  m_verts = std::move(verts);
  return f->filerStatus();
}

void AcDbPolyline::kesPieces(std::vector<KesPiece>& out, bool extendStart, bool extendEnd) const {
  unsigned int n = numSegs();
  for (unsigned int i = 0; i < n; ++i) {
    SegType t = segType(i);
    bool extA = extendStart && !m_closed && i == 0;
    bool extB = extendEnd && !m_closed && i == n - 1;
    KesPiece p;
    if (t == kLine) {
      p.kind = KesPiece::kSeg;
      p.a = world(m_verts[i].pt);
      p.b = world(m_verts[segEnd(i)].pt);
      p.extendA = extA;
      p.extendB = extB;
    } else if (t == kArc) {
      p.kind = KesPiece::kArc;
      getArcSegAt(i, p.arc);
      // An arc is extended along its own circle, so the piece becomes the full circle.
      if (extA || extB) p.arc.set(p.arc.center(), p.arc.normal(), p.arc.refVec(), p.arc.radius(), 0, AcGe::kTwoPi);
    } else {
      continue;
    }
    out.push_back(p);
  }
}

// Builds a new polyline, owned by the caller, for the range from..to, or returns null if there are
// no segments or the range is empty. The end may pass numSegs on a closed curve: with four
// segments, 3.5 to 4.5 takes the second half of segment 3 and the first half of segment 0, giving
// three vertices.
AcDbCurve* AcDbPolyline::kesSubCurve(double from, double to) const {
  unsigned int n = numSegs();
  if (n == 0 || to <= from) return nullptr;
  auto* pl = new AcDbPolyline();
  pl->m_normal = m_normal;
  pl->m_elevation = m_elevation;
  pl->m_thickness = m_thickness;
  pl->m_constWidth = m_constWidth;
  const double eps = 1e-12;
  double cur = from;
  while (cur < to - eps) {
    // The small eps makes a start that rounding left just below a vertex count as that vertex,
    // which avoids a sliver of a segment.
    double base = std::floor(cur + eps);
    double next = std::min(to, base + 1.0);
    unsigned int i = static_cast<unsigned int>(static_cast<long long>(base) % n);
    double f0 = std::max(0.0, cur - base), f1 = std::min(1.0, next - base);
    Vertex v;
    v.pt = segPoint(i, f0);
    v.startWidth = m_verts[i].startWidth;
    v.endWidth = m_verts[i].endWidth;
    // Scales the included angle by the part kept and turns it back into a bulge. Half of a half
    // circle gives tan(pi/8), about 0.4142.
    if (segType(i) == kArc) v.bulge = std::tan(4.0 * std::atan(m_verts[i].bulge) * (f1 - f0) / 4.0);
    pl->m_verts.push_back(v);
    cur = next;
  }
  Vertex last;
  {
    // Stepping back by eps makes a whole-number end resolve to the end of the segment before it.
    // With three segments and to = 3 this is segment 2 at fraction 1, not segment 0 after the
    // modulo.
    double base = std::floor(to - eps);
    unsigned int i = static_cast<unsigned int>(static_cast<long long>(base) % n);
    last.pt = segPoint(i, std::min(1.0, to - base));
  }
  pl->m_verts.push_back(last);
  return pl;
}
