// The way down the middle of a slot exactly as wide as a pass's path, at a face whose
// compensation stands off further than the pass's offset (the wire keeping its offset square to
// itself as it leans): the face offset node by node runs down one wall nearer the other than the
// offset, and is taken down the middle instead. Held to the slot plate's own geometry: every point
// of the face keeps the offset from the contour, and the face still reaches the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/path/SlotMiddle.h"
#include "common/path/testing/SlotPlate.h"

namespace {

using passclear::Piece;
using passclear::WireNode;
namespace reach = kes::reach;

// The nearest the face's lines come to the contour, looked at every micrometre along them.
double Nearest(const std::vector<WireNode>& recs, const std::vector<Piece>& contour) {
  double best = 1e300;
  for (size_t i = 0; i + 1 < recs.size(); ++i) {
    const WireNode &a = recs[i], &b = recs[i + 1];
    const int n = std::max(1, int(std::ceil(std::hypot(b.ux - a.ux, b.uy - a.uy) / 1e-3)));
    for (int k = 0; k <= n; ++k) {
      const double t = double(k) / n, x = a.ux + t * (b.ux - a.ux), y = a.uy + t * (b.uy - a.uy);
      for (const Piece& q : contour) best = std::min(best, q.DistanceTo(x, y));
    }
  }
  return best;
}

TEST(SlotMiddle, AFaceWhoseWallsOffsetsCrossGoesDownTheSlotsMiddle) {
  const double offset = 0.13;
  const struct {
    const char* name;
    double width;  // of the slot at the face
    double stand;  // how far the face stands off each wall
    bool mended;   // taken down the middle
  } cases[] = {
      // At 10.5 and 15 degrees the face stands 2.2 and 4.6 micrometres further off than the offset.
      {"exactly the path, 10.5 degrees", 2 * offset, offset / std::cos(10.5 * M_PI / 180), true},
      {"exactly the path, 15 degrees", 2 * offset, offset / std::cos(15 * M_PI / 180), true},
      // Twenty micrometres narrower: no way down it keeps the offset; left for the check.
      {"20 micrometres narrower, 15 degrees", 2 * offset - 0.02, offset / std::cos(15 * M_PI / 180), false},
      // Wide enough for the face's own stand-off: nothing nears the walls.
      {"wide enough for the face", 2 * offset / std::cos(15 * M_PI / 180) + 1e-3, offset / std::cos(15 * M_PI / 180), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const reach::OpenSlot slot{20, c.width, 8};
    const std::vector<reach::Pt> plate = reach::SlotPlate({slot});
    std::vector<Piece> contour;
    for (size_t i = 0; i < plate.size(); ++i) {
      const reach::Pt &a = plate[i], &b = plate[(i + 1) % plate.size()];
      contour.push_back(Piece::Line(a.x, a.y, b.x, b.y));
    }
    // The upper face offset node by node at the stand-off, going down the slot; the lower face a
    // millimetre below it (it only follows, at the share of the way between the records).
    std::vector<WireNode> recs;
    for (const reach::Pt& p : reach::SlotPlatePass(slot, c.stand, true)) recs.push_back({p.x, p.y - 1, p.x, p.y});
    const std::vector<WireNode> before = recs;
    EXPECT_EQ(passclear::PushStretchesDownSlots(recs, true, contour, offset), c.mended);
    if (!c.mended) {
      ASSERT_EQ(recs.size(), before.size());
      for (size_t i = 0; i < recs.size(); ++i) EXPECT_TRUE(recs[i].ux == before[i].ux && recs[i].uy == before[i].uy);
      continue;
    }
    EXPECT_GE(Nearest(recs, contour), offset - 1e-4);
    // Down to the floor: its offset at the face's own stand-off, between the walls.
    double deepest = 1e300;
    for (const WireNode& r : recs)
      if (r.ux > slot.x && r.ux < slot.x + slot.w && r.uy > 15) deepest = std::min(deepest, r.uy);
    EXPECT_NEAR(deepest, 30 - slot.h + c.stand, 1e-4);
  }
}

}  // namespace
