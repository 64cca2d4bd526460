// The whole-path dialog: OK rules and write-back, the side rule, open paths, the pass count, the
// row click, captions and groups by mode, the lead angle, the batch enable checks and the table
// layouts.
#include <cmath>
#include <string>

#include "plugin/params/dialogs/DlgCmdEditLeadPath.h"
#include "plugin/params/dialogs/DlgCmdEditPathEx.h"
#include "plugin/params/dialogs/tests/EditPathTestEnv.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// The mode a caller sets before opening the dialog.
struct Mode {
  UINT templateId = IDD_EDITPATHEX;
  BYTE editOne = 0, batch = 0, autoMode = 0;
  int kind = 1;
};

class EditPathEx : public EditPathTest {
 protected:
  INT_PTR RunEx(std::function<void(DialogAccess&)> act, Mode mode = Mode()) {
    driver.OnDialog(std::move(act));
    CDlgCmdEditPathEx dlg(mode.templateId);
    dlg.m_pPath = &path;
    dlg.m_nPathKind = mode.kind;
    dlg.m_bEditOne = mode.editOne;
    dlg.m_bEditBatch = mode.batch;
    dlg.m_bAuto = mode.autoMode;
    return dlg.DoModal();
  }
  // Opens, acts, presses OK once; whether it closed.
  bool ConfirmEx(std::function<void(DialogAccess&)> before = nullptr, Mode mode = Mode()) {
    bool closed = false;
    RunEx(
        [&](DialogAccess& d) {
          if (before) before(d);
          ASSERT_TRUE(d.Click(IDOK, nullptr));
          closed = !d.IsOpen();
          if (!closed) d.Click(IDCANCEL, nullptr);
        },
        mode);
    return closed;
  }
};

// Offsets may not grow from the third pass on (the second is free, equal ones pass); the tab
// offset must lie in 0.001..1 mm. Accepted, the count reaches the path and the generator flag of
// all seven records follows it; the zoom offset, the clear-angle side and the transition path
// always end at 0. Refused, nothing changes and the dialog stays open.
TEST_F(EditPathEx, OkRules) {
  const struct {
    std::initializer_list<double> offsets;
    const char* tab;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {{0.1}, "0.06", nullptr},
      {{0.02, 0.05, 0.03}, "0.06", nullptr},
      {{0.1, 0.05, 0.05, 0.05}, "0.06", nullptr},
      {{0.05, 0.03, 0.04}, "0.06", "第3 的偏移量无效, 请重新设置偏移量!"},
      {{0.1, 0.05, 0.03, 0.03, 0.04}, "0.06", "第5 的偏移量无效, 请重新设置偏移量!"},
      {{0.1}, "0.001", nullptr},
      {{0.1}, "1", nullptr},
      {{0.1}, "0.0005", "台阶处的偏移量必须在0.001mm - 1mm之间!"},
      {{0.1}, "-0.05", "台阶处的偏移量必须在0.001mm - 1mm之间!"},
      {{0.1}, "1.01", "台阶处的偏移量必须在0.001mm - 1mm之间!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offsets.size()) + " passes, tab " + c.tab);
    SetOffsets(c.offsets);
    for (CTrackParam* r : Records(path)) r->m_byHFOn = c.offsets.size() == 1 ? 1 : 0;
    path.m_GY_doZoomOffset = 0.3;
    path.m_GY_nClearAngle = 2;
    path.m_bAddPath_ChangeTimes = true;
    const std::string before = ProcessImage(path);
    const size_t shown = driver.MessageBoxTexts().size();
    const bool closed = ConfirmEx([&](DialogAccess& d) { ASSERT_TRUE(d.SetText(220, c.tab, nullptr)); });
    EXPECT_EQ(c.message == nullptr, closed);
    if (c.message != nullptr) {
      ASSERT_EQ(shown + 1, driver.MessageBoxTexts().size());
      EXPECT_EQ(c.message, driver.MessageBoxTexts().back());
      EXPECT_EQ(before, ProcessImage(path));
      continue;
    }
    EXPECT_EQ(shown, driver.MessageBoxTexts().size());
    EXPECT_EQ(int(c.offsets.size()) - 1, path.m_GY_nTimes);
    EXPECT_DOUBLE_EQ(std::atof(c.tab), path.m_GY_doOffsetOfTaiJie);
    for (CTrackParam* r : Records(path)) EXPECT_EQ(c.offsets.size() == 1 ? 0 : 1, int{r->m_byHFOn});
    EXPECT_DOUBLE_EQ(0.0, path.m_GY_doZoomOffset);
    EXPECT_EQ(0, path.m_GY_nClearAngle);
    EXPECT_FALSE(path.m_bAddPath_ChangeTimes);
  }
}

// The compensation side follows inner hole or outer shape and the cutting direction; an open path
// ends with no inner hole and no tab, whatever was set.
TEST_F(EditPathEx, SideRuleAndOpenPaths) {
  const struct {
    int kind;
    int shapeRadio, dirRadio;
    int side;
    bool inner, clockwise;
  } cases[] = {
      {1, 210, 223, 2, true, true},   {1, 210, 222, 1, true, false},
      {1, 207, 223, 1, false, true},  {1, 207, 222, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.shapeRadio) + "/" + std::to_string(c.dirRadio));
    path.m_GY_nOffsetType = 0;
    ASSERT_TRUE(ConfirmEx([&](DialogAccess& d) {
      ASSERT_TRUE(d.SetCheck(c.shapeRadio, true, nullptr));
      ASSERT_TRUE(d.Click(c.dirRadio, nullptr));
    }));
    EXPECT_EQ(c.side, path.m_GY_nOffsetType);
    EXPECT_EQ(c.inner, path.m_GY_bIsNeiKong);
    EXPECT_EQ(c.clockwise, path.m_bClockWise);
    EXPECT_EQ(1, path.m_nNewPathType);
    EXPECT_TRUE(path.m_bClosedShape);
    EXPECT_EQ(0, path.m_bIsOpenShape);
  }
  path.m_GY_bIsNeiKong = true;
  path.m_GY_doTaiJie = 3.0;
  ASSERT_TRUE(ConfirmEx([](DialogAccess& d) {
    EXPECT_FALSE(ControlOf(d, 207).visible);
    EXPECT_FALSE(ControlOf(d, 222).visible);
    ASSERT_TRUE(d.SetText(209, "2", nullptr));
  }, {IDD_EDITPATHEX, 0, 0, 0, 2}));
  EXPECT_FALSE(path.m_GY_bIsNeiKong);
  EXPECT_DOUBLE_EQ(0.0, path.m_GY_doTaiJie);
  EXPECT_EQ(2, path.m_nNewPathType);
  EXPECT_EQ(1, path.m_bIsOpenShape);
  EXPECT_FALSE(path.m_bClosedShape);
}

// A pass count outside 1..7 brings the old one back; a click on a row past the count opens no
// editor, one within it opens the pass library.
TEST_F(EditPathEx, PassCountAndRowClick) {
  SetOffsets({0.1, 0.05, 0.03});
  for (const char* typed : {"0", "8"}) {
    SCOPED_TRACE(typed);
    RunEx([&](DialogAccess& d) {
      d.SetText(208, typed, nullptr);
      EXPECT_EQ("3", ControlOf(d, 208).value);
      d.Click(IDCANCEL, nullptr);
    });
  }
  UINT opened = 0;
  driver.OnDialog([&](DialogAccess& d) {
    ASSERT_TRUE(d.Select(213, 4, nullptr));
    EXPECT_EQ(IDD_EDITPATHEX, d.TemplateId());
    ASSERT_TRUE(d.Select(213, 1, nullptr));
  });
  driver.OnDialog([&](DialogAccess& d) {
    opened = d.TemplateId();
    d.Click(IDCANCEL, nullptr);
  });
  driver.OnDialog([](DialogAccess& d) { d.Click(IDCANCEL, nullptr); });
  CDlgCmdEditPathEx dlg(IDD_EDITPATHEX);
  dlg.m_pPath = &path;
  dlg.m_nPathKind = 1;
  dlg.DoModal();
  EXPECT_EQ(334u, opened);
}

// Captions by mode, kind and language; the groups each mode hides.
TEST_F(EditPathEx, CaptionsAndGroupsByMode) {
  const struct {
    Mode mode;
    DWORD language;
    const char* caption;
    bool innerShown, enableShown, entryShown;
  } cases[] = {
      {{IDD_EDITPATHEX, 0, 0, 0, 1}, 1, "封闭平面轨迹加工参数设置", true, false, false},
      {{IDD_EDITPATHEX, 0, 0, 0, 2}, 2, "Parameter Settings Of  Unclosed Plane Path", false, false, false},
      {{IDD_EDITPATHEX, 1, 0, 0, 1}, 1, "修改封闭平面轨迹加工参数", false, false, false},
      {{IDD_EDITPATHEX, 1, 0, 0, 2}, 3, "Edit Parameter Settings Of  Unclosed Plane Path", false, false, false},
      {{IDD_EDITPATHEX_BATCH, 0, 1, 0, 1}, 1, "批量修改轨迹_加工参数设置", false, true, false},
      {{IDD_EDITPATHEX_AUTO, 0, 0, 1, 1}, 2, "批量轨迹加工参数设置", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    g_pGlobalParam->m_dwLanguageID = c.language;
    RunEx(
        [&](DialogAccess& d) {
          EXPECT_EQ(c.caption, d.Caption());
          EXPECT_EQ(c.innerShown, ControlOf(d, 210).visible);
          EXPECT_EQ(c.enableShown, ControlOf(d, 157).visible);
          EXPECT_EQ(c.entryShown, ControlOf(d, 161).visible);
          EXPECT_FALSE(ControlOf(d, 215).visible);
          d.Click(IDCANCEL, nullptr);
        },
        c.mode);
  }
}

// Batch edit: each enable check shows or hides its group.
TEST_F(EditPathEx, BatchEnableChecks) {
  RunEx(
      [](DialogAccess& d) {
        EXPECT_FALSE(ControlOf(d, 208).visible);
        EXPECT_FALSE(ControlOf(d, 216).visible);
        ASSERT_TRUE(d.Click(157, nullptr));
        EXPECT_TRUE(ControlOf(d, 208).visible);
        EXPECT_TRUE(ControlOf(d, 250).visible);
        ASSERT_TRUE(d.Click(163, nullptr));
        EXPECT_TRUE(ControlOf(d, 216).visible);
        ASSERT_TRUE(d.Click(157, nullptr));
        EXPECT_FALSE(ControlOf(d, 208).visible);
        d.Click(IDCANCEL, nullptr);
      },
      {IDD_EDITPATHEX_BATCH, 0, 1, 0, 1});
}

// The path keeps half the lead's opening angle; a round trip through the dialog keeps it.
TEST_F(EditPathEx, LeadAngleRoundTrip) {
  path.m_doLeadPath_Angle = kPi / 6;  // a 60 degree opening
  path.m_nLeadPathType = 2;
  path.m_nTechnicType = 1;
  ASSERT_TRUE(ConfirmEx());
  EXPECT_NEAR(kPi / 6, path.m_doLeadPath_Angle, 1e-12);
  EXPECT_EQ(2, path.m_nLeadPathType);
  EXPECT_EQ(1, path.m_nTechnicType);
}

// The layout by machine type: skins 2, 10 and 17 their own, the others by the Dorum switch.
TEST(EditPathExLayout, ByMachineType) {
  const struct {
    DWORD skin, dorum;
    CutTableFamily layout;
  } cases[] = {
      {2, 1, CutTableFamily::Skin2},      {10, 0, CutTableFamily::Tornas},
      {17, 1, CutTableFamily::NewDatabase}, {14, 0, CutTableFamily::Std},
      {14, 1, CutTableFamily::Dorum},     {0, 0, CutTableFamily::Std},
  };
  for (const auto& c : cases) EXPECT_EQ(c.layout, ChooseEditPathExLayout(c.skin, c.dorum)) << c.skin;
  const std::vector<CutTableHeading> t2 = CutTableColumns(CutTableFamily::Skin2, 1);
  ASSERT_EQ(3u, t2.size());
  EXPECT_EQ(CString("组号"), t2[2].heading);
  EXPECT_EQ(80, t2[2].width);
}
}  // namespace

namespace {
// The lead dialog: the fields each shape shows, the angle limit of 0..90 degrees.
TEST_F(EditPathEx, LeadDialog) {
  const struct {
    int button;
    bool length, angle, radius;
    int picture;  // 0: none
  } shapes[] = {{157, false, false, false, 0}, {144, false, true, true, 148}, {145, true, false, true, 149},
                {146, true, true, true, 150},     {147, true, false, true, 151}};
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.button);
    driver.OnDialog([&](DialogAccess& d) {
      ASSERT_TRUE(d.Click(s.button, nullptr));
      EXPECT_EQ(s.length, ControlOf(d, 156).visible);
      EXPECT_EQ(s.angle, ControlOf(d, 155).visible);
      EXPECT_EQ(s.radius, ControlOf(d, 141).visible);
      for (int pic : {148, 149, 150, 151}) EXPECT_EQ(pic == s.picture, ControlOf(d, pic).visible) << pic;
      d.Click(IDCANCEL, nullptr);
    });
    CDlgCmdEditLeadPath dlg;
    dlg.DoModal();
  }
  for (const char* angle : {"95", "90"}) {
    SCOPED_TRACE(angle);
    bool closed = false;
    driver.OnDialog([&](DialogAccess& d) {
      ASSERT_TRUE(d.SetText(155, angle, nullptr));
      d.Click(IDOK, nullptr);
      closed = !d.IsOpen();
      if (!closed) d.Click(IDCANCEL, nullptr);
    });
    CDlgCmdEditLeadPath dlg;
    const INT_PTR rc = dlg.DoModal();
    EXPECT_EQ(std::string(angle) == "90", closed);
    if (closed) {
      EXPECT_EQ(IDOK, rc);
      EXPECT_DOUBLE_EQ(90.0, dlg.m_doAngle);
    }
  }
}

// Machine type 2: the special lead reaches the path on OK only; a 60.0000049 degree opening goes
// in as 60, and type 0 clears the technic type.
TEST_F(EditPathEx, SpecialLeadOnMachineType2) {
  g_pGlobalParam->m_dwOemSkin = 2;
  const double stored = 60.0000049 / 2 * kPi / 180;
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    path.m_doLeadPath_Angle = stored;
    path.m_nLeadPathType = 3;
    path.m_nTechnicType = 1;
    std::string angleShown;
    driver.OnDialog([](DialogAccess& d) { ASSERT_TRUE(d.Click(251, nullptr)); });
    driver.OnDialog([&](DialogAccess& d) {
      angleShown = ControlOf(d, 155).value;
      ASSERT_TRUE(d.Click(157, nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    driver.OnDialog([&](DialogAccess& d) { d.Click(ok ? IDOK : IDCANCEL, nullptr); });
    CDlgCmdEditPathEx dlg(IDD_EDITPATHEX);
    dlg.m_pPath = &path;
    dlg.m_nPathKind = 1;
    dlg.DoModal();
    EXPECT_DOUBLE_EQ(60.0, std::atof(angleShown.c_str()));
    EXPECT_EQ(ok ? 0 : 3, path.m_nLeadPathType);
    EXPECT_EQ(ok ? 0 : 1, path.m_nTechnicType);
    if (ok) {
      EXPECT_NEAR(kPi / 6, path.m_doLeadPath_Angle, 1e-12);
    }
  }
}
}  // namespace

#include "plugin/core/CutTimeParam.h"

namespace {
// Machine type 2: the presets (tracking by the VF type, no speed limit, switch codes, the first
// offsets by pass count and variant) go into the dialog's records and reach the path with OK only.
TEST_F(EditPathEx, MachineType2PresetsOnOkOnly) {
  g_pGlobalParam->m_dwOemSkin = 2;
  CCutTimeParam saved = *g_pVFParam;
  g_pVFParam->m_dwLoadDefaultOffset = 1;
  g_pVFParam->z_dwVF_CorvelType = 1;
  std::ofstream(dir / "NarbeCorvel.INI") << "[General]\r\nm_dwLoadDefaultOffset=2\r\n";
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    SetOffsets({0.2, 0.1});
    for (CTrackParam* r : Records(path)) {
      r->m_doLimitSpeed = 7;
      r->m_dwVFSpeed = 3;
      r->m_dwSwitchCode = 9;
    }
    const std::string before = ProcessImage(path);
    RunEx([&](DialogAccess& d) { d.Click(ok ? IDOK : IDCANCEL, nullptr); });
    if (!ok) {
      EXPECT_EQ(before, ProcessImage(path));
      continue;
    }
    EXPECT_DOUBLE_EQ(0.055, path.m_GY_oTrackParam0.m_doOffset);
    EXPECT_DOUBLE_EQ(0.0, path.m_GY_oTrackParam1.m_doOffset);
    EXPECT_EQ(4u, DWORD{path.m_GY_oTrackParam1.m_dwSwitchCode});
    EXPECT_EQ(6u, DWORD{path.m_GY_oTrackParam6.m_dwSwitchCode});
    for (CTrackParam* r : Records(path)) {
      EXPECT_EQ(255u, DWORD{r->m_dwVFSpeed});
      EXPECT_DOUBLE_EQ(0.0, double{r->m_doLimitSpeed});
    }
  }
  *g_pVFParam = saved;
}
}  // namespace
