// Every save of Horvik onto a disk that fails it in a real way (a full file system, one with
// 4 KiB left, a target that is a folder, a folder mounted read-only): the run fails, the line that names the
// file gives the real reason, and the previous file stays byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "apps/horvik/tests/HorvikProgram.h"
#include "platform/win/tests/FullDisk.h"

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
    std::string save;  // the script's lines that save it (an existing file's question answered)
  } writers[] = {
      {"drawing", out, "w.ncp", "%file out/w.ncp\n%answer yes\n%command 57604\n"},
      {"DXF export", out, "w.dxf", "%file out/w.dxf\n%answer yes\n%command 34082\n"},
      {"NC program", out, "w.NCG", "PATHTOG\n10,0\n%file out/w.NCG\n%answer yes\n%rclick 10,0\n"},
      {"task to a file", out, "w.tsk", "SENDCUTTASK\n%file out/w.tsk\n%answer yes\n%click 1017\n10,0\n%dialog 203\n%click 1\n"},
      {"task to the card", work, "CN0.tsk", "SENDCUTTASK\n%click 1016\n10,0\n%dialog 203\n%click 1\n"},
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
        execl(exe, exe, "--script", script.c_str(), static_cast<char*>(nullptr));
      });
      EXPECT_EQ("", kes::test::FailedSaveFault(failure, r)) << r.err;
    }
  }
  fs::remove_all(work);
  fs::remove_all(dir);
}

}  // namespace
