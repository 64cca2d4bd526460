// SENDPATH4AXIS of the taper engine's path on the 40 x 30 plate whose top edge holds a slot, cut
// outside on the right at 0.1 from the threading point (20,-2): where the slot is wider than the
// wire's path at one face and narrower at the other, a pass that enters it at the first face and
// goes across it at the second cuts its walls between the faces. The task is written only when
// the wire keeps the compensation at every height and leaves nothing at either face that the
// wire could remove, both judged on the task's records by an oracle of its own
// (common/path/testing); otherwise the road names the slot and writes nothing.
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/TaperEdge.h"
#include "common/path/testing/TaperTaskPath.h"
#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/commands/output/tests/SendFixture.h"
#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/TaperTestUtil.h"

namespace send_test {
namespace {

constexpr double kComp = 0.1;
constexpr double kPi = 3.14159265358979323846;

// The plate counter-clockwise from (20,0) on its bottom edge; a slot of the width (none for 0)
// with its right wall at x 20.15 + ..., its left wall at x 20, down to y 22.
std::vector<PathStep> SlotPlate(double width) {
  if (width == 0) return {{40, 0}, {40, 30}, {0, 30}, {0, 0}, {20, 0}};
  return {{40, 0}, {40, 30}, {20 + width, 30}, {20 + width, 22}, {20, 22}, {20, 30}, {0, 30}, {0, 0}, {20, 0}};
}

struct Case {
  const char* name;
  double width;   // of the slot as drawn (the lower face), 0 for none
  double angle;   // the taper, degrees: positive, the part grows towards the upper face
  double height;  // of the part
  int cuts = 1;   // the passes, each going back along the one before
};

const Case kCases[] = {
    // 0.25 wide below, 0.25 - 2 tan 3° 1.5 = 0.093 above: the wire's path (0.2) fits below only.
    {"slot 0.25 wide, 3 degrees, 1.5 high", 0.25, 3, 1.5},
    // 0.25 below, gone above.
    {"slot 0.25 wide, 3 degrees, 20 high", 0.25, 3, 20},
    // 0.15 below, 0.307 above: the wire's path fits above only.
    {"slot 0.15 wide, -3 degrees, 1.5 high", 0.15, -3, 1.5},
    // Wide enough at both faces, and no slot: written.
    {"slot 0.45 wide, 3 degrees, 1.5 high", 0.45, 3, 1.5},
    {"plain plate, 3 degrees, 20 high", 0, 3, 20},
    {"plain plate, -3 degrees, 20 high", 0, -3, 20},
    // Two cuts: the second pass goes back along the first, the wire on its other hand.
    {"slot 0.25 wide, 3 degrees, 1.5 high, two cuts", 0.25, 3, 1.5, 2},
    {"slot 0.15 wide, -3 degrees, 1.5 high, two cuts", 0.15, -3, 1.5, 2},
    {"slot 0.25 wide, 3 degrees, 20 high, two cuts", 0.25, 3, 20, 2},
};

class TaperWireBetweenFacesTest : public ChineseSendFixture {
protected:
  // The taper engine's path of the outline in the drawing; false when the engine made none.
  CAcDbPath4AxisEx* MakeTaper(const Case& c) {
    std::vector<PathStep> steps{{20, 0}};
    const std::vector<PathStep> outline = SlotPlate(c.width);
    steps.insert(steps.end(), outline.begin(), outline.end());
    std::unique_ptr<CAcDbPath> source = MakePath(20, -2, steps, true, 2, kComp * 1000);
    CNcCmdPath4Axis cmd(nullptr, &view);
    cmd.m_pPath = NewConstantTaperPath(kComp, c.height, c.angle);
    cmd.m_pPath->m_GY_nTimes = c.cuts - 1;
    cmd.m_pLower = source.get();
    // Placed at its threading point, the lower face lies on the drawing.
    if (cmd.Build(CAcGePoint2d(20, -2)) != NcTaperBuildError::kNone) return nullptr;
    CAcDbPath4AxisEx* path = cmd.m_pPath;
    view.db.Add(path);
    cmd.m_pPath = nullptr;
    return path;
  }
};

TEST_F(TaperWireBetweenFacesTest, TheTaskIsWrittenOnlyWhereTheWireKeepsItsDistanceAtEveryHeight) {
  static const std::regex bridged("处宽度只有([0-9.]+), 电极丝轨迹需要0\\.200, 已跨过");
  static const std::regex named("图形在\\((-?[0-9.]+), (-?[0-9.]+)\\)处宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 会切入工件!");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    view.EndCommand();
    view.db.RemoveAll();
    CAcDbPath4AxisEx* path = MakeTaper(c);
    ASSERT_NE(path, nullptr);
    std::string task;
    size_t before = 0;
    SendIntoOwnTask<CNcCmdSendPath4Axis>(30, -kComp, task, before);
    if (HasFatalFailure()) return;
    const bool written = std::filesystem::exists(task);
    kes::reach::Taper t;
    for (const PathStep& s : SlotPlate(c.width)) t.contour.v.push_back({s.x, s.y, 0});
    t.contour.v.pop_back();  // back at the entry
    t.side = kes::reach::Side::Right;
    t.comp = kComp;
    t.growth = std::tan(c.angle * kPi / 180) * c.height;
    // What the controller cuts: the task's records, measured from the threading point (20, -2).
    kes::reach::TaperPath cut;
    std::string error;
    if (written) {
      ASSERT_TRUE(taskio_test::TaperPathOfTask(taskio_test::ReadBytes(task), 20, -2, cut, &error)) << error;
    }
    const std::string judged = kes::reach::JudgeTaper(t, {20, 0}, !written, cut);
    // Written, the wire holds to the oracle at every height; refused, only where the oracle says
    // the slot cannot be cut (none of these), and then named at a point of the slot with its
    // width at the face where it is narrowest.
    EXPECT_EQ(judged, "");
    const double narrowest = c.width - 2 * std::max(0.0, std::tan(c.angle * kPi / 180) * c.height);
    const auto& texts = driver->MessageBoxTexts();
    if (written) {
      // A slot the wire's path cannot enter at some height is gone across and named with its
      // width where it is narrowest.
      std::string said;
      for (size_t k = before; k < texts.size(); ++k) said += texts[k] + "\n";
      std::smatch m;
      const bool named = std::regex_search(said, m, bridged);
      if (c.width == 0 || narrowest >= 2 * kComp) {
        EXPECT_FALSE(named) << said;
        continue;
      }
      ASSERT_TRUE(named) << said;
      EXPECT_NEAR(std::stod(m[1]), std::max(0.0, narrowest), 0.0015) << said;
      continue;
    }
    ASSERT_GT(texts.size(), before);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(texts.back(), m, named)) << texts.back();
    const double x = std::stod(m[1]), y = std::stod(m[2]), w = std::stod(m[3]), need = std::stod(m[4]);
    EXPECT_GE(x, 20 - 0.001);
    EXPECT_LE(x, 20 + c.width + 0.001);
    EXPECT_GE(y, 22 - 0.001);
    EXPECT_LE(y, 30 + 0.001);
    EXPECT_NEAR(w, std::max(0.0, narrowest), 0.0015) << texts.back();
    EXPECT_NEAR(need, 2 * kComp, 1e-9);
  }
}

}  // namespace
}  // namespace send_test
