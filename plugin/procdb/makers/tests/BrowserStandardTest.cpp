// The browser under OEM skin 0 on template 579: the standard layout takes the opener's process
// over, shows and checks it with the generator codecs and hands it back; the qzw and vank layouts
// only list their records, the Dorum one lists nothing, and any other skin binds nothing.
#include <cstring>

#include "common/procdb/HFCodec.h"
#include "plugin/procdb/makers/BrowserTemplate.h"
#include "plugin/procdb/makers/tests/BrowserTestEnv.h"

using kes::ui::DialogAccess;

namespace {

// One standard cut as its step keeps it: pulse width in us, interval and group width as shown.
tagQytStep StandardStep(double offset, double pulseUs, int interval, int groupWidth, int groupInterval, int tubes,
                        DWORD wire, DWORD voltage) {
  tagNormalStepValues v;
  v.m_doOffset = offset;
  v.m_doPulseWidthUs = pulseUs;
  v.m_nInterval = interval;
  v.m_nGroupWidth = groupWidth;
  v.m_nGroupInterval = groupInterval;
  v.m_nPowerTubes = tubes;
  v.m_dwWireSpeed = wire;
  v.m_dwVoltage = voltage;
  v.m_dwTracking = 100;
  v.m_doLimitSpeed = 50.0;
  tagQytStep step;
  g_pDatabaseInstruction_Normal->Set_StepValues(step, v);
  return step;
}

// The cut record an opener holds for a step (the codes as the step keeps them).
CTrackParam TrackOfStep(const tagQytStep& s) {
  CTrackParam t;
  t.m_doOffset = s.m_doOffset;
  t.m_dwVFSpeed = s.m_dwTracking;
  t.m_dwSilkSpeed = s.m_dwWireSpeed;
  t.m_doLimitSpeed = s.m_doLimitSpeed;
  t.m_dwPulseWidth = s.m_dwCode1;
  t.m_dwPulseInterval = s.m_dwCode2;
  t.m_dwPulse_GroupWidth = s.m_dwCode3;
  t.m_dwPulse_GroupInterval = s.m_dwCode4;
  t.m_dwHFChannelCode = s.m_dwCode5;
  t.m_dwHFVoltage = s.m_dwCode6;
  return t;
}

const BYTE kLevels[6] = {2, 1, 3, 5, 1, 1};  // wire 0.20, oil, aluminium, 100～130, 2 cuts, standard

struct StandardBrowserTest : BrowserTest {
  // Writes one user record (number 1, the levels above, the steps given) into the file.
  void WriteStandardDb(const char* file, const std::vector<tagQytStep>& steps) {
    CQytDatabase db;
    auto* rec = new tagQytRecord;
    rec->m_dwProcessNo = 1;
    std::memcpy(rec->m_byLevel, kLevels, sizeof kLevels);
    for (const tagQytStep& s : steps) rec->Add_Step(s);
    db.Add_Record(rec, true);
    ASSERT_TRUE(db.Save_File(dir.File(file)));
  }
  std::vector<tagQytStep> TwoSteps() const {
    return {StandardStep(0.12, 12.25, 7, 3, 4, 5, 2, 1), StandardStep(0.05, 2.5, 9, 1, 0, 2, 1, 0)};
  }
  Opener OpenerOf(const std::vector<tagQytStep>& steps) {
    Opener in;
    std::memcpy(in.choices, kLevels, sizeof kLevels);
    in.choices[4] = 255;
    for (size_t k = 0; k < steps.size(); ++k) in.cuts[k] = TrackOfStep(steps[k]);
    in.nCuts = static_cast<int>(steps.size());
    return in;
  }
  std::vector<std::string> Items(DialogAccess& d, int id) {
    for (const auto& c : d.Controls())
      if (c.id == id) return c.items;
    return {};
  }
};

TEST_F(StandardBrowserTest, TakesTheOpenersProcessOverAndHandsItBack) {
  LayoutScope standard{0};
  WriteStandardDb("DataBase/database.qyt", TwoSteps());
  CDlgDataBaseNew_XP dlg;
  Opener in = OpenerOf(TwoSteps());
  in.cuts[0].m_dwSwitchCode = 6;  // the standard layout does not use the group number
  EXPECT_EQ(Run(dlg, in,
                [&](DialogAccess& d) {
                  EXPECT_EQ(d.TemplateId(), 579u);
                  EXPECT_TRUE(IsVisible(d, IDOK));
                  // Power tubes, wire speed and voltage of row 1 as combo entries.
                  EXPECT_EQ(ControlValue(d, 1121), "5");
                  EXPECT_EQ(ControlValue(d, 1128), "2");
                  EXPECT_EQ(ControlValue(d, 1135), "高电压");
                  EXPECT_EQ(Items(d, 1121).size(), 7u);
                  EXPECT_EQ(Items(d, 1128).size(), 4u);
                  // Two cuts: rows 1 and 2 enabled, the rest not.
                  EXPECT_TRUE(IsEnabled(d, 290));
                  EXPECT_FALSE(IsEnabled(d, 299));
                  EXPECT_FALSE(IsEnabled(d, 335));
                  const std::vector<std::string> tree = Items(d, 346);
                  ASSERT_EQ(tree.size(), 3u);
                  EXPECT_EQ(tree[0], "工艺号:1--钼丝:0.200mm--加工液:油基液--材料:铝--厚度:100～130mm--加工次数:2--粗糙度:标准");
                  EXPECT_EQ(tree[1], "第1刀-脉宽12.25us-脉间7-分组脉宽3-分组脉间4-功放5-丝速2-高电压-跟踪100-加工限速50.0步每秒");
                  EXPECT_EQ(tree[2], "第2刀-脉宽2.50us-脉间9-分组脉宽1-分组脉间0-功放2-丝速1-低电压-跟踪100-加工限速50.0步每秒");
                  // The second cut's voltage raised before OK.
                  ASSERT_TRUE(d.Select(1136, 1, nullptr));
                  Click(d, IDOK);
                }),
            IDOK);
  ASSERT_NE(dlg.CurrentRecord(), nullptr);
  EXPECT_EQ(dlg.CurrentRecord()->m_dwProcessNo, 1u);
  EXPECT_EQ(in.choices[4], 1);  // the cut count written back into the opener's choices
  int nCuts = 0;
  BYTE userList = 0;
  BYTE choices[12];
  std::memset(choices, 0, sizeof choices);
  CTrackParam cuts[7];
  cuts[0] = in.cuts[0];
  dlg.GetParamOut(&nCuts, choices, cuts, &userList);
  EXPECT_EQ(nCuts, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(choices[i], kLevels[i]) << i;
  EXPECT_EQ(choices[6], 255);
  const std::vector<tagQytStep> steps = TwoSteps();
  EXPECT_EQ(DWORD{cuts[0].m_dwPulseWidth}, steps[0].m_dwCode1);
  EXPECT_EQ(DWORD{cuts[0].m_dwPulseInterval}, steps[0].m_dwCode2);
  EXPECT_EQ(DWORD{cuts[0].m_dwPulse_GroupWidth}, steps[0].m_dwCode3);
  EXPECT_EQ(DWORD{cuts[0].m_dwHFChannelCode}, steps[0].m_dwCode5);
  EXPECT_EQ(DWORD{cuts[0].m_dwHFVoltage}, 1u);
  EXPECT_EQ(DWORD{cuts[0].m_dwSwitchCode}, 6u);
  EXPECT_EQ(DWORD{cuts[1].m_dwHFVoltage}, 1u);
  EXPECT_DOUBLE_EQ(double{cuts[1].m_doOffset}, 0.05);
}

TEST_F(StandardBrowserTest, PulseWidthsInQuarterMicrosecondsAndGroupBounds) {
  LayoutScope standard{0};
  const struct {
    const char *pulse, *groupWidth;
    const char* error;  // none: the record is updated
  } cases[] = {
      {"12.25", "3", nullptr},
      {"12.3", "3", "\n第 1 刀的脉宽必须在:0.00 - 255.00之间(必须为0.25的整数倍), 单位:us!"},
      {"255.25", "3", "\n第 1 刀的脉宽必须在:0.00 - 255.00之间(必须为0.25的整数倍), 单位:us!"},
      {"12.25", "32", "\n第 1 刀的分组脉宽必须在:0 - 31之间!"},
  };
  for (const auto& c : cases) {
    WriteStandardDb("DataBase/database.qyt", TwoSteps());
    kes::ui::TestDriver local;
    CDlgDataBaseNew_XP dlg;
    Opener in = OpenerOf(TwoSteps());
    Run(
        dlg, in,
        [&](DialogAccess& d) {
          Click(d, 499);
          std::string why;
          ASSERT_TRUE(d.SetText(1093, c.pulse, &why)) << why;
          ASSERT_TRUE(d.SetText(1107, c.groupWidth, &why)) << why;
          Click(d, 245);
          Click(d, IDCANCEL);
        },
        &local);
    SCOPED_TRACE(std::string(c.pulse) + " " + c.groupWidth);
    if (c.error == nullptr) {
      EXPECT_TRUE(local.MessageBoxTexts().empty()) << local.MessageBoxTexts()[0];
      ASSERT_NE(dlg.CurrentRecord(), nullptr);
      tagNormalStepValues v;
      g_pDatabaseInstruction_Normal->Get_StepValues(*dlg.CurrentRecord()->m_lstSteps.GetHead(), v);
      EXPECT_DOUBLE_EQ(v.m_doPulseWidthUs, 12.25);
    } else {
      ASSERT_EQ(local.MessageBoxTexts().size(), 1u);
      EXPECT_EQ(local.MessageBoxTexts()[0], c.error);
    }
  }
}

// The layouts that only list (qzw, vank), list nothing (Dorum) or do nothing (other skins).
TEST_F(StandardBrowserTest, ListingLayouts) {
  const struct {
    DWORD skin;
    bool qzw, vank;
    const char* file;
    UINT templateId;
    const char* firstItem;  // null: no tree items
    size_t powerTubeItems;
  } cases[] = {
      {0, true, false, "DataBase/database_qzw.qyt", 579,
       "工艺号:1--钼丝:0.200mm--材料:CR12Mov--厚度:100～130mm--加工次数:2--粗糙度:标准", 16},
      {0, false, true, "DataBase/database_vank.qyt", 579,
       "工艺号:1--钼丝:0.200mm--加工液:水基(IDC-206)--材料:铜--厚度:100～120mm--加工次数:2--粗糙度:标准", 0},
      {8, false, false, "DataBase/database_Dorum.qyt", 613, nullptr, 0},
      {7, false, false, "DataBase/database.qyt", 613, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + std::to_string(c.skin));
    LayoutScope layout{c.skin, c.qzw, c.vank};
    WriteStandardDb(c.file, TwoSteps());
    kes::ui::TestDriver local;
    CDlgDataBaseNew_XP dlg;
    Opener in = OpenerOf(TwoSteps());
    const CTrackParam before = in.cuts[0];
    std::vector<std::string> tree, tubes;
    EXPECT_EQ(Run(
                  dlg, in,
                  [&](DialogAccess& d) {
                    EXPECT_EQ(d.TemplateId(), c.templateId);
                    tree = Items(d, 346);
                    tubes = Items(d, 1121);
                    Click(d, IDOK);
                  },
                  &local),
              IDOK);
    if (c.firstItem) {
      ASSERT_EQ(tree.size(), 3u);
      EXPECT_EQ(tree[0], c.firstItem);
    } else {
      EXPECT_TRUE(tree.empty());
    }
    if (c.templateId == 579) EXPECT_EQ(tubes.size(), c.powerTubeItems);
    // Nothing is taken over: the opener's cuts and choices stay as they were.
    int nCuts = 0;
    BYTE userList = 0;
    dlg.GetParamOut(&nCuts, in.choices, in.cuts, &userList);
    EXPECT_EQ(std::memcmp(in.cuts[0].Bytes(), before.Bytes(), sizeof before), 0);
    EXPECT_EQ(in.choices[4], 255);
  }
}

}  // namespace
