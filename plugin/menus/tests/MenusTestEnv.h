// Test fixture of the menu library: drive D: mapped to a fresh temporary folder holding the
// module folder D:\MACHINE\PLUGIN and the data folder D:\MACHINE, the string set and settings
// pointed there, and a fresh host session with fresh automation menus.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cad/ed/ed.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "platform/mfc/mfc.h"
#include "platform/win/codec.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

namespace menus_test {

class MenusTest : public HostSessionTest {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kes_menus_XXXXXX").string();
    char* p = mkdtemp(tmpl.data());
    ASSERT_NE(p, nullptr);
    m_root = p;
    std::filesystem::create_directories(m_root + "/d/MACHINE/PLUGIN");
    setenv("KESTROVA_DRIVE_D", (m_root + "/d").c_str(), 1);

    HostSessionTest::SetUp();
    kes::ed::ResetAutomation();
    kes::ed::ClearAutomationFailures();

    SetModuleFolder("D:\\MACHINE\\PLUGIN", "D:\\MACHINE");
    m_savedParam = *g_pGlobalParam;
    g_pGlobalParam->m_dwLanguageID = 1;
    g_pGlobalParam->m_dwOemSkin = 0;
    g_pGlobalParam->m_bSelvar = false;
    g_pGlobalParam->m_bNewVersion = false;
  }

  void TearDown() override {
    kes::ed::ClearAutomationFailures();
    *g_pGlobalParam = m_savedParam;
    HostSessionTest::TearDown();
    unsetenv("KESTROVA_DRIVE_D");
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  // Points the string set's folders and files at a module folder and a data folder.
  static void SetModuleFolder(const char* arx, const char* data) {
    CLangStrings* s = g_pLangStrings;
    s->m_strArxPath = arx;
    s->m_strDataPath = data;
    s->m_strExePath = data;
    s->m_strLogFile.Format("%s\\BrennicLog.txt", data);
    s->m_strCreatePathBmp = s->m_strArxPath + "\\CreatePath.bmp";
    s->m_strSendTaskBmp = s->m_strArxPath + "\\SendTask.bmp";
  }

  // The Linux path of a file on drive D:, given relative with '/'.
  std::string OnD(const std::string& rel) const { return m_root + "/d/" + rel; }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  // The lines of a CR LF file, decoded from GBK; fails the test on a bare LF.
  static std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < bytes.size()) {
      size_t lf = bytes.find('\n', start);
      if (lf == std::string::npos) {
        ADD_FAILURE() << "the file does not end with a line break";
        out.push_back(kes::GbkToUtf8(bytes.substr(start)));
        break;
      }
      EXPECT_TRUE(lf > start && bytes[lf - 1] == '\r') << "line " << out.size() + 1 << " ends without CR";
      size_t end = (lf > start && bytes[lf - 1] == '\r') ? lf - 1 : lf;
      out.push_back(kes::GbkToUtf8(bytes.substr(start, end - start)));
      start = lf + 1;
    }
    return out;
  }

  // Writes Quorlan.INI in the data folder with a language id.
  void SetQuorlanLanguage(int id) {
    WriteFile(OnD("MACHINE/Quorlan.INI"), "[CN_Language]\r\nm_dwLanguageID=" + std::to_string(id) + "\r\n");
  }

  std::string m_root;
  CGlobalParam m_savedParam;
};

inline VARIANT IntIndex(int32_t i) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = i;
  return v;
}

inline std::string TakeText(BSTR b) {
  std::string s = kes::ed::WideToUtf8(b);
  SysFreeString(b);
  return s;
}

}  // namespace menus_test
