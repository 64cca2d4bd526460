// The closed outlines of common/path/testing/TaperOutlines.h as newer taper paths of one taper
// angle, computed and checked as the new-path and edit commands do (the path's regeneration, then
// what it goes through before it is kept): compensation 0.1 outside, one cut, 20 high; each
// outline at its angles, V-notches at steep angles, and tab parts cut once on their own at an
// allowance beyond the compensation or with the cut. Each answer, as the taper sender writes its
// task, is held to the taper oracle at each face: a
// refusal only where the cut cannot be made, the wire keeping its distance from the part at every
// height and leaving nothing it could reach (a tab part's cut each pass at its own distance); the
// cases still answered wrongly are listed. And the check a newer path of one taper angle goes
// through judges the wire between its faces by the lean of its angle over its height: passes
// paired out of step over most of the contour are judged too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/path/testing/BridgedNames.h"
#include "common/path/testing/TaperEdge.h"
#include "common/path/testing/TaperOutlines.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/taper/tests/TaperAllowanceVerdict.h"
#include "plugin/taper/tests/TaperOraclePasses.h"
#include "plugin/taper/tests/TaperWrittenPasses.h"
#include "plugin/taper/tests/TaperPathFixture.h"
#include "plugin/trackgen/TaperPassClearance.h"

namespace {

using namespace kes::outlines;

constexpr double kComp = 0.1;

struct NewCase {
  std::string name;
  double angle;
  double tab = 0;    // the tab part's length, cut once on its own after the first cut (0: none)
  double extra = 0;  // its allowance beyond the compensation
  bool once = true;  // the tab part cut once on its own; else with each cut, after the rest of it
};

// Every outline at each of its angles, the circular segment also drawn from a corner of its chord;
// V-notches at steep angles (the notch closes at the face
// where the part is largest and is gone across at both faces); tab parts cut once at an
// allowance of 0.05 over a gear's closing root corner, tip and the root corner before them, over
// a flank and the root after it, and over the circular segment's corner; and the same tab parts
// cut with the cut at the compensation (the cut split where the tab part starts, within a root
// arc, at the corner its faces' arcs meet a flank, or on a flank).
std::vector<NewCase> Cases() {
  std::vector<NewCase> out;
  for (const OutlineRow& r : OutlineRows())
    for (double angle : r.angles) out.push_back({r.outline.name, angle});
  for (const OutlineRow& r : NotchedGearRows())
    for (double angle : r.angles) out.push_back({r.outline.name, angle});
  for (const OutlineRow& r : CornerStartedRows())
    for (double angle : r.angles) out.push_back({r.outline.name, angle});
  for (const char* notch : {"notch45", "notch60"})
    for (double angle : {10, -10, 15, -15}) out.push_back({notch, angle});
  const NewCase tabs[] = {{"6-tooth gear", 3, 12, 0.05},  {"6-tooth gear", -3, 12, 0.05}, {"6-tooth gear", -3, 15, 0.05},
                          {"8-tooth gear", -3, 15, 0.05}, {"10-tooth gear", 3, 3, 0.05},  {"10-tooth gear", -3, 8, 0.05},
                          {"segment of R5", 3, 6, 0.05},  {"segment of R5", -3, 4.32, 0.05}};
  out.insert(out.end(), std::begin(tabs), std::end(tabs));
  // The same tab parts cut with the cut at the compensation, each split where the one cut ends.
  for (NewCase tab : tabs) {
    tab.extra = 0;
    tab.once = false;
    out.push_back(tab);
  }
  return out;
}

std::string Name(const NewCase& c) {
  std::string name;
  for (char ch : c.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  name += (c.angle < 0 ? "_minus" : "_plus") + std::to_string(int(std::lround(std::fabs(c.angle))));
  if (c.tab > 0) name += (c.once ? "_once" : "_tab") + std::to_string(int(std::lround(c.tab * 100)));
  return name;
}

std::string CaseName(const ::testing::TestParamInfo<NewCase>& info) { return Name(info.param); }

// The cases the newer path is still answered wrongly on (none now). A case answered rightly must
// come off the list.
const std::set<std::string> kStillWrong = {};

Outline Named(const std::string& name) {
  for (const std::vector<OutlineRow>& rows : {OutlineRows(), NotchedGearRows(), CornerStartedRows()})
    for (const OutlineRow& r : rows)
      if (r.outline.name == name) return r.outline;
  ADD_FAILURE() << "no outline " << name;
  return {};
}

// The outline as a newer taper path of one angle: the part grows towards the upper face at a
// positive angle (the negative kind, cut outside), shrinks at a negative one.
CAcDbPath4AxisNew* OutlinePath(const Outline& o, const NewCase& c) {
  CAcDbPath4AxisNew* p = taperfix::NewPath(c.angle > 0 ? kTaperNegative : kTaperPositive);
  p->m_GY_nOffsetType = 2;  // right of the counter-clockwise outline: outside
  p->m_GY_bIsNeiKong = false;
  p->m_GY_doOffset = kComp;
  p->m_zd_doh = kHeight;
  p->m_zd_doAngle = std::fabs(c.angle);
  p->m_GY_doTaiJie = c.tab;
  p->m_GY_bTaiJieOneTime = c.tab > 0 && c.once;
  p->m_GY_doOffsetOfTaiJie = c.extra;
  const kes::reach::Contour contour = OracleContour(o);
  taperfix::Curves curves;
  const size_t n = contour.v.size();
  for (size_t i = 0; i < n; ++i)
    curves.Bulged({contour.v[i].x, contour.v[i].y}, {contour.v[(i + 1) % n].x, contour.v[(i + 1) % n].y},
                  contour.v[i].bulge);
  CCurveHelper::MoveList_Curve(curves.curves, p->m_listCurve);
  CCurveHelper::MoveList_Bool(curves.flags, p->m_listCurveDir);
  p->m_ptStartLower = p->m_ptStartUpper = p->m_ptEndLower = p->m_ptEndUpper = AcGePoint2d(o.hole.x, o.hole.y);
  return p;
}

class TaperNewOutline : public HostSessionTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(TaperNewOutline, CutHeldToTheOracle) {
  const NewCase& c = GetParam();
  const Outline o = Named(c.name);
  ASSERT_FALSE(o.members.empty());
  std::unique_ptr<CAcDbPath4AxisNew> p(OutlinePath(o, c));
  const size_t shown = Output().size();
  const bool made = p->Calc_Track();
  // A lead-in through the part is made on Yes, as a user who wants the cut answers.
  if (LeadInThroughThePart(o, true)) Script({"%answer yes"});
  const bool refused = !made || !Accept_TaperPath(*p);
  const std::string said = Output().substr(shown);
  kes::reach::TaperPath passes;
  std::vector<size_t> trackOf;
  // Held as the taper sender writes its task, in a folder of this process's own.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kes_taper_new_outline_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string why;
  if (!refused) {
    EXPECT_TRUE(taperfix::AppendWrittenPasses(*p, dir / "job.tsk", passes, &trackOf, &why)) << why;
  }
  std::filesystem::remove_all(dir);
  std::string verdict;
  if (c.extra > 0) {
    // Each pass at its own distance, as the path of the same settings made by the taper command.
    verdict = refused ? "refused" : taperfix::AllowanceVerdict(o, c.angle, kComp, c.extra, passes, trackOf);
    // What the tab part's cut leaves within its allowance is no feature the wire goes across.
    EXPECT_TRUE(kes::reach::NamedBridged(said).empty()) << said;
  } else {
    verdict = OutlineVerdict(o, c.angle, kComp, passes, refused);
    // A notch narrower than the wire's path is gone across and named once, in the notch, with its
    // width where it is narrowest.
    const std::vector<kes::reach::NamedFeature> named = kes::reach::NamedBridged(said);
    if (!refused && !o.narrow.empty() && named.size() != o.narrow.size())
      verdict += "; named " + std::to_string(named.size()) + " times: " + said;
    if (!refused && !o.narrow.empty() && named.size() == o.narrow.size() &&
        (!InNarrow(o, {named[0].x, named[0].y}, 5e-4) || std::fabs(named[0].width - NarrowestWidth(o.narrow[0], c.angle)) > 5e-4))
      verdict += "; named elsewhere or with another width: " + said;
  }
  if (kStillWrong.count(Name(c)) != 0)
    EXPECT_NE(verdict, "") << "answered rightly: take it off the list of cases still answered wrongly";
  else
    EXPECT_EQ(verdict, "") << said;
}

INSTANTIATE_TEST_SUITE_P(Outlines, TaperNewOutline, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace

namespace {

class TaperNewWire : public HostSessionTest {};

// The taper writer's task read back as the oracle takes it, on a case whose answer is known: the
// square at 3 degrees either way as a newer path cut outside at 0.1. Each face of the records lies
// within their rounding (half a micrometre in x and in y) of the path's nodes, node for node with
// none missing (a pass's first node, where the wire stands, writes no record), the leads left out
// alike.
TEST_F(TaperNewWire, TheTaskReadBackIsThePathsNodesWithinTheRecordsRounding) {
  constexpr double kRounding = 0.0005 + 1e-9;
  const Outline o = Named("square");
  for (const double angle : {3.0, -3.0}) {
    SCOPED_TRACE(angle);
    std::unique_ptr<CAcDbPath4AxisNew> p(OutlinePath(o, {o.name, angle}));
    ASSERT_TRUE(p->Calc_Track());
    std::vector<kes::reach::WirePair> nodes, read;
    for (const auto& run : taperfix::OraclePasses(*p, AcGePoint2d(o.hole.x, o.hole.y)))
      for (const kes::reach::WirePair& n : run)
        if (nodes.empty() || std::hypot(n.lower.x - nodes.back().lower.x, n.lower.y - nodes.back().lower.y) > 1e-9 ||
            std::hypot(n.upper.x - nodes.back().upper.x, n.upper.y - nodes.back().upper.y) > 1e-9)
          nodes.push_back(n);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kes_taper_read_back_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    kes::reach::TaperPath written;
    std::string why;
    EXPECT_TRUE(taperfix::AppendWrittenPasses(*p, dir / "job.tsk", written, nullptr, &why)) << why;
    std::filesystem::remove_all(dir);
    for (const auto& run : written) read.insert(read.end(), run.begin(), run.end());
    ASSERT_GE(nodes.size(), 4u);
    ASSERT_EQ(read.size(), nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      EXPECT_LE(std::fabs(read[i].lower.x - nodes[i].lower.x), kRounding) << i;
      EXPECT_LE(std::fabs(read[i].lower.y - nodes[i].lower.y), kRounding) << i;
      EXPECT_LE(std::fabs(read[i].upper.x - nodes[i].upper.x), kRounding) << i;
      EXPECT_LE(std::fabs(read[i].upper.y - nodes[i].upper.y), kRounding) << i;
    }
  }
}

// The 20 x 20 square drawn at the lower face as a newer path of 15 degrees, 20 high, the part
// growing upwards (the lean 5.359), cut outside at 0.1 from (10, -2): each face's pass runs round
// its own face's part at 0.1, corners mitred. Paired in step the wire keeps 0.1 from the part at
// every height: kept. Paired out of step past three corners (the upper face running on round two
// corners while the lower one waits, then the lower one catching up, and the same at the last
// corner) each face still keeps clear of its own part, but the wire between them cuts across the
// square's corners halfway up, and its faces no longer lean evenly over most of their length:
// refused, as the taper oracle's clearance says.
TEST_F(TaperNewWire, AWireThatCutsAcrossTheCornersBetweenItsFacesIsRefused) {
  const double lean = 20 * std::tan(15 * kPi / 180), d = 0.1;
  const double lo = -d, hi = 20 + d, ulo = -d - lean, uhi = 20 + d + lean;
  const AcGePoint2d lower[4] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}, upper[4] = {{ulo, ulo}, {uhi, ulo}, {uhi, uhi}, {ulo, uhi}};
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> pairs;  // (lower, upper) corners, node by node, after the entry
    bool kept;
  } rows[] = {
      {"in step", {{1, 1}, {2, 2}, {3, 3}, {0, 0}}, true},
      {"out of step past three corners", {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 0}, {0, 0}}, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(kTaperNegative));
    p->m_GY_nOffsetType = 2;
    p->m_GY_doOffset = d;
    p->m_zd_doAngle = 15;
    p->m_zd_doh = 20;
    taperfix::Curves c;
    const AcGePoint2d square[5] = {{10, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
    for (int i = 0; i < 5; ++i) c.Line(square[i], square[(i + 1) % 5]);
    CCurveHelper::MoveList_Curve(c.curves, p->m_listCurve);
    CCurveHelper::MoveList_Bool(c.flags, p->m_listCurveDir);
    const AcGePoint2d thread(10, -2);
    p->m_ptStartLower = p->m_ptStartUpper = p->m_ptEndLower = p->m_ptEndUpper = thread;
    CAcDbTrack4Axis* track = new CAcDbTrack4Axis;
    auto add = [&](const AcGePoint2d& lower, const AcGePoint2d& upper) { taperfix::AddWireNode(*track, lower, upper, 20); };
    // From the threading point to the middle of the bottom edge's passes, round, and back.
    add(thread, thread);
    add({10, lo}, {10, ulo});
    for (const auto& [l, u] : r.pairs) add(lower[l], upper[u]);
    add({10, lo}, {10, ulo});
    add(thread, thread);
    p->m_listTrack.AddTail(track);
    kes::reach::Taper t;
    t.contour = {{{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}}};
    t.side = kes::reach::Side::Right;
    t.comp = d;
    t.growth = lean;
    const kes::reach::TaperPath passes = taperfix::OraclePasses(*p, thread);
    EXPECT_EQ(kes::reach::CheckTaperClearance(t, passes).empty(), r.kept);
    const size_t shown = Output().size();
    EXPECT_EQ(Accept_TaperPath(*p), r.kept) << Output().substr(shown);
    // A refusal names a place of the square's outline where the wire comes too near.
    const std::string said = Output().substr(shown);
    std::smatch m;
    EXPECT_EQ(std::regex_search(said, m, std::regex("\\((-?[0-9.]+), (-?[0-9.]+)\\)处")), !r.kept) << said;
    if (!r.kept && !m.empty()) {
      const double x = std::stod(m[1]), y = std::stod(m[2]);
      EXPECT_LT(std::min({std::fabs(x), std::fabs(x - 20), std::fabs(y), std::fabs(y - 20)}), 0.001) << said;
    }
  }
}

}  // namespace
