// A pulse width of 0 us is taken wherever a cut's pulse width is typed in microseconds: the
// one-pass dialog (WCP), the DB15 one-cut editor and the grids of the two process-database
// editors, into the cut record and into the database's column. It is stored as the code -1 and
// shows again as 0.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "common/params/generator/DlgCmdEditPath_EditSub_Dorum.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEdit.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum.h"
#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgHSParam.h"

namespace {

using kes::ui::DialogAccess;

class PulseWidthZeroTest : public DbEditorTestBase {
 protected:
  void SetUp() override {
    // The one-pass dialog reads the program's data folder: one of this test's own.
    dir = std::filesystem::temp_directory_path() / ("kes_pulse_zero_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    savedData = g_pLangStrings->m_strDataPath;
    g_pLangStrings->m_strDataPath = dir.string().c_str();
  }
  void TearDown() override {
    g_pLangStrings->m_strDataPath = savedData;
    std::filesystem::remove_all(dir);
  }

  // Runs the dialog: types the width into its field and presses OK, which must close it without a
  // word. False when it stayed open.
  bool TypeAndConfirm(CDialog& dlg, int field, const char* typed, int okButton = IDOK) {
    bool closed = false;
    driver.OnDialog([&](DialogAccess& d) {
      Set(d, field, typed);
      Click(d, okButton);
      closed = !d.IsOpen();
      if (!closed) Click(d, IDCANCEL);
    });
    dlg.DoModal();
    return closed;
  }
  // Runs the dialog and gives what the field shows.
  std::string Shown(CDialog& dlg, int field, std::function<void(DialogAccess&)> before = {}) {
    std::string value;
    driver.OnDialog([&](DialogAccess& d) {
      if (before) before(d);
      value = ControlOf(d, field).value;
      Click(d, IDCANCEL);
    });
    dlg.DoModal();
    return value;
  }
  // A grid editor that adds the set typed (the user table, one cut) to the database; the code
  // its first cut's pulse-width column holds.
  template <class Editor>
  bool AddSet(UINT templateId, const char* typed, DWORD& code) {
    folder.Exec("brennic.mdb", "DELETE FROM [GY_USER]");
    Editor dlg(templateId, settings, texts, nullptr);
    dlg.m_nTimes = 1;
    driver.OnDialog([&](DialogAccess& d) {
      ValidHeader(d, "9");
      Set(d, 282, typed);
      Click(d, 244);
      Click(d, IDCANCEL);
    });
    dlg.DoModal();
    const auto rs = Row(FALSE, 9);
    if (rs->IsEOF()) return false;
    code = static_cast<DWORD>(rs->m_nPulseWidth[0]);
    return true;
  }
  // The grid editor with the user table's first set loaded.
  template <class Editor>
  std::string ShownFromDatabase(UINT templateId) {
    Editor dlg(templateId, settings, texts, nullptr);
    return Shown(dlg, 282, [](DialogAccess& d) {
      Pick(d, 252, 1);
      Pick(d, 346, 0);
    });
  }

  std::filesystem::path dir;
  CString savedData;
  CAcDbPath path;
  CTrackParam cut;
};

TEST_F(PulseWidthZeroTest, ZeroIsStoredAsCodeMinusOneAndShownAgainAsZero) {
  const struct Place {
    const char* name;
    // Types the width and confirms; the code stored, or false when it was not taken.
    std::function<bool(const char* typed, DWORD& code)> store;
    // Opens the place again on what was stored: what the field shows.
    std::function<std::string()> showAgain;
  } places[] = {
      {"one-pass dialog (WCP)",
       [&](const char* typed, DWORD& code) {
         CDlgHSParam dlg(CDialogSettings{}, PluginTexts());
         dlg.m_pPath = &path;
         if (!TypeAndConfirm(dlg, 282, typed)) return false;
         code = path.m_GY_oTrackParam0.m_dwPulseWidth;
         return true;
       },
       [&] {
         CDlgHSParam dlg(CDialogSettings{}, PluginTexts());
         dlg.m_pPath = &path;
         return Shown(dlg, 282);
       }},
      {"DB15 one-cut editor",
       [&](const char* typed, DWORD& code) {
         CDlgCmdEditPath_EditSub_Dorum dlg(CDlgCmdEditPath_EditSub_Dorum::TemplateForLanguage(1));
         if (!TypeAndConfirm(dlg, 287, typed)) return false;
         cut = dlg.m_oTrackParam;
         code = cut.m_dwPulseWidth;
         return true;
       },
       [&] {
         CDlgCmdEditPath_EditSub_Dorum dlg(CDlgCmdEditPath_EditSub_Dorum::TemplateForLanguage(1));
         std::memcpy(dlg.m_oTrackParam.Bytes(), cut.Bytes(), sizeof cut);
         return Shown(dlg, 287);
       }},
      {"database grid, cut record",
       [&](const char* typed, DWORD& code) {
         CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
         dlg.m_nTimes = 1;
         if (!TypeAndConfirm(dlg, 282, typed)) return false;
         cut = dlg.m_oTrackParam[0];
         code = cut.m_dwPulseWidth;
         return true;
       },
       [&] {
         CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
         dlg.m_nTimes = 1;
         dlg.m_oTrackParam[0] = cut;
         return Shown(dlg, 282);
       }},
      {"database grid, database",
       [&](const char* typed, DWORD& code) { return AddSet<CDlgDataBaseEdit>(IDD_DB_EDIT_CN, typed, code); },
       [&] { return ShownFromDatabase<CDlgDataBaseEdit>(IDD_DB_EDIT_CN); }},
      {"Dorum database grid, cut record",
       [&](const char* typed, DWORD& code) {
         CDlgDataBaseEdit_Dorum dlg(IDD_DB_EDIT_DORUM, settings, texts, nullptr);
         dlg.m_nTimes = 1;
         if (!TypeAndConfirm(dlg, 282, typed)) return false;
         cut = dlg.m_oTrackParam[0];
         code = cut.m_dwPulseWidth;
         return true;
       },
       [&] {
         CDlgDataBaseEdit_Dorum dlg(IDD_DB_EDIT_DORUM, settings, texts, nullptr);
         dlg.m_nTimes = 1;
         dlg.m_oTrackParam[0] = cut;
         return Shown(dlg, 282);
       }},
      {"Dorum database grid, database",
       [&](const char* typed, DWORD& code) {
         return AddSet<CDlgDataBaseEdit_Dorum>(IDD_DB_EDIT_DORUM, typed, code);
       },
       [&] { return ShownFromDatabase<CDlgDataBaseEdit_Dorum>(IDD_DB_EDIT_DORUM); }},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const size_t shownBefore = driver.MessageBoxTexts().size();
    DWORD code = 0;
    const bool taken = place.store("0", code);
    EXPECT_EQ(driver.MessageBoxTexts().size(), shownBefore)
        << (driver.MessageBoxTexts().empty() ? "" : driver.MessageBoxTexts().back());
    if (!taken) {
      ADD_FAILURE() << "0 us was not taken";
      continue;
    }
    EXPECT_EQ(code, 0xFFFFFFFFu);
    EXPECT_EQ(place.showAgain(), "0");
  }
}

}  // namespace
