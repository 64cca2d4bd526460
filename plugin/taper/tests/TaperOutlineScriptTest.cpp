// The host program cuts the closed outlines of common/path/testing/TaperOutlines.h with WCP4Axis as
// a user would: the outline drawn as lines and arcs, a one-pass path round it without compensation
// from its wire hole, then the taper path of the taper angle's kind at each of the outline's
// angles, one cut, compensation 0.1 outside, 20 high. Every cut is held to the taper oracle (the
// wire keeps the compensation from the part at every height, nothing it could reach is left at
// either face, a refusal only where the cut cannot be made) and the circular segment's cuts to its
// exact check as well; a refusal the row allows must name the place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/SegmentCheck.h"
#include "common/path/testing/TaperEdge.h"
#include "common/path/testing/TaperOutlines.h"
#include "platform/cad/cad.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/taper/tests/HostScriptRun.h"

namespace {

using namespace kes::outlines;

constexpr double kComp = 0.1;
// Records are whole micrometres.
constexpr double kTol = 0.002;

// One outline at one of its angles.
struct OutlineCase {
  size_t row;
  double angle;
};

std::vector<OutlineCase> Cases() {
  std::vector<OutlineCase> out;
  const std::vector<OutlineRow> rows = OutlineRows();
  for (size_t r = 0; r < rows.size(); ++r)
    for (double angle : rows[r].angles) out.push_back({r, angle});
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<OutlineCase>& info) {
  const Outline o = OutlineRows()[info.param.row].outline;
  std::string name;
  for (char c : o.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const int degrees = int(std::lround(info.param.angle));
  return name + (degrees < 0 ? "_minus" : "_plus") + std::to_string(std::abs(degrees));
}

// A point as typed on the command line.
std::string Typed(Pt p) {
  std::ostringstream s;
  s.precision(17);
  s << p.x << "," << p.y;
  return s.str();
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

// The cuts this program's taper engine does not yet make right, each refused by the path's check
// naming the place instead of cut: where a line meets an arc round the outside of a corner and the
// taper moves the corner along the arc between the faces, the wires along the arc, paired by equal
// shares of the faces' unequal arcs, twist and cut the arc's chord by a couple of micrometres (the
// gears' tip corners, the narrow-tipped gear, the circular segment). The root corners, where the
// wire goes inside the corner, are cut.
bool EngineMayRefuse(const Outline& o, double angle) {
  static const struct {
    const char* name;
    double angle;
  } kRows[] = {{"10-tooth gear", 3},
               {"10-tooth gear", -3},
               {"12-tooth gear", 3},
               {"12-tooth gear", -3},
               {"16-tooth gear", 3},
               {"16-tooth gear", -3},
               {"6-tooth gear of narrow tips", -3},
               {"6-tooth gear of narrow tips", 10},
               {"segment of R5", 3},
               {"segment of R5", 6},
               {"segment of R5", -3},
               {"segment of R5", -6},
               {"segment of R5", 10},
               {"segment of R5", -10}};
  for (const auto& r : kRows)
    if (o.name == r.name && angle == r.angle) return true;
  return false;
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

  // The passes of the taper paths of the saved drawing, the moves from and to the threading point
  // left out; false when the drawing holds none.
  bool LoadPasses(Pt threading, kes::reach::TaperPath& passes) {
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
        const CAcDbPath4AxisEx* p = static_cast<CAcDbPath4AxisEx*>(obj);
        for (POSITION pos = p->m_listTrack.GetHeadPosition(); pos;) {
          const CAcDbTrack4Axis* track = p->m_listTrack.GetNext(pos);
          passes.emplace_back();
          for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
            const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
            if (std::hypot(n->m_ptLower.x - threading.x, n->m_ptLower.y - threading.y) < 0.001) {
              if (!passes.back().empty()) passes.emplace_back();
              continue;
            }
            passes.back().push_back({{n->m_ptLower.x, n->m_ptLower.y}, {n->m_ptUpper.x, n->m_ptUpper.y}});
          }
          if (passes.back().empty()) passes.pop_back();
        }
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
  const OutlineRow row = OutlineRows()[GetParam().row];
  const Outline& o = row.outline;
  const double angle = GetParam().angle;
  const Member& first = o.members.front();
  const Pt ahead{(first.from.x + first.to.x) / 2, (first.from.y + first.to.y) / 2};
  // The one-pass path on the outline from its wire hole, counter-clockwise; then the taper path
  // of the taper angle's kind picked on it, the wire right of the way (outside), an outer shape,
  // one cut, no step, keeping the path's threading point. A lead-in through the part is made on Yes.
  const bool leadInCrosses = LeadInThroughThePart(o, true);
  std::ostringstream script;
  script << "WCP\n%expect-dialog 204\n%check 202\n%set 216 0\n%click 1\n"
         << Typed(o.hole) << "\n" << Typed(o.cut) << "\n" << Typed(ahead) << "\n"
         << (leadInCrosses ? "%answer yes\n" : "") << "WCP4Axis\n%expect-dialog 216\n%check 202\n%set 208 1\n%set 216 " << kComp
         << "\n%check 207\n%set 209 0\n%set 219 " << kHeight << "\n%check 250\n%set 223 " << angle << "\n%click 1\n"
         << Typed(ahead) << "\n" << Typed(o.hole) << "\n";
  if (leadInCrosses) script << "%answer yes\n";
  std::ofstream(dir / "outline.dxf") << OutlineDxf(o);
  std::ofstream(dir / "outline.scr") << script.str();
  ASSERT_EQ(0, RunHostScript(dir, (dir / "outline.dxf").string(), (dir / "outline.scr").string(), log)) << log;

  kes::reach::TaperPath passes;
  const bool refused = !LoadPasses(o.hole, passes);
  if (refused && EngineMayRefuse(o, angle)) {
    // Refused with the place named, not left unsaid.
    static const std::regex place("在\\(-?[0-9]+\\.[0-9]{3}, -?[0-9]+\\.[0-9]{3}\\)处");
    EXPECT_TRUE(std::regex_search(log, place)) << log;
    return;
  }
  // A refusal only where the cut cannot be made; a cut keeps the compensation at every height and
  // leaves nothing the wire could reach.
  EXPECT_EQ(OutlineVerdict(o, angle, kComp, passes, refused), "") << log;
  if (refused || !IsSegment(o)) return;
  const OwnFinding own = CheckSegmentOnItsOwn(passes, 5, 3, std::tan(angle * kPi / 180) * kHeight, kComp);
  EXPECT_GE(own.nearest, -kTol) << "gouge, " << own.nearestAt;
  EXPECT_LE(own.farthest, kTol + SquareToWireAllowance(kComp, angle)) << "material left, " << own.farthestAt;
}

INSTANTIATE_TEST_SUITE_P(Outlines, TaperOutlineScript, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
