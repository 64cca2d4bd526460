#include "platform/cad/KesNurbs.h"
#include "platform/cad/KesNurbsFit.h"

#include <algorithm>
#include <cmath>

namespace {
struct H {  // homogeneous point
  double x, y, z, w;
};

int findSpan(const KesNurbs& c, double u) {
  int n = static_cast<int>(c.ctrl.size()) - 1, p = c.degree;
  if (u >= c.knots[n + 1]) return n;
  if (u <= c.knots[p]) return p;
  int lo = p, hi = n + 1;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (u < c.knots[mid]) hi = mid; else lo = mid;
  }
  return lo;
}

// Basis functions and their derivatives up to order nd at u in span i.
void dersBasis(const std::vector<double>& U, int i, double u, int p, int nd, double ders[3][16]) {
  double ndu[16][16], left[16], right[16], a[2][16];
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - U[i + 1 - j];
    right[j] = U[i + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      double temp = ndu[j][r] != 0.0 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= nd; ++k) {
      double d = 0.0;
      int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = ndu[pk + 1][rk] != 0.0 ? a[s1][0] / ndu[pk + 1][rk] : 0.0;
        d = a[s2][0] * ndu[rk][pk];
      }
      int j1 = rk >= -1 ? 1 : -rk;
      int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = ndu[pk + 1][rk + j] != 0.0 ? (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j] : 0.0;
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = ndu[pk + 1][r] != 0.0 ? -a[s1][k - 1] / ndu[pk + 1][r] : 0.0;
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  double f = p;
  for (int k = 1; k <= nd; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] *= f;
    f *= (p - k);
  }
}

double weightAt(const KesNurbs& c, size_t i) { return c.weights.empty() ? 1.0 : c.weights[i]; }

std::vector<H> homogeneous(const KesNurbs& c) {
  std::vector<H> h(c.ctrl.size());
  for (size_t i = 0; i < c.ctrl.size(); ++i) {
    double w = weightAt(c, i);
    h[i] = {c.ctrl[i].x * w, c.ctrl[i].y * w, c.ctrl[i].z * w, w};
  }
  return h;
}

void fromHomogeneous(const std::vector<H>& h, KesNurbs& c, bool rational) {
  c.ctrl.resize(h.size());
  c.weights.clear();
  for (size_t i = 0; i < h.size(); ++i) {
    c.ctrl[i].set(h[i].x / h[i].w, h[i].y / h[i].w, h[i].z / h[i].w);
    if (rational) c.weights.push_back(h[i].w);
  }
}
}  // namespace

bool KesNurbs::valid() const {
  if (degree < 1 || degree > 15) return false;
  if (ctrl.size() < static_cast<size_t>(degree) + 1) return false;
  if (knots.size() != ctrl.size() + degree + 1) return false;
  if (!weights.empty() && weights.size() != ctrl.size()) return false;
  for (size_t i = 1; i < knots.size(); ++i)
    if (knots[i] < knots[i - 1]) return false;
  for (double w : weights)
    if (!(w > 0)) return false;
  return endParam() > startParam();
}

void KesNurbs::eval(double u, AcGePoint3d& pt, AcGeVector3d* d1, AcGeVector3d* d2) const {
  int p = degree;
  int span = findSpan(*this, u);
  int nd = d2 ? 2 : d1 ? 1 : 0;
  double ders[3][16] = {};
  dersBasis(knots, span, u, p, nd, ders);
  H A[3] = {};
  for (int k = 0; k <= nd; ++k)
    for (int j = 0; j <= p; ++j) {
      size_t idx = span - p + j;
      double w = weightAt(*this, idx);
      A[k].x += ders[k][j] * ctrl[idx].x * w;
      A[k].y += ders[k][j] * ctrl[idx].y * w;
      A[k].z += ders[k][j] * ctrl[idx].z * w;
      A[k].w += ders[k][j] * w;
    }
  AcGeVector3d C0(A[0].x / A[0].w, A[0].y / A[0].w, A[0].z / A[0].w);
  pt.set(C0.x, C0.y, C0.z);
  if (nd >= 1) {
    AcGeVector3d a1(A[1].x, A[1].y, A[1].z);
    AcGeVector3d C1 = (a1 - C0 * A[1].w) / A[0].w;
    *d1 = C1;
    if (nd >= 2) {
      AcGeVector3d a2(A[2].x, A[2].y, A[2].z);
      *d2 = (a2 - C1 * (2 * A[1].w) - C0 * A[2].w) / A[0].w;
    }
  }
}

void KesNurbs::insertKnot(double u) {
  int p = degree;
  int k = findSpan(*this, u);
  std::vector<H> P = homogeneous(*this);
  std::vector<H> Q(P.size() + 1);
  for (int i = 0; i <= k - p; ++i) Q[i] = P[i];
  for (size_t i = k + 1; i < Q.size(); ++i) Q[i] = P[i - 1];
  for (int i = k - p + 1; i <= k; ++i) {
    double den = knots[i + p] - knots[i];
    double a = den != 0.0 ? (u - knots[i]) / den : 0.0;
    Q[i] = {(1 - a) * P[i - 1].x + a * P[i].x, (1 - a) * P[i - 1].y + a * P[i].y,
            (1 - a) * P[i - 1].z + a * P[i].z, (1 - a) * P[i - 1].w + a * P[i].w};
  }
  knots.insert(knots.begin() + k + 1, u);
  fromHomogeneous(Q, *this, !weights.empty());
}

KesNurbs KesNurbs::segment(double a, double b) const {
  KesNurbs c = *this;
  int p = degree;
  auto mult = [&](double u) {
    int m = 0;
    for (double k : c.knots)
      if (k == u) ++m;
    return m;
  };
  for (int m = mult(a); m < p; ++m) c.insertKnot(a);
  for (int m = mult(b); m < p; ++m) c.insertKnot(b);
  int lastA = -1, firstB = -1;
  for (int i = 0; i < static_cast<int>(c.knots.size()); ++i) {
    if (c.knots[i] == a) lastA = i;
    if (c.knots[i] == b && firstB < 0) firstB = i;
  }
  int r = lastA - p + 1, q = firstB;
  KesNurbs out;
  out.degree = p;
  for (int i = r - 1; i <= q - 1; ++i) {
    out.ctrl.push_back(c.ctrl[i]);
    if (!c.weights.empty()) out.weights.push_back(c.weights[i]);
  }
  for (int i = 0; i <= p; ++i) out.knots.push_back(a);
  for (int i = lastA + 1; i < firstB; ++i) out.knots.push_back(c.knots[i]);
  for (int i = 0; i <= p; ++i) out.knots.push_back(b);
  return out;
}

KesNurbs KesNurbs::join(const KesNurbs& a, const KesNurbs& b) {
  KesNurbs out = a;
  int p = a.degree;
  double shift = a.endParam() - b.startParam();
  out.knots.resize(out.knots.size() - 1);  // the end value stays p times
  for (size_t i = p + 1; i < b.knots.size(); ++i) out.knots.push_back(b.knots[i] + shift);
  bool rational = !a.weights.empty() || !b.weights.empty();
  double scale = rational ? weightAt(a, a.ctrl.size() - 1) / weightAt(b, 0) : 1.0;
  if (rational && out.weights.empty()) out.weights.assign(a.ctrl.size(), 1.0);
  for (size_t i = 1; i < b.ctrl.size(); ++i) {
    out.ctrl.push_back(b.ctrl[i]);
    if (rational) out.weights.push_back(weightAt(b, i) * scale);
  }
  return out;
}

namespace {
// Chord-length parameters of the points on [0, 1]; false when the points have no length.
bool chordParams(const std::vector<AcGePoint3d>& pts, std::vector<double>& u, double& total) {
  const int n = static_cast<int>(pts.size()) - 1;
  u.assign(n + 1, 0.0);
  total = 0.0;
  for (int i = 1; i <= n; ++i) total += pts[i].distanceTo(pts[i - 1]);
  if (!(total > 0)) return false;
  for (int i = 1; i <= n; ++i) u[i] = u[i - 1] + pts[i].distanceTo(pts[i - 1]) / total;
  u[n] = 1.0;
  return true;
}

// Solves the banded system for the control points: row k holds w values for the columns from
// start[k] on, and both the rows' first columns rise with k. Elimination with partial pivoting,
// step c: every row at or below c with a non-zero in column c is one of those whose first column
// is at most c (rows c..last), and all of them, the pivot row's fill included, are zero beyond
// column c + w - 1. So each row keeps w values, for the columns from its start on, and moves its
// window to c when it takes part in step c. The pivots and the eliminated rows are those of
// elimination of the full matrix; back-substitution ends it. Memory n*w, time n*w^2.
bool solveBanded(std::vector<double>& row, std::vector<int>& start, int w, std::vector<AcGePoint3d> rhs,
                 std::vector<AcGePoint3d>& ctrl) {
  const int n = static_cast<int>(rhs.size()) - 1;
  ctrl.assign(n + 1, AcGePoint3d());
  auto at = [&](int r) { return &row[static_cast<size_t>(r) * w]; };
  // Moves row r's window to begin at column c (c >= its start); the values left of c are done.
  auto shift = [&](int r, int c) {
    int d = c - start[r];
    if (d <= 0) return;
    double* v = at(r);
    for (int j = 0; j < w; ++j) v[j] = j + d < w ? v[j + d] : 0.0;
    start[r] = c;
  };
  int last = -1;  // the last row whose first column is at most c
  for (int c = 0; c <= n; ++c) {
    while (last < n && start[last + 1] <= c) ++last;
    for (int r = c; r <= last; ++r) shift(r, c);
    int piv = c;
    for (int r = c + 1; r <= last; ++r)
      if (std::fabs(at(r)[0]) > std::fabs(at(piv)[0])) piv = r;
    double pivot = c <= last ? at(piv)[0] : 0.0;
    if (std::fabs(pivot) < 1e-14) return false;
    if (piv != c) {
      std::swap_ranges(at(piv), at(piv) + w, at(c));
      std::swap(rhs[piv], rhs[c]);
    }
    const double* pr = at(c);
    for (int r = c + 1; r <= last; ++r) {
      double* v = at(r);
      if (v[0] == 0.0) continue;
      double f = v[0] / pr[0];
      for (int k = 0; k < w; ++k) v[k] -= f * pr[k];
      rhs[r] = rhs[r] - rhs[c].asVector() * f;
    }
  }
  for (int i = n; i >= 0; --i) {
    const double* v = at(i);
    AcGeVector3d s = rhs[i].asVector();
    for (int k = 1; k < w && i + k <= n; ++k) s -= ctrl[i + k].asVector() * v[k];
    ctrl[i] = AcGePoint3d::kOrigin + s / v[0];
  }
  return true;
}

// Puts the p+1 basis values of the curve at u into row k of the band.
void basisRow(const KesNurbs& c, double u, int k, std::vector<double>& row, std::vector<int>& start) {
  const int p = c.degree, w = p + 1;
  const int span = findSpan(c, u);
  double ders[3][16] = {};
  dersBasis(c.knots, span, u, p, 0, ders);
  start[k] = span - p;
  for (int j = 0; j <= p; ++j) row[static_cast<size_t>(k) * w + j] = ders[0][j];
}

// The direction at q0 of the parabola through q0, q1, q2 at the parameters 0, a, a + b.
AcGeVector3d parabolaStartDirection(const AcGePoint3d& q0, const AcGePoint3d& q1, const AcGePoint3d& q2, double a,
                                    double b) {
  return (q1 - q0) * ((a + b) / (a * b)) - (q2 - q0) * (a / (b * (a + b)));
}
}  // namespace

bool KesNurbs::interpolate(const std::vector<AcGePoint3d>& pts, int degree, KesNurbs& out) {
  int n = static_cast<int>(pts.size()) - 1;
  if (n < 1) return false;
  int p = std::min(degree, n);
  if (p > 15) return false;  // beyond the basis evaluation's reach (and what a curve may have)
  std::vector<double> u;
  double total = 0.0;
  if (!chordParams(pts, u, total)) return false;
  out = KesNurbs();
  out.degree = p;
  for (int i = 0; i <= p; ++i) out.knots.push_back(0.0);
  for (int j = 1; j <= n - p; ++j) {
    double s = 0;
    for (int i = j; i <= j + p - 1; ++i) s += u[i];
    out.knots.push_back(s / p);
  }
  for (int i = 0; i <= p; ++i) out.knots.push_back(1.0);
  out.ctrl.assign(n + 1, AcGePoint3d());
  // The system N * P = Q is banded: row k holds the p+1 basis values of u[k] in the columns from
  // its span - p on, and both the rows' first columns and their spans rise with k.
  const int w = p + 1;
  std::vector<double> row(static_cast<size_t>(n + 1) * w, 0.0);
  std::vector<int> start(n + 1);
  for (int k = 0; k <= n; ++k) basisRow(out, u[k], k, row, start);
  return solveBanded(row, start, w, pts, out.ctrl);
}

AcGeVector3d KesEstimatedEndTangent(const std::vector<AcGePoint3d>& pts, bool atEnd) {
  const int n = static_cast<int>(pts.size());
  if (n < 2) return AcGeVector3d();
  auto q = [&](int i) { return pts[atEnd ? n - 1 - i : i]; };
  AcGeVector3d d = q(1) - q(0);
  const double a = q(1).distanceTo(q(0)), b = n >= 3 ? q(2).distanceTo(q(1)) : 0.0;
  if (n >= 3 && a > 0 && b > 0) d = parabolaStartDirection(q(0), q(1), q(2), a, b);
  if (atEnd) d = -d;
  const double l = d.length();
  return l > 0 ? d / l : AcGeVector3d();
}

bool KesInterpolateCubic(const std::vector<AcGePoint3d>& pts, const AcGeVector3d& startTangent,
                         const AcGeVector3d& endTangent, KesNurbs& out) {
  const int n = static_cast<int>(pts.size()) - 1;
  if (n < 1) return false;
  std::vector<double> u;
  double total = 0.0;
  if (!chordParams(pts, u, total)) return false;
  // Each end's direction as given, or estimated where none is given; the derivative's length
  // is the points' chord length, the speed of a chord-length parameter on [0, 1].
  auto derivative = [&](const AcGeVector3d& given, bool atEnd) {
    const double l = given.length();
    const AcGeVector3d d = l > 0 && std::isfinite(l) ? given / l : KesEstimatedEndTangent(pts, atEnd);
    return d * total;
  };
  const AcGeVector3d d0 = derivative(startTangent, false), d1 = derivative(endTangent, true);
  if (d0.length() == 0.0 || d1.length() == 0.0) return false;
  // Knots: each inner point's parameter once, the ends four times; n + 3 control points.
  out = KesNurbs();
  out.degree = 3;
  out.knots.assign(4, 0.0);
  for (int i = 1; i < n; ++i) out.knots.push_back(u[i]);
  out.knots.insert(out.knots.end(), 4, 1.0);
  const int m = n + 2, w = 4;
  out.ctrl.assign(m + 1, AcGePoint3d());
  std::vector<double> row(static_cast<size_t>(m + 1) * w, 0.0);
  std::vector<int> start(m + 1);
  std::vector<AcGePoint3d> rhs(m + 1);
  // The ends, the end derivatives (P1 - P0 = u1 / 3 * D0, likewise at the end) and the inner points.
  auto setRow = [&](int k, int col, std::initializer_list<double> v, const AcGePoint3d& r) {
    start[k] = col;
    int j = 0;
    for (double x : v) row[static_cast<size_t>(k) * w + j++] = x;
    rhs[k] = r;
  };
  setRow(0, 0, {1.0}, pts[0]);
  setRow(1, 0, {-1.0, 1.0}, AcGePoint3d::kOrigin + d0 * (out.knots[4] / 3.0));
  for (int k = 1; k < n; ++k) {
    basisRow(out, u[k], k + 1, row, start);
    rhs[k + 1] = pts[k];
  }
  setRow(m - 1, m - 1, {-1.0, 1.0}, AcGePoint3d::kOrigin + d1 * ((1.0 - out.knots[m]) / 3.0));
  setRow(m, m, {1.0}, pts[n]);
  return solveBanded(row, start, w, rhs, out.ctrl);
}
