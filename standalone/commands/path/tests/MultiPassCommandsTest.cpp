// The multi-pass commands and their dialogs: the checks on OK, the fixed cut count without an
// offset side, the INI section written on OK, the 3B pass dialog, the database chooser left by
// Cancel, and picking, building and undoing the multi-pass paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "standalone/commands/path/NcCmdCreateNTimes.h"
#include "standalone/commands/path/NcDlgEditProcessPath.h"
#include "standalone/commands/path/tests/PathFixture.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace fs = std::filesystem;
using kes::ui::DialogAccess;

namespace {

// "?" marks a missing control, which an empty string could not be told from an empty field.
std::string Value(DialogAccess& a, int id) {
  for (const auto& c : a.Controls())
    if (c.id == id) return c.value;
  return "?";
}
// A missing control gives an empty list, so callers check before they take the first row.
std::vector<std::string> Items(DialogAccess& a, int id) {
  for (const auto& c : a.Controls())
    if (c.id == id) return c.items;
  return {};
}

// Runs the dialogs and commands on the global settings and language objects, with a program folder
// of its own for each test process. TearDown puts back only the folder and the language id; the
// multi-pass values stay as a test left them, and the next SetUp overwrites them.
class MultiPassCommands : public path_test::PathFixture {
protected:
  void SetUp() override {
    PathFixture::SetUp();
    savedLanguage_ = g_pNcLangStrings->m_dwLanguageID;
    // Any id other than 1 selects the English templates, whose ids and texts the tests compare.
    g_pNcLangStrings->m_dwLanguageID = 2;
    // The process id keeps test processes that run side by side out of each other's files.
    dir_ = fs::path(::testing::TempDir()) / ("horvik_multipass_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Plugin");
    savedFolder_ = g_pNcSettings->m_strProgramFolder;
    g_pNcSettings->m_strProgramFolder = dir_.string().c_str();
    // The defaults of a fresh settings object, with two passes on the right.
    NcMultiPassValues v;
    CNcSettings fresh;
    v.From(fresh);
    v.To(*g_pNcSettings);
    // The stored count is one less than the number of passes: 1 means two passes, and three passes
    // are stored as 2.
    g_pNcSettings->m_GY_nTimes = 1;
    g_pNcSettings->m_GY_nOffsetType = 2;
    g_pNcSettings->m_GY_oTrackParam[0].m_doOffset = 0.05;
    g_pNcSettings->m_GY_oTrackParam[1].m_doOffset = 0.02;
    // The dialogs load the stored values, so a test that changes g_pNcSettings directly must call
    // Store again before it opens one.
    Store();
  }
  void TearDown() override {
    g_pNcSettings->m_strProgramFolder = savedFolder_;
    g_pNcLangStrings->m_dwLanguageID = savedLanguage_;
    fs::remove_all(dir_);
  }
  // The settings as the dialogs load them.
  static void Store() { g_pNcSettings->SaveDefaultHFParam(); }
  // Runs the dialog with the queued actions; returns what DoModal returned.
  template <class Dialog>
  INT_PTR Run(std::function<void(DialogAccess&)> act) {
    // The action is queued first because DoModal does not return until the dialog closes. When one
    // dialog opens another, the queued actions are used in the order in which the dialogs open.
    driver.OnDialog(std::move(act));
    Dialog dlg;
    return dlg.DoModal();
  }
  // Gives an empty string while no message box has appeared.
  std::string LastMessage() const {
    return driver.MessageBoxTexts().empty() ? "" : driver.MessageBoxTexts().back();
  }

  fs::path dir_;
  CString savedFolder_;
  DWORD savedLanguage_ = 1;
};

}  // namespace

// A refused OK has to show the right message, leave the dialog open and store nothing.
TEST_F(MultiPassCommands, RefusedOnOkWithTheirMessages) {
  struct Case {
    const char* name;
    std::vector<double> offsets;  // record offsets of the passes
    const char* allowance;
    const char* message;
  };
  // In the first case the third offset rises from 0.02 to 0.03, and the message names No 3; its
  // allowance of 0.06 is within range. The other two have falling offsets, with an allowance just
  // outside each end of the range 0.001 to 1.
  const Case cases[] = {
      {"offsets 0.04, 0.02, 0.03", {0.04, 0.02, 0.03}, "0.06",
       "The offset value of No 3 is invalid ,please reset the offset value!"},
      {"allowance 0", {0.05, 0.02}, "0", "The offset value at TJ must between 0.001mm and 1mm!"},
      {"allowance 1.5", {0.05, 0.02}, "1.5", "The offset value at TJ must between 0.001mm and 1mm!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three offsets store a count of 2, two offsets a count of 1.
    g_pNcSettings->m_GY_nTimes = static_cast<int>(c.offsets.size()) - 1;
    for (size_t i = 0; i < c.offsets.size(); ++i) g_pNcSettings->m_GY_oTrackParam[i].m_doOffset = c.offsets[i];
    Store();
    bool stayedOpen = false;
    const INT_PTR result = Run<CNcDlgEditProcessPath>([&](DialogAccess& a) {
      EXPECT_EQ(kNcEditProcessPathEnglish, a.TemplateId());
      ASSERT_TRUE(a.SetText(kNcPpAllowance, c.allowance, nullptr));
      ASSERT_TRUE(a.Click(IDOK, nullptr));
      // Read between the two clicks, as the Cancel that follows closes the dialog in any case.
      // That Cancel is also what lets DoModal return, hence IDCANCEL below.
      stayedOpen = a.IsOpen();
      a.Click(IDCANCEL, nullptr);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(c.message, LastMessage());
    EXPECT_EQ(g_pNcSettings->m_GY_nTimes, static_cast<int>(c.offsets.size()) - 1);
    // Still 0.06, although 0 or 1.5 was typed in two of the cases.
    EXPECT_DOUBLE_EQ(g_pNcSettings->m_GY_doOffsetOfTaiJie, 0.06);
  }
}

// Follows a typed cut count through the field, the settings object and the stored section.
TEST_F(MultiPassCommands, CutCountAndTheFirstByteOfEveryRecordOnOk) {
  struct Case {
    const char* name;
    int offsetRadio;      // control to click
    const char* typed;    // into "Cut Times:"
    const char* shown;    // what the field shows afterwards
    int nTimes;           // stored
    BYTE firstByte;
    bool message;
  };
  // Without an offset side, typing 3 brings a message, the field shows 2 again and OK stores 0, a
  // single pass. With the right side, 3 is kept and stored as 2, while 9 falls back to 2 and is
  // stored as 1.
  const Case cases[] = {
      {"no offset side: the count stays, one pass stored", kNcPpOffsetNone, "3", "2", 0, 0, true},
      {"right offset: three passes", kNcPpOffsetRight, "3", "3", 2, 1, false},
      {"right offset: a count of 9 is put back quietly", kNcPpOffsetRight, "9", "2", 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_pNcSettings->m_GY_nTimes = 1;
    g_pNcSettings->m_GY_nOffsetType = 2;
    // Every record starts with the opposite of the expected byte, so the check below passes only
    // if OK really wrote it.
    for (CTrackParam& p : g_pNcSettings->m_GY_oTrackParam) p.m_byHFOn = c.firstByte ? 0 : 1;
    Store();
    // The driver keeps collecting messages over all cases, so only the increase counts for this
    // one.
    const size_t before = driver.MessageBoxTexts().size();
    std::string shown, rowText;
    const INT_PTR result = Run<CNcDlgEditProcessPath>([&](DialogAccess& a) {
      // The side is chosen before the count is typed, because the answer to the typed count
      // depends on it.
      ASSERT_TRUE(a.Click(c.offsetRadio, nullptr));
      ASSERT_TRUE(a.SetText(kNcPpCutTimes, c.typed, nullptr));
      shown = Value(a, kNcPpCutTimes);
      const std::vector<std::string> rows = Items(a, kNcPpList);
      if (!rows.empty()) rowText = rows.front();
      a.Click(IDOK, nullptr);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(c.shown, shown);
    EXPECT_EQ(c.message ? before + 1 : before, driver.MessageBoxTexts().size());
    if (c.message) {
      EXPECT_EQ("Please specify the offset direction!", LastMessage());
    }
    EXPECT_NE(rowText.find("First"), std::string::npos) << rowText;
    EXPECT_NE(rowText.find("0.050"), std::string::npos) << rowText;
    EXPECT_EQ(c.nTimes, g_pNcSettings->m_GY_nTimes);
    for (const CTrackParam& p : g_pNcSettings->m_GY_oTrackParam) EXPECT_EQ(c.firstByte, BYTE{p.m_byHFOn});
    // The same values in the INI section.
    CNcSettings reread;
    // The new object must point to the test folder before it loads, or it would read another
    // section.
    reread.m_strProgramFolder = g_pNcSettings->m_strProgramFolder;
    reread.LoadDefaultHFParam();
    EXPECT_EQ(c.nTimes, reread.m_GY_nTimes);
    // Index 6 lies beyond the passes cut in every case, which shows that unused records are
    // written too.
    EXPECT_EQ(c.firstByte, BYTE{reread.m_GY_oTrackParam[6].m_byHFOn});
  }
}

// Enters four values for the second pass and compares the whole record, byte by byte, with its
// earlier state.
TEST_F(MultiPassCommands, ThreeBPassDialogChangesOnlyItsFourMembers) {
  struct Case {
    const char* vf;
    const char* code;
    bool accepted;
  };
  // The cases sit on the limits: VF 200 is accepted and 201 refused, code 7 is accepted and 8
  // refused, and 0 is good for both.
  const Case cases[] = {{"201", "3", false}, {"0", "8", false}, {"0", "0", true}, {"200", "7", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vf) + "/" + c.code);
    CTrackParam before;
    // Copying raw bytes also keeps those that no member name used here covers, so the comparison
    // reaches the full record.
    std::memcpy(before.Bytes(), g_pNcSettings->m_GY_oTrackParam[1].Bytes(), sizeof before);
    bool refused = false;
    // This action serves the pass list and the next one the parameter dialog. Selecting row 1
    // opens the second dialog inside the first, and the IDOK click here waits until that one has
    // closed.
    driver.OnDialog([&](DialogAccess& a) {
      EXPECT_EQ(kNcEditProcessPath3BEnglish, a.TemplateId());
      EXPECT_EQ("3B  --  Edit Process Path", a.Caption());
      // Were a dialog to open here, it would use up the action queued for row 1.
      ASSERT_TRUE(a.Select(kNcPpList, 5, nullptr));  // beyond the count: nothing opens
      ASSERT_TRUE(a.Select(kNcPpList, 1, nullptr));
      a.Click(IDOK, nullptr);
    });
    driver.OnDialog([&](DialogAccess& a) {
      EXPECT_EQ(kNc3BParamDialog, a.TemplateId());
      ASSERT_TRUE(a.SetText(kNc3BOffset, "0.015", nullptr));
      ASSERT_TRUE(a.SetText(kNc3BVF, c.vf, nullptr));
      ASSERT_TRUE(a.SetText(kNc3BMaxSpeed, "12.5", nullptr));
      ASSERT_TRUE(a.SetText(kNc3BCode, c.code, nullptr));
      a.Click(IDOK, nullptr);
      // A refused OK leaves the parameter dialog open; it must then be cancelled so that the pass
      // list can go on.
      refused = a.IsOpen();
      if (refused) a.Click(IDCANCEL, nullptr);
    });
    CNcDlgEditProcessPath3B dlg;
    // The pass list ends with IDOK in the refused cases too, so an unchanged record there is not
    // merely the result of a cancelled outer dialog.
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(!c.accepted, refused);
    CTrackParam after;
    std::memcpy(after.Bytes(), g_pNcSettings->m_GY_oTrackParam[1].Bytes(), sizeof after);
    if (!c.accepted) {
      EXPECT_EQ(0, std::memcmp(before.Bytes() + 1, after.Bytes() + 1, sizeof after - 1));
      continue;
    }
    EXPECT_DOUBLE_EQ(0.015, double{after.m_doOffset});
    EXPECT_EQ(std::strtoul(c.vf, nullptr, 10), DWORD{after.m_dwVFSpeed});
    EXPECT_DOUBLE_EQ(12.5, double{after.m_doLimitSpeed});
    EXPECT_EQ(std::strtoul(c.code, nullptr, 10), DWORD{after.m_dwSwitchCode});
    // Everything else as it was (the first byte is the dialog's own on OK).
    after.m_doOffset = before.m_doOffset;
    after.m_dwVFSpeed = before.m_dwVFSpeed;
    after.m_doLimitSpeed = before.m_doLimitSpeed;
    after.m_dwSwitchCode = before.m_dwSwitchCode;
    EXPECT_EQ(0, std::memcmp(before.Bytes() + 1, after.Bytes() + 1, sizeof after - 1));
    // Back to the stored record for the next case.
    std::memcpy(g_pNcSettings->m_GY_oTrackParam[1].Bytes(), before.Bytes(), sizeof before);
    // The next dialog loads the stored values, so restoring the record in memory alone would not
    // be enough.
    Store();
  }
}

// The pass list shows as many passes as are cut: at 3 cuts the rows of passes 4 to 7 hold no
// values, at 5 those of passes 4 and 5 come back.
TEST_F(MultiPassCommands, ThreeBPassListShowsAsManyPassesAsAreCut) {
  struct Case {
    const char* count;
    int shown;
  };
  // The counts go up and down within one open dialog, so rows must be both emptied and filled
  // again.
  const Case cases[] = {{"3", 3}, {"5", 5}, {"1", 1}, {"7", 7}};
  driver.OnDialog([&](DialogAccess& a) {
    CListCtrl* list = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(a.Window(), kNcPpList)));
    ASSERT_NE(list, nullptr);
    // A side is needed first, since without one the typed count would not be taken.
    ASSERT_TRUE(a.Click(kNcPpOffsetLeft, nullptr));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.count);
      ASSERT_TRUE(a.SetText(kNcPpCutTimes, c.count, nullptr));
      // A cell must be empty exactly when its row is at or past the count: for 3, rows 0 to 2 hold
      // values and rows from 3 on are empty. Column 0 is not checked.
      for (int row = 0; row < kNcProcessPasses; ++row)
        for (int col = 1; col < list->GetColumnCount(); ++col)
          EXPECT_EQ(list->GetItemText(row, col).IsEmpty(), row >= c.shown) << "row " << row << " column " << col;
    }
    a.Click(IDCANCEL, nullptr);
  });
  CNcDlgEditProcessPath3B dlg;
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

TEST_F(MultiPassCommands, DatabaseChooserCancelledLeavesTheDialogsValues) {
  // The test folder is the program folder for this run, so the databases are copied there before
  // the dialog opens.
  for (const char* f : {"brennic.mdb", "brennic_mv.mdb", "brennic_dx.mdb"})
    fs::copy_file(fs::path(KES_BINARY_DIR) / "testdata" / "procdb" / f, dir_ / f, fs::copy_options::overwrite_existing);
  std::vector<std::string> before, after;
  // Stays 0 if no editor opens, and the comparison with 262 then fails.
  UINT editor = 0;
  driver.OnDialog([&](DialogAccess& a) {
    before = Items(a, kNcPpList);
    // The click returns only after the second queued action has cancelled the editor, so the list
    // read next shows what the chooser left behind.
    ASSERT_TRUE(a.Click(kNcPpToDatabase, nullptr));
    after = Items(a, kNcPpList);
    a.Click(IDOK, nullptr);
  });
  driver.OnDialog([&](DialogAccess& a) {
    editor = a.TemplateId();
    a.Click(IDCANCEL, nullptr);
  });
  CNcDlgEditProcessPath dlg;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(262u, editor);  // Horvik's own editor form
  EXPECT_EQ(before, after);
  // The outer dialog was closed with OK, so these values were stored again and still equal those
  // of SetUp: two passes, the first at 0.05.
  EXPECT_EQ(1, g_pNcSettings->m_GY_nTimes);
  EXPECT_DOUBLE_EQ(0.05, double{g_pNcSettings->m_GY_oTrackParam[0].m_doOffset});
  EXPECT_DOUBLE_EQ(0.1, g_pNcSettings->m_GY_doOffset);
}

TEST_F(MultiPassCommands, PickedPathsBecomeMultiPassPathsInOneUndoStep) {
  // Two closed paths round squares of 10 (wire hole below, compensation outside).
  auto square = [](double x0) {
    auto path = MakeSquare(x0, 0, 10);
    return path.release();
  };
  // The squares span x 0 to 10 and 20 to 30 with their lower sides on y = 0, so a click at (5, 0)
  // meets only the first and one at (25, 0) only the second.
  CAcDbPath* a = square(0);
  CAcDbPath* b = square(20);
  Enter({a, b});
  // Counted after both sources are in, so the later + 2 stands for the built paths alone.
  const int entities = view.db.GetCount();
  driver.OnDialog([](DialogAccess& d) { d.Click(IDOK, nullptr); });
  auto* cmd = Start<CNcCmdCreateNTimes>();
  // Picking: the pick cursor, the keys stay with the view, the prompt before it is kept.
  EXPECT_EQ(kNcPickCursorMode, view.cursor);
  EXPECT_EQ(0, view.keyRouting);
  EXPECT_EQ(1, view.promptsSaved);
  EXPECT_EQ(0, view.promptsRestored);
  // 1 means that the command goes on to picking; the cancelled run in the next test returns 0.
  ASSERT_EQ(1, cmd->Start());
  Click(5, 0);
  Click(5, 0);  // the same path again: still one
  Click(25, 0);
  ASSERT_EQ(2u, cmd->paths.size());
  const std::vector<CAcDbPath*> sources = Paths();
  for (CAcDbPath* p : sources) EXPECT_TRUE(p->IsHighlighted());
  // The right click builds from the listed paths and ends the command, so cmd is not used after
  // this line.
  cmd->OnRButtonDown(0, 0, 0);
  EXPECT_FALSE(Running());
  EXPECT_EQ(1, view.keyRouting);  // the command's end gives the keys back and the kept prompt
  EXPECT_EQ(1, view.promptsRestored);
  const std::vector<CAcDbPathNTimes*> made = All<CAcDbPathNTimes>();
  ASSERT_EQ(2u, made.size());
  for (CAcDbPathNTimes* m : made) {
    // Two passes and the retract: the first begins at the wire hole.
    ASSERT_GE(m->GetTrackCount(), 2);
    CAcGePoint2d first;
    m->GetTrack(0)->GetFirstPoint(first);
    // The built paths are expected in the order of picking: the first begins at x = 0, the second
    // at x = 20.
    EXPECT_LT(first.DistanceTo(CAcGePoint2d(made[0] == m ? 0 : 20, 0)), 1e-9);
  }
  for (CAcDbPath* p : Paths()) EXPECT_FALSE(p->IsHighlighted());
  EXPECT_EQ(entities + 2, view.db.GetCount());
  // A single Undo has to remove both built paths and leave the two sources in place.
  view.undo.Undo();
  EXPECT_EQ(0u, All<CAcDbPathNTimes>().size());
  EXPECT_EQ(entities, view.db.GetCount());
}

TEST_F(MultiPassCommands, NothingPickedOrCancelledBuildsNothing) {
  driver.OnDialog([](DialogAccess& d) { d.Click(IDCANCEL, nullptr); });
  {
    // The inner block destroys the command before the view's state is checked.
    CNcCmdCreateNTimes3B cancelled(nullptr, &view);
    EXPECT_EQ(0, cancelled.Start());
  }
  EXPECT_EQ(1, view.keyRouting);  // a cancelled command restores both as well
  EXPECT_EQ(view.promptsSaved, view.promptsRestored);
  auto* cmd = Start<CNcCmdCreateNTimes>();
  // With an empty list the same right click neither builds nor ends anything, so Esc is needed to
  // leave the command.
  cmd->OnRButtonDown(0, 0, 0);  // nothing listed: the command goes on
  EXPECT_TRUE(Running());
  Esc();
  EXPECT_EQ(0u, All<CAcDbPathNTimes>().size());
}
