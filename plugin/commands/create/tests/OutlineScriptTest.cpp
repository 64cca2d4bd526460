// The host program runs WCP and WST on a toothed outline of 4 000 lines from the script in
// testdata: the whole outline is chained round, and the task file WST saves is the one the
// picking has always produced for it (every line of the outline cut once, in drawing order).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "plugin/commands/create/tests/OutlineDxf.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char b : bytes) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

TEST(OutlineScript, WcpAndWstOnFourThousandLinesSaveTheKnownTaskFile) {
  const std::filesystem::path hostDir = std::filesystem::path(KES_BINARY_DIR) / "apps/cadhost";
  ASSERT_TRUE(std::filesystem::exists(hostDir / "cadhost")) << "the host program is not built";
  ASSERT_TRUE(std::filesystem::exists(hostDir / "libkestrova.so")) << "the module is not built";
  // A folder of its own: the module is linked in from there, so its settings and data stay here.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kes_outline_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::create_symlink(hostDir / "libkestrova.so", dir / "libkestrova.so");
  std::ofstream(dir / "outline.dxf") << OutlineDxf(4000);

  const std::string cmd = "cd \"" + dir.string() + "\" && \"" + (hostDir / "cadhost").string() +
                          "\" outline.dxf --module \"" + (dir / "libkestrova.so").string() + "\" --script \"" +
                          KES_SOURCE_DIR + "/testdata/wcp/outline_wcp_wst.scr\" > host.log 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string log = ReadAll(dir / "host.log");
  EXPECT_EQ(0, status) << log;
  EXPECT_NE(log.find("\n1 found"), std::string::npos) << log;

  // The header, two parameter records and 4 003 line records of 20 bytes.
  const std::string task = ReadAll(dir / "outline.tsk");
  EXPECT_EQ(81212u, task.size()) << log;
  EXPECT_EQ(0x80c22666f0b23e60ull, Fnv1a(task)) << "the task file differs from the one the picking always made";
  EXPECT_TRUE(std::filesystem::exists(dir / "outline.ZQA"));
  std::filesystem::remove_all(dir);
}

}  // namespace
