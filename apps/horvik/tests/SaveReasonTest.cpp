// Every save of Horvik onto a disk that fails it in a real way (a full file system, one with
// 4 KiB left, a target that is a folder, a folder mounted read-only): the run fails, the line that names the
// file gives the real reason, so does the message box or line the user is shown, and the previous file
// stays byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "apps/horvik/tests/HorvikProgram.h"
#include "platform/win/tests/FullDisk.h"
#include "platform/win/tests/SaveMessage.h"

namespace {

namespace fs = std::filesystem;
using kes::test::SaveFailure;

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
    std::string save;     // the script's lines that save it (an existing file's question answered)
    const char* message;  // what the user is told: a message box's text, or the run's line
    const char* png;      // the picture's file, for the picture written at the end of the run
  } writers[] = {
      {"drawing", out, "w.ncp", "%file out/w.ncp\n%answer yes\n%command 57604\n", "无法保存文件", nullptr},
      {"DXF export", out, "w.dxf", "%file out/w.dxf\n%answer yes\n%command 34082\n", "创建文件失败!", nullptr},
      {"NC program", out, "w.NCG", "PATHTOG\n10,0\n%file out/w.NCG\n%answer yes\n%rclick 10,0\n", "创建文件失败!", nullptr},
      {"task to a file", out, "w.tsk", "SENDCUTTASK\n%file out/w.tsk\n%answer yes\n%click 1017\n10,0\n%dialog 203\n%click 1\n",
       "创建文件出错!", nullptr},
      {"task to the card", work, "CN0.tsk", "SENDCUTTASK\n%click 1016\n10,0\n%dialog 203\n%click 1\n", "创建文件出错!",
       nullptr},
      {"picture", out, "w.png", "", "horvik: cannot write the picture ", "out/w.png"},
  };
  const SaveFailure failures[] = {SaveFailure::eFull, SaveFailure::eNearlyFull, SaveFailure::eDirectory,
                                  SaveFailure::eReadOnly};
  // The previous file: larger than the room left, so that neither a new file nor a backup fits.
  const std::string previous = "previous " + std::string(16384, 'p');
  for (const Writer& w : writers) {
    for (const SaveFailure failure : failures) {
      SCOPED_TRACE(std::string(w.what) + ": " + kes::test::ReasonOf(failure) +
                   (failure == SaveFailure::eNearlyFull ? ", 4 KiB left" : ""));
      fs::remove_all(w.folder);
      fs::create_directories(w.folder);
      const fs::path target = w.folder / w.file;
      const std::string script = (dir / "save.scr").string();
      std::ofstream(script) << platePath + w.save;
      const auto r = kes::test::RunFailingSave(failure, w.folder.string(), target.string(), previous, [&] {
        if (chdir(dir.c_str()) != 0) return;
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        if (w.png)
          execl(exe, exe, "--script", script.c_str(), "--png", w.png, static_cast<char*>(nullptr));
        else
          execl(exe, exe, "--script", script.c_str(), static_cast<char*>(nullptr));
      });
      EXPECT_EQ("", kes::test::FailedSaveFault(failure, r)) << r.err;
      if (r.status != 0) {
        EXPECT_TRUE(kes::test::MessageNamesReason(r.err, w.message, kes::test::ReasonOf(failure))) << r.err;
      }
    }
  }
  fs::remove_all(work);
  fs::remove_all(dir);
}

}  // namespace
