// The per-cut parameter table dialog: the OK rules and what OK writes, the count and its side
// rule, the library and database editors by machine family, the buttons by skin, the Dorum key
// mode, the partial re-cut mode, and Cancel leaving the path as it was.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "plugin/params/dialogs/tests/EditPathTestEnv.h"

namespace {
class EditPath : public EditPathTest {
 protected:
  // Opens the dialog in a language, acts on it and cancels it; the template of the dialog the
  // act opened (0 when none was expected to open).
  UINT SecondDialog(DWORD language, bool expectOne, std::function<void(DialogAccess&)> act) {
    UINT opened = 0;
    driver.OnDialog([&](DialogAccess& d) {
      act(d);
      d.Click(IDCANCEL, nullptr);
    });
    if (expectOne) {
      driver.OnDialog([&](DialogAccess& d) {
        opened = d.TemplateId();
        d.Click(IDCANCEL, nullptr);
      });
    }
    CDlgCmdEditPath dlg(CDlgCmdEditPath::TemplateFor(language));
    dlg.m_pPath = &path;
    dlg.DoModal();
    return opened;
  }
};

// The offsets from cut 3 on may not grow (equal ones pass; cut 2 is free; a value that does not
// compare is refused); the tab offset must lie in -0.1..1.0. Accepted, the count goes to the path
// and the generator flag of all seven records follows it.
TEST_F(EditPath, OkRules) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::initializer_list<double> offsets;
    const char* tab;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {{0.1}, "0.06", nullptr},
      {{0.04, 0.05}, "0.06", nullptr},
      {{0.1, 0.05, 0.05}, "0.06", nullptr},
      {{0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001}, "0.06", nullptr},
      {{0.1, 0.02, 0.03}, "0.06", "第3 的偏移量无效, 请重新设置偏移量!"},
      {{0.1, 0.05, 0.03, 0.04}, "0.06", "第4 的偏移量无效, 请重新设置偏移量!"},
      {{0.1, 0.05, nan}, "0.06", "第3 的偏移量无效, 请重新设置偏移量!"},
      {{0.1}, "-0.1", nullptr},
      {{0.1}, "1.0", nullptr},
      {{0.1}, "-0.11", "台阶处的偏移量必须在0.001mm - 1mm之间!"},
      {{0.1}, "1.01", "台阶处的偏移量必须在0.001mm - 1mm之间!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offsets.size()) + " cuts, tab " + c.tab);
    SetOffsets(c.offsets);
    for (CTrackParam* r : Records(path)) r->m_byHFOn = c.offsets.size() == 1 ? 1 : 0;
    const std::string before = ProcessImage(path);
    const size_t shown = driver.MessageBoxTexts().size();
    const bool closed = Confirm([&](DialogAccess& d) { ASSERT_TRUE(d.SetText(220, c.tab, nullptr)); });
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
  }
}

// OK copies the path-wide values as set; the hidden linear correction never reaches the path; the
// path's values land in its kind's defaults section.
TEST_F(EditPath, OkWritesThePathAndItsDefaults) {
  path.m_nNewPathType = 1;
  ASSERT_TRUE(Confirm([](DialogAccess& d) {
    ASSERT_TRUE(d.SetText(208, "2", nullptr));
    ASSERT_TRUE(d.SetText(209, "2.5", nullptr));
    ASSERT_TRUE(d.SetText(216, "0.12", nullptr));
    ASSERT_TRUE(d.SetText(217, "0.3", nullptr));
    ASSERT_TRUE(d.SetText(221, "0.02", nullptr));
    ASSERT_TRUE(d.SetText(214, "1.5", nullptr));
    ASSERT_TRUE(d.SetCheck(202, true, nullptr));
    ASSERT_TRUE(d.SetCheck(210, true, nullptr));
    ASSERT_TRUE(d.SetCheck(212, true, nullptr));
    ASSERT_TRUE(d.SetCheck(204, true, nullptr));
    ASSERT_TRUE(d.SetCheck(355, false, nullptr));
  }));
  EXPECT_EQ(1, path.m_GY_nTimes);
  EXPECT_DOUBLE_EQ(2.5, path.m_GY_doTaiJie);
  EXPECT_DOUBLE_EQ(0.12, path.m_GY_doOffset);
  EXPECT_DOUBLE_EQ(0.3, path.m_GY_doOverCut);
  EXPECT_DOUBLE_EQ(0.02, path.m_GY_doZoomOffset);
  EXPECT_DOUBLE_EQ(1.5, path.m_GY_doTaiJiePause);
  EXPECT_EQ(2, path.m_GY_nOffsetType);
  EXPECT_TRUE(path.m_GY_bIsNeiKong);
  EXPECT_EQ(2, path.m_GY_nClearAngle);
  EXPECT_TRUE(path.m_GY_bPauseBeforeTaiJie);
  EXPECT_EQ(0, path.m_GY_bTaiJieOneTime);
  EXPECT_DOUBLE_EQ(0.0, path.m_GY_doExtra);
  const std::string ini = Text("VoskArx.INI");
  EXPECT_NE(ini.find("[DefaultHFParam_Closed]"), std::string::npos);
  EXPECT_NE(ini.find("m_GY_doOffset=0.120000"), std::string::npos);
}

// Cancel, also after a refused OK, leaves the path as it was.
TEST_F(EditPath, CancelLeavesThePath) {
  SetOffsets({0.1, 0.02, 0.03});
  const std::string before = ProcessImage(path);
  Run([](DialogAccess& d) {
    ASSERT_TRUE(d.SetText(216, "0.15", nullptr));
    ASSERT_TRUE(d.SetCheck(203, true, nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
    ASSERT_TRUE(d.IsOpen());
    ASSERT_TRUE(d.Click(IDCANCEL, nullptr));
  });
  EXPECT_EQ(before, ProcessImage(path));
  EXPECT_FALSE(std::filesystem::exists(dir / "VoskArx.INI"));
}

// A new count with no side chosen: OEM skin 2 takes the right side silently, other skins keep the
// old count and ask for a side first. With a side, the rows beyond the count turn grey.
TEST_F(EditPath, CountNeedsASide) {
  const struct {
    DWORD skin;
    int side;
    int countAfter, sideAfter;
    bool message;
  } cases[] = {{2, 0, 3, 2, false}, {0, 0, 1, 0, true}, {14, 0, 1, 0, true}, {0, 1, 3, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skin);
    g_pGlobalParam->m_dwOemSkin = c.skin;
    SetOffsets({0.1});
    path.m_GY_nOffsetType = c.side;
    const size_t shown = driver.MessageBoxTexts().size();
    std::string count;
    ASSERT_TRUE(Confirm([&](DialogAccess& d) {
      ASSERT_TRUE(d.SetText(208, "3", nullptr));
      count = ControlOf(d, 208).value;
    }));
    EXPECT_EQ(std::to_string(c.countAfter), count);
    EXPECT_EQ(c.countAfter - 1, path.m_GY_nTimes);
    EXPECT_EQ(c.sideAfter, path.m_GY_nOffsetType);
    ASSERT_EQ(shown + (c.message ? 1 : 0), driver.MessageBoxTexts().size());
    if (c.message) {
      EXPECT_EQ("请先指定偏移方向!", driver.MessageBoxTexts().back());
    }
  }
}

// The buttons by skin: 11 and 12 neither database button, 50 only "New DB", others "To Database";
// the "..." button never. Seven rows in every layout, with the layout's columns.
TEST_F(EditPath, ButtonsAndRowsBySkin) {
  const struct {
    DWORD skin, language;
    UINT id;
    bool toDb, newDb;
  } cases[] = {{0, 1, 202, true, false},  {11, 1, 202, false, false}, {12, 2, 244, false, false},
               {50, 1, 202, false, true}, {14, 3, 277, true, false},  {17, 4, 244, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skin);
    g_pGlobalParam->m_dwOemSkin = c.skin;
    g_pGlobalParam->m_dwLanguageID = c.language;
    Run([&](DialogAccess& d) {
      EXPECT_EQ(c.id, d.TemplateId());
      EXPECT_EQ(c.toDb, ControlOf(d, 250).visible);
      EXPECT_EQ(c.newDb, ControlOf(d, 251).visible);
      EXPECT_FALSE(ControlOf(d, 423).visible);
      EXPECT_EQ(7u, ControlOf(d, 213).items.size());
      d.Click(IDCANCEL, nullptr);
    });
  }
}

// A click on a counted row opens the library of the machine family (by skin, the 3-bit switch and
// the language) on that cut; a grey row and the families without a library open nothing.
TEST_F(EditPath, RowClickOpensTheFamilysLibrary) {
  const struct {
    DWORD skin, language;
    const char* quorlan;
    UINT library;  // 0: none
  } cases[] = {
      {0, 1, "", 334},          {0, 2, "", 262},          {0, 4, "", 262},
      {0, 3, "", 280},          {14, 1, "", 326},         {11, 1, "", 515},
      {10, 1, "", 333},         {13, 1, "", 519},         {13, 2, "", 618},
      {13, 3, "", 517},         {12, 1, "", 577},         {0, 1, "IsMurselHf=1\r\n", 302},
      {17, 1, "", 0},           {50, 1, "", 0},           {8, 1, "m_dwDorum_DB15_Txd_Enable=1\r\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.skin) + "/" + std::to_string(c.language) + "/" + c.quorlan);
    g_pGlobalParam->m_dwOemSkin = c.skin;
    g_pGlobalParam->m_dwLanguageID = c.language;
    Quorlan(c.quorlan);
    SetOffsets({0.1, 0.05});
    EXPECT_EQ(c.library, SecondDialog(c.language, c.library != 0, [](DialogAccess& d) {
                ASSERT_TRUE(d.Select(213, 4, nullptr));  // beyond the count
                ASSERT_TRUE(d.Select(213, 1, nullptr));
              }));
  }
}

// "To Database" opens the editor of the machine family (skins 14 and 17 their own expert
// databases); cancelled, it changes nothing.
TEST_F(EditPath, DatabaseButtonOpensTheFamilysEditor) {
  CopyDatabases();
  const struct {
    DWORD skin, language;
    const char* quorlan;
    UINT editor;  // 0: the not-available message
  } cases[] = {
      {0, 1, "", 218},
      {0, 2, "", 256},
      {0, 3, "", 287},
      {13, 1, "", 524},
      {13, 4, "", 520},
      {0, 1, "m_dwDorum_DB15_Txd_Enable=1\r\n", 311},
      {0, 2, "m_dwDorum_DB15_Txd_Enable=1\r\n", 320},
      {0, 1, "m_dwDorum_DB15_Txd_Enable=1\r\nm_dwDorum_DB15_Txd_Enable_DB=1\r\n", 325},
      {14, 1, "", 516},
      {17, 1, "", 590},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.skin) + "/" + std::to_string(c.language) + "/" + c.quorlan);
    g_pGlobalParam->m_dwOemSkin = c.skin;
    g_pGlobalParam->m_dwLanguageID = c.language;
    Quorlan(c.quorlan);
    SetOffsets({0.1, 0.05});
    const std::string before = ProcessImage(path);
    const size_t shown = driver.MessageBoxTexts().size();
    EXPECT_EQ(c.editor,
              SecondDialog(c.language, c.editor != 0, [](DialogAccess& d) { ASSERT_TRUE(d.Click(250, nullptr)); }));
    EXPECT_EQ(before, ProcessImage(path));
    if (c.editor == 0) {
      ASSERT_EQ(shown + 1, driver.MessageBoxTexts().size());
      EXPECT_EQ("该编辑器在此版本中不可用!", driver.MessageBoxTexts().back());
    }
  }
}

// The rows by layout as the table shows them: the standard row (speed limit 12.9 cut to 12),
// the Dorum row (rounded to 13), the new-database row of OEM skin 17; the grey rows past the count
// are filled too.
TEST_F(EditPath, RowsAsShown) {
  CTrackParam& r = path.m_GY_oTrackParam1;
  r.m_doOffset = 0.125;
  r.m_dwPulseWidth = 119;  // 30 us
  r.m_dwPulseInterval = 5;
  r.m_dwHFChannelCode = 0x10007;
  r.m_dwHFVoltage = 1;
  r.m_doLimitSpeed = 12.9;
  r.m_dwBM0 = 0xFFFFFFFFu;
  const INT stamp[6] = {2024, 3, 4, 5, 6, 7};
  std::memcpy(r.m_nTime, stamp, sizeof stamp);
  path.m_GY_oTrackParam0.m_doOffset = 0.2;
  path.m_GY_nTimes = 1;
  const struct {
    DWORD skin;
    const char* quorlan;
    size_t columns;
    const char* row;
  } cases[] = {
      {0, "", 13, "第2刀 | 0.125 | 30.00 | 6 | 1 | 0 | 3 | 2 | 高压 | 0 | 12 |  | 2024-03-04 05:06:07"},
      {0, "m_dwDorum_DB15_Txd_Enable=1\r\n", 13, "第2刀 | 0.125 | 30.000 | 6 |  0 |  0 |  0 |  0 |  0 |  0 | 0 | 13 | 2"},
      {17, "", 14, "第2刀 | 0.125"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skin);
    g_pGlobalParam->m_dwOemSkin = c.skin;
    Quorlan(c.quorlan);
    std::vector<std::string> items;
    Run([&](DialogAccess& d) {
      items = ControlOf(d, 213).items;
      d.Click(IDCANCEL, nullptr);
    });
    ASSERT_EQ(7u, items.size());
    EXPECT_EQ(0u, items[1].find(c.row)) << items[1];
    EXPECT_EQ(c.columns, size_t(std::count(items[1].begin(), items[1].end(), '|')) + 1) << items[1];
  }
}

// OEM skin 50: "New DB" opens the process database browser (613); cancelled, it changes nothing,
// and OK stores the new-database settings read at opening in Quorlan.INI [NewDatabase].
TEST_F(EditPath, NewDatabaseSettingsUnderSkin50) {
  g_pGlobalParam->m_dwOemSkin = 50;
  std::ofstream(dir / "Quorlan.INI") << "[NewDatabase]\r\nm_bParamIsInUserDB=2\r\nm_byParamType_DatabaseNew_3=7\r\n";
  UINT browser = 0;
  ASSERT_TRUE(Confirm([&](DialogAccess& d) {
    driver.OnDialog([&browser](DialogAccess& b) {
      browser = b.TemplateId();
      b.Click(IDCANCEL, nullptr);
    });
    ASSERT_TRUE(d.Click(251, nullptr));
  }));
  EXPECT_EQ(613u, browser);
  const std::string ini = Text("Quorlan.INI");
  EXPECT_NE(ini.find("m_bParamIsInUserDB=0"), std::string::npos) << ini;  // only 1 reads as set
  EXPECT_NE(ini.find("m_byParamType_DatabaseNew_3=7"), std::string::npos);
  EXPECT_NE(ini.find("m_byParamType_DatabaseNew_11=0"), std::string::npos);
}

// OEM skin 8 with the Dorum user database: one key row from VoskArx.INI [DefaultHFParam]
// m_strType, the count from the key and not editable; OK normalises the generator words.
TEST_F(EditPath, DorumKeyMode) {
  g_pGlobalParam->m_dwOemSkin = 8;
  Quorlan("m_dwDorum_DB15_Txd_Enable_DB=1\r\n");
  // Key: wire 1, oil, copper, thickness 3, cuts code 2 (3 cuts), fine.
  const DWORD key = (1u << 24) | (1u << 20) | (2u << 16) | (3u << 8) | (2u << 4) | 2u;
  std::ofstream(dir / "VoskArx.INI") << "[DefaultHFParam]\r\nm_strType=" << key << "\r\n";
  SetOffsets({0.1, 0.05, 0.02});
  path.m_GY_oTrackParam0.m_dwBM0 = 0xFFFFFFFBu;
  std::vector<std::string> items;
  bool countEnabled = true;
  ASSERT_TRUE(Confirm([&](DialogAccess& d) {
    items = ControlOf(d, 213).items;
    countEnabled = ControlOf(d, 208).enabled;
  }));
  ASSERT_EQ(1u, items.size());
  EXPECT_NE(items[0].find("本次加工"), std::string::npos) << items[0];
  EXPECT_NE(items[0].find("0.18"), std::string::npos) << items[0];
  EXPECT_NE(items[0].find("油基液"), std::string::npos) << items[0];
  EXPECT_NE(items[0].find("铜"), std::string::npos) << items[0];
  EXPECT_NE(items[0].find("40 ～ 60"), std::string::npos) << items[0];
  EXPECT_FALSE(countEnabled);
  EXPECT_EQ(2, path.m_GY_nTimes);
  EXPECT_EQ(0x003F7F7Fu, DWORD{path.m_GY_oTrackParam0.m_dwBM0});
}

// The partial re-cut mode: its caption, only the count and the table editable, even counts
// refused after the path took the values, no defaults written.
TEST_F(EditPath, PartialRecutMode) {
  SetOffsets({0.1, 0.05, 0.02});
  std::string caption;
  bool tabEditable = true, sideShown = true;
  const size_t shown = driver.MessageBoxTexts().size();
  const bool closed = Confirm(
      [&](DialogAccess& d) {
        caption = d.Caption();
        tabEditable = ControlOf(d, 209).enabled;
        sideShown = ControlOf(d, 201).visible;
        ASSERT_TRUE(d.SetText(208, "2", nullptr));
      },
      true);
  EXPECT_FALSE(closed);
  EXPECT_EQ("局部修刀加工参数设置", caption);
  EXPECT_FALSE(tabEditable);
  EXPECT_FALSE(sideShown);
  ASSERT_EQ(shown + 1, driver.MessageBoxTexts().size());
  EXPECT_EQ("局部修刀的次数不能是偶数次，请重新设置加工次数!", driver.MessageBoxTexts().back());
  EXPECT_EQ(1, path.m_GY_nTimes);  // written before the refusal
  ASSERT_TRUE(Confirm([](DialogAccess& d) { ASSERT_TRUE(d.SetText(208, "3", nullptr)); }, true));
  EXPECT_EQ(2, path.m_GY_nTimes);
  EXPECT_FALSE(std::filesystem::exists(dir / "VoskArx.INI"));
}

}  // namespace

namespace {
// The "多次加工补偿示意图" group shows its sketch in every language: the picture control holds a
// bitmap of its own size.
TEST_F(EditPath, TheCompensationGroupShowsItsSketch) {
  for (DWORD language : {DWORD{1}, DWORD{2}, DWORD{3}}) {
    SCOPED_TRACE(language);
    HBITMAP shown = nullptr;
    driver.OnDialog([&](DialogAccess& d) {
      shown = static_cast<CStatic*>(CWnd::FromHandle(::GetDlgItem(d.Window(), 381)))->GetBitmap();
      d.Click(IDCANCEL, nullptr);
    });
    CDlgCmdEditPath dlg(CDlgCmdEditPath::TemplateFor(language));
    dlg.m_pPath = &path;
    dlg.DoModal();
    ASSERT_NE(shown, nullptr) << "the picture control holds no bitmap";
    BITMAP bm{};
    ASSERT_NE(CBitmap::FromHandle(shown)->GetBitmap(&bm), 0);
    EXPECT_EQ(bm.bmWidth, kes::ui::DluToPixels(138, true));
    EXPECT_EQ(bm.bmHeight, kes::ui::DluToPixels(80, false));
  }
}
}  // namespace
