// The user-table editor of brennic_dx.mdb as a program: copies the test database into DIR, runs
// the editor on the script (its cut records handed in from the cut presets), prints what OK handed
// back, then renders the collapsed and the expanded form to PNG files.
//
//   kes_dorum_user_dialog --data DIR [--script FILE] [--png-collapsed FILE] [--png-expanded FILE] [--lang N]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"
#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "platform/mfc/ui/TestDriver.h"

namespace {
// The test texts with DIR as the data folder.
class OpenerTexts : public DbTestTexts {
 public:
  // Only the data folder is answered here. Every other text falls through to DbTestTexts, so the
  // dialog shows the same wording as in the tests.
  explicit OpenerTexts(std::string folder) : m_folder(std::move(folder)) {}
  CString Text(SharedText id) const override {
    return id == SharedText::DataFolder ? CString(m_folder.c_str()) : DbTestTexts::Text(id);
  }

 private:
  std::string m_folder;
};

void PrintResult(INT_PTR result, const CDlgDataBaseEdit_Dorum_DBUser& dlg) {
  // The casts and braces hand printf plain pointers, numbers and doubles, because a variadic call
  // does not convert class objects to what the format expects.
  std::printf("result %s found %d key %s cuts %d\n", result == IDOK ? "OK" : "Cancel", int(dlg.m_bQueryOk),
              (LPCTSTR)dlg.m_strKey, dlg.m_nCutCount);
  // All seven records are printed whatever m_nCutCount says, numbered from 1.
  for (int i = 0; i < 7; ++i) {
    const CTrackParam& p = dlg.m_oTrackParam[i];
    std::printf("cut %d: offset %.3f pulse-code %u interval-code %u bm0 0x%X wire %u tracking %u speed %.1f\n", i + 1,
                double{p.m_doOffset}, DWORD{p.m_dwPulseWidth}, DWORD{p.m_dwPulseInterval}, DWORD{p.m_dwBM0},
                DWORD{p.m_dwSilkSpeed}, DWORD{p.m_dwVFSpeed}, double{p.m_doLimitSpeed});
  }
}

// Gives the dialog its starting records and has to run before DoModal. Cuts are numbered from 1,
// so record 0 gets the defaults of cut 1, and only one cut counts as in use.
void Prepare(CDlgDataBaseEdit_Dorum_DBUser& dlg) {
  for (int k = 0; k < 7; ++k) dlg.m_oTrackParam[k].SetCutDefaults(k + 1);
  dlg.m_nCutCount = 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::string data, script, pngCollapsed, pngExpanded;
  CDialogSettings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option at the end of the line without a value gets an empty text. For --data this falls
    // back to the current folder further down.
    const char* next = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--data") data = next, ++i;
    else if (a == "--script") script = next, ++i;
    else if (a == "--png-collapsed") pngCollapsed = next, ++i;
    else if (a == "--png-expanded") pngExpanded = next, ++i;
    else if (a == "--lang") settings.m_dwLanguageID = static_cast<DWORD>(std::atoi(next)), ++i;
    else {
      std::fprintf(stderr,
                   "usage: %s --data DIR [--script FILE] [--png-collapsed FILE] [--png-expanded FILE] [--lang N]\n",
                   argv[0]);
      return 2;
    }
  }
  if (data.empty()) data = ".";
  // Made absolute so that the folder handed to the dialog does not depend on the working
  // directory.
  data = std::filesystem::absolute(data).string();
  std::filesystem::create_directories(data);
  const std::filesystem::path db = std::filesystem::path(data) / "brennic_dx.mdb";
  // Overwriting makes each run start from the unchanged test data. Edits left in DIR by an earlier
  // run are lost.
  std::filesystem::copy_file(std::filesystem::path(KES_BINARY_DIR) / "testdata" / "procdb" / "brennic_dx.mdb", db,
                             std::filesystem::copy_options::overwrite_existing);
  // The password table lives in brennic.mdb.
  std::filesystem::copy_file(std::filesystem::path(KES_BINARY_DIR) / "testdata" / "procdb" / "brennic.mdb",
                             std::filesystem::path(data) / "brennic.mdb",
                             std::filesystem::copy_options::overwrite_existing);
  OpenerTexts texts(data);
  int factoryEdit = 0;
  settings.m_pFactoryEditAllowed = &factoryEdit;

  int status = 0;
  if (!script.empty()) {
    kes::ui::ScriptDriver driver;
    if (!driver.LoadFile(script)) {
      std::fprintf(stderr, "cannot read %s\n", script.c_str());
      return 2;
    }
    // The script driver is a local of this block, so the previous driver must be put back before
    // the block ends, or a pointer to a destroyed object would stay installed.
    kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
    CDlgDataBaseEdit_Dorum_DBUser dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
    Prepare(dlg);
    const INT_PTR result = dlg.DoModal();
    PrintResult(result, dlg);
    // The script's outcome becomes the exit code, unless writing the pictures fails later and sets
    // it to 1. Wrong usage and an unreadable script return 2 earlier.
    status = driver.Finish();
    kes::ui::SetDriver(previous);
    for (const std::string& line : driver.LogLines()) std::printf("log: %s\n", line.c_str());
  }

  // This comes after the script and uses the same databases, so the pictures show the data as the
  // script left it.
  if (!pngCollapsed.empty() || !pngExpanded.empty()) {
    kes::ui::TestDriver driver;
    CDlgDataBaseEdit_Dorum_DBUser dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
    Prepare(dlg);
    bool written = true;
    driver.OnDialog([&](kes::ui::DialogAccess& d) {
      // The call stands to the left of && so that the picture is rendered even when an earlier one
      // failed, while the failure is still remembered.
      if (!pngCollapsed.empty()) written = kes::ui::RenderWindowToPng(&dlg, pngCollapsed.c_str()) && written;
      // Expands the form, so the collapsed picture has to be taken before this click and the
      // expanded one after it.
      d.Click(499, nullptr);
      if (!pngExpanded.empty()) written = kes::ui::RenderWindowToPng(&dlg, pngExpanded.c_str()) && written;
      d.Click(IDCANCEL, nullptr);
    });
    dlg.DoModal();
    if (!written) {
      std::fprintf(stderr, "cannot write the pictures\n");
      status = 1;
    }
  }
  return status;
}
