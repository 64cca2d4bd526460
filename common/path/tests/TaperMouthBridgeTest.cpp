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

namespace {

// The disc of radius 30 with a notch 0.1 wide and 0.5 deep at its top, cut outside at 0.1 with
// the part growing by 1.048 towards the upper face (3 degrees over 20): the notch is closed at the
// upper face. The pass pair as a taper path pairs the faces element by element: in step round the
// arcs; over the notch the upper face stands where its moved walls met (x = 1.098) while the lower
// face runs on along its arc to the first wall's offset and down into the notch and up again;
// then, the upper face's arc after the notch starting back at that point, the lower face stands
// where its second wall's line meets the tangent of its arc there while the upper face runs on to
// the lower arc's start. Followed across the notch, the pass is held to the oracle of the taper
// wire: at every height the wire keeps the compensation from the part, and it leaves nothing at
// either face that it could reach.
TEST(TaperMouthBridge, TheOtherFaceGoesAcrossAFeatureClosedAtTheLargestFaceAtTheWiresLean) {
  const double r = 30, w = 0.1, depth = 0.5, g = 20 * std::tan(3 * 3.14159265358979323846 / 180);
  const double r1 = r + kComp, r2 = r + g + kComp, deg = 3.14159265358979323846 / 180;
  const double half = std::asin(w / 2 / r);
  const reach::Pt corner1{w / 2, r * std::cos(half)}, corner2{-w / 2, r * std::cos(half)};
  // The contour from the bottom, counter-clockwise, the notch between the corners.
  const double sweep1 = 90 * deg - half + 90 * deg, sweep2 = 270 * deg - (90 * deg + half);
  reach::Taper t;
  t.contour = {{{0, -r, std::tan(sweep1 / 4)},
                {corner1.x, corner1.y, 0},
                {corner1.x, r - depth, 0},
                {corner2.x, r - depth, 0},
                {corner2.x, corner2.y, std::tan(sweep2 / 4)}}};
  t.side = reach::Side::Right;
  t.comp = kComp;
  t.growth = g;
  // Each face's contour for the bridge: the lower one as drawn, the upper one a whole circle.
  const std::vector<Piece> lower = {Piece::Arc(0, 0, r, -90 * deg, sweep1),
                                    Piece::Line(corner1.x, corner1.y, corner1.x, r - depth),
                                    Piece::Line(corner1.x, r - depth, corner2.x, r - depth),
                                    Piece::Line(corner2.x, r - depth, corner2.x, corner2.y),
                                    Piece::Arc(0, 0, r, 90 * deg + half, sweep2)};
  std::vector<Piece> upper;
  for (int k = 0; k < 4; ++k) upper.push_back(Piece::Arc(0, 0, r + g, (k * 90 - 90) * deg, 90 * deg));
  const auto on = [](double radius, double a) { return reach::Pt{radius * std::cos(a), radius * std::sin(a)}; };
  std::vector<WireNode> recs;
  const auto add = [&](reach::Pt lo, reach::Pt up) { recs.push_back({lo.x, lo.y, up.x, up.y}); };
  // In step from a to b along the arcs, a left out.
  const auto inStep = [&](double a, double b) {
    const int n = static_cast<int>(std::ceil((b - a) / (0.25 * deg)));
    for (int k = 1; k <= n; ++k) add(on(r1, a + (b - a) * k / n), on(r2, a + (b - a) * k / n));
  };
  // Where the upper face stands: its moved second wall (x = g - w / 2) offset, on its arc.
  const double atStop = std::acos((g - w / 2 + kComp) / r2);
  const double wall1 = std::acos((w / 2 - kComp) / r1), wall2 = std::acos((kComp - w / 2) / r1);
  const reach::Pt stop = on(r2, atStop);
  // Where the second wall's offset line meets the tangent of the lower arc at the stop's angle.
  const reach::Pt apex{kComp - w / 2, (r1 - (kComp - w / 2) * std::cos(atStop)) / std::sin(atStop)};
  add(on(r1, -90 * deg), on(r2, -90 * deg));
  inStep(-90 * deg, atStop);
  for (int k = 1; k <= 8; ++k) add(on(r1, atStop + (wall1 - atStop) * k / 8), stop);
  add({corner1.x - kComp, r - depth + kComp}, stop);
  add({corner2.x + kComp, r - depth + kComp}, stop);
  add(apex, stop);
  for (int k = 1; k <= 8; ++k) add(apex, on(r2, atStop + (wall2 - atStop) * k / 8));
  inStep(wall2, 270 * deg);
  const passclear::TaperMouthBridge bridge(lower, upper, true, 1, kComp);
  // Left as paired, the lower face leaves the notch's first corner and the arc beside it.
  EXPECT_NE(reach::JudgeTaper(t, {0, -r}, false, PathOf(recs), 0.002), "");
  ASSERT_TRUE(bridge.FollowClosedFeatures(recs));
  EXPECT_EQ(reach::JudgeTaper(t, {0, -r}, false, PathOf(recs), 0.002 + kComp * (1 / std::cos(3 * deg) - 1)), "");
}

}  // namespace
