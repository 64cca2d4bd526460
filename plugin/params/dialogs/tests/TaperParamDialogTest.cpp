// The newer taper cutting-parameter dialog in both forms: what each kind shows, the titles, the
// base plane, OK's checks and what it writes, the guide-wheel group, the OEM skin 2 cut defaults,
// the offset settings handed through, and Cancel leaving the path as it was.
#include <cmath>
#include <cstring>

#include "plugin/params/dialogs/tests/TaperParamTestEnv.h"

namespace {

// The path's process values as bytes and text, to see that nothing changed.
std::string ProcessImage(const CAcDbPath4AxisNew& p) {
  std::string out;
  for (const CTrackParam& r : p.m_GY_oTrackParam) out.append(reinterpret_cast<const char*>(r.Bytes()), sizeof r);
  std::ostringstream s;
  s << p.m_GY_nTimes << '/' << p.m_GY_nOffsetType << '/' << p.m_GY_doOffset << '/' << p.m_zd_doh << '/'
    << p.m_nBaseLevelType << '/' << p.m_doBaseLevel_ToBottom << '/' << p.m_bClockWise << '/' << p.m_zd_doR1;
  return out + s.str();
}

// Kind 5 on the first form: its title, the different-contour controls instead of the plane,
// angle and single direction; the slanted start only with absolute matching.
TEST_F(TaperParamTest, DifferentContourKindShowsTheFaceDirections) {
  path.m_nTaperType = kTaperDifferentContour;
  Run([](DialogAccess& d) {
    EXPECT_EQ(336u, d.TemplateId());
    EXPECT_EQ("上下异形加工参数设置", d.Caption());
    for (int id : {139, 122, 138, 140, 223, 121, 221, 220}) EXPECT_FALSE(ControlOf(d, id).visible) << id;
    for (int id : {236, 237, 234, 235, 238, 239, 134}) EXPECT_TRUE(ControlOf(d, id).visible) << id;
    EXPECT_FALSE(ControlOf(d, 157).visible);
    ASSERT_TRUE(d.Click(238, nullptr));
    EXPECT_TRUE(ControlOf(d, 157).visible);
    ASSERT_TRUE(d.Click(239, nullptr));
    EXPECT_FALSE(ControlOf(d, 157).visible);
    d.Click(IDCANCEL, nullptr);
  });
  // The other kinds hide the contour options; a variable taper being edited also hides the angle
  // and the direction, and keeps its kind after Cancel.
  for (bool edit : {false, true}) {
    SCOPED_TRACE(edit);
    path.m_nTaperType = kTaperVariable;
    Run([&](DialogAccess& d) {
      for (int id : {157, 134, 238, 239, 236, 237, 234, 235}) EXPECT_FALSE(ControlOf(d, id).visible) << id;
      for (int id : {223, 138, 140, 121, 220, 221}) EXPECT_EQ(!edit, ControlOf(d, id).visible) << id;
      d.Click(IDCANCEL, nullptr);
    }, false, [&](CDlgTaperParamNew& dlg) { dlg.m_bEditMode = edit; });
    EXPECT_EQ(kTaperVariable, path.m_nTaperType);
  }
}

TEST_F(TaperParamTest, TitlesByKindModeAndLanguage) {
  const struct {
    int kind;
    bool part, straight, batch;
    const char *chinese, *english;
  } cases[] = {
      {1, false, false, false, "正锥加工参数设置", "Parameter Settings Of Positive Taper"},
      {2, false, false, false, "倒锥加工参数设置", "Parameter Settings Of Negative Taper"},
      {3, false, false, false, "不封闭图形锥度加工参数设置", "Parameter Settings Of OpenShape Taper"},
      {4, false, false, false, "变锥加工参数设置", "Parameter Settings Of Varibale Taper"},
      {5, false, false, false, "上下异形加工参数设置", "Parameter Settings Of Different Contour"},
      {9, false, false, false, "锥度加工参数设置", "锥度加工参数设置"},
      {1, true, true, false, "直伸段参数设置", "Parameter Settings Of Straight Part"},
      {1, true, false, false, "锥度段参数设置", "Parameter Settings Of Taper Part"},
      {1, false, false, true, "批量正锥加工参数设置", "Parameter Settings Of Positive Taper"},
      {2, false, false, true, "批量倒锥加工参数设置", "Parameter Settings Of Negative Taper"},
      {3, false, false, true, "不封闭图形锥度加工参数设置", "Parameter Settings Of OpenShape Taper"},
  };
  for (const auto& c : cases) {
    for (DWORD language : {1u, 2u}) {
      SCOPED_TRACE(std::string(c.chinese) + " language " + std::to_string(language));
      g_pGlobalParam->m_dwLanguageID = language;
      path.m_nTaperType = 1;
      std::string caption;
      bool leadShown = false, thicknessEnabled = true;
      Run(
          [&](DialogAccess& d) {
            caption = d.Caption();
            leadShown = ControlOf(d, 182).visible;
            thicknessEnabled = ControlOf(d, 219).enabled;
            d.Click(IDCANCEL, nullptr);
          },
          false,
          [&](CDlgTaperParamNew& dlg) {
            dlg.m_nTaperKind = c.kind;
            dlg.m_bPartMode = c.part;
            dlg.m_bStraightPart = c.straight;
            dlg.m_bTaperPart = true;
            dlg.m_bBatchMode = c.batch;
          });
      EXPECT_EQ(language == 1 ? c.chinese : c.english, caption);
      EXPECT_EQ(c.batch, leadShown);
      EXPECT_EQ(!c.part, thicknessEnabled);
      EXPECT_EQ(c.kind <= 5 ? c.kind : 1, path.m_nTaperType);
    }
  }
}

// The third plane entry asks the height; the caller's height goes in, OK shows the typed one
// (without the opening's trailing blank) and stores it; Cancel goes back to the previous entry.
TEST_F(TaperParamTest, BasePlane) {
  path.m_zd_doh = 40.0;
  path.m_doBaseLevel_ToBottom = 7.25;
  path.m_nBaseLevelType = 1;
  std::string openingItem, handedIn, shown;
  ASSERT_TRUE(Confirm([&](DialogAccess& d) {
    openingItem = ControlOf(d, 122).items.at(2);
    driver.OnDialog([&](DialogAccess& b) {
      EXPECT_EQ(337u, b.TemplateId());
      EXPECT_EQ("自定义基准面设置", b.Caption());
      handedIn = ControlOf(b, 118).value;
      b.SetText(118, "12.5", nullptr);
      b.Click(IDOK, nullptr);
    });
    ASSERT_TRUE(d.Select(122, 2, nullptr));
    shown = ControlOf(d, 122).value;
  }));
  EXPECT_EQ("其他基面: 距工件下底面 7.25 mm ", openingItem);
  EXPECT_DOUBLE_EQ(7.25, std::atof(handedIn.c_str()));
  EXPECT_EQ("其他基面: 距工件下底面 12.50 mm", shown);
  EXPECT_EQ(2, path.m_nBaseLevelType);
  EXPECT_DOUBLE_EQ(12.5, path.m_doBaseLevel_ToBottom);

  // Cancelled, the previous entry comes back and OK stores it.
  ASSERT_TRUE(Confirm([&](DialogAccess& d) {
    ASSERT_TRUE(d.Select(122, 1, nullptr));
    driver.OnDialog([](DialogAccess& b) {
      b.SetText(118, "3", nullptr);
      b.Click(IDCANCEL, nullptr);
    });
    ASSERT_TRUE(d.Select(122, 2, nullptr));
    shown = ControlOf(d, 122).value;
  }));
  EXPECT_EQ("上底面为基准", shown);
  EXPECT_EQ(1, path.m_nBaseLevelType);
  EXPECT_DOUBLE_EQ(40.0, path.m_doBaseLevel_ToBottom);

  ASSERT_TRUE(Confirm([](DialogAccess& d) { ASSERT_TRUE(d.Select(122, 0, nullptr)); }));
  EXPECT_EQ(0, path.m_nBaseLevelType);
  EXPECT_DOUBLE_EQ(0.0, path.m_doBaseLevel_ToBottom);

  g_pGlobalParam->m_dwLanguageID = 2;
  Run([&](DialogAccess& d) {
    EXPECT_EQ("Bottom Is Base", ControlOf(d, 122).value);
    EXPECT_EQ("Other Base: 0.00 mm above Bottom", ControlOf(d, 122).items.at(2));
    d.Click(IDCANCEL, nullptr);
  });
}

// From cut 3 each offset must be smaller than the one before (cut 2 is free, equal is refused);
// the thickness must lie in 1..1000. A refused OK keeps the dialog open and writes nothing.
TEST_F(TaperParamTest, OkChecks) {
  const struct {
    std::initializer_list<double> offsets;
    const char* thickness;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {{0.1, 0.2, 0.1}, "30", nullptr},
      {{0.1, 0.05, 0.02, 0.01}, "30", nullptr},
      {{0.1, 0.05, 0.05}, "30", "第3 的偏移量无效, 请重新设置偏移量!"},
      {{0.1, 0.05, 0.02, 0.03}, "30", "第4 的偏移量无效, 请重新设置偏移量!"},
      {{0.1, 0.05, std::nan("")}, "30", "第3 的偏移量无效, 请重新设置偏移量!"},
      {{0.1}, "0", "工件的高度必须大于1mm,小于1000mm!"},
      {{0.1}, "0.5", "工件的高度必须大于1mm,小于1000mm!"},
      {{0.1}, "1", nullptr},
      {{0.1}, "1000", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offsets.size()) + " cuts, thickness " + c.thickness);
    SetOffsets(c.offsets);
    const std::string before = ProcessImage(path);
    const size_t shown = driver.MessageBoxTexts().size();
    const bool closed = Confirm([&](DialogAccess& d) { ASSERT_TRUE(d.SetText(219, c.thickness, nullptr)); });
    EXPECT_EQ(c.message == nullptr, closed);
    if (c.message == nullptr) {
      EXPECT_EQ(int(c.offsets.size()) - 1, path.m_GY_nTimes);
      continue;
    }
    ASSERT_EQ(shown + 1, driver.MessageBoxTexts().size());
    EXPECT_EQ(c.message, driver.MessageBoxTexts().back());
    EXPECT_EQ(before, ProcessImage(path));
  }
}

// The compensation side from shape and direction (an open contour always 2), the generator flag
// of every record from the number of cuts, the switch codes renumbered.
TEST_F(TaperParamTest, OkWritesSideFlagsAndCodes) {
  const struct {
    int kind;
    int innerHole;  // radio 207 or 210
    int direction;  // radio 220 or 221
    int cuts;
    int side;
  } cases[] = {
      {1, 207, 220, 1, 2}, {1, 207, 221, 2, 1}, {2, 210, 220, 3, 1},
      {2, 210, 221, 1, 2}, {3, 207, 221, 2, 2}, {3, 210, 220, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.innerHole) + "/" + std::to_string(c.direction));
    path.m_nTaperType = c.kind;
    SetOffsets({0.3, 0.2, 0.1});
    ASSERT_TRUE(Confirm([&](DialogAccess& d) {
      ASSERT_TRUE(d.SetText(208, std::to_string(c.cuts), nullptr));
      if (c.kind != kTaperOpen) {
        ASSERT_TRUE(d.SetCheck(c.innerHole, true, nullptr));
        ASSERT_TRUE(d.SetCheck(c.direction, true, nullptr));
      }
    }));
    EXPECT_EQ(c.side, path.m_GY_nOffsetType);
    EXPECT_EQ(c.cuts - 1, path.m_GY_nTimes);
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(c.cuts == 1 ? 0 : 1, int{path.m_GY_oTrackParam[k].m_byHFOn}) << k;
      EXPECT_EQ(DWORD(k + 1), DWORD{path.m_GY_oTrackParam[k].m_dwSwitchCode}) << k;
    }
  }
}

// Only the ordinary creation stores the preset of the path's kind; the tab-on-top flag, which no
// control sets, stays the path's own.
TEST_F(TaperParamTest, PresetOnlyInOrdinaryUse) {
  const struct {
    const char* mode;
    bool edit, part, batch;
  } cases[] = {{"ordinary", false, false, false}, {"edit", true, false, false},
               {"part", false, true, false},      {"batch", false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    std::filesystem::remove(dir / "VoskArx.INI");
    path.m_nTaperType = kTaperNegative;
    path.m_GY_bTaiJieIsOnTop = true;
    ASSERT_TRUE(Confirm([](DialogAccess& d) { ASSERT_TRUE(d.SetText(216, "0.125", nullptr)); }, false,
                        [&](CDlgTaperParamNew& dlg) {
                          dlg.m_bEditMode = c.edit;
                          dlg.m_bPartMode = c.part;
                          dlg.m_bBatchMode = c.batch;
                        }));
    EXPECT_DOUBLE_EQ(0.125, path.m_GY_doOffset);
    EXPECT_TRUE(path.m_GY_bTaiJieIsOnTop);
    const std::string ini = Text("VoskArx.INI");
    const bool stored = ini.find("[DefaultHFParam4AxisNew_2]") != std::string::npos;
    EXPECT_EQ(!c.edit && !c.part && !c.batch, stored);
    if (stored) {
      EXPECT_NE(ini.find("m_GY_doOffset=0.125"), std::string::npos) << ini;
    }
  }
}

// Different faces: the question, Yes takes the lower direction for the upper face, No keeps both.
TEST_F(TaperParamTest, DifferentFaceDirectionsAsked) {
  for (const char* answer : {"yes", "no"}) {
    SCOPED_TRACE(answer);
    path.m_nTaperType = kTaperDifferentContour;
    path.m_bDifferentContour_Btm_ClockWise = true;
    path.m_bDifferentContour_Top_ClockWise = true;
    ASSERT_TRUE(Confirm([&](DialogAccess& d) {
      ASSERT_TRUE(d.SetCheck(234, true, nullptr));  // upper face counter-clockwise
      driver.Push(std::string("%answer ") + answer);
    }));
    EXPECT_EQ("上下异形: 上下2表面的加工方向不一样,是否按照下底面加工方向继续？", driver.MessageBoxTexts().back());
    EXPECT_TRUE(path.m_bDifferentContour_Btm_ClockWise);
    EXPECT_EQ(std::string(answer) == "yes", path.m_bDifferentContour_Top_ClockWise);
  }
}

// The count: outside 1..7 the range message and the previous count; the rows past the count grey.
TEST_F(TaperParamTest, CountOutsideTheRangeIsPutBack) {
  SetOffsets({0.3, 0.2, 0.1});
  std::string count;
  ASSERT_TRUE(Confirm([&](DialogAccess& d) {
    ASSERT_TRUE(d.SetText(208, "8", nullptr));
    count = ControlOf(d, 208).value;
  }));
  EXPECT_EQ("3", count);
  EXPECT_EQ("Please enter an integer between 1 and 7.", driver.MessageBoxTexts().at(0));
  EXPECT_EQ(2, path.m_GY_nTimes);
  EXPECT_EQ(2, lastActiveRowLimit);
}

// The second form: the machine type of the path selected, the guide geometry written with R1 into
// both radii; the straight part disables the group.
TEST_F(TaperParamTest, SecondFormGuideWheels) {
  path.m_zd_nMachineType = 1;
  std::string machine;
  ASSERT_TRUE(Confirm(
      [&](DialogAccess& d) {
        EXPECT_EQ(498u, d.TemplateId());
        machine = ControlOf(d, 1014).value;
        ASSERT_TRUE(d.SetText(366, "250", nullptr));
        ASSERT_TRUE(d.SetText(367, "60", nullptr));
        ASSERT_TRUE(d.SetText(1002, "12.5", nullptr));
      },
      true));
  EXPECT_EQ("[大摇摆]:下导轮绕X轴转动,上导轮摆动", machine);
  EXPECT_EQ(1, path.m_zd_nMachineType);
  EXPECT_DOUBLE_EQ(250.0, path.m_zd_doH1);
  EXPECT_DOUBLE_EQ(60.0, path.m_zd_doH2);
  EXPECT_DOUBLE_EQ(12.5, path.m_zd_doR1);
  EXPECT_DOUBLE_EQ(12.5, path.m_zd_doR2);

  ASSERT_TRUE(Confirm([](DialogAccess& d) { ASSERT_TRUE(d.Select(1014, 0, nullptr)); }, true));
  EXPECT_EQ(0, path.m_zd_nMachineType);

  // R1 above 50 keeps the dialog open.
  EXPECT_FALSE(Confirm([](DialogAccess& d) { ASSERT_TRUE(d.SetText(1002, "60", nullptr)); }, true));
  EXPECT_DOUBLE_EQ(12.5, path.m_zd_doR2);

  g_pGlobalParam->m_bTaperVersion_Mid = true;
  Run([](DialogAccess& d) {
    for (int id : {1014, 366, 367, 1002}) EXPECT_FALSE(ControlOf(d, id).enabled) << id;
    d.Click(IDCANCEL, nullptr);
  }, true, [](CDlgTaperParamNew& dlg) {
    dlg.m_bPartMode = true;
    dlg.m_bStraightPart = true;
  });
}

TEST_F(TaperParamTest, SettingsChooseTheForm) {
  for (bool mid : {false, true}) {
    g_pGlobalParam->m_bTaperVersion_Mid = mid;
    auto dlg = CreateTaperParamDialog();
    EXPECT_EQ(mid, dlg->Twin().guideWheels);
    EXPECT_EQ(mid ? 498u : 336u, dlg->Twin().templateId);
  }
}

// OEM skin 2 with the default offsets on: the cut defaults of the path's number of cuts reach the
// path on OK only, and a changed count brings its own.
TEST_F(TaperParamTest, Skin2CutDefaultsReachThePathOnOkOnly) {
  g_pGlobalParam->m_dwOemSkin = 2;
  g_pVFParam->m_dwLoadDefaultOffset = 1;
  Write("NarbeCorvel.INI", "[General]\r\nm_dwLoadDefaultOffset=2\r\n");
  SetOffsets({0.2, 0.1});
  for (CTrackParam& r : path.m_GY_oTrackParam) r.m_doLimitSpeed = 25.0;
  const std::string before = ProcessImage(path);
  std::string row0;
  Run([&](DialogAccess& d) {
    row0 = ControlOf(d, 213).items.at(0);
    EXPECT_FALSE(ControlOf(d, 250).visible);
    d.Click(IDCANCEL, nullptr);
  });
  EXPECT_EQ("第1刀 | 0.055 | 0", row0);
  EXPECT_EQ(before, ProcessImage(path));

  ASSERT_TRUE(Confirm());
  EXPECT_DOUBLE_EQ(0.055, double{path.m_GY_oTrackParam[0].m_doOffset});
  EXPECT_DOUBLE_EQ(0.0, double{path.m_GY_oTrackParam[1].m_doOffset});
  EXPECT_EQ(0u, DWORD{path.m_GY_oTrackParam[0].m_dwSwitchCode});
  EXPECT_EQ(4u, DWORD{path.m_GY_oTrackParam[1].m_dwSwitchCode});
  for (const CTrackParam& r : path.m_GY_oTrackParam) EXPECT_DOUBLE_EQ(0.0, double{r.m_doLimitSpeed});

  ASSERT_TRUE(Confirm([](DialogAccess& d) { ASSERT_TRUE(d.SetText(208, "3", nullptr)); }));
  const double offsets[] = {0.055, 0.01, 0.0};
  const DWORD codes[] = {0, 2, 5, 3, 4, 5, 6};
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(offsets[k], double{path.m_GY_oTrackParam[k].m_doOffset}) << k;
  for (int k = 0; k < 7; ++k) EXPECT_EQ(codes[k], DWORD{path.m_GY_oTrackParam[k].m_dwSwitchCode}) << k;

  // Switched off, nothing changes.
  g_pVFParam->m_dwLoadDefaultOffset = 0;
  SetOffsets({0.2, 0.1});
  ASSERT_TRUE(Confirm());
  EXPECT_DOUBLE_EQ(0.2, double{path.m_GY_oTrackParam[0].m_doOffset});
}

// The offset settings: the path's arc values and the settings object's cross-check values go in;
// they come back after OK only, cross-check-all as the negation of break-at-first.
TEST_F(TaperParamTest, OffsetSettingsHandedThrough) {
  g_pGlobalParam->m_bCrossCheck = false;
  g_pGlobalParam->m_nCrossCheck_Num = 9;
  g_pGlobalParam->m_bCrossCheck_First = true;
  g_pGlobalParam->m_bCrossCheck_Deal_Delete = true;
  path.m_bArcOffset_SameAngle = false;
  path.m_bArcOffset_SameRadius = true;
  path.m_doThreshold_SameRadius = 0.25;
  std::string threshold;
  ASSERT_TRUE(Confirm(
      [&](DialogAccess& d) {
        driver.OnDialog([&](DialogAccess& o) {
          EXPECT_EQ(102u, o.TemplateId());
          threshold = ControlOf(o, 112).value;
          EXPECT_FALSE(ControlOf(o, 111).enabled);
          o.Click(100, nullptr);
          o.SetText(111, "0.7", nullptr);
          o.Click(IDCANCEL, nullptr);
        });
        ASSERT_TRUE(d.Click(118, nullptr));
        // Cancelled, nothing came back: same radius and the old threshold again.
        driver.OnDialog([&](DialogAccess& o) {
          EXPECT_EQ("checked", ControlOf(o, 101).value);
          EXPECT_DOUBLE_EQ(0.01, std::atof(ControlOf(o, 111).value.c_str()));
          o.Click(100, nullptr);
          EXPECT_TRUE(o.SetText(111, "0.5", nullptr));
          o.Click(IDOK, nullptr);
        });
        ASSERT_TRUE(d.Click(118, nullptr));
      }));
  EXPECT_DOUBLE_EQ(0.25, std::atof(threshold.c_str()));
  EXPECT_TRUE(path.m_bArcOffset_SameAngle);
  EXPECT_FALSE(path.m_bArcOffset_SameRadius);
  EXPECT_DOUBLE_EQ(0.5, path.m_doThreshold_Delete);
  EXPECT_DOUBLE_EQ(0.25, path.m_doThreshold_SameRadius);
  // The cross-check values start from the settings object's and come back from the offset
  // dialog exactly, cross-check-all following break-at-first.
  CDlgCmdHS4AxisParamEx_New dlg;
  dlg.m_pPath = &path;
  dlg.m_bCrossCheck_All = true;
  driver.OnDialog([](DialogAccess& d) {
    d.Click(118, nullptr);
    d.Click(IDCANCEL, nullptr);
  });
  driver.OnDialog([](DialogAccess& o) { o.Click(IDOK, nullptr); });
  dlg.DoModal();
  EXPECT_FALSE(dlg.m_bCrossCheck);
  EXPECT_FALSE(dlg.m_bCrossCheck_All);
  EXPECT_TRUE(dlg.m_bCrossCheck_BreakByFirstIntersection);
  EXPECT_TRUE(dlg.m_bCrossCheck_Deal_Delete);
  EXPECT_TRUE(dlg.m_bCrossCheck_Deal_ToPoint);
  EXPECT_EQ(9, dlg.m_nCrossCheck_Num);
}

// The batch mode's button opens the lead-type dialog with the dialog's three values; OK there
// takes all three back, Cancel none.
TEST_F(TaperParamTest, LeadSettingsButtonOpensTheLeadTypeDialog) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    CDlgTaperParamNew* opened = nullptr;
    double radius = 0, length = 0;
    int code = -1;
    Run(
        [&](DialogAccess& d) {
          ASSERT_TRUE(d.Click(182, nullptr));
          radius = opened->m_doLeadRadiusLimit;
          code = opened->m_nLeadEntryType;
          length = opened->m_doLeadLength;
          d.Click(IDCANCEL, nullptr);
        },
        false,
        [&](CDlgTaperParamNew& dlg) {
          opened = &dlg;
          dlg.m_bBatchMode = true;
          dlg.m_doLeadRadiusLimit = 0.7;
          dlg.m_nLeadEntryType = 5;
          dlg.m_doLeadLength = 12;
          driver.OnDialog([ok](DialogAccess& lead) {
            EXPECT_EQ(lead.TemplateId(), 116u);
            EXPECT_EQ(ControlOf(lead, 359).value, "checked");
            EXPECT_EQ(std::stod(ControlOf(lead, 259).value), 0.7);
            EXPECT_EQ(std::stod(ControlOf(lead, 160).value), 12.0);
            lead.SetText(259, "0.9", nullptr);
            lead.Click(357, nullptr);
            lead.SetText(160, "7", nullptr);
            lead.Click(ok ? IDOK : IDCANCEL, nullptr);
          });
        });
    EXPECT_EQ(radius, ok ? 0.9 : 0.7);
    EXPECT_EQ(code, ok ? 3 : 5);
    EXPECT_EQ(length, ok ? 7.0 : 12.0);
  }
}

}  // namespace
