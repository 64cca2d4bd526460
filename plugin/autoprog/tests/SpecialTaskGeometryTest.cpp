// The point sequences of the special tasks, checked geometrically: the dental file's derived
// values and its whole turns, the lathe's axial cut, the spiral key's ends on their circles, and
// the rotary loop's steps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plugin/autoprog/CmdCreateDentalFileTsk.h"
#include "plugin/autoprog/CmdCreateLatheTsk.h"
#include "plugin/autoprog/CmdCreateSpiralKeyTsk.h"
#include "plugin/autoprog/TskLoopFile.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWt = 6.28318531;

CCmdCreateDentalFileTsk Dental(double p1, double p2, double angle, double lw, int starts) {
  CCmdCreateDentalFileTsk cmd;
  cmd.m_doPitch_Min = p1;
  cmd.m_doPitch_Max = p2;
  cmd.m_doLw = lw;
  cmd.m_nWhorledNumber = starts;
  cmd.Derive(angle);
  return cmd;
}

double Turns(double w) { return w / kWt; }
bool Whole(double turns) { return std::fabs(turns - std::round(turns)) < 1e-6; }

// ---- dental file ----

TEST(DentalFile, DerivedValuesAndTheLastPointOnAWholeTurn) {
  const struct {
    double p1, p2;
    int starts;
    double a, n;
  } cases[] = {
      {1.0, 4.0, 1, 0.4996954, 6.003657},
      {1.0, 4.0, 2, 0.9993908, 3.001829},
      {4.0, 1.0, 1, -0.4996954, 6.003657},  // a shrinking pitch turns the same
      {1.0, 4.0, 3, 1.4990862, 2.001219},
      {1.0, 4.0, 4, 1.9987816, 1.500914},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.starts);
    CCmdCreateDentalFileTsk cmd = Dental(c.p1, c.p2, 2.0, 15.0, c.starts);
    EXPECT_NEAR(cmd.m_doPitchInc, c.a, 5e-7);
    EXPECT_NEAR(cmd.m_doTurns, c.n, 5e-6);
    // N is the turns of the whole groove along one start.
    EXPECT_NEAR(cmd.Calc_Turns(15.0 / c.starts), cmd.m_doTurns, 1e-9);
    CTskPointList pts;
    cmd.Calc_Points(pts);
    EXPECT_EQ(pts.x.front(), 0.0);
    EXPECT_EQ(pts.y.front(), 0.0);
    EXPECT_EQ(pts.w.front(), 0.0);
    // Every start ends back at the origin of the plane; after the last the file stands on a whole turn.
    EXPECT_NEAR(pts.x.back(), 0.0, 1e-12);
    EXPECT_NEAR(pts.y.back(), 0.0, 1e-12);
    EXPECT_TRUE(Whole(Turns(pts.w.back()))) << Turns(pts.w.back());
    EXPECT_GE(Turns(pts.w.back()), c.n * c.starts);
  }
}

// The groove pass runs on the taper line in steps of 0.01 along X, its turns growing; the return
// runs clear of the work at Y = -(Lw tan A + 3); later starts begin k/n of a turn further round.
TEST(DentalFile, PassesLieOnTheTaperAndStartsAreSpreadRound) {
  CCmdCreateDentalFileTsk cmd = Dental(1.0, 4.0, 2.0, 15.0, 2);
  CTskPointList pts;
  cmd.Calc_Points(pts);
  const double tanA = std::tan(2.0 * kPi / 180.0), yr = -(15.0 * tanA + 3.0);
  std::vector<double> passStartW;
  for (size_t i = 1; i < pts.x.size(); ++i) {
    const double x = pts.x[i], y = pts.y[i];
    const bool onTaper = std::fabs(y + x * tanA) < 1e-9 && x > 0.0;
    const bool onReturn = std::fabs(y - yr) < 1e-9;
    const bool onEnds = std::fabs(x) < 1e-9 || std::fabs(x - 15.0) < 1e-9;
    EXPECT_TRUE(onTaper || onReturn || onEnds) << i << ": " << x << ", " << y;
    if (onTaper && std::fabs(x - 0.01) < 1e-9) passStartW.push_back(pts.w[i - 1]);
    if (onTaper && i >= 2 && pts.x[i - 1] > 0.0 && std::fabs(pts.y[i - 1] + pts.x[i - 1] * tanA) < 1e-9 &&
        x < 15.0 - 1e-9) {
      EXPECT_NEAR(x - pts.x[i - 1], 0.01, 1e-9);
      EXPECT_GT(pts.w[i], pts.w[i - 1]);
    }
  }
  ASSERT_EQ(passStartW.size(), 2u);
  EXPECT_EQ(passStartW[0], 0.0);
  // The second start: the next whole turn after the first pass, plus half a turn.
  EXPECT_NEAR(Turns(passStartW[1]), std::ceil(cmd.m_doTurns) + 0.5, 1e-9);
}

TEST(DentalFile, MethodsMirrorAndTheRotationDirectionTurnsW) {
  CCmdCreateDentalFileTsk plain = Dental(1.0, 4.0, 2.0, 15.0, 1);
  CTskPointList ref;
  plain.Calc_Points(ref);
  const struct {
    int method, dir;
    double sx, sy, sw;
  } cases[] = {
      {0, 0, 1, 1, 1}, {1, 0, -1, 1, 1}, {2, 0, -1, -1, 1}, {3, 0, 1, -1, 1}, {2, 1, -1, -1, -1}, {0, 1, 1, 1, -1},
  };
  for (const auto& c : cases) {
    CCmdCreateDentalFileTsk cmd = Dental(1.0, 4.0, 2.0, 15.0, 1);
    cmd.m_nMethod = c.method;
    cmd.m_nRotationDir = c.dir;
    CTskPointList pts;
    cmd.Calc_Points(pts);
    ASSERT_EQ(pts.Count(), ref.Count());
    for (size_t i = 0; i < pts.Count(); i += 97) {
      EXPECT_EQ(pts.x[i], c.sx * ref.x[i]);
      EXPECT_EQ(pts.y[i], c.sy * ref.y[i]);
      EXPECT_EQ(pts.w[i], c.sw * ref.w[i]);
    }
  }
}

// Equal pitches grow by nothing: the turns are the thread length over the pitch along the slant,
// every W a number.
TEST(DentalFile, EqualPitchesUseTheLimitOfTheTurns) {
  const struct {
    double pitch;
    int starts;
  } cases[] = {{1.0, 1}, {2.5, 2}, {4.0, 4}};
  for (const auto& c : cases) {
    CCmdCreateDentalFileTsk cmd = Dental(c.pitch, c.pitch, 3.0, 15.0, c.starts);
    const double cosA = std::cos(3.0 * kPi / 180.0);
    EXPECT_NEAR(cmd.m_doTurns, 15.0 / c.starts / (c.pitch * cosA), 1e-9);
    // A pitch a hair larger at the end gives nearly the same turns.
    CCmdCreateDentalFileTsk near = Dental(c.pitch, c.pitch + 1e-6, 3.0, 15.0, c.starts);
    EXPECT_NEAR(near.m_doTurns, cmd.m_doTurns, 1e-4);
    CTskPointList pts;
    cmd.Calc_Points(pts);
    for (double w : pts.w) ASSERT_TRUE(std::isfinite(w));
    EXPECT_TRUE(Whole(Turns(pts.w.back())));
  }
}

TEST(DentalFile, RoundUpTurnsCountsNearWholeNumbersAsWhole) {
  const struct {
    double x, up;
  } cases[] = {{3.0, 3.0}, {3.00005, 3.0}, {2.99995, 3.0}, {3.0002, 4.0}, {0.0, 0.0}, {5.5, 6.0}, {-1.5, -1.0}};
  for (const auto& c : cases) EXPECT_EQ(RoundUp_Turns(c.x), c.up) << c.x;
}

// ---- lathe ----

CCmdCreateLatheTsk Lathe(double d1, double d2, double l, double feed) {
  CCmdCreateLatheTsk cmd;
  cmd.m_doD1 = d1;
  cmd.m_doD2 = d2;
  cmd.m_doL = l;
  cmd.m_doXLength_OneTurn = feed;
  return cmd;
}

TEST(LatheTask, TheAxialCutTurnsTheWorkpieceInStepsOfW) {
  CCmdCreateLatheTsk cmd = Lathe(18.0, 17.8, 30.0, 0.5);
  CTskPointList pts;
  cmd.Calc_Points(pts);
  // At the cutting depth: the infeed's end, the 37 701 points of the axial move, the retreat's start.
  std::vector<size_t> atDepth;
  for (size_t i = 0; i < pts.Count(); ++i)
    if (std::fabs(pts.y[i] - 0.1) < 1e-9) atDepth.push_back(i);
  ASSERT_EQ(atDepth.size(), 37701u + 2u);
  const size_t first = atDepth[1], last = atDepth[atDepth.size() - 2];
  EXPECT_EQ(last - first + 1, atDepth.size() - 2);
  EXPECT_EQ(pts.w[first], 0.0);
  // 0.01 mm of W apart, the end point exact.
  for (size_t i = first + 1; i < last; ++i) ASSERT_NEAR(pts.w[i] - pts.w[i - 1], 0.01, 1e-9) << i;
  EXPECT_LE(pts.w[last] - pts.w[last - 1], 0.01 + 1e-9);
  // X moves with W, evenly: 30 mm over 60 turns.
  for (size_t i = first + 1; i <= last; i += 1000) EXPECT_NEAR(pts.x[i], pts.w[i] / kWt * 0.5, 1e-9);
  EXPECT_EQ(pts.x[last], 30.0);
  EXPECT_NEAR(pts.w[last], 60.0 * kWt, 1e-9);
  // Out again: the last point is on the axis at the end of the cut.
  EXPECT_EQ(pts.x.back(), 30.0);
  EXPECT_EQ(pts.y.back(), 0.0);
  EXPECT_NEAR(pts.w.back(), 60.0 * kWt, 1e-9);
  // The infeed runs across the axis in 0.01 steps.
  for (size_t i = 2; i < first; ++i) EXPECT_NEAR(pts.y[i] - pts.y[i - 1], 0.01, 1e-9);
}

TEST(LatheTask, EqualDiametersGiveOnlyTheAxialCut) {
  CCmdCreateLatheTsk cmd = Lathe(18.0, 18.0, 30.0, 0.5);
  CTskPointList pts;
  cmd.Calc_Points(pts);
  for (double y : pts.y) ASSERT_EQ(y, 0.0);
  // The start point, then the axial move from its start point; no infeed, no retreat.
  EXPECT_EQ(pts.Count(), 1u + 37701u);
  EXPECT_EQ(pts.x.back(), 30.0);
}

// ---- spiral key ----

CCmdCreateSpiralKeyTsk Key(double l, double h, double lead, double rotateAfter = 0.0) {
  CCmdCreateSpiralKeyTsk cmd;
  cmd.m_doL = l;
  cmd.m_doH = h;
  cmd.m_doDaoCheng = lead;
  cmd.m_doAngle_RotateAfterComplete = rotateAfter;
  cmd.Derive();
  return cmd;
}

// The arc pieces of the key: their point counts, every point on the circle, chords equal and
// within 0.0001 mm of the arc (or 0.005 mm long for a very thin key), the last the arc's end.
TEST(SpiralKeyTask, ArcsKeepTheirChordsOnTheCircle) {
  const struct {
    double r, a0, a1;
    size_t points;
  } cases[] = {
      {2.0, -1.5 * kPi, -0.5 * kPi, 158},  // a half-round end of H 4
      {2.0, -0.5 * kPi, 0.0, 79},          // a quarter of it
      {2.0, 0.0, 0.5 * kPi, 79},
      {0.005, -1.5 * kPi, -0.5 * kPi, 4},  // chords of 0.005 mm
  };
  const CRotaryMover mover;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    CGeArc2d arc;
    Set_Arc(arc, 1.0, 0.5, c.r, c.a0, c.a1, 1);
    CTskPointList pts;
    pts.Add(1.0 + c.r * std::cos(c.a0), 0.5 + c.r * std::sin(c.a0), 0.0);  // the piece before ends here
    mover.Add_Arc(arc, 0.0, 1.0, pts);
    ASSERT_EQ(pts.Count(), c.points + 1);
    const double chord = std::hypot(pts.x[1] - pts.x[0], pts.y[1] - pts.y[0]);
    if (c.r > 1.0) {
      EXPECT_NEAR(2.0 * std::acos(1.0 - 0.0001 / c.r), 0.0200001, 1e-7);
    }
    for (size_t i = 1; i < pts.Count(); ++i) {
      EXPECT_NEAR(std::hypot(pts.x[i] - 1.0, pts.y[i] - 0.5), c.r, 1e-9);
      EXPECT_NEAR(std::hypot(pts.x[i] - pts.x[i - 1], pts.y[i] - pts.y[i - 1]), chord, 1e-9);
      const double mid = std::hypot((pts.x[i] + pts.x[i - 1]) / 2 - 1.0, (pts.y[i] + pts.y[i - 1]) / 2 - 0.5);
      // The thin key: the fewest pieces whose arcs are no longer than 0.005 mm.
      if (c.r > 1.0) {
        EXPECT_LT(c.r - mid, 0.0001);
      } else {
        EXPECT_LE(2.0 * std::asin(chord / (2.0 * c.r)) * c.r, 0.005);
      }
      // The rotary axis turns evenly over the arc.
      EXPECT_NEAR(pts.w[i] - pts.w[i - 1], kWt / static_cast<double>(c.points), 1e-9);
    }
    EXPECT_NEAR(pts.x.back(), 1.0 + c.r * std::cos(c.a1), 1e-7);
    EXPECT_NEAR(pts.y.back(), 0.5 + c.r * std::sin(c.a1), 1e-7);
    EXPECT_EQ(pts.w.back(), kWt);
  }
}

// The key's slot: every point within the slot grown by the clearance, the half-round ends reached.
TEST(SpiralKeyTask, TheCutStaysOnTheSlot) {
  CCmdCreateSpiralKeyTsk cmd = Key(30.0, 4.0, 30.0);
  CTskPointList pts;
  cmd.Calc_Points(pts);
  bool farEnd = false;
  for (size_t i = 0; i < pts.Count(); ++i) {
    const double x = pts.x[i], y = pts.y[i];
    ASSERT_LE(std::fabs(y), 2.0 + 1.0 + 1e-9);
    ASSERT_GE(x, -1e-9);
    ASSERT_LE(x, 34.0 + 1e-9);
    if (x > 2.0 && x < 32.0 && std::fabs(y) < 2.0 - 1e-9) ADD_FAILURE() << "inside the key at " << i;
    if (std::fabs(x - 34.0) < 1e-9 && std::fabs(y) < 1e-9) farEnd = true;
  }
  EXPECT_TRUE(farEnd);
}

TEST(SpiralKeyTask, LongSidesTurnByTheLeadAndBack) {
  const struct {
    double lead;
    bool rotaryLeads;
  } cases[] = {{30.0, false}, {1.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lead);
    CCmdCreateSpiralKeyTsk cmd = Key(30.0, 4.0, c.lead);
    CTskPointList pts;
    cmd.Calc_Points(pts);
    const double turns = 30.0 / c.lead;
    // The first side ends at (h + L, -h) after the turns; the second at (h, h) on 0.
    size_t endFirst = 0, endSecond = 0, secondSide = 0;
    for (size_t i = 0; i < pts.Count(); ++i) {
      if (pts.x[i] == 32.0 && pts.y[i] == -2.0) endFirst = i;
      if (pts.y[i] == 2.0 && pts.x[i] > 2.0 && pts.x[i] < 32.0) ++secondSide;
      if (pts.x[i] == 2.0 && pts.y[i] == 2.0 && pts.w[i] == 0.0 && i > endFirst && endFirst) endSecond = i;
    }
    ASSERT_GT(endFirst, 0u);
    EXPECT_NEAR(pts.w[endFirst], turns * kWt, 1e-9);
    EXPECT_GT(endSecond, endFirst);
    // Led by the rotary axis, the side whose W decreases is its end point alone.
    if (c.rotaryLeads) EXPECT_EQ(secondSide, 0u);
    else EXPECT_EQ(secondSide, 2999u);  // 0.01 mm steps along X
    EXPECT_EQ(pts.x.back(), 0.0);
    EXPECT_EQ(pts.y.back(), 0.0);
    EXPECT_EQ(pts.w.back(), 0.0);
  }
}

TEST(SpiralKeyTask, RotationAfterTheKey) {
  const struct {
    double angle;
    size_t extra;  // points after the return to the origin
  } cases[] = {{0.0, 0}, {0.0001, 0}, {90.0, 158}, {-90.0, 1}};
  CTskPointList base;
  Key(30.0, 4.0, 30.0).Calc_Points(base);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    CTskPointList pts;
    Key(30.0, 4.0, 30.0, c.angle).Calc_Points(pts);
    ASSERT_EQ(pts.Count(), base.Count() + c.extra);
    if (c.extra == 0) continue;
    EXPECT_NEAR(pts.w.back(), c.angle / 360.0 * kWt, 1e-12);
    for (size_t i = base.Count() + 1; i + 1 < pts.Count(); ++i) EXPECT_NEAR(pts.w[i] - pts.w[i - 1], 0.01, 1e-9);
  }
}

// ---- rotary task loop ----

TEST(RotaryLoop, StepsAddUpToTheRoundedTotal) {
  const struct {
    int times;
    double angle;
    int pulses;
    std::vector<INT> steps;
  } cases[] = {
      {3, 100.0, 1000, {93, 92, 93}},
      {4, 360.0, 10000, {2500, 2500, 2500, 2500}},
      {6, 360.0, 1000, {167, 166, 167, 167, 166, 167}},
      {7, 360.0, 1000, {143, 143, 143, 142, 143, 143, 143}},
      {3, 0.0, 1000, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TskLoopSteps(c.times, c.angle, c.pulses), c.steps) << c.times << " " << c.angle;
    INT sum = 0;
    for (INT s : c.steps) sum += s;
    EXPECT_EQ(sum, Round_Pulse(c.pulses * c.angle / 360.0));
  }
}

TEST(RotaryLoop, RoundPulseRoundsHalvesAwayFromZero) {
  const struct {
    double x;
    INT pulses;
  } cases[] = {{0.5, 1}, {-0.5, -1}, {2.4999998, 2}, {2.5, 3}, {0.00001, 0}, {-0.000001, 0}, {7.0, 7}};
  for (const auto& c : cases) EXPECT_EQ(Round_Pulse(c.x), c.pulses) << c.x;
}

}  // namespace
