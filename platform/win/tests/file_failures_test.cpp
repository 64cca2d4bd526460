// Saves on a full disk through the profile functions and the registry store: the previous file
// stays byte for byte, one line on stderr names the file and the reason, and the failure is
// counted for the run's status. Temporary files of writers that died are removed by the next save.
#include <gtest/gtest.h>

#include <errno.h>

#include <filesystem>
#include <functional>

#include "platform/win/file_failures.h"
#include "platform/win/replace_file.h"
#include "platform/win/tests/FullDisk.h"
#include "platform/win/tests/TempDir.h"
#include "platform/win/win32.h"

using kes::test::ReadAll;
using kes::test::ScopedEnv;
using kes::test::TempDir;
using kes::test::WriteAll;

namespace {

class FileFailuresTest : public ::testing::Test {
 protected:
  TempDir tmp;
  ScopedEnv drive{"KESTROVA_DRIVE_C", tmp.path()};
  ScopedEnv config{"XDG_CONFIG_HOME", tmp.path()};
};

TEST_F(FileFailuresTest, AFailedProfileOrRegistrySaveKeepsTheFileAndIsTold) {
  const std::string ini = tmp / "VoskArx.INI";
  const std::string previous = "[AutoPath]\r\nm_doOffset=0.1\r\n" + std::string(200, ';') + "\r\n";
  struct Case {
    const char* what;
    std::string file;
    std::function<bool()> save;
  } cases[] = {
      {"profile string", ini, [] { return WritePrivateProfileString("AutoPath", "m_doOffset", "0.2", "C:\\VoskArx.INI") != 0; }},
      {"profile struct", ini, [] {
         const double v = 1.5;
         return WritePrivateProfileStruct("AutoPath", "Rec", (LPVOID)&v, sizeof v, "C:\\VoskArx.INI") != 0;
       }},
      {"registry key and value", kes::RegistryFile(), [] {
         HKEY key = nullptr;
         DWORD disp = 0;
         if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Brennic\\Horvik", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, &disp) != ERROR_SUCCESS)
           return false;
         const DWORD n = 7;
         const bool ok = RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4) == ERROR_SUCCESS;
         RegCloseKey(key);
         return ok;
       }},
  };
  std::filesystem::create_directories(std::filesystem::path(kes::RegistryFile()).parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(c.file, previous);
    const kes::test::ChildResult r = kes::test::RunOnFullDisk(100, [&] {
      const int before = kes::FileFailureCount();
      return !c.save() && kes::FileFailureCount() == before + 1 ? 0 : 1;
    });
    EXPECT_EQ(r.status, 0) << "the save did not fail, or was not counted";
    EXPECT_NE(r.err.find("cannot save "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.file == ini ? "VoskArx.INI: File too large" : "registry.ini: File too large"),
              std::string::npos) << r.err;
    EXPECT_EQ(ReadAll(c.file), previous);
  }
  // With room the same saves succeed and say nothing.
  const int before = kes::FileFailureCount();
  for (const Case& c : cases) EXPECT_TRUE(c.save()) << c.what;
  EXPECT_EQ(kes::FileFailureCount(), before);
}

// What the user is told of a failed save: the program's text, then the file and the reason of the
// failure reported since the save began (none from an earlier save); a file in a folder that does
// not exist names the folder, the system's words otherwise.
TEST_F(FileFailuresTest, TheMessageOfAFailedSaveNamesTheFileAndTheReason) {
  const std::string missing = tmp / "gone";
  const std::string there = tmp / "x.tsk";
  struct Case {
    std::string file;
    int err;
    std::string reason;
  } cases[] = {
      {missing + "/x.tsk", ENOENT, "the folder " + missing + " does not exist"},
      {there, ENOENT, "No such file or directory"},
      {there, ENOSPC, "No space left on device"},
      {there, EISDIR, "Is a directory"},
      {there, EACCES, "Permission denied"},
  };
  for (const Case& c : cases) {
    const int before = kes::FileFailureCount();
    EXPECT_EQ(kes::SaveFailureText("Create file error!", before), "Create file error!") << "nothing reported yet";
    testing::internal::CaptureStderr();
    kes::ReportFailedSaveErrno(c.file, c.err);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(kes::SaveFailureReason(c.file, c.err), c.reason);
    EXPECT_EQ(kes::SaveFailureText("Create file error!", before), "Create file error!\n" + c.file + ": " + c.reason);
    EXPECT_EQ(kes::SaveFailureText("Create file error!", kes::FileFailureCount()), "Create file error!");
  }
}

// A writer killed by the file-size signal leaves its temporary file; the next save of the file
// removes it, and leaves the temporary files of running writers and of other files alone.
TEST_F(FileFailuresTest, TheNextSaveRemovesTemporaryFilesOfDeadWriters) {
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  const std::string d = std::to_string(dead), alive = std::to_string(getppid());
  const std::string target = tmp / "CN1.tsk";
  const std::string stale[] = {target + ".kes~" + d + ".0", target + ".kes~" + d + ".12", target + ".~" + d};
  const std::string kept[] = {target + ".kes~" + alive + ".0", target + ".~" + alive, tmp / ("CN2.tsk.kes~" + d + ".0"),
                              target + ".kes~" + d + ".x", target + ".bak"};
  for (const auto& f : stale) WriteAll(f, "partial");
  for (const auto& f : kept) WriteAll(f, "other");
  ASSERT_TRUE(kes::WriteFileReplacing(target, "task"));
  EXPECT_EQ(ReadAll(target), "task");
  for (const auto& f : stale) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  for (const auto& f : kept) EXPECT_EQ(ReadAll(f), "other") << f;
}

// The same for a killed writer of a real save: a child whose save the signal ends.
TEST_F(FileFailuresTest, AWriterKilledByTheSizeSignalLeavesNothingAfterTheNextSave) {
  const std::string target = tmp / "drawing.kdw";
  WriteAll(target, "previous");
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_DFL);
    const rlimit r{10, 10};
    setrlimit(RLIMIT_FSIZE, &r);
    kes::WriteFileReplacing(target, std::string(100, 'x'));
    _exit(0);
  }
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(st));
  EXPECT_EQ(ReadAll(target), "previous");
  auto others = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp.path())) n += e.path().filename() != "drawing.kdw";
    return n;
  };
  EXPECT_EQ(others(), 1);  // the killed writer's temporary file
  ASSERT_TRUE(kes::WriteFileReplacing(target, "new"));
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_EQ(others(), 0);
}

}  // namespace
