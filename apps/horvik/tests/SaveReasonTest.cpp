// Every save of Horvik onto a disk that fails it in a real way (a file system with 4 KiB left, a
// target that is a folder, a folder mounted read-only): the run fails, the line that names the
// file gives the real reason, and the previous file stays byte for byte.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "apps/horvik/tests/HorvikProgram.h"
#include "platform/win/tests/FullDisk.h"

namespace {

namespace fs = std::filesystem;
using kes::test::Disk;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

enum class Failure { eFull, eDirectory, eReadOnly };

TEST(HorvikSaveReason, EverySaveNamesTheRealReason) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("horvik_savereason_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string src = KES_SOURCE_DIR;
  if (!fs::exists(dir / "testdata")) fs::create_directory_symlink(fs::path(src) / "testdata", dir / "testdata");
  const char* exe = HorvikExe();
  const fs::path out = dir / "out";
  const fs::path work = fs::path(exe).parent_path() / "Work";
  // The plate's wire path, as in send.scr; its bottom edge passes through 10,0.
  const std::string platePath =
      "%file testdata/demo/plate.dxf\n%command 34060\nPATHLINK\n30,-10\n30,0\n%move 45,0.5\n45,0.5\nR\n";
  struct Writer {
    const char* what;
    fs::path folder;
    const char* file;
    std::string save;  // the script's lines that save it (an existing file's question answered)
  } writers[] = {
      {"drawing", out, "w.ncp", "%file out/w.ncp\n%answer yes\n%command 57604\n"},
      {"DXF export", out, "w.dxf", "%file out/w.dxf\n%answer yes\n%command 34082\n"},
      {"NC program", out, "w.NCG", "PATHTOG\n10,0\n%file out/w.NCG\n%answer yes\n%rclick 10,0\n"},
      {"task to a file", out, "w.tsk", "SENDCUTTASK\n%file out/w.tsk\n%answer yes\n%click 1017\n10,0\n%dialog 203\n%click 1\n"},
      {"task to the card", work, "CN0.tsk", "SENDCUTTASK\n%click 1016\n10,0\n%dialog 203\n%click 1\n"},
  };
  struct Condition {
    const char* what;
    Failure failure;
    const char* reason;
  } conditions[] = {
      {"4 KiB left", Failure::eFull, "No space left on device"},
      {"a folder in its place", Failure::eDirectory, "Is a directory"},
      {"a read-only folder", Failure::eReadOnly, "Read-only file system"},
  };
  // The previous file: larger than the room left, so that neither a new file nor a backup fits.
  const std::string previous = "previous " + std::string(16384, 'p');
  for (const Writer& w : writers) {
    for (const Condition& c : conditions) {
      SCOPED_TRACE(std::string(w.what) + ", " + c.what);
      fs::remove_all(w.folder);
      fs::create_directories(w.folder);
      const fs::path target = w.folder / w.file;
      const std::string script = (dir / "save.scr").string();
      std::ofstream(script) << platePath + w.save;
      const auto lay = [&] {
        if (c.failure == Failure::eDirectory) return fs::create_directory(target);
        std::ofstream(target, std::ios::binary) << previous;
        return true;
      };
      // Horvik runs; then, still on the failing disk, the previous file is compared.
      const auto run = [&] {
        if (chdir(dir.c_str()) != 0) return 126;
        const pid_t pid = fork();
        if (pid == 0) {
          dup2(2, 1);
          setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
          execl(exe, exe, "--script", script.c_str(), static_cast<char*>(nullptr));
          _exit(127);
        }
        int st = 0;
        if (pid < 0 || waitpid(pid, &st, 0) != pid || !WIFEXITED(st)) return 123;
        if (c.failure != Failure::eDirectory && ReadAll(target) != previous) std::fprintf(stderr, "previous file changed\n");
        if (c.failure == Failure::eDirectory && !fs::is_directory(target)) std::fprintf(stderr, "folder replaced\n");
        return WEXITSTATUS(st);
      };
      kes::test::ChildResult r;
      if (c.failure == Failure::eDirectory) {
        ASSERT_TRUE(lay());
        r = kes::test::RunOnFullDisk(RLIM_INFINITY, run);
      } else {
        r = kes::test::RunOnDisk(c.failure == Failure::eFull ? Disk::eFull : Disk::eReadOnly, w.folder.string(), lay,
                                 run);
      }
      ASSERT_LT(r.status, 123) << "the disk could not be prepared\n" << r.err;
      EXPECT_NE(r.status, 0) << r.err;
      EXPECT_NE(r.err.find(std::string(": ") + c.reason), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("No such file or directory"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("previous file changed"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("folder replaced"), std::string::npos) << r.err;
    }
  }
  fs::remove_all(work);
  fs::remove_all(dir);
}

}  // namespace
