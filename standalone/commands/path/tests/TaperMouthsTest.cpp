// PATH4AXIS beside a slot on the top edge of a 40 x 30 plate, entered from outside, the wire on
// the right at 0.1 and leaning: the straight wire is held, at its faces and at heights between
// them, to the part's contour at that height (the drawing moved by the lean up to there), worked
// out on its own (common/path/testing). A straight wire enters a slot only where it fits at every
// height it spans; a slot narrower than the wire's path at some height is bridged at both faces,
// the face where it is narrowest going across its mouth between the circles of its compensation
// about the mouth's corners (or straight over it where its walls met), the other face following
// it; a slot wide enough all the way is entered. Either way the wire keeps the compensation at
// every height and leaves nothing a straight wire could remove.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "common/path/testing/TaperEdge.h"
#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "standalone/commands/path/tests/PathFixture.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/TaperTestUtil.h"

namespace {

namespace reach = kes::reach;

constexpr double kComp = 0.1;
constexpr double kHeight = 20;

// A slot open at the top edge: its walls at the mouth (x0, x1) and at the floor (f0, f1), the
// floor at y floor.
struct Slot {
  const char* name;
  double x0, x1, f0, f1, floor;
  double angle;  // the taper, degrees
  bool bridged;  // too narrow for the straight wire at some height
};

// A positive taper grows the part upwards, so that its slots close; a negative one opens them.
const Slot kSlots[] = {
    {"slot 0.15 wide, 8 deep, 3 degrees", 20, 20.15, 20, 20.15, 22, 3, true},
    {"slot 0.15 wide, 8 deep, -3 degrees", 20, 20.15, 20, 20.15, 22, -3, true},
    {"slot narrowing from 0.2 to 0.15, 3 degrees", 20, 20.2, 20.025, 20.175, 22, 3, true},
    {"slot 0.25 wide, 8 deep, 3 degrees: closed at the upper face", 20, 20.25, 20, 20.25, 22, 3, true},
    {"slot 0.3 wide, 8 deep, 3 degrees: closed at the upper face", 30, 30.3, 30, 30.3, 22, 3, true},
    {"slot 0.25 wide, 8 deep, 0.1 degrees: 0.18 at the upper face", 20, 20.25, 20, 20.25, 22, 0.1, true},
    {"slot 0.18 wide, 8 deep, -0.1 degrees: 0.25 at the upper face", 20, 20.18, 20, 20.18, 22, -0.1, true},
    {"slot 0.3 wide, 2 deep, -3 degrees", 20, 20.3, 20, 20.3, 28, -3, false},
};

// The plate counter-clockwise from its bottom edge's middle, the slot's right wall down, its floor,
// its left wall up.
std::vector<PathStep> Outline(const Slot& s) {
  return {{20, 0}, {40, 0}, {40, 30}, {s.x1, 30}, {s.f1, s.floor}, {s.f0, s.floor}, {s.x0, 30}, {0, 30}, {0, 0}, {20, 0}};
}

// One face of the taper path's first pass (its lead node aside) and of its nodes.
reach::Path Face(const CNcTrack4Axis& pass, bool upper) {
  std::vector<reach::Vertex> run;
  POSITION pos = pass.m_nodes.GetHeadPosition();
  pass.m_nodes.GetNext(pos);
  while (pos) {
    const CNcTrack4AxisNode* n = pass.m_nodes.GetNext(pos);
    run.push_back(upper ? reach::Vertex{n->m_doUpperX, n->m_doUpperY, 0} : reach::Vertex{n->m_doLowerX, n->m_doLowerY, 0});
  }
  return {run};
}

// The plate at some height, worked out from the drawing: every edge moved by `out` (outwards, or
// inwards when negative; a slot's walls moved only when upright); a slot whose moved walls pass
// each other is gone, and so is one `filled` in. Moved by 0 it is the drawing.
reach::Contour Moved(const Slot& s, double out, bool filled = false) {
  const double e = out;
  reach::Contour c{{{-e, -e, 0}, {40 + e, -e, 0}, {40 + e, 30 + e, 0}}, true};
  if (!filled && s.x1 - s.x0 - 2 * e > 0) {
    c.v.push_back({s.x1 - e, 30 + e, 0});
    c.v.push_back({s.f1 - e, s.floor + e, 0});
    c.v.push_back({s.f0 + e, s.floor + e, 0});
    c.v.push_back({s.x0 + e, 30 + e, 0});
  }
  c.v.push_back({-e, 30 + e, 0});
  return c;
}

// The passes' wire as the oracle of the taper wire takes it: each pass's records, its first (the
// lead's, at the threading point) left out.
reach::TaperPath WireOf(const std::vector<const CNcTrack4Axis*>& passes) {
  reach::TaperPath out;
  for (const CNcTrack4Axis* pass : passes) {
    out.emplace_back();
    POSITION pos = pass->m_nodes.GetHeadPosition();
    if (pos) pass->m_nodes.GetNext(pos);
    while (pos) {
      const CNcTrack4AxisNode* n = pass->m_nodes.GetNext(pos);
      out.back().push_back({{n->m_doLowerX, n->m_doLowerY}, {n->m_doUpperX, n->m_doUpperY}});
    }
  }
  return out;
}

// The lead of the pass at share f of the height: from its first record (the threading point) to
// the second.
reach::Path LeadAt(const CNcTrack4Axis& pass, double f) {
  std::vector<reach::Vertex> run;
  for (POSITION pos = pass.m_nodes.GetHeadPosition(); pos && run.size() < 2;) {
    const CNcTrack4AxisNode* n = pass.m_nodes.GetNext(pos);
    run.push_back({n->m_doLowerX + f * (n->m_doUpperX - n->m_doLowerX), n->m_doLowerY + f * (n->m_doUpperY - n->m_doLowerY), 0});
  }
  return {run};
}

std::string Dump(const reach::Path& p, double x0, double x1) {
  std::ostringstream o;
  for (const reach::Vertex& v : p.front())
    if (v.x > x0 - 1.5 && v.x < x1 + 1.5 && v.y > 20) o << " (" << v.x << "," << v.y << ")";
  return o.str();
}

class TaperMouths : public path_test::PathFixture {
protected:
  // PATH4AXIS on the plate with the slot: the wire held at its faces and between them to the part
  // at that height, the depth over the mouth at the face where the slot is narrowest, and the
  // road's check and naming.
  // With a step the last `step` of the contour before the entry is left standing for a pass of
  // its own: the main pass and the step's pass together cut the contour.
  void Holds(const Slot& s, double step = 0) {
    const std::vector<PathStep> outline = Outline(s);
    std::unique_ptr<CAcDbPath> lower = MakePath(20, -2, outline, true, 2, kComp * 1000);
    CNcCmdPath4Axis cmd(nullptr, &view);
    cmd.m_pPath = NewConstantTaperPath(kComp, kHeight, s.angle);
    cmd.m_pPath->m_GY_doTaiJie = step;
    cmd.m_pPath->m_GY_bPauseBeforeTaiJie = 0;
    cmd.m_pPath->m_GY_bPauseAfterTaiJie = 0;
    cmd.m_pLower = lower.get();
    // Placed at its threading point, the lower face lies on the drawing.
    ASSERT_EQ(cmd.Build(CAcGePoint2d(20, -2)), NcTaperBuildError::kNone);
    const CAcDbPath4AxisEx& path = *cmd.m_pPath;
    ASSERT_GE(path.GetPassCount(), 1);
    // The wire leans across the top edge: each face runs at the compensation over its cosine.
    const double lean = std::tan(std::fabs(s.angle) * M_PI / 180.0) * kHeight;
    const double faceComp = kComp * std::hypot(kHeight, lean) / kHeight;
    // The upper face lies over the drawing moved by the lean, outwards for a positive taper.
    const double top = s.angle > 0 ? lean : -lean;
    const CNcTrack4Axis& pass = *path.GetPass(0);
    std::vector<const CNcTrack4Axis*> passes{&pass};
    if (step > 0) {
      ASSERT_GE(path.GetPassCount(), 2);
      passes.push_back(path.GetPass(1));
    }
    EXPECT_EQ(reach::JudgeSections(
                  WireOf(passes),
                  [&](double f) {
                    return reach::TaperSection{Moved(s, f * top), Moved(s, f * top, s.bridged), {20, -f * top}};
                  },
                  reach::Side::Right, kComp, reach::Shares(40)),
              "")
        << "lower:" << Dump(Face(pass, false), s.x0, s.x1) << "\nupper:" << Dump(Face(pass, true), s.x0, s.x1);
    // Over the mouth's middle the face where the slot is narrowest comes down to where the circles
    // about its corners cross, or runs straight over it where its walls met; a slot wide enough
    // at every height is entered down to its floor.
    const bool upper = s.angle > 0;
    const double out = upper ? top : 0.0;
    const double half = (s.x1 - s.x0) / 2 - out;
    const reach::Path face = Face(pass, upper);
    // Where the walls met the face's records over the mouth may have slid along it: the face is
    // looked at about the mouth as far as the walls moved.
    const double mid = (s.x0 + s.x1) / 2, reachX = (s.x1 - s.x0) / 2 + std::fabs(out);
    double lowest = 1e9;
    for (const reach::Vertex& v : face.front())
      if (std::fabs(v.x - mid) < reachX && v.y > s.floor - 1) lowest = std::min(lowest, v.y);
    if (!s.bridged) {
      EXPECT_LT(lowest, s.floor + 0.5) << Dump(face, s.x0, s.x1);
    } else if (half > 0) {
      EXPECT_NEAR(lowest, 30 + out + std::sqrt(faceComp * faceComp - half * half), 1e-4) << Dump(face, s.x0, s.x1);
    } else {
      EXPECT_NEAR(lowest, 30 + out + faceComp, 1e-4) << Dump(face, s.x0, s.x1);
    }
    // The road's own check lets it through and names the slot when it is bridged.
    double d = 0;
    const passclear::Finding f = NcCheckTaperClearance(*cmd.m_pPath, d);
    EXPECT_EQ(f.fault, passclear::Fault::None) << f.x << "," << f.y;
    EXPECT_EQ(NcBridgedFeatures(*cmd.m_pPath, d).size(), s.bridged ? 1u : 0u);
  }
};

TEST_F(TaperMouths, EachFaceBridgesASlotNarrowerThanTheWiresPathThereAndEntersAWiderOne) {
  for (const Slot& s : kSlots) {
    SCOPED_TRACE(s.name);
    Holds(s);
  }
}

// The same slots with a step of 5 left standing at the end of the bottom edge: the main pass
// bridges them as the pass without a step does.
TEST_F(TaperMouths, APassWithAStepBridgesAsThePlainPass) {
  for (const Slot& s : kSlots) {
    SCOPED_TRACE(s.name);
    Holds(s, 5);
  }
}

// Upright slots of widths about the wire's path, deep and shallow, under tapers either way: the
// wire bridges those narrower than its path at some height and enters the others.
TEST_F(TaperMouths, GeneratedSlotsHoldToTheReachableEdgeAtBothFaces) {
  for (double width : {0.11, 0.15, 0.19, 0.199, 0.2005, 0.21, 0.25, 0.3})
    for (double depth : {0.5, 3.0})
      for (double angle : {-4.0, -1.0, 1.0, 4.0}) {
        const double lean = std::tan(std::fabs(angle) * M_PI / 180.0) * kHeight;
        const double faceComp = kComp * std::hypot(kHeight, lean) / kHeight;
        // The slot is narrowest at the upper face under a positive taper, at the lower one else.
        const double narrowest = width - 2 * (angle > 0 ? lean : 0.0);
        // Too near twice the face's compensation to tell bridged from entered by a micrometre.
        if (std::fabs(narrowest - 2 * faceComp) < 0.0005) continue;
        const double x0 = 13.7, x1 = x0 + width;
        const Slot s{"generated", x0, x1, x0, x1, 30 - depth, angle, narrowest < 2 * faceComp};
        SCOPED_TRACE("slot " + std::to_string(width) + " wide, " + std::to_string(depth) + " deep, " +
                     std::to_string(angle) + " degrees");
        Holds(s);
      }
}

}  // namespace

// What the wire cannot cut stays refused by the road's check: a hole whose neck, narrower than the
// wire's path, splits it in two, cut inside (its faces are not bridged: the wire goes round
// inside it).
struct Refused {
  const char* name;
  double tx, ty;                 // threading point
  std::vector<PathStep> contour;  // from the entry round to it, the wire on the right
  reach::Pt entry;
};

TEST_F(TaperMouths, ANeckThatSplitsTheScrapStaysRefused) {
  const Refused rows[] = {
      {"two 10 x 10 holes joined by a neck 0.15 wide, cut inside",
       5,
       2,
       {{5, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 5.15}, {12, 5.15}, {12, 10}, {22, 10}, {22, 0}, {12, 0}, {12, 5}, {10, 5},
        {10, 0}, {5, 0}},
       {5, 0}},
  };
  for (const Refused& r : rows) {
    SCOPED_TRACE(r.name);
    reach::Contour drawn;
    for (size_t i = 0; i + 1 < r.contour.size(); ++i) drawn.v.push_back({r.contour[i].x, r.contour[i].y, 0});
    const reach::Pt thread{r.tx, r.ty};
    const reach::Reach edge = reach::ReachableEdge(drawn, reach::Side::Right, kComp, r.entry, &thread);
    ASSERT_NE(edge.verdict, reach::Verdict::Cut) << reach::Describe(edge);
    std::unique_ptr<CAcDbPath> lower = MakePath(r.tx, r.ty, r.contour, true, 2, kComp * 1000);
    CNcCmdPath4Axis cmd(nullptr, &view);
    cmd.m_pPath = NewConstantTaperPath(kComp, kHeight, 3);
    cmd.m_pLower = lower.get();
    if (cmd.Build(CAcGePoint2d(r.tx, r.ty)) != NcTaperBuildError::kNone) continue;
    double d = 0;
    EXPECT_NE(NcCheckTaperClearance(*cmd.m_pPath, d).fault, passclear::Fault::None);
  }
}

// The slot 0.15 wide entered on its floor's middle (20.075, 22), threaded inside it at
// (20.075, 26), the wire on the right at 0.1: the wire cannot go down the slot, but it reaches the
// bridge across the mouth up the slot. Where the slot stays open at every height (a negative
// taper opens it, a small positive one narrows it to 0.08) the pass starts over the mouth, the
// lead running up the slot, and the wire holds at its faces and between them; where it closes on
// the way up (3 degrees) the threading point lies in the part there and the road refuses.
TEST_F(TaperMouths, ANarrowSlotEnteredOnItsFloorIsBridgedFromInside) {
  struct Row {
    double angle;
    bool cut;
    double rough;  // the allowance of a first pass before the last at 0.1, or 0 for one pass
  };
  const Row rows[] = {{-3, true, 0}, {-0.1, true, 0}, {0, true, 0}, {0.1, true, 0}, {3, false, 0}, {-3, true, 0.05}};
  const Slot s{"slot 0.15 wide, 8 deep", 20, 20.15, 20, 20.15, 22, 0, true};
  const reach::Pt thread{20.075, 26};
  for (const Row& row : rows) {
    SCOPED_TRACE("taper " + std::to_string(row.angle) + " degrees" + (row.rough > 0 ? ", two passes" : ""));
    const std::vector<PathStep> outline = {{20.075, 22}, {20, 22},    {20, 30},    {0, 30},      {0, 0},
                                           {40, 0},      {40, 30},    {20.15, 30}, {20.15, 22},  {20.075, 22}};
    std::unique_ptr<CAcDbPath> lower = MakePath(thread.x, thread.y, outline, true, 2, kComp * 1000);
    CNcCmdPath4Axis cmd(nullptr, &view);
    cmd.m_pPath = NewConstantTaperPath(kComp, kHeight, row.angle);
    if (row.rough > 0) {
      cmd.m_pPath->m_GY_nTimes = 1;
      cmd.m_pPath->m_GY_oTrackParam[0].m_doOffset = row.rough;
    }
    cmd.m_pLower = lower.get();
    const bool built = cmd.Build(CAcGePoint2d(thread.x, thread.y)) == NcTaperBuildError::kNone;
    const double lean = std::tan(std::fabs(row.angle) * M_PI / 180.0) * kHeight;
    const double top = row.angle > 0 ? lean : -lean;
    // The oracle at the upper face: the threading point must lie outside the part there.
    const reach::Contour upperDrawn = Moved(s, top);
    const bool open = s.x1 - s.x0 - 2 * top > 0;
    const reach::Pt upperEntry{20.075, open ? s.floor + top : 30 + top};
    const reach::Reach upperEdge = reach::ReachableEdge(upperDrawn, reach::Side::Right, kComp, upperEntry, &thread);
    ASSERT_EQ(upperEdge.verdict == reach::Verdict::Cut, row.cut) << reach::Describe(upperEdge);
    double d = 0;
    const bool refused = !built || NcCheckTaperClearance(*cmd.m_pPath, d).fault != passclear::Fault::None;
    ASSERT_EQ(refused, !row.cut);
    if (refused) continue;
    // Each pass (the first at the compensation and its allowance) placed at the threading point,
    // its faces on the drawing: the wire held at heights; the lead (the first pass's from the
    // threading point, the next one's from where the pass before ended) runs up the slot at every
    // height and crosses no wall.
    const int count = row.rough > 0 ? 2 : 1;
    ASSERT_GE(cmd.m_pPath->GetPassCount(), count);
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE("pass " + std::to_string(i));
      const CNcTrack4Axis& pass = *cmd.m_pPath->GetPass(i);
      const double comp = kComp + (i + 1 < count ? row.rough : 0.0);
      EXPECT_EQ(reach::JudgeSections(
                    WireOf({&pass}),
                    [&](double f) {
                      return reach::TaperSection{Moved(s, f * top), Moved(s, f * top, true), {20.075, 30 + f * top}};
                    },
                    reach::Side::Right, comp, reach::Shares(40)),
                "")
          << "lower:" << Dump(Face(pass, false), s.x0, s.x1) << "\nupper:" << Dump(Face(pass, true), s.x0, s.x1);
      for (double f : reach::Shares(40)) {
        const reach::Path lead = LeadAt(pass, f);
        EXPECT_EQ(reach::CheckCrossing(Moved(s, f * top), lead), "") << "at " << f << " of the height";
      }
    }
    EXPECT_EQ(NcBridgedFeatures(*cmd.m_pPath, d).size(), 1u);
  }
}

// A variable taper whose faces lean differently across each of many segments: the plate's bottom
// edge bows down over twenty pieces, the upper contour is the lower one grown 0.1 % about the
// feature's axis, both threaded at (20, -2) and entered at the bottom edge's middle. A slot on the
// top edge narrower than the wire's path at both faces, a keyhole (a pocket 2 deep and 2.15 wide
// behind such a mouth 2 deep) or a dovetail (its walls running out at 45 degrees from such a
// mouth) is bridged as under a constant taper, the wire held at its
// faces and between them to the part's contour there (each vertex moved along its wire).
TEST_F(TaperMouths, AFaceOfManyLeansBridgesAsAConstantTaper) {
  enum Shape { kSlot, kKeyhole, kDovetail };
  struct Feature {
    const char* name;
    double width;
    Shape shape;
  };
  const Feature rows[] = {{"slot 0.15 wide", 0.15, kSlot},
                          {"slot 0.199 wide", 0.199, kSlot},
                          {"keyhole, mouth 0.15 wide", 0.15, kKeyhole},
                          {"dovetail, mouth 0.15 wide", 0.15, kDovetail}};
  for (const Feature& row : rows) {
    SCOPED_TRACE(row.name);
    const double x0 = 20.2, x1 = x0 + row.width, floor = 22;
    // The lower contour from the entry, counter-clockwise, without its closing vertex; the
    // feature's vertices marked.
    std::vector<reach::Vertex> low;
    std::vector<bool> feature;
    auto add = [&](double x, double y, bool f) {
      low.push_back({x, y, 0});
      feature.push_back(f);
    };
    auto bow = [](double x) { return -0.002 * (x - 20) * (x - 20); };
    for (double x = 20; x < 40 - 1e-9; x += 2) add(x, bow(x), false);
    add(40, 0, false);
    add(40, 30, false);
    if (row.shape == kKeyhole) {
      for (const reach::Pt p : std::vector<reach::Pt>{
               {x1, 30}, {x1, 28}, {x1 + 1, 28}, {x1 + 1, 26}, {x0 - 1, 26}, {x0 - 1, 28}, {x0, 28}, {x0, 30}})
        add(p.x, p.y, true);
    } else if (row.shape == kDovetail) {
      for (const reach::Pt p : std::vector<reach::Pt>{{x1, 30}, {x1 + 2, 28}, {x0 - 2, 28}, {x0, 30}}) add(p.x, p.y, true);
    } else {
      for (const reach::Pt p : std::vector<reach::Pt>{{x1, 30}, {x1, floor}, {x0, floor}, {x0, 30}}) add(p.x, p.y, true);
    }
    add(0, 30, false);
    for (double x = 0; x < 20 - 1e-9; x += 2) add(x, bow(x), false);
    const double cx = (x0 + x1) / 2, cy = 15, k = 1.001;
    std::vector<reach::Vertex> up;
    for (const reach::Vertex& v : low) up.push_back({cx + k * (v.x - cx), cy + k * (v.y - cy), 0});
    auto steps = [](const std::vector<reach::Vertex>& vs) {
      std::vector<PathStep> out;
      for (const reach::Vertex& v : vs) out.push_back({v.x, v.y});
      out.push_back({vs.front().x, vs.front().y});
      return out;
    };
    std::unique_ptr<CAcDbPath> lower = MakePath(20, -2, steps(low), true, 2, kComp * 1000);
    std::unique_ptr<CAcDbPath> upper = MakePath(20, -2, steps(up), true, 2, kComp * 1000);
    CNcCmdPath4Axis cmd(nullptr, &view);
    cmd.m_pPath = NewConstantTaperPath(kComp, kHeight, 0);
    cmd.m_pPath->m_zd_n4AxisType = 0;
    cmd.m_pLower = lower.get();
    cmd.m_pUpper = upper.get();
    ASSERT_EQ(cmd.Build(CAcGePoint2d(20, -2)), NcTaperBuildError::kNone);
    double d = 0;
    EXPECT_EQ(NcCheckTaperClearance(*cmd.m_pPath, d).fault, passclear::Fault::None);
    const CNcTrack4Axis& pass = *cmd.m_pPath->GetPass(0);
    // The part at share f of the height, with the feature or (what the wire must reach) without.
    auto at = [&](double f, bool withFeature) {
      reach::Contour c;
      for (size_t i = 0; i < low.size(); ++i)
        if (withFeature || !feature[i])
          c.v.push_back({low[i].x + f * (up[i].x - low[i].x), low[i].y + f * (up[i].y - low[i].y), 0});
      return c;
    };
    EXPECT_EQ(reach::JudgeSections(
                  WireOf({&pass}),
                  [&](double f) {
                    return reach::TaperSection{at(f, true), at(f, false), {20, f * (up[0].y - low[0].y)}};
                  },
                  reach::Side::Right, kComp, reach::Shares(20)),
              "")
        << "lower:" << Dump(Face(pass, false), x0, x1) << "\nupper:" << Dump(Face(pass, true), x0, x1);
    // The part is largest at the upper face: there the face comes down over the mouth's middle to
    // where the circles of its compensation about the mouth's corners cross, as the plain pass does.
    const double cornerY = cy + k * (30 - cy), half = k * row.width / 2;
    const double faceComp = kComp * std::hypot(kHeight, cornerY - 30) / kHeight;
    const reach::Path upperFace = Face(pass, true);
    double lowest = 1e9;
    for (const reach::Vertex& v : upperFace.front())
      if (std::fabs(v.x - cx) < half && v.y > 25) lowest = std::min(lowest, v.y);
    EXPECT_NEAR(lowest, cornerY + std::sqrt(faceComp * faceComp - half * half), 1e-4) << Dump(upperFace, x0, x1);
    EXPECT_EQ(NcBridgedFeatures(*cmd.m_pPath, d).size(), 1u);
  }
}

// The same slots the wire cannot enter, on an open contour: the plate's top edge alone from
// (40, 30) to (0, 30), threaded at (40, 32) above its start, the wire on the right (above the
// edge). The pass bridges them as the pass round the closed plate does. (A slot the wire enters
// is held to the closed plate above: beside an open contour the oracle's edge breaks at the
// corners of the band round the contour on a slot's floor, which the buffer puts a micrometre or
// so nearer the walls than the compensation.)
TEST_F(TaperMouths, AnOpenContourBridgesAsTheClosedOne) {
  // The edge at some height: moved by `out` as the closed plate is (upright walls only), the slot
  // gone where its moved walls pass each other or when `filled`.
  auto moved = [](const Slot& s, double e, bool filled) {
    reach::Contour c{{{40, 30 + e, 0}}, false};
    if (!filled && s.x1 - s.x0 - 2 * e > 0) {
      c.v.push_back({s.x1 - e, 30 + e, 0});
      c.v.push_back({s.f1 - e, s.floor + e, 0});
      c.v.push_back({s.f0 + e, s.floor + e, 0});
      c.v.push_back({s.x0 + e, 30 + e, 0});
    }
    c.v.push_back({0, 30 + e, 0});
    return c;
  };
  for (const Slot& s : kSlots) {
    if (!s.bridged) continue;
    SCOPED_TRACE(s.name);
    const std::vector<PathStep> edge = {{40, 30}, {s.x1, 30}, {s.f1, s.floor}, {s.f0, s.floor}, {s.x0, 30}, {0, 30}};
    std::unique_ptr<CAcDbPath> lower = MakePath(40, 32, edge, false, 2, kComp * 1000);
    CNcCmdPath4Axis cmd(nullptr, &view);
    cmd.m_pPath = NewConstantTaperPath(kComp, kHeight, s.angle);
    cmd.m_pLower = lower.get();
    ASSERT_EQ(cmd.Build(CAcGePoint2d(40, 32)), NcTaperBuildError::kNone);
    double d = 0;
    const passclear::Finding f = NcCheckTaperClearance(*cmd.m_pPath, d);
    EXPECT_EQ(f.fault, passclear::Fault::None) << f.x << "," << f.y;
    const double lean = std::tan(std::fabs(s.angle) * M_PI / 180.0) * kHeight;
    const double top = s.angle > 0 ? lean : -lean;
    const CNcTrack4Axis& pass = *cmd.m_pPath->GetPass(0);
    EXPECT_EQ(reach::JudgeSections(
                  WireOf({&pass}),
                  [&](double f) {
                    return reach::TaperSection{moved(s, f * top, false), moved(s, f * top, s.bridged), {40, 30 + f * top}};
                  },
                  reach::Side::Right, kComp, reach::Shares(40)),
              "")
        << "lower:" << Dump(Face(pass, false), s.x0, s.x1) << "\nupper:" << Dump(Face(pass, true), s.x0, s.x1);
    EXPECT_EQ(NcBridgedFeatures(*cmd.m_pPath, d).size(), 1u);
  }
}
