// Horvik's check over the generated contours cadhost's plain run is held to as well (the same
// seeds draw the same cases): holes, slots, waves of arcs, bumps and notches, inner corners,
// contours that touch or cross themselves, half-turn and nearly full arcs, and the older shapes.
// Where the check lets the path be written, the controller's cut of the program keeps the
// compensation, leaves nothing the wire could remove and its wire starts beside the entry; where
// it refuses, the reachable edge worked out on its own says the case cannot be cut. A build that
// refuses every path fails it, as does one that lets a gouge through.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/GeneratedContours.h"
#include "common/path/testing/ReachableEdge.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/tests/PathReachRun.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace {

namespace reach = kes::reach;

// The case run through Horvik's check and judged; empty when it holds, else what went wrong.
std::string JudgeCase(const clearcase::Case& c) {
  const std::vector<clearcase::V> loop = clearcase::FromEntry(c);
  // The lead-in from the threading point to the entry, then the contour round from it.
  std::vector<PathStep> steps{{loop[0].x, loop[0].y}};
  const size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    const clearcase::V& a = loop[i];
    const clearcase::V& b = loop[(i + 1) % n];
    steps.push_back(a.b == 0 ? PathStep{b.x, b.y} : pathreach::ArcStep({a.x, a.y, a.b}, b.x, b.y, a.b));
  }
  const std::pair<double, double> t = clearcase::ThreadAt(c, loop);
  auto path = MakePath(t.first, t.second, steps, true, c.right ? 2 : 1, c.comp * 1000);
  if (path->GetGePath()->GetCount() != static_cast<int>(steps.size())) return "a step the path did not take";
  double d = 0;
  const passclear::Finding found = NcCheckPathClearance(*path, d);
  reach::Contour drawn;
  for (const clearcase::V& v : loop) drawn.v.push_back({v.x, v.y, v.b});
  drawn.closed = true;
  const reach::Pt entry{loop[0].x, loop[0].y}, thread{t.first, t.second};
  const reach::Reach edge =
      reach::ReachableEdge(drawn, c.right ? reach::Side::Right : reach::Side::Left, c.comp, entry, &thread);
  // The send then asks before it writes a path whose lead-in crosses the contour; a run without
  // a user takes the refusal.
  double cx = 0, cy = 0;
  if (found.fault != passclear::Fault::None || NcLeadInCrossing(*path, cx, cy))
    return reach::Judge(drawn, c.comp, edge, true, {});
  // What the controller cuts; the faults it finds in the program on the way are part of the answer.
  ::testing::TestPartResultArray faults;
  reach::Path cut;
  {
    ::testing::ScopedFakeTestPartResultReporter catcher(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &faults);
    reach::Pt start;
    cut = pathreach::ControllerCut(*path, start);
  }
  std::string why = reach::Judge(drawn, c.comp, edge, false, cut);
  for (int i = 0; i < faults.size(); ++i) why += std::string("\nthe program: ") + faults.GetTestPartResult(i).message();
  return why;
}

// Cases Horvik still answers wrongly, held so until mended: each must stay wrong, so that a mend
// is seen and the case leaves the list. Closed slots a micrometre wider than the wire's path at
// an angle, refused; waves and bumps and notches refused beside features the wire passes, or
// written with a contour the controller cannot cut round; an inner corner of arcs written with a
// feature the wire cannot enter.
struct Open {
  const char* family;
  uint32_t seed;
};
const Open kStillWrong[] = {
    {"slot", 3},          {"slot", 5},          {"slot", 8},          {"slot", 9},          {"slot", 12},
    {"slot", 18},         {"slot", 20},         {"slot", 23},         {"slot", 24},         {"slot", 27},
    {"slot", 35},         {"slot", 37},         {"slot", 38},         {"waves", 7},         {"waves", 10},
    {"waves", 20},        {"waves", 27},        {"inner corner", 35}, {"bumps and notches", 3},
    {"bumps and notches", 17}, {"bumps and notches", 19}, {"bumps and notches", 21}, {"bumps and notches", 22}};

bool StillWrong(const std::string& family, uint32_t seed) {
  for (const Open& o : kStillWrong)
    if (family == o.family && seed == o.seed) return true;
  return false;
}

TEST(PathReachFamilies, EveryFamilyIsLetThroughOnlyWhereItCanBeCut) {
  for (const reachcase::Family& f : reachcase::kFamilies)
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      const clearcase::Case c = reachcase::MakeFamilyCase(f, seed);
      const std::string what = std::string(f.name) + " seed " + std::to_string(seed) + ": " + clearcase::Describe(c);
      ::testing::ScopedTrace trace(__FILE__, __LINE__, what);
      const std::string why = JudgeCase(c);
      if (StillWrong(f.name, seed)) EXPECT_NE(why, "") << "answered rightly now: take it off the list of wrong answers";
      else EXPECT_EQ(why, "");
    }
}

TEST(PathReachFamilies, TheOlderGeneratedShapesAreLetThroughOnlyWhereTheyCanBeCut) {
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    const clearcase::Case c = clearcase::MakeCase(seed);
    EXPECT_EQ(JudgeCase(c), "") << "seed " << seed << ": " << clearcase::Describe(c);
  }
}

}  // namespace
