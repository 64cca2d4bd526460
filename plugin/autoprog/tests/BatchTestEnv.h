// A host session for the batch commands: the settings folder and the usage log in a temporary
// folder, Chinese texts, the two layers the command frames make, the taper path class
// registered, and helpers to select, read the settings and the usage log, and read the taper
// paths of the drawing and their contours.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/win32.h"
#include "plugin/curvetools/tests/PickJigFixture.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/tests/CurveTestUtil.h"
#include "plugin/path/AcDbPath4AxisNew.h"

class BatchCommandTest : public PickJigFixture {
 protected:
  void SetUp() override {
    static const bool registered = (CAcDbPath4AxisNew::rxInit(), true);
    (void)registered;
    PickJigFixture::SetUp();
    AddLayer("Brennic");  // the command frames make them
    AddLayer("Brennic-Helper");
    static int serial = 0;
    m_dir = std::filesystem::temp_directory_path() /
            ("kes_batch_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(m_dir);
    m_saved[0] = g_pLangStrings->m_strArxPath;
    m_saved[1] = g_pLangStrings->m_strDataPath;
    m_saved[2] = g_pLangStrings->m_strLogFile;
    g_pLangStrings->FillChinese();
    g_pLangStrings->m_strArxPath = m_dir.string().c_str();
    g_pLangStrings->m_strDataPath = m_dir.string().c_str();
    g_pLangStrings->m_strLogFile = (m_dir / "usage.log").string().c_str();
    m_savedLanguage = g_pGlobalParam->m_dwLanguageID;
    m_savedSkin = g_pGlobalParam->m_dwOemSkin;
    m_savedMid = g_pGlobalParam->m_bTaperVersion_Mid;
    g_pGlobalParam->m_dwLanguageID = 1;
    g_pGlobalParam->m_dwOemSkin = 0;
  }
  void TearDown() override {
    g_pLangStrings->m_strArxPath = m_saved[0];
    g_pLangStrings->m_strDataPath = m_saved[1];
    g_pLangStrings->m_strLogFile = m_saved[2];
    g_pGlobalParam->m_dwLanguageID = m_savedLanguage;
    g_pGlobalParam->m_dwOemSkin = m_savedSkin;
    g_pGlobalParam->m_bTaperVersion_Mid = m_savedMid;
    PickJigFixture::TearDown();
    std::filesystem::remove_all(m_dir);
  }

  std::string IniFile() const { return (m_dir / "VoskArx.INI").string(); }
  int IniInt(const char* section, const char* key) { return GetPrivateProfileInt(section, key, -1, IniFile().c_str()); }
  bool HasSection(const char* section) {
    char text[16] = {};
    return GetPrivateProfileString(section, nullptr, "", text, sizeof text, IniFile().c_str()) > 0;
  }
  int Usage(const char* key) { return GetPrivateProfileInt("Log", key, 0, g_pLangStrings->m_strLogFile); }
  void SelectAll(const char* last = "<enter>") {
    for (const char* line : {"W", "-500,-500", "500,500", last}) driver->Push(line);
  }

  // The taper paths of model space in drawing order, opened for reading (closed by the caller).
  std::vector<CAcDbPath4AxisNew*> OpenTaperPaths() {
    std::vector<CAcDbPath4AxisNew*> out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    for (const auto& id : ms->kesEntities()) {
      AcDbObject* obj = nullptr;
      if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
      if (obj->isA() == CAcDbPath4AxisNew::desc()) out.push_back(static_cast<CAcDbPath4AxisNew*>(obj));
      else obj->close();
    }
    ms->close();
    return out;
  }
  static void CloseAll(std::vector<CAcDbPath4AxisNew*>& paths) {
    for (CAcDbPath4AxisNew* p : paths) p->close();
    paths.clear();
  }
  // The path's contour as elements.
  static void Contour(const CAcDbPath4AxisNew& p, curvetest::ChainOwner& chain) {
    CCurveHelper::Trans_CurveListToEnt(chain.list, p.m_listCurve, p.m_listCurveDir);
  }

  std::filesystem::path m_dir;
  CString m_saved[3];
  DWORD m_savedLanguage = 0, m_savedSkin = 0;
  bool m_savedMid = true;
};
