/*
 * Implements a NURBS curve entity: it is built from control data or fit points, then evaluated,
 * measured, searched, edited, cut and filed through one stored curve. The setters and the two
 * readers assemble a new curve in a local KesNurbs and pass it to setCurve, which stores it and
 * records in m_valid whether it can be evaluated. Parameter queries test m_valid before they touch
 * m_nurbs. Reversing, transforming and grip moves change the stored curve in place and leave
 * m_valid as it was. Fit points travel beside the curve, and are dropped when control data is set
 * or a control point is moved.
 */
#include "platform/cad/AcDbSpline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/KesCurveKernel.h"
#include "platform/cad/KesNurbsFit.h"

KES_HOST_CLASS(AcDbSpline, AcDbCurve, []() -> AcRxObject* { return new AcDbSpline(); }, "SPLINE")

AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance) {
  // The order is the degree plus one, so the default order 4 asks for degree 3, a cubic. The two
  // zero tangents mean that the end directions are estimated from the points. A constructor has no
  // status to return: if the points are refused, m_valid stays false and the parameter queries
  // answer eDegenerateGeometry.
  setFitData(fitPoints, order - 1, fitTolerance, AcGeVector3d(), AcGeVector3d());
}

AcDbSpline::AcDbSpline(int degree, bool rational, bool closed, bool periodic, const AcGePoint3dArray& ctrl,
                       const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double ctrlTol, double knotTol) {
  setNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol, knotTol);
}

// The one place where m_valid is written. The check runs on m_nurbs and not on n, because n has
// been moved from by then.
void AcDbSpline::setCurve(KesNurbs n) {
  m_nurbs = std::move(n);
  m_valid = m_nurbs.valid();
}

Acad::ErrorStatus AcDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                           AcGePoint3dArray& ctrl, AcGeDoubleArray& knots, AcGeDoubleArray& weights,
                                           double& ctrlTol, double& knotTol) const {
  assertReadEnabled();
  // Returns before any output is written, so on failure the caller's arrays and values keep what
  // they held.
  if (!m_valid) return Acad::eDegenerateGeometry;
  degree = m_nurbs.degree;
  rational = isRational();
  // The computed state, not the stored flag: a spline set with closed = false is still reported
  // closed when its ends coincide.
  closed = isClosed();
  periodic = m_periodic;
  // The caller's arrays are emptied first because the loops below append; otherwise old entries
  // would stay in front of the curve's own.
  ctrl.setLogicalLength(0);
  knots.setLogicalLength(0);
  weights.setLogicalLength(0);
  for (const AcGePoint3d& p : m_nurbs.ctrl) ctrl.append(p);
  for (double k : m_nurbs.knots) knots.append(k);
  for (double w : m_nurbs.weights) weights.append(w);
  ctrlTol = m_ctrlTol;
  knotTol = m_knotTol;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                           const AcGePoint3dArray& ctrl, const AcGeDoubleArray& knots,
                                           const AcGeDoubleArray& weights, double ctrlTol, double knotTol) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Built apart from m_nurbs so that refused input leaves the present curve, its flags and its fit
  // points untouched.
  KesNurbs n;
  n.degree = degree;
  for (const AcGePoint3d& p : ctrl) n.ctrl.push_back(p);
  for (double k : knots) n.knots.push_back(k);
  // The rational flag is not stored. It decides whether the weights are taken, and isRational()
  // later looks at whether there are any, so weights passed with rational = false are dropped.
  if (rational)
    for (double w : weights) n.weights.push_back(w);
  if (!n.valid()) return Acad::eInvalidInput;
  setCurve(std::move(n));
  m_closed = closed;
  m_periodic = periodic;
  m_ctrlTol = ctrlTol;
  m_knotTol = knotTol;
  // The old fit points belong to the curve just replaced; keeping them would make hasFitData()
  // true for a curve that does not come from them.
  m_fit.clear();
  return Acad::eOk;
}

namespace {
// The curve through fit points of the degree: a cubic (or no degree given) with end tangents, a
// zero tangent estimated from the points, as CAD programs read a spline of fit points; another
// degree interpolates the points without end conditions.
bool curveThroughFitPoints(const std::vector<AcGePoint3d>& pts, int degree, const AcGeVector3d& startTangent,
                           const AcGeVector3d& endTangent, KesNurbs& out) {
  // Degrees below 1 and degree 3 share the cubic route, which needs at least two points. For any
  // other degree the tangents are not used at all.
  if (degree < 1 || degree == 3) return pts.size() >= 2 && KesInterpolateCubic(pts, startTangent, endTangent, out);
  return KesNurbs::interpolate(pts, degree, out);
}
}  // namespace

Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTol,
                                         const AcGeVector3d& startTangent, const AcGeVector3d& endTangent) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  std::vector<AcGePoint3d> pts(fitPoints.begin(), fitPoints.end());
  KesNurbs n;
  // The curve is made before any member changes, so points that cannot be interpolated leave the
  // spline as it was.
  if (!curveThroughFitPoints(pts, degree, startTangent, endTangent, n)) return Acad::eInvalidInput;
  setCurve(std::move(n));
  m_fit = pts;
  m_fitTol = fitTol;
  m_startTan = startTangent;
  m_endTan = endTangent;
  // With both flags cleared, isClosed() goes by the geometry alone: fit points that end where they
  // begin still give a closed spline.
  m_closed = m_periodic = false;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& point) const {
  // An invalid index leaves point unchanged. With no fit data the count is 0, so every index is
  // refused.
  if (index < 0 || index >= numFitPoints()) return Acad::eInvalidIndex;
  point = m_fit[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getControlPointAt(int index, AcGePoint3d& point) const {
  if (index < 0 || index >= numControlPoints()) return Acad::eInvalidIndex;
  point = m_nurbs.ctrl[index];
  return Acad::eOk;
}

// The stored flags win: a spline marked closed or periodic counts as closed without a look at its
// ends. Otherwise the end points must be less than 1e-10 apart, an absolute distance that does not
// grow with the size of the curve.
bool AcDbSpline::isClosed() const {
  if (!m_valid) return false;
  if (m_closed || m_periodic) return true;
  AcGePoint3d s, e;
  m_nurbs.eval(m_nurbs.startParam(), s);
  m_nurbs.eval(m_nurbs.endParam(), e);
  return s.distanceTo(e) < 1e-10;
}

Acad::ErrorStatus AcDbSpline::getStartParam(double& p) const {
  if (!m_valid) return Acad::eDegenerateGeometry;
  p = m_nurbs.startParam();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getEndParam(double& p) const {
  if (!m_valid) return Acad::eDegenerateGeometry;
  p = m_nurbs.endParam();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getPointAtParam(double t, AcGePoint3d& pt) const {
  if (!m_valid) return Acad::eDegenerateGeometry;
  // The slack grows with the end parameter, because rounding in a large parameter is larger too.
  // For an end parameter of 9 it is 1e-10 * (1 + 9) = 1e-9, so 9.0000000005 is accepted and
  // 9.00000001 is refused.
  double eps = 1e-10 * (1 + std::fabs(m_nurbs.endParam()));
  if (t < m_nurbs.startParam() - eps || t > m_nurbs.endParam() + eps) return Acad::eInvalidInput;
  m_nurbs.eval(t, pt);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getParamAtPoint(const AcGePoint3d& pt, double& param) const {
  double t = 0.0;
  // The base class finds the parameter t; the rest only decides whether a knot should replace it.
  // If no knot qualifies, t itself is the answer.
  const Acad::ErrorStatus es = AcDbCurve::getParamAtPoint(pt, t);
  if (es != Acad::eOk) return es;
  param = t;
  // The knot nearest to the point among those at the same place as the point found; of knots
  // equally near (the two ends of a closed spline) the one nearer in parameter.
  AcGePoint3d at;
  m_nurbs.eval(t, at);
  double best = kKesOnCurveTol;
  bool found = false;
  const double s = m_nurbs.startParam(), e = m_nurbs.endParam();
  for (double k : m_nurbs.knots) {
    // An unclamped knot vector has knots outside the start and end parameters; the curve is not
    // defined there, so they cannot be answers.
    if (k < s || k > e) continue;
    AcGePoint3d q;
    m_nurbs.eval(k, q);
    const double d = q.distanceTo(pt);
    // The second test keeps out knots at another place on the curve. The factor 2 follows from the
    // triangle: if the knot's point and the found point are each within the tolerance of pt, they
    // are at most two tolerances apart.
    if (d > kKesOnCurveTol || q.distanceTo(at) > 2 * kKesOnCurveTol) continue;
    // For a closed spline over 0 to 10 with t = 9.9999, knot 0 is taken first. Knot 10 then has
    // the same distance, and |10 - t| = 0.0001 is less than |0 - t|, so 10 replaces it. Repeated
    // knots change nothing, since the comparisons are strict.
    if (!found || d < best || (d == best && std::fabs(k - t) < std::fabs(param - t))) {
      found = true;
      best = d;
      param = k;
    }
  }
  return Acad::eOk;
}

double AcDbSpline::kesNearestParam(const AcGePoint3d& p) const {
  // Without a valid curve there are no knots or control points to build boxes from, so the base
  // class search is used.
  if (!m_valid) return AcDbCurve::kesNearestParam(p);
  const KesNurbs& c = m_nurbs;
  // Written as !(w > 0) so that a NaN weight also takes the general search, as zero and negative
  // weights do.
  for (double w : c.weights)
    if (!(w > 0)) return AcDbCurve::kesNearestParam(p);  // the span's box need not hold it
  // Each span of the curve lies within the box of the degree + 1 control points it rests on
  // (positive weights keep it in their hull), so no point of a span is nearer the point than
  // its box is. The spans are searched nearest box first, until the next box lies farther than
  // the nearest point found.
  struct Span {
    // bound is the distance from the searched point to the span's box, a lower limit for the
    // distance to the span itself; from and to are the span's parameters.
    double bound, from, to;
  };
  const double s = c.startParam(), e = c.endParam();
  const int n = static_cast<int>(c.ctrl.size()) - 1;
  std::vector<Span> spans;
  // Span i runs from knots[i] to knots[i + 1] and rests on control points i - degree to i. With
  // degree 3 and 6 control points, i goes from 3 to 5: three spans, the first on points 0 to 3.
  for (int i = c.degree; i <= n; ++i) {
    const double a = std::max(c.knots[i], s), b = std::min(c.knots[i + 1], e);
    // Repeated knots give spans of zero length, which hold no stretch of curve to search.
    if (!(b > a)) continue;
    // The box starts inside out, so the first control point sets both limits on each axis.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int j = i - c.degree; j <= i; ++j) {
      const AcGePoint3d& q = c.ctrl[static_cast<size_t>(j)];
      const double v[3] = {q.x, q.y, q.z};
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
    }
    const double at[3] = {p.x, p.y, p.z};
    double d2 = 0;
    for (int k = 0; k < 3; ++k) {
      // The gap to the box along one axis, 0 when the point lies between the limits. For limits 2
      // and 5, a coordinate of 7 gives max(-5, 0, 2) = 2, and a coordinate of 3 gives 0.
      const double out = std::max({lo[k] - at[k], 0.0, at[k] - hi[k]});
      d2 += out * out;
    }
    spans.push_back({std::sqrt(d2), a, b});
  }
  if (spans.empty()) return AcDbCurve::kesNearestParam(p);
  std::stable_sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.bound < y.bound; });
  const auto distance = [&](double t) {
    AcGePoint3d q;
    c.eval(t, q);
    return q.distanceTo(p);
  };
  // Samples per span: a span of a curve of low degree turns back at most a few times.
  const int samples = 4 * (c.degree + 1);
  // A first real distance, from the start of the span with the nearest box, gives the loop
  // something to compare bounds with.
  double bestT = spans.front().from, bestD = distance(bestT);
  for (const Span& span : spans) {
    // Since the spans are sorted by bound, no later span can do better either. A bound equal to
    // bestD is still searched, as that span may hold an equally near point of lower parameter.
    if (span.bound > bestD) break;
    const double t = kesMinimise(distance, span.from, span.to, samples);
    const double d = distance(t);
    // Of points equally near, the one of the lower parameter (a closed curve's start).
    if (d < bestD || (d == bestD && t < bestT)) bestD = d, bestT = t;
  }
  return bestT;
}

Acad::ErrorStatus AcDbSpline::getFirstDeriv(double t, AcGeVector3d& d) const {
  if (!m_valid) return Acad::eDegenerateGeometry;
  AcGePoint3d p;
  m_nurbs.eval(t, p, &d);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getSecondDeriv(double t, AcGeVector3d& d) const {
  if (!m_valid) return Acad::eDegenerateGeometry;
  AcGePoint3d p;
  AcGeVector3d d1;
  m_nurbs.eval(t, p, &d1, &d);
  return Acad::eOk;
}

// Arc length is the integral of the length of the first derivative, taken from the start parameter
// up to param.
Acad::ErrorStatus AcDbSpline::getDistAtParam(double param, double& dist) const {
  if (!m_valid) return Acad::eDegenerateGeometry;
  double s = m_nurbs.startParam(), e = m_nurbs.endParam();
  double eps = 1e-10 * (1 + std::fabs(e));
  if (param < s - eps || param > e + eps) return Acad::eInvalidInput;
  // A parameter let through by the slack is brought back onto the curve, so that the integral
  // never runs past its ends.
  param = std::clamp(param, s, e);
  auto speed = [&](double t) {
    AcGePoint3d p;
    AcGeVector3d d;
    m_nurbs.eval(t, p, &d);
    return d.length();
  };
  dist = 0.0;
  double from = s;
  // Knots at or before from are passed over, which skips repeated ones. With knots
  // 0,0,0,0,1,2,2,2,2 and param 1.5 the pieces are 0 to 1 and 1 to 1.5, where the loop stops. For
  // param at the start, the single piece has zero width.
  for (double k : m_nurbs.knots) {
    if (k <= from) continue;
    double to = std::min(k, param);
    dist += kesIntegrate(speed, from, to, 16);
    from = to;
    if (from >= param) break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::reverseCurve() {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  KesNurbs& n = m_nurbs;
  // Control points and weights are reversed together, so that each weight stays with its point.
  std::reverse(n.ctrl.begin(), n.ctrl.end());
  std::reverse(n.weights.begin(), n.weights.end());
  double a = n.knots.front(), b = n.knots.back();
  std::vector<double> k(n.knots.rbegin(), n.knots.rend());
  // The knots are mirrored within their own range, so the reversed list ascends again over the
  // same limits: 0,0,0,1,3,3,3 becomes 0,0,0,2,3,3,3.
  for (double& v : k) v = a + b - v;
  n.knots = k;
  std::reverse(m_fit.begin(), m_fit.end());
  return Acad::eOk;
}

bool AcDbSpline::worldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  if (!m_valid) return true;
  int spans = static_cast<int>(m_nurbs.ctrl.size()) - m_nurbs.degree;
  // Sixteen chords for each span, and at least 32 in all: 10 control points of degree 3 make 7
  // spans and 112 chords. The points are spaced evenly in parameter, not in length.
  int n = std::max(32, spans * 16);
  std::vector<AcGePoint3d> pts(n + 1);
  double s = m_nurbs.startParam(), e = m_nurbs.endParam();
  for (int i = 0; i <= n; ++i) m_nurbs.eval(s + (e - s) * i / n, pts[i]);
  wd->geometry().polyline(n + 1, pts.data());
  return true;
}

Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // An affine map of the control points maps the whole curve, so knots and weights stay as they
  // are. The fit points and tangents take the same map to keep matching it.
  for (AcGePoint3d& p : m_nurbs.ctrl) p = m * p;
  for (AcGePoint3d& p : m_fit) p = m * p;
  m_startTan = m * m_startTan;
  m_endTan = m * m_endTan;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getOsnapPoints(AcDb::OsnapMode mode, int, const AcGePoint3d& pick, const AcGePoint3d&,
                                             const AcGeMatrix3d&, AcGePoint3dArray& pts, AcDbIntArray&) const {
  AcGePoint3d p;
  // A closed spline offers no end snap, as it has no free ends. Modes other than end and near add
  // nothing, and the result is still eOk.
  if (mode == AcDb::kOsModeEnd && !isClosed()) {
    getStartPoint(p);
    pts.append(p);
    getEndPoint(p);
    pts.append(p);
  } else if (mode == AcDb::kOsModeNear) {
    getClosestPointTo(pick, p);
    pts.append(p);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getGripPoints(AcGePoint3dArray& pts, AcDbIntArray&, AcDbIntArray&) const {
  // Grips are the control points in their stored order, also for a spline made through fit points;
  // moveGripPointsAt takes its indices as positions in that same list.
  for (const AcGePoint3d& p : m_nurbs.ctrl) pts.append(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Indices out of range are ignored rather than reported. An index listed twice moves its point
  // twice.
  for (int i : indices)
    if (i >= 0 && i < numControlPoints()) m_nurbs.ctrl[i] += offset;
  m_fit.clear();  // the fit data no longer describes the curve
  return Acad::eOk;
}

// The sequence of fields is the format: dwgInFields must read the same types in the same order, so
// a change here needs the same change there. Each list is preceded by its count, and a weight
// count of 0 marks a non-rational spline.
Acad::ErrorStatus AcDbSpline::dwgOutFields(AcDbDwgFiler* f) const {
  if (AcDbCurve::dwgOutFields(f) != Acad::eOk) return f->filerStatus();
  f->writeInt16(static_cast<Adesk::Int16>(m_nurbs.degree));
  f->writeBoolean(m_closed);
  f->writeBoolean(m_periodic);
  f->writeDouble(m_ctrlTol);
  f->writeDouble(m_knotTol);
  f->writeDouble(m_fitTol);
  f->writeUInt32(static_cast<Adesk::UInt32>(m_nurbs.ctrl.size()));
  for (const AcGePoint3d& p : m_nurbs.ctrl) f->writePoint3d(p);
  f->writeUInt32(static_cast<Adesk::UInt32>(m_nurbs.knots.size()));
  for (double k : m_nurbs.knots) f->writeDouble(k);
  f->writeUInt32(static_cast<Adesk::UInt32>(m_nurbs.weights.size()));
  for (double w : m_nurbs.weights) f->writeDouble(w);
  f->writeUInt32(static_cast<Adesk::UInt32>(m_fit.size()));
  for (const AcGePoint3d& p : m_fit) f->writePoint3d(p);
  f->writeVector3d(m_startTan);
  f->writeVector3d(m_endTan);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbSpline::dwgInFields(AcDbDwgFiler* f) {
  if (AcDbCurve::dwgInFields(f) != Acad::eOk) return f->filerStatus();
  Adesk::Int16 degree = 0;
  // The curve and the fit points are read into locals and replace the members only after the whole
  // record has been read and the curve has passed valid().
  KesNurbs n;
  f->readInt16(&degree);
  f->readBoolean(&m_closed);
  f->readBoolean(&m_periodic);
  f->readDouble(&m_ctrlTol);
  f->readDouble(&m_knotTol);
  f->readDouble(&m_fitTol);
  n.degree = degree;
  auto readPoints = [&](std::vector<AcGePoint3d>& out) {
    Adesk::UInt32 count = 0;
    if (f->readUInt32(&count) != Acad::eOk) return;
    // The loop ends at the first filer error, so a damaged count does not keep it running. Nothing
    // is reserved from the count, either.
    for (Adesk::UInt32 i = 0; i < count && f->filerStatus() == Acad::eOk; ++i) {
      AcGePoint3d p;
      if (f->readPoint3d(&p) == Acad::eOk) out.push_back(p);
    }
  };
  auto readDoubles = [&](std::vector<double>& out) {
    Adesk::UInt32 count = 0;
    if (f->readUInt32(&count) != Acad::eOk) return;
    for (Adesk::UInt32 i = 0; i < count && f->filerStatus() == Acad::eOk; ++i) {
      double v;
      if (f->readDouble(&v) == Acad::eOk) out.push_back(v);
    }
  };
  std::vector<AcGePoint3d> fit;
  readPoints(n.ctrl);
  readDoubles(n.knots);
  readDoubles(n.weights);
  readPoints(fit);
  f->readVector3d(&m_startTan);
  f->readVector3d(&m_endTan);
  if (f->filerStatus() != Acad::eOk) return f->filerStatus();
  if (!n.valid()) {
    f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return f->filerStatus();
  }
  setCurve(std::move(n));
  m_fit = fit;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::dxfOutFields(AcDbDxfFiler* f) const {
  if (AcDbCurve::dxfOutFields(f) != Acad::eOk) return f->filerStatus();
  f->writeString(AcDb::kDxfSubclass, "AcDbSpline");
  // Bit 1 is closed, bit 2 periodic and bit 4 rational: a valid rational periodic spline gives 1 |
  // 2 | 4 = 7, since periodic implies closed.
  int flags = (isClosed() ? 1 : 0) | (m_periodic ? 2 : 0) | (isRational() ? 4 : 0);
  f->writeInt16(70, static_cast<Adesk::Int16>(flags));
  f->writeInt16(71, static_cast<Adesk::Int16>(m_nurbs.degree));
  // The counts go into their 16-bit groups unnarrowed: the drawing's writer refuses a count that
  // does not fit rather than write it wrapped.
  f->writeInt32(72, static_cast<Adesk::Int32>(m_nurbs.knots.size()));
  f->writeInt32(73, static_cast<Adesk::Int32>(m_nurbs.ctrl.size()));
  f->writeInt32(74, static_cast<Adesk::Int32>(m_fit.size()));
  // A tolerance that was never set is 0 in memory and is written as 1e-10, so it reads back as
  // 1e-10.
  f->writeDouble(42, m_knotTol > 0 ? m_knotTol : 1e-10);
  f->writeDouble(43, m_ctrlTol > 0 ? m_ctrlTol : 1e-10);
  if (!m_fit.empty()) f->writeDouble(44, m_fitTol);
  for (double k : m_nurbs.knots) f->writeDouble(40, k);
  for (double w : m_nurbs.weights) f->writeDouble(41, w);
  for (const AcGePoint3d& p : m_nurbs.ctrl) f->writePoint3d(10, p);
  for (const AcGePoint3d& p : m_fit) f->writePoint3d(11, p);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbSpline::dxfInFields(AcDbDxfFiler* f) {
  if (AcDbCurve::dxfInFields(f) != Acad::eOk) return f->filerStatus();
  KesNurbs n;
  std::vector<AcGePoint3d> fit;
  int flags = 0;
  while (const KesDxfGroup* g = f->readGroup()) {
    // Codes from 1000 up are extended data, which does not belong to the spline. The group is
    // pushed back so that the next reader still finds it.
    if (g->code >= 1000) { f->pushBackItem(); break; }
    switch (g->code) {
      case 70: flags = static_cast<int>(g->integer); break;
      case 71: n.degree = static_cast<int>(g->integer); break;
      case 40: n.knots.push_back(g->real); break;
      case 41: n.weights.push_back(g->real); break;
      case 42: m_knotTol = g->real; break;
      case 43: m_ctrlTol = g->real; break;
      case 44: m_fitTol = g->real; break;
      case 10: n.ctrl.push_back(AcGePoint3d(g->point[0], g->point[1], g->point[2])); break;
      case 11: fit.push_back(AcGePoint3d(g->point[0], g->point[1], g->point[2])); break;
      case 12: m_startTan.set(g->point[0], g->point[1], g->point[2]); break;
      case 13: m_endTan.set(g->point[0], g->point[1], g->point[2]); break;
      // The counts in groups 72, 73 and 74 end up here: the lists take their length from the
      // repeated groups themselves.
      default: break;
    }
  }
  // Weights of a non-rational spline are all 1 and need not be kept.
  if (!(flags & 4)) n.weights.clear();
  // A spline given by fit points alone gets its curve here, after the loop, because the degree and
  // the tangents may come in any order among the groups. If control points are present they define
  // the curve, and the fit points are just kept.
  if (n.ctrl.empty() && fit.size() >= 2) {
    if (!curveThroughFitPoints(fit, n.degree, m_startTan, m_endTan, n)) {
      f->setFilerStatus(Acad::eInvalidInput);
      return f->filerStatus();
    }
  }
  if (!n.valid()) {
    f->setFilerStatus(Acad::eInvalidInput);
    return f->filerStatus();
  }
  setCurve(std::move(n));
  m_fit = fit;
  m_closed = (flags & 1) != 0;
  m_periodic = (flags & 2) != 0;
  return f->filerStatus();
}

namespace {
// Shared by kesPieces and getGeomExtents, so that both sample the same parameters. At 32 chords a
// span, 7 spans give 224; one or two spans get the minimum of 64.
int chordCount(const KesNurbs& n) { return std::max(64, (static_cast<int>(n.ctrl.size()) - n.degree) * 32); }
}  // namespace

void AcDbSpline::kesPieces(std::vector<KesPiece>& out, bool, bool) const {
  if (!m_valid) return;
  kesChordPieces(this, m_nurbs.startParam(), m_nurbs.endParam(), chordCount(m_nurbs), out);
}

Acad::ErrorStatus AcDbSpline::getGeomExtents(AcDbExtents& ext) const {
  if (!m_valid) return Acad::eInvalidExtents;
  const double s = m_nurbs.startParam(), e = m_nurbs.endParam();
  const int n = chordCount(m_nurbs);
  AcGePoint3d p;
  m_nurbs.eval(s, p);
  ext.addPoint(p);
  for (int i = 1; i <= n; ++i) {
    m_nurbs.eval(s + (e - s) * i / n, p);
    ext.addPoint(p);
  }
  return Acad::eOk;
}

namespace {
// The part of the curve that acts on [a, b]: the control points (and weights) of the spans from
// the one holding a to the one holding b, with their knots. Cutting a piece out of it gives the
// piece of the whole curve, at the cost of the piece and not of the whole spline (the splitting
// of a long spline at every knot stays linear).
KesNurbs Around(const KesNurbs& n, double a, double b) {
  const int p = n.degree, last = static_cast<int>(n.ctrl.size()) - 1;
  // The span holding a (knots[i0] <= a < knots[i0 + 1]) and the one holding b from its left
  // (knots[i1] < b <= knots[i1 + 1]).
  int i0 = static_cast<int>(std::upper_bound(n.knots.begin(), n.knots.end(), a) - n.knots.begin()) - 1;
  // With degree 3, knots 0,0,0,0,1,2,3,3,3,3, a = 1 and b = 2, both indices come to 4. The result
  // has control points 1 to 4 and knots 1 to 8, that is 8 knots for 4 points, as the degree
  // requires.
  int i1 = static_cast<int>(std::lower_bound(n.knots.begin(), n.knots.end(), b) - n.knots.begin()) - 1;
  // The clamps cover the ends: a at the last knot or b at the first would otherwise give an index
  // with no span, and i0 - p must not fall below 0.
  i0 = std::clamp(i0, p, last);
  i1 = std::clamp(i1, i0, last);
  KesNurbs out;
  out.degree = p;
  out.ctrl.assign(n.ctrl.begin() + (i0 - p), n.ctrl.begin() + i1 + 1);
  if (!n.weights.empty()) out.weights.assign(n.weights.begin() + (i0 - p), n.weights.begin() + i1 + 1);
  out.knots.assign(n.knots.begin() + (i0 - p), n.knots.begin() + i1 + p + 2);
  return out;
}
}  // namespace

// Returns a new spline that the caller owns, or nullptr when there is no valid curve. It receives
// only the curve: no fit points, and neither the closed nor the periodic flag.
AcDbCurve* AcDbSpline::kesSubCurve(double from, double to) const {
  if (!m_valid) return nullptr;
  double s = m_nurbs.startParam(), e = m_nurbs.endParam();
  auto* sp = new AcDbSpline();
  auto piece = [&](double a, double b) { return Around(m_nurbs, a, b).segment(a, b); };
  // A 'to' past the end by no more than 1e-12 is rounding, not a wrap, and is cut back to the end.
  if (to <= e + 1e-12) {
    sp->setCurve(piece(from, std::min(to, e)));
  } else {
    // Round the end of a closed spline: the tail from 'from' joined to the head up to 'to'.
    KesNurbs tail = piece(from, e);
    // The part past the end is moved back by one full range: on a curve over 0 to 10, from 8 to 13
    // gives a tail of 8 to 10 and a head of 0 to 3.
    KesNurbs head = piece(s, to - (e - s));
    sp->setCurve(KesNurbs::join(tail, head));
  }
  return sp;
}
