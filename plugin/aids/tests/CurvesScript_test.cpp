// The host draws the five special curves and a text of Latin and Chinese characters from a
// script and renders them; and turns the spline of a DXF drawing into a polyline on "Brennic".
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/cad/ed/testing/HostFolder.h"

namespace {

// Runs the host program as a separate process and judges it by what it leaves on disk. The fixture
// prepares a scratch folder, Run starts the host there through the shell, and the tests read back
// the log, the DXF and the picture with ReadAll. The exit status is checked before the outputs,
// with the log as the failure text. TearDown deletes the folder, so nothing passes from one test
// to the next.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CurvesScript : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(host)) << "the host program is not built";
    // Clears what an earlier process with the same id may have left, so old output cannot pass for
    // new.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string why;
    ASSERT_TRUE(kes_testing::PrepareHostFolder(hostDir, dir, &why)) << why;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  int Run(const std::string& args) {
    // The cd makes relative names such as out.dxf and host.log land in the scratch folder, and &&
    // turns a failed cd into a nonzero status. The quotes keep paths with spaces whole.
    return std::system(("cd \"" + dir.string() + "\" && \"" + host.string() + "\" --module \"" +
                        (dir / "libkestrova.so").string() + "\" " + args + " > host.log 2>&1")
                           .c_str());
  }
  // Members initialize in declaration order, so hostDir has to stay above host, which is built
  // from it.
  const std::filesystem::path hostDir = std::filesystem::path(KES_BINARY_DIR) / "apps/cadhost";
  const std::filesystem::path host = hostDir / "cadhost";
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kes_curves_" + std::to_string(::getpid()));
  const std::string src = KES_SOURCE_DIR;
};

TEST_F(CurvesScript, CurvesAndTextAreDrawnAndRendered) {
  const int status = Run("--script \"" + src + "/testdata/aids/curves_text.scr\" --dxf-out out.dxf --png out.png");
  const std::string log = ReadAll(dir / "host.log");
  ASSERT_EQ(status, 0) << log;
  const std::string dxf = ReadAll(dir / "out.dxf");
  size_t polylines = 0, lines = 0;
  for (size_t at = dxf.find("\nLWPOLYLINE\n"); at != std::string::npos; at = dxf.find("\nLWPOLYLINE\n", at + 1)) ++polylines;
  // The newlines on both sides match a whole line, so the tail of LWPOLYLINE is not counted as a
  // LINE.
  for (size_t at = dxf.find("\nLINE\n"); at != std::string::npos; at = dxf.find("\nLINE\n", at + 1)) ++lines;
  EXPECT_EQ(polylines, 5u);
  EXPECT_GT(lines, 100u);  // the outlines of 10 characters
  EXPECT_GT(std::filesystem::file_size(dir / "out.png"), 1000u);
}

TEST_F(CurvesScript, TheSplineGetsAPolylineOnBrennicAndStays) {
  const int status = Run("\"" + src + "/testdata/aids/spline.dxf\" --script \"" + src +
                         "/testdata/aids/spline_stp.scr\" --dxf-out out.dxf");
  const std::string log = ReadAll(dir / "host.log");
  ASSERT_EQ(status, 0) << log;
  EXPECT_NE(log.find("param1 = 0.000000,   param2 = 3.000000\n"), std::string::npos) << log;
  const std::string dxf = ReadAll(dir / "out.dxf");
  const size_t pl = dxf.find("\nLWPOLYLINE\n");
  ASSERT_NE(pl, std::string::npos);
  // Group code 8 holds an entity's layer. Searching from pl skips earlier mentions of the name,
  // such as one in the layer table.
  EXPECT_NE(dxf.find("\n  8\nBrennic\n", pl), std::string::npos);
  EXPECT_NE(dxf.find("\nSPLINE\n"), std::string::npos);
}

}  // namespace
