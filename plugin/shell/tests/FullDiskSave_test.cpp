// The module's saves on a disk that takes nothing more (a file-size limit fails every write past
// it, as a full disk does): each save says which file failed, the previous files stay byte for
// byte, nothing aborts, and the host's command-line run ends with a failure status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/cad/ed/testing/HostFolder.h"
#include "platform/win/testing/OwnFolder.h"
#include "platform/win/tests/FullDisk.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A one-pass path on the demo plate's outer contour, then WST saves it through one of the card
// dialog's file buttons into the file (which exists: its overwrite question is answered).
std::string SendScript(int button, const std::string& file) {
  return "WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n%set 282 30\n%set 283 6\n%select 286 3\n%click 1\n"
         "-5,20\n0,20\n0,10\n%answer yes\n"
         "WST\n%expect-dialog 5\n%file " + file + "\n%answer yes\n%click " + std::to_string(button) + "\n"
         "-2.5,20\n<enter>\n";
}

TEST(FullDiskSave, EveryTaskSaveKeepsThePreviousFilesAndFailsTheRun) {
  const fs::path dir = kes_testing::OwnFolder("kes_fulldisk") / "module";
  std::string why;
  ASSERT_TRUE(kes_testing::PrepareHostFolder(fs::path(KES_BINARY_DIR) / "apps/cadhost", dir, &why)) << why;
  const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost/cadhost";
  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";
  struct Case {
    const char* what;
    int button;              // of the card dialog
    const char* file;        // the file asked for
    const char* companion;   // a file saved with it ("" for none)
  } cases[] = {
      {"task and its wait points", 211, "full.tsk", "full.ZQA"},
      {"3B program", 212, "full.3B", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // First on a disk with room: the files are written, so the save goes through.
    const std::string script = (dir / "send.scr").string();
    std::ofstream(script) << SendScript(c.button, c.file);
    for (const char* name : {c.file, c.companion})
      if (*name) std::ofstream(dir / name) << "previous " << name;
    const auto run = [&](rlim_t limit) {
      return kes::test::RunOnFullDisk(limit, [&] {
        if (chdir(dir.c_str()) != 0) return 126;
        dup2(2, 1);
        const std::string module = (dir / "libkestrova.so").string();
        execl(host.c_str(), host.c_str(), plate.c_str(), "--module", module.c_str(), "--script", script.c_str(),
              static_cast<char*>(nullptr));
        return 127;
      });
    };
    const kes::test::ChildResult roomy = run(RLIM_INFINITY);
    ASSERT_EQ(roomy.status, 0) << roomy.err;
    ASSERT_NE(ReadAll(dir / c.file), std::string("previous ") + c.file) << "the save does not reach the file";
    for (const char* name : {c.file, c.companion})
      if (*name) std::ofstream(dir / name) << "previous " << name;

    const kes::test::ChildResult full = run(64);
    EXPECT_NE(full.status, 0) << full.err;
    EXPECT_NE(full.status, -1) << "killed by a signal\n" << full.err;
    EXPECT_EQ(full.err.find("terminate called"), std::string::npos) << full.err;
    // The file whose write failed is named (of a task and its wait points, whichever failed first).
    const bool named = full.err.find(std::string(c.file) + ": File too large") != std::string::npos ||
                       (*c.companion && full.err.find(std::string(c.companion) + ": File too large") != std::string::npos);
    EXPECT_TRUE(named) << full.err;
    for (const char* name : {c.file, c.companion})
      if (*name) {
        EXPECT_EQ(ReadAll(dir / name), std::string("previous ") + name) << name;
      }
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
  }
}

}  // namespace
