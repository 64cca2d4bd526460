// The ISO template's record and settings.ini: the built-in file byte by byte, texts cut to their
// fields, files that are not ours or do not hold what they count, and a save that fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "standalone/path/NcOutputSettings.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "platform/win/file_failures.h"
#include "platform/win/tests/FullDisk.h"

namespace fs = std::filesystem;

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("ncsettings_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "Settings");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Folder() const { return (dir_ / "Settings").string(); }
  fs::path File() const { return dir_ / "Settings" / "settings.ini"; }
  fs::path dir_;
};

int32_t I32(const std::string& b, size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

std::string Text(const std::string& b, size_t at) { return std::string(b.c_str() + at); }

}  // namespace

TEST(IsoTemplate, TextTableMatchesTheRecordLayout) {
  // Every text has its own field, inside the text area, and no two overlap.
  std::vector<int> owner(888, -1);
  ASSERT_EQ(kNcIsoTextFieldCount, 33);
  for (int i = 0; i < kNcIsoTextFieldCount; ++i) {
    const NcIsoTextField& f = kNcIsoTextFields[i];
    ASSERT_LE(f.offset + f.size, 888) << f.builtin;
    for (int k = f.offset; k < f.offset + f.size; ++k) {
      EXPECT_EQ(owner[k], -1) << f.builtin << " overlaps";
      owner[k] = i;
    }
  }
  for (int k = 0; k < 888; ++k) EXPECT_NE(owner[k], -1) << "unowned byte " << k;
  // A record round trip keeps every text and word.
  CNcIsoTemplate a;
  a.m_strPathStart = "M99";
  a.m_strName = "模板";
  a.m_nCentreMode = 2;
  a.m_doOption8 = 1.5;
  tagNcIsoRecord rec;
  a.ToRecord(rec);
  CNcIsoTemplate b;
  b.FromRecord(rec);
  for (int i = 0; i < kNcIsoTextFieldCount; ++i)
    EXPECT_EQ(std::string(b.*kNcIsoTextFields[i].member), std::string(a.*kNcIsoTextFields[i].member));
  EXPECT_EQ(b.m_nCentreMode, 2);
  EXPECT_EQ(b.m_doOption8, 1.5);
  // On disk the text is GBK.
  EXPECT_EQ(std::string(rec.m_szTexts), "\xC4\xA3\xB0\xE5");
}

TEST(IsoTemplate, TextsAreCutToTheirFields) {
  struct Case {
    CString CNcIsoTemplate::*member;
    std::string text;
    std::string stored;
  } cases[] = {
      {&CNcIsoTemplate::m_strBlockLetter, std::string(40, 'B'), std::string(31, 'B')},
      {&CNcIsoTemplate::m_strCut, "G01234567", "G012345"},
      {&CNcIsoTemplate::m_strName, std::string(200, 'n'), std::string(127, 'n')},
      // A two-byte character that does not fit whole is left out.
      {&CNcIsoTemplate::m_strCut, "G01234代", "G01234"},
      {&CNcIsoTemplate::m_strCut, "G0123代", "G0123代"},
  };
  for (const Case& c : cases) {
    CNcIsoTemplate t;
    t.*c.member = c.text.c_str();
    tagNcIsoRecord rec;
    t.ToRecord(rec);
    CNcIsoTemplate back;
    back.FromRecord(rec);
    EXPECT_EQ(std::string(back.*c.member), c.stored);
  }
  // A field without its NUL (a file not written by us) is read to the end of the field.
  tagNcIsoRecord rec;
  CNcIsoTemplate().ToRecord(rec);
  std::memset(rec.m_szTexts + 752, 'Z', 8);
  CNcIsoTemplate back;
  back.FromRecord(rec);
  EXPECT_EQ(std::string(back.m_strCut), "ZZZZZZZZ");
  EXPECT_EQ(std::string(back.m_strPathStart), "M84");
}

TEST_F(SettingsFileTest, FirstStartWritesTheBuiltInTemplate) {
  CNcOutputSettings s;
  s.Load(Folder().c_str());
  const std::string b = ReadFileBytes(File());
  ASSERT_EQ(b.size(), 2116u);
  EXPECT_EQ(b.substr(0, 4), std::string("NCP\0", 4));
  EXPECT_EQ(b[4], '1');
  EXPECT_EQ(b[5], '0');
  EXPECT_EQ(b.substr(6, 58), std::string(58, '\0'));
  EXPECT_EQ(I32(b, 64), 1);
  EXPECT_EQ(Text(b, 68), "Default Iso Code");
  EXPECT_EQ(Text(b, 68 + 128), "( $POST_NAME , $POST_DATE , $POST_TIME )");
  EXPECT_EQ(Text(b, 580), "%");
  EXPECT_EQ(Text(b, 612), "%");
  EXPECT_EQ(Text(b, 820), "G01");
  EXPECT_EQ(Text(b, 828), "M84");
  EXPECT_EQ(Text(b, 948), "M02");
  const int32_t words[] = {1, 1, 4, 1, 1, 1, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(I32(b, 956 + 4 * i), words[i]) << i;
  double option8 = 0;
  std::memcpy(&option8, b.data() + 984, 8);
  EXPECT_EQ(option8, 99999.0);
  const int32_t more[] = {0, 3, 0, 1, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(I32(b, 992 + 4 * i), more[i]) << i;
  EXPECT_EQ(b.substr(68 + 944), std::string(1104, '\0'));
  // The fuzz seed is this file.
  EXPECT_EQ(ReadFileBytes(fs::path(KES_SOURCE_DIR) / "fuzz/seeds/horvik_settings/settings.ini"), b);
}

TEST_F(SettingsFileTest, ALoadedListReplacesTheBuiltInOneAndSavesBack) {
  {
    CNcOutputSettings s;
    s.GetAt(0)->m_strBlockLetter = std::string(40, 'L').c_str();
    auto* second = new CNcIsoTemplate;
    second->m_strName = "Second";
    second->m_nDecimals = 4;
    s.m_listTemplates.AddTail(second);
    ASSERT_TRUE(s.Save(Folder().c_str()));
  }
  EXPECT_EQ(fs::file_size(File()), 64u + 4u + 2u * 2048u);
  CNcOutputSettings s;
  s.Load(Folder().c_str());
  ASSERT_EQ(s.GetCount(), 2);
  EXPECT_EQ(std::string(s.GetAt(0)->m_strBlockLetter), std::string(31, 'L'));
  EXPECT_EQ(std::string(s.GetAt(1)->m_strName), "Second");
  EXPECT_EQ(s.GetAt(1)->m_nDecimals, 4);
  EXPECT_EQ(s.GetAt(2), nullptr);
}

TEST_F(SettingsFileTest, FilesThatAreNotWholeLeaveTheListAsItWas) {
  std::string good;
  {
    CNcOutputSettings s;
    s.GetAt(0)->m_strName = "From file";
    ASSERT_TRUE(s.Save(Folder().c_str()));
    good = ReadFileBytes(File());
  }
  auto withCount = [&](int32_t n) {
    std::string b = good;
    std::memcpy(b.data() + 64, &n, 4);
    return b;
  };
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"another header", "NCX" + good.substr(3)},
      {"a header only", good.substr(0, 40)},
      {"a negative count", withCount(-1)},
      {"more records counted than present", withCount(2)},
      {"a huge count", withCount(0x7fffffff)},
      {"a cut record", good.substr(0, 1000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(File(), c.bytes);
    CNcOutputSettings s;
    s.Load(Folder().c_str());
    ASSERT_EQ(s.GetCount(), 1);
    EXPECT_EQ(std::string(s.GetAt(0)->m_strName), "Default Iso Code");
    // The file is left for the save at exit, which writes it whole again.
    EXPECT_EQ(ReadFileBytes(File()), c.bytes);
    ASSERT_TRUE(s.Save(Folder().c_str()));
    EXPECT_EQ(ReadFileBytes(File()).substr(0, 4), std::string("NCP\0", 4));
    EXPECT_EQ(fs::file_size(File()), 2116u);
  }
  // A count of zero is a whole file: the list becomes empty.
  WriteFileBytes(File(), withCount(0).substr(0, 68));
  CNcOutputSettings empty;
  empty.Load(Folder().c_str());
  EXPECT_EQ(empty.GetCount(), 0);
}

// A full disk (a file-size limit) at exit: settings.ini stays byte for byte, and the failure is
// told on stderr naming the file and counted for the run's status.
TEST_F(SettingsFileTest, AFullDiskKeepsThePreviousFileAndIsTold) {
  CNcOutputSettings s;
  ASSERT_TRUE(s.Save(Folder().c_str()));
  const std::string before = ReadFileBytes(File());
  s.GetAt(0)->m_strName = "changed";
  const kes::test::ChildResult r = kes::test::RunOnFullDisk(100, [&] {
    const int failures = kes::FileFailureCount();
    return !s.Save(Folder().c_str()) && kes::FileFailureCount() == failures + 1 ? 0 : 1;
  });
  EXPECT_EQ(r.status, 0) << "the save did not fail, or was not counted";
  EXPECT_NE(r.err.find("cannot save " + std::string(NcSettingsFileName(Folder().c_str())) + ": File too large"),
            std::string::npos) << r.err;
  EXPECT_EQ(ReadFileBytes(File()), before);
}

TEST_F(SettingsFileTest, AFailedSaveKeepsThePreviousFile) {
  CNcOutputSettings s;
  ASSERT_TRUE(s.Save(Folder().c_str()));
  const std::string before = ReadFileBytes(File());
  // The temporary file cannot be created: a folder already has its name.
  fs::create_directories(File().string() + ".~" + std::to_string(getpid()));
  s.GetAt(0)->m_strName = "changed";
  EXPECT_FALSE(s.Save(Folder().c_str()));
  EXPECT_EQ(ReadFileBytes(File()), before);
  fs::remove_all(File().string() + ".~" + std::to_string(getpid()));
  // Without the Settings folder nothing is written and the list stays.
  CNcOutputSettings none;
  none.Load((dir_ / "NoSettings").string().c_str());
  EXPECT_FALSE(fs::exists(dir_ / "NoSettings"));
  EXPECT_EQ(none.GetCount(), 1);
  EXPECT_EQ(std::string(NcSettingsFileName("C:\\Horvik\\Settings")), "C:\\Horvik\\Settings\\settings.ini");
}
