// Horvik's multi-pass road over open chains of a slotted plate: the source path is the chain from
// the entry to the vertex where the walk is left, not made closed; the builder makes its passes
// and the multi-pass send looks at them. Where the one-pass send refuses the chain because its
// wire's path goes by the chain's start or end nearer than the compensation, the multi-pass send
// refuses it with the same message.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/path/testing/GeneratedOpenChains.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/tests/MultiPassTestUtil.h"
#include "standalone/path/tests/OpenChainPaths.h"

namespace {

// What the one-pass send says of the source, and whether it lets it through.
struct Said {
  bool written = false;
  std::vector<std::string> texts;
};

Said OnePassSend(CAcDbPath& source) {
  kes::ui::TestDriver driver;
  g_pNcLangStrings->FillChinese();
  CNcNcWriter list;
  list.m_listPaths.AddTail(&source);
  Said out;
  out.written = NcCheckListedClearance(list) == TRUE;
  list.m_listPaths.RemoveAll();
  out.texts = driver.MessageBoxTexts();
  return out;
}

// The multi-pass path of the source: passes standing off by the allowances (the last's none) with
// the finishing cut at the source's compensation, built, then sent; not written, saying "no
// passes", when the builder made none.
Said MultiPassSend(CAcDbPath& source, const openchain::Case& k, const std::vector<double>& allowances) {
  kes::ui::TestDriver driver;
  g_pNcLangStrings->FillChinese();
  CNcSettings settings = PlainMultiPassSettings(allowances, k.c.right ? 2 : 1, k.c.comp, false);
  CAcDbPathNTimes multi;
  multi.SetSource(&source);
  source.GetGePath()->GetStartPoint(multi.m_ptStart);
  multi.m_ptEnd = multi.m_ptStart;
  CNcPassTrackBuilder builder(settings);
  builder.SetPath(&multi);
  Said out;
  if (!builder.Build()) {
    out.texts.push_back("no passes");
    return out;
  }
  out.written = NcCheckMultiPassPaths({&multi}, [&](CAcDbPathNTimes&) { return &source; }) == TRUE;
  out.texts = driver.MessageBoxTexts();
  return out;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += t + "\n";
  return out;
}

const std::vector<double> kTwoPasses{0.02, 0}, kThreePasses{0.03, 0.01, 0};

// Entered on a wall of a slot a micrometre or a tenth of one narrower than the wire's path, the
// wire in the slot, threaded above the mouth, and walked so that the wire's path goes by one end
// of the chain beside the other wall: the gap there is as narrow as the slot. The one-pass send
// refuses the chain naming a place of it and the gap's width; the multi-pass send, its passes
// finishing at the compensation, refuses it with the same message (it named the place as one
// where the pass lies on the part's side, or a place beside the entry, its wire's path not fitted
// to the chain's ends). The same chains with the slot a micrometre wider than the path of the first
// of three passes (0.04 beyond the compensation) are let through by both.
TEST(MultiPassOpenChains, PassGoingByAnEndOfTheChainNearerThanItsWidthIsRefusedAsOnOnePass) {
  const openchain::SlotChain rows[] = {
      // a micrometre narrower at 0.1, the right wall 0.1 above the floor, clockwise, the wire on
      // the left, up and round to the mouth's left corner
      {20.69626259, 0.199, 1.92209349, 3, 0.9479733944, false, false, 0.1, 6},
      // the same in the right wall's middle, up, round, down the left wall and along the floor to
      // its right corner
      {29.88031288, 0.199, 2.617245039, 3, 0.523572396, false, false, 0.1, 4},
      // a tenth of a micrometre narrower at 0.0937, the left wall 0.03 below the mouth,
      // counter-clockwise, the wire on the right, up, round and down the right wall to the floor
      {18.96225477, 0.1873700837, 1.013381111, 5, 0.9703961326, true, true, 0.09373504185, 4},
      // a tenth of a micrometre narrower at 0.0611, the left wall 0.12 below the mouth, clockwise,
      // the wire on the left, down, round the plate to that wall's top
      {12.7462832, 0.1220211517, 3.049210736, 5, 0.9599499142, false, false, 0.06106057583, 6},
  };
  for (const openchain::SlotChain& row : rows)
    for (const bool wider : {false, true}) {
      openchain::SlotChain c = row;
      if (wider) c.w = 2 * (c.comp + 0.04) + 0.001;
      const openchain::Case k = openchain::ThreadedAboveTheMouth(c);
      SCOPED_TRACE(openchain::Describe(k));
      auto source = pathreach::OpenChainPath(k);
      ASSERT_TRUE(source);
      const Said one = OnePassSend(*source);
      ASSERT_EQ(one.written, wider) << Joined(one.texts);
      for (const std::vector<double>& allowances : {kTwoPasses, kThreePasses}) {
        const Said multi = MultiPassSend(*source, k, allowances);
        EXPECT_EQ(multi.written, wider) << allowances.size() << " passes: " << Joined(multi.texts);
        if (!wider) {
          EXPECT_EQ(Joined(multi.texts), Joined(one.texts)) << allowances.size() << " passes";
        }
      }
    }
}

}  // namespace
