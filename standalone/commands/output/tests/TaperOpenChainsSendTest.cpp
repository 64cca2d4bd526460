// SENDPATH4AXIS of PATH4AXIS's paths along the generated open chains of a slotted plate (the lower
// contour the chain from the entry to the vertex where the walk is left, placed at its threading
// point so that the lower face lies on the drawing), judged face by face against an oracle of its
// own: refused only where a face has no edge the wire can cut at the distance it stands there;
// written, each face cut along that edge and the wire between keeping its distance.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/path/testing/GeneratedOpenChains.h"
#include "common/path/testing/OpenTaperJudge.h"
#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/commands/output/tests/SendFixture.h"
#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/tests/OpenChainPaths.h"
#include "standalone/path/tests/TaperTestUtil.h"

namespace send_test {
namespace {

constexpr double kHeight = 20;

class TaperOpenChainsSend : public ChineseSendFixture {
protected:
  // Whether the one-pass send writes the chain's plain path.
  static bool OnePassWrites(CAcDbPath& lower) {
    CNcNcWriter list;
    list.m_listPaths.AddTail(&lower);
    const bool written = NcCheckListedClearance(list) == TRUE;
    list.m_listPaths.RemoveAll();
    return written;
  }

  // The chain's taper path of the angle built and sent: empty when right by the oracle, else what
  // went wrong; refused tells whether nothing was written.
  std::string SendAndJudge(const openchain::Case& k, CAcDbPath& lower, double angle, bool& refused) {
    view.EndCommand();
    view.db.RemoveAll();
    refused = true;
    const openchain::Spot thread = openchain::ThreadOf(k);
    CNcCmdPath4Axis cmd(nullptr, &view);
    cmd.m_pPath = NewConstantTaperPath(k.c.comp, kHeight, angle);
    cmd.m_pPath->m_GY_nOffsetType = k.c.right ? 2 : 1;
    cmd.m_pLower = &lower;
    if (cmd.Build(CAcGePoint2d(thread.x, thread.y)) != NcTaperBuildError::kNone) return "not built";
    CAcDbPath4AxisEx* path = cmd.m_pPath;
    cmd.m_pPath = nullptr;
    view.db.Add(path);
    const std::string task = Linux("out/job.tsk");
    std::filesystem::create_directories(Linux("out"));
    std::filesystem::remove(task);
    driver->Push("%file C:\\out\\job");
    driver->Push("%click 1017");
    const size_t before = driver->MessageBoxTexts().size();
    auto* send = Start<CNcCmdSendPath4Axis>();
    if (send == nullptr) return "the send did not start";
    send->paths.push_back(path);
    RightClick();
    refused = !std::filesystem::exists(task);
    std::string said;
    const auto& texts = driver->MessageBoxTexts();
    for (size_t i = before; i < texts.size(); ++i) said += texts[i] + "\n";
    const std::string why =
        openchain::JudgeOpenTaper(openchain::ChainOf(k), k.c.right, k.c.comp, angle, kHeight, refused, said,
                                  OracleTaperPath(*path, path->m_ptLeadInLower.x, path->m_ptLeadInLower.y));
    return why.empty() ? why : why + (refused ? "" : "said: " + said);
  }
};

// Open chains whose first or last line the taper shortens at the upper face to less than the
// compensation, the part drawing back there a tenth of a degree over 20 (seed 7: entered on the
// floor of a tab 0.2 wide, 0.093 from its left corner, the wire below and left of it, the line
// 0.058 long above; seed 1: ending at the tab's floor corner, the floor 0.038 long above). The
// line's upper point at the chain's free end was merged onto the corner's, as a shortened line
// between two corners is, so that the wire leant across the tab between the faces and the send
// refused naming the place as one on the part's side. Both faces are cut along their own chain's
// reachable edge and the chain is written.
TEST_F(TaperOpenChainsSend, LineAtAChainsFreeEndShortenedAtTheUpperFaceKeepsItsEnd) {
  for (const uint32_t seed : {7u, 1u}) {
    const openchain::Case k = openchain::MakeOpenSlotCase(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + openchain::Describe(k));
    auto lower = pathreach::OpenChainPath(k);
    ASSERT_TRUE(lower);
    ASSERT_TRUE(OnePassWrites(*lower));
    bool refused = true;
    EXPECT_EQ(SendAndJudge(k, *lower, 0.1, refused), "");
    EXPECT_FALSE(refused);
  }
}

// An open chain made into a taper path leaning a thousandth of a degree, practically upright:
// each face must be the one-pass send's wire path within the oracle's micrometres, ends included
// (seed 199: the chain's free end at (0.03, 0), where the lower face stopped 0.122 from it and
// left material the one-pass path on the same chain removes).
TEST_F(TaperOpenChainsSend, NearlyUprightTaperCutsTheChainsEndsAsTheOnePassPathDoes) {
  for (const uint32_t seed : {199u}) {
    const openchain::Case k = openchain::MakeOpenSlotCase(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + openchain::Describe(k));
    auto lower = pathreach::OpenChainPath(k);
    ASSERT_TRUE(lower);
    ASSERT_TRUE(OnePassWrites(*lower));
    for (const double angle : {0.001, -0.001}) {
      SCOPED_TRACE("at " + std::to_string(angle) + " degree");
      bool refused = true;
      EXPECT_EQ(SendAndJudge(k, *lower, angle, refused), "");
      EXPECT_FALSE(refused);
    }
  }
}

// Open chains of the slotted plates drawn from seeds 1 to 800 that the one-pass send cuts, made
// into taper paths 20 high leaning a tenth of a degree either way and sent: each refused only
// where a face has no edge the wire can cut at the distance it stands there, else each face cut
// along its chain's reachable edge and the wire between keeping its distance. The runs still
// answered wrongly are listed with how (each must stay wrong, so that a mend is seen and the run
// leaves the list). Most are refused by the look at the wire between the faces beside a chain's
// end, where the chain's first or last line, a few hundredths long, turns round at the upper face
// and was merged onto its corner, so that the wire leans from the lower face's end across the
// part to the upper face's corner (seed 22 at -0.1: entered on a tab's end 0.03 from its corner);
// others by the look at the faces, the upper face's pass not cut back where it meets the chain's
// other end as the lower face's is (seed 8 at -0.1: the plate walked round from 0.03 short of the
// corner it ends at, the pass ending on the chain's first line); many, the faces run on to touch
// the chain's ends, named at a chain's end as the path on the part's side there (seed 199 at 0.1:
// at (0.03, 0)); a few by the looks at the path as written. One refuses a slot it should go
// across (seed 290 at -0.1: entered on the floor of a slot 0.12 wide, 0.015 from its corner, the
// floor's stub running backwards past the slot's wall at the upper face, where the slot is 0.05
// wide: the wire reaches the mouth up the slot there, but the send names the slot as one the
// wire would cut into). The ones written leave a micrometre or more round a mouth's corner or at
// a chain's end, and a few lean into the part between the faces.
struct StillWrong {
  uint32_t seed;
  int lean;      // the angle's sign: 1 for 0.1 degree, -1 for -0.1
  bool refused;  // refused though both faces can be cut, else written wrongly
};
const StillWrong kStillWrong[] = {
    {3, -1, true}, {8, -1, true}, {9, -1, true}, {12, 1, true}, {12, -1, true}, {15, -1, false}, {18, 1, true},
    {20, -1, true}, {21, 1, true}, {21, -1, true}, {22, -1, true}, {23, 1, true}, {25, 1, true}, {26, 1, true},
    {30, 1, true}, {30, -1, true}, {31, 1, false}, {35, -1, true}, {46, -1, true}, {48, 1, true}, {54, 1, true},
    {55, -1, true}, {58, -1, true}, {59, 1, true}, {60, 1, true}, {60, -1, true}, {63, 1, true}, {63, -1, true},
    {65, 1, false}, {68, -1, true}, {73, -1, true}, {74, 1, true}, {74, -1, true}, {77, -1, true}, {79, 1, true},
    {79, -1, true}, {85, 1, true}, {87, 1, true}, {89, 1, true}, {89, -1, true}, {92, -1, false}, {97, -1, true},
    {99, -1, true}, {100, -1, true}, {102, 1, true}, {109, -1, true}, {117, 1, true}, {122, -1, true},
    {125, 1, true}, {125, -1, true}, {128, -1, true}, {132, 1, true}, {133, -1, true}, {138, 1, true},
    {145, -1, true}, {153, -1, true}, {155, 1, true}, {160, 1, true}, {160, -1, true}, {161, 1, true},
    {161, -1, true}, {165, -1, true}, {170, 1, true}, {175, 1, true}, {175, -1, true}, {177, -1, true},
    {181, 1, true}, {181, -1, true}, {184, 1, true}, {184, -1, true}, {187, -1, true}, {189, -1, true},
    {191, 1, true}, {192, 1, true}, {194, -1, true}, {195, -1, true}, {198, -1, true}, {199, 1, true},
    {199, -1, true}, {202, 1, true}, {202, -1, true}, {205, 1, true}, {205, -1, true}, {209, -1, false},
    {212, 1, true}, {214, 1, true}, {214, -1, true}, {220, 1, true}, {220, -1, true}, {221, 1, true},
    {221, -1, true}, {228, 1, true}, {228, -1, true}, {229, -1, true}, {233, 1, true}, {233, -1, true},
    {234, 1, false}, {236, -1, true}, {238, 1, true}, {242, 1, true}, {244, -1, true}, {246, 1, true},
    {246, -1, true}, {248, 1, true}, {254, 1, true}, {256, -1, false}, {258, 1, true}, {258, -1, true},
    {264, 1, true}, {264, -1, true}, {265, -1, true}, {268, 1, true}, {268, -1, true}, {269, 1, true},
    {269, -1, true}, {273, 1, true}, {274, -1, true}, {279, 1, false}, {281, 1, true}, {282, 1, true},
    {282, -1, true}, {288, 1, true}, {288, -1, true}, {290, 1, true}, {290, -1, true}, {294, 1, false},
    {296, -1, true},
    {297, -1, true}, {298, 1, true}, {298, -1, true}, {299, 1, true}, {299, -1, false}, {300, -1, true},
    {302, 1, true}, {302, -1, true}, {305, 1, true}, {308, 1, true}, {311, 1, true}, {312, -1, true},
    {313, 1, false}, {317, 1, true}, {321, 1, true}, {321, -1, true}, {328, 1, true}, {331, -1, true},
    {332, 1, false}, {333, -1, true}, {340, -1, false}, {341, 1, true}, {341, -1, true}, {344, -1, false},
    {346, 1, true}, {347, 1, true}, {354, -1, true}, {357, -1, true}, {358, 1, false}, {371, 1, true},
    {378, 1, true}, {378, -1, true}, {380, 1, false}, {387, 1, true}, {389, 1, true}, {389, -1, true},
    {392, 1, true}, {392, -1, true}, {399, -1, true}, {401, -1, true}, {409, 1, true}, {416, 1, true},
    {416, -1, true}, {419, 1, true}, {419, -1, true}, {423, 1, true}, {423, -1, true}, {431, -1, true},
    {434, 1, false}, {437, 1, true}, {437, -1, true}, {440, 1, true}, {440, -1, true}, {441, 1, true},
    {441, -1, true}, {443, 1, true}, {451, -1, true}, {452, 1, true}, {455, 1, true}, {458, 1, true},
    {458, -1, true}, {459, 1, false}, {462, 1, false}, {463, 1, true}, {467, 1, true}, {468, 1, true},
    {468, -1, true}, {469, -1, true}, {476, 1, true}, {479, -1, true}, {481, -1, true}, {483, -1, true},
    {489, -1, true}, {498, -1, true}, {501, -1, true}, {507, 1, true}, {507, -1, true}, {510, 1, true},
    {510, -1, true}, {515, 1, true}, {527, 1, true}, {527, -1, true}, {536, -1, true}, {538, 1, true},
    {538, -1, true}, {540, 1, true}, {542, 1, false}, {542, -1, true}, {549, -1, true}, {551, 1, true},
    {551, -1, true}, {553, 1, false}, {555, 1, true}, {562, -1, false}, {564, -1, true}, {565, -1, false},
    {566, -1, true}, {569, 1, false}, {572, 1, true}, {572, -1, true}, {573, 1, true}, {573, -1, true},
    {574, 1, true}, {574, -1, true}, {575, 1, false}, {581, 1, true}, {581, -1, true}, {583, 1, true},
    {583, -1, true}, {587, 1, true}, {587, -1, true}, {590, 1, true}, {590, -1, true}, {597, -1, false},
    {598, 1, true}, {604, 1, false}, {608, -1, true}, {609, 1, true}, {609, -1, true}, {613, -1, true},
    {617, -1, true}, {620, 1, false}, {623, 1, true}, {626, -1, false}, {631, 1, true}, {635, 1, true},
    {635, -1, true}, {636, -1, true}, {640, 1, false}, {641, 1, true}, {641, -1, true}, {652, -1, false},
    {653, 1, true}, {654, 1, true}, {655, -1, true}, {668, 1, true}, {673, 1, true}, {673, -1, true},
    {694, 1, true}, {694, -1, true}, {695, 1, true}, {695, -1, true}, {696, 1, true}, {705, -1, true},
    {706, -1, true}, {707, 1, true}, {707, -1, true}, {708, -1, true}, {709, 1, true}, {714, 1, true},
    {714, -1, false}, {718, 1, true}, {729, 1, true}, {729, -1, true}, {731, -1, true}, {740, -1, false},
    {741, -1, true}, {742, 1, true}, {743, -1, true}, {745, 1, true}, {745, -1, true}, {746, 1, true},
    {746, -1, true}, {749, 1, true}, {750, 1, true}, {750, -1, true}, {751, 1, true}, {753, 1, true},
    {758, -1, false}, {761, 1, true}, {768, 1, true}, {770, -1, true}, {775, 1, true}, {779, 1, true},
    {790, -1, true}, {800, 1, true},
};

TEST_F(TaperOpenChainsSend, EveryChainThePlainSendCutsIsCutFaceByFaceOrRefusedWhereAFaceCannotBe) {
  for (uint32_t seed = 1; seed <= 800; ++seed) {
    const openchain::Case k = openchain::MakeOpenSlotCase(seed);
    auto lower = pathreach::OpenChainPath(k);
    if (!lower || !OnePassWrites(*lower)) continue;
    for (const int lean : {1, -1}) {
      ::testing::ScopedTrace trace(__FILE__, __LINE__,
                                   "seed " + std::to_string(seed) + " at " + std::to_string(lean) + "/10 degree: " +
                                       openchain::Describe(k));
      bool refused = true;
      const std::string why = SendAndJudge(k, *lower, 0.1 * lean, refused);
      const StillWrong* listed = nullptr;
      for (const StillWrong& w : kStillWrong)
        if (w.seed == seed && w.lean == lean) listed = &w;
      if (listed == nullptr) {
        EXPECT_EQ(why, "");
        continue;
      }
      EXPECT_NE(why, "") << "answered rightly now: take it off the list of wrong answers";
      EXPECT_EQ(refused, listed->refused) << why;
    }
  }
}

}  // namespace
}  // namespace send_test
