#include "plugin/geometry/CurveFit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/geometry/PlineSeen.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// The curve's point and first derivative at t. The derivative is taken at the parameter the point
// was found at: a search of the parameter by the point would scan the curve at every step, and
// where the curve crosses itself it may answer the other branch. Where the derivative vanishes
// (a spline's corner made by a control point repeated as often as the degree), the direction of
// travel comes from the curve itself, a step from t towards `inside`.
struct CurveSample {
  AcGePoint3d p;
  AcGeVector3d d;
};
CurveSample SampleAt(const AcDbCurve* curve, double t, double inside) {
  CurveSample s;
  curve->getPointAtParam(t, s.p);
  if (curve->getFirstDeriv(t, s.d) != Acad::eOk) curve->getFirstDeriv(s.p, s.d);
  const double span = std::fabs(inside - t);
  if (span > 0.0 && s.d.length() * span < 1e-9) {
    // The spans on either side of such a corner are straight: any chord into them runs along.
    AcGePoint3d q;
    curve->getPointAtParam((t + inside) / 2, q);
    s.d = inside > t ? q - s.p : s.p - q;
  }
  return s;
}

// The normals of the plane curve at P0 (direction D0) and P1 (D1) as infinite lines, and where
// they meet; false when they are parallel. Normals that meet only beyond a billion chords away
// count as parallel: their angle then lies within the rounding of the end directions (a
// direction near a standstill of the curve is a difference of nearly equal points), and an arc
// of that radius is straight to well below any tolerance.
bool IntersectEndNormals(const AcGePoint3d& p0, const AcGeVector3d& d0, const AcGePoint3d& p1,
                         const AcGeVector3d& d1, AcGePoint3d& c) {
  AcGeLine3d n0(p0, AcGeVector3d(-d0.y, d0.x, 0.0));
  AcGeLine3d n1(p1, AcGeVector3d(-d1.y, d1.x, 0.0));
  if (!n0.intersectWith(n1, c, AcGeContext::gTol)) return false;
  const double chord = std::hypot(p1.x - p0.x, p1.y - p0.y);
  return !(chord > 0.0 && std::hypot(c.x - p0.x, c.y - p0.y) > 1e9 * chord);
}

// Distance of p from the infinite line through a and b (plane).
double DistToChordLine(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const double vx = b.x - a.x, vy = b.y - a.y, l = std::hypot(vx, vy);
  if (!(l > 0.0)) return std::hypot(p.x - a.x, p.y - a.y);
  return std::fabs(vx * (p.y - a.y) - vy * (p.x - a.x)) / l;
}

// Bulge of the arc about c through p0, pm, p1: 2·sagitta/chord, signed by the turn at pm.
double BulgeOf(const AcGePoint3d& p0, const AcGePoint3d& pm, const AcGePoint3d& p1, const AcGePoint3d& c,
               double r0, double r1, double chord) {
  const AcGePoint3d m((p0.x + p1.x) / 2, (p0.y + p1.y) / 2, 0.0);
  const double h = (r0 + r1) / 2 - std::hypot(m.x - c.x, m.y - c.y);
  const double cross = (pm.x - p0.x) * (p1.y - pm.y) - (p1.x - pm.x) * (pm.y - p0.y);
  return cross >= 1e-6 ? 2 * h / chord : -2 * h / chord;
}

// How far the curve may lie from an accepted line or arc.
constexpr double kFitTolerance = 0.001;

// Distance of p from the segment from a to b that the bulge makes (a line for bulge 0).
double DistToSegment(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, const AcGePoint3d& p) {
  const double cx = b.x - a.x, cy = b.y - a.y, chord = std::hypot(cx, cy);
  if (bulge == 0.0 || !(chord > 0.0)) {
    const double l2 = cx * cx + cy * cy;
    const double f = l2 > 0.0 ? std::clamp(((p.x - a.x) * cx + (p.y - a.y) * cy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - f * cx, p.y - a.y - f * cy);
  }
  // The arc's sweep is 4·atan(bulge); its centre lies on the chord's bisector, to the left of the
  // chord for a counter-clockwise arc of less than half a turn.
  const double sweep = 4 * std::atan(bulge);
  const double r = chord / (2 * std::fabs(std::sin(sweep / 2)));
  const double off = r * std::cos(sweep / 2) * (bulge > 0 ? 1 : -1);
  const double ox = (a.x + b.x) / 2 - cy / chord * off, oy = (a.y + b.y) / 2 + cx / chord * off;
  // Within the sweep: the distance to the circle; beyond it: to the nearer end.
  double rel = (std::atan2(p.y - oy, p.x - ox) - std::atan2(a.y - oy, a.x - ox)) * (sweep > 0 ? 1 : -1);
  rel = std::fmod(rel, 2 * kPi);
  if (rel < 0) rel += 2 * kPi;
  if (rel <= std::fabs(sweep)) return std::fabs(std::hypot(p.x - ox, p.y - oy) - r);
  return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
}

// Whether the curve from t0 to t1 stays on the line or arc from s0 to s1: its middle point pm and
// its quarter points within the tolerance. The end normals alone miss a curve that waves between
// them (an S whose ends run parallel, a wave across several knot spans of a piece). Far from the
// origin the tolerance grows by the rounding of the coordinates, which no halving removes.
bool StaysOnSegment(const AcDbCurve* curve, double t0, double t1, const AcGePoint3d& s0, const AcGePoint3d& s1,
                    const AcGePoint3d& pm, double bulge) {
  const double size = std::max({std::fabs(s0.x), std::fabs(s0.y), std::fabs(s1.x), std::fabs(s1.y)});
  const double tol = kFitTolerance + 1e-12 * size;
  if (!(DistToSegment(s0, s1, bulge, pm) <= tol)) return false;
  for (double f : {0.25, 0.75}) {
    AcGePoint3d q;
    curve->getPointAtParam(t0 + (t1 - t0) * f, q);
    if (!(DistToSegment(s0, s1, bulge, q) <= tol)) return false;
  }
  return true;
}

void AddVertex(AcDbPolyline* pl, double x, double y) {
  pl->addVertexAt(pl->numVerts(), AcGePoint2d(x, y));
}

// The fit of one interval. minEnds: an interval whose end points lie closer than this adds
// nothing (0 for host curves, 0.001 for spline pieces).
void FitInterval(AcDbPolyline* pl, AcDbCurve* curve, double t0, double t1, double minEnds, int depth) {
  // 1. End points, middle point and end derivatives.
  const unsigned n = pl->numVerts();
  const double tm = (t0 + t1) * 0.5;
  const CurveSample s0 = SampleAt(curve, t0, t1), s1 = SampleAt(curve, t1, t0);
  AcGePoint3d pm;
  curve->getPointAtParam(tm, pm);
  const double chord = std::hypot(s1.p.x - s0.p.x, s1.p.y - s0.p.y);
  if (minEnds > 0.0 && chord < minEnds) return;
  // Depth limit: what is still unfitted becomes a straight segment, once it reaches 0.0005 from
  // the last vertex (the same smallest step as a dropped arc). A spline piece whose knots were
  // thinned may still hold a wave of the curve at that depth (its parameter runs mostly through a
  // far longer stretch): such an interval goes on halving while its curve strays from the chord.
  if (depth >= kCurveFitMaxDepth &&
      (depth >= kCurveFitLastDepth || StaysOnSegment(curve, t0, t1, s0.p, s1.p, pm, 0.0))) {
    AcGePoint2d last(s0.p.x, s0.p.y);
    if (n > 0) last = kesgeo::PlineVertex(*pl, n - 1);
    if (std::hypot(s1.p.x - last.x, s1.p.y - last.y) >= 0.0005) AddVertex(pl, s1.p.x, s1.p.y);
    return;
  }
  auto halves = [&]() {
    FitInterval(pl, curve, t0, tm, minEnds, depth + 1);
    FitInterval(pl, curve, tm, t1, minEnds, depth + 1);
  };
  // 2. The two end normals.
  AcGePoint3d c;
  if (!IntersectEndNormals(s0.p, s0.d, s1.p, s1.d, c)) {
    // 3. Parallel normals: straight when the middle point lies on the chord's line (and the
    // curve on the chord).
    if (DistToChordLine(pm, s0.p, s1.p) < 0.001 && StaysOnSegment(curve, t0, t1, s0.p, s1.p, pm, 0.0)) {
      AddVertex(pl, s1.p.x, s1.p.y);
    } else {
      halves();
    }
    return;
  }
  // 4. One circle must fit both ends.
  const double r0 = std::hypot(c.x - s0.p.x, c.y - s0.p.y), r1 = std::hypot(c.x - s1.p.x, c.y - s1.p.y);
  if (!(std::fabs(r0 - r1) < 0.002)) {
    halves();
    return;
  }
  // 5. A chord too short to matter is dropped.
  if (chord < 0.0005) return;
  // 6.-7. The arc vertex with its bulge on the vertex before it, when the curve keeps to the arc.
  const double bulge = BulgeOf(s0.p, pm, s1.p, c, r0, r1, chord);
  if (!StaysOnSegment(curve, t0, t1, s0.p, s1.p, pm, bulge)) {
    halves();
    return;
  }
  AddVertex(pl, s1.p.x, s1.p.y);
  pl->setBulgeAt(n - 1, bulge);
}

// Involute of the circle of radius r about the origin at t.
AcGePoint2d InvolutePoint(double r, double t) {
  return AcGePoint2d(r * (std::cos(t) + t * std::sin(t)), r * (std::sin(t) - t * std::cos(t)));
}
AcGePoint2d Rotated(AcGePoint2d p, double angle) { return p.rotateBy(angle); }

// The involute's tangent r·t·(cos t, sin t), with x set to 1 where it vanishes (the cusp at 0).
AcGeVector3d InvoluteTangent(double r, double t) {
  AcGeVector3d v(r * t * std::cos(t), r * t * std::sin(t), 0.0);
  if (std::fabs(v.x) < 0.001 && std::fabs(v.y) < 0.001) v.x = 1.0;
  return v;
}

bool InvoluteRefused(double r, double t0, double t1) { return r < 0.001 || t0 * t1 < 0.0; }

void InvoluteFit(double r, double t0, double t1, double angle, AcDbPolyline* pl, int depth) {
  // 2. Direction of travel and the ends.
  const double s = (t0 < 0.0 || t1 < 0.0) ? -1.0 : 1.0;
  const unsigned n = pl->numVerts();
  const AcGePoint2d p0 = InvolutePoint(r, t0), p1 = InvolutePoint(r, t1);
  const double c = p0.distanceTo(p1);
  const AcGePoint2d q1 = Rotated(p1, angle);
  // 3. Leaf: a short straight piece (also at the depth limit, or with no chord at all).
  if ((c < 0.005 && std::fabs(t0 - t1) < 0.1) || depth >= kCurveFitMaxDepth || !(c > 0.0)) {
    AddVertex(pl, q1.x, q1.y);
    return;
  }
  const double tm = (t0 + t1) / 2;
  auto halves = [&]() {
    InvoluteFit(r, t0, tm, angle, pl, depth + 1);
    InvoluteFit(r, tm, t1, angle, pl, depth + 1);
  };
  // 4. End normals from the tangents.
  AcGePoint3d cc;
  const AcGePoint3d a0(p0.x, p0.y, 0.0), a1(p1.x, p1.y, 0.0);
  const bool meet = IntersectEndNormals(a0, InvoluteTangent(r, t0), a1, InvoluteTangent(r, t1), cc);
  // 5. No meeting point, or more than half a turn: halve.
  if (!meet || std::fabs(t0 - t1) > kPi) {
    halves();
    return;
  }
  // 6. One arc when both ends fit one circle.
  const double r0 = std::hypot(cc.x - p0.x, cc.y - p0.y), r1 = std::hypot(cc.x - p1.x, cc.y - p1.y);
  if (!(std::fabs(r0 - r1) < 0.002)) {
    halves();
    return;
  }
  const double h = (r0 + r1) / 2 - std::hypot((p0.x + p1.x) / 2 - cc.x, (p0.y + p1.y) / 2 - cc.y);
  AddVertex(pl, q1.x, q1.y);
  pl->setBulgeAt(n - 1, -2 * s * h / c);
}

// The arc through the involute's ends and middle, when the quarter points stay within 0.001 of
// it in all; null otherwise.
CGeArc2d* InvoluteArc(double r, double t0, double t1, double angle) {
  const AcGePoint2d p0 = Rotated(InvolutePoint(r, t0), angle), pm = Rotated(InvolutePoint(r, (t0 + t1) / 2), angle);
  const AcGePoint2d p1 = Rotated(InvolutePoint(r, t1), angle);
  auto arc = std::make_unique<CGeArc2d>();
  if (arc->Set3Pt(p0.x, p0.y, pm.x, pm.y, p1.x, p1.y) == 0) return nullptr;
  double dev = 0.0;
  for (double f : {0.25, 0.75}) {
    const AcGePoint2d q = Rotated(InvolutePoint(r, t0 + (t1 - t0) * f), angle);
    dev += std::fabs(q.distanceTo(arc->m_ptCenter) - arc->m_dRadius);
  }
  return dev <= 0.001 ? arc.release() : nullptr;
}

void InvoluteElements(double r, double t0, double t1, double angle, CGeEnt2dList* list, int depth) {
  const AcGePoint2d p0 = InvolutePoint(r, t0), p1 = InvolutePoint(r, t1);
  const double c = p0.distanceTo(p1);
  // 2. Leaf: one line (also at the depth limit).
  if ((c < 0.005 && std::fabs(t0 - t1) < 0.1) || depth >= kCurveFitMaxDepth) {
    const AcGePoint2d a = Rotated(p0, angle), b = Rotated(p1, angle);
    CGeLine2d* l = new CGeLine2d();
    l->SetPoints(a.x, a.y, b.x, b.y);
    list->AddTail(l);
    return;
  }
  // 3. One arc when it stays on the involute.
  if (std::fabs(t0 - t1) < 1.5707963267948966) {
    if (CGeArc2d* arc = InvoluteArc(r, t0, t1, angle)) {
      list->AddTail(arc);
      return;
    }
  }
  // 4. Halve.
  const double tm = (t0 + t1) / 2;
  InvoluteElements(r, t0, tm, angle, list, depth + 1);
  InvoluteElements(r, tm, t1, angle, list, depth + 1);
}
}  // namespace

void Fit_CurveToArcs(AcDbPolyline* pline, AcDbCurve* curve, double t0, double t1) {
  if (pline == nullptr || curve == nullptr) return;
  FitInterval(pline, curve, t0, t1, 0.0, 0);
}

AcDbPolyline* Trans_CurveToPline(AcDbCurve* curve) {
  // 1. Nothing to convert.
  if (curve == nullptr) return nullptr;
  AcDbPolyline* pl = new AcDbPolyline();
  // 2. The start point.
  AcGePoint3d s;
  curve->getStartPoint(s);
  AddVertex(pl, s.x, s.y);
  // 3. Four quarters of the parameter range.
  double ts = 0.0, te = 0.0;
  curve->getStartParam(ts);
  curve->getEndParam(te);
  const double q = (te - ts) * 0.25;
  for (int i = 0; i < 4; ++i) Fit_CurveToArcs(pl, curve, ts + i * q, ts + (i + 1) * q);
  // 4. Never marked closed.
  return pl;
}

namespace {
// The parameter intervals where the spline stands on one point: a control point given m >= degree
// times in a row from index i holds the curve on it from knots[i + degree] to knots[i + m] (an
// interval of no length for exactly degree times).
std::vector<std::pair<double, double>> SplineStills(int degree, const AcGePoint3dArray& ctrl, const AcGeDoubleArray& knots) {
  std::vector<std::pair<double, double>> stills;
  const int nk = knots.length(), nc = ctrl.length();
  if (degree < 2 || nk != nc + degree + 1) return stills;
  for (int i = 0; i < nc;) {
    int m = 1;
    while (i + m < nc && ctrl[i + m].distanceTo(ctrl[i]) <= 1e-9) ++m;
    if (m >= degree) stills.emplace_back(knots[i + degree], knots[i + m]);
    i += m;
  }
  return stills;
}
}  // namespace

std::vector<double> SplineCorners(int degree, const AcGePoint3dArray& ctrl, const AcGeDoubleArray& knots) {
  std::vector<double> corners;
  const int nk = knots.length(), nc = ctrl.length();
  if (degree < 1 || nk != nc + degree + 1) return corners;
  const double start = knots[degree], end = knots[nc];
  // A run of degree or more equal control points is one corner, where the curve reaches the
  // point; its derivative vanishes there and the curve turns without a round. A run that holds
  // the curve at its start or end is no corner inside it.
  const auto stills = SplineStills(degree, ctrl, knots);
  for (const auto& [u0, u1] : stills)
    if (u0 > start && u1 < end) corners.push_back(u0);
  // A knot repeated as often as the degree or more, unless the curve stands still there.
  auto standing = [&](double u) {
    for (const auto& [u0, u1] : stills)
      if (u >= u0 && u <= u1) return true;
    return false;
  };
  for (int i = degree + 1; i < nc;) {
    int j = i;
    while (j + 1 < nc && knots[j + 1] == knots[i]) ++j;
    if (j - i + 1 >= degree && knots[i] > start && knots[i] < end && !standing(knots[i])) corners.push_back(knots[i]);
    i = j + 1;
  }
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  return corners;
}

void ThinSplineKnots(AcGeDoubleArray& knots) {
  for (int i = knots.length() - 1; i >= 1; --i) {
    if (std::fabs(knots[i] - knots[i - 1]) < 0.005) knots.removeAt(i);
  }
}

void Trans_SplinePieceToPline(AcDbPolyline* pline, AcDbCurve* piece) {
  if (pline == nullptr || piece == nullptr) return;
  // 1. The piece's range in ten steps.
  double ts = 0.0, te = 0.0;
  piece->getStartParam(ts);
  piece->getEndParam(te);
  const double step = (te - ts) / 10;
  // 2. The first vertex of the polyline.
  if (pline->numVerts() == 0) {
    AcGePoint3d p;
    piece->getPointAtParam(ts, p);
    AddVertex(pline, p.x, p.y);
  }
  // 3. Each step fitted; steps whose ends lie within 0.001 add nothing.
  for (int i = 0; i < 10; ++i) FitInterval(pline, piece, ts + i * step, ts + (i + 1) * step, 0.001, 0);
}

namespace {
// A polyline without the vertices between two straight segments that run on along one line
// (within 1e-7 of the line through its neighbours, the run going on the same way); one pass.
AcDbPolyline* JoinStraightRuns(AcDbPolyline* pl) {
  const unsigned n = pl->numVerts();
  std::vector<AcGePoint2d> pts(n);
  std::vector<double> bulges(n, 0.0);
  for (unsigned i = 0; i < n; ++i) {
    pl->getPointAt(i, pts[i]);
    pl->getBulgeAt(i, bulges[i]);
  }
  auto* out = new AcDbPolyline();
  for (unsigned i = 0; i < n; ++i) {
    const unsigned kept = out->numVerts();
    if (kept > 0 && i + 1 < n) {
      AcGePoint2d a;
      double b0 = 0.0;
      out->getPointAt(kept - 1, a);
      out->getBulgeAt(kept - 1, b0);
      const AcGeVector2d am = pts[i] - a, mc = pts[i + 1] - pts[i], ac = pts[i + 1] - a;
      const double len = ac.length();
      if (b0 == 0.0 && bulges[i] == 0.0 && len > 0.0 && am.dotProduct(mc) > 0.0 &&
          std::fabs(ac.x * am.y - ac.y * am.x) / len < 1e-7)
        continue;
    }
    out->addVertexAt(kept, pts[i]);
    out->setBulgeAt(kept, bulges[i]);
  }
  delete pl;
  return out;
}

// Adds the spline's corners inside (start, end) that the split parameters lack, keeping them
// in order.
void AddSplineCorners(AcGeDoubleArray& params, int degree, const AcGePoint3dArray& ctrl, const AcGeDoubleArray& knots,
                      double start, double end) {
  std::vector<double> all(params.begin(), params.end());
  auto add = [&](double u) {
    if (u > start && u < end && std::find(all.begin(), all.end(), u) == all.end()) all.push_back(u);
  };
  for (double u : SplineCorners(degree, ctrl, knots)) add(u);
  // Where the curve stands still past its corner, the next piece starts where it moves again: no
  // piece is fitted from a point where the curve has no direction.
  for (const auto& still : SplineStills(degree, ctrl, knots)) add(still.second);
  std::sort(all.begin(), all.end());
  params.setLogicalLength(0);
  for (double u : all) params.append(u);
}
}  // namespace

AcDbPolyline* Trans_SplineToPline(AcDbSpline* spline) {
  // 1. A spline without data gives nothing.
  if (spline == nullptr || spline->numControlPoints() == 0) return nullptr;
  // 2. Its NURBS data.
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots, weights;
  double ctrlTol = 0.0, knotTol = 0.0;
  if (spline->getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol, knotTol) != Acad::eOk)
    return nullptr;
  // 3. Repeated knots collapse to one.
  const AcGeDoubleArray fullKnots = knots;
  ThinSplineKnots(knots);
  // 4. Trace of the knots on the command line.
  double ps = 0.0, pe = 0.0;
  spline->getStartParam(ps);
  spline->getEndParam(pe);
  acutPrintf("------------------------knots...--------------------\n");
  for (int i = 0; i < knots.length(); ++i) acutPrintf("%f\n", knots[i]);
  acutPrintf("param1 = %f,   param2 = %f\n", ps, pe);
  acutPrintf("------------------------knots...--------------------\n");
  // 5. The interior knots, and every corner of the spline even where thinning took its knot. Only
  // knots inside the curve's parameter range join pieces: a periodic spline's knot vector runs
  // past both ends of its curve, and a split there is no split of the curve.
  AcGeDoubleArray params;
  for (int i = 1; i + 1 < knots.length(); ++i)
    if (knots[i] > ps && knots[i] < pe) params.append(knots[i]);
  AddSplineCorners(params, degree, ctrl, fullKnots, ps, pe);
  // A closed spline's ring of pieces starts at its start, so that point (a corner of the
  // outline where the ends meet) is a joint of pieces, not inside one.
  if (params.length() > 0 && spline->isClosed() && params[0] > ps) params.insertAt(0, ps);
  // 6. The pieces between them.
  AcDbVoidPtrArray pieces;
  if (params.length() > 0) {
    if (spline->getSplitCurves(params, pieces) != Acad::eOk) return nullptr;
  } else {
    pieces.append(spline->clone());
  }
  // 7. Each piece fitted in order.
  AcDbPolyline* pl = new AcDbPolyline();
  for (int i = 0; i < pieces.length(); ++i) {
    Trans_SplinePieceToPline(pl, AcDbCurve::cast(static_cast<AcRxObject*>(pieces[i])));
  }
  // 8. The pieces go.
  for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcRxObject*>(pieces[i]);
  // 9. Straight runs (the edges of a spline that follows a polygon) become one segment each: the
  // short steps next to its corners would otherwise be offset into the corner's other edge.
  return JoinStraightRuns(pl);
}

bool Involute_ToPline(double r, double t0, double t1, double angle, AcDbPolyline* pline) {
  // 1. Refusals.
  if (pline == nullptr || InvoluteRefused(r, t0, t1)) return false;
  InvoluteFit(r, t0, t1, angle, pline, 0);
  return true;
}

bool Involute_ToEntList(double r, double t0, double t1, double angle, CGeEnt2dList* list) {
  // 1. Refusals.
  if (list == nullptr || InvoluteRefused(r, t0, t1)) return false;
  InvoluteElements(r, t0, t1, angle, list, 0);
  return true;
}
