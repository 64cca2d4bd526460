// The taper batch on the 40 x 30 plate whose top edge holds a slot (left wall x 20, 8 deep), cut
// as an outer shape at 0.1 from a start hole below it, at 3 degrees either way and 1.5 high: the
// slot narrows by 2 x 1.5 tan 3° = 0.157 from one face to the other, so that a slot 0.25 wide (or
// 0.15) holds the wire's path (0.2) at one face and not at the other. Each path made is held to
// the oracle of the taper wire (common/path/testing): at every height the wire keeps the
// compensation from the part's contour there, and at each face it leaves nothing the wire could
// remove without entering a feature it cannot enter at the other face. A slot the wire cannot
// enter at some height is gone across at both faces and named with its width where it is
// narrowest (at the face where the part is largest).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/SlotPlate.h"
#include "common/path/testing/TaperEdge.h"
#include "plugin/autoprog/CmdCreateAutoPath4Axis.h"
#include "plugin/autoprog/tests/BatchTestEnv.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/taper/tests/TaperOraclePasses.h"

namespace {

namespace reach = kes::reach;

constexpr double kComp = 0.1, kHeight = 1.5, kAngle = 3;
constexpr double kPi = 3.14159265358979323846;

class BatchTaperWireTest : public BatchCommandTest {};

// The passes of the path, the moves from and to its threading point aside.
reach::TaperPath PassesOf(const CAcDbPath4AxisNew& p) { return taperfix::OraclePasses(p, p.m_ptStartLower); }

// How far the part's walls move outwards from the lower face to the upper, read off the pass
// on the plate's bottom edge (x 5..15): the engine's own sense of the taper kind, held to the
// lean of the angle over the height.
double GrowthOf(const reach::TaperPath& passes) {
  for (const auto& run : passes)
    for (const reach::WirePair& w : run)
      if (w.lower.x > 5 && w.lower.x < 15 && w.lower.y < 0 && w.lower.y > -1) return w.lower.y - w.upper.y;
  return 0;
}

TEST_F(BatchTaperWireTest, ASlotTheWireCannotEnterAtSomeHeightIsGoneAcrossAtBothFaces) {
  struct Row {
    const char* name;
    double w;             // the slot's width, 0 for none
    int kind;             // 1 the positive taper batch, 2 the negative one
    const char* bridged;  // the width the slot is named with where it is narrowest, none when entered
  };
  // The positive taper's part is largest at the lower face, where the slot is drawn; the negative
  // one's at the upper face, where the slot is narrower by 0.157 (closed when drawn 0.15 wide).
  const Row rows[] = {
      {"slot 0.25 wide, positive taper", 0.25, 1, nullptr},
      {"slot 0.25 wide, negative taper", 0.25, 2, "0.093"},
      {"slot 0.15 wide, positive taper", 0.15, 1, "0.150"},
      {"slot 0.15 wide, negative taper", 0.15, 2, "0.000"},
      {"slot 0.45 wide, positive taper", 0.45, 1, nullptr},
      {"slot 0.45 wide, negative taper", 0.45, 2, nullptr},
      {"plain plate, positive taper", 0, 1, nullptr},
      {"plain plate, negative taper", 0, 2, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    g_pGlobalParam->m_bTaperVersion_Mid = false;
    const std::vector<reach::Pt> outline =
        r.w > 0 ? reach::SlotPlate({{20, r.w, 8}}) : std::vector<reach::Pt>{{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    for (size_t i = 0; i < outline.size(); ++i) {
      const reach::Pt &a = outline[i], &b = outline[(i + 1) % outline.size()];
      AddLine(a.x, a.y, b.x, b.y);
    }
    AddCircle(10, -1.6, 0.3);
    // The lead straight up from the start hole.
    std::ofstream(IniFile()) << "[AutoPath4Axis_P]\r\nm_Au4Axis_nLeadType=2\r\n[AutoPath4Axis_N]\r\nm_Au4Axis_nLeadType=2\r\n";
    driver->OnDialog([](kes::ui::DialogAccess& d) {
      d.SetText(208, "1", nullptr);
      d.SetText(216, "0.1", nullptr);
      d.SetText(209, "0", nullptr);
      d.SetText(219, "1.5", nullptr);
      d.SetText(223, "3", nullptr);
      d.Click(207, nullptr);
      d.Click(IDOK, nullptr);
    });
    SelectAll();
    {
      CCmdCreateAutoPath4Axis cmd;
      cmd.m_nTaperType = r.kind;
      cmd.RunCommand();
    }
    EXPECT_TRUE(driver->AtEnd());
    const std::string said = Output();
    auto paths = OpenTaperPaths();
    ASSERT_EQ(paths.size(), 1u) << said;
    // The slot gone across is named at a point of it.
    static const std::regex named("图形在\\((20\\.[0-9]{3}), (2[2-9]\\.[0-9]{3}|30\\.000)\\)处宽度只有([0-9.]+), 电极丝轨迹需要0\\.200, 已跨过");
    std::smatch m;
    if (r.bridged) {
      ASSERT_TRUE(std::regex_search(said, m, named)) << said;
      EXPECT_EQ(m[3].str(), r.bridged) << said;
    } else {
      EXPECT_EQ(said.find("已跨过"), std::string::npos) << said;
    }
    const CAcDbPath4AxisNew& p = *paths[0];
    const reach::TaperPath passes = PassesOf(p);
    reach::Taper t;
    for (const reach::Pt& q : outline) t.contour.v.push_back({q.x, q.y, 0});
    t.side = reach::Side::Right;
    t.comp = kComp;
    t.drawn = p.m_zd_doh > 0 ? p.m_doBaseLevel_ToBottom / p.m_zd_doh : 0;
    t.growth = GrowthOf(passes);
    EXPECT_NEAR(std::fabs(t.growth), kHeight * std::tan(kAngle * kPi / 180), 0.002);
    EXPECT_EQ(reach::JudgeTaper(t, {10, 0}, false, passes), "") << said;
    CloseAll(paths);
  }
}

}  // namespace
