// What the newer taper dialog tests share: data and module folders of their own, the Chinese
// string set, the settings as the module starts with them, a taper path, and the dialog run on
// the test driver in either form.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdHS4AxisParamExNew.h"
#include "plugin/params/dialogs/tests/EditPathTestEnv.h"
#include "plugin/path/AcDbPath4AxisNew.h"


// Gives each test its own data folder, a known language and skin and a fresh path, runs the taper
// dialog on that path through the scripted driver, and puts the saved globals back afterwards.
// SetUp saves and sets, the test adjusts the path or the globals, Run queues the actions and opens
// the dialog, and Confirm wraps Run with an OK click. The path lasts for the whole test, so what
// one OK writes is the starting state of the next Run.
class TaperParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    // The process id separates test processes running side by side, the counter the tests within
    // one: process 1234 gets kes_taperparam_1234_1, then kes_taperparam_1234_2.
    dir = std::filesystem::temp_directory_path() /
          ("kes_taperparam_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(dir);
    savedData = g_pLangStrings->m_strDataPath;
    savedArx = g_pLangStrings->m_strArxPath;
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    g_pLangStrings->m_strArxPath = dir.string().c_str();
    g_pLangStrings->FillChinese();
    const CGlobalParam& g = *g_pGlobalParam;
    // Filled by position, so the order here must match the fields of the saved struct; two swapped
    // bool values would still compile.
    saved = {g.m_dwLanguageID, g.m_dwOemSkin, g.m_bTaperVersion_Mid, g.m_bCrossCheck, g.m_nCrossCheck_Num,
             g.m_bCrossCheck_First, g.m_bCrossCheck_Deal_Delete, g.m_bCrossCheck_Deal_ByLength};
    savedLoadDefault = g_pVFParam->m_dwLoadDefaultOffset;
    g_pGlobalParam->m_dwLanguageID = 1;
    g_pGlobalParam->m_dwOemSkin = 0;
  }
  // Restores just what SetUp saved; a test that changes another global has to put it back itself.
  void TearDown() override {
    g_pLangStrings->m_strDataPath = savedData;
    g_pLangStrings->m_strArxPath = savedArx;
    g_pGlobalParam->m_dwLanguageID = saved.m_dwLanguageID;
    g_pGlobalParam->m_dwOemSkin = saved.m_dwOemSkin;
    g_pGlobalParam->m_bTaperVersion_Mid = saved.m_bTaperVersion_Mid;
    g_pGlobalParam->m_bCrossCheck = saved.m_bCrossCheck;
    g_pGlobalParam->m_nCrossCheck_Num = saved.m_nCrossCheck_Num;
    g_pGlobalParam->m_bCrossCheck_First = saved.m_bCrossCheck_First;
    g_pGlobalParam->m_bCrossCheck_Deal_Delete = saved.m_bCrossCheck_Deal_Delete;
    g_pGlobalParam->m_bCrossCheck_Deal_ByLength = saved.m_bCrossCheck_Deal_ByLength;
    g_pVFParam->m_dwLoadDefaultOffset = savedLoadDefault;
    std::filesystem::remove_all(dir);
  }
  // A file of the data folder with this text.
  void Write(const char* name, const std::string& text) { std::ofstream(dir / name) << text; }
  void Quorlan(const std::string& lines) { Write("Quorlan.INI", "[General]\r\n" + lines); }
  // A missing file gives an empty string, so a search in it finds nothing instead of failing.
  std::string Text(const char* name) const {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // m_GY_nTimes holds the cuts less one: {0.3, 0.2, 0.1} stores 2. Records past the list keep
  // their old offsets.
  void SetOffsets(std::initializer_list<double> offsets) {
    int k = 0;
    for (double o : offsets) path.m_GY_oTrackParam[k++].m_doOffset = o;
    path.m_GY_nTimes = k - 1;
  }
  // Runs the dialog of a form (false: 336, true: 498) with the set-up and the actions.
  INT_PTR Run(std::function<void(DialogAccess&)> act, bool second = false,
              std::function<void(CDlgTaperParamNew&)> setUp = nullptr) {
    // Queued before DoModal, which does not return until the dialog has closed.
    driver.OnDialog(std::move(act));
    std::unique_ptr<CDlgTaperParamNew> dlg;
    if (second) dlg = std::make_unique<CDlgCmdHS4AxisParamEx_New_Mid>();
    else dlg = std::make_unique<CDlgCmdHS4AxisParamEx_New>();
    dlg->m_pPath = &path;
    dlg->m_nTaperKind = path.m_nTaperType;
    dlg->m_bClockWise = path.m_bClockWise;
    // Runs after the members are taken from the path, so a test can override them, such as a kind
    // the path does not have.
    if (setUp) setUp(*dlg);
    const INT_PTR result = dlg->DoModal();
    lastActiveRowLimit = dlg->m_listCut.m_nActiveRowLimit;
    return result;
  }
  // Opens, acts, presses OK; whether the dialog closed (it is cancelled otherwise).
  bool Confirm(std::function<void(DialogAccess&)> before = nullptr, bool second = false,
               std::function<void(CDlgTaperParamNew&)> setUp = nullptr) {
    bool closed = false;
    Run(
        [&](DialogAccess& d) {
          if (before) before(d);
          EXPECT_TRUE(d.Click(IDOK, nullptr));
          closed = !d.IsOpen();
          // Without this Cancel a refused OK would leave DoModal waiting for ever.
          if (!closed) d.Click(IDCANCEL, nullptr);
        },
        second, setUp);
    return closed;
  }

  std::filesystem::path dir;
  CString savedData, savedArx;
  struct {
    DWORD m_dwLanguageID, m_dwOemSkin;
    bool m_bTaperVersion_Mid, m_bCrossCheck;
    int m_nCrossCheck_Num;
    bool m_bCrossCheck_First, m_bCrossCheck_Deal_Delete, m_bCrossCheck_Deal_ByLength;
  } saved{};
  int savedLoadDefault = 1;
  int lastActiveRowLimit = -1;
  kes::ui::TestDriver driver;
  CAcDbPath4AxisNew path;
};
