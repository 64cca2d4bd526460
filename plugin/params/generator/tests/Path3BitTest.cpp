// The 3-bit multi-cut dialog of a path: the OK checks and what OK writes, the cut count and its
// side rule, the machine defaults under OEM skin 2, the one-cut editor behind a row, the cut-table
// file, and Cancel leaving the path as it was.
#include <fstream>
#include <iterator>

#include "platform/win/codec.h"
#include "plugin/params/generator/DlgCmdEditPath3Bit.h"
#include "plugin/params/generator/tests/Path3BitTestEnv.h"

namespace {
class DlgCmdEditPath3BitTest : public Path3BitTest {
 protected:
  INT_PTR Run(std::function<void(DialogAccess&)> act, int editPath = 0) {
    driver.OnDialog(std::move(act));
    CDlgCmdEditPath3Bit dlg(CDlgCmdEditPath3Bit::TemplateFor(g_pGlobalParam->m_dwLanguageID, g_pGlobalParam->m_dwOemSkin));
    dlg.m_pPath = &path;
    dlg.m_bEditPath = editPath;
    return dlg.DoModal();
  }
  // Opens the dialog and presses OK once; whether it closed, and the messages shown.
  bool Confirm(std::function<void(DialogAccess&)> before = nullptr) {
    bool closed = false;
    Run([&](DialogAccess& d) {
      if (before) before(d);
      Click(d, IDOK);
      closed = !d.IsOpen();
      if (!closed) Click(d, IDCANCEL);
    });
    return closed;
  }
};

TEST_F(DlgCmdEditPath3BitTest, TemplatesByLanguageAndSkin) {
  const struct {
    DWORD language, skin;
    UINT id;
    const char* caption;
    int columns;
  } cases[] = {{1, 0, 295, "多次加工轨迹 3Bit", 5}, {2, 0, 296, "多次加工轨迹", 5}, {1, 2, 316, "多次加工轨迹 3Bit", 3},
               {2, 2, 318, "3Bit Path", 3},         {4, 2, 318, "3Bit Path", 3},    {3, 2, 360, "Часть 3Bit", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    g_pGlobalParam->m_dwLanguageID = c.language;
    g_pGlobalParam->m_dwOemSkin = c.skin;
    UINT opened = 0;
    std::string caption;
    size_t rows = 0;
    bool tableButtons = false, openShape = false;
    Run([&](DialogAccess& d) {
      opened = d.TemplateId();
      caption = d.Caption();
      rows = ControlOf(d, 213).items.size();
      tableButtons = ControlOf(d, 251).visible && ControlOf(d, 252).visible;
      openShape = ControlOf(d, 471).id == 471 && ControlOf(d, 471).visible;
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(c.id, opened);
    EXPECT_EQ(c.caption, caption);
    EXPECT_EQ(7u, rows);
    EXPECT_EQ(c.skin != 2, tableButtons);
    EXPECT_EQ(c.skin == 2, openShape);
  }
}

// From the third cut on no offset may exceed the one before (equal ones pass); the second cut is
// free. The tab cut offset must lie in 0.001..1 whether or not the single tab cut is checked.
TEST_F(DlgCmdEditPath3BitTest, OkChecksOffsetOrderAndTabCutOffset) {
  const struct {
    std::initializer_list<double> offsets;
    const char* tabCut;
    bool tabOnce;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {{0.0, 0.05, 0.03}, "0.1", true, nullptr},
      {{0.05, 0.05, 0.05}, "0.1", true, nullptr},
      {{0.05, 0.0, 0.03}, "0.1", true, "第3 的偏移量无效, 请重新设置偏移量!"},
      {{0.1, 0.05, 0.02, 0.03}, "0.1", true, "第4 的偏移量无效, 请重新设置偏移量!"},
      {{0.1}, "0.0", false, "台阶处的偏移量必须在0.001mm - 1mm之间!"},
      {{0.1}, "1.01", true, "台阶处的偏移量必须在0.001mm - 1mm之间!"},
      {{0.1}, "0.001", true, nullptr},
      {{0.1}, "1.0", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tabCut);
    SetOffsets(c.offsets);
    const size_t shown = driver.MessageBoxTexts().size();
    const bool closed = Confirm([&](DialogAccess& d) {
      Set(d, 220, c.tabCut);
      ASSERT_TRUE(d.SetCheck(355, c.tabOnce, nullptr));
    });
    EXPECT_EQ(c.message == nullptr, closed);
    if (c.message) {
      ASSERT_EQ(shown + 1, driver.MessageBoxTexts().size());
      EXPECT_EQ(c.message, driver.MessageBoxTexts().back());
    } else {
      EXPECT_EQ(shown, driver.MessageBoxTexts().size());
      EXPECT_DOUBLE_EQ(std::atof(c.tabCut), path.m_GY_doOffsetOfTaiJie);
    }
  }
}

// OK writes the count, the records and the path-wide settings; the generator flag of all seven
// records follows the count; the defaults of the next path land in VoskArx.INI.
TEST_F(DlgCmdEditPath3BitTest, OkWritesThePathAndTheGeneratorFlagByCount) {
  for (int count : {1, 3}) {
    SCOPED_TRACE(count);
    for (CTrackParam* r : Records(path)) r->m_byHFOn = count == 1 ? 1 : 0;
    ASSERT_TRUE(Confirm([&](DialogAccess& d) {
      Set(d, 208, std::to_string(count));
      Set(d, 216, "0.12");
      Set(d, 209, "2.5");
      Set(d, 221, "0.3");
      Set(d, 214, "0.02");
      ASSERT_TRUE(d.SetCheck(202, true, nullptr));
      ASSERT_TRUE(d.SetCheck(210, true, nullptr));
      ASSERT_TRUE(d.SetCheck(211, true, nullptr));
    }));
    EXPECT_EQ(count - 1, path.m_GY_nTimes);
    for (CTrackParam* r : Records(path)) EXPECT_EQ(count == 1 ? 0 : 1, int{r->m_byHFOn});
    EXPECT_DOUBLE_EQ(0.12, path.m_GY_doOffset);
    EXPECT_DOUBLE_EQ(2.5, path.m_GY_doTaiJie);
    EXPECT_DOUBLE_EQ(0.3, path.m_GY_doZoomOffset);
    EXPECT_DOUBLE_EQ(0.02, path.m_GY_doTaiJiePause);  // kept as typed off skin 2
    EXPECT_EQ(2, path.m_GY_nOffsetType);
    EXPECT_TRUE(path.m_GY_bIsNeiKong);
    EXPECT_EQ(1, path.m_GY_nClearAngle);
  }
  std::ifstream ini(dir / "VoskArx.INI");
  const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[" + std::string(path.GetDefaultSectionName()) + "]"), std::string::npos);
  EXPECT_NE(text.find("m_GY_nTimes=2"), std::string::npos);
}

// Under OEM skin 2 a pause distance below 0.05 is stored as 0, and an open shape stores no tab
// width and no inner hole.
TEST_F(DlgCmdEditPath3BitTest, SkinTwoPauseDistanceAndOpenShape) {
  Skin2(0);
  for (const auto& [typed, stored] : {std::pair{"0.049", 0.0}, std::pair{"0.05", 0.05}}) {
    SCOPED_TRACE(typed);
    path.m_bIsOpenShape = 0;
    ASSERT_TRUE(Confirm([&](DialogAccess& d) {
      ASSERT_TRUE(d.SetCheck(207, true, nullptr));
      Set(d, 214, typed);
    }));
    EXPECT_DOUBLE_EQ(stored, path.m_GY_doTaiJiePause);
    EXPECT_EQ(0, path.m_bIsOpenShape);
  }
  path.m_GY_bIsNeiKong = true;
  path.m_GY_doTaiJie = 3.0;
  ASSERT_TRUE(Confirm([&](DialogAccess& d) {
    Click(d, 471);
    EXPECT_EQ("unchecked", ControlOf(d, 207).value);
    EXPECT_EQ("unchecked", ControlOf(d, 210).value);
  }));
  EXPECT_EQ(1, path.m_bIsOpenShape);
  EXPECT_FALSE(path.m_GY_bIsNeiKong);
  EXPECT_DOUBLE_EQ(0.0, path.m_GY_doTaiJie);
}

// Skin 2 fills the machine's defaults into the dialog: tracking by the wire-speed type, no speed
// limit, codes by cut and the offsets of the offset mode. They reach the path on OK only.
TEST_F(DlgCmdEditPath3BitTest, SkinTwoMachineDefaultsReachThePathOnOkOnly) {
  const struct {
    int mode, corvelType;
    DWORD tracking;
    double offsets[3];
    DWORD codes[3];
  } cases[] = {
      {1, 0, 17, {0.05, 0.015, 0.0}, {0, 2, 5}},
      {2, 1, 255, {0.055, 0.01, 0.0}, {0, 2, 5}},
      {3, 2, 0, {0.3, 0.2, 0.1}, {1, 3, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Skin2(c.mode);
    g_pVFParam->z_dwVF_CorvelType = c.corvelType;
    g_pVFParam->m_dwVFTable = 17;
    g_pVFParam->m_doOffset_CutTime_3_1 = 0.3, g_pVFParam->m_doOffset_CutTime_3_2 = 0.2;
    g_pVFParam->m_doOffset_CutTime_3_3 = 0.1;
    g_pVFParam->m_nSwitchCode_CutTime_3_1 = 1, g_pVFParam->m_nSwitchCode_CutTime_3_2 = 3;
    g_pVFParam->m_nSwitchCode_CutTime_3_3 = 6;
    SetOffsets({0.9, 0.8, 0.7});
    for (CTrackParam* r : Records(path)) r->m_doLimitSpeed = 99.0, r->m_dwVFSpeed = 3, r->m_dwSwitchCode = 7;
    const std::string before = ProcessImage(path);
    std::vector<std::string> rows;
    Run([&](DialogAccess& d) {
      rows = ControlOf(d, 213).items;
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(before, ProcessImage(path));
    ASSERT_EQ(7u, rows.size());
    CString first;
    first.Format("%.3f", c.offsets[0]);
    EXPECT_NE(rows[0].find(std::string(first)), std::string::npos) << rows[0];
    ASSERT_TRUE(Confirm());
    const auto records = Records(path);
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(c.tracking, DWORD{records[k]->m_dwVFSpeed}) << k;
      EXPECT_EQ(0.0, double{records[k]->m_doLimitSpeed}) << k;
      EXPECT_EQ(k < 3 ? c.codes[k] : DWORD(k), DWORD{records[k]->m_dwSwitchCode}) << k;
      if (k < 3) {
        EXPECT_DOUBLE_EQ(c.offsets[k], double{records[k]->m_doOffset}) << k;
      }
    }
  }
}

// Off skin 2 a count above 1 with no side chooses left, in the dialog only: Cancel leaves the
// path's side none. A count of 1 with no side is refused and the old count returns.
TEST_F(DlgCmdEditPath3BitTest, CountChoosesTheSideInTheDialogAndCancelKeepsThePath) {
  path.m_GY_nOffsetType = 0;
  SetOffsets({0.1, 0.05});
  const std::string before = ProcessImage(path);
  std::string leftChecked, countAfterOne;
  Run([&](DialogAccess& d) {
    Set(d, 208, "3");
    leftChecked = ControlOf(d, 201).value;
    ASSERT_TRUE(d.SetCheck(203, true, nullptr));
    Set(d, 208, "1");
    countAfterOne = ControlOf(d, 208).value;
    Click(d, IDCANCEL);
  });
  EXPECT_EQ("checked", leftChecked);
  EXPECT_EQ("3", countAfterOne);
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("请先指定偏移方向!", driver.MessageBoxTexts()[0]);
  EXPECT_EQ(before, ProcessImage(path));
  EXPECT_EQ(0, path.m_GY_nOffsetType);

  // Skin 2, offset mode 3: a count change fills the multi-cut settings' values, in the dialog only.
  Skin2(3);
  Run([&](DialogAccess& d) {
    Set(d, 208, "3");
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(before, ProcessImage(path));
}

// A row click opens the one-cut editor of the skin on a counted cut; a grey row opens nothing.
TEST_F(DlgCmdEditPath3BitTest, RowClickOpensTheOneCutEditor) {
  for (DWORD skin : {0u, 2u}) {
    SCOPED_TRACE(skin);
    if (skin == 2) Skin2(0);
    SetOffsets({0.1, 0.05});
    UINT editor = 0;
    std::string row;
    driver.OnDialog([&](DialogAccess& d) {
      ASSERT_TRUE(d.Select(213, 5, nullptr));  // beyond the count: nothing opens
      ASSERT_TRUE(d.Select(213, 1, nullptr));
    });
    driver.OnDialog([&](DialogAccess& d) {
      editor = d.TemplateId();
      Set(d, 243, "0.04");
      Set(d, 1045, "6");
      Click(d, IDOK);
    });
    driver.OnDialog([&](DialogAccess& d) {
      row = ControlOf(d, 213).items.at(1);
      Click(d, IDOK);
    });
    CDlgCmdEditPath3Bit dlg(CDlgCmdEditPath3Bit::TemplateFor(1, skin));
    dlg.m_pPath = &path;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(skin == 2 ? 314u : 297u, editor);
    EXPECT_NE(row.find("0.040"), std::string::npos) << row;
    EXPECT_EQ(6u, DWORD{path.m_GY_oTrackParam1.m_dwSwitchCode});
    EXPECT_DOUBLE_EQ(0.04, double{path.m_GY_oTrackParam1.m_doOffset});
  }
}

// Export and import through the buttons: the file on disk, the rows and records it sets, and a
// malformed line that applies nothing.
TEST_F(DlgCmdEditPath3BitTest, CutTableExportAndImport) {
  SetOffsets({0.12});
  path.m_GY_oTrackParam0.m_dwVFSpeed = 5;
  path.m_GY_oTrackParam0.m_doLimitSpeed = 30.0;
  path.m_GY_oTrackParam0.m_dwSwitchCode = 3;
  driver.OnDialog([&](DialogAccess& d) { Click(d, 252); });
  driver.Push("%file " + File("table"));
  driver.OnDialog([&](DialogAccess& d) { Click(d, IDCANCEL); });
  CDlgCmdEditPath3Bit dlg(CDlgCmdEditPath3Bit::TemplateFor(1, 0));
  dlg.m_pPath = &path;
  dlg.DoModal();
  std::ifstream in(File("table.txt"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find(kes::Utf8ToGbk("\r\n第1刀, 0.12,   5,       30,      3\r\n")), std::string::npos);

  std::ofstream(File("in.txt"), std::ios::binary)
      << kes::Utf8ToGbk("; header\r\nA, 0.2, 9, 50, 1\r\nB, 0.1, 8, 40, 2\r\nC, 0.05, 7, 30, 4\r\n");
  std::ofstream(File("bad.txt"), std::ios::binary) << "x, 0.3, 1, 2, 3\r\ny, 0.2\r\n";
  std::string rowsAfterBad;
  driver.OnDialog([&](DialogAccess& d) {
    Click(d, 251);
    rowsAfterBad = ControlOf(d, 213).items.at(0);
    Click(d, 251);
  });
  driver.Push("%file " + File("bad.txt"));
  driver.Push("%file " + File("in.txt"));
  driver.OnDialog([&](DialogAccess& d) { Click(d, IDOK); });
  CDlgCmdEditPath3Bit again(CDlgCmdEditPath3Bit::TemplateFor(1, 0));
  again.m_pPath = &path;
  ASSERT_EQ(IDOK, again.DoModal());
  const auto& shown = driver.MessageBoxTexts();
  ASSERT_EQ(2u, shown.size());
  EXPECT_EQ("参数文件错误:  " + File("bad.txt") + "!", shown[0]);
  EXPECT_EQ("LineNo(行号):2,<Y, 0.2>", shown[1]);
  EXPECT_NE(rowsAfterBad.find("0.120"), std::string::npos) << rowsAfterBad;
  EXPECT_EQ(2, path.m_GY_nTimes);
  const double offsets[] = {0.2, 0.1, 0.05};
  const DWORD tracking[] = {9, 8, 7}, codes[] = {1, 2, 4};
  for (int k = 0; k < 3; ++k) {
    const CTrackParam& r = *Records(path)[k];
    EXPECT_DOUBLE_EQ(offsets[k], double{r.m_doOffset});
    EXPECT_EQ(tracking[k], DWORD{r.m_dwVFSpeed});
    EXPECT_EQ(codes[k], DWORD{r.m_dwSwitchCode});
    EXPECT_DOUBLE_EQ(50.0 - 10 * k, double{r.m_doLimitSpeed});
  }
}
}  // namespace
