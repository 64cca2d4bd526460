// The one-cut editors on one pass record, and the cut-table text file: what a record shows, what
// OK stores, the idle-run switch, the power-code word, and the file's bytes on disk.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "common/params/generator/CutTableFile.h"
#include "common/params/generator/DlgCmdEditPathA3BitEdit.h"
#include "common/params/generator/tests/LibraryDialogTest.h"
#include "platform/win/codec.h"

namespace {

// A failed ASSERT leaves only this helper, not the test that called it, so the steps after it
// still run. The id is printed to show which control was missing.
void Set(DialogAccess& d, int id, const std::string& text) { ASSERT_TRUE(d.SetText(id, text, nullptr)) << id; }
void Click(DialogAccess& d, int id) { ASSERT_TRUE(d.Click(id, nullptr)) << id; }

// Each test works on the fixture's cut record: fill it, run the editor, then look at it again.
// GoogleTest builds a new fixture for each test, but runs within one test share the record.
class OneCutEditorTest : public ::testing::Test {
 protected:
  // Opens the 3-bit editor on `cut` under the given skin; the record comes back on IDOK.
  INT_PTR Run3Bit(DWORD skin, DWORD language, BOOL showIdle, std::function<void(DialogAccess&)> act) {
    CDialogSettings settings;
    settings.m_dwOemSkin = skin;
    settings.m_dwLanguageID = language;
    // Has to be registered before DoModal, which returns only once the dialog is closed. The
    // action must therefore end the dialog itself, with IDOK or IDCANCEL.
    driver.OnDialog(std::move(act));
    CDlgCmdEditPathA3BitEdit dlg(CDlgCmdEditPathA3BitEdit::TemplateFor(language, skin), settings);
    std::memcpy(dlg.m_oTrackParam.Bytes(), cut.Bytes(), sizeof cut);
    dlg.m_byShowIdle = showIdle ? 1 : 0;
    const INT_PTR result = dlg.DoModal();
    // Copied back on IDOK only, so after a cancel the tests see the record exactly as it went in.
    if (result == IDOK) std::memcpy(cut.Bytes(), dlg.m_oTrackParam.Bytes(), sizeof cut);
    return result;
  }

  kes::ui::TestDriver driver;
  CTrackParam cut;
};

TEST_F(OneCutEditorTest, TemplatesByLanguageAndSkin) {
  const struct {
    DWORD language, skin;
    UINT id;
    const char* caption;
    bool trackingShown;
  } cases[] = {
      {1, 0, 297, "加工参数", true},       {2, 0, 297, "加工参数", true},
      {1, 2, 314, "加工参数", false},      {2, 2, 317, "Work Parameter", false},
      {4, 2, 317, "Work Parameter", false}, {3, 2, 364, "Параметры обработки", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    UINT opened = 0;
    std::string caption;
    // idle and code start as the opposite of what is expected, so an action that never ran cannot
    // pass for a correct dialog.
    bool tracking = false, idle = true, code = false;
    Run3Bit(c.skin, c.language, FALSE, [&](DialogAccess& d) {
      opened = d.TemplateId();
      caption = d.Caption();
      tracking = IsVisible(d, 1043) && IsVisible(d, 1044);
      idle = IsVisible(d, 157);
      code = IsVisible(d, 1045);
      d.Click(IDCANCEL, nullptr);
    });
    EXPECT_EQ(c.id, opened);
    EXPECT_EQ(c.caption, caption);
    EXPECT_EQ(c.trackingShown, tracking);
    EXPECT_FALSE(idle);  // hidden without the show-idle flag in every template
    EXPECT_TRUE(code);
  }
}

// Tracking 300: skin 2 shows and stores 255; elsewhere the range check refuses OK until the value
// is corrected.
TEST_F(OneCutEditorTest, TrackingAboveTheRangeBySkin) {
  cut.m_dwVFSpeed = 300;
  std::string shown;
  // The value is already limited when shown, so 255 is both read from the control and stored, with
  // a single OK.
  ASSERT_EQ(IDOK, Run3Bit(2, 1, FALSE, [&](DialogAccess& d) {
              shown = ValueOf(d, 1043);
              Click(d, IDOK);
            }));
  EXPECT_EQ("255", shown);
  EXPECT_EQ(255u, DWORD{cut.m_dwVFSpeed});

  cut.m_dwVFSpeed = 300;
  bool stayedOpen = false;
  // The first OK is refused and the dialog stays open; the second, after the correction to 200, is
  // what lets DoModal return.
  ASSERT_EQ(IDOK, Run3Bit(0, 1, FALSE, [&](DialogAccess& d) {
              shown = ValueOf(d, 1043);
              Click(d, IDOK);
              stayedOpen = d.IsOpen();
              Set(d, 1043, "200");
              Click(d, IDOK);
            }));
  EXPECT_EQ("300", shown);
  EXPECT_TRUE(stayedOpen);
  ASSERT_FALSE(driver.MessageBoxTexts().empty());
  // The wording is that of MFC's integer range check, not a text of this editor.
  EXPECT_EQ("Please enter an integer between 0 and 255.", driver.MessageBoxTexts()[0]);
  EXPECT_EQ(200u, DWORD{cut.m_dwVFSpeed});
}

TEST_F(OneCutEditorTest, IdleRunBlanksAndRestoresTheGeneratorValues) {
  cut.m_doOffset = 0.05;
  cut.m_dwVFSpeed = 12;
  cut.m_doLimitSpeed = 80.0;
  cut.m_dwSwitchCode = 5;
  std::string on[3], off[3];
  bool disabled = false, enabled = false;
  ASSERT_EQ(IDOK, Run3Bit(0, 1, TRUE, [&](DialogAccess& d) {
              EXPECT_TRUE(IsVisible(d, 157));
              Click(d, 157);
              // Controls 1043, 1044 and 1045 hold tracking, speed limit and switch code, in that
              // order.
              for (int i = 0; i < 3; ++i) on[i] = ValueOf(d, 1043 + i);
              disabled = !IsEnabled(d, 1043) && !IsEnabled(d, 1044) && !IsEnabled(d, 1045);
              // The controls hold zeros by now, so the 12, 80 and 5 expected next can only come
              // from values the dialog put aside when idle run was switched on.
              Click(d, 157);
              for (int i = 0; i < 3; ++i) off[i] = ValueOf(d, 1043 + i);
              enabled = IsEnabled(d, 1043) && IsEnabled(d, 1044) && IsEnabled(d, 1045);
              Click(d, 157);
              Click(d, IDOK);
            }));
  EXPECT_EQ("0", on[0]);
  EXPECT_EQ("0", on[2]);
  EXPECT_TRUE(disabled);
  EXPECT_EQ("12", off[0]);
  EXPECT_EQ("80", off[1]);
  EXPECT_EQ("5", off[2]);
  EXPECT_TRUE(enabled);
  // Confirmed with idle run on.
  EXPECT_EQ(0u, DWORD{cut.m_dwVFSpeed});
  EXPECT_EQ(0.0, double{cut.m_doLimitSpeed});
  EXPECT_EQ(0u, DWORD{cut.m_dwSwitchCode});
  EXPECT_EQ(1u, DWORD{cut.m_dwDryRun});
  // The offset is no generator value, so idle run leaves it as it was.
  EXPECT_EQ(0.05, double{cut.m_doOffset});
}

// Without the switch the idle-run word goes back as 1 when it came in non-zero, else 0; every
// byte the editor does not name travels unchanged; Cancel gives nothing back.
TEST_F(OneCutEditorTest, IdleWordAndUntouchedBytesWithoutTheSwitch) {
  // 7 stands for any non-zero word: it must come back as 1, which shows that the word is
  // normalised and not just copied.
  for (DWORD in : {0u, 7u}) {
    SCOPED_TRACE(in);
    cut = CTrackParam();
    cut.m_dwDryRun = in;
    // This word and the remark are markers in parts of the record the editor does not show; a lost
    // or rebuilt record would fail the byte comparison below.
    cut.m_dwBM0 = 0x12345678;
    std::strcpy(cut.m_szRemark, "remark");
    CTrackParam before;
    std::memcpy(before.Bytes(), cut.Bytes(), sizeof cut);
    ASSERT_EQ(IDOK, Run3Bit(0, 1, FALSE, [&](DialogAccess& d) {
                EXPECT_FALSE(IsVisible(d, 157));
                Set(d, 1045, "3");
                Click(d, IDOK);
              }));
    EXPECT_EQ(in ? 1u : 0u, DWORD{cut.m_dwDryRun});
    EXPECT_EQ(3u, DWORD{cut.m_dwSwitchCode});
    // The copy taken before the run receives the two expected changes, and then the whole records
    // are compared, so a stray write to any other byte is caught.
    before.m_dwSwitchCode = 3;
    before.m_dwDryRun = in ? 1 : 0;
    EXPECT_EQ(0, std::memcmp(before.Bytes(), cut.Bytes(), sizeof cut));
  }
  ASSERT_EQ(IDCANCEL, Run3Bit(0, 1, FALSE, [&](DialogAccess& d) {
              Set(d, 1045, "6");
              Click(d, IDCANCEL);
            }));
  // The 3 was stored by the last pass of the loop; the 6 typed before the cancel must not replace
  // it.
  EXPECT_EQ(3u, DWORD{cut.m_dwSwitchCode});
}

TEST(PowerCodeEditorTest, ShowsTheWordsFieldsAndStoresTheChosenOnes) {
  kes::ui::TestDriver driver;
  CTrackParam cut;
  cut.m_dwBM0 = 0;
  cut.m_dwBM1 = 0xABCD;
  cut.m_dwSilkSpeed = 3;
  cut.m_doLimitSpeed = 45.0;
  std::string shown[8], wire, speed;
  driver.OnDialog([&](DialogAccess& d) {
    // The expected texts in first follow this order, in which 295 comes before 294.
    const int ids[] = {287, 290, 291, 292, 293, 295, 294, 400};
    for (int i = 0; i < 8; ++i) shown[i] = ValueOf(d, ids[i]);
    wire = ValueOf(d, 296);
    speed = ValueOf(d, 217);
    d.Select(287, 4, nullptr);   // Pon 4
    d.Select(290, 7, nullptr);   // Poff 7
    d.Select(294, 2, nullptr);   // tension 2
    d.Select(400, 15, nullptr);  // MA 15
    d.Select(296, 9, nullptr);
    d.SetText(216, "0.03", nullptr);
    d.Click(IDOK, nullptr);
  });
  CDlgCmdEditPath_EditSub_V82 dlg(CDlgCmdEditPath_EditSub_V82::TemplateForLanguage(1));
  std::memcpy(dlg.m_oTrackParam.Bytes(), cut.Bytes(), sizeof cut);
  ASSERT_EQ(IDOK, dlg.DoModal());
  const char* first[] = {"0.8uS", "3", "1", "    0-5mm", "1", "1", " 4 N", "M0"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(first[i], shown[i]) << i;
  EXPECT_EQ("3", wire);
  // Only the leading digits are compared, which leaves the number of decimals open.
  EXPECT_EQ("45", speed.substr(0, 2));
  const CTrackParam& r = dlg.m_oTrackParam;
  // Four fields share the word: 4 in the lowest digit, 7 shifted by 4 bits (0x70), 2 shifted by 20
  // (0x200000) and 15 shifted by 28 (0xF0000000). Their sum is 0xF0200074.
  EXPECT_EQ(0xF0200074u, DWORD{r.m_dwBM0});  // Pon 4, Poff 7, tension 2, MA 15
  EXPECT_EQ(0xABCDu, DWORD{r.m_dwBM1});
  EXPECT_EQ(9u, DWORD{r.m_dwSilkSpeed});
  EXPECT_EQ(0.03, double{r.m_doOffset});
}

// ---- the cut-table text file ----

class CutTableFileTest : public ::testing::Test {
 protected:
  // Writes the bytes as given, line ends included, so a case controls exactly what the reader
  // meets.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder.Path(name.c_str());
    WriteBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    return path;
  }
  LibraryFolder folder;
};

TEST_F(CutTableFileTest, ExportWritesGbkLinesWithCrLf) {
  CTrackParam records[7];
  records[0].m_doOffset = 0.12;
  records[0].m_dwVFSpeed = 5;
  records[0].m_doLimitSpeed = 30.0;
  records[0].m_dwSwitchCode = 3;
  const std::string path = folder.Path("table.txt");
  // The count is 1 although the array has seven records, so a single cut line may follow the
  // heading.
  ASSERT_TRUE(WriteCutTableFile(path.c_str(), records, 1));
  const std::vector<unsigned char> bytes = ReadBytes(path);
  const std::string rule(61, ';');
  const std::string expected = rule + "\r\n;;;;;;;;;; 分号后面是注释, 分号是英文状态下的分号  ;;;;;;;;;;\r\n"
                               ";;;;;;;;;       Brennic Version 6.0   2015-03-10   ;;;;;;;;;;\r\n" +
                               rule + "\r\n;工步, 余量, 跟踪, 加工限速, 放电码" + std::string(25, ' ') +
                               "\r\n第1刀, 0.12,   5,       30,      3\r\n";
  // The expected text is UTF-8 in this source and is converted first, so the comparison covers the
  // encoding on disk as well as blanks and line ends.
  EXPECT_EQ(kes::Utf8ToGbk(expected.c_str()), std::string(bytes.begin(), bytes.end()));
}

TEST_F(CutTableFileTest, ImportReadsTheExportBackUpToItsRounding) {
  CTrackParam records[7];
  // 0.126 does not fit two decimals: as 0.13 it reads back 0.004 off, within the tolerance of
  // 0.005. Speed limits lose their fraction, so 30.4 returns as 30.
  const double offsets[] = {0.126, 0.05, 0.0};
  for (int k = 0; k < 3; ++k) {
    records[k].m_doOffset = offsets[k];
    records[k].m_dwVFSpeed = DWORD(10 * k);
    records[k].m_doLimitSpeed = 30.4 + k;
    records[k].m_dwSwitchCode = DWORD(k + 2);
  }
  const std::string path = folder.Path("table.txt");
  ASSERT_TRUE(WriteCutTableFile(path.c_str(), records, 3));
  CCutTableRead read;
  BOOL opened = FALSE;
  ASSERT_TRUE(ReadCutTableFile(path.c_str(), read, opened));
  ASSERT_EQ(3u, read.m_lines.size());
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(offsets[k], read.m_lines[k].m_doOffset, 0.005);
    EXPECT_EQ(10 * k, read.m_lines[k].m_nTracking);
    EXPECT_EQ(30.0 + k, read.m_lines[k].m_doLimitSpeed);
    EXPECT_EQ(k + 2, read.m_lines[k].m_nSwitchCode);
  }
}

TEST_F(CutTableFileTest, ImportCases) {
  // Line numbers count from 1 and include comments, so in "three commas" the bad line is 2. The
  // bad text comes back trimmed and in capitals. In the first case seven cuts fill the table, and
  // the faulty line after them is never judged. A failure leaves no lines, even when good ones
  // came before it.
  const struct {
    const char* name;
    std::string text;
    BOOL ok;
    size_t lines;
    int badLine;
    const char* badText;
  } cases[] = {
      {"eighth line ignored",
       "; c\r\nA,1,2,3,1\r\nB,1,2,3,2\r\nC,1,2,3,3\r\nD,1,2,3,4\r\nE,1,2,3,5\r\nF,1,2,3,6\r\nG,1,2,3,7\r\nbad line\r\n",
       TRUE, 7, 0, ""},
      {"blank and comment lines skipped", "\r\n   ; comment\r\n  x, 0.12,  5, 30, 3  \r\n", TRUE, 1, 0, ""},
      {"only comments", ";;;\r\n; a\r\n", TRUE, 0, 0, ""},
      {"three commas", "; c\r\na, 0.1, 2, 3\r\n", FALSE, 0, 2, "A, 0.1, 2, 3"},
      {"comma first", ",0.1,2,3,4\r\n", FALSE, 0, 1, ",0.1,2,3,4"},
      {"bad line after good ones", "a,1,2,3,4\r\nb,1,2,3,4\r\n  cut,x  \r\n", FALSE, 0, 3, "CUT,X"},
      {"fields parsed from their start", "a,0.5mm, 7x ,abc,  4;\r\n", TRUE, 1, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("in.txt", c.text);
    CCutTableRead read;
    BOOL opened = FALSE;
    EXPECT_EQ(c.ok, ReadCutTableFile(path.c_str(), read, opened));
    // Set for the faulty files too: opened separates a file that cannot be opened from one whose
    // contents are refused.
    EXPECT_TRUE(opened);
    EXPECT_EQ(c.lines, read.m_lines.size());
    EXPECT_EQ(c.badLine, read.m_nBadLineNo);
    EXPECT_EQ(std::string(c.badText), std::string(read.m_strBadLine));
  }
  CCutTableRead read;
  BOOL opened = FALSE;
  ASSERT_TRUE(ReadCutTableFile(Write("p.txt", "a,0.5mm, 7x ,abc,  4;\r\n").c_str(), read, opened));
  // Each number is read from the start of its field up to the first character that does not fit:
  // "0.5mm" gives 0.5, "7x" gives 7, and "abc" gives 0 without being an error.
  EXPECT_EQ(0.5, read.m_lines[0].m_doOffset);
  EXPECT_EQ(7, read.m_lines[0].m_nTracking);
  EXPECT_EQ(0.0, read.m_lines[0].m_doLimitSpeed);
  EXPECT_EQ(4, read.m_lines[0].m_nSwitchCode);
  // opened is still TRUE from the call before, so the reader itself has to reset it when the file
  // is missing.
  EXPECT_FALSE(ReadCutTableFile(folder.Path("missing.txt").c_str(), read, opened));
  EXPECT_FALSE(opened);
}

}  // namespace
