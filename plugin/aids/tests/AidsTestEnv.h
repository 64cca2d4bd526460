// Test fixture of the aids library: drive D: mapped to a fresh temporary folder with the module
// folder D:\MACHINE\PLUGIN and a data folder D:\DATA apart from it, the string set pointed there, the
// settings object saved and restored, and a fresh host session.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/cad/ed/ed.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "platform/mfc/mfc.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

namespace aids_test {

constexpr char kModuleIni[] = "D:\\MACHINE\\PLUGIN\\VoskArx.INI";
constexpr char kDataIni[] = "D:\\DATA\\Plugin\\VoskArx.INI";

using Controls = std::map<int, kes::ui::ControlInfo>;

class AidsTest : public HostSessionTest {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kes_aids_XXXXXX").string();
    char* p = mkdtemp(tmpl.data());
    ASSERT_NE(p, nullptr);
    m_root = p;
    std::filesystem::create_directories(m_root + "/d/MACHINE/PLUGIN");
    std::filesystem::create_directories(m_root + "/d/DATA/Plugin");
    setenv("KESTROVA_DRIVE_D", (m_root + "/d").c_str(), 1);
    HostSessionTest::SetUp();
    m_savedParam = *g_pGlobalParam;
    m_savedStrings = *g_pLangStrings;
    g_pLangStrings->FillChinese();
    g_pLangStrings->FillChineseExtra();
    g_pLangStrings->m_strArxPath = "D:\\MACHINE\\PLUGIN";
    g_pLangStrings->m_strDataPath = "D:\\DATA";
    g_pGlobalParam->m_dwLanguageID = 1;
  }

  void TearDown() override {
    *g_pGlobalParam = m_savedParam;
    *g_pLangStrings = m_savedStrings;
    HostSessionTest::TearDown();
    unsetenv("KESTROVA_DRIVE_D");
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  // Queues a look at the open dialog's controls into *out.
  void Snapshot(Controls* out) {
    driver->OnDialog([out](kes::ui::DialogAccess& d) {
      out->clear();
      for (const kes::ui::ControlInfo& c : d.Controls()) (*out)[c.id] = c;
    });
  }
  static std::string Read(const char* file, const char* section, const char* key) {
    char buf[128];
    GetPrivateProfileStringA(section, key, "<missing>", buf, sizeof(buf), file);
    return buf;
  }
  static void Write(const char* file, const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, file);
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(m_root + "/d/" + rel); }

  std::string m_root;
  CGlobalParam m_savedParam;
  CLangStrings m_savedStrings;
};

}  // namespace aids_test
