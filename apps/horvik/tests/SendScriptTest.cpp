// testdata/horvik/send.scr with the controller simulator waiting for the virtual card: the wire
// path goes out as NC code, then the multi-pass path as a task file; the controller is told and
// reads the file the program wrote, and nothing else is started.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/horvik/tests/HorvikProgram.h"
#include "common/cards/tests/ControllerSim.h"
#include "platform/win/win32.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(HorvikSendScript, APathAndAMultiPassPathGoToTheWaitingController) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("horvik_send_" + std::to_string(getpid()));
  fs::create_directories(dir / "out");
  const std::string src = KES_SOURCE_DIR;
  if (!fs::exists(dir / "testdata")) fs::create_directory_symlink(fs::path(src) / "testdata", dir / "testdata");
  // The program folder is the executable's (this process's copy): its Work folder takes the tasks.
  const fs::path work = fs::path(HorvikExe()).parent_path() / "Work";
  const fs::path report = dir / "report.txt";
  HANDLE sim = cards_test::StartServingSimulator(0, (work / "CN0.tsk").string(), report.string());
  ASSERT_NE(sim, nullptr);

  const std::string cmd = "cd " + dir.string() + " && XDG_CONFIG_HOME=" + (dir / "config").string() + " " +
                          HorvikExe() + " --script " + src + "/testdata/horvik/send.scr >out.txt 2>err.txt";
  const int rc = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << ReadAll(dir / "out.txt") << ReadAll(dir / "err.txt");
  ASSERT_TRUE(cards_test::WaitForFile(report.string()));
  WaitForSingleObject(sim, 10000);
  CloseHandle(sim);
  const std::string text = ReadAll(report);
  std::printf("%s", text.substr(0, text.find("rec ")).c_str());  // what the controller read
  EXPECT_EQ(text.find("events 0"), std::string::npos) << text;

  // The last task is the multi-pass path's; the NC code of the first send is its backup.
  taskio_test::DecodedTask task;
  std::string why;
  ASSERT_TRUE(taskio_test::DecodeTask(taskio_test::ReadBytes((work / "CN0.tsk").string()), task, &why)) << why;
  EXPECT_EQ(INT{task.header.m_nKind}, 1);
  EXPECT_EQ(task.params.size(), 4u);
  const std::string nc = ReadAll(work / "CN0.tsk.bak");
  EXPECT_EQ(nc.rfind("N", 0), 0u) << nc.substr(0, 40);
  EXPECT_NE(nc.find("M02;\r\n"), std::string::npos);
  // Both sends found the controller waiting: no message, nothing started.
  const std::string out = ReadAll(dir / "out.txt");
  EXPECT_EQ(out.find("message box"), std::string::npos) << out;
  // A report of a kind-1 file names the records the header counts.
  if (text.find("kind 1") != std::string::npos) {
    EXPECT_NE(text.find("records " + std::to_string(task.lines.size())), std::string::npos) << text;
  }
  fs::remove_all(dir);
}

}  // namespace
