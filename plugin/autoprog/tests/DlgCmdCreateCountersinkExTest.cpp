// The drop-hole dialog: its values and both templates without a settings file, the height,
// thickness and angle checks of OK, the compensation question, the automatic run's own sections,
// "same parameters" as a copy made at that moment and a cancelled part dialog.
#include <fstream>
#include <functional>
#include <string>

#include "plugin/autoprog/DlgCmdCreateCountersinkEx.h"
#include "plugin/autoprog/tests/BatchTestEnv.h"

namespace {
using kes::ui::DialogAccess;

class CountersinkExDialog : public BatchCommandTest {
 protected:
  // Runs the dialog on the two templates with the actions; the members after it in *out.
  INT_PTR Run(CAcDbPath4AxisNew& s, CAcDbPath4AxisNew& t, bool automatic, std::function<void(DialogAccess&)> act) {
    driver->OnDialog(std::move(act));
    CDlgCmdCreateCountersinkEx dlg;
    dlg.m_pPathStraight = &s;
    dlg.m_pPathTaper = &t;
    dlg.m_bAuto = automatic ? 1 : 0;
    const INT_PTR r = dlg.DoModal();
    last = {dlg.m_doHeight, dlg.m_doHeightStraight, dlg.m_doAngleTaper, dlg.m_nPosCountersink, dlg.m_blPause,
            dlg.m_bStraightFirst, dlg.m_bClockWise, dlg.m_doR_StartHole, dlg.m_nLeadType};
    return r;
  }
  static std::string Value(const DialogAccess& d, int id) {
    for (const kes::ui::ControlInfo& c : d.Controls())
      if (c.id == id) return c.value;
    return "?";
  }
  struct Members {
    double h, hs, a;
    int kind;
    int pause, straightFirst, clockwise;
    double rStartHole;
    int lead;
  } last{};
};

TEST_F(CountersinkExDialog, ValuesAndTemplatesWithoutSections) {
  CAcDbPath4AxisNew s, t;
  std::string caption, pause, taperFirst, ccw, entryVisible;
  ASSERT_EQ(IDCANCEL, Run(s, t, false, [&](DialogAccess& d) {
              caption = d.Caption();
              pause = Value(d, 227);
              taperFirst = Value(d, 232);
              ccw = Value(d, 229);
              for (const kes::ui::ControlInfo& c : d.Controls())
                if (c.id == 182) entryVisible = c.visible ? "shown" : "hidden";
              d.Click(IDCANCEL, nullptr);
            }));
  EXPECT_EQ(caption, "落料孔加工");
  EXPECT_EQ(pause, "checked");
  EXPECT_EQ(taperFirst, "checked");
  EXPECT_EQ(ccw, "checked");
  EXPECT_EQ(entryVisible, "hidden");
  EXPECT_EQ(last.h, 20.0);
  EXPECT_EQ(last.hs, 10.0);
  EXPECT_EQ(last.a, 10.0);
  EXPECT_EQ(last.kind, 0);
  EXPECT_EQ(last.pause, 1);
  EXPECT_EQ(last.straightFirst, 0);
  EXPECT_EQ(last.clockwise, 0);
  EXPECT_EQ(last.rStartHole, 0.5);
  EXPECT_EQ(last.lead, 0);
  for (const CAcDbPath4AxisNew* p : {&s, &t}) {
    EXPECT_EQ(p->m_GY_doOffset, 0.1);
    EXPECT_EQ(p->m_GY_nOffsetType, 1);
    // The positive kind: both parts measured from a base level h - hs above the bottom.
    EXPECT_EQ(p->m_nTaperType, 1);
    EXPECT_EQ(p->m_nBaseLevelType, 2);
    EXPECT_EQ(p->m_doBaseLevel_ToBottom, 10.0);
    EXPECT_EQ(p->m_zd_doh, 20.0);
  }
  EXPECT_EQ(s.m_zd_doAngle, 0.0);
  EXPECT_EQ(t.m_zd_doAngle, 10.0);
  // Cancel stores nothing.
  EXPECT_FALSE(std::filesystem::exists(IniFile()));
}

// OK refuses a thickness below the straight height with its message, and every value out of its
// range (a negative or over-long straight part among them) with the range message.
TEST_F(CountersinkExDialog, OkChecksThicknessStraightHeightAndAngle) {
  const struct {
    const char *h, *hs, *a;
    const char* message;  // nullptr: closes with OK; "": the range message
  } cases[] = {
      {"10", "10", "10", nullptr},
      {"9.9", "10", "10", "工件厚度小于直伸长度，请调整参数并重新输入！"},
      {"20", "0", "60", nullptr},
      {"20", "-1", "10", ""},
      {"20", "1001", "10", ""},
      {"1001", "10", "10", ""},
      {"20", "10", "60.5", ""},
      {"20", "10", "-0.1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.h) + " " + c.hs + " " + c.a);
    TearDown();
    SetUp();
    CAcDbPath4AxisNew s, t;
    bool open = false;
    const size_t before = driver->MessageBoxTexts().size();
    const INT_PTR r = Run(s, t, false, [&](DialogAccess& d) {
      d.SetText(478, c.h, nullptr);
      d.SetText(477, c.hs, nullptr);
      d.SetText(479, c.a, nullptr);
      d.Click(IDOK, nullptr);
      open = d.IsOpen();
      if (open) d.Click(IDCANCEL, nullptr);
    });
    if (c.message == nullptr) {
      EXPECT_EQ(IDOK, r);
      EXPECT_EQ(IniInt("DefaultCountersinkParam", "m_Countersink_nPosCountersink"), 0);
      continue;
    }
    EXPECT_TRUE(open);
    EXPECT_EQ(IDCANCEL, r);
    ASSERT_EQ(before + 1, driver->MessageBoxTexts().size());
    if (*c.message) {
      EXPECT_EQ(c.message, driver->MessageBoxTexts().back());
    }
    EXPECT_FALSE(std::filesystem::exists(IniFile()));
  }
}

// Compensations that differ by 0.001 or more are pointed out when the taper part has passes; the
// answer OK keeps the dialog open for changes, Cancel goes on.
TEST_F(CountersinkExDialog, DifferentCompensationAsksUnlessTheTaperPartHasNoPasses) {
  const struct {
    const char* taperOffset;
    int taperTimes;
    const char* answer;  // nullptr: nothing asked
    bool closes;
  } cases[] = {
      {"0.1009", 1, nullptr, true},
      {"0.101", 1, "cancel", true},
      {"0.101", 1, "ok", false},
      {"0.101", 0, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.taperOffset) + " " + std::to_string(c.taperTimes));
    TearDown();
    SetUp();
    std::ofstream(IniFile()) << "[DefaultHFParam4AxisNew_Straight]\r\nm_GY_doOffset_Straight=0.100\r\n"
                             << "[DefaultHFParam4AxisNew_Taper]\r\nm_GY_doOffset_Taper=" << c.taperOffset
                             << "\r\nm_GY_nTimes_Taper=" << c.taperTimes << "\r\n";
    CAcDbPath4AxisNew s, t;
    const size_t before = driver->MessageBoxTexts().size();
    bool open = false;
    const INT_PTR r = Run(s, t, false, [&](DialogAccess& d) {
      if (c.answer != nullptr) driver->Push(std::string("%answer ") + c.answer);
      d.Click(IDOK, nullptr);
      open = d.IsOpen();
      if (open) d.Click(IDCANCEL, nullptr);
    });
    EXPECT_EQ(r, c.closes ? IDOK : IDCANCEL);
    EXPECT_EQ(open, !c.closes);
    ASSERT_EQ(driver->MessageBoxTexts().size(), before + (c.answer != nullptr ? 1u : 0u));
    if (c.answer != nullptr) {
      EXPECT_EQ(driver->MessageBoxTexts().back(), "系统检测到锥度段钼丝补偿与直伸段的不一样，是否需要修改 ?");
    }
  }
}

// The automatic run keeps its values in the "_Auto" sections only, and the interactive run never
// reads them.
TEST_F(CountersinkExDialog, AutomaticRunHasSectionsOfItsOwn) {
  CAcDbPath4AxisNew s, t;
  std::string caption;
  bool entryShown = false;
  ASSERT_EQ(IDOK, Run(s, t, true, [&](DialogAccess& d) {
              caption = d.Caption();
              for (const kes::ui::ControlInfo& c : d.Controls())
                if (c.id == 182) entryShown = c.visible;
              d.SetText(478, "30", nullptr);
              d.Click(225, nullptr);  // inverted
              d.Click(228, nullptr);  // clockwise
              d.Click(233, nullptr);  // straight first
              d.Click(IDOK, nullptr);
            }));
  EXPECT_EQ(caption, "批量落料孔加工");
  EXPECT_TRUE(entryShown);
  for (const char* section : {"DefaultCountersinkParam", "DefaultHFParam4AxisNew_Straight", "DefaultHFParam4AxisNew_Taper"}) {
    SCOPED_TRACE(section);
    EXPECT_FALSE(HasSection(section));
    EXPECT_TRUE(HasSection((std::string(section) + "_Auto").c_str()));
  }
  EXPECT_EQ(IniInt("DefaultCountersinkParam_Auto", "m_Countersink_nPosCountersink"), 1);
  EXPECT_EQ(IniInt("DefaultCountersinkParam_Auto", "m_Countersink_bClockWise"), 1);
  EXPECT_EQ(IniInt("DefaultHFParam4AxisNew_Taper_Auto", "m_GY_nOffsetType_Taper"), 2);
  // The inverted kind: type 2, base level hs above the bottom.
  EXPECT_EQ(IniInt("DefaultHFParam4AxisNew_Straight_Auto", "m_nNewTaperType_Straight"), 2);
  EXPECT_EQ(t.m_doBaseLevel_ToBottom, 10.0);
  EXPECT_EQ(IniInt("DefaultHFParam4AxisNew_Taper_Auto", "m_nType_HQDB"), 0);

  CAcDbPath4AxisNew s2, t2;
  ASSERT_EQ(IDCANCEL, Run(s2, t2, false, [](DialogAccess& d) { d.Click(IDCANCEL, nullptr); }));
  EXPECT_EQ(last.h, 20.0);
  EXPECT_EQ(last.kind, 0);
  CAcDbPath4AxisNew s3, t3;
  ASSERT_EQ(IDCANCEL, Run(s3, t3, true, [](DialogAccess& d) { d.Click(IDCANCEL, nullptr); }));
  EXPECT_EQ(last.h, 30.0);
  EXPECT_EQ(last.kind, 1);
  EXPECT_EQ(last.straightFirst, 1);
  EXPECT_TRUE(s3.m_bClockWise);
}

// Ticking "same parameters" copies the straight passes at that moment; a cancelled part dialog
// leaves the template's pass records as they were.
TEST_F(CountersinkExDialog, SameParametersCopyAndCancelledPartDialog) {
  std::ofstream(IniFile()) << "[DefaultHFParam4AxisNew_Straight]\r\nm_GY_nTimes_Straight=3\r\n";
  CAcDbPath4AxisNew s, t;
  std::string partCaption;
  driver->OnDialog([&](DialogAccess& d) {
    d.Click(492, nullptr);
    d.Click(488, nullptr);  // the straight part's dialog, cancelled after a change
    d.Click(IDOK, nullptr);
  });
  driver->OnDialog([&](DialogAccess& d) {
    partCaption = d.Caption();
    d.SetText(208, "6", nullptr);
    d.Click(IDCANCEL, nullptr);
  });
  CDlgCmdCreateCountersinkEx dlg;
  dlg.m_pPathStraight = &s;
  dlg.m_pPathTaper = &t;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(partCaption, "直伸段参数设置");
  EXPECT_EQ(s.m_GY_nTimes, 3);
  EXPECT_EQ(t.m_GY_nTimes, 3);
  EXPECT_EQ(IniInt("DefaultHFParam4AxisNew_Taper", "m_GY_nTimes_Taper"), 3);
  EXPECT_EQ(IniInt("DefaultCountersinkParam", "m_Countersink_bSameParam"), 1);
}

// The automatic run's entry-point button opens the lead-type dialog in its drop-hole form; its
// radius and direction come back and are stored. The cut-point dialog, opened by no command,
// gives the direction of its radios in code order.
TEST_F(CountersinkExDialog, EntryPointSettingsAndTheCutPointDialog) {
  CAcDbPath4AxisNew s, t;
  std::string leadCaption;
  driver->OnDialog([](DialogAccess& d) {
    d.Click(182, nullptr);
    d.Click(IDOK, nullptr);
  });
  driver->OnDialog([&](DialogAccess& d) {
    leadCaption = d.Caption();
    d.SetText(259, "0.8", nullptr);
    d.Click(359, nullptr);  // lower left
    d.Click(IDOK, nullptr);
  });
  CDlgCmdCreateCountersinkEx dlg;
  dlg.m_pPathStraight = &s;
  dlg.m_pPathTaper = &t;
  dlg.m_bAuto = 1;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(leadCaption, "自动落料孔_穿丝点、切入点设置");
  EXPECT_EQ(dlg.m_doR_StartHole, 0.8);
  EXPECT_EQ(dlg.m_nLeadType, 5);
  EXPECT_EQ(IniInt("DefaultCountersinkParam_Auto", "m_Countersink_LeadType"), 5);

  const int radios[] = {161, 162, 358, 357, 158, 359, 362, 363};
  for (int code = 0; code < 8; ++code) {
    driver->OnDialog([&](DialogAccess& d) {
      EXPECT_EQ(d.Caption(), "批量落料孔_切入点设置");
      d.Click(radios[code], nullptr);
      d.Click(IDOK, nullptr);
    });
    CDlgCmdCreateCountersink_CutPoint cut;
    ASSERT_EQ(cut.DoModal(), IDOK);
    EXPECT_EQ(cut.m_nLeadType, code);
  }
}

}  // namespace

// A settings file with values beyond the fields' ranges (an edited or damaged file): the dialog
// and both templates hold them to the nearest end, the pass count among them, and OK writes
// them back held.
TEST_F(CountersinkExDialog, StoredValuesBeyondTheFieldsAreHeldToTheirRanges) {
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } stored[] = {
      {"DefaultCountersinkParam", "m_Countersink_nPosCountersink", "7"},
      {"DefaultCountersinkParam", "m_Countersink_LeadType", "-3"},
      {"DefaultCountersinkParam", "m_Countersink_doHeight", "1e300"},
      {"DefaultCountersinkParam", "m_Countersink_doHeightStraight", "-4"},
      {"DefaultCountersinkParam", "m_Countersink_doAngleTaper", "75"},
      {"DefaultHFParam4AxisNew_Straight", "m_GY_nTimes_Straight", "99"},
      {"DefaultHFParam4AxisNew_Taper", "m_GY_nTimes_Taper", "-5"},
      {"DefaultHFParam4AxisNew_Straight", "m_zd_nMachineType_Straight", "4"},
      {"DefaultHFParam4AxisNew_Taper", "m_zd_n4AxisType_Taper", "-1"},
      {"DefaultHFParam4AxisNew_Taper", "m_zd_nAngleOrRadius_Taper", "2"},
      {"DefaultHFParam4AxisNew_Straight", "m_nRight_BaseToAnother_Straight", "5"},
  };
  for (const auto& s : stored) WritePrivateProfileString(s.section, s.key, s.value, IniFile().c_str());
  CAcDbPath4AxisNew s, t;
  ASSERT_EQ(IDOK, Run(s, t, false, [](DialogAccess& d) { d.Click(IDOK, nullptr); }));
  EXPECT_EQ(last.kind, 1);
  EXPECT_EQ(last.lead, 0);
  EXPECT_EQ(last.h, CDlgCmdCreateCountersinkEx::kMaxHeight);
  EXPECT_EQ(last.hs, 0.0);
  EXPECT_EQ(last.a, CDlgCmdCreateCountersinkEx::kMaxAngle);
  EXPECT_EQ(s.m_GY_nTimes, CAcDbPath4AxisNew::kMaxCuts - 1);
  EXPECT_EQ(t.m_GY_nTimes, 0);
  EXPECT_EQ(s.m_zd_nMachineType, 1);
  EXPECT_EQ(t.m_zd_n4AxisType, 0);
  EXPECT_EQ(t.m_zd_nAngleOrRadius, 1);
  EXPECT_EQ(s.m_nRight_BaseToAnother, 1);
  EXPECT_EQ(IniInt("DefaultCountersinkParam", "m_Countersink_nPosCountersink"), 1);
  EXPECT_EQ(IniInt("DefaultHFParam4AxisNew_Straight", "m_GY_nTimes_Straight"), CAcDbPath4AxisNew::kMaxCuts - 1);
  EXPECT_EQ(IniInt("DefaultHFParam4AxisNew_Taper", "m_GY_nTimes_Taper"), 0);
}
