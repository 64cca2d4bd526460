// The host runs the lathe task from its script and writes the task to the chosen file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/cad/ed/testing/HostFolder.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace {

// A file that cannot be opened yields an empty string, so a missing log shows up as empty text in
// the failure messages.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(LatheScript, WritesTheLatheTaskToTheChosenFile) {
  const std::filesystem::path hostDir = std::filesystem::path(KES_BINARY_DIR) / "apps/cadhost";
  ASSERT_TRUE(std::filesystem::exists(hostDir / "cadhost")) << "the host program is not built";
  // The process id gives each running test process its own folder; one left under the same id is
  // cleared first.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kes_lathe_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "out");
  std::filesystem::create_directories(dir / "drive_c");
  std::string why;
  ASSERT_TRUE(kes_testing::PrepareHostFolder(hostDir, dir, &why)) << why;
  // The script path passed below is relative to the working folder, so the test data has to be
  // reachable from there.
  std::filesystem::create_directory_symlink(std::filesystem::path(KES_SOURCE_DIR) / "testdata", dir / "testdata");
  // These assignments precede the program in the shell command, so the string must end with a
  // space.
  const std::string env = "KESTROVA_DRIVE_C=\"" + (dir / "drive_c").string() + "\" KESTROVA_OBJECT_NAMESPACE=lathe." +
                          std::to_string(::getpid()) + " ";
  // Changing folder first makes the script path and host.log resolve inside the temporary folder;
  // both output streams go to the log.
  const int status = std::system(("cd \"" + dir.string() + "\" && " + env + "\"" + (hostDir / "cadhost").string() +
                                  "\" --module \"" + (dir / "libkestrova.so").string() +
                                  "\" --script testdata/autoprog/lathe_tsk.scr > host.log 2>&1")
                                     .c_str());
  const std::string log = ReadAll(dir / "host.log");
  EXPECT_EQ(status, 0) << log;
  taskio_test::DecodedTask task;
  std::string error;
  ASSERT_TRUE(taskio_test::DecodeTask(taskio_test::ReadBytes((dir / "out/lathe.tsk").string()), task, &error))
      << error << "\n" << log;
  ASSERT_EQ(task.params.size(), 1u);
  EXPECT_STREQ(task.params[0].m_szName, "Lathe");
  // In by 0.1, along the axis over 60 turns, out again: the last record at X 30, Y 0, W 60 turns.
  ASSERT_GT(task.lines4.size(), 37701u);
  // Lengths are stored in thousandths: X 30 gives 30000, and 60 turns of 2π give 376.991, stored
  // as 376991.
  const tskfile::LineXYUV last = task.lines4.back();
  EXPECT_EQ(INT{last.m_nX}, 30000);
  EXPECT_EQ(INT{last.m_nY}, 0);
  EXPECT_EQ(INT{last.m_nU}, 376991);
  // A failed ASSERT returns before this, leaving the folder on disk.
  std::filesystem::remove_all(dir);
}

}  // namespace
