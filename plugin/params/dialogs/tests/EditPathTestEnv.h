// What the per-cut parameter table tests share: data and module folders of their own (with the
// process databases), the Chinese string set, the settings as the module starts with them, a
// path, and readers of the open dialog.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdEditPath.h"
#include "plugin/path/AcDbPath.h"

using kes::ui::DialogAccess;

inline kes::ui::ControlInfo ControlOf(DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c;
  return {};
}

inline std::vector<CTrackParam*> Records(CAcDbPath& p) {
  return {&p.m_GY_oTrackParam0, &p.m_GY_oTrackParam1, &p.m_GY_oTrackParam2, &p.m_GY_oTrackParam3,
          &p.m_GY_oTrackParam4, &p.m_GY_oTrackParam5, &p.m_GY_oTrackParam6};
}

// The path's process values as text and bytes, to see that nothing changed.
inline std::string ProcessImage(CAcDbPath& p) {
  std::string out;
  for (CTrackParam* r : Records(p)) out.append(reinterpret_cast<const char*>(r->Bytes()), sizeof(CTrackParam));
  std::ostringstream s;
  s << p.m_GY_nTimes << '/' << p.m_GY_nOffsetType << '/' << p.m_GY_doOffset << '/' << p.m_GY_doTaiJie << '/'
    << p.m_GY_bIsNeiKong << '/' << p.m_GY_doOffsetOfTaiJie << '/' << p.m_GY_doExtra << '/' << p.m_GY_nClearAngle;
  return out + s.str();
}

class EditPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("kes_editpath_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(dir);
    savedData = g_pLangStrings->m_strDataPath;
    savedArx = g_pLangStrings->m_strArxPath;
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    g_pLangStrings->m_strArxPath = dir.string().c_str();
    g_pLangStrings->FillChinese();
    savedLanguage = g_pGlobalParam->m_dwLanguageID;
    savedSkin = g_pGlobalParam->m_dwOemSkin;
    g_pGlobalParam->m_dwLanguageID = 1;
    g_pGlobalParam->m_dwOemSkin = 0;
    path.m_GY_nTimes = 0;
    path.m_GY_nOffsetType = 1;
    path.m_GY_doOffset = 0.1;
    path.m_GY_doOffsetOfTaiJie = 0.06;
    path.m_GY_doTaiJie = 1.0;
  }
  void TearDown() override {
    g_pLangStrings->m_strDataPath = savedData;
    g_pLangStrings->m_strArxPath = savedArx;
    g_pGlobalParam->m_dwLanguageID = savedLanguage;
    g_pGlobalParam->m_dwOemSkin = savedSkin;
    std::filesystem::remove_all(dir);
  }
  // Quorlan.INI [General] with these lines.
  void Quorlan(const std::string& lines) { std::ofstream(dir / "Quorlan.INI") << "[General]\r\n" << lines; }
  // The process databases of the test build in the data folder.
  void CopyDatabases() {
    const char* build = KES_BINARY_DIR;
    for (const char* f : {"brennic.mdb", "brennic_mv.mdb", "brennic_dx.mdb"}) {
      const auto from = std::filesystem::path(build) / "testdata" / "procdb" / f;
      std::filesystem::copy_file(from, dir / f, std::filesystem::copy_options::overwrite_existing);
    }
  }
  void SetOffsets(std::initializer_list<double> offsets) {
    int k = 0;
    for (double o : offsets) Records(path)[k++]->m_doOffset = o;
    path.m_GY_nTimes = k - 1;
  }
  std::string Text(const char* name) const {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the dialog of the language's template with the given actions.
  INT_PTR Run(std::function<void(DialogAccess&)> act, bool partial = false) {
    driver.OnDialog(std::move(act));
    CDlgCmdEditPath dlg(partial ? 202 : CDlgCmdEditPath::TemplateFor(g_pGlobalParam->m_dwLanguageID));
    dlg.m_pPath = &path;
    dlg.m_bPartialRecut = partial;
    return dlg.DoModal();
  }
  // Opens the dialog, acts, presses OK once; whether it closed (Cancel closes it otherwise).
  bool Confirm(std::function<void(DialogAccess&)> before = nullptr, bool partial = false) {
    bool closed = false;
    Run(
        [&](DialogAccess& d) {
          if (before) before(d);
          ASSERT_TRUE(d.Click(IDOK, nullptr));
          closed = !d.IsOpen();
          if (!closed) d.Click(IDCANCEL, nullptr);
        },
        partial);
    return closed;
  }

  std::filesystem::path dir;
  CString savedData, savedArx;
  DWORD savedLanguage = 1, savedSkin = 0;
  kes::ui::TestDriver driver;
  CAcDbPath path;
};
