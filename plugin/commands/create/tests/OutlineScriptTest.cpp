// The host program runs WCP and WST on a toothed outline of 4 000 lines from the script in
// testdata: the path is picked and sent, and the task file WST saves is the one the picking has
// always produced for that outline.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cad/ed/testing/HostFolder.h"
#include "plugin/commands/create/tests/OutlineCase.h"

namespace {

TEST(OutlineScript, WcpAndWstOnFourThousandLinesSaveTheKnownTaskFile) {
  const std::filesystem::path hostDir = std::filesystem::path(KES_BINARY_DIR) / "apps/cadhost";
  ASSERT_TRUE(std::filesystem::exists(hostDir / "cadhost")) << "the host program is not built";
  ASSERT_TRUE(std::filesystem::exists(hostDir / "libkestrova.so")) << "the module is not built";
  // A folder of its own: the module is loaded from there, so its settings and data stay here.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kes_outline_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string why;
  ASSERT_TRUE(kes_testing::PrepareHostFolder(hostDir, dir, &why)) << why;
  std::ofstream(dir / "outline.dxf") << OutlineDxf(4000);

  const std::string cmd = "cd \"" + dir.string() + "\" && \"" + (hostDir / "cadhost").string() +
                          "\" outline.dxf --module \"" + (dir / "libkestrova.so").string() + "\" --script \"" +
                          KES_SOURCE_DIR + "/testdata/wcp/outline_wcp_wst.scr\" > host.log 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string log = ReadFileBytes(dir / "host.log");
  EXPECT_EQ(0, status) << log;
  EXPECT_NE(log.find("\n1 found"), std::string::npos) << log;

  const std::string task = ReadFileBytes(dir / "outline.tsk");
  const OutlineTask& known = OutlineTasks().at(4000);
  EXPECT_EQ(known.size, task.size()) << log;
  EXPECT_EQ(known.hash, Fnv1a(task)) << "the task file differs from the one the picking always made";
  EXPECT_TRUE(std::filesystem::exists(dir / "outline.ZQA"));
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The same outline through WNP: the multi-pass command picks it round with its own settings and
// WST saves a task file.
TEST(OutlineScript, WnpAndWstOnAThousandLinesSaveATaskFile) {
  const std::filesystem::path hostDir = std::filesystem::path(KES_BINARY_DIR) / "apps/cadhost";
  ASSERT_TRUE(std::filesystem::exists(hostDir / "cadhost")) << "the host program is not built";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kes_outline_wnp_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string why;
  ASSERT_TRUE(kes_testing::PrepareHostFolder(hostDir, dir, &why)) << why;
  std::ofstream(dir / "outline.dxf") << OutlineDxf(1000);
  const std::string cmd = "cd \"" + dir.string() + "\" && \"" + (hostDir / "cadhost").string() +
                          "\" outline.dxf --module \"" + (dir / "libkestrova.so").string() + "\" --script \"" +
                          KES_SOURCE_DIR + "/testdata/wnp/outline_wnp_wst.scr\" > host.log 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string log = ReadFileBytes(dir / "host.log");
  EXPECT_EQ(0, status) << log;
  EXPECT_NE(log.find("\n1 found"), std::string::npos) << log;
  EXPECT_FALSE(ReadFileBytes(dir / "outline.tsk").empty()) << log;
  std::filesystem::remove_all(dir);
}

}  // namespace
