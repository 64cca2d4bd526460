// The repair command: odd cut counts on first touch, pairs ordered along the contour, picks at and
// inside existing pairs, the tab stretch, the contour split at the pair points and the regenerated
// tracks through them, Esc giving back the former pairs and cut count, the path limit; and the
// repair dialog's cut list, offset check and machine-type presets.
#include <cmath>
#include <string>
#include <vector>

#include "platform/cad/ed/HostWindows.h"
#include "plugin/commands/edit/CmdEditRepaire.h"
#include "plugin/commands/edit/DlgCmdEditRepairePoint.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"

namespace {
const char kOdd[] = "\n修刀轨迹加工次数只能是奇数次, 加工次数已经自动转换为奇数次!";
const char kSwapped[] = "\n当前点在修刀点前点之前, 已经自动交换位置!";
const char kConflict[] = "\n与已有修刀点冲突, 请重新选择!";
const char kInTab[] = "\n当前点在台阶范围之内, 无效, 请重新选择:";
const char kSecond[] = "\n[增加修刀点] 请选择修刀点的第 2 个端点 <删除(D) / 全部删除(E)> :";
}  // namespace

class RepairePoint : public EditJigFixture {
 public:
  void SetUp() override {
    EditJigFixture::SetUp();
    // 0.01 a pixel: the pick tolerance of 12 pixels is 0.12.
    kes::ed::SetViewCenter(50, 50, 10);
  }
  void AcceptDialog() {
    driver->OnDialog([](kes::ui::DialogAccess& d) { ASSERT_TRUE(d.Click(IDOK, nullptr)); });
  }
  // A square contour cut on the contour itself, so that the tracks run through the pair points.
  static tgtest::PathSetup OnContour(double a, int nTimes = 0) {
    tgtest::PathSetup s = SquareSetup(0, 0, a, nTimes);
    s.baseOffset = 0;
    s.passOffsets = {0, 0, 0, 0, 0, 0, 0};
    return s;
  }
};

// Even cut counts become odd at the first touch; odd ones stay.
TEST_F(RepairePoint, OddCutCounts) {
  const struct {
    int nTimes, expected;
  } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nTimes);
    TearDown();
    SetUp();
    const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20, c.nTimes));
    Script({"10,0", ""});
    CCmdEditPath_Repaire().RunCommand();
    CAcDbPath* p = Open(id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(c.expected, p->m_GY_nTimes);
    EXPECT_EQ(c.nTimes != c.expected ? 1u : 0u, Count(Output(), kOdd));
    p->close();
  }
}

// A pair picked backwards is swapped; at Enter the contour is split at both points (two more
// curves, the same length and shape), the pair refers to the elements ending there, and the
// tracks run through the points.
TEST_F(RepairePoint, PairSplitsTheContour) {
  const AcDbObjectId id = AddPath(OnContour(20));
  AcceptDialog();
  Script({"15,0", "5,0", ""});
  CCmdEditPath_Repaire().RunCommand();
  EXPECT_EQ(1u, Count(Output(), kSwapped));
  EXPECT_EQ(1u, Count(Output(), "\n成功增加修刀点"));
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(1, p->m_nRepaireCount);
  ASSERT_EQ(1, p->m_listRepaire.GetCount());
  const CNode_Repaire* node = p->m_listRepaire.GetHead();
  EXPECT_LT(node->m_ptStart.distanceTo(AcGePoint3d(5, 0, 0)), 1e-9);
  EXPECT_LT(node->m_ptEnd.distanceTo(AcGePoint3d(15, 0, 0)), 1e-9);
  EXPECT_NEAR(5.0 / 80, node->m_doReserved1, 1e-9);
  EXPECT_NEAR(15.0 / 80, node->m_doReserved2, 1e-9);
  EXPECT_EQ(10000, node->m_nStartEntId);
  EXPECT_EQ(10100, node->m_nEndEntId);
  EXPECT_DOUBLE_EQ(1.0, node->m_doStartParam);
  EXPECT_DOUBLE_EQ(1.0, node->m_doEndParam);
  // Six curves joined end to end, 80 long, every vertex on the square.
  const auto chain = Chain(*p);
  ASSERT_EQ(6u, chain.size());
  EXPECT_NEAR(80.0, ExpectConnected(*p), 1e-9);
  EXPECT_LT(chain.back().second.distanceTo(chain.front().first), 1e-9);
  for (const auto& c : chain) {
    const double x = c.first.x, y = c.first.y;
    EXPECT_TRUE(std::fabs(x) < 1e-9 || std::fabs(x - 20) < 1e-9 || std::fabs(y) < 1e-9 || std::fabs(y - 20) < 1e-9);
  }
  EXPECT_LT(chain[0].second.distanceTo(AcGePoint3d(5, 0, 0)), 1e-9);
  EXPECT_LT(chain[1].second.distanceTo(AcGePoint3d(15, 0, 0)), 1e-9);
  for (const AcGePoint3d& q : {AcGePoint3d(5, 0, 0), AcGePoint3d(15, 0, 0)}) {
    bool through = false;
    for (const auto& track : Tracks(*p))
      for (const AcGePoint2d& v : track) through = through || v.distanceTo(AcGePoint2d(q.x, q.y)) < 1e-6;
    EXPECT_TRUE(through) << q.x;
  }
  p->close();
}

// A pick at a pair's end is free, one inside is refused; Esc gives back the former pair and cut
// count.
TEST_F(RepairePoint, ExistingPairAndEsc) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20, 1), [](CAcDbPath& p) {
    auto* node = new CNode_Repaire();
    node->m_ptStart = AcGePoint3d(5, 0, 0);
    node->m_ptEnd = AcGePoint3d(15, 0, 0);
    node->m_doReserved1 = 5.0 / 80;
    node->m_doReserved2 = 15.0 / 80;
    p.m_listRepaire.AddTail(node);
    p.m_nRepaireCount = 1;
  });
  Script({"10,0", "15,0", "<esc>"});
  CCmdEditPath_Repaire().RunCommand();
  EXPECT_EQ(1u, Count(Output(), kOdd));
  EXPECT_EQ(1u, Count(Output(), kConflict));
  EXPECT_EQ(1u, Count(Output(), kSecond));
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(1, p->m_GY_nTimes);
  ASSERT_EQ(1, p->m_nRepaireCount);
  ASSERT_EQ(1, p->m_listRepaire.GetCount());
  EXPECT_LT(p->m_listRepaire.GetHead()->m_ptEnd.distanceTo(AcGePoint3d(15, 0, 0)), 1e-9);
  EXPECT_EQ(4u, Chain(*p).size());
  p->close();
}

// Tab width 1.0 on a contour of 100: fractions from 0.9901 on are the tab's. The tab's start is
// an element end, so a pick within the tolerance of it lands on it (fraction 0.99) and passes.
TEST_F(RepairePoint, TabStretchRefused) {
  const struct {
    const char* pick;
    bool refused;
  } cases[] = {{"0,1.5", false}, {"0,1.05", false}, {"0,0.8", true}, {"0,0.3", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pick);
    TearDown();
    SetUp();
    AddPath(SquareSetup(0, 0, 25), [](CAcDbPath& p) { p.m_GY_doTaiJie = 1.0; });
    Script({c.pick, "<esc>"});
    CCmdEditPath_Repaire().RunCommand();
    EXPECT_EQ(c.refused ? 1u : 0u, Count(Output(), kInTab));
    EXPECT_EQ(c.refused ? 0u : 1u, Count(Output(), kSecond));
  }
}

// Deleting a pair near one of its ends, and all pairs of a path.
TEST_F(RepairePoint, DeleteOneAndAll) {
  const AcDbObjectId id = AddPath(OnContour(20));
  AcceptDialog();
  AcceptDialog();
  Script({"2,0", "4,0", "20,5", "20,8", "D", "4.1,0", ""});
  CCmdEditPath_Repaire().RunCommand();
  EXPECT_EQ(1u, Count(Output(), "\n成功删除当前修刀点"));
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(1, p->m_nRepaireCount);
  EXPECT_LT(p->m_listRepaire.GetHead()->m_ptStart.distanceTo(AcGePoint3d(20, 5, 0)), 1e-9);
  p->close();
  Script({"E", "10,20", ""});
  CCmdEditPath_Repaire().RunCommand();
  EXPECT_EQ(1u, Count(Output(), "\n成功删除当前轨迹的所有修刀点"));
  p = Open(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(0, p->m_nRepaireCount);
  EXPECT_TRUE(p->m_listRepaire.IsEmpty());
  p->close();
}

TEST_F(RepairePoint, TwentyPathsAtMost) {
  std::vector<std::string> picks = {"E"};
  for (int i = 0; i < 21; ++i) {
    AddPath(SquareSetup(0, 30.0 * i, 20));
    picks.push_back("10," + std::to_string(30.0 * i));
  }
  picks.push_back("");
  for (const std::string& l : picks) driver->Push(l);
  CCmdEditPath_Repaire jig;
  jig.RunCommand();
  EXPECT_EQ(20, jig.m_nPathCount);
  EXPECT_EQ(1u, Count(Output(), "\n同时操作的轨迹数量已经达到了数量上限!"));
}

class DlgRepairePoint : public EditJigFixture {
 public:
  void SetUp() override {
    EditJigFixture::SetUp();
    g_pLangStrings->FillChineseExtra();  // the numbered offset messages
  }
};

TEST_F(DlgRepairePoint, CutsAndGreyRows) {
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    const auto controls = d.Controls();
    EXPECT_EQ("修刀点参数设置", d.Caption());
    const auto* cuts = FindControl(controls, 1024);
    EXPECT_EQ((std::vector<std::string>{" 1 ", " 3 ", " 5 ", " 7 "}), cuts->items);
    EXPECT_EQ(" 3 ", cuts->value);
    EXPECT_EQ(7u, FindControl(controls, 213)->items.size());
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  CDlgCmdEditRepairePoint dlg;
  dlg.m_nCuts = 3;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(3, dlg.m_nCuts);
  EXPECT_EQ(2, dlg.m_listCut.m_nActiveRowLimit);
}

// Offsets may not grow from one cut to the next; equal ones pass.
TEST_F(DlgRepairePoint, OffsetsMustNotGrow) {
  const struct {
    std::vector<double> offsets;
    int entry;
    const char* message;
  } cases[] = {
      {{0.05, 0.06, 0.0}, 1, "第 2 的偏移量无效, 请重新设置偏移量!"},
      {{0.05, 0.03, 0.02, 0.04, 0.0}, 2, "第 4 的偏移量无效, 请重新设置偏移量!"},
      {{0.05, 0.05, 0.05}, 1, nullptr},
      {{0.05, 0.03, 0.02, 0.01, 0.0}, 2, nullptr},
      {{0.01, 0.02}, 0, nullptr},  // one cut: nothing to compare
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const int entry = c.entry;
    driver->OnDialog([entry](kes::ui::DialogAccess& d) {
      ASSERT_TRUE(d.Select(1024, entry, nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    if (c.message) driver->OnDialog([](kes::ui::DialogAccess& d) { ASSERT_TRUE(d.Click(IDCANCEL, nullptr)); });
    CDlgCmdEditRepairePoint dlg;
    for (size_t i = 0; i < c.offsets.size(); ++i) dlg.m_oTrackParam[i].m_doOffset = c.offsets[i];
    const size_t before = driver->MessageBoxTexts().size();
    EXPECT_EQ(c.message ? IDCANCEL : IDOK, dlg.DoModal());
    const auto& texts = driver->MessageBoxTexts();
    if (c.message) {
      ASSERT_EQ(before + 1, texts.size());
      EXPECT_EQ(c.message, texts.back());
    } else {
      EXPECT_EQ(before, texts.size());
    }
  }
}

TEST_F(DlgRepairePoint, MachineTypeTwoPresets) {
  const DWORD skin = g_pGlobalParam->m_dwOemSkin;
  const int mode = g_pVFParam->m_dwLoadDefaultOffset;
  g_pGlobalParam->m_dwOemSkin = 2;
  g_pVFParam->m_dwLoadDefaultOffset = 1;
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    EXPECT_FALSE(FindControl(d.Controls(), 250)->visible);
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  CDlgCmdEditRepairePoint dlg;
  dlg.m_nCuts = 3;
  EXPECT_EQ(IDOK, dlg.DoModal());
  g_pGlobalParam->m_dwOemSkin = skin;
  g_pVFParam->m_dwLoadDefaultOffset = mode;
  const double offsets[] = {0.05, 0.015, 0.0};
  const DWORD codes[] = {0, 2, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(offsets[i], double{dlg.m_oTrackParam[i].m_doOffset}) << i;
    EXPECT_EQ(codes[i], DWORD{dlg.m_oTrackParam[i].m_dwSwitchCode}) << i;
  }
}
