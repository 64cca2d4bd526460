// A spline made into a polyline of lines and arcs stays on the spline: every point of the spline
// lies near the polyline and every point of the polyline near the spline, its vertices on it,
// for splines that fold back on themselves, have cusps, loops, repeated knots or weights, at
// sizes from hundredths to a hundred thousand; and the measure itself rejects polylines that cut
// corners, stray from the curve or stop short.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/geometry/CurveFit.h"
#include "plugin/geometry/tests/SplineDeviation.h"
#include "plugin/geometry/tests/SplineFromDrawing.h"

namespace {

using splinetest::Deviation;

// How far the polyline may stray from its spline: the halving accepts a straight segment whose
// middle point lies within 0.001 of its chord and an arc whose end radii agree within 0.002.
constexpr double kTolerance = 0.002;
// A vertex is a point of the curve.
constexpr double kOnCurve = 1e-6;

std::unique_ptr<AcDbSpline> FromData(int degree, const std::vector<AcGePoint3d>& ctrl, const std::vector<double>& knots,
                                     const std::vector<double>& weights = {}) {
  AcGePoint3dArray c;
  AcGeDoubleArray k, w;
  for (const AcGePoint3d& p : ctrl) c.append(p);
  for (double v : knots) k.append(v);
  for (double v : weights) w.append(v);
  return std::make_unique<AcDbSpline>(degree, !weights.empty(), false, false, c, k, w);
}

// Clamped uniform knots for n control points of the degree.
std::vector<double> Clamped(int n, int degree) {
  std::vector<double> k(degree + 1, 0.0);
  for (int i = 1; i < n - degree; ++i) k.push_back(i);
  k.insert(k.end(), degree + 1, n - degree);
  return k;
}

// The first spline of a drawing among the spline seeds, a copy of its curve.
std::unique_ptr<AcDbSpline> FromDrawing(const std::string& name) {
  return splinefile::FirstSplineOf(std::string(KES_SOURCE_DIR) + "/fuzz/seeds/spline_pline/" + name);
}

// Control points that run to and fro along x, each pass a little higher: the curve folds back on
// itself at every turn, scaled by s.
std::unique_ptr<AcDbSpline> Folding(double s) {
  std::vector<AcGePoint3d> ctrl;
  for (int i = 0; i < 12; ++i) ctrl.push_back(AcGePoint3d(s * ((i % 2) ? 20.0 : 0.0), s * 0.3 * i, 0));
  return FromData(3, ctrl, Clamped(12, 3));
}

// Through fit points on a wave, one of them far off it (as a mistyped coordinate makes it): the
// curve shoots out and folds back.
std::unique_ptr<AcDbSpline> FitPointsWithASpike(double height) {
  AcGePoint3dArray fit;
  for (int i = 0; i < 24; ++i) fit.append(AcGePoint3d(i * 2.5, i == 9 ? height : 10 * std::sin(i * 0.45), 0));
  return std::make_unique<AcDbSpline>(fit, 4, 0.0);
}

struct Case {
  const char* name;
  std::function<std::unique_ptr<AcDbSpline>()> make;
};

const Case kCases[] = {
    {"folding fit points of a drawing", [] { return FromDrawing("fit_points_folding_back.dxf"); }},
    {"folding fit points of a fuzzer's timeout", [] { return FromDrawing("fit_points_folding_back_timeout.dxf"); }},
    {"fit points on a wave", [] { return FitPointsWithASpike(10 * std::sin(9 * 0.45)); }},
    {"fit points with a spike of 500", [] { return FitPointsWithASpike(500); }},
    {"fit points with a spike of 100000", [] { return FitPointsWithASpike(1e5); }},
    {"folding to and fro", [] { return Folding(1); }},
    {"folding to and fro, hundredths", [] { return Folding(0.01); }},
    {"folding to and fro, thousands", [] { return Folding(1000); }},
    // One span whose derivative vanishes in its middle (P2 + P3 = P0 + P1).
    {"cusp inside a span", [] { return FromData(3, {{0, 0, 0}, {4, 4, 0}, {0, 4, 0}, {4, 0, 0}}, Clamped(4, 3)); }},
    {"loop inside a span", [] { return FromData(3, {{0, 0, 0}, {6, 4, 0}, {-2, 4, 0}, {4, 0, 0}}, Clamped(4, 3)); }},
    // A cusp where two spans meet: the knot twice and the two control points about it on one
    // place, so that the derivative vanishes there (fewer times than the degree: no corner).
    {"cusp at a double knot",
     [] {
       return FromData(3, {{0, 0, 0}, {5, 0, 0}, {10, 10, 0}, {10, 10, 0}, {15, 0, 0}, {20, 0, 0}},
                       {0, 0, 0, 0, 1, 1, 2, 2, 2, 2});
     }},
    {"corner at a triple knot",
     [] {
       return FromData(3, {{0, 0, 0}, {4, 3, 0}, {8, 3, 0}, {10, 0, 0}, {12, 6, 0}, {16, 6, 0}, {20, 2, 0}},
                       {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2});
     }},
    {"knots closer than the thinning",
     [] {
       return FromData(3, {{0, 0, 0}, {3, 8, 0}, {6, -8, 0}, {9, 8, 0}, {12, -8, 0}, {15, 0, 0}},
                       {0, 0, 0, 0, 0.5, 0.502, 1, 1, 1, 1});
     }},
    // A closed periodic ring whose knot vector runs past both ends of the curve: its pieces are
    // cut out of the spline round its end.
    {"closed periodic wavy ring",
     [] {
       AcGePoint3dArray ctrl;
       AcGeDoubleArray knots, weights;
       const int n = 16;
       for (int i = 0; i < n + 3; ++i) {
         const double a = 6.283185307179586 * (i % n) / n, r = (i % 2) ? 11.0 : 9.0;
         ctrl.append(AcGePoint3d(r * std::cos(a), r * std::sin(a), 0));
       }
       for (int k = 0; k < n + 7; ++k) knots.append(k);
       return std::make_unique<AcDbSpline>(3, false, true, true, ctrl, knots, weights);
     }},
    // A full circle of radius 10 in four rational quarters.
    {"rational circle",
     [] {
       const double w = std::sqrt(0.5);
       return FromData(2,
                       {{10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {-10, 10, 0}, {-10, 0, 0}, {-10, -10, 0}, {0, -10, 0},
                        {10, -10, 0}, {10, 0, 0}},
                       {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}, {1, w, 1, w, 1, w, 1, w, 1});
     }},
    {"rational folding",
     [] {
       std::vector<AcGePoint3d> ctrl;
       std::vector<double> w;
       for (int i = 0; i < 10; ++i) {
         ctrl.push_back(AcGePoint3d((i % 2) ? 30.0 : 0.0, 2.0 * i, 0));
         w.push_back(i % 3 == 0 ? 8.0 : 0.5);
       }
       return FromData(3, ctrl, Clamped(10, 3), w);
     }},
};

}  // namespace

// Both ways within the tolerance, the vertices on the curve, the polyline from the spline's
// start to its end.
TEST(SplineToPlineTolerance, PolylineStaysOnTheSpline) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<AcDbSpline> sp = c.make();
    ASSERT_NE(sp, nullptr);
    std::unique_ptr<AcDbPolyline> pl(Trans_SplineToPline(sp.get()));
    ASSERT_NE(pl, nullptr);
    ASSERT_GE(pl->numVerts(), 2u);
    const Deviation d = splinetest::Measure(*sp, *pl);
    EXPECT_LE(d.splineOff, kTolerance) << "spline point " << d.splineWorst.x << "," << d.splineWorst.y;
    EXPECT_LE(d.plineOff, kTolerance) << "polyline point " << d.plineWorst.x << "," << d.plineWorst.y;
    EXPECT_LE(d.vertexOff, kOnCurve);
    AcGePoint3d s, e;
    sp->getStartPoint(s);
    sp->getEndPoint(e);
    AcGePoint2d first, last;
    pl->getPointAt(0, first);
    pl->getPointAt(pl->numVerts() - 1, last);
    EXPECT_LE(first.distanceTo(AcGePoint2d(s.x, s.y)), kOnCurve);
    EXPECT_LE(last.distanceTo(AcGePoint2d(e.x, e.y)), kOnCurve);
  }
}

namespace {
// A copy of the polyline changed as a wrong fit would have it.
using Tamper = std::function<void(AcDbPolyline&)>;
std::unique_ptr<AcDbPolyline> Tampered(const AcDbPolyline& pl, const Tamper& change) {
  auto out = std::make_unique<AcDbPolyline>();
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d p;
    double b = 0;
    pl.getPointAt(i, p);
    pl.getBulgeAt(i, b);
    out->addVertexAt(i, p);
    out->setBulgeAt(i, b);
  }
  change(*out);
  return out;
}
}  // namespace

// The measure finds a polyline off its spline: a vertex moved off the curve (cutting into it), an
// arc turned the other way, every other vertex left out (chords across the curve), and a
// polyline of the two ends alone (nothing fitted).
TEST(SplineToPlineTolerance, MeasureRejectsPolylinesOffTheSpline) {
  struct Wrong {
    const char* name;
    Tamper change;
  };
  const Wrong kWrong[] = {
      {"a vertex moved across the curve by 0.005",
       [](AcDbPolyline& pl) {
         const unsigned i = pl.numVerts() / 2;
         AcGePoint2d a, p, b;
         pl.getPointAt(i - 1, a);
         pl.getPointAt(i, p);
         pl.getPointAt(i + 1, b);
         const AcGeVector2d across = AcGeVector2d(a.y - b.y, b.x - a.x).normal() * 0.005;
         pl.setPointAt(i, p + across);
       }},
      {"an arc turned the other way",
       [](AcDbPolyline& pl) {
         for (unsigned i = 0; i < pl.numVerts(); ++i) {
           double b = 0;
           pl.getBulgeAt(i, b);
           if (std::fabs(b) > 0.01) {
             pl.setBulgeAt(i, -b);
             return;
           }
         }
       }},
      {"every other vertex left out",
       [](AcDbPolyline& pl) {
         for (unsigned i = pl.numVerts() - 2; i >= 1 && i < pl.numVerts(); i -= 2) pl.removeVertexAt(i);
       }},
      {"the two ends alone",
       [](AcDbPolyline& pl) {
         while (pl.numVerts() > 2) pl.removeVertexAt(1);
         pl.setBulgeAt(0, 0);
       }},
  };
  for (const char* name : {"fit points with a spike of 500", "rational circle"}) {
    const Case* c = nullptr;
    for (const Case& k : kCases)
      if (std::string(k.name) == name) c = &k;
    ASSERT_NE(c, nullptr);
    const std::unique_ptr<AcDbSpline> sp = c->make();
    std::unique_ptr<AcDbPolyline> pl(Trans_SplineToPline(sp.get()));
    ASSERT_NE(pl, nullptr);
    for (const Wrong& w : kWrong) {
      SCOPED_TRACE(std::string(name) + ": " + w.name);
      const std::unique_ptr<AcDbPolyline> bad = Tampered(*pl, w.change);
      const Deviation d = splinetest::Measure(*sp, *bad);
      EXPECT_TRUE(d.splineOff > kTolerance || d.plineOff > kTolerance || d.vertexOff > kOnCurve)
          << d.splineOff << " " << d.plineOff << " " << d.vertexOff;
    }
  }
}
