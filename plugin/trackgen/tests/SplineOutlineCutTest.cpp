// Outlines drawn as cubic splines whose corners are control points repeated (three or four times
// in a row): the cut over them keeps the compensation from the outline on either side, entered
// near the corners, both ways.
#include <gtest/gtest.h>

#include "plugin/trackgen/tests/ClearanceCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using clearcase::V;

// The closed polygon as a clamped cubic spline on uniform knots `step` apart, every vertex (the
// start and end included) given `repeats` times.
std::unique_ptr<AcDbSpline> PolygonSpline(const std::vector<V>& polygon, int repeats, double step = 1) {
  AcGePoint3dArray ctrl;
  for (size_t i = 0; i <= polygon.size(); ++i)
    for (int k = 0; k < repeats; ++k) ctrl.append(AcGePoint3d(polygon[i % polygon.size()].x, polygon[i % polygon.size()].y, 0));
  AcGeDoubleArray knots, weights;
  for (int k = 0; k < 4; ++k) knots.append(0);
  const int inner = ctrl.length() - 4;
  for (int k = 1; k <= inner; ++k) knots.append(k * step);
  for (int k = 0; k < 4; ++k) knots.append((inner + 1) * step);
  return std::make_unique<AcDbSpline>(3, false, false, false, ctrl, knots, weights);
}

// The case cut over the spline drawn along the case's contour, entered at the case's entry.
std::string CutSpline(const clearcase::Case& c, AcDbSpline& spline) {
  const std::vector<V> loop = clearcase::FromEntry(c);
  const AcGePoint2d thread = clearcase::ThreadPoint(c, loop);
  CAcDbPath path;
  path.AddEntity(&spline, c.ccw, AcGePoint3d(loop[0].x, loop[0].y, 0));
  clearcase::SetCaseRun(path, c, thread);
  std::string why = clearcase::CheckCut(c, path, thread);
  // Nothing here is narrower than the wire's path: a refusal is a fault too.
  if (why.empty() && path.m_listTrack.IsEmpty()) why = "no cut";
  return why;
}

// The case entered `off` after (off > 0) or before (off < 0) the contour's corner.
clearcase::Case NearCorner(const std::vector<V>& contour, size_t corner, double off, bool ccw, bool right, double comp) {
  clearcase::Case c;
  c.contour = contour;
  const size_t n = contour.size();
  c.edge = off >= 0 ? corner : (corner + n - 1) % n;
  const V& a = contour[c.edge];
  const V& b = contour[(c.edge + 1) % n];
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  c.at = off >= 0 ? off / len : 1 + off / len;
  c.ccw = ccw;
  c.right = right;
  c.comp = comp;
  return c;
}

class SplineOutlineCut : public tgtest::GeneratorTest {};

// A letter L whose corners are control points given three or four times: the pass keeps the
// compensation entered 0.01 to 0.2 either side of every corner, on either side, both ways.
TEST_F(SplineOutlineCut, LetterWithRepeatedCornerPointsKeepsTheCompensation) {
  const std::vector<V> letter{{0, 0, 0}, {40, 0, 0}, {40, 10, 0}, {15, 10, 0}, {15, 30, 0}, {0, 30, 0}};
  for (int repeats : {3, 4}) {
  for (double step : {1.0, 0.0002}) {
    auto spline = PolygonSpline(letter, repeats, step);
    for (size_t corner = 0; corner < letter.size(); ++corner) {
      for (double off : {0.01, 0.05, 0.2, -0.01, -0.05, -0.2}) {
        for (bool ccw : {true, false}) {
          for (bool right : {true, false}) {
            const clearcase::Case c = NearCorner(letter, corner, off, ccw, right, 0.1);
            EXPECT_EQ(CutSpline(c, *spline), "")
                << repeats << " repeats, knots " << step << " apart, corner " << corner << " off " << off << (ccw ? " ccw" : " cw")
                << (right ? " right" : " left");
          }
        }
      }
    }
  }
  }
}

// A five-pointed star of one spline kinked at every point (control points three times), entered
// 0.023 after a concave kink: every record keeps the compensation less 2 micrometres.
TEST_F(SplineOutlineCut, StarEnteredJustAfterAConcaveKinkKeepsTheCompensation) {
  std::vector<V> star;
  for (int i = 0; i < 10; ++i) {
    const double a = clearcase::kPi / 2 + i * clearcase::kPi / 5, r = i % 2 == 0 ? 20 : 8;
    star.push_back({r * std::cos(a), r * std::sin(a), 0});
  }
  auto spline = PolygonSpline(star, 3);
  for (size_t kink : {1, 5}) {
    for (bool ccw : {true, false}) {
      for (bool right : {true, false}) {
        const clearcase::Case c = NearCorner(star, kink, ccw ? 0.023 : -0.023, ccw, right, 0.1);
        EXPECT_EQ(CutSpline(c, *spline), "") << "kink " << kink << (ccw ? " ccw" : " cw") << (right ? " right" : " left");
      }
    }
  }
}

}  // namespace
