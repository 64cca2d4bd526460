// Horvik's open chains of a slotted plate, the cases cadhost's open-chain run is held to as well
// (the same seeds draw the same cases): the chain from the entry to the vertex where the walk is
// left, a path not made closed, checked as the sends check it (the wire's path, the lead-in, the
// features gone across); what is written is cut as the controller cuts the program, and held to
// the reachable edge of the chain worked out on its own: cut within the tolerance of it as one
// pass, or refused naming a place where the edge cannot be cut.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "common/path/WirePathFit.h"
#include "common/path/testing/ControllerEdge.h"
#include "common/path/testing/GeneratedOpenChains.h"
#include "common/path/testing/ReachableEdge.h"
#include "common/path/testing/SegmentMath.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/tests/PathReachRun.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/ProgramReading.h"

namespace {

namespace reach = kes::reach;

// What the controller cuts from the program written for an open path: the edge of the program's
// chain at its compensation, as one wire path; the wire starts on it beside the lead-in's end.
// Faults of the program are reported as test failures.
reach::Path OpenControllerCut(CAcDbPath& path) {
  const ReadProgram program = ReadWrittenProgram(path);
  if (program.contour.size() < 2 || program.side == 0) {
    ADD_FAILURE() << "no compensated chain written";
    return {};
  }
  const reach::Reach cut =
      reach::ControllerEdge({program.contour, false}, program.side == 2 ? reach::Side::Right : reach::Side::Left,
                            program.d, passclear::kWirePathFit, program.lead);
  // Within a hair of the compensation (the program's words are whole micrometres) the
  // controller may cut or not: a cut is held to the edge of the side that is cut.
  if (cut.verdict != reach::Verdict::Cut && !(cut.marginal && !cut.edge.empty())) {
    ADD_FAILURE() << "the program's own chain: " << reach::Describe(cut);
    return {};
  }
  // The wire starts at the edge's point nearest the lead-in's end.
  double start = std::numeric_limits<double>::infinity();
  for (const auto& line : cut.edge)
    for (size_t i = 0; i + 1 < line.size(); ++i)
      start = std::fmin(start, reach::PointSegment(program.lead, line[i], line[i + 1]));
  EXPECT_LE(start, 8 * program.d) << "the lead-in ends at (" << program.lead.x << ", " << program.lead.y
                                  << "), its wire starts " << start << " from there";
  reach::Path out;
  for (const auto& line : cut.edge) {
    std::vector<reach::Vertex> run;
    for (const reach::Pt& p : line) run.push_back({p.x, p.y, 0});
    out.push_back(run);
  }
  return out;
}

// The case's chain as Horvik's path from its threading point (the lead-in, then the chain), not
// made closed, sent as the task roads send it (the check, the lead-in question answered by its
// default, the features gone across named), and judged.
openchain::Outcome RunOpenChain(const openchain::Case& k) {
  kes::ui::TestDriver driver;
  g_pNcLangStrings->FillChinese();
  openchain::Outcome out;
  const reach::Contour chain = openchain::ChainOf(k);
  if (chain.v.size() < 2) {
    out.why = "the chain never comes to its end vertex";
    return out;
  }
  std::vector<PathStep> steps{{chain.v[0].x, chain.v[0].y}};
  for (size_t i = 0; i + 1 < chain.v.size(); ++i) {
    const reach::Vertex& a = chain.v[i];
    const reach::Vertex& b = chain.v[i + 1];
    steps.push_back(a.bulge == 0 ? PathStep{b.x, b.y} : pathreach::ArcStep(a, b.x, b.y, a.bulge));
  }
  const openchain::Spot thread = openchain::ThreadOf(k);
  auto path = MakePath(thread.x, thread.y, steps, false, k.c.right ? 2 : 1, k.c.comp * 1000);
  if (path->GetGePath()->GetCount() != static_cast<int>(steps.size())) {
    out.why = "a step the path did not take";
    return out;
  }
  CNcNcWriter list;
  list.m_listPaths.AddTail(path.get());
  const bool written = NcCheckListedClearance(list) == TRUE;
  list.m_listPaths.RemoveAll();
  for (const std::string& said : driver.MessageBoxTexts()) out.printed += said + "\n";
  out.bridged = openchain::CountBridged(out.printed);
  out.refused = !written;
  // What the controller cuts; the faults it finds in the program on the way are part of the answer.
  std::string faults;
  if (written) {
    ::testing::TestPartResultArray found;
    {
      ::testing::ScopedFakeTestPartResultReporter catcher(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &found);
      out.pass = OpenControllerCut(*path);
    }
    for (int i = 0; i < found.size(); ++i) faults += std::string("\nthe program: ") + found.GetTestPartResult(i).message();
  }
  out.why = openchain::JudgeOpenPass(chain, k.c.right, k.c.comp, out.refused, out.printed, out.pass) + faults;
  if (!out.why.empty()) out.why += "\n said: " + out.printed;
  return out;
}

// The run named one feature gone across, the slot, with its width w.
void ExpectSlotNamedOnce(const openchain::Case& k, const openchain::Outcome& out, double w) {
  EXPECT_EQ(openchain::SlotNamedOnceWrong(out, w), "") << openchain::Describe(k) << "\n" << out.printed;
}

// Each chain, threaded above its slot's mouth, is cut and held to the oracle, and its slot is
// named once with its own width.
template <size_t N>
void ExpectCutAcrossTheMouth(const openchain::SlotChain (&rows)[N]) {
  for (const openchain::SlotChain& row : rows) {
    const openchain::Case k = openchain::ThreadedAboveTheMouth(row);
    const openchain::Outcome out = RunOpenChain(k);
    EXPECT_EQ(out.why, "") << openchain::Describe(k);
    EXPECT_FALSE(out.refused) << openchain::Describe(k) << "\n" << out.printed;
    ExpectSlotNamedOnce(k, out, row.w);
  }
}

// Entered on a wall of a slot a micrometre or a tenth of one narrower than the wire's path, the
// wire in the slot, threaded above the mouth: the offsets of the slot's walls cross, and the wire
// cannot be anywhere down the slot. The pass goes across the mouth, from above it round the plate
// to the chain's end, and the slot is named once with its own width (the wire's path was one line
// down the slot's middle, half a micrometre or less too near each wall, and the rest of the chain
// was lost: the slot came out named as three features).
TEST(PathOpenChains, ChainEnteredInASlotItsPathCrossesGoesAcrossTheMouth) {
  const openchain::SlotChain rows[] = {
      // a micrometre narrower at 0.1, the right wall 0.03 below the mouth, counter-clockwise, the
      // wire on the right, round to that wall's top
      {19.61629949, 0.199, 1.181342232, 3, 0.02539484258, true, true, 0.1, 3},
      // a tenth of a micrometre narrower at 0.1, the left wall's middle, round to (0, 0)
      {11.90658158, 0.1999, 2.565073689, 5, 0.4734171004, false, false, 0.1, 0},
      // a tenth of a micrometre narrower at 0.154, the left wall 0.03 below the mouth, round to
      // (40, 30)
      {26.38861869, 0.3073230206, 3.262298031, 5, 0.9908040284, false, false, 0.1537115103, 2},
  };
  ExpectCutAcrossTheMouth(rows);
}

// Entered on a wall of a slot clearly narrower than the wire's path (1.2 compensations), the wire
// in the slot, threaded above the mouth: the offsets of the slot's walls cross, and the wire
// cannot be anywhere down the slot. It can be above the mouth, which the way from the entry up
// the slot reaches: the pass starts there and runs round the plate to the chain's end, and where
// it comes back across the mouth names the slot once with its own width (the run was refused
// naming the slot's width, the wire's path one line down the slot's middle, the rest of the chain
// lost).
TEST(PathOpenChains, ChainEnteredInASlotClearlyTooNarrowStartsAboveTheMouth) {
  struct Row {
    openchain::SlotChain chain;
    bool acrossTheMouth;  // the chain comes back to the mouth's far corner
  };
  const Row rows[] = {
      // at 0.0611, the right wall 0.1 above the floor, counter-clockwise, the wire on the right,
      // down, along the floor, up and round to (0, 0): the pass starts above the mouth and leaves
      // it behind
      {{28.80694874, 0.073272691, 4.107444519, 3, 0.9756539621, true, true, 0.06106057583, 0}, false},
      // at 0.1, the left wall's middle, clockwise, the wire on the left, round to (0, 30)
      {{15.23281298, 0.12, 4.215309235, 5, 0.5, false, false, 0.1, 7}, true},
      // at 0.186, the right wall 0.37 below the mouth, counter-clockwise, the wire on the right,
      // round to (0, 0)
      {{8.968295134, 0.2232315173, 1.497449662, 3, 0.2484574528, true, true, 0.1860262644, 0}, true},
  };
  for (const Row& row : rows) {
    const openchain::Case k = openchain::ThreadedAboveTheMouth(row.chain);
    const openchain::Outcome out = RunOpenChain(k);
    EXPECT_EQ(out.why, "") << openchain::Describe(k);
    EXPECT_FALSE(out.refused) << openchain::Describe(k) << "\n" << out.printed;
    if (row.acrossTheMouth) ExpectSlotNamedOnce(k, out, row.chain.w);
    else EXPECT_EQ(out.bridged, 0u) << openchain::Describe(k) << "\n" << out.printed;
  }
}

// Entered deep inside a slot clearly narrower than the wire's path (0.12 at 0.1, 3 deep), threaded
// above the mouth, the chain running up one wall, round the plate and down the other: the wire
// cannot be anywhere in the slot, nor beside the entry, but the way up the slot reaches the mouth,
// where the wire's path goes across. The pass starts there, goes round the plate and comes back
// across the mouth, and the slot is named once with its width (the run was refused naming the
// slot's width beside the entry).
TEST(PathOpenChains, ChainEnteredDeepInASlotTooNarrowStartsAtTheMouth) {
  const openchain::SlotChain rows[] = {
      // the floor 0.015 from its right corner, clockwise, the wire on the left, round to the
      // floor's left corner
      {17.08134693, 0.12, 2.998988423, 4, 0.1233012259, false, false, 0.1, 5},
      // the floor's middle, counter-clockwise, the wire on the right, round to its right corner
      {17.08134693, 0.12, 2.998988423, 4, 0.5, true, true, 0.1, 4},
      // the right wall 0.09 above the floor, clockwise, the wire on the left, up, round the plate
      // and down the left wall and along the floor to its right corner
      {17.08134693, 0.12, 2.998988423, 3, 0.97, false, false, 0.1, 4},
  };
  ExpectCutAcrossTheMouth(rows);
}

// Entered on a wall of a slot a micrometre or a tenth of one narrower than the wire's path, the
// wire in the slot, threaded above the mouth, and walked so that the wire's path goes by one end
// of the chain beside the other wall: up past the mouth's corner where the chain ends, or down
// past the entry a few hundredths below the mouth. The gap there is as narrow as the slot,
// and the wire does not go through it as it does not go down such a slot: the run is refused
// naming a place (it was written, its path passing the chain's end half a micrometre or less
// nearer than the compensation, where the program words' tolerance let it by).
TEST(PathOpenChains, PathGoingByAnEndOfTheChainNearerThanItsWidthIsRefused) {
  const openchain::SlotChain rows[] = {
      // a micrometre narrower at 0.1, the right wall 0.1 above the floor, clockwise, the wire on
      // the left, up and round to the mouth's left corner
      {20.69626259, 0.199, 1.92209349, 3, 0.9479733944, false, false, 0.1, 6},
      // the same in the right wall's middle, up, round, down the left wall and along the floor to
      // its right corner
      {29.88031288, 0.199, 2.617245039, 3, 0.523572396, false, false, 0.1, 4},
      // a tenth of a micrometre narrower at 0.0937, the left wall 0.03 below the mouth,
      // counter-clockwise, the wire on the right, up, round and down the right wall to the floor
      {18.96225477, 0.1873700837, 1.013381111, 5, 0.9703961326, true, true, 0.09373504185, 4},
      // the same at 0.0736, down the right wall and along the floor to its left corner
      {24.24097583, 0.1471112009, 2.598592199, 5, 0.9884552874, true, true, 0.07360560047, 5},
      // a tenth of a micrometre narrower at 0.0611, the left wall 0.12 below the mouth, clockwise,
      // the wire on the left, down, round the plate to that wall's top: the path comes up the
      // right wall past it
      {12.7462832, 0.1220211517, 3.049210736, 5, 0.9599499142, false, false, 0.06106057583, 6},
  };
  for (const openchain::SlotChain& row : rows) {
    const openchain::Case k = openchain::ThreadedAboveTheMouth(row);
    const openchain::Outcome out = RunOpenChain(k);
    EXPECT_EQ(out.why, "") << openchain::Describe(k);
    EXPECT_TRUE(out.refused) << openchain::Describe(k) << "\n" << out.printed;
  }
}

// Open chains of slotted plates drawn from seeds (see MakeOpenSlotCase), and seed 6469, entered
// on a slot's wall within the mouth's trim and ending at the other wall's top: every one cut
// within the tolerance of the chain's reachable edge, or refused naming a place; a plate with one
// slot has at most one feature gone across, and that narrower than the wire's path.
TEST(PathOpenChains, EveryOpenChainOfASlottedPlateIsCutOrRefusedWithAPlace) {
  static const std::regex named("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过");
  std::vector<uint32_t> seeds;
  for (uint32_t seed = 1; seed <= 800; ++seed) seeds.push_back(seed);
  seeds.push_back(6469);
  for (const uint32_t seed : seeds) {
    const openchain::Case k = openchain::MakeOpenSlotCase(seed);
    ::testing::ScopedTrace trace(__FILE__, __LINE__, "seed " + std::to_string(seed) + ": " + openchain::Describe(k));
    const openchain::Outcome out = RunOpenChain(k);
    std::string why = out.why;
    if (out.bridged > 1) why += "\n" + std::to_string(out.bridged) + " features named: " + out.printed;
    for (std::sregex_iterator m(out.printed.begin(), out.printed.end(), named), end; m != end; ++m)
      if (!(std::stod((*m)[1]) < std::stod((*m)[2]))) why += "\na feature named no narrower than the wire's path";
    EXPECT_EQ(why, "");
  }
}

}  // namespace
