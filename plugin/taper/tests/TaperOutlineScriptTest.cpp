// The host program cuts the closed outlines of common/path/testing/TaperOutlines.h with WCP4Axis as
// a user would: the outline drawn as lines and arcs, a one-pass path round it without compensation
// from its wire hole, then the taper path of the taper angle's kind at each of the outline's
// angles (the 45 and 60 degree V-notches also at 10 and 15 degrees either way), one cut,
// compensation 0.1 outside, 20 high, and some of them with a tab part at the
// contour's end long enough to hold corners the taper moves along an arc or ending within the
// nodes that fan round such a corner, cut with the first cut or once on its own after it (the
// one-cut option, its offset the compensation, or on some gears and the circular segment the
// compensation and an allowance of its own, each pass then held at its own distance). Every cut
// is held, as the taper sender writes its task, to the
// taper oracle (the wire keeps the compensation from the part at every height, nothing it could
// reach is left at either face, a refusal only where the cut cannot be made) and the circular
// segment's cuts to its exact check as well.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/BridgedNames.h"
#include "common/path/testing/SegmentCheck.h"
#include "common/path/testing/TaperEdge.h"
#include "common/path/testing/TaperOutlines.h"
#include "platform/cad/cad.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/taper/tests/HostScriptRun.h"
#include "plugin/taper/tests/TaperAllowanceVerdict.h"
#include "plugin/taper/tests/TaperWrittenPasses.h"

namespace {

using namespace kes::outlines;

constexpr double kComp = 0.1;
// Records are whole micrometres.
constexpr double kTol = 0.002;

// One outline at one of its angles, with the length of the tab part (0 for none), the tab part cut
// once on its own after the first part (its own offset the compensation and `extra`) or not.
struct OutlineCase {
  size_t row;
  double angle;
  double tab = 0;
  bool once = false;
  double extra = 0;
};

// Tab parts over corners the taper moves along an arc: the closing root corner of a gear (whose
// fan wraps round the contour's start), its last tip, the root corner before them (where the tab
// part of 12 starts), and the circular segment's corner before its start.
const struct {
  const char* name;
  double angle;
  int tab;
} kTabs[] = {{"6-tooth gear", 3, 12},  {"10-tooth gear", 3, 3}, {"10-tooth gear", -3, 8},
             {"6-tooth gear of narrow tips", 10, 3}, {"segment of R5", 3, 6}, {"segment of R5", -6, 8}};

// Tab parts whose length, measured back from the contour's end along the lower face, falls
// between the lengths at which two nodes of one fan stand, so that the split lands within the fan,
// one part holding some of its nodes and the other part the rest: on the -3 degree gears and the
// shrinking segment the fan at a root corner or at the segment's corner, its upper face standing
// at the apex while the lower one goes round the arc; on the +3 degree gears the fan at a tip or
// the one that wraps round the contour's start; where the lower face stands at the apex (the
// growing segment) all the fan's nodes lie at one length and the split lands on its last one.
const struct {
  const char* name;
  double angle;
  double tab;
} kTabsWithinFans[] = {{"2-tooth gear", 3, 37.64},  {"2-tooth gear", -3, 51.18},  {"4-tooth gear", 3, 0.19},
                       {"4-tooth gear", -3, 28.69}, {"4-tooth gear", -2, 28.66},  {"6-tooth gear", 3, 0.31},
                       {"6-tooth gear", -3, 21.69}, {"8-tooth gear", 3, 0.35},    {"8-tooth gear", -3, 18.27},
                       {"10-tooth gear", 3, 0.38},  {"10-tooth gear", -3, 16.25}, {"12-tooth gear", 3, 0.33},
                       {"12-tooth gear", -3, 14.86}, {"16-tooth gear", 3, 0.35},  {"16-tooth gear", -3, 13.22},
                       {"6-tooth gear of narrow tips", -3, 13.44}, {"6-tooth gear of narrow tips", 10, 0.61},
                       {"segment of R5", 3, 4.05},  {"segment of R5", 6, 4.12},   {"segment of R5", 10, 4.23},
                       {"segment of R5", -3, 4.32}, {"segment of R5", -6, 4.79},  {"segment of R5", -10, 6.49}};

// Tab parts cut once on their own at an allowance beyond the compensation: over a gear's closing
// root corner, tip and the root corner before them, over a flank and the root after it, and over
// the circular segment's corner, the part growing upwards and shrinking.
constexpr double kExtra = 0.05;
const struct {
  const char* name;
  double angle;
  double tab;
} kTabsWithAllowance[] = {{"6-tooth gear", 3, 12},  {"6-tooth gear", -3, 12}, {"6-tooth gear", -3, 15},
                          {"8-tooth gear", -3, 15}, {"10-tooth gear", 3, 3},  {"10-tooth gear", -3, 8},
                          {"segment of R5", 3, 6},  {"segment of R5", -3, 4.32}};

// V-notches at steep angles, the part growing upwards and shrinking: the notch closes at the face
// where the part is largest and is gone across at both faces, each face's pass standing the
// compensation over the cosine of the angle off the walls.
const struct {
  const char* name;
  double angle;
} kSteepNotches[] = {{"notch45", 10}, {"notch45", -10}, {"notch45", 15}, {"notch45", -15},
                     {"notch60", 10}, {"notch60", -10}, {"notch60", 15}, {"notch60", -15}};

// The outlines, then the gears with a notch narrower than the wire's path, then the circular
// segment drawn from a corner of its chord, chord or arc first.
std::vector<OutlineRow> Rows() {
  std::vector<OutlineRow> rows = OutlineRows();
  for (OutlineRow& r : NotchedGearRows()) rows.push_back(std::move(r));
  for (OutlineRow& r : CornerStartedRows()) rows.push_back(std::move(r));
  return rows;
}

std::vector<OutlineCase> Cases() {
  std::vector<OutlineCase> out;
  const std::vector<OutlineRow> rows = Rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    for (double angle : rows[r].angles) out.push_back({r, angle});
    for (const auto& n : kSteepNotches)
      if (rows[r].outline.name == n.name) out.push_back({r, n.angle});
    // Each tab part cut with the first cut, and cut once on its own after it.
    for (bool once : {false, true}) {
      for (const auto& t : kTabs)
        if (rows[r].outline.name == t.name) out.push_back({r, t.angle, double(t.tab), once});
      for (const auto& t : kTabsWithinFans)
        if (rows[r].outline.name == t.name) out.push_back({r, t.angle, t.tab, once});
    }
    for (const auto& t : kTabsWithAllowance)
      if (rows[r].outline.name == t.name) out.push_back({r, t.angle, t.tab, true, kExtra});
  }
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<OutlineCase>& info) {
  const Outline o = Rows()[info.param.row].outline;
  std::string name;
  for (char c : o.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const int degrees = int(std::lround(info.param.angle));
  std::string tab;
  if (info.param.tab > 0) {
    std::ostringstream s;
    s << (info.param.once ? "_once" : "_tab") << info.param.tab << (info.param.extra > 0 ? "_allowance" : "");
    for (char c : s.str()) tab += c == '.' ? '_' : c;
  }
  return name + (degrees < 0 ? "_minus" : "_plus") + std::to_string(std::abs(degrees)) + tab;
}

// The cases still answered wrongly. A case answered rightly must come off the list.
const std::set<std::string> kStillWrong = {
    // The circular segment drawn from a corner of its chord: refused at the corner where the chord
    // meets the arc away from the contour's start (at +3 degrees from the chord at (4.000,
    // -3.000), 4 micrometres below it at -3), the lower face's node under the drawn corner
    // paired with the upper face's compensated corner, so that the wire a little above the lower
    // face passes about 0.09 from the part's corner there.
    "segment_of_R5_from_its_chord_plus3", "segment_of_R5_from_its_chord_plus6", "segment_of_R5_from_its_chord_plus10",
    "segment_of_R5_from_its_chord_minus3", "segment_of_R5_from_its_chord_minus6", "segment_of_R5_from_its_chord_minus10",
    "segment_of_R5_from_its_arc_plus3", "segment_of_R5_from_its_arc_plus6", "segment_of_R5_from_its_arc_plus10",
    "segment_of_R5_from_its_arc_minus3", "segment_of_R5_from_its_arc_minus6", "segment_of_R5_from_its_arc_minus10"};

// A point as typed on the command line.
std::string Typed(Pt p) {
  std::ostringstream s;
  s.precision(17);
  s << p.x << "," << p.y;
  return s.str();
}

// The middle of a member, on it: the point picked to go its way (an arc runs counter-clockwise).
Pt MiddleOf(const Member& m) {
  if (!m.arc) return {(m.from.x + m.to.x) / 2, (m.from.y + m.to.y) / 2};
  const double a0 = std::atan2(m.from.y - m.c.y, m.from.x - m.c.x), a1 = std::atan2(m.to.y - m.c.y, m.to.x - m.c.x);
  double sweep = std::fmod(a1 - a0, 2 * kPi);
  if (sweep <= 0) sweep += 2 * kPi;
  return {m.c.x + m.r * std::cos(a0 + sweep / 2), m.c.y + m.r * std::sin(a0 + sweep / 2)};
}

// The outline as lines and arcs of a drawing.
std::string OutlineDxf(const Outline& o) {
  std::ostringstream dxf;
  dxf.precision(17);
  dxf << "0\nSECTION\n2\nENTITIES\n";
  for (const Member& m : o.members) {
    if (m.arc) {
      dxf << "0\nARC\n8\n0\n10\n0\n20\n0\n30\n0\n40\n" << m.r << "\n50\n"
          << std::atan2(m.from.y, m.from.x) * 180 / kPi << "\n51\n" << std::atan2(m.to.y, m.to.x) * 180 / kPi << "\n";
    } else {
      dxf << "0\nLINE\n8\n0\n10\n" << m.from.x << "\n20\n" << m.from.y << "\n30\n0\n11\n" << m.to.x << "\n21\n"
          << m.to.y << "\n31\n0\n";
    }
  }
  dxf << "0\nENDSEC\n0\nEOF\n";
  return dxf.str();
}

class TaperOutlineScript : public ::testing::TestWithParam<OutlineCase> {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      CAcDbPath::rxInit();
      CAcDbPath4AxisEx::rxInit();
      registered = true;
    }
    dir = FreshScratchFolder("kes_taper_outline_");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The passes of the taper paths of the saved drawing as the taper sender writes them, each path's
  // task read back, the moves from and to the threading point left out, with the path's track each
  // run belongs to (0 the first); false when the drawing holds none.
  bool LoadPasses(kes::reach::TaperPath& passes, std::vector<size_t>* trackOf = nullptr) {
    AcDbDatabase db(false, true);
    if (db.readDwgFile((dir / "out.kdw").string().c_str()) != Acad::eOk) return false;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
    bool found = false;
    for (const auto& id : ms->kesEntities()) {
      AcDbObject* obj = nullptr;
      if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
      if (obj->isA() == CAcDbPath4AxisEx::desc()) {
        found = true;
        std::string why;
        EXPECT_TRUE(taperfix::AppendWrittenPasses(*static_cast<CAcDbPath4AxisEx*>(obj), dir / "job.tsk", passes,
                                                  trackOf, &why))
            << why;
      }
      obj->close();
    }
    ms->close();
    return found;
  }

  std::filesystem::path dir;
  std::string log;
};

TEST_P(TaperOutlineScript, CutHeldToTheOracle) {
  const OutlineRow row = Rows()[GetParam().row];
  const Outline& o = row.outline;
  const double angle = GetParam().angle;
  const Pt ahead = MiddleOf(o.members.front());
  // The one-pass path on the outline from its wire hole, counter-clockwise; then the taper path
  // of the taper angle's kind picked on it, the wire right of the way (outside), an outer shape,
  // one cut, the case's tab part, keeping the path's threading point. A lead-in through the part is made on Yes.
  const bool leadInCrosses = LeadInThroughThePart(o, true);
  std::ostringstream script;
  script << "WCP\n%expect-dialog 204\n%check 202\n%set 216 0\n%click 1\n"
         << Typed(o.hole) << "\n" << Typed(o.cut) << "\n" << Typed(ahead) << "\n"
         << (leadInCrosses ? "%answer yes\n" : "") << "WCP4Axis\n%expect-dialog 216\n%check 202\n%set 208 1\n%set 216 " << kComp
         << "\n%check 207\n%set 209 " << GetParam().tab
         << (GetParam().once ? "\n%check 355\n%set 222 " + std::to_string(GetParam().extra) : "")
         << "\n%set 219 " << kHeight << "\n%check 250\n%set 223 " << angle << "\n%click 1\n"
         << Typed(ahead) << "\n" << Typed(o.hole) << "\n";
  if (leadInCrosses) script << "%answer yes\n";
  std::ofstream(dir / "outline.dxf") << OutlineDxf(o);
  std::ofstream(dir / "outline.scr") << script.str();
  ASSERT_EQ(0, RunHostScript(dir, (dir / "outline.dxf").string(), (dir / "outline.scr").string(), log)) << log;

  kes::reach::TaperPath passes;
  std::vector<size_t> trackOf;
  const bool refused = !LoadPasses(passes, &trackOf);
  if (GetParam().extra > 0) {
    // Each pass at its own distance: the first cut at the compensation, the tab part's beyond it.
    EXPECT_FALSE(refused) << log;
    EXPECT_EQ(taperfix::AllowanceVerdict(o, angle, kComp, GetParam().extra, passes, trackOf), "") << log;
    // What the tab part's cut leaves within its allowance is no feature the wire goes across.
    EXPECT_TRUE(kes::reach::NamedBridged(log).empty()) << log;
    return;
  }
  // A refusal only where the cut cannot be made; a cut keeps the compensation at every height and
  // leaves nothing the wire could reach.
  std::string wrong = OutlineVerdict(o, angle, kComp, passes, refused);
  // A notch narrower than the wire's path is gone across and named once, in the notch, with its
  // width where it is narrowest and the path the wire needs.
  if (!o.narrow.empty()) {
    const std::vector<kes::reach::NamedFeature> named = kes::reach::NamedBridged(log);
    if (named.size() != o.narrow.size()) {
      wrong += "; named " + std::to_string(named.size()) + " times";
    } else if (!InNarrow(o, {named[0].x, named[0].y}, 5e-4) ||
               std::fabs(named[0].width - NarrowestWidth(o.narrow[0], angle)) > 5e-4 ||
               std::fabs(named[0].need - 2 * kComp) > 5e-4) {
      wrong += "; named elsewhere, or with another width";
    }
  }
  if (kStillWrong.count(CaseName({GetParam(), 0})) != 0) {
    EXPECT_NE(wrong, "") << "answered rightly: take it off the list of cases still answered wrongly";
    return;
  }
  EXPECT_EQ(wrong, "") << log;
  if (refused || !IsSegment(o)) return;
  const OwnFinding own = CheckSegmentOnItsOwn(passes, 5, 3, std::tan(angle * kPi / 180) * kHeight, kComp);
  EXPECT_GE(own.nearest, -kTol) << "gouge, " << own.nearestAt;
  EXPECT_LE(own.farthest, kTol + SquareToWireAllowance(kComp, angle)) << "material left, " << own.farthestAt;
}

INSTANTIATE_TEST_SUITE_P(Outlines, TaperOutlineScript, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
