/*
 * Intersects, bounds and samples curves given as pieces: straight segments, arcs, and chords that
 * stand for a stretch of some other curve. Chord pieces keep a pointer to their curve and its
 * parameter range, so the curve must outlive them. Pairs of pieces are first intersected as plain
 * lines and arcs; where a chord is involved, the point is then moved onto the real curve by Newton
 * steps. Numeric integration and one-dimensional minimising over a caller's function stand apart
 * from the pieces.
 */
#include "platform/cad/KesCurveKernel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cad/AcDbCurve.h"

namespace {
// Point and derivative of a piece at its own parameter (segment: 0..1 from a to b; arc: angle;
// chord: the owner's parameter).
void evalPiece(const KesPiece& p, double s, AcGePoint3d& pt, AcGeVector3d& d) {
  switch (p.kind) {
    case KesPiece::kSeg:
      pt = p.a + (p.b - p.a) * s;
      d = p.b - p.a;
      break;
    case KesPiece::kArc: {
      // y is the reference vector turned a quarter turn about the normal, so angle 0 lies along
      // refVec.
      AcGeVector3d x = p.arc.refVec(), y = p.arc.normal().crossProduct(x);
      pt = p.arc.center() + (x * std::cos(s) + y * std::sin(s)) * p.arc.radius();
      d = (x * -std::sin(s) + y * std::cos(s)) * p.arc.radius();
      break;
    }
    case KesPiece::kChord: {
      // t0 may be the larger end, hence the sorting. Clamping keeps a Newton step that overshoots
      // from asking the curve for a parameter outside this piece.
      double lo = std::min(p.t0, p.t1), hi = std::max(p.t0, p.t1);
      double t = s < lo ? lo : s > hi ? hi : s;
      p.owner->getPointAtParam(t, pt);
      p.owner->getFirstDeriv(t, d);
      break;
    }
  }
}

// Projects x onto the piece without clamping, so a point on an extended segment gives a value
// below 0 or above 1. A chord maps the fraction to its own range: t0 = 2, t1 = 4 and a point a
// quarter along give 2.5. A zero-length piece gives its start.
double pieceParamOf(const KesPiece& p, const AcGePoint3d& x) {
  switch (p.kind) {
    case KesPiece::kSeg: {
      AcGeVector3d v = p.b - p.a;
      double l2 = v.lengthSqrd();
      return l2 > 0 ? (x - p.a).dotProduct(v) / l2 : 0.0;
    }
    case KesPiece::kArc: return p.arc.paramOf(x);
    case KesPiece::kChord: {
      AcGeVector3d v = p.b - p.a;
      double l2 = v.lengthSqrd();
      double f = l2 > 0 ? (x - p.a).dotProduct(v) / l2 : 0.0;
      return p.t0 + (p.t1 - p.t0) * f;
    }
  }
  return 0.0;
}

// Newton steps on A(s) = B(u) from a first guess; used where a chord stands for a curve.
AcGePoint3d refine(const KesPiece& A, const KesPiece& B, const AcGePoint3d& guess) {
  double s = pieceParamOf(A, guess), u = pieceParamOf(B, guess);
  AcGePoint3d best = guess;
  for (int it = 0; it < 12; ++it) {
    AcGePoint3d pa, pb;
    AcGeVector3d da, db;
    evalPiece(A, s, pa, da);
    evalPiece(B, u, pb, db);
    AcGeVector3d r = pb - pa;
    // The midpoint of the two current points, so the remaining gap is shared between the pieces.
    best = pa + r * 0.5;
    if (r.length() < 1e-13) break;
    // Least squares for da*ds - db*du = r.
    double a11 = da.dotProduct(da), a12 = -da.dotProduct(db), a22 = db.dotProduct(db);
    double b1 = da.dotProduct(r), b2 = -db.dotProduct(r);
    double det = a11 * a22 - a12 * a12;
    // Parallel tangents leave the system without a unique solution; the last midpoint stands.
    if (std::fabs(det) < 1e-300) break;
    s += (b1 * a22 - a12 * b2) / det;
    u += (a11 * b2 - a12 * b1) / det;
  }
  return best;
}

AcGeLinearEnt3d linearOf(const KesPiece& p, AcGeLine3d& line, AcGeRay3d& ray, AcGeLineSeg3d& seg) {
  if (p.extendA && p.extendB) { line.set(p.a, p.b); return line; }
  // Open beyond a only: the ray starts at the fixed end b and runs through a.
  if (p.extendA) { ray = AcGeRay3d(p.b, p.a - p.b); return ray; }
  if (p.extendB) { ray = AcGeRay3d(p.a, p.b - p.a); return ray; }
  seg.set(p.a, p.b);
  return seg;
}

// Keeps the first of near points, comparing with kept ones only: at 0, 0.8e-9 and 1.6e-9 along a
// line the second is dropped and the third stays.
void addUnique(AcGePoint3dArray& out, const AcGePoint3d& p) {
  for (const AcGePoint3d& q : out)
    if (q.distanceTo(p) < 1e-9) return;
  out.append(p);
}

// Returns how many entries of res are filled; two straight pieces give at most one. A chord is
// treated as straight here, so its result is just a first guess for refine.
int intersectTwo(const KesPiece& A, const KesPiece& B, AcGePoint3d res[2]) {
  AcGeTol tol;
  tol.setEqualPoint(1e-9);
  tol.setEqualVector(1e-12);
  bool aLin = A.kind != KesPiece::kArc, bLin = B.kind != KesPiece::kArc;
  if (aLin && bLin) {
    AcGeLine3d l1, l2;
    AcGeRay3d r1, r2;
    AcGeLineSeg3d s1, s2;
    // Chords touch at shared ends; allow the tolerance of the curve they stand for.
    const AcGeLinearEnt3d& e1 = linearOf(A, l1, r1, s1);
    const AcGeLinearEnt3d& e2 = linearOf(B, l2, r2, s2);
    return e1.intersectWith(e2, res[0], tol) ? 1 : 0;
  }
  int n = 0;
  if (aLin != bLin) {
    const KesPiece& L = aLin ? A : B;
    const KesPiece& C = aLin ? B : A;
    AcGeLine3d l;
    AcGeRay3d r;
    AcGeLineSeg3d s;
    C.arc.intersectWith(linearOf(L, l, r, s), n, res[0], res[1], tol);
    return n;
  }
  A.arc.intersectWith(B.arc, n, res[0], res[1], tol);
  return n;
}
}  // namespace

void kesIntersectPieces(const std::vector<KesPiece>& a, const std::vector<KesPiece>& b, AcGePoint3dArray& out) {
  for (const KesPiece& pa : a)
    for (const KesPiece& pb : b) {
      AcGePoint3d res[2];
      int n = intersectTwo(pa, pb, res);
      for (int i = 0; i < n; ++i) {
        AcGePoint3d p = res[i];
        // Refined before the duplicate check, so that one crossing found on two neighbouring
        // chords can merge into one point.
        if (pa.kind == KesPiece::kChord || pb.kind == KesPiece::kChord) p = refine(pa, pb, p);
        addUnique(out, p);
      }
    }
}

// Segments and chords add just their two ends, so extension flags play no part and a curve in
// chords is bounded by its sampled points.
void kesAddPieceExtents(const std::vector<KesPiece>& pieces, AcDbExtents& ext) {
  for (const KesPiece& p : pieces) {
    if (p.kind != KesPiece::kArc) {
      ext.addPoint(p.a);
      ext.addPoint(p.b);
      continue;
    }
    const AcGeCircArc3d& c = p.arc;
    ext.addPoint(c.startPoint());
    ext.addPoint(c.endPoint());
    AcGeVector3d x = c.refVec(), y = c.normal().crossProduct(x);
    for (int k = 0; k < 3; ++k) {
      // Extremes along axis k where d/da (x_k cos a + y_k sin a) = 0.
      double base = std::atan2(y[k], x[k]);
      for (double a : {base, base + AcGe::kPi}) {
        // Brings the angle into the turn that begins at startAng, as arcs may run past two pi. For
        // an arc from 1.5 pi to 2.5 pi, angle 0 becomes 2 pi and is added, while pi becomes 3 pi
        // and is left out.
        double t = a;
        while (t < c.startAng()) t += AcGe::kTwoPi;
        while (t > c.startAng() + AcGe::kTwoPi) t -= AcGe::kTwoPi;
        if (t <= c.endAng()) ext.addPoint(c.evalPoint(t));
      }
    }
  }
}

// Appends to out without clearing it. Each end point is reused as the next start, so neighbours
// meet exactly. With t0 = 0, t1 = 1 and n = 4 the third piece covers 0.5 to 0.75.
void kesChordPieces(const AcDbCurve* curve, double t0, double t1, int n, std::vector<KesPiece>& out) {
  if (n < 1) n = 1;
  AcGePoint3d prev;
  curve->getPointAtParam(t0, prev);
  for (int i = 1; i <= n; ++i) {
    double a = t0 + (t1 - t0) * (i - 1) / n, b = t0 + (t1 - t0) * i / n;
    KesPiece p;
    p.kind = KesPiece::kChord;
    p.owner = curve;
    p.t0 = a;
    p.t1 = b;
    p.a = prev;
    curve->getPointAtParam(b, p.b);
    prev = p.b;
    out.push_back(p);
  }
}

// Gauss-Legendre quadrature with eight nodes in each of n equal panels, so f is called 8n times
// and never at a panel's ends. With b below a, h is negative and so the sign of the result flips.
double kesIntegrate(const std::function<double(double)>& f, double a, double b, int n) {
  static const double x[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                              0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
  static const double w[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                              0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
  if (n < 1) n = 1;
  double h = (b - a) / n, sum = 0.0;
  for (int i = 0; i < n; ++i) {
    double m = a + h * (i + 0.5);
    for (int k = 0; k < 8; ++k) sum += w[k] * f(m + x[k] * h / 2);
  }
  return sum * h / 2;
}

// Returns the parameter of the minimum, not the value there.
double kesMinimise(const std::function<double(double)>& f, double a, double b, int n) {
  if (n < 2) n = 2;
  std::vector<double> v(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) v[static_cast<size_t>(i)] = f(a + (b - a) * i / n);
  // The lowest samples no higher than their neighbours each start a search of the two steps about
  // them: the lowest sample alone may lie in the wrong valley (a closed curve's start and end meet
  // at one point, and a point just before its end has a sample at its start as low as any near it).
  constexpr size_t kValleys = 8;
  std::vector<int> valleys;
  for (int i = 0; i <= n; ++i) {
    const double vi = v[static_cast<size_t>(i)];
    // Equal neighbours both pass, so a flat stretch yields several candidates; the lowest sample
    // always passes, so the list is not empty.
    if ((i > 0 && v[static_cast<size_t>(i - 1)] < vi) || (i < n && v[static_cast<size_t>(i + 1)] < vi)) continue;
    valleys.push_back(i);
  }
  const auto lower = [&](int x, int y) { return v[static_cast<size_t>(x)] < v[static_cast<size_t>(y)]; };
  if (valleys.size() > kValleys) {
    std::partial_sort(valleys.begin(), valleys.begin() + kValleys, valleys.end(), lower);
    valleys.resize(kValleys);
  }
  const double g = 0.6180339887498949;
  double bestT = a, bestV = v[0];
  for (const int i : valleys) {
    // The bracket is clipped at the ends: over 0 to 10 with n = 10, sample 3 searches 2 to 4 and
    // sample 0 searches 0 to 1.
    double lo = a + (b - a) * std::max(0, i - 1) / n, hi = a + (b - a) * std::min(n, i + 1) / n;
    double c = hi - g * (hi - lo), d = lo + g * (hi - lo);
    double fc = f(c), fd = f(d);
    for (int it = 0; it < 100 && hi - lo > 1e-15 * (1 + std::fabs(lo)); ++it) {
      // Golden section: the ratio makes the surviving inner point fall where the next step needs
      // it, so each step costs one new call of f.
      if (fc < fd) { hi = d; d = c; fd = fc; c = hi - g * (hi - lo); fc = f(c); }
      else { lo = c; c = d; fc = fd; d = lo + g * (hi - lo); fd = f(d); }
    }
    const double t = (lo + hi) / 2, ft = f(t);
    if (ft < bestV) bestV = ft, bestT = t;
  }
  // The ends themselves when no inner point is lower.
  if (v[0] <= bestV) return a;
  // A search yields the middle of its bracket, which only approaches b, so the sample at b is
  // compared on its own.
  if (v[static_cast<size_t>(n)] < bestV) return b;
  return bestT;
}
