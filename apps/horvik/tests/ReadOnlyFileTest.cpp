// A read-only file (mode 444) is never replaced by a save of Horvik: Save As of the drawing and the
// DXF export over it show their message box naming the file and "the file is read-only", the run
// fails, and the file stays byte for byte with its mode, no backup made of it. So whoever runs the
// program: the superuser, whom the mode does not stop writing, and an ordinary user, who may rename
// a new file over it in a folder of their own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/horvik/tests/HorvikProgram.h"
#include "platform/win/testing/OwnFolder.h"
#include "platform/win/testing/ProgramCopy.h"
#include "platform/win/tests/SaveMessage.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string out;  // stdout and stderr together
};

// Runs the program with the script from dir, as the user uid (the process's own when it is its
// uid already).
ProgramRun RunAs(uid_t uid, const std::string& exe, const fs::path& dir, const std::string& script) {
  int pipeFds[2];
  ProgramRun run;
  if (pipe(pipeFds) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    const int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    if (uid != getuid() && (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)) _exit(125);
    execl(exe.c_str(), exe.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) run.out.append(buf, static_cast<size_t>(n));
  close(pipeFds[0]);
  int st = 0;
  if (waitpid(pid, &st, 0) == pid && WIFEXITED(st)) run.status = WEXITSTATUS(st);
  return run;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(HorvikReadOnlyFile, SaveAsAndDxfExportKeepTheFileAndSayWhy) {
  // A folder everyone may write, with a copy of the program folder of its own: an ordinary user's
  // run forms its folders beside the program and writes its settings under its home here.
  const fs::path dir = kes_testing::OwnFolder("horvik_readonly");
  const fs::path out = dir / "out";
  const std::string exe = kes_testing::CopyOfProgramFolder(HORVIK_BUILT_EXE, dir / "program");
  ASSERT_FALSE(exe.empty());
  fs::create_directories(out);
  fs::create_directories(dir / "config");
  fs::create_directory_symlink(fs::path(KES_SOURCE_DIR) / "testdata", dir / "testdata");
  for (const fs::path& p : {dir, out, dir / "config", dir / "program"}) fs::permissions(p, fs::perms::all);
  const fs::path script = dir / "save.scr";

  // The superuser, and an ordinary user; run by an ordinary user, that user.
  std::vector<uid_t> users = {getuid()};
  if (getuid() == 0) users.push_back(65534);
  const struct {
    const char* what;
    const char* file;
    const char* save;     // the script's lines that save it (the question of replacing answered)
    const char* message;  // the message box's own text
  } writers[] = {
      {"Save As of the drawing", "w.ncp", "%file out/w.ncp\n%answer yes\n%command 57604\n", "无法保存文件"},
      {"DXF export", "w.dxf", "%file out/w.dxf\n%answer yes\n%command 34082\n", "创建文件失败!"},
  };
  const std::string previous = "the read-only file\r\n";
  for (const uid_t uid : users) {
    for (const auto& w : writers) {
      SCOPED_TRACE(std::string(w.what) + (uid == 0 ? " as the superuser" : " as an ordinary user"));
      const fs::path target = out / w.file;
      for (const auto& entry : fs::directory_iterator(out)) {  // a previous case's file
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
        fs::remove(entry.path());
      }
      std::ofstream(target, std::ios::binary) << previous;
      fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      std::ofstream(script) << "%file testdata/demo/plate.dxf\n%command 34060\n" << w.save;
      const ProgramRun r = RunAs(uid, exe, dir, script.string());
      EXPECT_NE(r.status, 0) << r.out;
      EXPECT_TRUE(kes::test::MessageNamesReason(r.out, w.message, "the file is read-only")) << r.out;
      EXPECT_EQ(Bytes(target), previous);
      EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      EXPECT_FALSE(fs::exists(target.string() + ".bak"));
      for (const auto& entry : fs::directory_iterator(out))
        EXPECT_EQ(entry.path(), target) << "left beside it";
    }
  }
}

}  // namespace
