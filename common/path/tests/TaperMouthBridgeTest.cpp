// The mouth of a slot the straight taper wire cannot enter at some height, bridged at both faces:
// the 40 x 30 plate with a slot 8 deep at x 20 on its top edge, its faces the drawn contour grown
// by the lean (3 degrees over 1.5: 0.0786) at one face, and a pass pair whose faces were each
// offset on their own (the slot entered at a face where it holds the wire's path). Each result is
// held to the oracle of the taper wire (common/path/testing), which knows nothing of the bridge:
// at every height the wire keeps the compensation from the part there, and at each face it leaves
// nothing the wire could remove without entering a feature it cannot enter at the other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/TaperMouthBridge.h"
#include "common/path/testing/SlotPlate.h"
#include "common/path/testing/TaperEdge.h"

namespace {

using passclear::Piece;
using passclear::WireNode;
namespace reach = kes::reach;

constexpr double kComp = 0.1;
constexpr double kLean = 0.0786;

// The plate's contour grown by g on the wire's side (outside): the slot narrower by 2g.
std::vector<Piece> Face(const reach::OpenSlot& s, double g) {
  const std::vector<reach::Pt> v = {{-g, -g},          {40 + g, -g},        {40 + g, 30 + g},
                                    {s.x + s.w - g, 30 + g}, {s.x + s.w - g, 30 - s.h + g}, {s.x + g, 30 - s.h + g},
                                    {s.x + g, 30 + g},  {-g, 30 + g}};
  std::vector<Piece> out;
  for (size_t i = 0; i < v.size(); ++i) {
    const reach::Pt &a = v[i], &b = v[(i + 1) % v.size()];
    out.push_back(Piece::Line(a.x, a.y, b.x, b.y));
  }
  return out;
}

// A face's pass as the face's own offset makes it: where it cannot enter the slot, the offsets of
// the slot's walls cross over its middle and its nodes there stand at the crossing.
std::vector<reach::Pt> FacePass(const reach::OpenSlot& s, double o, bool enter) {
  std::vector<reach::Pt> p = reach::SlotPlatePass(s, o, true);
  if (!enter)
    for (size_t k = 3; k <= 6; ++k) p[k] = {s.x + s.w / 2, 30 + o};
  return p;
}

reach::TaperPath PathOf(const std::vector<WireNode>& recs) {
  reach::TaperPath path(1);
  for (const WireNode& w : recs) path[0].push_back({{w.lx, w.ly}, {w.ux, w.uy}});
  return path;
}

TEST(TaperMouthBridge, ASlotTheWireCannotEnterAtSomeHeightIsGoneAcrossAtBothFaces) {
  struct Row {
    const char* name;
    double w;                 // the slot's width as drawn (at the lower face)
    double growth;            // how far the part grows towards the wire from the lower face to the upper
    bool enterLower, enterUpper;  // where each face's own offset enters the slot
    bool bridged;             // the pass changes
    bool drawnAbove = false;  // the slot is drawn at the upper face (else at the lower)
  };
  const Row rows[] = {
      // The part grows upwards: the slot is 0.093 at the upper face, entered below only.
      {"slot 0.25, narrower above", 0.25, kLean, true, false, true},
      // It shrinks upwards: 0.15 below, 0.307 above, entered above only.
      {"slot 0.15, narrower below", 0.15, -kLean, false, true, true},
      // Closed above, too narrow below: gone across at both faces already.
      {"slot 0.15, closed above", 0.15, kLean, false, false, false},
      // Wide enough at every height: entered at both faces and left so.
      {"slot 0.25, wider above", 0.25, -kLean, true, true, false},
      {"slot 0.45, narrower above", 0.45, kLean, true, true, false},
      // Closed above, each face offset node by node: the offsets of the walls crossed at both
      // faces, and the pass runs down into the slot and back over its own way.
      {"slot 0.15, closed above, its walls' offsets crossed", 0.15, kLean, true, true, true},
      // The same upside down: drawn above, closed below.
      {"slot 0.15, closed below, its walls' offsets crossed", 0.15, -kLean, true, true, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const reach::OpenSlot slot{20, r.w, 8};
    reach::Taper t;
    for (const reach::Pt& p : reach::SlotPlate({slot})) t.contour.v.push_back({p.x, p.y, 0});
    t.side = reach::Side::Right;
    t.comp = kComp;
    t.drawn = r.drawnAbove ? 1 : 0;
    t.growth = r.growth;
    // How far each face stands out of the drawn contour.
    const double gLower = r.drawnAbove ? -r.growth : 0, gUpper = r.drawnAbove ? 0 : r.growth;
    const std::vector<reach::Pt> lower = FacePass(slot, kComp + gLower, r.enterLower);
    const std::vector<reach::Pt> upper = FacePass(slot, kComp + gUpper, r.enterUpper);
    std::vector<WireNode> recs;
    for (size_t i = 0; i < lower.size(); ++i) recs.push_back({lower[i].x, lower[i].y, upper[i].x, upper[i].y});
    // The fixture shows the fault: the pass pair as the faces' own offsets make it cuts the walls.
    const std::string before = reach::JudgeTaper(t, {0, 0}, false, PathOf(recs));
    EXPECT_EQ(before.empty(), !r.bridged) << before;
    const passclear::TaperMouthBridge mouths(Face(slot, gLower), Face(slot, gUpper), true, 1);
    const size_t n = recs.size();
    EXPECT_EQ(mouths.Bridge(recs, kComp), r.bridged);
    if (!r.bridged) {
      EXPECT_EQ(recs.size(), n);
    }
    EXPECT_EQ(reach::JudgeTaper(t, {0, 0}, false, PathOf(recs)), "");
    // The pass still comes round to where it started, at both faces.
    EXPECT_NEAR(std::hypot(recs.front().lx - recs.back().lx, recs.front().ly - recs.back().ly), 0, 1e-9);
    EXPECT_NEAR(std::hypot(recs.front().ux - recs.back().ux, recs.front().uy - recs.back().uy), 0, 1e-9);
  }
}

// A hole cut inside has no mouth to bridge here, and a pass without a side or compensation is left.
TEST(TaperMouthBridge, LeavesHolesAndPassesWithoutASide) {
  const reach::OpenSlot slot{20, 0.25, 8};
  const std::vector<reach::Pt> lower = FacePass(slot, kComp, true);
  const std::vector<reach::Pt> upper = FacePass(slot, kComp + kLean, false);
  std::vector<WireNode> recs;
  for (size_t i = 0; i < lower.size(); ++i) recs.push_back({lower[i].x, lower[i].y, upper[i].x, upper[i].y});
  const std::vector<WireNode> kept = recs;
  struct Row {
    const char* name;
    int side;
    double d;
  } rows[] = {{"the wire inside", -1, kComp}, {"no side", 0, kComp}, {"no compensation", 1, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const passclear::TaperMouthBridge mouths(Face(slot, 0), Face(slot, kLean), true, r.side);
    std::vector<WireNode> v = kept;
    EXPECT_FALSE(mouths.Bridge(v, r.d));
    EXPECT_EQ(v.size(), kept.size());
  }
}

}  // namespace
