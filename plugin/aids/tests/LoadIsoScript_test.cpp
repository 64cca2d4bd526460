// The host runs the ISO import, the AutoP import and the label list from a script, with the
// controller simulator publishing card 1's position, and renders the drawing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/cad/ed/testing/HostFolder.h"

namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(LoadIsoScript, ImportsBothFilesAndNamesTheLineUnderTheWire) {
  const std::filesystem::path hostDir = std::filesystem::path(KES_BINARY_DIR) / "apps/cadhost";
  ASSERT_TRUE(std::filesystem::exists(hostDir / "cadhost")) << "the host program is not built";
  ASSERT_TRUE(std::filesystem::exists(KES_CONTROLLER_SIM)) << "the controller simulator is not built";
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kes_iso_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string why;
  ASSERT_TRUE(kes_testing::PrepareHostFolder(hostDir, dir, &why)) << why;
  std::filesystem::create_directory_symlink(std::filesystem::path(KES_SOURCE_DIR) / "testdata", dir / "testdata");
  // Kernel objects of this run alone, shared with the programs it starts.
  const std::string session = "KESTROVA_OBJECT_NAMESPACE=isoscript." + std::to_string(::getpid()) + " ";
  const std::string cd = "cd \"" + dir.string() + "\" && ";
  // Started in the background inside the run's folder; its process id kept there to stop it.
  ASSERT_EQ(std::system((cd + "{ " + session + "\"" + KES_CONTROLLER_SIM +
                         "\" --position 1 12345 -300 30000 > sim.txt 2>&1 & echo $! > sim.pid; }")
                            .c_str()),
            0);
  ASSERT_TRUE(std::filesystem::exists(dir / "sim.pid"));
  for (int k = 0; k < 500 && ReadAll(dir / "sim.txt").find("ready") == std::string::npos; ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(ReadAll(dir / "sim.txt").find("ready"), std::string::npos);

  const int status = std::system((cd + session + "\"" + (hostDir / "cadhost").string() + "\" --module \"" +
                                  (dir / "libkestrova.so").string() +
                                  "\" --script testdata/aids/load_iso.scr --png iso.png > host.log 2>&1")
                                     .c_str());
  std::system(("kill $(cat \"" + (dir / "sim.pid").string() + "\") 2>/dev/null").c_str());
  const std::string log = ReadAll(dir / "host.log");
  EXPECT_EQ(status, 0) << log;
  EXPECT_NE(log.find("N0004 G03X25Y5I20J5"), std::string::npos) << log;  // echoed while importing
  EXPECT_NE(log.find("N0003 G01X20Y0\n"), std::string::npos) << log;     // the label under the wire
  EXPECT_NE(log.find("指定图元没有代码信息!\n"), std::string::npos) << log;  // the AutoP line there has none
  EXPECT_GT(std::filesystem::file_size(dir / "iso.png"), 1000u);
  std::filesystem::remove_all(dir);
}

}  // namespace
