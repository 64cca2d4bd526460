// The records of a pass given way over a mouth: five records along y 0 on the upper face, the
// wire leaning 0.1, 0.1, 0.5, 0.3, 0.3 along x (upper less lower), and the upper face rounded over
// the half circle of radius 0.5 about (2, 0) from (1.5, 0) to (2.5, 0).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/path/MouthStretch.h"

namespace {

using passclear::MouthStretch;
using passclear::Piece;
using passclear::RoundedPiece;
using passclear::WireNode;

constexpr double kPi = 3.14159265358979323846;

std::vector<WireNode> Records() {
  const double lean[] = {0.1, 0.1, 0.5, 0.3, 0.3};
  std::vector<WireNode> recs;
  for (int k = 0; k < 5; ++k) recs.push_back(WireNode{k - lean[k], 0, double(k), 0});
  return recs;
}

// A piece of the face along y 0 kept from the pass's piece `from`.
RoundedPiece Kept(long from, double ax, double bx) {
  return RoundedPiece{Piece::Line(ax, 0, bx, 0), from};
}

// The rounding of the upper face over the half circle: pieces 0 and 1 kept up to (1.5, 0), the
// arc, and pieces 2 (from (2.5, 0)) and 3 kept.
std::vector<RoundedPiece> Rounded() {
  return {Kept(0, 0, 1), Kept(1, 1, 1.5), RoundedPiece{Piece::Arc(2, 0, 0.5, kPi, -kPi), -1},
          Kept(2, 2.5, 3), Kept(3, 3, 4)};
}

TEST(MouthStretch, TheOtherFaceFollowsTheArcAtTheLeanInterpolatedBetweenTheFeet) {
  const std::vector<WireNode> recs = Records();
  ASSERT_EQ(passclear::FacePieces(recs, true).size(), 4u);
  const std::vector<MouthStretch> st = passclear::MouthStretches(recs, Rounded(), true, true);
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0].kb, 1u);
  EXPECT_EQ(st[0].ka, 2u);
  EXPECT_DOUBLE_EQ(st[0].tb, 0.5);
  EXPECT_DOUBLE_EQ(st[0].ta, 0.5);
  std::vector<long> from;
  const std::vector<WireNode> out = passclear::FollowStretches(recs, st, true, &from);
  ASSERT_EQ(out.size(), from.size());
  ASSERT_GE(out.size(), 8u);
  // Records 0 and 1 kept, 2 replaced by the arc's points, 3 and 4 kept, as they were.
  EXPECT_EQ(from[0], 0);
  EXPECT_EQ(from[1], 1);
  EXPECT_EQ(from[from.size() - 2], 3);
  EXPECT_EQ(from.back(), 4);
  for (size_t i = 0; i < out.size(); ++i)
    if (from[i] >= 0) {
      const WireNode& r = recs[static_cast<size_t>(from[i])];
      EXPECT_EQ(out[i].lx, r.lx);
      EXPECT_EQ(out[i].ux, r.ux);
    }
  // The new records: the upper face on the circle (or out of it by half a chord's sagitta, the
  // chords as far inside), from foot to foot, and the wire's lean going from 0.3 at the first foot
  // (halfway between records 1 and 2) to 0.4 at the second (halfway between 2 and 3) by the
  // share of the way along the arc.
  const size_t first = 2, last = out.size() - 3;
  ASSERT_EQ(from[first], -1);
  ASSERT_EQ(from[last], -1);
  EXPECT_NEAR(out[first].ux, 1.5, 1e-12);
  EXPECT_NEAR(out[last].ux, 2.5, 1e-12);
  double length = 0;
  for (size_t i = first + 1; i <= last; ++i) length += std::hypot(out[i].ux - out[i - 1].ux, out[i].uy - out[i - 1].uy);
  EXPECT_NEAR(length, kPi * 0.5, 1e-3);
  double along = 0;
  for (size_t i = first; i <= last; ++i) {
    if (i > first) along += std::hypot(out[i].ux - out[i - 1].ux, out[i].uy - out[i - 1].uy);
    const double r = std::hypot(out[i].ux - 2, out[i].uy);
    EXPECT_GE(r, 0.5 - 1e-12);
    EXPECT_LE(r, 0.5 + 0.0001);
    if (i > first) {
      const double mr = std::hypot((out[i].ux + out[i - 1].ux) / 2 - 2, (out[i].uy + out[i - 1].uy) / 2);
      EXPECT_GE(mr, 0.5 - 0.0001);
    }
    EXPECT_GE(out[i].uy, -1e-12);
    EXPECT_NEAR(out[i].ux - out[i].lx, 0.3 + 0.1 * along / length, 1e-12) << i;
    EXPECT_NEAR(out[i].uy - out[i].ly, 0, 1e-12) << i;
  }
}

// A stretch starting on a record with the record's lean repeats it, and one ending on the next
// record with that record's lean takes its place: each pair is one record.
TEST(MouthStretch, RecordsRepeatedAtBothFacesAreOne) {
  const std::vector<WireNode> recs = Records();
  MouthStretch s;
  s.kb = 1, s.tb = 0, s.ka = 1, s.ta = 1;
  s.points = {{1, 0}, {1.5, 0.2}, {2, 0}};
  std::vector<long> from;
  const std::vector<WireNode> out = passclear::FollowStretches(recs, {s}, true, &from);
  EXPECT_EQ(from, (std::vector<long>{0, 1, -1, -1, 3, 4}));
  ASSERT_EQ(out.size(), 6u);
  EXPECT_NEAR(out[2].ux - out[2].lx, 0.3, 1e-12);
  EXPECT_NEAR(out[3].ux - out[3].lx, 0.5, 1e-12);
  EXPECT_NEAR(out[3].ux, 2, 1e-12);
}

// A run of arcs whose feet come before the end of the one before it runs back: a forward pass
// leaves it out, and without that the records before it are not repeated.
TEST(MouthStretch, AStretchRunningBackIsLeftOutOfAForwardPassOnly) {
  const std::vector<WireNode> recs = Records();
  std::vector<RoundedPiece> rounded = Rounded();
  rounded.push_back(Kept(1, 1, 1.5));
  rounded.push_back(RoundedPiece{Piece::Arc(2, 0, 0.5, kPi, -kPi), -1});
  rounded.push_back(Kept(2, 2.5, 3));
  EXPECT_EQ(passclear::MouthStretches(recs, rounded, true, true).size(), 1u);
  const std::vector<MouthStretch> all = passclear::MouthStretches(recs, rounded, true, false);
  ASSERT_EQ(all.size(), 2u);
  std::vector<long> from;
  passclear::FollowStretches(recs, all, true, &from);
  long last = -1;
  for (long f : from)
    if (f >= 0) {
      EXPECT_GT(f, last);
      last = f;
    }
  EXPECT_EQ(last, 4);
}

// A mouth between corners at (1.6, -0.5) and (2.4, -0.5) under the upper face (along y 0, at
// 0.5 from the corners), rounded over the two circles of 0.5 about them down to where they cross
// at (2, -0.2); the lower face's corners stand at (1.5, -0.6) and (2.5, -0.6) with a compensation
// 1.2 times as large. Following its own corners, the lower face goes round each at the angle the
// upper face goes round the upper one, 0.6 from it, and steps across from one circle to the other
// while the upper face stands where its arcs meet. Where it has no corner of its own (the lean
// then interpolated as before), or its corners stand so near each other that it would step back
// across the mouth, it follows the lean.
TEST(MouthStretch, TheOtherFaceGoesRoundItsOwnCornersWhereItHasThem) {
  const std::vector<WireNode> recs = Records();
  const double turn = std::atan2(0.3, 0.4);
  const std::vector<RoundedPiece> rounded = {
      Kept(0, 0, 1), Kept(1, 1, 1.6), RoundedPiece{Piece::Arc(1.6, -0.5, 0.5, kPi / 2, turn - kPi / 2), -1},
      RoundedPiece{Piece::Arc(2.4, -0.5, 0.5, kPi - turn, turn - kPi / 2), -1}, Kept(2, 2.4, 3), Kept(3, 3, 4)};
  const std::vector<MouthStretch> st = passclear::MouthStretches(recs, rounded, true, true);
  ASSERT_EQ(st.size(), 1u);
  auto corners = [](double farApart) -> passclear::OtherCorner {
    return [farApart](double cx, double cy, double& ox, double& oy, double& ratio) {
      if (std::fabs(cy + 0.5) > 1e-12) return false;
      ox = cx < 2 ? 2 - farApart / 2 : 2 + farApart / 2, oy = -0.6, ratio = 1.2;
      return true;
    };
  };
  const passclear::OtherCorner own = corners(1.0);
  std::vector<long> from;
  const std::vector<WireNode> out = passclear::FollowStretches(recs, st, true, &from, &own);
  ASSERT_EQ(out.size(), from.size());
  size_t step = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    if (from[i] >= 0) continue;
    // Each new record: the upper point about the corner of the arc it lies on, the lower one
    // about its own corner at the same angle, 1.2 times as far.
    const bool second = out[i].ux > 2 + 1e-12 || (out[i].ux > 2 - 1e-12 && i > 0 && from[i - 1] < 0 &&
                                                   std::fabs(out[i - 1].ux - 2) < 1e-12);
    const double cx = second ? 2.4 : 1.6, ox = second ? 2.5 : 1.5;
    EXPECT_NEAR(out[i].lx - ox, 1.2 * (out[i].ux - cx), 1e-12) << i;
    EXPECT_NEAR(out[i].ly + 0.6, 1.2 * (out[i].uy + 0.5), 1e-12) << i;
    if (i > 0 && std::fabs(out[i].ux - out[i - 1].ux) < 1e-12 && std::fabs(out[i].uy - out[i - 1].uy) < 1e-12) {
      // The step across: the upper face where its arcs meet, the lower one from circle to circle.
      EXPECT_NEAR(out[i].ux, 2, 1e-12);
      EXPECT_NEAR(out[i].uy, -0.2, 1e-12);
      EXPECT_NEAR(out[i - 1].lx, 1.5 + 0.6 * 0.8, 1e-12);
      EXPECT_NEAR(out[i].lx, 2.5 - 0.6 * 0.8, 1e-12);
      ++step;
    }
  }
  EXPECT_EQ(step, 1u);
  // Records 0 and 1 kept, then the stretch, then 3 and 4.
  EXPECT_EQ(from[1], 1);
  EXPECT_EQ(from[from.size() - 2], 3);
  // No corner of its own, or corners too near each other: the lean, as without them.
  const std::vector<WireNode> leaning = passclear::FollowStretches(recs, st, true);
  const passclear::OtherCorner none = [](double, double, double&, double&, double&) { return false; };
  const passclear::OtherCorner near = corners(0.5);
  for (const passclear::OtherCorner* c : {&none, &near}) {
    const std::vector<WireNode> back = passclear::FollowStretches(recs, st, true, nullptr, c);
    ASSERT_EQ(back.size(), leaning.size());
    for (size_t i = 0; i < back.size(); ++i) {
      EXPECT_EQ(back[i].lx, leaning[i].lx);
      EXPECT_EQ(back[i].ly, leaning[i].ly);
    }
  }
}

}  // namespace
