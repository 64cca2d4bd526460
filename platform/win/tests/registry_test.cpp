/*
 * Checks the registry calls end to end against a store kept as a text file: values go in through
 * one handle, come back through another, then values and keys are deleted. The fixture points the
 * store into a temporary folder, so a test creates the keys it needs itself. Order inside a test
 * matters, since later checks rely on what earlier calls stored or removed.
 */
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/tests/TempDir.h"

using kes::test::ReadAll;
using kes::test::ScopedEnv;
using kes::test::TempDir;

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  // Must stay declared before config, whose initializer uses its path; members are built in
  // declaration order and destroyed in reverse.
  TempDir tmp;
  ScopedEnv config{"XDG_CONFIG_HOME", tmp.path()};
};

TEST_F(RegistryTest, StoreInConfigFolder) {
  EXPECT_EQ(kes::RegistryFile(), tmp.path() + "/kestrova/registry.ini");
}

TEST_F(RegistryTest, CreateSetQueryAcrossHandles) {
  // Opening must fail before the create below, which shows that a plain open does not add the key.
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tamo\\Horvik\\NcSettings", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  DWORD disp = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tamo\\Horvik\\NcSettings", 0, nullptr,
                           REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disp),
            ERROR_SUCCESS);
  EXPECT_EQ(disp, static_cast<DWORD>(REG_CREATED_NEW_KEY));

  // Backslashes, non-ASCII characters, a line break and trailing blanks must all survive storage
  // in a text file; sizeof also passes the terminator.
  const char text[] = "C:\\Work\\ 中文 \n line2  ";
  DWORD number = 0xDEADBEEF;
  const BYTE blob[3] = {0x00, 0xFF, 0x10};
  EXPECT_EQ(RegSetValueEx(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, blob, 3), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  // Another handle, another spelling of the key.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\TAMO\\horvik\\ncsettings", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // A null data pointer asks for type and size only; the size includes the terminator.
  EXPECT_EQ(RegQueryValueEx(key, "path", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, sizeof text);
  char small[4];
  // The size argument is the capacity going in and the stored size coming out, so it is set again
  // before each read into a new buffer.
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(key, "Path", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, sizeof text);
  char back[64];
  size = sizeof back;
  EXPECT_EQ(RegQueryValueEx(key, "Path", nullptr, &type, reinterpret_cast<BYTE*>(back), &size), ERROR_SUCCESS);
  EXPECT_STREQ(back, text);

  DWORD n = 0;
  size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&n), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(n, 0xDEADBEEFu);
  BYTE b[8];
  size = sizeof b;
  EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, &type, b, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  ASSERT_EQ(size, 3u);
  EXPECT_EQ(std::memcmp(b, blob, 3), 0);
  EXPECT_EQ(RegQueryValueEx(key, "None", nullptr, &type, b, &size), ERROR_FILE_NOT_FOUND);

  EXPECT_EQ(RegDeleteValue(key, "Blob"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, &type, b, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // The variable still holds the closed handle value, and a second close must report it.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

  // A parent of a key exists; it cannot be deleted while it has sub-keys.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tamo", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Tamo"), ERROR_ACCESS_DENIED);
  // Only this deepest key was created explicitly; once it is gone, its parent Software\Tamo can no
  // longer be opened either.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Tamo\\Horvik\\NcSettings"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tamo", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);

  // The store is readable text.
  std::string file = ReadAll(kes::RegistryFile());
  EXPECT_EQ(file.find("NcSettings"), std::string::npos);
}

TEST_F(RegistryTest, ReopenedKeyReportsExisting) {
  HKEY key;
  DWORD disp = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\A", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disp), ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\A", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disp), ERROR_SUCCESS);
  // The disposition tells the two creates apart: the second finds the key left by the first,
  // although its handle was closed.
  EXPECT_EQ(disp, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  // The default value has no name.
  const char v[] = "dflt";
  // Written under a null name and read back under an empty one: both must reach the same value.
  EXPECT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(v), sizeof v), ERROR_SUCCESS);
  char back[8];
  DWORD size = sizeof back, type;
  EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<BYTE*>(back), &size), ERROR_SUCCESS);
  EXPECT_STREQ(back, "dflt");
  RegCloseKey(key);
}

}  // namespace
