#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "platform/win/tests/TempDir.h"

using kes::test::ReadAll;
using kes::test::ScopedEnv;
using kes::test::TempDir;
using kes::test::WriteAll;

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteAll(tmp / "Quorlan.INI",
             "; controller settings\r\n"
             "[CN_Language]\r\n"
             "m_dwLanguageID=2\r\n"
             "\r\n"
             "[General]\r\n"
             "Brennic_Data=E:\\Data ;  \r\n"
             "Empty=\r\n"
             "  Spaced  =  a b  \r\n"
             "Half=1.5\r\n"
             "Text=abc\r\n"
             "Neg=-7\r\n"
             "Hex=0x1A\r\n"
             "Quoted=\"x y\"\r\n"
             "just a line without equals\r\n"
             "[Other]\r\n"
             "Key=other\r\n");
  }
  std::string Get(const char* section, const char* key, const char* def = "DEF", DWORD size = 256) {
    char buf[256];
    DWORD n = GetPrivateProfileString(section, key, def, buf, size, ini.c_str());
    EXPECT_EQ(n, strlen(buf));
    return buf;
  }
  TempDir tmp;
  ScopedEnv drive{"KESTROVA_DRIVE_C", tmp.path()};
  std::string ini = "C:\\quorlan.ini";  // case differs from the file on disk
};

TEST_F(ProfileTest, ReadsStringsWithWindowsRules) {
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"CN_Language", "m_dwLanguageID", "2"},
      {"cn_language", "M_DWLANGUAGEID", "2"},        // names ignore case
      {"General", "Brennic_Data", "E:\\Data ;"},     // ';' inside a value is kept
      {"General", "Empty", ""},                      // empty value, not the default
      {"General", "Spaced", "a b"},                  // blanks around key and value dropped
      {"General", "Quoted", "x y"},                  // surrounding quotes dropped
      {"General", "Missing", "DEF"},
      {"NoSection", "Key", "DEF"},
      {"Other", "Key", "other"},
      {"General", "just a line without equals", "DEF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(Get(c.section, c.key), c.expected);
  }
  EXPECT_EQ(Get("General", "Missing", "trailing  "), "trailing");
  EXPECT_EQ(Get("General", "Missing", nullptr), "");
}

TEST_F(ProfileTest, MissingFileGivesDefaults) {
  char buf[16];
  EXPECT_EQ(GetPrivateProfileString("A", "B", "dflt", buf, sizeof buf, "C:\\nofile.ini"), 4u);
  EXPECT_STREQ(buf, "dflt");
  EXPECT_EQ(static_cast<INT>(GetPrivateProfileInt("A", "B", 42, "C:\\nofile.ini")), 42);
  EXPECT_EQ(static_cast<INT>(GetPrivateProfileInt("A", "B", -3, "C:\\nodir\\nofile.ini")), -3);
}

TEST_F(ProfileTest, CutsResultToBufferSizeLessOne) {
  char buf[8];
  memset(buf, 'X', sizeof buf);
  EXPECT_EQ(GetPrivateProfileString("General", "Brennic_Data", "", buf, 5, ini.c_str()), 4u);
  EXPECT_STREQ(buf, "E:\\D");
  EXPECT_EQ(buf[5], 'X');  // nothing written past the buffer
  EXPECT_EQ(GetPrivateProfileString("General", "Brennic_Data", "", buf, 1, ini.c_str()), 0u);
  EXPECT_STREQ(buf, "");
  // A cut never splits a character: "中文" is 6 bytes of UTF-8.
  ASSERT_TRUE(WritePrivateProfileString("General", "Cn", "中文", ini.c_str()));
  EXPECT_EQ(GetPrivateProfileString("General", "Cn", "", buf, 5, ini.c_str()), 3u);
  EXPECT_STREQ(buf, "中");
}

TEST_F(ProfileTest, ReadsLeadingWholeNumber) {
  struct Case {
    const char* key;
    INT expected;
  } cases[] = {{"m_dwLanguageID", 2}, {"Half", 1}, {"Text", 0},   {"Neg", -7},
               {"Hex", 26},           {"Empty", 99}, {"Missing", 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const char* section = std::string(c.key) == "m_dwLanguageID" ? "CN_Language" : "General";
    EXPECT_EQ(static_cast<INT>(GetPrivateProfileInt(section, c.key, 99, ini.c_str())), c.expected);
  }
}

TEST_F(ProfileTest, WriteReplacesInPlaceAndKeepsEveryOtherByte) {
  std::string before = ReadAll(tmp / "Quorlan.INI");
  ASSERT_TRUE(WritePrivateProfileString("general", "half", "2.5", ini.c_str()));
  std::string after = ReadAll(tmp / "Quorlan.INI");
  std::string expected = before;
  expected.replace(expected.find("Half=1.5"), 8, "Half=2.5");  // the file's spelling of the key
  EXPECT_EQ(after, expected);
  EXPECT_EQ(Get("General", "Half"), "2.5");
  EXPECT_NE(after.find("just a line without equals\r\n[Other]"), std::string::npos);
  // A new key in the same section goes after the line that is not a key, which stays.
  ASSERT_TRUE(WritePrivateProfileString("General", "Added", "1", ini.c_str()));
  EXPECT_NE(ReadAll(tmp / "Quorlan.INI").find("just a line without equals\r\nAdded=1\r\n[Other]"),
            std::string::npos);
}

TEST_F(ProfileTest, WriteCreatesKeySectionAndFile) {
  ASSERT_TRUE(WritePrivateProfileString("CN_Language", "NewKey", "v1", ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("NewSection", "K", "v2", ini.c_str()));
  EXPECT_EQ(Get("CN_Language", "NewKey"), "v1");
  EXPECT_EQ(Get("NewSection", "K"), "v2");
  std::string text = ReadAll(tmp / "Quorlan.INI");
  // The new key joins its section before the blank line that ends it.
  EXPECT_NE(text.find("m_dwLanguageID=2\r\nNewKey=v1\r\n\r\n[General]"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 20), "[NewSection]\r\nK=v2\r\n");

  ASSERT_TRUE(WritePrivateProfileString("S", "K", "v", "C:\\new.ini"));
  EXPECT_EQ(ReadAll(tmp / "new.ini"), "[S]\r\nK=v\r\n");
  // A file without a final line end gets one before the new lines.
  WriteAll(tmp / "open.ini", "[S]\nA=1");
  ASSERT_TRUE(WritePrivateProfileString("S", "B", "2", "C:\\open.ini"));
  EXPECT_EQ(ReadAll(tmp / "open.ini"), "[S]\nA=1\r\nB=2\r\n");
  // So does one that ends in a lone carriage return: the new section reads back.
  WriteAll(tmp / "cr.ini", "[T]\nA=1\r");
  ASSERT_TRUE(WritePrivateProfileString("U", "B", "2", "C:\\cr.ini"));
  EXPECT_EQ(ReadAll(tmp / "cr.ini"), "[T]\nA=1\r\n[U]\r\nB=2\r\n");
  char back[8] = {};
  GetPrivateProfileString("U", "B", "", back, sizeof back, "C:\\cr.ini");
  EXPECT_STREQ(back, "2");
  // A missing folder is not created.
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", "C:\\nodir\\x.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(ProfileTest, NullValueDeletesKeyNullKeyDeletesSection) {
  ASSERT_TRUE(WritePrivateProfileString("General", "Text", nullptr, ini.c_str()));
  EXPECT_EQ(Get("General", "Text"), "DEF");
  EXPECT_EQ(Get("General", "Neg"), "-7");
  ASSERT_TRUE(WritePrivateProfileString("General", nullptr, nullptr, ini.c_str()));
  EXPECT_EQ(Get("General", "Neg"), "DEF");
  EXPECT_EQ(Get("Other", "Key"), "other");
  EXPECT_EQ(Get("CN_Language", "m_dwLanguageID"), "2");
  EXPECT_EQ(ReadAll(tmp / "Quorlan.INI").find("just a line"), std::string::npos);
}

TEST_F(ProfileTest, ChineseStoredAsGbkReadAsUtf8) {
  ASSERT_TRUE(WritePrivateProfileString("中文节", "名称", "左补偿", ini.c_str()));
  std::string text = ReadAll(tmp / "Quorlan.INI");
  EXPECT_NE(text.find(kes::Utf8ToGbk("[中文节]\r\n名称=左补偿\r\n")), std::string::npos);
  EXPECT_FALSE(kes::IsValidUtf8(text));
  EXPECT_EQ(Get("中文节", "名称"), "左补偿");
  // A file written as UTF-8 by hand is read as UTF-8 and stays UTF-8.
  WriteAll(tmp / "utf8.ini", "[节]\r\n键=值\r\n");
  char buf[32];
  GetPrivateProfileString("节", "键", "", buf, sizeof buf, "C:\\utf8.ini");
  EXPECT_STREQ(buf, "值");
  ASSERT_TRUE(WritePrivateProfileString("节", "新", "新值", "C:\\utf8.ini"));
  EXPECT_EQ(ReadAll(tmp / "utf8.ini"), "[节]\r\n键=值\r\n新=新值\r\n");
  // A byte order mark before the first section does not hide it.
  WriteAll(tmp / "bom.ini", "\xEF\xBB\xBF[Sec]\r\nK=中\r\n");
  GetPrivateProfileString("Sec", "K", "", buf, sizeof buf, "C:\\bom.ini");
  EXPECT_STREQ(buf, "中");
}

TEST_F(ProfileTest, ListsSectionsKeysAndLines) {
  char buf[256];
  DWORD n = GetPrivateProfileSectionNames(buf, sizeof buf, ini.c_str());
  EXPECT_EQ(std::string(buf, n + 1), std::string("CN_Language\0General\0Other\0\0", 27));
  n = GetPrivateProfileString("Other", nullptr, "", buf, sizeof buf, ini.c_str());
  EXPECT_EQ(std::string(buf, n + 1), std::string("Key\0\0", 5));
  n = GetPrivateProfileSection("Other", buf, sizeof buf, ini.c_str());
  EXPECT_EQ(std::string(buf, n + 1), std::string("Key=other\0\0", 11));
  // Too small: the last name is cut, two terminators, size-2.
  n = GetPrivateProfileSectionNames(buf, 16, ini.c_str());
  EXPECT_EQ(n, 14u);
  EXPECT_EQ(std::string(buf, 16), std::string("CN_Language\0Ge\0\0", 16));
}

// A list that fills the buffer to size-1 before the next name: cut, two terminators inside the
// buffer, size-2, and not one byte written past it.
TEST(ProfileListTest, ListFillingTheBufferStaysInside) {
  std::string fixture = std::string(KES_SOURCE_DIR) + "/testdata/faults/ini_list_full.ini";
  const std::string full("a\0b\0cccccccccccc\0\0", 18);
  for (DWORD size = 1; size <= 20; ++size) {
    SCOPED_TRACE(size);
    std::vector<char> buf(size + 8, '#');
    DWORD n = GetPrivateProfileSectionNames(buf.data(), size, fixture.c_str());
    EXPECT_EQ(std::string(buf.data() + size, 8), std::string(8, '#'));
    if (size == 1) {
      EXPECT_EQ(n, 0u);
      EXPECT_EQ(buf[0], '\0');
      continue;
    }
    if (size >= full.size()) {
      EXPECT_EQ(n, full.size() - 1);
      EXPECT_EQ(std::string(buf.data(), n + 1), full);
      continue;
    }
    EXPECT_EQ(n, size - 2);
    EXPECT_EQ(buf[size - 2], '\0');
    EXPECT_EQ(buf[size - 1], '\0');
    // What stands before the cut is the list's own beginning.
    EXPECT_EQ(std::string(buf.data(), size - 2), full.substr(0, size - 2));
  }
}

TEST_F(ProfileTest, ConcurrentWritersLoseNothing) {
  // Threads here and a second process write keys of their own into one file at once.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  auto writeKeys = [&](const std::string& prefix) {
    for (int i = 0; i < 25; ++i)
      WritePrivateProfileString("Shared", (prefix + std::to_string(i)).c_str(), "v", ini.c_str());
  };
  if (child == 0) {
    writeKeys("child");
    _exit(0);
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(writeKeys, "t" + std::to_string(t) + "_");
  for (auto& th : threads) th.join();
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  char buf[8];
  int missing = 0;
  for (const std::string prefix : {"child", "t0_", "t1_", "t2_", "t3_"})
    for (int i = 0; i < 25; ++i)
      if (GetPrivateProfileString("Shared", (prefix + std::to_string(i)).c_str(), "", buf, sizeof buf, ini.c_str()) != 1)
        ++missing;
  EXPECT_EQ(missing, 0);
}

TEST_F(ProfileTest, StructRoundTripWithChecksum) {
  const uint8_t data[2] = {0x01, 0xAB};
  ASSERT_TRUE(WritePrivateProfileStruct("S", "Rec", data, 2, ini.c_str()));
  EXPECT_EQ(Get("S", "Rec"), "01ABAC");
  uint8_t back[3] = {0, 0, 0x55};
  EXPECT_TRUE(GetPrivateProfileStruct("S", "Rec", back, 2, ini.c_str()));
  EXPECT_EQ(back[0], 0x01);
  EXPECT_EQ(back[1], 0xAB);
  EXPECT_EQ(back[2], 0x55);
  uint8_t three[3] = {};
  EXPECT_FALSE(GetPrivateProfileStruct("S", "Rec", three, 3, ini.c_str()));
  EXPECT_FALSE(GetPrivateProfileStruct("S", "Missing", back, 2, ini.c_str()));
  // Every changed hex digit breaks the read; the buffer is left untouched.
  const std::string good = "01ABAC";
  for (size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] = bad[i] == '0' ? '1' : '0';
    SCOPED_TRACE(bad);
    ASSERT_TRUE(WritePrivateProfileString("S", "Rec", bad.c_str(), ini.c_str()));
    uint8_t out[2] = {0x77, 0x77};
    EXPECT_FALSE(GetPrivateProfileStruct("S", "Rec", out, 2, ini.c_str()));
    EXPECT_EQ(out[0], 0x77);
  }
  ASSERT_TRUE(WritePrivateProfileString("S", "Rec", "01ABAG", ini.c_str()));
  EXPECT_FALSE(GetPrivateProfileStruct("S", "Rec", back, 2, ini.c_str()));
}

TEST_F(ProfileTest, StructOfWholeRecordRoundTrips) {
  // A record of the size of the track parameters: 506 bytes, 1016 characters on disk.
  uint8_t rec[506], back[506] = {};
  for (size_t i = 0; i < sizeof rec; ++i) rec[i] = static_cast<uint8_t>(i * 7 + 3);
  ASSERT_TRUE(WritePrivateProfileStruct("R", "m_GY_oTrackParam0", rec, sizeof rec, ini.c_str()));
  EXPECT_EQ(Get("R", "m_GY_oTrackParam0", "", 256).size(), 255u);
  ASSERT_TRUE(GetPrivateProfileStruct("r", "M_GY_OTRACKPARAM0", back, sizeof back, ini.c_str()));
  EXPECT_EQ(memcmp(rec, back, sizeof rec), 0);
  EXPECT_FALSE(GetPrivateProfileStruct("R", "m_GY_oTrackParam0", back, 505, ini.c_str()));
}

}  // namespace
