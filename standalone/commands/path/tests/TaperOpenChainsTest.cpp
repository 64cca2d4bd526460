// PATH4AXIS on open chains of a slotted plate, as SENDPATH4AXIS checks it: the lower contour is
// the chain from the entry to the vertex where the walk is left, not made closed, the path placed
// at its threading point so that its lower face lies on the drawing. Where the one-pass send
// refuses the chain because its wire's path goes by the chain's start or end nearer than the
// compensation, the taper send refuses it too, with the same message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/path/testing/GeneratedOpenChains.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "common/path/TaperFaceOffset.h"
#include "standalone/commands/path/tests/PathFixture.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/NcTaperWireCheck.h"
#include "standalone/path/tests/OpenChainPaths.h"
#include "standalone/path/tests/TaperTestUtil.h"

namespace {

namespace reach = kes::reach;

class TaperOpenChains : public path_test::PathFixture {};

// What a message says after the place it names.
std::string AfterThePlace(const std::string& text) {
  const size_t at = text.find(')');
  return at == std::string::npos ? text : text.substr(at);
}

// What the one-pass send said of the chain (nothing when it lets it through).
std::vector<std::string> OnePassSaid(CAcDbPath& lower, bool& written) {
  kes::ui::TestDriver driver;
  CNcNcWriter list;
  list.m_listPaths.AddTail(&lower);
  written = NcCheckListedClearance(list) == TRUE;
  list.m_listPaths.RemoveAll();
  return written ? std::vector<std::string>{} : driver.MessageBoxTexts();
}

// The nearest the upper (or lower) face of a taper path's passes comes to the upper (or lower)
// point of its first or last node, the ends of the chain at that face: the passes' nodes joined by
// lines, the leads from the placement point aside.
double FaceGoesByChainEnd(const CAcDbPath4AxisEx& path, bool upper) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const tagNcTaperPointPair* end : {path.GetNodes().GetHead(), path.GetNodes().GetTail()}) {
    const reach::Pt e = upper ? reach::Pt{end->m_doUpperX, end->m_doUpperY} : reach::Pt{end->m_doLowerX, end->m_doLowerY};
    for (const auto& run : OracleTaperPath(path, path.m_ptLeadInLower.x, path.m_ptLeadInLower.y))
      for (size_t i = 0; i + 1 < run.size(); ++i) {
        const reach::Pt a = upper ? run[i].upper : run[i].lower, b = upper ? run[i + 1].upper : run[i + 1].lower;
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((e.x - a.x) * dx + (e.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
        nearest = std::fmin(nearest, std::hypot(a.x + t * dx - e.x, a.y + t * dy - e.y));
      }
  }
  return nearest;
}

// Entered on a wall of a slot a micrometre or a tenth of one narrower than the wire's path, the
// wire in the slot, threaded above the mouth, and walked so that the wire's path goes by one end
// of the chain beside the other wall, the gap there as narrow as the slot (the rows below, and
// the open chains of the slotted plate drawn from seeds 44, 115, 496 and 698); a taper of a tenth
// of a degree either way, 20 high, each face standing the compensation over the cosine of that
// off the walls. The one-pass send refuses naming a place of the chain and the gap's width; so
// does the taper send's look at the faces, with the same words (its lower face went by the
// chain's end within the tolerance of the nodes and was let through). It names the place the
// one-pass send names, or, where that send found the gap along the chain beside the end (a neck
// narrower than the wire's path by less than the program words' tolerance, which the faces,
// chords of the drawing, are not searched for), the chain's end. The rows' chains with the slot a
// micrometre wider than the wire's path keep the compensation from the chain's ends and are let
// through.
TEST_F(TaperOpenChains, FaceGoingByAnEndOfTheChainNearerThanItsWidthIsRefusedAsOnOnePass) {
  struct Row {
    openchain::SlotChain chain;
    bool samePlace;  // the one-pass send names the chain's end
  };
  const Row rows[] = {
      // a micrometre narrower at 0.1, the right wall 0.1 above the floor, clockwise, the wire on
      // the left, up and round to the mouth's left corner
      {{20.69626259, 0.199, 1.92209349, 3, 0.9479733944, false, false, 0.1, 6}, true},
      // the same in the right wall's middle, up, round, down the left wall and along the floor to
      // its right corner
      {{29.88031288, 0.199, 2.617245039, 3, 0.523572396, false, false, 0.1, 4}, false},
      // a tenth of a micrometre narrower at 0.0937, the left wall 0.03 below the mouth,
      // counter-clockwise, the wire on the right, up, round and down the right wall to the floor
      {{18.96225477, 0.1873700837, 1.013381111, 5, 0.9703961326, true, true, 0.09373504185, 4}, false},
      // a tenth of a micrometre narrower at 0.0611, the left wall 0.12 below the mouth, clockwise,
      // the wire on the left, down, round the plate to that wall's top
      {{12.7462832, 0.1220211517, 3.049210736, 5, 0.9599499142, false, false, 0.06106057583, 6}, false},
  };
  std::vector<std::pair<openchain::Case, bool>> cases;  // and whether the same place is named
  for (const Row& row : rows)
    for (const bool wider : {false, true}) {
      openchain::SlotChain c = row.chain;
      if (wider) c.w = 2 * c.comp + 0.001;
      cases.emplace_back(openchain::ThreadedAboveTheMouth(c), row.samePlace);
    }
  for (const uint32_t seed : {44u, 115u, 496u, 698u}) cases.emplace_back(openchain::MakeOpenSlotCase(seed), false);
  g_pNcLangStrings->FillChinese();
  for (const auto& [k, samePlace] : cases) {
    SCOPED_TRACE(openchain::Describe(k));
    std::unique_ptr<CAcDbPath> lower = pathreach::OpenChainPath(k);
    ASSERT_TRUE(lower);
    bool written = false;
    const std::vector<std::string> onePass = OnePassSaid(*lower, written);
    const reach::Contour chain = openchain::ChainOf(k);
    const openchain::Spot thread = openchain::ThreadOf(k);
    for (const double angle : {0.1, -0.1}) {
      SCOPED_TRACE(angle);
      CNcCmdPath4Axis cmd(nullptr, &view);
      cmd.m_pPath = NewConstantTaperPath(k.c.comp, 20, angle);
      cmd.m_pPath->m_GY_nOffsetType = k.c.right ? 2 : 1;
      cmd.m_pLower = lower.get();
      ASSERT_EQ(cmd.Build(CAcGePoint2d(thread.x, thread.y)), NcTaperBuildError::kNone);
      kes::ui::TestDriver driver;
      double d = 0, width = 0;
      const passclear::Finding f = NcCheckTaperClearance(*cmd.m_pPath, d, &width);
      if (written) {
        // The wider slot keeps the compensation from the chain's ends at the lower face; at the
        // upper, where the taper narrows it by twice the lean, a face may go by a chain's end
        // nearer than it stands off the walls: the send's looks (at the faces, or at the wire
        // between them) refuse it.
        const double faceD = passclear::TaperFaceOffset(k.c.comp, angle);
        const double upperGap = FaceGoesByChainEnd(*cmd.m_pPath, true);
        if (upperGap > faceD - 1e-6) {
          EXPECT_EQ(f.fault, passclear::Fault::None) << f.x << ", " << f.y;
        } else {
          double between = 0;
          const passclear::Finding g = NcCheckTaperWire(*cmd.m_pPath, between, &width);
          EXPECT_TRUE(f.fault != passclear::Fault::None || g.fault != passclear::Fault::None)
              << "the upper face goes by a chain's end at " << upperGap << " standing " << faceD << " off the walls";
        }
        continue;
      }
      ASSERT_EQ(f.fault, passclear::Fault::TooNear) << f.x << ", " << f.y;
      NcTellClearance(f, d, width);
      const std::vector<std::string>& said = driver.MessageBoxTexts();
      ASSERT_EQ(said.size(), 1u);
      ASSERT_EQ(onePass.size(), 1u);
      if (said[0] == onePass[0]) continue;
      EXPECT_FALSE(samePlace) << said[0] << " / " << onePass[0];
      EXPECT_EQ(AfterThePlace(said[0]), AfterThePlace(onePass[0]));
      const reach::Vertex& s = chain.v.front();
      const reach::Vertex& e = chain.v.back();
      EXPECT_TRUE(std::hypot(f.x - s.x, f.y - s.y) < 1e-9 || std::hypot(f.x - e.x, f.y - e.y) < 1e-9) << said[0];
    }
  }
}

// Entered on the right wall of a slot, the wire in the slot, threaded above the mouth, walked up
// and round to the mouth's left corner (the left wall is no part of the chain), with a taper of
// 0.1 degree that narrows the slot at the upper face: the lower face goes by the chain's end with
// room, the upper face a micrometre nearer than it stands off the walls (the slot drawn
// 2 x 0.1 / cos 0.1 degree, and the lean, less a micrometre). The check refuses it naming the
// chain's end and the gap's width at the upper face (it held the lower face alone to the chain's
// ends and let it through); a micrometre wider, the upper face keeps its distance and it is let
// through.
TEST_F(TaperOpenChains, UpperFaceGoingByAnEndOfTheChainNearerThanItsWidthIsRefused) {
  const double angle = -0.1, height = 20;
  const double lean = height * std::tan(0.1 * M_PI / 180);
  g_pNcLangStrings->FillChinese();
  const openchain::SlotChain rows[] = {
      // at 0.1, the right wall 0.1 above the floor, clockwise, the wire on the left
      {20.69626259, 0, 1.92209349, 3, 0.9479733944, false, false, 0.1, 6},
      // the same at 0.0611, the right wall 0.3 above the floor
      {12.7462832, 0, 3.049210736, 3, 0.9, false, false, 0.06106057583, 6},
  };
  for (const openchain::SlotChain& row : rows)
    for (const bool wider : {false, true}) {
      openchain::SlotChain c = row;
      const double faceD = passclear::TaperFaceOffset(c.comp, angle);
      c.w = 2 * faceD + lean + (wider ? 0.001 : -0.001);
      const openchain::Case k = openchain::ThreadedAboveTheMouth(c);
      SCOPED_TRACE(openchain::Describe(k));
      std::unique_ptr<CAcDbPath> lower = pathreach::OpenChainPath(k);
      ASSERT_TRUE(lower);
      CNcCmdPath4Axis cmd(nullptr, &view);
      cmd.m_pPath = NewConstantTaperPath(k.c.comp, height, angle);
      cmd.m_pPath->m_GY_nOffsetType = k.c.right ? 2 : 1;
      cmd.m_pLower = lower.get();
      ASSERT_EQ(cmd.Build(CAcGePoint2d(k.thread.x, k.thread.y)), NcTaperBuildError::kNone);
      // The faces as built, each ending where it touches the circle of its distance about the
      // chain's end: the lower keeps that distance, the upper goes by a micrometre short of it, or
      // keeps it.
      EXPECT_GT(FaceGoesByChainEnd(*cmd.m_pPath, false), faceD - 1e-6);
      const double upperGap = FaceGoesByChainEnd(*cmd.m_pPath, true);
      if (wider) EXPECT_GT(upperGap, faceD - 1e-6);
      else EXPECT_NEAR(upperGap, faceD - 0.001, 0.0002);
      kes::ui::TestDriver driver;
      double d = 0, width = 0;
      const passclear::Finding f = NcCheckTaperClearance(*cmd.m_pPath, d, &width);
      if (wider) {
        EXPECT_EQ(f.fault, passclear::Fault::None) << f.x << ", " << f.y;
        continue;
      }
      ASSERT_EQ(f.fault, passclear::Fault::TooNear);
      const reach::Contour chain = openchain::ChainOf(k);
      EXPECT_NEAR(f.x, chain.v.back().x, 1e-9);
      EXPECT_NEAR(f.y, chain.v.back().y, 1e-9);
      NcTellClearance(f, d, width);
      ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
      EXPECT_NE(driver.MessageBoxTexts()[0].find("宽度只有"), std::string::npos) << driver.MessageBoxTexts()[0];
      EXPECT_NEAR(width, faceD + upperGap, 0.0002);
    }
}

}  // namespace
