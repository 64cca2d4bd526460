#include "common/path/ArcTangents.h"

#include <algorithm>
#include <cmath>

namespace passclear {

void AppendArcTangents(const Piece& p, std::vector<Piece>& out) {
  constexpr double kQuarter = 1.57079632679489661923;
  // A half turn in two quarters (not three for the rounding of its sweep).
  const int parts = std::max(1, static_cast<int>(std::ceil(std::fabs(p.sweep) / kQuarter - 1e-9)));
  // The tangents at the ends of a part meet this far from the centre, over its middle.
  const double step = p.sweep / parts, meet = p.r / std::cos(step / 2);
  double x = p.ax, y = p.ay;
  for (int k = 0; k < parts; ++k) {
    const double mid = p.a0 + (k + 0.5) * step, end = p.a0 + (k + 1) * step;
    const double tx = p.cx + meet * std::cos(mid), ty = p.cy + meet * std::sin(mid);
    const double ex = k + 1 == parts ? p.bx : p.cx + p.r * std::cos(end);
    const double ey = k + 1 == parts ? p.by : p.cy + p.r * std::sin(end);
    out.push_back(Piece::Line(x, y, tx, ty));
    out.push_back(Piece::Line(tx, ty, ex, ey));
    x = ex, y = ey;
  }
}

bool RunsOnSmoothly(double ax, double ay, double bx, double by) {
  return std::fabs(ax * by - ay * bx) <= 1e-6 && ax * bx + ay * by > 0;
}

}  // namespace passclear
