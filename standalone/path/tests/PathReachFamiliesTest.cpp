// Horvik's check over the generated contours cadhost's plain run is held to as well (the same
// seeds draw the same cases): holes, slots, waves of arcs, bumps and notches, inner corners,
// contours that touch or cross themselves, half-turn and nearly full arcs, and the older shapes.
// Where the check lets the path be written, the controller's cut of the program keeps the
// compensation, leaves nothing the wire could remove and its wire starts beside the entry; where
// it refuses, the reachable edge worked out on its own says the case cannot be cut. Both at the
// compensation the program carries, in whole micrometres. A build that refuses every path fails
// it, as does one that lets a gouge through.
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

// The compensation the controller cuts a program at: the program's compensation word carries
// whole micrometres (half a micrometre rounded away from nought), and the wire stands that far off
// the contour. The edge its wire can reach is the edge at that compensation.
double ProgramCompensation(double comp) { return std::round(comp * 1000) / 1000; }

// The case run through Horvik's check and judged; empty when it holds, else what went wrong.
// refused, when given, tells whether the check (or the lead-in's crossing) refused the path.
std::string JudgeCase(const clearcase::Case& c, bool* refused = nullptr) {
  const std::vector<clearcase::V> loop = clearcase::FromEntry(c);
  // The lead-in from the threading point to the entry, then the contour round from it.
  const std::vector<PathStep> steps = pathreach::StepsRound(loop);
  const std::pair<double, double> t = clearcase::ThreadAt(c, loop);
  auto path = MakePath(t.first, t.second, steps, true, c.right ? 2 : 1, c.comp * 1000);
  if (path->GetGePath()->GetCount() != static_cast<int>(steps.size())) return "a step the path did not take";
  double d = 0;
  const passclear::Finding found = NcCheckPathClearance(*path, d);
  const double comp = ProgramCompensation(c.comp);
  reach::Contour drawn;
  for (const clearcase::V& v : loop) drawn.v.push_back({v.x, v.y, v.b});
  drawn.closed = true;
  const reach::Pt entry{loop[0].x, loop[0].y}, thread{t.first, t.second};
  const reach::Reach edge =
      reach::ReachableEdge(drawn, c.right ? reach::Side::Right : reach::Side::Left, comp, entry, &thread);
  // The send then asks before it writes a path whose lead-in crosses the contour; a run without
  // a user takes the refusal.
  double cx = 0, cy = 0;
  const bool refuses = found.fault != passclear::Fault::None || NcLeadInCrossing(*path, cx, cy);
  if (refused) *refused = refuses;
  if (refuses) return reach::Judge(drawn, comp, edge, true, {});
  // What the controller cuts; the faults it finds in the program on the way are part of the answer.
  ::testing::TestPartResultArray faults;
  reach::Path cut;
  {
    ::testing::ScopedFakeTestPartResultReporter catcher(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &faults);
    reach::Pt start;
    cut = pathreach::ControllerCut(*path, start);
  }
  std::string why = reach::Judge(drawn, comp, edge, false, cut);
  for (int i = 0; i < faults.size(); ++i) why += std::string("\nthe program: ") + faults.GetTestPartResult(i).message();
  return why;
}

// Cases Horvik still answers wrongly, held so until mended: each must stay wrong, so that a mend
// is seen and the case leaves the list.
struct Open {
  const char* family;
  uint32_t seed;
};
const std::vector<Open> kStillWrong = {};

// Seeds beyond the run's forty that a run over seeds 41 to 300 found answered wrongly, run as
// well: inner corners between arcs entered at or just past the corner; open slots a micrometre
// narrower than the wire's path; holes exactly as small as the compensation; waves whose dips are
// a micrometre short of the compensation's radius or of that radius, cut inside and entered
// beside a dip or on it, and cut outside entered on a bump of such a radius.
constexpr Open kFoundBeyond[] = {
    {"inner corner", 53},  {"inner corner", 147}, {"inner corner", 165}, {"inner corner", 168},
    {"inner corner", 172}, {"inner corner", 182}, {"inner corner", 187}, {"inner corner", 253},
    {"inner corner", 269}, {"slot", 107},          {"slot", 114},          {"small hole", 115},
    {"small hole", 254},
    {"waves", 58},  {"waves", 65},  {"waves", 73},  {"waves", 81},  {"waves", 90},  {"waves", 112}, {"waves", 115},
    {"waves", 126}, {"waves", 136}, {"waves", 142}, {"waves", 148}, {"waves", 157}, {"waves", 161}, {"waves", 172},
    {"waves", 183}, {"waves", 193}, {"waves", 198}, {"waves", 214}, {"waves", 219}, {"waves", 229}, {"waves", 237},
    {"waves", 270}, {"waves", 271}, {"waves", 276}, {"waves", 287}, {"waves", 299}};

bool StillWrong(const std::string& family, uint32_t seed) {
  for (const Open& o : kStillWrong)
    if (family == o.family && seed == o.seed) return true;
  return false;
}

TEST(PathReachFamilies, EveryFamilyIsLetThroughOnlyWhereItCanBeCut) {
  auto run = [](const reachcase::Family& f, uint32_t seed) {
    const clearcase::Case c = reachcase::MakeFamilyCase(f, seed);
    const std::string what = std::string(f.name) + " seed " + std::to_string(seed) + ": " + clearcase::Describe(c);
    ::testing::ScopedTrace trace(__FILE__, __LINE__, what);
    const std::string why = JudgeCase(c);
    if (StillWrong(f.name, seed)) EXPECT_NE(why, "") << "answered rightly now: take it off the list of wrong answers";
    else EXPECT_EQ(why, "");
  };
  for (const reachcase::Family& f : reachcase::kFamilies) {
    for (uint32_t seed = 1; seed <= 40; ++seed) run(f, seed);
    for (const Open& o : kFoundBeyond)
      if (std::string(f.name) == o.family) run(f, o.seed);
  }
}

// A plate whose top edge carries a dip of a radius the compensation has to a fraction of a
// nanometre, where the compensation is not a whole micrometre (seed 115 of the waves), cut inside.
// Written with its compensation rounded up (93.735 um as 94), the dip is a quarter micrometre too
// small for the controller's wire, which cuts round it: held to the edge at the compensation the
// program carries, nothing is left (held to the edge at 93.735 um, the dip's ends were 2.1 um
// beyond it). Rounded down (93.4 um as 93), the wire goes into the dip, and is held to that.
TEST(PathReachFamilies, ADipOfAFractionalCompensationsRadiusIsHeldToTheWrittenCompensation) {
  const std::vector<clearcase::V> plate{{0, 0, 0},
                                        {7.083449769, 0, 0},
                                        {7.083449769, 5, 0},
                                        {5.083449769, 5, -1},
                                        {3.883699507, 5, 1},
                                        {3.696229423, 5, -1},
                                        {2.189470084, 5, 1},
                                        {2, 5, 0},
                                        {0, 5, 0}};
  for (const double comp : {0.09373504185, 0.0934}) {
    const clearcase::Case c{"dip of the compensation's radius", plate, 4, 0, false, true, comp, {}};
    SCOPED_TRACE(clearcase::Describe(c));
    bool refused = true;
    EXPECT_EQ(JudgeCase(c, &refused), "");
    EXPECT_FALSE(refused);
  }
}

// Closed slots at an angle, as drawn (to the tenth of a nanometre), a micrometre wider than the
// wire's path (cut) or narrower (refused): square ends entered mid-side and at a corner, half-turn
// ends entered where an end meets a side or on an end, each way round and on either side. The
// wire's path of the wider ones is a strip a micrometre wide, whose ends the offset leaves open,
// and which runs on to the centres of half-turn ends.
TEST(PathReachFamilies, ClosedSlotsAtAnAngleAreCutWhereTheWireFitsAndRefusedWhereItDoesNot) {
  struct Row {
    clearcase::Case c;
    bool written;
  };
  const Row rows[] = {
      {{"0.401 wide at 0.2, entered mid-side",
        {{16.74988052, -19.41700149, 0}, {17.91230086, -20.25359806, 0}, {18.14654323, -19.92812685, 0},
         {16.9841229, -19.09153027, 0}},
        1, 0.5, false, true, 0.2},
       true},
      {{"0.401 wide at 0.2, entered at a corner",
        {{15.85172365, 15.71787832, 0}, {16.983606, 16.85811677, 0}, {16.69901531, 17.14062188, 0},
         {15.56713295, 16.00038343, 0}},
        1, 0, true, false, 0.2},
       true},
      {{"0.201 wide at 0.1, entered along a side",
        {{10.00545167, 14.08932271, 0}, {8.887253173, 12.16832751, 0}, {9.060966409, 12.0672102, 0},
         {10.1791649, 13.9882054, 0}},
        1, 0.562227058, true, false, 0.1},
       true},
      {{"0.16 wide at 0.0794, entered mid-side",
        {{17.44634131, -19.44436605, 0}, {14.67932073, -18.06880482, 0}, {14.60821658, -18.2118349, 0},
         {17.37523717, -19.58739613, 0}},
        2, 0.5, false, true, 0.07936457822},
       true},
      {{"0.401 wide at 0.2, half-turn ends, entered where an end meets a side",
        {{4.469754464, -0.4635523913, 0}, {4.751018839, -3.268168681, 1}, {5.150017429, -3.22815462, 0},
         {4.868753054, -0.4235383297, 1}},
        0, 0, true, false, 0.2},
       true},
      {{"0.201 wide at 0.1, half-turn ends, entered where an end meets a side",
        {{-11.25765303, -14.31555631, 0}, {-12.16228423, -13.80713143, 1}, {-12.26076343, -13.9823537, 0},
         {-11.35613224, -14.49077859, 1}},
        0, 0, false, true, 0.1},
       true},
      {{"0.201 wide at 0.1, half-turn ends, entered on an end",
        {{7.448883424, -11.15818548, 0}, {9.890450492, -6.900120601, 1}, {9.716081762, -6.800137872, 0},
         {7.274514694, -11.05820275, 1}},
        3, 0.2476873597, true, false, 0.1},
       true},
      {{"0.399 wide at 0.2, entered mid-side",
        {{-1.862030292, 18.90404444, 0}, {-6.093699989, 15.44597413, 0}, {-5.841222054, 15.13701476, 0},
         {-1.609552357, 18.59508507, 0}},
        2, 0.5, false, true, 0.2},
       false},
      {{"0.313 wide at 0.157, half-turn ends, entered where an end meets a side",
        {{-12.48314436, 14.82248271, 0}, {-12.9472851, 18.59070459, 1}, {-13.25787132, 18.55244895, 0},
         {-12.79373059, 14.78422708, 1}},
        1, 0, false, true, 0.1569666854},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(clearcase::Describe(row.c));
    bool refused = false;
    EXPECT_EQ(JudgeCase(row.c, &refused), "");
    EXPECT_EQ(refused, !row.written);
  }
}

TEST(PathReachFamilies, TheOlderGeneratedShapesAreLetThroughOnlyWhereTheyCanBeCut) {
  // Beyond the run's 150, the seeds cadhost's run keeps for necks a micrometre or a fraction of one
  // narrower than the wire's path (the pass through them keeps the compensation within the
  // tolerance of both walls).
  std::vector<uint32_t> seeds{1400, 2398};
  for (uint32_t seed = 1; seed <= 150; ++seed) seeds.push_back(seed);
  for (uint32_t seed : seeds) {
    const clearcase::Case c = clearcase::MakeCase(seed);
    EXPECT_EQ(JudgeCase(c), "") << "seed " << seed << ": " << clearcase::Describe(c);
  }
}

}  // namespace
