#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/win/tests/FullDisk.h"
#include "platform/win/tests/TempDir.h"

namespace fs = std::filesystem;
using kes::test::ReadAll;
using kes::test::ScopedEnv;
using kes::test::TempDir;
using kes::test::WriteAll;

namespace {

// The order of the members matters: drive takes its value from tmp, so tmp is built first. On the
// way out drive restores the variable before tmp removes the folder.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(tmp / "Work"); }
  TempDir tmp;
  ScopedEnv drive{"KESTROVA_DRIVE_C", tmp.path()};
};

TEST_F(FilesTest, CreateWriteSeekReadSize) {
  // SetUp made the folder as "Work"; the path says "WORK", so the open also proves that folders
  // are found whatever the case.
  HANDLE h = CreateFile("C:\\WORK\\CN1.tsk", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  EXPECT_EQ(n, 10u);
  EXPECT_EQ(GetFileSize(h, nullptr), 10u);
  // Four bytes back from the end of ten is offset 6, so the read below asks for 16 bytes and gets
  // the last four, "6789".
  EXPECT_EQ(SetFilePointer(h, -4, nullptr, FILE_END), 6u);
  char buf[16] = {};
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(n, 4u);
  EXPECT_STREQ(buf, "6789");
  ASSERT_TRUE(ReadFile(h, buf, 4, &n, nullptr));  // end of file: success with 0 bytes
  EXPECT_EQ(n, 0u);
  // The position is 10 after the reads, and 10 - 20 would lie before the start of the file.
  EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_EQ(SetFilePointer(h, 2, nullptr, FILE_BEGIN), 2u);
  // The file is cut at the current position, which the seek above set to 2; "01" is what remains
  // on disk at the end.
  ASSERT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, nullptr), 2u);
  EXPECT_TRUE(CloseHandle(h));
  // A handle closed once is no longer valid, and a second close has to say so rather than succeed.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(ReadAll(tmp / "Work/CN1.tsk"), "01");
}

// The last error is checked on success too: OPEN_ALWAYS succeeds either way, and only
// ERROR_ALREADY_EXISTS tells that the file was there before. A missing file and a missing folder
// give different errors.
TEST_F(FilesTest, DispositionsAndErrors) {
  WriteAll(tmp / "Work/a.txt", "abc");
  struct Case {
    const char* path;
    DWORD disposition;
    bool ok;
    DWORD error;
  } cases[] = {
      {"C:\\Work\\a.txt", CREATE_NEW, false, ERROR_FILE_EXISTS},
      {"C:\\Work\\a.txt", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS},
      {"C:\\Work\\a.txt", OPEN_EXISTING, true, ERROR_SUCCESS},
      {"C:\\Work\\none.txt", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND},
      {"C:\\NoDir\\none.txt", OPEN_EXISTING, false, ERROR_PATH_NOT_FOUND},
      {"C:\\NoDir\\none.txt", CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND},
      {"C:\\Work\\b.txt", OPEN_ALWAYS, true, ERROR_SUCCESS},
  };
  for (const auto& c : cases) {
    // Several rows share a path, so the trace needs the disposition as well to tell which one
    // failed.
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.disposition));
    HANDLE h = CreateFile(c.path, GENERIC_READ, FILE_SHARE_READ, nullptr, c.disposition, 0, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.ok);
    EXPECT_EQ(GetLastError(), c.error);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  EXPECT_EQ(ReadAll(tmp / "Work/a.txt"), "abc");  // nothing truncated it
  // A folder opens only for backup-style access.
  EXPECT_EQ(CreateFile("C:\\Work", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HANDLE dir = CreateFile("C:\\Work", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  EXPECT_NE(dir, INVALID_HANDLE_VALUE);
  CloseHandle(dir);
  // A device path goes to the device table, never to the file system.
  EXPECT_EQ(CreateFile("\\\\.\\NOCARD0", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FilesTest, ShareModesHonouredWithinProcess) {
  WriteAll(tmp / "Work/s.txt", "x");
  HANDLE excl = CreateFile("C:\\Work\\s.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(excl, INVALID_HANDLE_VALUE);
  // This open would share reading, but the first handle shares nothing, so it is refused. The
  // other spelling of the name shows that sharing is kept per file, not per path text.
  HANDLE second = CreateFile("C:\\Work\\S.TXT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(second, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  // Deleting counts as an access too, and the open handle does not share it.
  EXPECT_FALSE(DeleteFile("C:\\Work\\s.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(excl);

  // Both handles only read and both share reading, so neither stands in the other's way.
  HANDLE r1 = CreateFile("C:\\Work\\s.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE r2 = CreateFile("C:\\Work\\s.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(r1, INVALID_HANDLE_VALUE);
  EXPECT_NE(r2, INVALID_HANDLE_VALUE);
  // A writer is refused while readers do not share writing; CREATE_ALWAYS does not truncate first.
  EXPECT_EQ(CreateFile("C:\\Work\\s.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadAll(tmp / "Work/s.txt"), "x");
  CloseHandle(r1);
  CloseHandle(r2);
  // The delete goes through only now that both readers are closed.
  EXPECT_TRUE(DeleteFile("C:\\Work\\s.txt"));
  EXPECT_FALSE(fs::exists(tmp / "Work/s.txt"));
}

// POSIX rename silently replaces its target, while MoveFile must refuse; both files are read back
// to show that a refused move touched neither.
TEST_F(FilesTest, MoveFileNeverReplacesAnExistingFile) {
  WriteAll(tmp / "Work/from.txt", "from");
  WriteAll(tmp / "Work/to.txt", "to");
  EXPECT_FALSE(MoveFile("C:\\Work\\from.txt", "C:\\Work\\to.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(MoveFile("C:\\Work\\from.txt", "C:\\WORK\\TO.TXT"));  // same file by another case
  EXPECT_EQ(ReadAll(tmp / "Work/from.txt"), "from");
  EXPECT_EQ(ReadAll(tmp / "Work/to.txt"), "to");

  EXPECT_TRUE(MoveFile("C:\\Work\\from.txt", "C:\\Work\\moved.txt"));
  EXPECT_FALSE(fs::exists(tmp / "Work/from.txt"));
  EXPECT_EQ(ReadAll(tmp / "Work/moved.txt"), "from");
  // Replacing has to be asked for with the flag; the target then holds the source's bytes.
  EXPECT_TRUE(MoveFileEx("C:\\Work\\moved.txt", "C:\\Work\\to.txt", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadAll(tmp / "Work/to.txt"), "from");
  EXPECT_FALSE(MoveFile("C:\\Work\\gone.txt", "C:\\Work\\x.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Renaming a file to another spelling of its own name changes the spelling.
  EXPECT_TRUE(MoveFile("C:\\Work\\to.txt", "C:\\Work\\TO.txt"));
  // These two checks look at the exact names on disk, so together they prove that the file was
  // renamed and not merely found under either spelling.
  EXPECT_TRUE(fs::exists(tmp / "Work/TO.txt"));
  EXPECT_FALSE(fs::exists(tmp / "Work/to.txt"));
}

TEST_F(FilesTest, CopyDeleteAndFolders) {
  WriteAll(tmp / "Work/a.txt", "abc");
  // TRUE as the last argument means fail if the target exists; b.txt does not exist yet, so this
  // copy succeeds and the same call below is refused.
  EXPECT_TRUE(CopyFile("C:\\Work\\A.TXT", "C:\\Work\\b.txt", TRUE));
  EXPECT_EQ(ReadAll(tmp / "Work/b.txt"), "abc");
  // The source gets new content so that a copy made in spite of the refusal would show in b.txt.
  WriteAll(tmp / "Work/a.txt", "new");
  EXPECT_FALSE(CopyFile("C:\\Work\\a.txt", "C:\\Work\\b.txt", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(ReadAll(tmp / "Work/b.txt"), "abc");
  EXPECT_TRUE(CopyFile("C:\\Work\\a.txt", "C:\\Work\\b.txt", FALSE));
  EXPECT_EQ(ReadAll(tmp / "Work/b.txt"), "new");
  // Opening the target for writing would empty the source before it is read, so the call must
  // refuse and a.txt must keep its bytes.
  EXPECT_FALSE(CopyFile("C:\\Work\\a.txt", "C:\\Work\\A.txt", FALSE));  // onto itself
  EXPECT_EQ(ReadAll(tmp / "Work/a.txt"), "new");

  EXPECT_TRUE(CreateDirectory("C:\\Work\\Sub", nullptr));
  // The call returns TRUE for a folder that is already there, so only the last error tells it from
  // a newly made one. A file standing in that place is a failure, as the next case shows.
  EXPECT_TRUE(CreateDirectory("C:\\work\\sub\\", nullptr));  // existing folder is no error
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectory("C:\\Work\\a.txt", nullptr));
  EXPECT_FALSE(CreateDirectory("C:\\No\\Deeper", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(GetFileAttributes("C:\\WORK\\SUB"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributes("C:\\Work\\a.txt") & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(GetFileAttributes("C:\\Work\\none"), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(SetFileAttributes("C:\\Work\\a.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_NE(GetFileAttributes("C:\\Work\\a.txt") & FILE_ATTRIBUTE_READONLY, 0u);
  // A read-only file opens for reading only, whoever asks.
  HANDLE h = CreateFile("C:\\Work\\a.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  h = CreateFile("C:\\Work\\a.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(SetFileAttributes("C:\\Work\\a.txt", FILE_ATTRIBUTE_NORMAL));

  // Even an empty file keeps the folder from being removed. It is laid as "f" and deleted as "F".
  WriteAll(tmp / "Work/Sub/f", "");
  EXPECT_FALSE(RemoveDirectory("C:\\Work\\Sub"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  EXPECT_TRUE(DeleteFile("C:\\Work\\Sub\\F"));
  EXPECT_FALSE(DeleteFile("C:\\Work\\Sub\\F"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(RemoveDirectory("C:\\Work\\Sub"));
  EXPECT_FALSE(fs::exists(tmp / "Work/Sub"));
}

// A failing call sets errno to its own failure alongside the Windows error, whatever errno held
// before, so that a message built from errno names the real reason.
TEST_F(FilesTest, FailuresSetErrnoWithTheWindowsError) {
  WriteAll(tmp / "Work/a.txt", "abc");
  fs::create_directories(tmp / "Work/Dir");
  // Each row pairs the Windows error with the errno expected beside it. The errno can be the more
  // exact of the two: ERROR_ACCESS_DENIED here goes with EISDIR, which tells that a folder was in
  // the way.
  const struct {
    const char* what;
    std::function<BOOL()> call;
    DWORD error;
    int err;
  } cases[] = {
      {"copy of a folder", [] { return CopyFile("C:\\Work\\Dir", "C:\\Work\\c.txt", FALSE); }, ERROR_ACCESS_DENIED, EISDIR},
      {"copy onto a folder", [] { return CopyFile("C:\\Work\\a.txt", "C:\\Work\\Dir", FALSE); }, ERROR_ACCESS_DENIED,
       EISDIR},
      {"copy onto itself when it may not exist", [] { return CopyFile("C:\\Work\\a.txt", "C:\\Work\\a.txt", TRUE); },
       ERROR_FILE_EXISTS, EEXIST},
      {"copy onto itself", [] { return CopyFile("C:\\Work\\a.txt", "C:\\Work\\A.TXT", FALSE); },
       ERROR_SHARING_VIOLATION, EBUSY},
      {"copy from nowhere", [] { return CopyFile("C:\\Work\\none", "C:\\Work\\c.txt", FALSE); },
       ERROR_FILE_NOT_FOUND, ENOENT},
      {"delete of a folder", [] { return DeleteFile("C:\\Work\\Dir"); }, ERROR_ACCESS_DENIED, EISDIR},
      {"move onto a folder", [] { return MoveFile("C:\\Work\\a.txt", "C:\\Work\\Dir"); }, ERROR_ALREADY_EXISTS, EISDIR},
      {"open of a folder for writing",
       [] {
         HANDLE h = CreateFile("C:\\Work\\Dir", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
         // Should the open succeed after all, the handle is closed and TRUE comes back, which
         // fails the row.
         return h != INVALID_HANDLE_VALUE ? CloseHandle(h) : FALSE;
       },
       ERROR_ACCESS_DENIED, EISDIR},
  };
  for (const auto& c : cases) {
    errno = ENOENT;  // what an earlier call may have left
    // The starting errno must differ from the expected one, or a leftover value would pass for the
    // call's own; rows that expect ENOENT therefore start from 0.
    if (c.err == ENOENT) errno = 0;
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    EXPECT_EQ(errno, c.err) << c.what << ": " << std::strerror(errno);
  }
  // No row may have changed the source or left a c.txt behind.
  EXPECT_EQ(ReadAll(tmp / "Work/a.txt"), "abc");
  EXPECT_FALSE(fs::exists(tmp / "Work/c.txt"));

  // A copy that meets a full disk: the write's own error, and no partial copy.
  WriteAll(tmp / "Work/big.txt", std::string(1000, 'x'));
  // The child may write 100 bytes to a file and the source has 1000, so the copy breaks off
  // midway. Its status is 0 for the right errno, 1 if the copy claimed success and 2 for another
  // errno. The reason is EFBIG because the disk is imitated by a file-size limit.
  const kes::test::ChildResult r = kes::test::RunOnFullDisk(100, [] {
    errno = ENOENT;
    if (CopyFile("C:\\Work\\big.txt", "C:\\Work\\c.txt", FALSE)) return 1;
    return errno == EFBIG ? 0 : 2;
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(tmp / "Work/c.txt"));
}

TEST_F(FilesTest, FindFilesWithWildcards) {
  WriteAll(tmp / "Work/CN1.tsk", "12345");
  WriteAll(tmp / "Work/cn2.TSK", "");
  WriteAll(tmp / "Work/CN1.ZQA", "");
  WriteAll(tmp / "Work/notes", "");
  fs::create_directories(tmp / "Work/Dir");
  // Returns the names in the order found. When nothing is found it returns at once, so the last
  // error of FindFirstFile is still there for the caller to check.
  auto list = [](const char* pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do names.push_back(fd.cFileName);
    while (FindNextFile(h, &fd));
    // The loop ends on any FALSE; this makes sure that it was the end of the list and not a
    // failure.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return names;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(list("C:\\work\\*.tsk"), (V{"CN1.tsk", "cn2.TSK"}));
  // The order ignores case: "CN1.tsk" comes before "CN1.ZQA" because t precedes z, whereas by
  // bytes the capital Z would come first.
  EXPECT_EQ(list("C:\\Work\\CN?.*"), (V{"CN1.tsk", "CN1.ZQA", "cn2.TSK"}));
  // "*.*" also matches names without a dot, such as "Dir" and "notes", and the entries "." and
  // "..".
  EXPECT_EQ(list("C:\\Work\\*.*"), (V{".", "..", "CN1.tsk", "CN1.ZQA", "cn2.TSK", "Dir", "notes"}));
  // The name comes back as it is spelled on disk, not as in the pattern.
  EXPECT_EQ(list("C:\\Work\\cn1.tsk"), (V{"CN1.tsk"}));
  EXPECT_TRUE(list("C:\\Work\\*.dat").empty());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(list("C:\\NoDir\\*.*").empty());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  WIN32_FIND_DATA fd;
  // Without a wildcard the folder itself is found, not its contents.
  HANDLE h = FindFirstFile("C:\\Work\\Dir", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
  h = FindFirstFile("C:\\Work\\CN1.tsk", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(fd.nFileSizeLow, 5u);
  // File times count 100 ns steps from 1601, so the high half is above zero for any present-day
  // file.
  EXPECT_GT(fd.ftLastWriteTime.dwHighDateTime, 0u);
  FindClose(h);
}

TEST_F(FilesTest, TempAndCurrentFolder) {
  ScopedEnv t("TMPDIR", tmp.path());
  char buf[MAX_PATH];
  // On success the length leaves out the closing null, and the path ends in a slash: a folder path
  // of 20 characters gives 21.
  DWORD n = GetTempPath(sizeof buf, buf);
  EXPECT_EQ(std::string(buf), tmp.path() + "/");
  EXPECT_EQ(n, tmp.path().size() + 1);
  // The size needed does count the null, hence one more than the length above: 22 for that
  // 20-character path.
  EXPECT_EQ(GetTempPath(2, buf), n + 1);  // too small: the size needed
}

}  // namespace
