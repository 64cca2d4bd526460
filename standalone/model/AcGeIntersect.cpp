/*
 * Finds the points where two curves meet. AcGeIntersectCurves sorts the pair by kind and passes it
 * to the routine for that pair, swapping the arguments where needed; circles go in as temporary
 * full arcs, and parametric curves are replaced by short chords. These routines append to the
 * caller's array without clearing it, and the same point can appear more than once. The plain
 * routines at the end work on bare coordinates and return how many points they found, or 0.
 */
#include "standalone/model/AcGeIntersect.h"

#include <cmath>
#include <memory>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeParamCommon.h"
#include "standalone/model/AcGeTriangle.h"

namespace {

enum class Kind { Other, Line, Arc, Circle, Param };

// IsKindOf also accepts derived classes, so the first match in this order decides.
Kind KindOf(const CAcGeCurve2d& c) {
  if (c.IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) return Kind::Line;
  if (c.IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) return Kind::Arc;
  if (c.IsKindOf(RUNTIME_CLASS(CAcGeCircle2d))) return Kind::Circle;
  if (c.IsKindOf(RUNTIME_CLASS(CAcGeParamCommon))) return Kind::Param;
  return Kind::Other;
}

// A curve as an arc: an arc itself, or a temporary full arc of a circle that the holder frees.
struct ArcView {
  // Pass only arcs or circles: any other kind would reach the unchecked cast. The view must
  // outlive each use of arc, since it may own the object behind it.
  explicit ArcView(CAcGeCurve2d& c) {
    if (KindOf(c) == Kind::Circle) {
      temp.reset(static_cast<CAcGeCircle2d&>(c).ToArc());
      arc = temp.get();
    } else {
      arc = &static_cast<CAcGeArc2d&>(c);
    }
  }
  CAcGeArc2d* arc;
  std::unique_ptr<CAcGeArc2d> temp;
};

// True when a point of the array lies closer than the tolerance to p.
bool HasPointNear(const CAcGePoint2dArray& pts, const CAcGePoint2d& p, double tol) {
  for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
    if (pts[i].DistanceTo(p) < tol) return true;
  }
  return false;
}

// The end-point rule of the parametric routines: the ends of each curve that lie on the other,
// each unless a point of the array is already there.
void AppendEndPointsOnCurves(CAcGeCurve2d& a, CAcGeCurve2d& k, CAcGePoint2dArray& pts, double tol) {
  // Each check sees the points added before it, so a closed curve whose start and end coincide
  // adds that point once. A failed getter stops its condition before p is used.
  CAcGePoint2d p;
  if (a.GetStartPoint(p) && k.IsOnCurve(p) && !HasPointNear(pts, p, tol)) pts.Add(p);
  if (a.GetEndPoint(p) && k.IsOnCurve(p) && !HasPointNear(pts, p, tol)) pts.Add(p);
  if (k.GetStartPoint(p) && a.IsOnCurve(p) && !HasPointNear(pts, p, tol)) pts.Add(p);
  if (k.GetEndPoint(p) && a.IsOnCurve(p) && !HasPointNear(pts, p, tol)) pts.Add(p);
}

// The line's on-curve test (foot of the perpendicular within the line's tolerance box, point
// closer than 0.002 to the line), computed directly: the slope form of the line-line routine
// misjudges lines shorter than about 1.5 point tolerances, and the chords that stand in for
// a parametric curve are often that short.
bool IsOnSegment(const CAcGeLine2d& line, const CAcGePoint2d& p, double c) {
  const CAcGePoint2d& a = line.StartPoint();
  const CAcGePoint2d& b = line.EndPoint();
  const CAcGeVector2d ab = b - a;
  const double len2 = ab.LengthSqrd();
  // A line without length has no direction to project on, so the point is compared with its start
  // instead.
  if (!(len2 > 0.0)) return p.DistanceTo(a) < kAcGeOnCurveTol;
  const CAcGeVector2d ap = p - a;
  // s is the foot's position along the line. For a = (0, 0), b = (10, 0) and p = (4, 0.001), s =
  // 40 / 100 = 0.4, the foot is (4, 0) and the distance 0.001 counts as on the line. s is not
  // clamped; the box test below limits it to the line's extent plus c.
  const double s = (ap.x * ab.x + ap.y * ab.y) / len2;
  const CAcGePoint2d foot(a.x + s * ab.x, a.y + s * ab.y);
  const double x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
  const double y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
  if (foot.x < x0 - c || foot.x > x1 + c || foot.y < y0 - c || foot.y > y1 + c) return false;
  return foot.DistanceTo(p) < kAcGeOnCurveTol;
}

// Deepest refinement of a chord; reached only by curves whose chords never shrink.
constexpr int kMaxRefineDepth = 24;

// Cuts the range t0..t1 into ten chords and crosses each with the segment s-e. A chord that is hit
// becomes the range of the next level, so the steps shrink about tenfold each time. When a chord's
// x and y extents add up to less than 0.00001, the crossing is taken as a point. Points already
// added stay in pts whatever is returned.
int ChordRefine(const CAcGePoint2d& s, const CAcGePoint2d& e, CAcGeCurve2d& k, double t0, double t1,
                CAcGePoint2dArray& pts, double c, int depth) {
  CAcGePoint2d pt[11];
  bool have[11];
  for (int i = 0; i <= 10; ++i) have[i] = k.GetPointAtParam(t0 + (t1 - t0) * i / 10.0, pt[i]) != 0;
  for (int i = 0; i < 10; ++i) {
    if (!have[i] || !have[i + 1]) continue;
    const CAcGePoint2d& q = pt[i];
    const CAcGePoint2d& r = pt[i + 1];
    // d is the determinant for s + v(e - s) = q + w(r - q): v runs along the segment, w along the
    // chord.
    const double d = (q.y - r.y) * (e.x - s.x) - (q.x - r.x) * (e.y - s.y);
    // Parallel below 1e-7; for a segment and chord whose lengths multiply to less than 1 the
    // limit shrinks with them, so that refining short chords does not end as "parallel".
    const double lengths = std::hypot(e.x - s.x, e.y - s.y) * std::hypot(r.x - q.x, r.y - q.y);
    // A segment 0.001 long and a chord 0.00001 long at right angles give d = 1e-8, which a fixed
    // limit of 1e-7 would call parallel; the scaled limit is 1e-15.
    if (std::fabs(d) < 0.0000001 * (lengths < 1.0 ? lengths : 1.0)) return 0;
    const double w = ((e.x - s.x) * (q.y - s.y) - (e.y - s.y) * (q.x - s.x)) / d;
    // The margin c keeps a crossing at the joint of two chords from being lost to rounding; both
    // chords may then report it.
    if (w < -c || w > 1.0 + c) continue;
    const double ti = t0 + (t1 - t0) * i / 10.0;
    const double tj = t0 + (t1 - t0) * (i + 1) / 10.0;
    // Up to here only the chord's range is tested, not the segment's. A coarse chord can cross the
    // line beyond the segment's end while the curve itself crosses inside, so v waits for the
    // finest level.
    if (std::fabs(q.x - r.x) + std::fabs(q.y - r.y) >= 0.00001 && depth < kMaxRefineDepth) {
      ChordRefine(s, e, k, ti, tj, pts, c, depth + 1);
      continue;
    }
    const double v = ((q.y - r.y) * (q.x - s.x) - (q.x - r.x) * (q.y - s.y)) / d;
    if (v >= 0.0 && v <= 1.0) pts.Add(CAcGePoint2d(s.x + v * (e.x - s.x), s.y + v * (e.y - s.y)));
  }
  return 1;
}

}  // namespace

// A pair with a kind that KindOf does not know adds nothing.
void AcGeIntersectCurves(CAcGeCurve2d& a, CAcGeCurve2d& b, CAcGePoint2dArray& pts, const CAcGeTolerance& tol) {
  const Kind ka = KindOf(a), kb = KindOf(b);
  if (ka == Kind::Other || kb == Kind::Other) return;
  if (ka == Kind::Line) {
    CAcGeLine2d& line = static_cast<CAcGeLine2d&>(a);
    if (kb == Kind::Line) {
      Intersect_LineWithLine(line, static_cast<CAcGeLine2d&>(b), pts, tol);
    } else if (kb == Kind::Param) {
      Intersect_LineWithParam(line, b, pts, tol);
    } else {
      ArcView arc(b);
      Intersect_LineWithArc(line, *arc.arc, pts, tol);
    }
    return;
  }
  if (ka == Kind::Param) {
    if (kb == Kind::Line) {
      Intersect_LineWithParam(static_cast<CAcGeLine2d&>(b), a, pts, tol);
    } else if (kb == Kind::Param) {
      Intersect_ParamWithParam(a, b, pts, tol);
    } else {
      ArcView arc(b);
      Intersect_ArcWithParam(*arc.arc, a, pts, tol);
    }
    return;
  }
  // This curve is an arc or a circle.
  ArcView arcA(a);
  if (kb == Kind::Line) {
    Intersect_LineWithArc(static_cast<CAcGeLine2d&>(b), *arcA.arc, pts, tol);
  } else if (kb == Kind::Param) {
    Intersect_ArcWithParam(*arcA.arc, b, pts, tol);
  } else if (ka == Kind::Circle && kb == Kind::Circle) {
    ArcView arcB(b);
    // Two circles go in swapped, so their points are computed on circle a; in the branch below
    // they are computed on curve b. This affects the order of the points.
    Intersect_ArcWithArc(*arcB.arc, *arcA.arc, pts, tol);
  } else {
    ArcView arcB(b);
    Intersect_ArcWithArc(*arcA.arc, *arcB.arc, pts, tol);
  }
}

// Parallel lines add nothing, even when they overlap. The range test uses AcGePointTol() inside
// Intersect_SegmentSegment, not the tolerance passed here.
void Intersect_LineWithLine(CAcGeLine2d& a, CAcGeLine2d& b, CAcGePoint2dArray& pts, const CAcGeTolerance&) {
  CAcGeExtents2d ea, eb;
  a.GetExtents(ea);
  b.GetExtents(eb);
  if (!ea.Overlaps(eb)) return;
  double x = 0.0, y = 0.0;
  const CAcGePoint2d &a1 = a.StartPoint(), &a2 = a.EndPoint(), &b1 = b.StartPoint(), &b2 = b.EndPoint();
  if (Intersect_SegmentSegment(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, x, y)) pts.Add(CAcGePoint2d(x, y));
}

void Intersect_LineWithArc(CAcGeLine2d& line, CAcGeArc2d& arc, CAcGePoint2dArray& pts, const CAcGeTolerance& tol) {
  const double c = tol.m_doPointTol;
  const CAcGePoint2d& centre = arc.Center();
  const double r = arc.GetRadius();
  // In a frame centred on the arc and turned so that the line runs along +x.
  const double a = line.GetDirection().Angle();
  CAcGePoint2d s(line.StartPoint().x - centre.x, line.StartPoint().y - centre.y);
  s.RotateBy(-a, CAcGePoint2d::kOrigin);
  // h is the line's signed distance from the centre. With centre (2, 3), radius 5 and a line along
  // y = 6, h = 3 and g = 4, so the candidates are (-2, 6) and (6, 6).
  double h = s.y;
  if (std::fabs(h) > r + c) return;
  // Pulling h back to the radius also keeps the square root below from getting a negative
  // argument.
  if (std::fabs(h) > r) h = h < 0.0 ? -r : r;  // a near-touching line touches
  const double g = std::sqrt(r * r - h * h);
  const double xs[2] = {-g, g};
  for (double x : xs) {
    CAcGePoint2d p(x, h);
    p.RotateBy(a, CAcGePoint2d::kOrigin);
    p = CAcGePoint2d(p.x + centre.x, p.y + centre.y);
    double t = 0.0;
    CAcGePoint2d q;
    // p is on the full circle, but maybe not on the arc. It stays only if the arc, asked for its
    // parameter there, returns a point closer than c.
    if (!arc.GetParamAtPoint(p, t) || !arc.GetPointAtParam(t, q)) continue;
    if (!(q.DistanceTo(p) < c)) continue;
    if (IsOnSegment(line, p, c)) pts.Add(p);
  }
}

void Intersect_ArcWithArc(CAcGeArc2d& a, CAcGeArc2d& b, CAcGePoint2dArray& pts, const CAcGeTolerance& tol) {
  const double c = tol.m_doPointTol;
  const double rA = a.GetRadius(), rB = b.GetRadius();
  if (rB < c) return;
  const double d = a.Center().DistanceTo(b.Center());
  CAcGeTriangle tri;
  if (!tri.SetSideA(rB) || !tri.SetSideB(rA) || !tri.SetSideC(d)) return;
  const double h = tri.GetHeight();
  // phi points from the centre of b to the centre of a, and all candidates are taken on circle b.
  const double phi = (a.Center() - b.Center()).Angle();
  auto onCircleB = [&](double angle) {
    return CAcGePoint2d(b.Center().x + rB * std::cos(angle), b.Center().y + rB * std::sin(angle));
  };
  if (h >= c) {
    // Law of cosines for the angle at b's centre. With rB = 3, rA = 4 and d = 5 the cosine is 18 /
    // 30 = 0.6; for b at the origin and a at (5, 0) the points are (1.8, 2.4) and (1.8, -2.4).
    // Rounding can push the value just past 1, where acos gives no number, hence the limits.
    double cosAlpha = (d * d + rB * rB - rA * rA) / (2.0 * d * rB);
    if (cosAlpha > 1.0) cosAlpha = 1.0;
    if (cosAlpha < -1.0) cosAlpha = -1.0;
    const double alpha = std::acos(cosAlpha);
    for (double angle : {phi + alpha, phi - alpha}) {
      const CAcGePoint2d p = onCircleB(angle);
      if (b.IsOnCurve(p) && a.IsOnCurve(p)) pts.Add(p);
    }
    return;
  }
  // Touching circles meet on the line through the centres: towards a when they touch from outside
  // or a lies inside b, on the far side when b lies inside a. Returning after the first hit adds
  // one point at most.
  for (double angle : {phi, phi + kAcGePi}) {
    const CAcGePoint2d p = onCircleB(angle);
    if (b.IsOnCurve(p) && a.IsOnCurve(p)) {
      pts.Add(p);
      return;
    }
  }
}

int Intersect_ChordRefine(const CAcGePoint2d& s, const CAcGePoint2d& e, CAcGeCurve2d& k, double t0, double t1,
                          CAcGePoint2dArray& pts, const CAcGeTolerance& tol) {
  return ChordRefine(s, e, k, t0, t1, pts, tol.m_doPointTol, 0);
}

// The ten ranges with ten chords each test the curve with 100 chords before any refinement; for
// parameters 0..1 each chord spans 0.01. The end-point rule runs last so that it can skip ends the
// refinement has already found.
void Intersect_LineWithParam(CAcGeLine2d& line, CAcGeCurve2d& k, CAcGePoint2dArray& pts, const CAcGeTolerance& tol) {
  double t0 = 0.0, t1 = 1.0;
  if (!k.GetStartParam(t0) || !k.GetEndParam(t1)) return;
  for (int i = 0; i < 10; ++i) {
    Intersect_ChordRefine(line.StartPoint(), line.EndPoint(), k, t0 + (t1 - t0) * i / 10.0,
                          t0 + (t1 - t0) * (i + 1) / 10.0, pts, tol);
  }
  AppendEndPointsOnCurves(line, k, pts, tol.m_doPointTol);
}

void Intersect_ArcWithParam(CAcGeArc2d& arc, CAcGeCurve2d& k, CAcGePoint2dArray& pts, const CAcGeTolerance& tol) {
  double t0 = 0.0, t1 = 1.0;
  if (!k.GetStartParam(t0) || !k.GetEndParam(t1)) return;
  // The chords are not refined, so their number sets the accuracy. Each curve point serves as the
  // end of one chord and the start of the next; a parameter without a point drops both chords that
  // need it.
  constexpr int kChords = 10000;
  CAcGePoint2d prev;
  BOOL havePrev = k.GetPointAtParam(t0, prev);
  for (int i = 1; i <= kChords; ++i) {
    CAcGePoint2d next;
    const BOOL haveNext = k.GetPointAtParam(t0 + (t1 - t0) * i / kChords, next);
    if (havePrev && haveNext) {
      CAcGeLine2d chord(prev, next);
      Intersect_LineWithArc(chord, arc, pts, tol);
    }
    prev = next;
    havePrev = haveNext;
  }
  AppendEndPointsOnCurves(arc, k, pts, tol.m_doPointTol);
}

void Intersect_ParamWithParam(CAcGeCurve2d& a, CAcGeCurve2d& b, CAcGePoint2dArray& pts, const CAcGeTolerance& tol) {
  CAcGeExtents2d ea, eb;
  a.GetExtents(ea);
  b.GetExtents(eb);
  // This test comes first because the work below is heavy: 1000 chords with 110 points of b each,
  // before any refinement.
  if (!ea.Overlaps(eb)) return;
  double t0 = 0.0, t1 = 1.0;
  if (!a.GetStartParam(t0) || !a.GetEndParam(t1)) return;
  constexpr int kChords = 1000;
  CAcGePoint2d prev;
  BOOL havePrev = a.GetPointAtParam(t0, prev);
  for (int i = 1; i <= kChords; ++i) {
    CAcGePoint2d next;
    const BOOL haveNext = a.GetPointAtParam(t0 + (t1 - t0) * i / kChords, next);
    if (havePrev && haveNext) {
      CAcGeLine2d chord(prev, next);
      // Each chord of a goes in as a line, so the end-point rule also runs for the ends of every
      // chord, not just for those of a.
      Intersect_LineWithParam(chord, b, pts, tol);
    }
    prev = next;
    havePrev = haveNext;
  }
}

// ---- plain routines ----

int Intersect_SegmentSegment(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                             double y4, double& x, double& y) {
  // u and v are the positions along the first and second segment. For (0, 0)-(4, 0) and (1,
  // -1)-(1, 3), d = -16 and u = v = 0.25, which gives (1, 0).
  const double d = (y3 - y4) * (x2 - x1) - (x3 - x4) * (y2 - y1);
  if (std::fabs(d) < 0.0000001) return 0;
  double u = ((y3 - y4) * (x3 - x1) - (x3 - x4) * (y3 - y1)) / d;
  const double v = ((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1)) / d;
  const double c = AcGePointTol();
  // c is compared with fractions of the length here, so the accepted overshoot grows with the
  // segment. Clamping u puts the result on the first segment; v is only tested.
  if (u < -c || u > 1.0 + c || v < -c || v > 1.0 + c) return 0;
  if (u < 0.0) u = 0.0;
  if (u > 1.0) u = 1.0;
  x = x1 + u * (x2 - x1);
  y = y1 + u * (y2 - y1);
  return 1;
}

// Same equations as Intersect_SegmentSegment, but the lines have no ends, so u may take any value.
// On 0, x and y stay untouched.
int Intersect_LineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& x, double& y) {
  const double d = (y3 - y4) * (x2 - x1) - (x3 - x4) * (y2 - y1);
  if (std::fabs(d) < 0.0000001) return 0;
  const double u = ((y3 - y4) * (x3 - x1) - (x3 - x4) * (y3 - y1)) / d;
  x = x1 + u * (x2 - x1);
  y = y1 + u * (y2 - y1);
  return 1;
}

int Intersect_LineCircle(double cx, double cy, double r, double x1, double y1, double x2, double y2, double xs[2],
                         double ys[2]) {
  if (!(r > 0.0)) return 0;
  const double c = AcGePointTol();
  // Puts x1 + s * dx, y1 + s * dy into the circle's equation, a quadratic in s. For radius 5 at
  // the origin and the line through (-10, 3) and (10, 3), dd = 400, w = -400 and q = 25600, so s
  // is 0.7 and 0.3 and x is 4 and -4. s is not limited to 0..1: the line runs past both points.
  const double dx = x2 - x1, dy = y2 - y1, ex = x1 - cx, ey = y1 - cy;
  const double dd = dx * dx + dy * dy;
  if (dd < c) return 0;
  const double w = 2.0 * (dx * ex + dy * ey);
  double q = w * w - 4.0 * dd * (ex * ex + ey * ey - r * r);
  if (q < -0.000001) return 0;
  // A slightly negative q is rounding on a touching line and gives one point.
  if (q < 0.0) q = 0.0;
  if (std::fabs(q) >= c) {
    const double s1 = (-w + std::sqrt(q)) / (2.0 * dd);
    const double s2 = (-w - std::sqrt(q)) / (2.0 * dd);
    xs[0] = x1 + s1 * dx;
    ys[0] = y1 + s1 * dy;
    xs[1] = x1 + s2 * dx;
    ys[1] = y1 + s2 * dy;
    return 2;
  }
  const double s = -w / (2.0 * dd);
  xs[0] = x1 + s * dx;
  ys[0] = y1 + s * dy;
  return 1;
}

int Intersect_CircleCircle(double x1, double y1, double r1, double x2, double y2, double r2, double xs[2],
                           double ys[2]) {
  const double c = AcGePointTol();
  if (r1 < c || r2 < c) return 0;
  const double dx = x2 - x1, dy = y2 - y1;
  const double d = std::sqrt(dx * dx + dy * dy);
  const double s = (r1 + r2 + d) / 2.0;
  // Heron's formula: k is the squared area of the triangle with sides r1, r2 and d. Sides 3, 4 and
  // 5 give 36. It turns negative when the circles lie apart or one inside the other, and is near
  // zero when they touch.
  const double k = s * (s - d) * (s - r1) * (s - r2);
  if (k < -c) return 0;
  if (std::fabs(k) < c) {
    // Touching circles. Concentric circles have no single touching point.
    if (d < c) return 0;
    // d matches either the difference of the radii (touching inside) or their sum. Radii 5 and 2
    // with d = 3 touch inside, at distance 5 from the first centre towards the second; with the
    // radii swapped the sign puts the point behind the first centre.
    if (std::fabs(d - std::fabs(r1 - r2)) < std::fabs(d - (r1 + r2))) {
      // Touching from inside: the point lies on the far side of the smaller circle.
      const double sign = r1 >= r2 ? 1.0 : -1.0;
      xs[0] = x1 + sign * r1 * dx / d;
      ys[0] = y1 + sign * r1 * dy / d;
    } else {
      xs[0] = x1 + r1 * dx / (r1 + r2);
      ys[0] = y1 + r1 * dy / (r1 + r2);
    }
    return 1;
  }
  double cosAlpha = (d * d + r2 * r2 - r1 * r1) / (2.0 * r2 * d);
  if (cosAlpha > 1.0) cosAlpha = 1.0;
  if (cosAlpha < -1.0) cosAlpha = -1.0;
  const double alpha = std::acos(cosAlpha);
  const double phi = CAcGeVector2d(x1 - x2, y1 - y2).Angle();
  xs[0] = x2 + r2 * std::cos(phi + alpha);
  ys[0] = y2 + r2 * std::sin(phi + alpha);
  xs[1] = x2 + r2 * std::cos(phi - alpha);
  ys[1] = y2 + r2 * std::sin(phi - alpha);
  return 2;
}

int Intersect_CircleCircleRadical(double x1, double y1, double r1, double x2, double y2, double r2, double xs[2],
                                  double ys[2]) {
  const double c = AcGePointTol();
  const double l = 2.0 * (x2 - x1), m = 2.0 * (y2 - y1);
  // Subtracting the two circle equations leaves the line l x + m y + f = 0 through both crossings.
  // Radius 3 at the origin and radius 4 at (5, 0) give l = 10, m = 0 and f = -18, so x = 1.8.
  const double f = r2 * r2 - r1 * r1 - (x2 * x2 - x1 * x1) - (y2 * y2 - y1 * y1);
  if (std::fabs(l) < c && std::fabs(m) < c) return 0;
  double px1, py1, px2, py2;
  // Divides by l when it is large enough, otherwise by m, which the test above then guarantees to
  // be at least c.
  if (std::fabs(l) >= c) {
    // Points of L x + M y + F = 0 at y = 0 and y = 1000.
    px1 = -f / l;
    py1 = 0.0;
    px2 = -(f + m * 1000.0) / l;
    py2 = 1000.0;
  } else {
    px1 = 0.0;
    py1 = -f / m;
    px2 = 1000.0;
    py2 = -(f + l * 1000.0) / m;
  }
  return Intersect_LineCircle(x1, y1, r1, px1, py1, px2, py2, xs, ys);
}
