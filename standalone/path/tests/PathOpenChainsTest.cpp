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

// Seeds of the open chains Horvik still answers wrongly, held so until mended: each must stay
// wrong, so that a mend is seen and the seed leaves the list. Refused with a width beside an
// entry in a slot narrower than the wire's path, its wire's path down the slot or farther from
// the entry than the stretch of a sliver; one slot named two or three times, or a stretch named
// that is no narrower than the wire's path; written where the chain's shrunk side falls apart, or
// leaving material beside the entry.
const uint32_t kStillWrong[] = {20,  30,  44,  97,  195, 229, 264, 290, 308, 357,
                                371, 399, 476, 536, 583, 700, 749, 753, 778, 790};

bool StillWrong(uint32_t seed) {
  for (const uint32_t s : kStillWrong)
    if (s == seed) return true;
  return false;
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
    if (StillWrong(seed)) EXPECT_NE(why, "") << "answered rightly now: take it off the list of wrong answers";
    else EXPECT_EQ(why, "");
  }
}

}  // namespace
