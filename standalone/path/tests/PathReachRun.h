// What the controller cuts from the program Horvik writes for a path its check lets through, and
// the path steps of a drawn contour: shared by the tests that hold Horvik's paths to the
// reachable edge.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/path/WirePathFit.h"
#include "common/path/testing/ControllerEdge.h"
#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "common/path/testing/SegmentMath.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/ProgramReading.h"

namespace pathreach {

namespace reach = kes::reach;
using V = reach::Vertex;

// The arc from a to b with the bulge as a path step (its centre and sense).
inline PathStep ArcStep(const V& a, double bx, double by, double bulge) {
  const double cx = bx - a.x, cy = by - a.y, c = std::hypot(cx, cy);
  const double sweep = 4 * std::atan(bulge);
  const double r = c / (2 * std::sin(std::fabs(sweep) / 2));
  const double h = r * std::cos(sweep / 2) * (bulge > 0 ? 1.0 : -1.0);
  return {bx, by, true, (a.x + bx) / 2 - h * cy / c, (a.y + by) / 2 + h * cx / c, bulge > 0 ? 0 : 1};
}

// The path steps of a closed contour given from its entry (vertices with the bulge of the piece
// each starts): the lead-in's end at the entry, then the contour round to it.
template <class Vertex>
inline std::vector<PathStep> StepsRound(const std::vector<Vertex>& loop) {
  std::vector<PathStep> steps{{loop[0].x, loop[0].y}};
  const size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    const Vertex& a = loop[i];
    const Vertex& b = loop[(i + 1) % n];
    steps.push_back(a.b == 0 ? PathStep{b.x, b.y} : ArcStep({a.x, a.y, a.b}, b.x, b.y, a.b));
  }
  return steps;
}

// What the controller cuts from the program written for a path the check let through: the edge
// of the program's contour at its compensation (its wire's centre, worked out by the same polygon
// buffer), as a wire path; and where the wire starts on it (the point nearest the lead-in's end),
// which must lie beside that end: the controller puts the wire at the compensation from the
// programmed point (an inner corner's offset lies farther, within the stretch of its sliver), not
// on a part of the loop far from it; and the program holds no feature the wire cannot enter. The
// controller's wire goes down a slot that fits its path (common/path/WirePathFit.h).
inline reach::Path ControllerCut(CAcDbPath& path, reach::Pt& start) {
  const ReadProgram program = ReadWrittenProgram(path);
  reach::Path out;
  if (program.contour.size() < 2 || program.side == 0) {
    ADD_FAILURE() << "no compensated contour written";
    return out;
  }
  // No two pieces of the written contour meet but neighbours at their shared point (its arcs
  // sampled finely).
  {
    const std::vector<reach::Pt> pts = reach::Sample(program.contour, true, 1e-4);
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 2; j < n; ++j) {
        if (i == 0 && j == n - 1) continue;
        const reach::Pt a = pts[i], b = pts[(i + 1) % n], c = pts[j], e = pts[(j + 1) % n];
        if (std::max(a.x, b.x) < std::min(c.x, e.x) || std::max(c.x, e.x) < std::min(a.x, b.x) ||
            std::max(a.y, b.y) < std::min(c.y, e.y) || std::max(c.y, e.y) < std::min(a.y, b.y))
          continue;
        if (reach::SegmentsMeet(a, b, c, e)) {
          ADD_FAILURE() << "the written contour crosses itself: (" << a.x << ", " << a.y << ")-(" << b.x << ", " << b.y
                        << ") meets (" << c.x << ", " << c.y << ")-(" << e.x << ", " << e.y << ")";
          return out;
        }
      }
  }
  const reach::Reach cut = reach::ControllerEdge({program.contour, true},
                                                 program.side == 2 ? reach::Side::Right : reach::Side::Left, program.d,
                                                 passclear::kWirePathFit, program.lead);
  EXPECT_EQ(cut.verdict, reach::Verdict::Cut) << "the program's own contour: " << reach::Describe(cut);
  for (const auto& line : cut.edge) {
    std::vector<V> run;
    for (const reach::Pt& p : line) run.push_back({p.x, p.y, 0});
    out.push_back(run);
  }
  start = cut.start;
  EXPECT_LE(reach::Dist(start, program.lead), 8 * program.d)
    << "the lead-in ends at (" << program.lead.x << ", " << program.lead.y << "), its wire starts at (" << start.x
    << ", " << start.y << ")";
  // The controller is never handed a feature narrower than the wire's path.
  EXPECT_EQ(reach::CheckEnterable({program.contour, true}, program.side == 2 ? reach::Side::Right : reach::Side::Left,
                                  program.d, out),
            "");
  return out;
}


}  // namespace pathreach
