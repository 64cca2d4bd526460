// The special curves: each dialog run with its values, the polyline it draws checked against the
// curve (every vertex on it, every chord within 0.001 of it at its middle parameter, the
// parabola's ends within 0.0005 of the tangent there), the ranges and the refusals.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "plugin/aids/SpecialCurves.h"
#include "plugin/aids/tests/AidsTestEnv.h"

namespace {

using aids_test::AidsTest;
using Curve = std::function<AcGePoint2d(double)>;

// One row feeds a dialog run and its check: sets goes into the controls, and curve, t1, t2 and
// baseX describe the polyline expected back. An empty sets relies on the values the dialog starts
// with, so t1 and t2 must match those.
struct CurveCase {
  const char* name;
  SpecialCurve kind;
  std::vector<std::pair<int, const char*>> sets;  // control, text
  Curve curve;                                    // relative to the base point
  // The order matters: the polyline has to run from t1 to t2, so the reversed cycloid has 5 here
  // and 0 after it.
  double t1, t2;
  double baseX;
  // The parameter of a point on the curve, for the long curves; the others search for it.
  std::function<double(const AcGePoint2d&)> parameterOf = {};
};

AcGePoint2d Archimedes(double t) { return {t * std::cos(t), t * std::sin(t)}; }
AcGePoint2d Cycloid(double t) { return {t - std::sin(t), 1 - std::cos(t)}; }
// Both semi-axes are 10. The curve runs off to infinity as t nears a right angle, which is why one
// case ends at 1.57076.
AcGePoint2d Hyperbola(double t) { return {10 / std::cos(t), 10 * std::tan(t)}; }
AcGePoint2d Involute(double t) { return {std::cos(t) + t * std::sin(t), std::sin(t) - t * std::cos(t)}; }
AcGePoint2d Parabola(double t) { return {t, t * t}; }

// The long curves of real parts: a 300 mm parabola, a spiral of 30 turns at 1 mm pitch, 30 arches
// of a cycloid and 30 turns of an involute, each of radius 10.
constexpr double kPitchR = 0.15915494309189535;  // 1 mm a turn
AcGePoint2d FlatParabola(double t) { return {t, 0.01 * t * t}; }
AcGePoint2d Spiral(double t) { return {kPitchR * t * std::cos(t), kPitchR * t * std::sin(t)}; }
AcGePoint2d Cycloid10(double t) { return {10 * (t - std::sin(t)), 10 * (1 - std::cos(t))}; }
// The squared distance from the base point is 100 * (1 + t * t); the table inverts that to get t
// back from a vertex.
AcGePoint2d Involute10(double t) {
  return {10 * (std::cos(t) + t * std::sin(t)), 10 * (std::sin(t) - t * std::cos(t))};
}
// x grows with t along the cycloid: the parameter of x by halving.
double CycloidParameter(const AcGePoint2d& p) {
  // The bracket must enclose the whole range tested, here 0 to 188.5.
  double lo = -1, hi = 200;
  // 200 halvings shrink the bracket to neighbouring doubles; later passes change nothing.
  for (int k = 0; k < 200; ++k) {
    const double m = (lo + hi) / 2;
    (Cycloid10(m).x < p.x ? lo : hi) = m;
  }
  return (lo + hi) / 2;
}

// The long curves carry an inverse because the search costs 20001 curve evaluations for every
// vertex. The spiral's inverse divides the radius by the pitch factor, which holds only for t of 0
// or more, since hypot drops the sign.
const CurveCase kCases[] = {
    {"Archimedes defaults", kArchimedes, {}, Archimedes, 0, 6.28, 0},
    {"cycloid across zero", kCycloid, {{219, "-2"}, {220, "3"}}, Cycloid, -2, 3, 0},
    {"cycloid reversed", kCycloid, {{219, "5"}, {220, "0"}}, Cycloid, 5, 0, 0},
    {"hyperbola near the asymptote", kHyperbola, {{220, "1.57076"}}, Hyperbola, -0.35, 1.57076, 0},
    {"involute defaults", kInvolute, {}, Involute, 0, 6.28, 0},
    {"parabola defaults", kParabola, {}, Parabola, -1, 1, 0},
    {"Archimedes moved", kArchimedes, {{217, "100"}}, Archimedes, 0, 6.28, 100},
    {"parabola of a 300 mm part", kParabola, {{219, "-150"}, {220, "150"}, {221, "0.01"}}, FlatParabola, -150, 150,
     0, [](const AcGePoint2d& p) { return p.x; }},
    {"spiral of 30 turns at 1 mm pitch", kArchimedes, {{220, "188.5"}, {1035, "0.15915494309189535"}}, Spiral, 0,
     188.5, 0, [](const AcGePoint2d& p) { return std::hypot(p.x, p.y) / kPitchR; }},
    {"cycloid of 30 arches", kCycloid, {{220, "188.5"}, {1035, "10"}}, Cycloid10, 0, 188.5, 0, CycloidParameter},
    {"involute of 30 turns", kInvolute, {{220, "188.5"}, {1035, "10"}}, Involute10, 0, 188.5, 0,
     [](const AcGePoint2d& p) { return std::sqrt(std::max(0.0, (p.x * p.x + p.y * p.y) / 100 - 1)); }},
};

// The row's three ids are spread over the kinds, so Chinese, English and Russian ids are all used.
// A new kind needs its own case, as the default builds the parabola dialog.
std::unique_ptr<CDlgCmdDrawCurve> MakeDialog(SpecialCurve kind) {
  const SpecialCurveRow& row = SpecialCurveRowOf(kind);
  switch (kind) {
    case kArchimedes: return std::make_unique<CDlgCmdDrawArchimedes>(row.idZh);
    case kCycloid: return std::make_unique<CDlgCmdDrawCycloid>(row.idZh);
    case kHyperbola: return std::make_unique<CDlgCmdDrawHyperbola>(row.idEn);
    case kInvolute: return std::make_unique<CDlgCmdDrawInvolute>(row.idRu);
    default: return std::make_unique<CDlgCmdDrawParabola>(row.idZh);
  }
}

// The parameter of a point on the curve: the nearest of a fine grid, refined.
double ParameterOf(const Curve& c, double t1, double t2, const AcGePoint2d& p) {
  // Over 0 to 6.28 the grid step is about 0.0003, fine enough to pick the right stretch of curve
  // before refining.
  const int n = 20000;
  double best = t1, bestD = 1e300;
  for (int i = 0; i <= n; ++i) {
    const double t = t1 + (t2 - t1) * i / n;
    const double d = c(t).distanceTo(p);
    if (d < bestD) bestD = d, best = t;
  }
  // The nearest grid point is at most one step from the answer, so one step on either side
  // brackets it.
  double lo = best - std::fabs(t2 - t1) / n, hi = best + std::fabs(t2 - t1) / n;
  // Each pass drops the third next to the farther probe. This needs the distance to fall and then
  // rise inside the bracket.
  for (int k = 0; k < 200; ++k) {
    const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    if (c(a).distanceTo(p) < c(b).distanceTo(p)) hi = b;
    else lo = a;
  }
  return (lo + hi) / 2;
}

// The cross product over the length gives the distance to the endless line through a and b, not to
// the segment. The two points must differ, or the division is by zero.
double DistanceToChord(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b) {
  const AcGeVector2d d = b - a;
  return std::fabs((p.x - a.x) * d.y - (p.y - a.y) * d.x) / std::hypot(d.x, d.y);
}

class SpecialCurvesTest : public AidsTest {
 protected:
  // The polylines in model space.
  std::vector<std::vector<AcGePoint2d>> Polylines(std::vector<bool>* allStraight = nullptr) {
    std::vector<std::vector<AcGePoint2d>> out;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(), AcDb::kForRead),
              Acad::eOk);
    for (const AcDbObjectId& id : ms->kesEntities()) {
      AcDbEntity* e = nullptr;
      acdbOpenObject(e, id, AcDb::kForRead);
      // The cast gives null for an entity of another class, so anything else in model space is
      // passed over.
      if (auto* pl = AcDbPolyline::cast(e)) {
        std::vector<AcGePoint2d> v(pl->numVerts());
        // Cleared by a closed polyline or by a single non-zero bulge.
        bool straight = !pl->isClosed();
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
          pl->getPointAt(i, v[i]);
          double bulge = 0;
          pl->getBulgeAt(i, bulge);
          straight = straight && bulge == 0.0;
        }
        out.push_back(v);
        // Pushed together with the vertices, so index i means the same polyline in both lists.
        if (allStraight) allStraight->push_back(straight);
      }
      e->close();
    }
    ms->close();
    return out;
  }
  // Runs the dialog with the values set, then OK; what it left open.
  void Run(SpecialCurve kind, const std::vector<std::pair<int, const char*>>& sets) {
    // The input is queued before the dialog starts, because DoModal returns only once the dialog
    // has ended.
    for (const auto& [id, text] : sets) driver->Push("%set " + std::to_string(id) + " " + text);
    driver->Push("%click 1");
    MakeDialog(kind)->DoModal();
  }
};

TEST_F(SpecialCurvesTest, EveryCurveFollowsItsEquationWithinTheTolerance) {
  for (const CurveCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A drawing of its own for every case; the check below expects exactly one polyline.
    Close();
    Open();
    Run(c.kind, c.sets);
    std::vector<bool> straight;
    const auto polylines = Polylines(&straight);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_TRUE(straight[0]) << "open, straight segments only";
    const std::vector<AcGePoint2d>& v = polylines[0];
    ASSERT_GE(v.size(), 3u);
    const AcGeVector2d base(c.baseX, 0);
    // Exact ends, in the order of the range.
    EXPECT_LT(v.front().distanceTo(c.curve(c.t1) + base), 1e-12);
    EXPECT_LT(v.back().distanceTo(c.curve(c.t2) + base), 1e-12);
    const Curve shifted = [&](double t) { return c.curve(t) + base; };
    double prev = c.t1;
    for (size_t i = 0; i < v.size(); ++i) {
      // The inverse wants the point relative to the base, while the search compares the point as
      // drawn with the shifted curve.
      const double t = c.parameterOf ? c.parameterOf(v[i] - base)
                                     : ParameterOf(shifted, std::min(c.t1, c.t2), std::max(c.t1, c.t2), v[i]);
      ASSERT_LT(shifted(t).distanceTo(v[i]), 1e-7) << "vertex " << i << " off the curve";
      if (i > 0) {
        // Strict comparison, so a repeated vertex fails as well as one that steps back.
        ASSERT_TRUE(c.t2 > c.t1 ? t > prev : t < prev) << "vertex " << i << " out of order";
        const double tm = (t + prev) / 2;
        if (c.kind == kParabola) {
          const AcGePoint2d m = shifted(tm);
          // The slope of K * t * t at tm is 2 * K * tm, and curve(1).y is K. With K 0.01 and tm
          // 100 the slope is 2.
          const AcGePoint2d along = m + AcGeVector2d(1, 2 * (c.curve(1).y) * tm);
          // Here the chord's ends are measured against the tangent instead of the curve against
          // the chord. With K 1 around tm 0, ends at t of -0.02 and 0.02 lie 0.0004 off the
          // tangent and pass.
          ASSERT_LT(DistanceToChord(v[i - 1], m, along), 0.0005) << i;
          ASSERT_LT(DistanceToChord(v[i], m, along), 0.0005) << i;
        } else {
          ASSERT_LT(DistanceToChord(shifted(tm), v[i - 1], v[i]), 0.001) << i;
        }
      }
      prev = t;
    }
    // Negative only when the ends have opposite signs, as -2 and 3 do. A range that starts or ends
    // at 0 is covered by the end checks.
    if (c.t1 * c.t2 < 0) {
      bool zero = false;
      // Compared exactly: a vertex merely near t = 0 does not count.
      for (const AcGePoint2d& p : v) zero = zero || p.distanceTo(c.curve(0) + base) == 0.0;
      EXPECT_TRUE(zero) << "t = 0 is a vertex when the range crosses it";
    }
  }
}

// Both runs draw into the same drawing, so the polylines come back in the order drawn and can be
// compared vertex by vertex.
TEST_F(SpecialCurvesTest, ABaseXMovesEveryVertexAlongX) {
  Run(kInvolute, {});
  Run(kInvolute, {{217, "100"}});
  const auto p = Polylines();
  ASSERT_EQ(p.size(), 2u);
  ASSERT_EQ(p[0].size(), p[1].size());
  for (size_t i = 0; i < p[0].size(); ++i) {
    EXPECT_DOUBLE_EQ(p[1][i].x - p[0][i].x, 100.0);
    EXPECT_DOUBLE_EQ(p[1][i].y, p[0][i].y);
  }
}

// Each case goes OK, message, Cancel in one DoModal call. The cases share one drawing, so the
// final check for no polylines covers them all.
TEST_F(SpecialCurvesTest, BadRangesAndCoefficientsAreRefusedAndTheDialogStays) {
  struct {
    const char* name;
    SpecialCurve kind;
    std::vector<std::pair<int, const char*>> sets;
    const char* message;
  } cases[] = {
      {"hyperbola past 0.99998 of a right angle", kHyperbola, {{220, "1.5708"}}, "参数t1和t2无效!"},
      {"hyperbola start past it", kHyperbola, {{219, "-1.5708"}}, "参数t1和t2无效!"},
      {"an empty range", kArchimedes, {{219, "1"}, {220, "1.0000005"}}, "参数t1和t2无效!"},
      {"r of 5e-7", kCycloid, {{1035, "5e-7"}}, "参数K无效!"},
      {"b of 0", kHyperbola, {{1036, "0"}}, "参数K无效!"},
      {"both wrong: the range first", kParabola, {{219, "2"}, {220, "2"}, {221, "0"}}, "参数t1和t2无效!"},
      // Curves beyond what one polyline is drawn with: too many vertices, or points past the doubles.
      {"a spiral of a million turns", kArchimedes, {{220, "6283185"}}, "参数t1和t2无效!"},
      {"the widest range of doubles", kArchimedes, {{219, "-1e308"}, {220, "1e308"}}, "参数t1和t2无效!"},
      {"a range far from 0", kInvolute, {{219, "1e300"}, {220, "1.0000001e300"}}, "参数t1和t2无效!"},
      {"a cycloid past the doubles", kCycloid, {{1035, "1e308"}}, "参数t1和t2无效!"},
      {"a parabola past the doubles", kParabola, {{221, "1e308"}, {219, "-1e200"}, {220, "1e200"}}, "参数t1和t2无效!"},
      {"an involute of a million turns", kInvolute, {{220, "6283185"}, {1035, "1000"}}, "参数t1和t2无效!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [id, text] : c.sets) driver->Push("%set " + std::to_string(id) + " " + text);
    driver->Push("%click 1");
    driver->Push("%answer ok");
    driver->Push("%click 2");  // the dialog stayed open: cancel it
    // Counted before the run, so that a case showing no message or two messages fails.
    const size_t before = driver->MessageBoxTexts().size();
    // IDCANCEL proves that the refused OK did not end the dialog; the queued Cancel did.
    EXPECT_EQ(MakeDialog(c.kind)->DoModal(), IDCANCEL);
    ASSERT_EQ(driver->MessageBoxTexts().size(), before + 1);
    EXPECT_EQ(driver->MessageBoxTexts().back(), c.message);
  }
  EXPECT_TRUE(Polylines().empty());
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
