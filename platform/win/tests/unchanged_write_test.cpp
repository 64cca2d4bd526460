// Settings written again with the values they hold leave their files alone (programs store every
// setting as they end: each write would rewrite the whole file); a changed value is written.
#include "platform/win/win32.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/win/tests/TempDir.h"

using kes::test::ScopedEnv;
using kes::test::TempDir;

namespace {

// The file's identity: a rewrite replaces it by a new file (a new inode).
ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(UnchangedWriteTest, TheSameValueAgainLeavesTheFileAndAnotherValueRewritesIt) {
  TempDir tmp;
  ScopedEnv config{"XDG_CONFIG_HOME", tmp.path()};
  const std::string ini = tmp.path() + "/settings.ini";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tamo\\Horvik\\NcSettings", 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  struct Store {
    const char* name;
    std::string file;
    bool (*write)(HKEY key, const std::string& file, const char* value);
  } stores[] = {
      {"registry", kes::RegistryFile(),
       [](HKEY k, const std::string&, const char* value) {
         return RegSetValueEx(k, "m_strMaterial", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                              static_cast<DWORD>(std::strlen(value) + 1)) == ERROR_SUCCESS;
       }},
      {"profile", ini,
       [](HKEY, const std::string& file, const char* value) {
         return WritePrivateProfileString("NcSettings", "m_strMaterial", value, file.c_str()) != FALSE;
       }},
  };
  for (const Store& s : stores) {
    ASSERT_TRUE(s.write(key, s.file, "Cr12")) << s.name;
    const ino_t first = InodeOf(s.file);
    ASSERT_NE(first, 0u) << s.name;
    ASSERT_TRUE(s.write(key, s.file, "Cr12")) << s.name;
    EXPECT_EQ(InodeOf(s.file), first) << s.name << ": the same value rewrote the file";
    ASSERT_TRUE(s.write(key, s.file, "SKD11")) << s.name;
    EXPECT_NE(InodeOf(s.file), first) << s.name << ": a new value was not written";
  }
  RegCloseKey(key);
  // What was written last is what is read.
  char got[32] = {};
  GetPrivateProfileString("NcSettings", "m_strMaterial", "", got, sizeof got, ini.c_str());
  EXPECT_STREQ(got, "SKD11");
}

}  // namespace
