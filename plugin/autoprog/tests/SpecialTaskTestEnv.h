// Fixture of the special-task tests: drive C: on a fresh folder holding the program folder
// "C:\Brennic Soft" (with a blank, as installations have) and its PLUGIN folder, the data folder
// "C:\Data"; the Chinese string set; a test driver for dialogs and message boxes; debugger and
// shell output captured; named objects in a session of this process alone.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "platform/win/win32.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace autoprog_test {

using taskio_test::Bytes;

class SpecialTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    m_root = (std::filesystem::temp_directory_path() /
              ("kes_autoprog_" + std::to_string(::getpid()) + "_" + std::to_string(serial++)))
                 .string();
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root + "/Brennic Soft/PLUGIN");
    std::filesystem::create_directories(m_root + "/Data");
    setenv("KESTROVA_DRIVE_C", m_root.c_str(), 1);
    if (const char* own = std::getenv("KESTROVA_OBJECT_NAMESPACE")) m_session = own;
    setenv("KESTROVA_OBJECT_NAMESPACE", ("autoprog." + std::to_string(::getpid())).c_str(), 1);
    g_pLangStrings->FillChinese();
    m_saved[0] = g_pLangStrings->m_strExePath;
    m_saved[1] = g_pLangStrings->m_strDataPath;
    m_saved[2] = g_pLangStrings->m_strArxPath;
    g_pLangStrings->m_strExePath = "C:\\Brennic Soft";
    g_pLangStrings->m_strDataPath = "C:\\Data";
    g_pLangStrings->m_strArxPath = "C:\\Brennic Soft\\PLUGIN";
    m_savedLanguage = g_pGlobalParam->m_dwLanguageID;
    m_savedSkin = g_pGlobalParam->m_dwOemSkin;
    g_pGlobalParam->m_dwLanguageID = 1;
    g_pGlobalParam->m_dwOemSkin = 0;
    m_oldDebug = kes::SetDebugHook([this](std::string_view s) { m_debug += s; });
    m_oldShell = kes::SetShellOpenHook([this](const std::string& p) { m_shellOpened.push_back(p); });
  }
  void TearDown() override {
    kes::SetShellOpenHook(m_oldShell);
    kes::SetDebugHook(m_oldDebug);
    g_pLangStrings->m_strExePath = m_saved[0];
    g_pLangStrings->m_strDataPath = m_saved[1];
    g_pLangStrings->m_strArxPath = m_saved[2];
    g_pGlobalParam->m_dwLanguageID = m_savedLanguage;
    g_pGlobalParam->m_dwOemSkin = m_savedSkin;
    if (m_session.empty()) unsetenv("KESTROVA_OBJECT_NAMESPACE");
    else setenv("KESTROVA_OBJECT_NAMESPACE", m_session.c_str(), 1);
    std::filesystem::remove_all(m_root);
  }

  std::string Linux(const std::string& rel) const { return m_root + "/" + rel; }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(Linux(rel)); }
  Bytes Read(const std::string& rel) const { return taskio_test::ReadBytes(Linux(rel)); }
  void WriteText(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(Linux(rel)).parent_path());
    std::ofstream(Linux(rel), std::ios::binary) << text;
  }
  std::string ReadText(const std::string& rel) const {
    std::ifstream in(Linux(rel), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The messages shown since the test began.
  const std::vector<std::string>& Messages() const { return driver.MessageBoxTexts(); }

  kes::ui::TestDriver driver;
  std::string m_root;
  std::string m_debug;
  std::vector<std::string> m_shellOpened;

 private:
  std::string m_session;  // the session of the process before the test
  CString m_saved[3];
  DWORD m_savedLanguage = 1, m_savedSkin = 0;
  kes::DebugHook m_oldDebug;
  kes::ShellOpenHook m_oldShell;
};

}  // namespace autoprog_test
