// Gear and rack outline curves: the outline as one curve, the two constructions checked
// geometrically, copying and filing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeGear2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/tests/GeomTestUtil.h"
#include "standalone/model/tests/OutlineTestUtil.h"

namespace {

// An outline of three lines along the x axis: (0,0)-(1,0)-(2,0)-(3,0).
class ThreeLineOutline : public ::testing::Test {
protected:
  // The lines are temporaries, so the outline has to hold copies. Line i runs from x = i to x = i
  // + 1, which makes a parameter on this chain equal to the x coordinate it stands for.
  void SetUp() override {
    for (int i = 0; i < 3; i++) rack.AddOutlineCopy(CAcGeLine2d(CAcGePoint2d(i, 0), CAcGePoint2d(i + 1, 0)));
  }
  // Filled by hand and never built, so the tests see only the outline handling and none of the
  // rack construction.
  CAcGeGearBar2d rack;
};

// The whole part of a parameter picks the member and the fraction the place within it: 1.5 is
// halfway along member 1, so x = 1.5. Past the end value of 3 the lookup fails instead of
// extending the last line.
TEST_F(ThreeLineOutline, ParametersRunOverTheMembers) {
  double e = 0.0;
  ASSERT_TRUE(rack.GetEndParam(e));
  EXPECT_DOUBLE_EQ(e, 3.0);
  CAcGePoint2d p;
  ASSERT_TRUE(rack.GetPointAtParam(1.5, p));
  EXPECT_PT_NEAR(p, 1.5, 0.0, 1e-12);
  double t = 0.0;
  ASSERT_TRUE(rack.GetParamAtPoint(CAcGePoint2d(2.25, 0.0), t));
  EXPECT_NEAR(t, 2.25, 1e-9);
  EXPECT_FALSE(rack.GetPointAtParam(3.5, p));
  double d = 0.0;
  // The point (1.5, 2) stands straight above the middle of the second line, so the nearest
  // distance is its height, 2.
  ASSERT_TRUE(rack.GetDistanceTo(1.5, 2.0, d));
  EXPECT_NEAR(d, 2.0, 1e-12);
}

// Cutting at 1.5 drops member 2 whole and shortens member 1 to its first half, which leaves two
// members ending at x = 1.5.
TEST_F(ThreeLineOutline, TrimEndKeepsTwoLinesTheSecondHalved) {
  ASSERT_TRUE(rack.TrimEndAt(1.5));
  ASSERT_EQ(rack.GetCurveCount(), 2);
  CAcGePoint2d end;
  rack.GetEndPoint(end);
  EXPECT_PT_NEAR(end, 1.5, 0.0, 1e-12);
}

// The mirror case: member 0 goes, member 1 keeps x from 1.5 to 2 and member 2 stays whole, so two
// members remain.
TEST_F(ThreeLineOutline, TrimStartKeepsTheSecondHalfOfTheSecondLine) {
  ASSERT_TRUE(rack.TrimStartAt(1.5));
  ASSERT_EQ(rack.GetCurveCount(), 2);
  CAcGePoint2d start;
  rack.GetStartPoint(start);
  EXPECT_PT_NEAR(start, 1.5, 0.0, 1e-12);
}

// Trimming the start at 3.0 would leave nothing of the chain, so the end value itself is refused
// there. The other two values lie outside 0 to 3. The count is checked last, after all three
// refusals.
TEST_F(ThreeLineOutline, TrimsBeyondTheMembersFailAndChangeNothing) {
  EXPECT_FALSE(rack.TrimStartAt(3.0));
  EXPECT_FALSE(rack.TrimEndAt(-0.5));
  EXPECT_FALSE(rack.TrimEndAt(3.5));
  EXPECT_EQ(rack.GetCurveCount(), 3);
}

// Both the order of the members and the direction of each must turn. With the order alone
// reversed, the chain would start at (2, 0), the start of the old last line.
TEST_F(ThreeLineOutline, ReverseTurnsTheChain) {
  ASSERT_TRUE(rack.Reverse());
  CAcGePoint2d s, e;
  rack.GetStartPoint(s);
  rack.GetEndPoint(e);
  EXPECT_PT_NEAR(s, 3.0, 0.0, 1e-12);
  EXPECT_PT_NEAR(e, 0.0, 0.0, 1e-12);
}

// The end stays at x = 3 after a scale by 2, where a scaled outline would reach 6. The quarter
// turn then takes the end from (3, 0) to (0, 3) and the marker from (1, 0) to (0, 1). The single
// grip is the marker; the three lines add none.
TEST_F(ThreeLineOutline, ScaleLeavesItRotateMovesTheMarkersToo) {
  rack.AddMarker(CAcGePoint2d(1.0, 0.0));
  rack.ScaleBy(0.0, 0.0, 2.0);
  CAcGePoint2d e;
  rack.GetEndPoint(e);
  EXPECT_PT_NEAR(e, 3.0, 0.0, 1e-12);
  rack.RotateBy(CAcGePoint2d(0, 0), kAcGePi / 2.0);
  rack.GetEndPoint(e);
  EXPECT_PT_NEAR(e, 0.0, 3.0, 1e-12);
  CAcGePoint2dArray grips;
  rack.GetGripPoints(grips);
  ASSERT_EQ(grips.GetSize(), 1);
  EXPECT_PT_NEAR(grips[0], 0.0, 1.0, 1e-12);
}

TEST(GearOutline, NeverBuiltOutlineAnswersNothing) {
  CAcGeGear2d gear;
  // Preset to a value other than zero, so the check below proves that the failing call still
  // writes 0.
  double e = 5.0;
  EXPECT_FALSE(gear.GetEndParam(e));
  EXPECT_EQ(e, 0.0);
  CAcGePoint2d p;
  EXPECT_FALSE(gear.GetStartPoint(p));
  CAcGePoint2dArray grips;
  gear.GetGripPoints(grips);
  EXPECT_EQ(grips.GetSize(), 0);
  double d;
  EXPECT_FALSE(gear.GetDistanceTo(0, 0, d));
}

// ---- spur gear construction ----

struct GearCase {
  // Printed in failure messages and, with spaces replaced, used as the name of the test instance.
  const char* name;
  double module;
  int teeth;
  double outerLead;  // 0: none
  // Ends closer than this are one end. A small gear's involute fit leaves gaps of some 1e-4
  // between its fitted arcs, still below the document's point tolerance of 0.001.
  double closeEps;
};

class SpurGear : public ::testing::TestWithParam<GearCase> {};

// Builds a full ring from the case's values and checks it by geometry alone: closure, radial
// bounds, the number of tips, and the tooth width on the pitch circle. No curve order or curve
// count is assumed.
TEST_P(SpurGear, ExternalOutlineIsAClosedToothedRing) {
  const GearCase& c = GetParam();
  CAcGeGear2d gear;
  gear.SetModule(c.module);
  gear.SetTeethNum(c.teeth);
  // Equal to the number of teeth, so the ring is complete; a smaller value gives a partial gear
  // that is closed by an extra arc.
  gear.SetValidTeethNum(c.teeth);
  gear.SetOuterLeadArcRadius(c.outerLead);
  ASSERT_EQ(gear.BuildExternal(), 1);
  // No inner radius was set above; the build fills it in from the module, for example 0.76 for
  // module 2.
  EXPECT_DOUBLE_EQ(gear.GetInnerLeadArcRadius(), 0.38 * c.module);

  const double m = c.module, z = c.teeth;
  // For module 2 and 22 teeth: pitch radius R = 22, tip radius Ro = 24, root radius Ri = 19.5, and
  // an angular pitch tau of about 0.2856 rad.
  const double R = z * m / 2.0, Ro = R + m, Ri = R - 1.25 * m, tau = kAcGe2Pi / z;
  EXPECT_TRUE(OutlineIsClosedLoop(gear, c.closeEps)) << c.name;

  // Every point lies between the root and the tip circle.
  for (const CAcGePoint2d& p : SampleOutline(gear, 8)) {
    const double r = std::hypot(p.x, p.y);
    EXPECT_GE(r, Ri - 1e-6);
    EXPECT_LE(r, Ro + 1e-6);
  }

  // One tooth per angular pitch: the tip circle is touched in z separate lands centred on
  // (k + 1/2) * tau.
  std::vector<double> tipAngles;
  for (int i = 0; i < gear.GetCurveCount(); i++) {
    auto* arc = dynamic_cast<CAcGeArc2d*>(gear.GetCurveAt(i));
    // Keeps only arcs that lie on the tip circle itself. Matching the radius alone is not enough,
    // so the centre is compared too.
    if (arc == nullptr || std::fabs(arc->GetRadius() - Ro) > 1e-9 || arc->Center().DistanceTo(CAcGePoint2d()) > 1e-9)
      continue;
    CAcGePoint2d s, e;
    arc->GetStartPoint(s);
    arc->GetEndPoint(e);
    // The end of a land on the tooth's centre line.
    for (const CAcGePoint2d& p : {s, e}) {
      double a = std::atan2(p.y, p.x);
      // atan2 answers from -pi to pi; the shift brings the angle into one positive turn, so that k
      // counts teeth from 0 upwards.
      if (a < 0) a += kAcGe2Pi;
      // k is whole exactly on a tooth's centre line: an angle of 1.5 tau gives k = 1. The outer
      // corners of a land give a fraction and are passed over.
      const double k = a / tau - 0.5;
      if (std::fabs(k - std::round(k)) < 1e-6) tipAngles.push_back(std::round(k));
    }
  }
  std::sort(tipAngles.begin(), tipAngles.end());
  // Two arcs meeting on one centre line report the same k. unique removes only neighbouring
  // equals, so the sort must come first; rounding has made the values exactly equal.
  tipAngles.erase(std::unique(tipAngles.begin(), tipAngles.end()), tipAngles.end());
  EXPECT_EQ(static_cast<int>(tipAngles.size()), c.teeth);

  // On the pitch circle teeth and spaces are equally wide: 2z crossings tau/2 apart.
  CAcGeCircle2d pitch(CAcGePoint2d(0, 0), R);
  std::vector<CAcGePoint2d> hits = OutlineHits(gear, pitch, 1e-6);
  // Each tooth crosses the pitch circle once on either flank. This must hold before the spacing is
  // checked, since a missed or doubled hit would shift every later gap.
  ASSERT_EQ(static_cast<int>(hits.size()), 2 * c.teeth);
  std::vector<double> angles;
  for (const CAcGePoint2d& h : hits) {
    EXPECT_NEAR(std::hypot(h.x, h.y), R, 1e-6);
    angles.push_back(std::atan2(h.y, h.x));
  }
  std::sort(angles.begin(), angles.end());
  for (size_t i = 0; i < angles.size(); i++) {
    // The last crossing is compared with the first one a full turn on, so the gap across the atan2
    // seam is checked as well.
    const double next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + kAcGe2Pi;
    EXPECT_NEAR(next - angles[i], tau / 2.0, 2e-4) << c.name << " crossing " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Gears, SpurGear,
                         ::testing::Values(GearCase{"default", 2.0, 22, 0.0, 1e-6},
                                           GearCase{"rounded tips", 2.0, 22, 0.3, 1e-6},
                                           GearCase{"small module", 0.25, 30, 0.0, 0.001},
                                           GearCase{"many teeth", 1.0, 60, 0.0, 1e-6}),
                         [](const ::testing::TestParamInfo<GearCase>& i) {
                           // GoogleTest takes only letters, digits and underscores in instance
                           // names, so "rounded tips" becomes "rounded_tips".
                           std::string n = i.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST(SpurGearBuild, SmallModuleMakesNoInnerLeadArcs) {
  CAcGeGear2d full, small;
  small.SetModule(0.25);
  ASSERT_EQ(small.BuildExternal(), 1);
  // The radius is still set to 0.38 * 0.25 = 0.095 although no arcs are made with it, so a
  // non-zero radius does not prove that the outline has lead arcs.
  EXPECT_NEAR(small.GetInnerLeadArcRadius(), 0.095, 1e-12);
  // Without lead arcs the root corner of each space is the inner arc meeting the radial line.
  ASSERT_EQ(full.BuildExternal(), 1);
  const CAcGeCurve2d* first = small.GetCurveAt(0);
  const CAcGeCurve2d* second = small.GetCurveAt(1);
  EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CAcGeArc2d)));
  EXPECT_TRUE(second->IsKindOf(RUNTIME_CLASS(CAcGeLine2d)));
  EXPECT_TRUE(full.GetCurveAt(1)->IsKindOf(RUNTIME_CLASS(CAcGeArc2d)));  // the lead arc
}

TEST(SpurGearBuild, PartialGearClosesOnTheInnerCircleWithMarkers) {
  CAcGeGear2d gear;
  // 20 of the default 22 teeth leave a gap of two pitches, which the closing arc spans on the root
  // radius, 22 - 2.5 = 19.5.
  gear.SetValidTeethNum(20);
  ASSERT_EQ(gear.BuildExternal(), 1);
  EXPECT_TRUE(OutlineIsClosedLoop(gear, 1e-6));
  ASSERT_EQ(gear.GetMarkerCount(), 2);
  EXPECT_PT_NEAR(gear.GetMarkerAt(0), 19.5, 0.0, 1e-9);
  auto* closing = dynamic_cast<CAcGeArc2d*>(gear.GetCurveAt(gear.GetCurveCount() - 1));
  ASSERT_NE(closing, nullptr);
  EXPECT_NEAR(closing->GetRadius(), 19.5, 1e-9);
  CAcGePoint2d s;
  closing->GetStartPoint(s);
  EXPECT_PT_NEAR(gear.GetMarkerAt(1), s.x, s.y, 1e-12);
  // The second marker stands at 20/22 of a turn, about 5.712 rad. atan2 reports that as about
  // -0.571, hence the added full turn.
  EXPECT_NEAR(std::atan2(s.y, s.x) + kAcGe2Pi, 20 * kAcGe2Pi / 22, 1e-9);
}

TEST(SpurGearBuild, InternalGearUsesRingRadiiAndRoundsTheOuterCorner) {
  CAcGeGear2d gear;
  gear.SetTeethNum(30);
  gear.SetValidTeethNum(30);
  gear.SetExternal(0);
  ASSERT_EQ(gear.BuildInternal(), 1);
  // The internal build fills in the outer radius, 0.38 * 2, where the external build fills in the
  // inner one.
  EXPECT_DOUBLE_EQ(gear.GetOuterLeadArcRadius(), 0.76);
  EXPECT_TRUE(OutlineIsClosedLoop(gear, 1e-6));
  double rMin = 1e9, rMax = 0;
  for (const CAcGePoint2d& p : SampleOutline(gear, 8)) {
    rMin = std::min(rMin, std::hypot(p.x, p.y));
    rMax = std::max(rMax, std::hypot(p.x, p.y));
  }
  // The pitch radius is 30 * 2 / 2 = 30. Teeth point inwards, so the module of 2 is taken off for
  // the tips and 2.5 added for the roots.
  EXPECT_NEAR(rMin, 28.0, 1e-6);
  EXPECT_NEAR(rMax, 32.5, 1e-6);
}

TEST(SpurGearBuild, NothingToGenerateAnswersZero) {
  CAcGeGear2d gear;
  gear.SetValidTeethNum(0);
  EXPECT_EQ(gear.BuildExternal(), 0);
  EXPECT_EQ(gear.GetCurveCount(), 0);
  // A gear without teeth has no pitch to divide: refused instead of dividing by zero.
  CAcGeGear2d noTeeth;
  noTeeth.SetTeethNum(0);
  EXPECT_EQ(noTeeth.BuildExternal(), 0);
  EXPECT_EQ(noTeeth.BuildInternal(), 0);
  EXPECT_EQ(noTeeth.GetCurveCount(), 0);
}

// Both checks work on the radii as set, without a build, and answer 1 or 0. For the default module
// the inner limit is 0.6 * 2.5 = 1.5, so 1.51 is refused.
TEST(SpurGearBuild, LeadArcChecks) {
  CAcGeGear2d gear;
  gear.SetOuterLeadArcRadius(0.5);
  EXPECT_EQ(gear.CheckTipLeadArc(), 1);
  gear.SetOuterLeadArcRadius(5.0);
  EXPECT_EQ(gear.CheckTipLeadArc(), 0);
  gear.SetInnerLeadArcRadius(0.76);
  EXPECT_EQ(gear.CheckInnerLeadArc(), 1);
  gear.SetInnerLeadArcRadius(-0.1);
  EXPECT_EQ(gear.CheckInnerLeadArc(), 0);
  gear.SetInnerLeadArcRadius(0.6 * 2.5 + 0.01);  // beyond 0.6 (ha + c) m
  EXPECT_EQ(gear.CheckInnerLeadArc(), 0);
}

TEST(SpurGearCopy, CopyDropsLeadRadiiAssignmentKeepsItsOwn) {
  CAcGeGear2d gear;
  gear.SetInnerLeadArcRadius(0.5);
  gear.SetOuterLeadArcRadius(0.3);
  ASSERT_EQ(gear.BuildExternal(), 1);
  CAcGeGear2d copy(gear);
  EXPECT_EQ(copy.GetInnerLeadArcRadius(), 0.0);
  EXPECT_EQ(copy.GetOuterLeadArcRadius(), 0.0);
  EXPECT_EQ(copy.GetCurveCount(), gear.GetCurveCount());
  CAcGeGear2d assigned;
  // Differs from both the source's 0.3 and zero, so the check tells keeping the target's own value
  // from copying or clearing it.
  assigned.SetOuterLeadArcRadius(0.9);
  assigned = gear;
  EXPECT_EQ(assigned.GetOuterLeadArcRadius(), 0.9);
  // The copy owns its curves: moving it leaves the source.
  copy.TranslateBy(CAcGeVector2d(5, 0));
  CAcGePoint2d a, b;
  gear.GetStartPoint(a);
  copy.GetStartPoint(b);
  // Curves shared between the two gears would move together and give a difference of 0.
  EXPECT_NEAR(b.x - a.x, 5.0, 1e-12);

  CAcGeGearBar2d rack;
  rack.SetRootLeadArcRadius(0.5);
  rack.SetTipLeadArcRadius(0.3);
  // The rack's copy constructor carries its lead radii over, unlike the gear's above.
  CAcGeGearBar2d rackCopy(rack);
  EXPECT_EQ(rackCopy.GetRootLeadArcRadius(), 0.5);
  EXPECT_EQ(rackCopy.GetTipLeadArcRadius(), 0.3);
}

TEST(SpurGearFiling, RoundTripKeepsOutlineAndParametersNotTheRadii) {
  CAcGeGear2d gear;
  gear.SetValidTeethNum(5);
  gear.SetModification(0.125);
  ASSERT_EQ(gear.BuildExternal(), 1);
  std::vector<unsigned char> bytes = StoreSerialize(gear);
  // Box, the 64-byte block with the fields at their offsets.
  ASSERT_GT(bytes.size(), 96u + 4u);
  double module;
  int32_t teeth, valid;
  // The box takes bytes 0 to 31 and the block 32 to 95, so module, teeth and valid teeth sit at
  // block offsets 0, 8 and 20. The curve count follows at 96.
  std::memcpy(&module, &bytes[32], 8);
  std::memcpy(&teeth, &bytes[40], 4);
  std::memcpy(&valid, &bytes[52], 4);
  EXPECT_EQ(module, 2.0);
  EXPECT_EQ(teeth, 22);
  EXPECT_EQ(valid, 5);
  int32_t nCurves;
  std::memcpy(&nCurves, &bytes[96], 4);
  EXPECT_EQ(nCurves, gear.GetCurveCount());

  CAcGeGear2d back;
  LoadSerialize(back, bytes);
  EXPECT_EQ(back.GetValidTeethNum(), 5);
  EXPECT_EQ(back.GetModification(), 0.125);
  // The build had set this radius in the source; it is not filed, so the loaded gear has 0
  // although its outline includes what was built.
  EXPECT_EQ(back.GetInnerLeadArcRadius(), 0.0);
  ASSERT_EQ(back.GetCurveCount(), gear.GetCurveCount());
  // Five valid teeth of 22 make a partial gear, which carries the two markers.
  ASSERT_EQ(back.GetMarkerCount(), 2);
  for (int i = 0; i < gear.GetCurveCount(); i++) {
    CAcGePoint2d a, b;
    gear.GetCurveAt(i)->GetEndPoint(a);
    back.GetCurveAt(i)->GetEndPoint(b);
    EXPECT_PT_NEAR(b, a.x, a.y, 1e-12);
  }
}

TEST(SpurGearFiling, AnOutlineInsideAnOutlineIsRefused) {
  // A gear whose outline member is itself a gear: a crafted file could nest these without end.
  CAcGeGear2d inner;
  ByteImage img;
  // The outer gear is read through Serialize without a class tag of its own. The inner object's
  // tag is therefore the first in the stream, and its new-class form fits in unchanged. The inner
  // gear is empty, so the refusal does not depend on what it holds.
  img.Box(0, 0, 0, 0).Raw(std::vector<unsigned char>(64, 0).data(), 64).I32(1);
  std::vector<unsigned char> innerObject = StoreObject(&inner);
  img.Raw(innerObject.data(), innerObject.size()).I32(0);
  CAcGeGear2d outer;
  EXPECT_THROW(LoadSerialize(outer, img.bytes), CArchiveException*);
}

// ---- rack construction ----

struct RackCase {
  const char* name;
  double rootLead;
  double tipLead;
  // Curves added to the five of a plain tooth: two for rounded roots, two for rounded tips, four
  // for both.
  int arcsPerTooth;
};

class Rack : public ::testing::TestWithParam<RackCase> {};

TEST_P(Rack, OutlineIsClosedWithEqualTeethAndSpacesOnThePitchLine) {
  const RackCase& c = GetParam();
  CAcGeGearBar2d rack;
  rack.SetRootLeadArcRadius(c.rootLead);
  rack.SetTipLeadArcRadius(c.tipLead);
  ASSERT_EQ(rack.Build(), 1);
  const double p = kAcGePi * 2.0, H = 4.5;
  // Three lines close the body after the teeth: 113 curves for a plain rack, 157 with one pair of
  // arcs per tooth, 201 with both. The below_minimum case sets small radii and still expects the
  // plain 113.
  EXPECT_EQ(rack.GetCurveCount(), 22 * (5 + c.arcsPerTooth) + 3);
  EXPECT_TRUE(OutlineIsClosedLoop(rack, 1e-6)) << c.name;
  for (const CAcGePoint2d& q : SampleOutline(rack, 4)) {
    EXPECT_GE(q.y, -p - 1e-9);
    EXPECT_LE(q.y, H + 1e-9);
    EXPECT_GE(q.x, -1e-9);
    EXPECT_LE(q.x, 22 * p + 1e-9);
  }
  // The pitch line lies 2.5 above the root line; teeth and spaces there are p / 2 wide.
  CAcGeLine2d pitch(CAcGePoint2d(-1.0, 2.5), CAcGePoint2d(22 * p + 1.0, 2.5));
  std::vector<CAcGePoint2d> hits = OutlineHits(rack, pitch, 1e-6);
  ASSERT_EQ(static_cast<int>(hits.size()), 44);
  // Neighbours along x are compared next, so the hits are put in that order first.
  std::sort(hits.begin(), hits.end(), [](const CAcGePoint2d& a, const CAcGePoint2d& b) { return a.x < b.x; });
  for (size_t i = 0; i + 1 < hits.size(); i++) EXPECT_NEAR(hits[i + 1].x - hits[i].x, p / 2.0, 1e-9);
  // The outline begins in the middle of a space: half of a space p / 2 wide lies before the first
  // flank.
  EXPECT_NEAR(hits[0].x, p / 4.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Racks, Rack,
                         ::testing::Values(RackCase{"plain", 0.0, 0.0, 0}, RackCase{"root_arcs", 0.5, 0.0, 2},
                                           RackCase{"tip_arcs", 0.0, 0.5, 2}, RackCase{"both", 0.5, 0.5, 4},
                                           RackCase{"below_minimum", 0.15, 0.04, 0}),
                         [](const ::testing::TestParamInfo<RackCase>& i) { return std::string(i.param.name); });

TEST(RackBuild, DefaultBodyEndsTheOutline) {
  CAcGeGearBar2d rack;
  ASSERT_EQ(rack.Build(), 1);
  ASSERT_EQ(rack.GetCurveCount(), 113);
  const double p = kAcGePi * 2.0;
  // Members 0 to 109 are the 22 teeth of five curves each. Then come the line down at 110, the one
  // at 111, and the line at 112 that returns to the origin.
  auto* down = dynamic_cast<CAcGeLine2d*>(rack.GetCurveAt(110));
  auto* back = dynamic_cast<CAcGeLine2d*>(rack.GetCurveAt(112));
  ASSERT_NE(down, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_PT_NEAR(down->StartPoint(), 22 * p, 0.0, 1e-9);
  EXPECT_PT_NEAR(down->EndPoint(), 22 * p, -p, 1e-9);
  EXPECT_PT_NEAR(back->EndPoint(), 0.0, 0.0, 1e-12);
}

struct RackRefusal {
  double rootLead;
  double tipLead;
  const char* message;
};

TEST(RackBuild, RefusalsShowTheLimitAndLeaveTheOutlineEmpty) {
  // The messages are compared word for word, so the English texts must be in the shared string
  // table before any build is refused.
  g_pNcLangStrings->FillEnglish();
  const RackRefusal cases[] = {
      {0.0, 1.27, "The addendum guide circle's radius is too big, must be less than 1.27!"},
      {0.99, 0.0, "The dedendum guide circle's radius is too big, must be less than 0.99!"},
  };
  for (const RackRefusal& c : cases) {
    // A fresh driver for each case, so that the count of one message belongs to this build alone.
    kes::ui::TestDriver driver;
    CAcGeGearBar2d rack;
    rack.SetRootLeadArcRadius(c.rootLead);
    rack.SetTipLeadArcRadius(c.tipLead);
    EXPECT_EQ(rack.Build(), 0);
    EXPECT_EQ(rack.GetCurveCount(), 0);
    ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
    EXPECT_EQ(driver.MessageBoxTexts()[0], c.message);
  }
  kes::ui::TestDriver driver;
  CAcGeGearBar2d accepted;
  // Just under the limit of 1.27, which is itself refused above: the bound is exclusive.
  accepted.SetTipLeadArcRadius(1.26);
  EXPECT_EQ(accepted.Build(), 1);
  CAcGeGearBar2d none;
  none.SetTeethNum(0);
  EXPECT_EQ(none.Build(), 0);
  // One text after two builds: the accepted rack raised none, the rack without teeth raised this
  // one.
  ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "Number of gear teeth must be between 10 and 100!");
  CAcGeGearBar2d five;
  five.SetTeethNum(5);
  EXPECT_EQ(five.Build(), 1);
  EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
}

}  // namespace
