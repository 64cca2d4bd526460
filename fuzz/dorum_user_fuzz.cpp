// The DB15 user-table editor on any brennic_dx.mdb: the bytes as the file, the editor opened (trees,
// key lists, options and rows read from both tables), a stored set's options chosen in the
// collapsed form, then OK with its query. Whatever the file holds (keys that name no option, cut
// counts out of range, odd switch words), the editor reports and carries on, never crashes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"
#include "platform/mfc/ui/TestDriver.h"

namespace {
// Drive F's folder D of this process, holding the database file.
const std::filesystem::path& Folder() {
  static const std::filesystem::path dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path root =
        std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("kes_fuzz_dorum_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "D");
    setenv("KESTROVA_DRIVE_F", root.c_str(), 1);
    return root / "D";
  }();
  return dir;
}

struct FuzzTexts : CTextProvider {
  CString Text(SharedText id) const override { return id == SharedText::DataFolder ? "F:\\D" : ""; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen((Folder() / "brennic_dx.mdb").c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  kes::ui::TestDriver driver;  // every message box is answered by its default button
  CDialogSettings settings;
  FuzzTexts texts;
  CDlgDataBaseEdit_Dorum_DBUser dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  driver.OnDialog([](kes::ui::DialogAccess& d) {
    for (int id : {504, 507, 511, 518}) d.Click(id, nullptr);  // refused where disabled
    d.Click(IDOK, nullptr);
  });
  dlg.DoModal();
  return 0;
}
