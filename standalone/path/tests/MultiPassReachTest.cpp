// Horvik's multi-pass road (CREATENTIMES3B's builder, then SENDCUTTASKNTIMES's look at the passes)
// over generated contours at and about the compensation: two or three passes, the finishing cut at
// the case's compensation (the rough cuts stand off by their allowances) or the rough cut there
// (the finishing cut nearer). Each pass is held to the reachable edge worked out on its own at
// that pass's offset: it keeps the offset from the drawn contour and leaves nothing the wire could
// remove there; where the send refuses, some pass's edge cannot be cut. A build that refuses
// every path fails it, as does one that lets a gouge or a pass stopping short through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/GeneratedContours.h"
#include "common/path/testing/ReachableEdge.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/NcTrack.h"
#include "standalone/path/tests/MultiPassTestUtil.h"
#include "standalone/path/tests/PathReachRun.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace {

namespace reach = kes::reach;

// How the passes stand: the allowance of each pass over the next, the last's none. finishAtComp:
// the last pass runs at the case's compensation, else the first does.
struct Scheme {
  const char* name;
  std::vector<double> allowances;
  bool finishAtComp;
};
const Scheme kSchemes[] = {
    {"two passes finishing at the compensation", {0.02, 0}, true},
    {"three passes finishing at the compensation", {0.03, 0.01, 0}, true},
    {"two passes roughing at the compensation", {0.01, 0}, false},
    {"three passes roughing at the compensation", {0.01, 0.01, 0}, false},
};

// The offset of each pass of the scheme at the case's compensation.
std::vector<double> PassOffsets(const Scheme& s, double comp) {
  double total = 0;
  for (double a : s.allowances) total += a;
  const double wire = s.finishAtComp ? comp : comp - total;
  std::vector<double> out;
  for (size_t i = 0; i < s.allowances.size(); ++i) {
    double d = wire;
    for (size_t k = i; k < s.allowances.size(); ++k) d += s.allowances[k];
    out.push_back(d);
  }
  return out;
}

// The case's path and its passes made by the scheme's builder: the path drawn from the case's
// threading point round its loop from the entry, and the passes built on it. Empty when made,
// else what went wrong.
struct MultiPassRun {
  std::vector<clearcase::V> loop;
  std::pair<double, double> thread;
  std::unique_ptr<CAcDbPath> source;
  CAcDbPathNTimes multi;
  bool hole = false;
};
std::string BuildMultiPass(const clearcase::Case& c, const Scheme& s, MultiPassRun& run) {
  run.loop = clearcase::FromEntry(c);
  const std::vector<PathStep> steps = pathreach::StepsRound(run.loop);
  run.thread = clearcase::ThreadAt(c, run.loop);
  run.source = MakePath(run.thread.first, run.thread.second, steps, true, c.right ? 2 : 1, c.comp * 1000);
  if (run.source->GetGePath()->GetCount() != static_cast<int>(steps.size())) return "a step the path did not take";
  // The part lies on the left of a counter-clockwise loop: the wire on its left cuts a hole.
  run.hole = (clearcase::Area2(run.loop) > 0) != c.right;
  const std::vector<double> offsets = PassOffsets(s, c.comp);
  CNcSettings settings = PlainMultiPassSettings(s.allowances, c.right ? 2 : 1, offsets.back(), run.hole);
  CAcDbPathNTimes& multi = run.multi;
  multi.SetSource(run.source.get());
  run.source->GetGePath()->GetStartPoint(multi.m_ptStart);
  multi.m_ptEnd = multi.m_ptStart;
  CNcPassTrackBuilder builder(settings);
  builder.SetPath(&multi);
  if (!builder.Build()) return "the builder made no passes";
  return "";
}

// The case cut with the scheme's passes and judged pass by pass; empty when right, else what went
// wrong. refused, when given, tells whether the send refused it; finding and named, what its check
// found and the offset of the wire's path it names; bridged, how many features it names as gone
// across.
std::string JudgeMultiPass(const clearcase::Case& c, const Scheme& s, bool* refused = nullptr,
                           passclear::Finding* finding = nullptr, double* named = nullptr, size_t* bridged = nullptr) {
  MultiPassRun made;
  const std::string unmade = BuildMultiPass(c, s, made);
  if (!unmade.empty()) return unmade;
  const std::vector<clearcase::V>& loop = made.loop;
  const std::pair<double, double>& t = made.thread;
  CAcDbPathNTimes& multi = made.multi;
  const bool hole = made.hole;
  const std::vector<double> offsets = PassOffsets(s, c.comp);
  const int last = static_cast<int>(offsets.size()) - 1;

  // The send's look: refused with a message naming the place, or let through.
  double d = 0, cx = 0, cy = 0;
  const passclear::Finding found = NcCheckMultiPassClearance(multi, d);
  const bool refuses = found.fault != passclear::Fault::None || NcLeadInCrossing(multi, cx, cy);
  if (refused) *refused = refuses;
  if (finding) *finding = found;
  if (named) *named = d;
  if (bridged) {
    double at = 0;
    *bridged = NcBridgedFeatures(multi, at).size();
  }

  reach::Contour drawn;
  for (const clearcase::V& v : loop) drawn.v.push_back({v.x, v.y, v.b});
  drawn.closed = true;
  const reach::Pt entry{loop[0].x, loop[0].y}, thread{t.first, t.second};
  const reach::Side side = c.right ? reach::Side::Right : reach::Side::Left;
  std::string why;
  if (refuses) {
    // Right when some pass has no edge it can go round.
    for (double o : offsets)
      if (reach::Judge(drawn, o, reach::ReachableEdge(drawn, side, o, entry, &thread), true, {}).empty()) return "";
    return std::string("refused ") + (found.fault == passclear::Fault::None ? "lead" : found.fault == passclear::Fault::TooNear ? "near" : "other") + " (" + std::to_string(found.x) + ", " + std::to_string(found.y) +
           "), though every pass can be cut";
  }
  if (multi.GetTrackCount() < last + 1) return "fewer tracks than passes";
  const bool backTrack = multi.GetTrackCount() > last + 1;
  for (int i = 0; i <= last; ++i) {
    // The pass: its track less the lead from where the one before ended, and the last less its
    // way back to the threading point.
    const CNcTrack* tr = multi.GetTrack(i);
    std::vector<reach::Vertex> run;
    bool lead = true;
    for (POSITION pos = tr->m_vertices.GetHeadPosition(); pos;) {
      const tagNcTrackVertex* v = tr->m_vertices.GetNext(pos);
      if (!lead) run.push_back({v->x, v->y, v->bulge});
      lead = false;
    }
    if (i == last && !run.empty() && (!hole || !backTrack)) run.pop_back();
    const double o = offsets[static_cast<size_t>(i)];
    const reach::Reach edge = reach::ReachableEdge(drawn, side, o, entry, &thread);
    const std::string w = reach::Judge(drawn, o, edge, false, {run});
    if (!w.empty()) why += "pass " + std::to_string(i) + " at " + std::to_string(o) + ": " + w + "\n";
  }
  return why;
}

// Arcs of the contour whose offset at some pass shrinks to under a micrometre or past its centre,
// each pass taking its own: the half-turn ends of a closed slot a micrometre wider than the
// wire's path, roughed at the compensation (the rough pass turns round each end's centre, the
// finishing passes round the end), walked from either end of a side; the dip of a wave of the compensation's radius, finished there
// (the rough passes go across it, the finishing pass reaches its bottom) or roughed there; a hole
// of a nearly full circle a micrometre wider than the compensation, roughed there (the rough pass
// turns round its centre, where its chord's offset ran into the part; the finishing passes go
// round it).
TEST(MultiPassReach, EachPassTakesTheArcsAtItsOwnOffset) {
  kes::ui::TestDriver driver;
  struct Row {
    clearcase::Case c;
    const Scheme& scheme;
  };
  const clearcase::Case slot{"0.401 wide at 0.2, half-turn ends, entered where an end meets a side",
                             {{4.469754464, -0.4635523913, 0}, {4.751018839, -3.268168681, 1},
                              {5.150017429, -3.22815462, 0}, {4.868753054, -0.4235383297, 1}},
                             0, 0, true, false, 0.2};
  // The same slot 0.201 wide at 0.1 (and 0.1893 wide at 0.0942) walked clockwise from where a side
  // meets an end: the end's arcs come first, and the rough pass's walls, turning back at the end's
  // centre, meet at the pass's seam.
  const clearcase::Case endFirst{"0.201 wide at 0.1, half-turn ends, entered where a side meets an end, clockwise",
                                 {{-11.25765303, -14.31555631, 0}, {-12.16228423, -13.80713143, 1},
                                  {-12.26076343, -13.9823537, 0}, {-11.35613224, -14.49077859, 1}},
                                 0, 0, false, true, 0.1};
  const clearcase::Case endFirstNarrow{"0.1893 wide at 0.0942, half-turn ends, entered where a side meets an end, clockwise",
                                       {{9.593639416, -5.557745733, 0}, {12.18043899, -5.615361609, 1},
                                        {12.1846549, -5.426078413, 0}, {9.597855327, -5.368462536, 1}},
                                       2, 0, false, true, 0.09416507049};
  const clearcase::Case wave{"waves, a dip of the compensation's radius",
                             {{0, 0, 0}, {5.698441546, 0, 0}, {5.698441546, 5, 0}, {3.698441546, 5, -1},
                              {2.818910988, 5, 1}, {2.618910988, 5, -1}, {2, 5, 0}, {0, 5, 0}},
                             6, 0.5, false, true, 0.1};
  const clearcase::Case circle{"hole: nearly full circle of 0.1 and a line of 0.001",
                               {{-5.554506632, -18.07726758, 399.9911951}, {-5.553520902, -18.07743591, 0}},
                               0, 0.5, true, false, 0.09899842379};
  const Row rows[] = {
      {slot, kSchemes[2]}, {slot, kSchemes[3]}, {endFirst, kSchemes[2]}, {endFirstNarrow, kSchemes[3]},
      {wave, kSchemes[0]}, {wave, kSchemes[1]},
      {wave, kSchemes[2]}, {circle, kSchemes[3]},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.c.name + ", " + row.scheme.name);
    bool refused = true;
    EXPECT_EQ(JudgeMultiPass(row.c, row.scheme, &refused), "");
    EXPECT_FALSE(refused);
  }
}

// Dips that vanish at a pass's offset, each half turn put into the builder in parts: the dips of
// waves a micrometre short of the compensation, or a micrometre over it under a rough pass
// standing off by its allowance, and notches in a straight edge. The pass goes where the bumps'
// offsets meet across a dip, and beside a straight edge round the circle of its own offset about
// the corner there, up to where that circle meets the bump's offset or the circle about the
// notch's other corner; the passes before the vanishing one (nearer the contour) still reach into
// the dip. Entered on the straight edge, at the dip's start and inside the dip, where the contour
// the builder takes begins and ends in the dip.
TEST(MultiPassReach, APassGoesRoundADipItCannotEnterAtItsOwnOffset) {
  kes::ui::TestDriver driver;
  struct Row {
    const char* family;
    uint32_t seed;  // the family's case: waves 13 a dip 0.199 at 0.2 beside the edge, entered on
                    // the edge; 22 a dip 0.201 at 0.2 beside the edge, entered inside it, clockwise
                    // on the right; 7 the same at the dip's start, on the left; 32 a dip 0.099 at
                    // 0.1 beside the edge, entered inside it, on the right; 10 a dip 0.101 at 0.1
                    // between two bumps, entered inside it. Bumps and notches 10 a notch 0.086 at
                    // 0.1 on the left; 32 notches and bumps of 0.04 to 0.18 at 0.2 on the right
    const Scheme& scheme;
  };
  const Row rows[] = {{"waves", 13, kSchemes[0]}, {"waves", 13, kSchemes[2]}, {"waves", 22, kSchemes[0]},
                      {"waves", 7, kSchemes[1]},  {"waves", 32, kSchemes[2]}, {"waves", 10, kSchemes[0]},
                      {"bumps and notches", 10, kSchemes[2]}, {"bumps and notches", 32, kSchemes[1]}};
  for (const Row& row : rows) {
    const reachcase::Family* family = nullptr;
    for (const reachcase::Family& f : reachcase::kFamilies)
      if (std::string(f.name) == row.family) family = &f;
    ASSERT_NE(family, nullptr);
    const clearcase::Case c = reachcase::MakeFamilyCase(*family, row.seed);
    SCOPED_TRACE(clearcase::Describe(c) + ", " + row.scheme.name);
    bool refused = true;
    EXPECT_EQ(JudgeMultiPass(c, row.scheme, &refused), "");
    EXPECT_FALSE(refused);
  }
}

// A pass farther out than the wire offset with nothing of the contour's scrap side at its own
// offset: holes a micrometre wider than the finishing cut's path (a square, a triangle) finished
// at the compensation, where the rough passes have no room, and a square a micrometre narrower
// than the compensation's path roughed there. The send refuses, naming a point of the hole and
// the path of the pass that has no room.
TEST(MultiPassReach, APassWithNoRoomAtItsOffsetIsRefusedWithThePlace) {
  kes::ui::TestDriver driver;
  struct Row {
    clearcase::Case c;
    const Scheme& scheme;
    double namedOffset;
  };
  const clearcase::Case square{"hole: square 0.202",
                               {{-15.66701413, -18.19182063, 0}, {-15.83404725, -18.30541613, 0},
                                {-15.72045176, -18.47244925, 0}, {-15.55341864, -18.35885375, 0}},
                               1, 0.5, true, false, 0.1};
  const clearcase::Case triangle{"hole: triangle about a circle of 0.101",
                                 {{-14.22070969, -8.087066171, 0}, {-13.92808755, -7.895273877, 0},
                                  {-14.24049562, -7.737751819, 0}},
                                 0, 0.5, true, false, 0.1};
  const clearcase::Case roughed{"hole: square 0.1525 at 0.0773",
                                {{11.45804443, -17.17682501, 0}, {11.37225775, -17.30535982, 0},
                                 {11.50079255, -17.3911465, 0}, {11.58657923, -17.26261169, 0}},
                                3, 0, false, true, 0.07726666578};
  const Row rows[] = {
      {square, kSchemes[0], 0.12}, {square, kSchemes[1], 0.14}, {triangle, kSchemes[0], 0.12},
      {triangle, kSchemes[1], 0.14}, {roughed, kSchemes[2], 0.07726666578},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.c.name + ", " + row.scheme.name);
    bool refused = false;
    passclear::Finding f;
    double named = 0;
    EXPECT_EQ(JudgeMultiPass(row.c, row.scheme, &refused, &f, &named), "");
    ASSERT_TRUE(refused);
    EXPECT_EQ(f.fault, passclear::Fault::TooNear);
    EXPECT_LT(clearcase::DistanceToLoop(row.c.contour, f.x, f.y), 1e-6) << f.x << "," << f.y;
    EXPECT_NEAR(named, row.namedOffset, 1e-9);
  }
}

// An open slot a micrometre narrower than the path of the pass at the compensation, entered on its
// wall or floor, threaded inside it, finished there (every pass too wide for the slot) or roughed
// there (the finishing passes fit): no pass too wide can be in the slot, and each goes across its
// mouth, reached up the slot, while those that fit go down it. The send lets the passes through
// (it refused the entry, then the way back to the threading point down the slot), each held to
// the edge at its offset, and the slot is named once as gone across where the finishing cut's
// path is too wide for it. Entered on the floor's middle, both halves of the floor collapse, and
// the loop the walls leave runs over the pass's seam; entered on a wall the walk leaves the slot
// by, the floor collapses near the pass's end.
TEST(MultiPassReach, AnOpenSlotEnteredInsideIsCutAcrossItsMouth) {
  kes::ui::TestDriver driver;
  const reachcase::Family* slot = nullptr;
  for (const reachcase::Family& f : reachcase::kFamilies)
    if (std::string(f.name) == "slot") slot = &f;
  ASSERT_NE(slot, nullptr);
  // The plate's edges: 3 the right wall (down), 4 the floor (leftwards), 5 the left wall (up).
  const clearcase::Case floorMiddle{"open slot 0.399 at 0.2, the floor's middle, clockwise",
                                    clearcase::SlotPlate(0.399, 2.83141201), 4, 0.5, false, false, 0.2};
  const clearcase::Case leftWall{"open slot 0.399 at 0.2, the left wall 0.79 below the mouth, counter-clockwise",
                                 clearcase::SlotPlate(0.399, 4.18739575), 5, 0.8120380866, true, true, 0.2};
  const clearcase::Case rightWall{"open slot 0.199 at 0.1, the right wall 0.43 below the mouth, clockwise",
                                  clearcase::SlotPlate(0.199, 1.64062224), 3, 0.2624800787, false, false, 0.1};
  struct Row {
    clearcase::Case c;
    const Scheme& scheme;
    size_t bridged;  // the slot named where the finishing cut goes across it
  };
  const Row rows[] = {
      // The family's cases: seed 6 the floor by its left corner at 0.1, 7 the left wall's middle at
      // 0.2, 39 the left wall 1.15 below the mouth at 0.2.
      {reachcase::MakeFamilyCase(*slot, 6), kSchemes[0], 1},
      {reachcase::MakeFamilyCase(*slot, 7), kSchemes[1], 1},
      {reachcase::MakeFamilyCase(*slot, 39), kSchemes[0], 1},
      {floorMiddle, kSchemes[0], 1},
      {floorMiddle, kSchemes[2], 0},
      {leftWall, kSchemes[1], 1},
      {rightWall, kSchemes[0], 1},
      {rightWall, kSchemes[3], 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(clearcase::Describe(row.c) + ", " + row.scheme.name);
    bool refused = true;
    size_t bridged = 0;
    EXPECT_EQ(JudgeMultiPass(row.c, row.scheme, &refused, nullptr, nullptr, &bridged), "");
    EXPECT_FALSE(refused);
    EXPECT_EQ(bridged, row.bridged);
  }
}

// A rough pass is held to its own offset, not to the finishing cut's: the passes of a square hole
// and of a square outline, as built, are let through; one pass brought nearer the contour than its
// offset (every point but its lead from the pass before moved towards the square's sides), though
// still farther than the compensation, is refused, naming a point of the square and that pass's
// offset.
TEST(MultiPassReach, ARoughPassCuttingIntoItsAllowanceIsRefusedWithItsOffset) {
  kes::ui::TestDriver driver;
  const double h = 1;  // the square's half side, about the origin
  const std::vector<clearcase::V> square{{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
  const clearcase::Case hole{"hole: square 2", square, 0, 0.5, true, false, 0.1};
  const clearcase::Case outline{"outline: square 2", square, 0, 0.5, true, true, 0.1};
  struct Row {
    const clearcase::Case& c;
    const Scheme& scheme;
    int track;       // the pass brought nearer
    double nearer;   // by this much
    double offset;   // the pass's own offset
  };
  const Row rows[] = {
      {hole, kSchemes[0], 0, 0.01, 0.12},    {hole, kSchemes[1], 1, 0.005, 0.11},
      {outline, kSchemes[0], 0, 0.01, 0.12}, {outline, kSchemes[1], 0, 0.02, 0.14},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.c.name + ", " + row.scheme.name + ", pass " + std::to_string(row.track));
    bool refused = true;
    ASSERT_EQ(JudgeMultiPass(row.c, row.scheme, &refused), "");
    EXPECT_FALSE(refused);

    MultiPassRun run;
    ASSERT_EQ(BuildMultiPass(row.c, row.scheme, run), "");
    CNcTrack* tr = run.multi.GetTrack(row.track);
    ASSERT_NE(tr, nullptr);
    // The pass's sides stand h - offset (a hole) or h + offset from the centre: scaled about it.
    const double from = run.hole ? h - row.offset : h + row.offset;
    const double k = (from + (run.hole ? row.nearer : -row.nearer)) / from;
    POSITION pos = tr->m_vertices.GetHeadPosition();
    tr->m_vertices.GetNext(pos);
    while (pos) {
      tagNcTrackVertex* v = tr->m_vertices.GetNext(pos);
      v->x *= k;
      v->y *= k;
    }
    double named = 0;
    const passclear::Finding f = NcCheckMultiPassClearance(run.multi, named);
    EXPECT_EQ(f.fault, passclear::Fault::TooNear);
    EXPECT_LT(clearcase::DistanceToLoop(square, f.x, f.y), 1e-6) << f.x << "," << f.y;
    EXPECT_NEAR(named, row.offset, 1e-9);
  }
}

// A dip of the compensation's own radius where the straight edge beside it meets it at a corner,
// the contour the builder takes beginning or ending there: the pass at the dip's radius reaches
// its centre and the rough pass goes round the corner's circle. Entered inside the dip (waves 26,
// two passes), the rough pass ends where the corner's circle meets the bump's offset and the
// finishing pass starts at the dip's centre with the bump's offset: the lead from one to the
// other keeps the compensation from the corner. Entered at the corner (waves 36,
// every scheme), the pass at the dip's radius still comes up to its centre between the bump's
// offset and the edge's (its last tangent, from the centre down to the edge's offset, met the
// edge's offset round the seam). Each pass is held to its edge, and every lead from one pass to
// the next, as well as the passes, keeps the finishing cut's offset from the contour.
TEST(MultiPassReach, ADipOfTheCompensationsRadiusAtTheContoursEndIsReachedAndLedTo) {
  kes::ui::TestDriver driver;
  const reachcase::Family* waves = nullptr;
  for (const reachcase::Family& f : reachcase::kFamilies)
    if (std::string(f.name) == "waves") waves = &f;
  ASSERT_NE(waves, nullptr);
  struct Row {
    uint32_t seed;
    int scheme;  // of kSchemes
  };
  const Row rows[] = {{26, 0}, {36, 0}, {36, 1}, {36, 2}, {36, 3}};
  for (const Row& row : rows) {
    const clearcase::Case c = reachcase::MakeFamilyCase(*waves, row.seed);
    const Scheme& s = kSchemes[row.scheme];
    SCOPED_TRACE(clearcase::Describe(c) + ", " + s.name);
    bool refused = true;
    EXPECT_EQ(JudgeMultiPass(c, s, &refused), "");
    EXPECT_FALSE(refused);

    MultiPassRun run;
    ASSERT_EQ(BuildMultiPass(c, s, run), "");
    const int passes = static_cast<int>(s.allowances.size());
    ASSERT_GE(run.multi.GetTrackCount(), passes);
    reach::Contour drawn;
    for (const clearcase::V& v : run.loop) drawn.v.push_back({v.x, v.y, v.b});
    // The passes after the first, each with its lead from where the one before ended (the first
    // comes in from the threading point, and the last goes back to it).
    reach::Path led;
    for (int i = 1; i < passes; ++i) {
      const CNcTrack* tr = run.multi.GetTrack(i);
      std::vector<reach::Vertex> way;
      for (POSITION pos = tr->m_vertices.GetHeadPosition(); pos;) {
        const tagNcTrackVertex* v = tr->m_vertices.GetNext(pos);
        way.push_back({v->x, v->y, v->bulge});
      }
      if (i == passes - 1 && run.multi.GetTrackCount() == passes) way.pop_back();
      led.push_back(way);
    }
    // Held to a tenth of a micrometre: the passes stand off by their allowances, and a lead has no
    // rounding to allow for.
    EXPECT_EQ(reach::CheckClearance(drawn, PassOffsets(s, c.comp).back(), led, 1e-4), "");
  }
}

// Cases the multi-pass road still answers wrongly, held so until mended: each must stay wrong, so
// that a mend is seen and the case leaves the list. None is now.
struct Open {
  const char* family;
  uint32_t seed;
  int scheme;  // of kSchemes
};
const std::vector<Open> kStillWrong = {};

bool StillWrong(const std::string& family, uint32_t seed, int scheme) {
  for (const Open& o : kStillWrong)
    if (family == o.family && seed == o.seed && scheme == o.scheme) return true;
  return false;
}

// The generated families named, each case cut by every scheme: pass by pass held to the edge at
// its offset, or refused where some pass has no edge it can go round.
void CutFamilies(const std::vector<std::string>& names) {
  for (const reachcase::Family& f : reachcase::kFamilies) {
    const std::string name = f.name;
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      const clearcase::Case c = reachcase::MakeFamilyCase(f, seed);
      for (int k = 0; k < static_cast<int>(std::size(kSchemes)); ++k) {
        ::testing::ScopedTrace trace(__FILE__, __LINE__, name + " seed " + std::to_string(seed) + ", " +
                                                              kSchemes[k].name + ": " + clearcase::Describe(c));
        const std::string why = JudgeMultiPass(c, kSchemes[k]);
        if (StillWrong(name, seed, k)) EXPECT_NE(why, "") << "answered rightly now: take it off the list of wrong answers";
        else EXPECT_EQ(why, "");
      }
    }
  }
}

TEST(MultiPassReach, HolesSlotsAndWavesAreCutPassByPassOrRefusedWhereAPassCannotBe) {
  kes::ui::TestDriver driver;
  CutFamilies({"small hole", "slot", "waves"});
}

// The same for bumps and notches, inner corners, outlines sharing a vertex, figure-eights and half
// turns.
TEST(MultiPassReach, CornersNotchesAndSelfTouchingContoursAreCutPassByPassOrRefused) {
  kes::ui::TestDriver driver;
  CutFamilies({"bumps and notches", "inner corner", "shared vertex", "figure-eight", "half turns"});
}

}  // namespace
