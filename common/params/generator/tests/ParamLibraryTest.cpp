// The library file: layout of what is written, what a load keeps of damaged or foreign files,
// the update copy and backup, and the sharing between two openers.
#include <gtest/gtest.h>

#include "common/params/generator/ParamLibrary.h"
#include "common/params/generator/tests/LibraryTestEnv.h"
#include "platform/mfc/ui/TestDriver.h"
#include "platform/win/file_failures.h"
#include "platform/win/tests/FullDisk.h"

namespace {

class ParamLibraryTest : public ::testing::Test {
 protected:
  LibraryFolder folder;
  TestTexts texts;
  kes::ui::TestDriver driver;
  std::string lib = folder.Path("HFParam.dat");
  std::string upd = folder.Path("HFParam.dat.001");
  std::string bak = folder.Path("HFParam.dat.bak");

  void Load(CParamLibrary<CHFParam>& library) { library.LoadLibraryFile(lib.c_str(), upd.c_str(), texts); }
  BOOL Save(CParamLibrary<CHFParam>& library) { return library.SaveLibraryFile(lib.c_str(), upd.c_str(), texts); }
  // Numbers of the loaded records (their first byte).
  static std::vector<int> Numbers(const CParamLibrary<CHFParam>& library) {
    std::vector<int> out;
    for (int i = 0; i < library.GetCount(); ++i) out.push_back(reinterpret_cast<const BYTE*>(library.GetAt(i))[0]);
    return out;
  }
};

TEST_F(ParamLibraryTest, AMissingLibraryIsCreatedAndSavedAsHeaderAndRecords) {
  CParamLibrary<CHFParam> library;
  Load(library);
  EXPECT_TRUE(folder.Exists("HFParam.dat"));
  EXPECT_EQ(1, library.m_bCanRead);
  EXPECT_EQ(1, library.m_bCanWrite);
  ASSERT_TRUE(Save(library));
  std::vector<unsigned char> empty = {0x2E, 0x48, 0x46, 0x50, 0x01, 0, 0, 0, 0, 0, 0, 0};
  empty.resize(128, 0);
  EXPECT_EQ(empty, ReadBytes(lib));

  for (int i = 0; i < 3; ++i) {
    CHFParam* p = new CHFParam;
    p->m_doOffset = 0.01 * (i + 1);
    std::strcpy(p->m_szRemark, "abc");
    library.Append(p);
  }
  ASSERT_TRUE(Save(library));
  const std::vector<unsigned char> bytes = ReadBytes(lib);
  ASSERT_EQ(128u + 3 * 512u, bytes.size());
  EXPECT_EQ(3, bytes[8]);
  CParamLibrary<CHFParam> again;
  library.m_fileLib.Close();
  Load(again);
  ASSERT_EQ(3, again.GetCount());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(0, std::memcmp(library.GetAt(i), again.GetAt(i), sizeof(CHFParam))) << i;
  EXPECT_FALSE(folder.Exists("HFParam.dat.001"));
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(ParamLibraryTest, LoadKeepsTheCompleteRecordsTheHeaderAnnounces) {
  const struct {
    const char* what;
    uint32_t version;
    int32_t count;
    int present;
    size_t extra;
    std::vector<int> loaded;
  } cases[] = {
      {"as many as announced", 1, 3, 3, 0, {1, 2, 3}},
      {"more announced than present", 1, 5, 3, 100, {1, 2, 3}},
      // The records' room is what the file can hold, not what a damaged header says.
      {"the largest count over three records", 1, 0x7FFFFFFF, 3, 100, {1, 2, 3}},
      {"fewer announced than present", 1, 2, 3, 0, {1, 2}},
      {"zero count", 1, 0, 2, 0, {}},
      {"negative count", 1, -1, 2, 0, {}},
      {"version 2", 2, 2, 2, 0, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(lib, LibraryImage(c.version, c.count, c.present, c.extra));
    CParamLibrary<CHFParam> library;
    Load(library);
    EXPECT_EQ(c.loaded, Numbers(library));
  }
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(ParamLibraryTest, AnUnreadableLibraryWithDataIsKeptAsBakBeforeTheSaveAndTheUserIsTold) {
  std::vector<unsigned char> wrongMagic = LibraryImage(1, 1, 1);
  wrongMagic[1] = 'X';
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"short header", std::vector<unsigned char>(50, 0x41)},
      {"wrong magic", wrongMagic},
      {"version 0", LibraryImage(0, 1, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(bak);
    WriteBytes(lib, c.bytes);
    const size_t told = driver.MessageBoxTexts().size();
    {
      CParamLibrary<CHFParam> library;
      Load(library);
      EXPECT_EQ(0, library.GetCount());
      ASSERT_EQ(told + 1, driver.MessageBoxTexts().size());
      EXPECT_EQ("参数文件错误:  " + lib + "!", driver.MessageBoxTexts().back());
      library.Append(new CHFParam);
      ASSERT_TRUE(Save(library));
    }
    EXPECT_EQ(c.bytes, ReadBytes(bak));
    EXPECT_EQ(128u + 512u, ReadBytes(lib).size());
  }
  // Data that cannot be kept is not replaced.
  WriteBytes(lib, wrongMagic);
  std::filesystem::remove(bak);
  std::filesystem::create_directory(bak);  // no file can be copied there
  {
    CParamLibrary<CHFParam> library;
    Load(library);
    library.Append(new CHFParam);
    EXPECT_FALSE(Save(library));
  }
  EXPECT_EQ(wrongMagic, ReadBytes(lib));
  std::filesystem::remove(bak);

  // An empty file holds nothing to keep: no backup, nothing to say.
  std::filesystem::remove(bak);
  WriteBytes(lib, {});
  const size_t told = driver.MessageBoxTexts().size();
  CParamLibrary<CHFParam> library;
  Load(library);
  ASSERT_TRUE(Save(library));
  EXPECT_FALSE(folder.Exists("HFParam.dat.bak"));
  EXPECT_EQ(told, driver.MessageBoxTexts().size());
}

TEST_F(ParamLibraryTest, AnUpdateCopyReplacesTheLibraryAtEveryLoadUntilASave) {
  const std::vector<unsigned char> older = LibraryImage(1, 1, 1);
  const std::vector<unsigned char> update = LibraryImage(1, 2, 2);
  WriteBytes(lib, older);
  WriteBytes(upd, update);
  {
    CParamLibrary<CHFParam> library;
    Load(library);
    EXPECT_EQ((std::vector<int>{1, 2}), Numbers(library));
  }  // cancelled: nothing saved
  EXPECT_EQ(older, ReadBytes(bak));
  EXPECT_EQ(update, ReadBytes(upd));

  // The next load takes the update copy over again and overwrites the backup.
  WriteBytes(lib, LibraryImage(1, 3, 3));
  CParamLibrary<CHFParam> library;
  Load(library);
  EXPECT_EQ((std::vector<int>{1, 2}), Numbers(library));
  EXPECT_EQ(LibraryImage(1, 3, 3), ReadBytes(bak));

  // A save removes the update copy; later loads leave the backup alone.
  library.DeleteAt(0);
  ASSERT_TRUE(Save(library));
  EXPECT_FALSE(folder.Exists("HFParam.dat.001"));
  library.m_fileLib.Close();
  CParamLibrary<CHFParam> later;
  Load(later);
  EXPECT_EQ((std::vector<int>{2}), Numbers(later));
  EXPECT_EQ(LibraryImage(1, 3, 3), ReadBytes(bak));
}

// A full disk (a file-size limit) under the update copy or under the new library: the library
// stays byte for byte, no update copy is left to take over, and the failure is told and counted.
// With room, the save replaces the file and the library stays held against a second opener.
TEST_F(ParamLibraryTest, AFullDiskLeavesTheLibraryAsItWasAndIsTold) {
  const std::vector<unsigned char> previous = LibraryImage(1, 16, 16);
  WriteBytes(lib, previous);
  CParamLibrary<CHFParam> library;
  Load(library);
  ASSERT_EQ(16, library.GetCount());
  library.Append(new CHFParam);
  const struct {
    const char* what;
    rlim_t limit;
    const std::string& named;
  } cases[] = {
      {"no room for the update copy", 0, upd},
      {"room for the update copy, not for the new library", previous.size() + 100, lib},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const kes::test::ChildResult r = kes::test::RunOnFullDisk(c.limit, [&] {
      const int before = kes::FileFailureCount();
      return !Save(library) && kes::FileFailureCount() == before + 1 ? 0 : 1;
    });
    EXPECT_EQ(0, r.status) << "the save did not fail, or was not counted";
    EXPECT_NE(std::string::npos, r.err.find("cannot save " + c.named + ": File too large")) << r.err;
    EXPECT_EQ(previous, ReadBytes(lib));
    EXPECT_FALSE(folder.Exists("HFParam.dat.001"));
  }
  ASSERT_TRUE(Save(library));
  EXPECT_EQ(128u + 17 * 512u, ReadBytes(lib).size());
  EXPECT_FALSE(folder.Exists("HFParam.dat.001"));
  CParamLibrary<CHFParam> second;
  Load(second);
  EXPECT_EQ(0, second.m_bCanRead);
  library.DeleteAt(0);
  ASSERT_TRUE(Save(library));
  EXPECT_EQ(128u + 16 * 512u, ReadBytes(lib).size());
}

TEST_F(ParamLibraryTest, ALibraryHeldOpenOrReadOnlyIsNotWritten) {
  WriteBytes(lib, LibraryImage(1, 2, 2));
  const std::string readOnly = "当前工艺库为只读! 请关闭其他使用工艺库的程序,然后再修改工艺库!";
  {
    // While one opener holds the library, a second gets no access at all.
    CParamLibrary<CHFParam> first, second;
    Load(first);
    Load(second);
    EXPECT_EQ(2, first.GetCount());
    EXPECT_EQ(0, second.m_bCanRead);
    EXPECT_EQ(0, second.m_bCanWrite);
    EXPECT_EQ(0, second.GetCount());
    EXPECT_FALSE(Save(second));
    ASSERT_EQ(1u, driver.MessageBoxTexts().size());
    EXPECT_EQ(readOnly, driver.MessageBoxTexts().back());
  }
  EXPECT_EQ(LibraryImage(1, 2, 2), ReadBytes(lib));

  // A read-only file is read but never written.
  std::filesystem::permissions(lib, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  CParamLibrary<CHFParam> library;
  Load(library);
  EXPECT_EQ(1, library.m_bCanRead);
  EXPECT_EQ(0, library.m_bCanWrite);
  EXPECT_EQ((std::vector<int>{1, 2}), Numbers(library));
  library.DeleteAt(0);
  EXPECT_FALSE(Save(library));
  EXPECT_EQ(readOnly, driver.MessageBoxTexts().back());
  EXPECT_EQ(LibraryImage(1, 2, 2), ReadBytes(lib));
  EXPECT_FALSE(folder.Exists("HFParam.dat.001"));
}

}  // namespace
