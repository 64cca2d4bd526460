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

// No file yet: the table shows the opener's cuts through the codecs, and OK hands the edited
// values back as codes (the group number untouched) and creates the file.
TEST_F(StandardBrowserTest, ShowsTheOpenersCutsAndHandsThemBack) {
  LayoutScope standard{0};
  CDlgDataBaseNew_XP dlg;
  Opener in = OpenerOf(TwoSteps());
  in.cuts[0].m_dwSwitchCode = 6;  // the standard layout does not use the group number
  dlg.SetParamIn(in.nCuts, in.choices, in.cuts, in.userList);
  EXPECT_EQ(in.choices[4], 1);  // the cut count written back into the opener's choices
  driver.OnDialog([&](DialogAccess& d) {
    EXPECT_EQ(d.TemplateId(), 579u);
    EXPECT_EQ(d.Caption(), "新数据库");
    EXPECT_FALSE(IsVisible(d, IDOK));  // collapsed, nothing matches
    // Row 1: us, interval and group width as shown, group interval as is, then the combos.
    EXPECT_EQ(ControlValue(d, 1093), "12.25");
    EXPECT_EQ(ControlValue(d, 1100), "7");
    EXPECT_EQ(ControlValue(d, 1107), "3");
    EXPECT_EQ(ControlValue(d, 1108), "4");
    EXPECT_EQ(ControlValue(d, 1121), "5");
    EXPECT_EQ(ControlValue(d, 1128), "2");
    EXPECT_EQ(ControlValue(d, 1135), "高电压");
    EXPECT_EQ(ControlValue(d, 1136), "低电压");
    EXPECT_EQ(Items(d, 1121).size(), 7u);
    EXPECT_EQ(Items(d, 1128).size(), 4u);
    // Two cuts: rows 1 and 2 enabled; rows 3 and 4 off; rows 5 to 7 beyond the four choices.
    EXPECT_TRUE(IsEnabled(d, 290));
    EXPECT_TRUE(IsEnabled(d, 1122));
    EXPECT_FALSE(IsEnabled(d, 299));
    EXPECT_FALSE(IsEnabled(d, 317));
    EXPECT_FALSE(IsEnabled(d, 1124));
    Click(d, 499);
    EXPECT_TRUE(IsVisible(d, IDOK));
    ASSERT_TRUE(d.SetText(1093, "12.5", nullptr));
    ASSERT_TRUE(d.Select(1136, 1, nullptr));
    Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  EXPECT_TRUE(std::filesystem::exists(dir.path / "DataBase" / "database.qyt"));
  int nCuts = 0;
  BYTE userList = 0;
  CTrackParam cuts[7];
  cuts[0] = in.cuts[0];
  dlg.GetParamOut(&nCuts, in.choices, cuts, &userList);
  EXPECT_EQ(nCuts, 2);
  const std::vector<tagQytStep> steps = TwoSteps();
  EXPECT_EQ(DWORD{cuts[0].m_dwPulseWidth}, static_cast<DWORD>(HF_PulseWidthUsToCode(12.5)));
  EXPECT_EQ(DWORD{cuts[0].m_dwPulseInterval}, steps[0].m_dwCode2);
  EXPECT_EQ(DWORD{cuts[0].m_dwPulse_GroupWidth}, steps[0].m_dwCode3);
  EXPECT_EQ(DWORD{cuts[0].m_dwPulse_GroupInterval}, steps[0].m_dwCode4);
  EXPECT_EQ(DWORD{cuts[0].m_dwHFChannelCode}, steps[0].m_dwCode5);
  EXPECT_EQ(DWORD{cuts[0].m_dwHFVoltage}, 1u);
  EXPECT_EQ(DWORD{cuts[0].m_dwSwitchCode}, 6u);
  EXPECT_EQ(DWORD{cuts[1].m_dwHFVoltage}, 1u);
  EXPECT_DOUBLE_EQ(double{cuts[1].m_doOffset}, 0.05);
}

// Validation before a record is added: quarter microseconds and the group bounds; a valid table
// then stops at the key, which template 579 has no boxes to choose.
TEST_F(StandardBrowserTest, PulseWidthsInQuarterMicrosecondsAndGroupBounds) {
  LayoutScope standard{0};
  const struct {
    const char *pulse, *groupWidth;
    const char* message;
  } cases[] = {
      {"12.25", "3", "请选择第 1 组条件!"},
      {"12.3", "3", "\n第 1 刀的脉宽必须在:0.00 - 255.00之间(必须为0.25的整数倍), 单位:us!"},
      {"255.25", "3", "\n第 1 刀的脉宽必须在:0.00 - 255.00之间(必须为0.25的整数倍), 单位:us!"},
      {"12.25", "32", "\n第 1 刀的分组脉宽必须在:0 - 31之间!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pulse) + " " + c.groupWidth);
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
          Click(d, 244);
          Click(d, IDCANCEL);
        },
        &local);
    ASSERT_EQ(local.MessageBoxTexts().size(), 1u);
    EXPECT_EQ(local.MessageBoxTexts()[0], c.message);
  }
}

// Under skin 0 and skin 8 the records of a file load blank (no number, no levels): the skin-0
// layouts list them, Dorum does not; only the standard layout takes the opener's cuts in; other
// skins bind nothing.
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
       "工艺号:0--钼丝:0.200mm--材料:###--厚度:###mm--加工次数:1--粗糙度:###", 16},
      {0, false, true, "DataBase/database_vank.qyt", 579,
       "工艺号:0--钼丝:0.200mm--加工液:###--材料:###--厚度:###mm--加工次数:1--粗糙度:###", 0},
      {0, false, false, "DataBase/database.qyt", 579,
       "工艺号:0--钼丝:0.200mm--加工液:###--材料:###--厚度:###mm--加工次数:1--粗糙度:###", 7},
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
                    Click(d, IDCANCEL);
                  },
                  &local),
              IDCANCEL);
    if (c.firstItem) {
      ASSERT_EQ(tree.size(), 1u);
      EXPECT_EQ(tree[0], c.firstItem);
    } else {
      EXPECT_TRUE(tree.empty());
    }
    if (c.templateId == 579) {
      EXPECT_EQ(tubes.size(), c.powerTubeItems);
    }
    const bool standard = c.skin == 0 && !c.qzw && !c.vank;
    // Only the standard layout takes the opener's cuts and choices in.
    EXPECT_EQ(in.choices[4], standard ? 1 : 255);
    int nCuts = 0;
    BYTE userList = 0;
    dlg.GetParamOut(&nCuts, in.choices, in.cuts, &userList);
    if (!standard) {
      EXPECT_EQ(std::memcmp(in.cuts[0].Bytes(), before.Bytes(), sizeof before), 0);
    }
  }
}

// OK under skin 0 on a file whose records this setting cannot read leaves the file as it was.
TEST_F(StandardBrowserTest, AFileOfAnotherLayoutIsNotWrittenOver) {
  LayoutScope standard{0};
  WriteStandardDb("DataBase/database.qyt", TwoSteps());
  const std::vector<uint8_t> before = ReadAll(dir.File("DataBase/database.qyt"));
  CDlgDataBaseNew_XP dlg;
  Opener in = OpenerOf(TwoSteps());
  dlg.SetParamIn(in.nCuts, in.choices, in.cuts, in.userList);
  driver.OnDialog([](DialogAccess& d) {
    Click(d, 499);
    Click(d, IDOK);  // the blank record matches the blank key and differs from the table
  });
  driver.Push("%answer yes");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(driver.MessageBoxTexts().size(), 2u);
  EXPECT_NE(driver.MessageBoxTexts()[1].find("cannot be read under this machine setting"), std::string::npos);
  EXPECT_EQ(ReadAll(dir.File("DataBase/database.qyt")), before);
}

}  // namespace
