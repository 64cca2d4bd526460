// The tip of the day: the tips reader, and the dialog over a table of tips.txt files with the
// position and time stamp it keeps in the profile.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "platform/win/codec.h"
#include "standalone/shell/frame/NcDecorations.h"
#include "standalone/shell/frame/NcTipDlg.h"

namespace {

namespace fs = std::filesystem;
// Expected both in the text control and in the dialog's tip member, when there is no tips file and
// when the file holds no tips.
const char kNoFile[] = "每日一帖文件不存在!";

// Each case seeks once and then calls NextTip for every wanted entry, so a list longer than the
// file's tips shows the wrap to the start. Lines that are empty or begin with a semicolon, a space
// or a tab don't count as tips.
TEST(TipReaderTest, LinesCommentsAndWrapping) {
  const std::string gbkTip = kes::Utf8ToGbk("丝速\r\n");
  const struct {
    const char* name;
    std::string bytes;
    long start;
    std::vector<std::string> want;  // tips in order ("" ends: no tip)
  } cases[] = {
      {"comments are skipped", "; head\n\tindented\n first\n\nA\nB\n", 0, {"A\n", "B\n", "A\n"}},
      {"CR LF reads as one new-line", "A\r\n\r\nB\r\n", 0, {"A\n", "B\n", "A\n"}},
      {"the last line without end", "A\nB", 0, {"A\n", "B", "A\n"}},
      {"start in the middle", "A\nB\nC\n", 2, {"B\n", "C\n", "A\n"}},
      {"start beyond the end wraps", "A\nB\n", 99, {"A\n", "B\n"}},
      {"GBK text comes out as UTF-8", gbkTip, 0, {"丝速\n"}},
      {"only comments: no tip", "; a\n b\n\n\tc\n", 0, {""}},
      {"empty file: no tip", "", 0, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CNcTipReader r(c.bytes);
    // Seeking past the end has to succeed as well: the case with 99 relies on the following read
    // to wrap to the first tip.
    ASSERT_TRUE(r.Seek(c.start));
    for (const std::string& want : c.want) {
      CString tip = "unchanged";
      long before = r.Tell();
      bool got = r.NextTip(tip);
      EXPECT_EQ(!want.empty(), got);
      // A failed search must leave the caller's string alone and put the position back, even
      // though the whole file was scanned for a tip.
      if (want.empty()) {
        EXPECT_EQ(CString("unchanged"), tip);
        EXPECT_EQ(before, r.Tell());
      } else {
        EXPECT_EQ(CString(want.c_str()), tip);
      }
    }
  }
  // A negative position is the one Seek refuses; the FilePos case with -5 below depends on this.
  CNcTipReader r("A\n");
  EXPECT_FALSE(r.Seek(-1));
}

// Of the 1500 characters the first read takes 999 and leaves the position there. The second gets
// the other 501 plus the new-line, 502 in all, and only then does B follow.
TEST(TipReaderTest, LongLinesAreCutAt999Characters) {
  std::string longLine(1500, 'x');
  CNcTipReader r(longLine + "\nB\n");
  CString tip;
  ASSERT_TRUE(r.NextTip(tip));
  EXPECT_EQ(999, tip.GetLength());
  EXPECT_EQ(999, r.Tell());
  ASSERT_TRUE(r.NextTip(tip));  // the rest of the line reads as the next line
  EXPECT_EQ(1500 - 999 + 1, tip.GetLength());
  ASSERT_TRUE(r.NextTip(tip));
  EXPECT_EQ(CString("B\n"), tip);
}

// What one opening of the dialog showed and left behind.
struct Opening {
  std::vector<std::string> tips;  // the first tip, then one per "Next Tip"
  bool nextEnabled = false;
  std::string shownText;           // the text control's text on opening
};

class TipDlgTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps parallel runs apart. Both variables are set before the
  // application object exists, so drive C and the profile lie inside the temporary folder. The
  // folder is created as "tools" but opened as "C:\Tools", so the lookup has to ignore case.
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("tipdlg_" + std::to_string(getpid()));
    fs::create_directories(root_ / "tools");
    setenv("KESTROVA_DRIVE_C", root_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    app_ = std::make_unique<CWinApp>("TipTest");
    app_->SetRegistryKey("Brennic");
    NcRegisterFrameDialogs();
  }
  void TearDown() override {
    app_.reset();
    fs::remove_all(root_);
  }
  void WriteTips(const std::string& bytes) { std::ofstream(root_ / "tools" / "tips.txt", std::ios::binary) << bytes; }
  // Opens the dialog, presses "Next Tip" nextClicks times and closes it.
  Opening Open(int nextClicks, bool untickStartup = false) {
    Opening run;
    kes::ui::TestDriver driver;
    auto dlg = std::make_unique<CNcTipDlg>(nullptr, CString("C:\\Tools"));
    CNcTipDlg* d = dlg.get();
    // The callback runs inside DoModal, so it has to be registered first. It reads the controls
    // before any click, which makes nextEnabled and shownText the state on opening.
    driver.OnDialog([&](kes::ui::DialogAccess& a) {
      for (const auto& c : a.Controls()) {
        if (c.id == kNcTipNext) run.nextEnabled = c.enabled;
        if (c.id == kNcTipText) run.shownText = c.caption;
      }
      run.tips.push_back((LPCTSTR)d->tip);
      for (int i = 0; i < nextClicks; ++i) {
        std::string why;
        // A click on a disabled button fails and ends the loop, so the case with three clicks on a
        // file without tips still records a single text.
        if (!a.Click(kNcTipNext, &why)) break;
        run.tips.push_back((LPCTSTR)d->tip);
      }
      if (untickStartup) a.SetCheck(kNcTipStartup, false, nullptr);
      a.Click(IDOK, nullptr);
    });
    EXPECT_EQ(IDOK, dlg->DoModal());
    // The dialog is destroyed before returning, so whatever closing or destruction stores is in
    // the profile when the caller reads it.
    dlg.reset();
    return run;
  }
  fs::path root_;
  std::unique_ptr<CWinApp> app_;
};

TEST_F(TipDlgTest, TableOfTipsFiles) {
  // Byte offsets behind the stored positions: the comment takes 0 to 6, T1 starts at 7, T2 at 10,
  // the empty line is at 13, T3 starts at 14, T4 at 17 and T5 at 20. After T3 the position is
  // therefore 17.
  const std::string five = "; tips\nT1\nT2\n\nT3\nT4\nT5\n";
  const struct {
    const char* name;
    const char* file;  // nullptr: no tips.txt
    bool stampMatches;  // the profile's time stamp is the file's
    // FilePos before opening. In the changed-file case 11 lies inside T2 and would show "2" if it
    // were used; the differing stamp makes the dialog start at 0 instead.
    int presetPos;
    int clicks;
    std::vector<std::string> tips;
    bool nextEnabled;
    int storedPos;  // -1: FilePos not written
  } cases[] = {
      {"a changed file starts with its first tip", five.c_str(), false, 11, 0, {"T1\n"}, true, 10},
      {"an unchanged file goes on from FilePos", five.c_str(), true, 10, 0, {"T2\n"}, true, 13},
      {"two Next Tip store the position after the third", five.c_str(), true, 0, 2, {"T1\n", "T2\n", "T3\n"}, true, 17},
      {"after the last tip the first follows", five.c_str(), true, 17, 2, {"T4\n", "T5\n", "T1\n"}, true, 10},
      {"a FilePos the file cannot move to starts at its beginning", five.c_str(), true, -5, 0, {"T1\n"}, true, 10},
      {"no file shows text 133, Next Tip disabled", nullptr, false, 3, 0, {kNoFile}, false, 3},
      {"a file without tips shows text 133", "; only\n comments\n\n", false, 0, 3, {kNoFile}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so the previous file has to go or the case without a file would
    // find it.
    fs::remove(root_ / "tools" / "tips.txt");
    if (c.file) WriteTips(c.file);
    // Taken after the file is written, since writing changes its time.
    CString stamp = c.file ? CNcTipDlg::FileTimeStamp("C:\\Tools\\tips.txt") : CString("");
    app_->WriteProfileString("Tip", "TimeStamp", c.stampMatches ? (LPCTSTR)stamp : "Thu Jan  1 00:00:00 1970");
    app_->WriteProfileInt("Tip", "FilePos", c.presetPos);
    Opening run = Open(c.clicks);
    EXPECT_EQ(c.tips, run.tips);
    EXPECT_EQ(c.nextEnabled, run.nextEnabled);
    EXPECT_EQ(c.tips[0], run.shownText);
    EXPECT_EQ(c.storedPos, (int)app_->GetProfileInt("Tip", "FilePos", -1));
    // The file's stamp must be stored even where the profile held the 1970 one, or the next
    // opening would start over.
    if (c.file) {
      EXPECT_EQ(stamp, app_->GetProfileString("Tip", "TimeStamp"));
    }
  }
}

// The file isn't rewritten between the openings, so its stamp still matches and the second one
// goes on with T4.
TEST_F(TipDlgTest, NextRunStartsWithTheFourthAndStartUpIsStoredInverted) {
  WriteTips("T1\nT2\nT3\nT4\n");
  EXPECT_EQ(std::vector<std::string>({"T1\n", "T2\n", "T3\n"}), Open(2).tips);
  EXPECT_EQ(0, (int)app_->GetProfileInt("Tip", "StartUp", -1));  // ticked: 0
  EXPECT_EQ(std::vector<std::string>({"T4\n"}), Open(0, /*untickStartup=*/true).tips);
  EXPECT_EQ(1, (int)app_->GetProfileInt("Tip", "StartUp", -1));
  // Constructing the dialog is enough to read the setting back, inverted again: stored 1 gives 0.
  CNcTipDlg dlg(nullptr, "C:\\Tools");
  EXPECT_EQ(0, dlg.showAtStartup);
}

TEST_F(TipDlgTest, ReadsTheProgramFolderNotTheCurrentFolder) {
  WriteTips("from the program folder\n");
  fs::path elsewhere = root_ / "work";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "tips.txt") << "from the current folder\n";
  fs::path before = fs::current_path();
  // The current folder belongs to the whole process, so it is put back before the check.
  fs::current_path(elsewhere);
  Opening run = Open(0);
  fs::current_path(before);
  EXPECT_EQ(std::vector<std::string>({"from the program folder\n"}), run.tips);
}

TEST_F(TipDlgTest, HeadingShowsTheBulbAndTheTipOnWhite) {
  WriteTips("T1\n");
  NcRegisterFrameBitmaps();
  kes::ui::TestDriver driver;
  CNcTipDlg dlg(nullptr, "C:\\Tools");
  const std::string png = (root_ / "tip_dialog.png").string();
  bool rendered = false;
  driver.OnDialog([&](kes::ui::DialogAccess& a) {
    // The picture has to be taken in the callback, while the dialog's window still exists.
    rendered = kes::ui::RenderWindowToPng(&dlg, png.c_str());
    a.Click(IDOK, nullptr);
  });
  dlg.DoModal();
  ASSERT_TRUE(rendered);
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(s));
  int bulb = 0, white = 0;
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
      // The stride counts bytes, so it is added before the cast to 32-bit pixels. The mask drops
      // the top byte and leaves red, green and blue.
      uint32_t p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * stride)[x] & 0xFFFFFFu;
      bulb += p == 0xFFE63Cu;  // the bulb of bitmap 134
      white += p == 0xFFFFFFu;
    }
  cairo_surface_destroy(s);
  EXPECT_GT(bulb, 300);
  EXPECT_GT(white, 20000);  // the heading area and the tip's background
}

// Checks only the length and two fixed places, as in "Thu Jan  1 00:00:00 1970", so the result
// doesn't depend on the time zone. A missing file gives an empty stamp.
TEST(TipStampTest, TwentyFourCharacterDateText) {
  fs::path f = fs::path(::testing::TempDir()) / ("tipstamp_" + std::to_string(getpid()));
  std::ofstream(f) << "x";
  CString s = CNcTipDlg::FileTimeStamp(f.c_str());
  fs::remove(f);
  ASSERT_EQ(24, s.GetLength()) << (LPCTSTR)s;
  EXPECT_EQ(' ', s[3]);
  EXPECT_EQ(':', s[13]);
  EXPECT_EQ(CString(""), CNcTipDlg::FileTimeStamp("/no/such/file"));
}

}  // namespace
