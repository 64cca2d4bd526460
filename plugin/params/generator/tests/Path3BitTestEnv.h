// What the 3-bit path dialog tests share: a data and module folder of their own, the Chinese
// string set, the settings and multi-cut settings as the module starts with them, a path, and
// readers of the open dialog.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"

using kes::ui::DialogAccess;

inline kes::ui::ControlInfo ControlOf(DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c;
  return {};
}
inline void Set(DialogAccess& d, int id, const std::string& text) { ASSERT_TRUE(d.SetText(id, text, nullptr)) << id; }
inline void Click(DialogAccess& d, int id) { ASSERT_TRUE(d.Click(id, nullptr)) << id; }

// The seven records of a path.
inline std::vector<CTrackParam*> Records(CAcDbPath& p) {
  return {&p.m_GY_oTrackParam0, &p.m_GY_oTrackParam1, &p.m_GY_oTrackParam2, &p.m_GY_oTrackParam3,
          &p.m_GY_oTrackParam4, &p.m_GY_oTrackParam5, &p.m_GY_oTrackParam6};
}
// The path's process fields as bytes, to see that nothing changed.
inline std::string ProcessImage(CAcDbPath& p) {
  std::string out;
  for (CTrackParam* r : Records(p)) out.append(reinterpret_cast<const char*>(r->Bytes()), sizeof(CTrackParam));
  out += std::to_string(p.m_GY_nTimes) + "/" + std::to_string(p.m_GY_nOffsetType) + "/" +
         std::to_string(p.m_GY_doTaiJie) + "/" + std::to_string(p.m_GY_bIsNeiKong) + "/" +
         std::to_string(p.m_bIsOpenShape) + "/" + std::to_string(p.m_GY_doTaiJiePause);
  return out;
}

class Path3BitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("kes_path3bit_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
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
    savedVF = *g_pVFParam;
    *g_pVFParam = CCutTimeParam();
    path.m_GY_nTimes = 0;
    path.m_GY_nOffsetType = 1;
    path.m_GY_doOffsetOfTaiJie = 0.1;
    path.m_GY_doTaiJie = 1.0;
  }
  void TearDown() override {
    g_pLangStrings->m_strDataPath = savedData;
    g_pLangStrings->m_strArxPath = savedArx;
    g_pGlobalParam->m_dwLanguageID = savedLanguage;
    g_pGlobalParam->m_dwOemSkin = savedSkin;
    *g_pVFParam = savedVF;
    std::filesystem::remove_all(dir);
  }
  // Skin 2 in the settings and in Quorlan.INI, with the offset mode of NarbeCorvel.INI.
  void Skin2(int offsetMode) {
    g_pGlobalParam->m_dwOemSkin = 2;
    std::ofstream(dir / "Quorlan.INI") << "[General]\r\nm_dwOemSkin=2\r\n";
    std::ofstream(dir / "NarbeCorvel.INI") << "[General]\r\nm_dwLoadDefaultOffset=" << offsetMode << "\r\n";
  }
  void SetOffsets(std::initializer_list<double> offsets) {
    int k = 0;
    for (double o : offsets) Records(path)[k++]->m_doOffset = o;
    path.m_GY_nTimes = k - 1;
  }
  std::string File(const char* name) const { return (dir / name).string(); }

  std::filesystem::path dir;
  CString savedData, savedArx;
  DWORD savedLanguage = 1, savedSkin = 0;
  CCutTimeParam savedVF;
  kes::ui::TestDriver driver;
  CAcDbPath path;
};
