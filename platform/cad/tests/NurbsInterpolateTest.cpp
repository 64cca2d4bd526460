// Interpolation through fit points: the curve passes through every point at its chord-length
// parameter, its control points agree with a dense elimination kept here as the reference, and the
// inputs the system cannot be solved for are refused, alike through the kernel, the spline made
// from fit points and DXF import.
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cad/KesNurbs.h"
#include "platform/cad/KesNurbsFit.h"
#include "platform/cad/cad.h"

namespace {
constexpr double kPi = AcGe::kPi;

// The reference: the same chord-length parameters and averaged knots, the collocation matrix
// full size, solved by Gauss-Jordan elimination with partial pivoting. Test-only: n^2 memory,
// n^3 time.
struct Reference {
  bool ok = false;
  int degree = 0;
  std::vector<double> u, knots;
  std::vector<AcGePoint3d> ctrl;
};

int spanOf(const std::vector<double>& U, int n, int p, double u) {
  if (u >= U[n + 1]) return n;
  if (u <= U[p]) return p;
  int lo = p, hi = n + 1;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (u < U[mid]) hi = mid; else lo = mid;
  }
  return lo;
}

// The p+1 basis functions that do not vanish in the span.
void basis(const std::vector<double>& U, int span, double u, int p, std::vector<double>& N) {
  std::vector<double> left(p + 1), right(p + 1);
  N.assign(p + 1, 0.0);
  N[0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - U[span + 1 - j];
    right[j] = U[span + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      double den = right[r + 1] + left[j - r];
      double temp = den != 0.0 ? N[r] / den : 0.0;
      N[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    N[j] = saved;
  }
}

Reference denseInterpolate(const std::vector<AcGePoint3d>& pts, int degree) {
  Reference ref;
  int n = static_cast<int>(pts.size()) - 1;
  if (n < 1) return ref;
  int p = std::min(degree, n);
  ref.degree = p;
  ref.u.assign(n + 1, 0.0);
  double total = 0.0;
  for (int i = 1; i <= n; ++i) total += pts[i].distanceTo(pts[i - 1]);
  if (total <= 0) return ref;
  for (int i = 1; i <= n; ++i) ref.u[i] = ref.u[i - 1] + pts[i].distanceTo(pts[i - 1]) / total;
  ref.u[n] = 1.0;
  for (int i = 0; i <= p; ++i) ref.knots.push_back(0.0);
  for (int j = 1; j <= n - p; ++j) {
    double s = 0;
    for (int i = j; i <= j + p - 1; ++i) s += ref.u[i];
    ref.knots.push_back(s / p);
  }
  for (int i = 0; i <= p; ++i) ref.knots.push_back(1.0);
  std::vector<std::vector<double>> A(n + 1, std::vector<double>(n + 1, 0.0));
  std::vector<double> N;
  for (int k = 0; k <= n; ++k) {
    int span = spanOf(ref.knots, n, p, ref.u[k]);
    basis(ref.knots, span, ref.u[k], p, N);
    for (int j = 0; j <= p; ++j) A[k][span - p + j] = N[j];
  }
  std::vector<AcGePoint3d> rhs = pts;
  for (int c = 0; c <= n; ++c) {
    int piv = c;
    for (int r = c + 1; r <= n; ++r)
      if (std::fabs(A[r][c]) > std::fabs(A[piv][c])) piv = r;
    if (std::fabs(A[piv][c]) < 1e-14) return ref;
    std::swap(A[piv], A[c]);
    std::swap(rhs[piv], rhs[c]);
    for (int r = 0; r <= n; ++r) {
      if (r == c || A[r][c] == 0.0) continue;
      double f = A[r][c] / A[c][c];
      for (int k = c; k <= n; ++k) A[r][k] -= f * A[c][k];
      rhs[r] = rhs[r] - rhs[c].asVector() * f;
    }
  }
  for (int i = 0; i <= n; ++i) ref.ctrl.push_back(AcGePoint3d::kOrigin + rhs[i].asVector() / A[i][i]);
  ref.ok = true;
  return ref;
}

double largestCoordinate(const std::vector<AcGePoint3d>& pts) {
  double m = 1.0;
  for (const AcGePoint3d& q : pts) m = std::max({m, std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)});
  return m;
}

std::vector<AcGePoint3d> curvePoints(int count, double (*x)(double), double (*y)(double), double (*z)(double)) {
  std::vector<AcGePoint3d> pts;
  for (int i = 0; i < count; ++i) pts.emplace_back(x(i), y(i), z(i));
  return pts;
}

struct Case {
  const char* name;
  std::vector<AcGePoint3d> pts;
  int degree;      // asked
  int madeDegree;  // after the clamp to the number of points
};

std::vector<Case> solvableCases() {
  auto zero = [](double) { return 0.0; };
  std::vector<Case> cases = {
      {"two points, degree 3 made a line", {{0, 0, 0}, {3, 4, 0}}, 3, 1},
      {"three points, degree 3 made 2", {{0, 0, 0}, {1, 2, 0}, {3, 1, 0}}, 3, 2},
      {"four points, degree 3 (one span)", {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, 3, 3},
      {"four points, degree 5 made 3", {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, 5, 3},
      {"degree 1 through six points", curvePoints(6, [](double i) { return i * 1.5; }, [](double i) { return std::sin(i); }, zero), 1, 1},
      {"degree 2 through seven points", curvePoints(7, [](double i) { return i; }, [](double i) { return std::cos(i * 0.7); }, zero), 2, 2},
      {"degree 3 through ten points", curvePoints(10, [](double i) { return i * 0.5; }, [](double i) { return std::sin(i * 0.6); }, zero), 3, 3},
      {"degree 5 through twelve points", curvePoints(12, [](double i) { return i; }, [](double i) { return std::sin(i * 0.5) * 3; }, zero), 5, 5},
      {"uneven spacing",
       {{0, 0, 0}, {0.001, 0.0005, 0}, {0.002, 0.0, 0}, {5, 2, 0}, {5.01, 2.01, 0}, {20, -3, 0}, {21, -3.5, 0}, {100, 10, 0}},
       3, 3},
      {"collinear points, uneven", {{1, 1, 0}, {2, 3, 0}, {2.5, 4, 0}, {6, 11, 0}, {6.2, 11.4, 0}, {9, 17, 0}}, 3, 3},
      {"a 3-D helix", curvePoints(40, [](double i) { return 10 * std::cos(i * 0.3); }, [](double i) { return 10 * std::sin(i * 0.3); }, [](double i) { return i * 0.25; }), 3, 3},
      {"drawing coordinates far from the origin", curvePoints(25, [](double i) { return 15000.0 + i * 2.5; }, [](double i) { return -8000.0 + 40 * std::sin(i * 0.4); }, zero), 3, 3},
      {"three hundred points, degree 3", curvePoints(300, [](double i) { return i * 0.1 + 0.05 * std::sin(i); }, [](double i) { return std::sin(i * 0.05) * 20; }, zero), 3, 3},
      {"two hundred points, degree 5", curvePoints(200, [](double i) { return std::cos(i * 0.031) * 50; }, [](double i) { return std::sin(i * 0.047) * 30; }, [](double i) { return i * 0.01; }), 5, 5},
  };
  cases.push_back({"ten points, degree 16 made 9", curvePoints(10, [](double i) { return i; }, [](double i) { return std::sin(i); }, zero), 16, 9});
  Case loop{"a closed loop (the last point is the first)", {}, 3, 3};
  for (int a = 0; a <= 360; a += 30) loop.pts.emplace_back(5 * std::cos(a * kPi / 180), 5 * std::sin(a * kPi / 180), 0);
  cases.push_back(loop);
  Case loop2 = loop;
  loop2.name = "a closed loop, degree 2";
  loop2.degree = loop2.madeDegree = 2;
  cases.push_back(loop2);
  return cases;
}

// Inputs whose system has no solution: too few points, no length, consecutive points that
// coincide (in value or in their parameter).
std::vector<Case> refusedCases() {
  return {
      {"no point", {}, 3, 0},
      {"one point", {{1, 2, 3}}, 3, 0},
      {"all points the same", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 3, 0},
      {"two coincident points in the middle, degree 3", {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 3, 0},
      {"two coincident points at the start, degree 1", {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 1, 0},
      {"two coincident points at the end, degree 2", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {3, 1, 0}}, 2, 0},
      {"three coincident points, degree 5", curvePoints(12, [](double i) { return i < 5 ? i : i < 7 ? 5.0 : i - 2; }, [](double) { return 0.0; }, [](double) { return 0.0; }), 5, 0},
      {"a step too small for the parameter", {{0, 0, 0}, {1, 0, 0}, {1 + 1e-20, 0, 0}, {2, 1, 0}, {3, 0, 0}}, 3, 0},
  };
}

void expectThroughPoints(const KesNurbs& c, const std::vector<AcGePoint3d>& pts, const std::vector<double>& u) {
  for (size_t k = 0; k < pts.size(); ++k) {
    AcGePoint3d at;
    c.eval(u[k], at);
    EXPECT_LE(at.distanceTo(pts[k]), 1e-9) << "fit point " << k;
  }
}

// The unit direction at the first (last) point of the parabola through the first (last) three
// points at their chord-length parameters 0, a, a + b, by the derivatives of its Lagrange basis
// at 0; along the chord for two points; pointing the way the points run.
AcGeVector3d ParabolaEndDirection(const std::vector<AcGePoint3d>& pts, bool atEnd) {
  const size_t n = pts.size();
  auto q = [&](size_t i) { return pts[atEnd ? n - 1 - i : i]; };
  AcGeVector3d d = q(1) - q(0);
  if (n >= 3) {
    const double a = q(1).distanceTo(q(0)), b = q(2).distanceTo(q(1)), c = a + b;
    d = q(0).asVector() * -(1 / a + 1 / c) + q(1).asVector() * (c / (a * b)) +
        q(2).asVector() * (-a / (b * c));
  }
  if (atEnd) d = -d;
  return d / d.length();
}

// A spline of fit points as CAD programs read it: asked for degree 3, the clamped cubic through
// the points at their chord-length parameters (each inner one a knot, n + 3 control points)
// whose end derivatives run along the given tangents, or the estimated ones where none is given,
// as long as the points' chord length; asked for another degree, the dense solve's curve.
void expectFitPointCurve(const KesNurbs& made, const Case& c, const AcGeVector3d& startTangent = AcGeVector3d(),
                         const AcGeVector3d& endTangent = AcGeVector3d()) {
  const Reference ref = denseInterpolate(c.pts, c.degree);
  ASSERT_TRUE(ref.ok);
  expectThroughPoints(made, c.pts, ref.u);
  if (c.degree != 3) {
    EXPECT_EQ(made.degree, c.madeDegree);
    EXPECT_EQ(made.knots, ref.knots);
    ASSERT_EQ(made.ctrl.size(), ref.ctrl.size());
    const double tol = 1e-12 * largestCoordinate(ref.ctrl);
    for (size_t i = 0; i < made.ctrl.size(); ++i)
      EXPECT_LE(made.ctrl[i].distanceTo(ref.ctrl[i]), tol) << "control point " << i;
    return;
  }
  const size_t n = c.pts.size() - 1;
  EXPECT_EQ(made.degree, 3);
  ASSERT_EQ(made.ctrl.size(), n + 3);
  std::vector<double> knots(4, 0.0);
  knots.insert(knots.end(), ref.u.begin() + 1, ref.u.end() - 1);
  knots.insert(knots.end(), 4, 1.0);
  EXPECT_EQ(made.knots, knots);
  double total = 0.0;
  for (size_t i = 1; i <= n; ++i) total += c.pts[i].distanceTo(c.pts[i - 1]);
  auto expected = [&](const AcGeVector3d& given, bool atEnd) {
    return (given.length() > 0 ? given / given.length() : ParabolaEndDirection(c.pts, atEnd)) * total;
  };
  for (bool atEnd : {false, true}) {
    AcGePoint3d at;
    AcGeVector3d d;
    made.eval(atEnd ? 1.0 : 0.0, at, &d);
    EXPECT_LE((d - expected(atEnd ? endTangent : startTangent, atEnd)).length(), 1e-9 * total) << (atEnd ? "end" : "start");
  }
}

TEST(SplineFitPoints, PassesThroughEveryPointAndAgreesWithTheDenseSolve) {
  for (const Case& c : solvableCases()) {
    SCOPED_TRACE(c.name);
    const Reference ref = denseInterpolate(c.pts, c.degree);
    ASSERT_TRUE(ref.ok);
    KesNurbs out;
    ASSERT_TRUE(KesNurbs::interpolate(c.pts, c.degree, out));
    EXPECT_TRUE(out.valid());
    EXPECT_EQ(out.degree, c.madeDegree);
    EXPECT_TRUE(out.weights.empty());
    EXPECT_EQ(out.knots, ref.knots);
    ASSERT_EQ(out.ctrl.size(), c.pts.size());
    const double tol = 1e-12 * largestCoordinate(ref.ctrl);
    for (size_t i = 0; i < out.ctrl.size(); ++i)
      EXPECT_LE(out.ctrl[i].distanceTo(ref.ctrl[i]), tol) << "control point " << i;
    // Clamped: the ends are the first and last points.
    EXPECT_EQ(out.ctrl.front(), c.pts.front());
    EXPECT_LE(out.ctrl.back().distanceTo(c.pts.back()), 1e-12 * largestCoordinate(c.pts));
    expectThroughPoints(out, c.pts, ref.u);
  }
}

// Many random runs of points, some with coincident neighbours or steps too small for the
// parameter: refused exactly where the dense solve refuses, through every point elsewhere, and
// the dense solve's control points wherever that passes through the points.
TEST(SplineFitPoints, RandomRunsAgreeWithTheDenseSolve) {
  std::mt19937 random(20261214);
  auto unit = [&] { return static_cast<double>(random()) / 4294967296.0; };
  int refused = 0, denseMissed = 0;
  for (int run = 0; run < 300; ++run) {
    SCOPED_TRACE(run);
    const int count = 2 + static_cast<int>(random() % 60);
    const int degree = 1 + static_cast<int>(random() % 5);
    std::vector<AcGePoint3d> pts(1, AcGePoint3d(unit() * 100, unit() * 100, 0));
    while (static_cast<int>(pts.size()) < count) {
      const unsigned kind = random() % 40;
      AcGeVector3d step(unit() * 20 - 10, unit() * 20 - 10, run % 3 == 0 ? unit() * 4 - 2 : 0.0);
      if (kind == 0) step = AcGeVector3d();
      if (kind == 1) step *= 1e-19;
      pts.push_back(pts.back() + step);
    }
    const Reference ref = denseInterpolate(pts, degree);
    KesNurbs out;
    const bool ok = KesNurbs::interpolate(pts, degree, out);
    ASSERT_EQ(ok, ref.ok);
    if (!ok) {
      ++refused;
      continue;
    }
    EXPECT_EQ(out.knots, ref.knots);
    expectThroughPoints(out, pts, ref.u);
    // Where the last two points coincide but rounding left their parameters apart, the pivot is
    // barely above the refusal and the dense elimination, which subtracts that row from every
    // row above it, loses the curve; there only the banded one is compared with the points.
    KesNurbs dense = out;
    dense.ctrl = ref.ctrl;
    double miss = 0;
    for (size_t k = 0; k < pts.size(); ++k) {
      AcGePoint3d at;
      dense.eval(ref.u[k], at);
      miss = std::max(miss, at.distanceTo(pts[k]));
    }
    if (miss > 1e-9) {
      ++denseMissed;
      EXPECT_EQ(pts[pts.size() - 1], pts[pts.size() - 2]);
      continue;
    }
    const double tol = 1e-12 * largestCoordinate(ref.ctrl);
    for (size_t i = 0; i < out.ctrl.size(); ++i)
      EXPECT_LE(out.ctrl[i].distanceTo(ref.ctrl[i]), tol) << "control point " << i;
  }
  // Both kinds of run were met, and the dense solve held in all but a few.
  EXPECT_GT(refused, 30);
  EXPECT_LT(refused, 270);
  EXPECT_LE(denseMissed, 3);
}

TEST(SplineFitPoints, CollinearPointsGiveControlPointsOnTheLine) {
  const std::vector<AcGePoint3d> pts = {{1, 1, 0}, {2, 3, 0}, {2.5, 4, 0}, {6, 11, 0}, {6.2, 11.4, 0}, {9, 17, 0}};
  KesNurbs out;
  ASSERT_TRUE(KesNurbs::interpolate(pts, 3, out));
  for (const AcGePoint3d& q : out.ctrl) EXPECT_NEAR(q.y, 2 * q.x - 1, 1e-12);
}

TEST(SplineFitPoints, RefusesWhatCannotBeSolved) {
  for (const Case& c : refusedCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(denseInterpolate(c.pts, c.degree).ok);
    KesNurbs out;
    EXPECT_FALSE(KesNurbs::interpolate(c.pts, c.degree, out));
  }
}

// A long run of fit points (what a drawing of a scanned outline holds): through every point.
TEST(SplineFitPoints, TwentyThousandPoints) {
  for (int degree : {1, 3, 5}) {
    SCOPED_TRACE(degree);
    std::vector<AcGePoint3d> pts;
    for (int i = 0; i < 20000; ++i) pts.emplace_back(i * 0.05 + 0.01 * std::sin(i * 1.3), 30 * std::sin(i * 0.002), 0);
    KesNurbs out;
    ASSERT_TRUE(KesNurbs::interpolate(pts, degree, out));
    ASSERT_TRUE(out.valid());
    ASSERT_EQ(out.ctrl.size(), pts.size());
    std::vector<double> u(pts.size(), 0.0);
    double total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += pts[i].distanceTo(pts[i - 1]);
    for (size_t i = 1; i < pts.size(); ++i) u[i] = u[i - 1] + pts[i].distanceTo(pts[i - 1]) / total;
    u.back() = 1.0;
    expectThroughPoints(out, pts, u);
    // Coincident neighbours anywhere in the run are refused as in a short one.
    pts[12345] = pts[12344];
    EXPECT_FALSE(KesNurbs::interpolate(pts, degree, out));
  }
}

// The basis reaches degree 15: a higher degree is clamped to the points' count below 16, and is
// refused where the points would make it higher.
TEST(SplineFitPoints, ADegreeAboveFifteenIsRefused) {
  std::vector<AcGePoint3d> pts;
  for (int i = 0; i < 17; ++i) pts.emplace_back(i, std::sin(i), 0);
  KesNurbs out;
  EXPECT_FALSE(KesNurbs::interpolate(pts, 16, out));
  EXPECT_FALSE(KesNurbs::interpolate(pts, 1000000, out));
  ASSERT_TRUE(KesNurbs::interpolate(pts, 15, out));
  EXPECT_EQ(out.degree, 15);
  pts.resize(16);
  ASSERT_TRUE(KesNurbs::interpolate(pts, 16, out));
  EXPECT_EQ(out.degree, 15);
  pts.emplace_back(16, 0, 0);
  AcGePoint3dArray fit;
  for (const AcGePoint3d& q : pts) fit.append(q);
  AcDbSpline sp;
  EXPECT_EQ(sp.setFitData(fit, 16, 0.0, AcGeVector3d(), AcGeVector3d()), Acad::eInvalidInput);
  EXPECT_EQ(sp.setFitData(fit, 15, 0.0, AcGeVector3d(), AcGeVector3d()), Acad::eOk);
  EXPECT_EQ(sp.degree(), 15);
}

// The spline made from fit points is the interpolated curve: every fit point lies on it (its
// nearest point is the fit point) and coincident consecutive fit points are refused.
TEST(SplineFitPoints, TheSplineThroughFitPoints) {
  for (const Case& c : solvableCases()) {
    SCOPED_TRACE(c.name);
    AcGePoint3dArray fit;
    for (const AcGePoint3d& q : c.pts) fit.append(q);
    AcDbSpline sp(fit, c.degree + 1);
    EXPECT_TRUE(sp.hasFitData());
    expectFitPointCurve(sp.kesNurbs(), c);
    const Reference ref = denseInterpolate(c.pts, c.degree);
    for (size_t k = 0; k < c.pts.size(); ++k) {
      AcGePoint3d at, nearest;
      ASSERT_EQ(sp.getPointAtParam(ref.u[k], at), Acad::eOk);
      EXPECT_LE(at.distanceTo(c.pts[k]), 1e-9) << "fit point " << k;
      ASSERT_EQ(sp.getClosestPointTo(c.pts[k], nearest), Acad::eOk);
      EXPECT_LE(nearest.distanceTo(c.pts[k]), 1e-9) << "fit point " << k;
    }
  }
  for (const Case& c : refusedCases()) {
    SCOPED_TRACE(c.name);
    AcGePoint3dArray fit;
    for (const AcGePoint3d& q : c.pts) fit.append(q);
    AcDbSpline sp;
    EXPECT_EQ(sp.setFitData(fit, c.degree, 0.0, AcGeVector3d(), AcGeVector3d()), Acad::eInvalidInput);
    EXPECT_FALSE(sp.hasFitData());
    EXPECT_EQ(sp.numControlPoints(), 0);
  }
}

// A folder of the test's own, removed at its end.
struct OwnFolder {
  OwnFolder() { std::filesystem::create_directories(path); }
  ~OwnFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) / ("cad_nurbs_interpolate_" + std::to_string(::getpid()));
};

std::string fitPointSpline(const std::vector<AcGePoint3d>& pts, int degree) {
  std::string s = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n0\n100\nAcDbSpline\n70\n8\n71\n" + std::to_string(degree) +
                  "\n74\n" + std::to_string(pts.size()) + "\n";
  char buf[128];
  for (const AcGePoint3d& q : pts) {
    std::snprintf(buf, sizeof buf, "11\n%.17g\n21\n%.17g\n31\n%.17g\n", q.x, q.y, q.z);
    s += buf;
  }
  return s + "0\nENDSEC\n0\nEOF\n";
}

// A DXF spline given by fit points alone is interpolated on import; one whose fit points cannot
// be interpolated is left out of the import and named.
TEST(SplineFitPoints, DxfSplineOfFitPointsOnly) {
  const OwnFolder own;
  const std::filesystem::path& dir = own.path;
  for (const Case& c : solvableCases()) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / "fit.dxf").string();
    std::ofstream(path, std::ios::binary) << fitPointSpline(c.pts, c.degree);
    AcDbDatabase db;
    std::string why;
    ASSERT_EQ(db.dxfIn(path.c_str(), &why), Acad::eOk) << why;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const std::vector<AcDbObjectId> ids = ms->kesEntities();
    ms->close();
    ASSERT_EQ(ids.size(), 1u);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, ids[0], AcDb::kForRead), Acad::eOk);
    AcDbSpline* sp = AcDbSpline::cast(e);
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->numFitPoints(), static_cast<int>(c.pts.size()));
    expectFitPointCurve(sp->kesNurbs(), c);
    e->close();
  }
  for (const Case& c : refusedCases()) {
    if (c.pts.size() < 2) continue;  // fewer than two fit points are no fit data
    SCOPED_TRACE(c.name);
    const std::string path = (dir / "refused.dxf").string();
    std::ofstream(path, std::ios::binary) << fitPointSpline(c.pts, c.degree);
    AcDbDatabase db;
    std::string why;
    ASSERT_EQ(db.dxfIn(path.c_str(), &why), Acad::eOk) << why;
    EXPECT_EQ(db.kesImportNotes(), "1 entity not imported: 1 invalid SPLINE");
  }
}
// The splines of a drawing another DXF writer made (the python DXF library, installed by
// scripts/setup): in order, seven fit points alone; the same with end tangents; then the curves
// that library reads from them (its estimate of the end tangents from the three points at each
// end, the given tangents otherwise), written as control points. Each fit-point spline reads as
// the curve beside it, every sample of either within 1e-6 of the other.
TEST(SplineFitPoints, ASplineOfFitPointsReadsAsOtherReadersReadIt) {
  const OwnFolder own;
  const std::string py = (own.path / "write.py").string(), dxf = (own.path / "fit.dxf").string();
  {
    std::ofstream s(py);
    s << "import sys, ezdxf\n"
         "from ezdxf.math import fit_points_to_cad_cv\n"
         "pts = [(0, 0), (10, 8), (22, 10), (30, 2), (41, -4), (50, 3), (60, 12)]\n"
         "tangents = [(1, -1, 0), (0.2, 1, 0)]\n"
         "doc = ezdxf.new('R2000')\n"
         "msp = doc.modelspace()\n"
         "msp.add_spline(fit_points=pts)\n"
         "given = msp.add_spline(fit_points=pts)\n"
         "given.dxf.start_tangent, given.dxf.end_tangent = tangents\n"
         "for c in (fit_points_to_cad_cv(pts, estimate='3-p'), fit_points_to_cad_cv(pts, tangents=tangents)):\n"
         "    msp.add_open_spline(c.control_points, degree=3, knots=c.knots())\n"
         "doc.saveas(sys.argv[1])\n";
  }
  const std::string cmd = "/usr/bin/python3 " + py + " " + dxf + " > " + (own.path / "py.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream((own.path / "py.txt").string()).rdbuf();
  AcDbDatabase db;
  std::string why;
  ASSERT_EQ(db.dxfIn(dxf.c_str(), &why), Acad::eOk) << why;
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const std::vector<AcDbObjectId> ids = ms->kesEntities();
  ms->close();
  ASSERT_EQ(ids.size(), 4u);
  std::vector<AcDbEntity*> ents(4, nullptr);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(acdbOpenAcDbEntity(ents[i], ids[i], AcDb::kForRead), Acad::eOk);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "fit points alone" : "fit points with end tangents");
    const AcDbSpline* mine = AcDbSpline::cast(ents[i]);
    const AcDbSpline* theirs = AcDbSpline::cast(ents[i + 2]);
    ASSERT_TRUE(mine && theirs && mine->hasFitData() && !theirs->hasFitData());
    double worst = 0.0;
    for (const AcDbSpline* a : {mine, theirs}) {
      const AcDbSpline* b = a == mine ? theirs : mine;
      double s = 0.0, e = 0.0;
      a->getStartParam(s);
      a->getEndParam(e);
      for (int k = 0; k <= 400; ++k) {
        AcGePoint3d p, q;
        ASSERT_EQ(a->getPointAtParam(s + (e - s) * k / 400, p), Acad::eOk);
        ASSERT_EQ(b->getClosestPointTo(p, q), Acad::eOk);
        worst = std::max(worst, p.distanceTo(q));
      }
    }
    EXPECT_LE(worst, 1e-6);
  }
  for (AcDbEntity* e : ents) e->close();
}
}  // namespace
