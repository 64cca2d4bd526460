// Drawn contours of the checks' tests as pieces: a point loop as lines.
#pragma once
#include <vector>

#include "common/path/PassClearance.h"
#include "common/path/testing/ReachableEdge.h"

namespace piecetest {

// The points as lines, closed back to the first.
inline std::vector<passclear::Piece> Ring(const std::vector<kes::reach::Pt>& pts) {
  std::vector<passclear::Piece> out;
  for (size_t i = 0; i < pts.size(); ++i) {
    const kes::reach::Pt& a = pts[i];
    const kes::reach::Pt& b = pts[(i + 1) % pts.size()];
    out.push_back(passclear::Piece::Line(a.x, a.y, b.x, b.y));
  }
  return out;
}

}  // namespace piecetest
