/*
 * Checks how Windows paths become Linux paths: the drive letter is replaced by a root folder,
 * backslashes become slashes, and components are matched to existing names without regard to case.
 * The fixture builds a small tree in a temporary folder and points drive D at it through the
 * environment, so the expected results depend on the exact spelling of the files created there.
 */
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win/tests/TempDir.h"

namespace fs = std::filesystem;
using kes::test::ScopedEnv;
using kes::test::TempDir;

namespace {

// The order of the members matters: drive is initialised from tmp.path(), so tmp has to be
// declared first.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(tmp / "Machine/Plugin");
    kes::test::WriteAll(tmp / "Machine/Plugin/VoskArx.INI", "");
    kes::test::WriteAll(tmp / "Machine/Quorlan.INI", "");
  }
  TempDir tmp;
  ScopedEnv drive{"KESTROVA_DRIVE_D", tmp.path()};
};

TEST_F(PathsTest, MapsDriveSeparatorsAndCase) {
  const std::string root = tmp.path();
  struct Case {
    const char* win;
    std::string mapped;
  } cases[] = {
      {"D:\\Machine\\Plugin\\VoskArx.INI", root + "/Machine/Plugin/VoskArx.INI"},
      {"d:\\MACHINE\\PLUGIN\\voskarx.ini", root + "/Machine/Plugin/VoskArx.INI"},
      {"D:/machine/quorlan.ini", root + "/Machine/Quorlan.INI"},
      // A missing component keeps its spelling and so does everything after it.
      {"D:\\MACHINE\\Work\\CN1.tsk", root + "/Machine/Work/CN1.tsk"},
      {"D:\\MACHINE\\PLUGIN\\New.INI", root + "/Machine/Plugin/New.INI"},
      // Doubled separators (a folder ending in '\\' joined with "\\name") still resolve.
      {"D:\\machine\\\\quorlan.ini", root + "/Machine/Quorlan.INI"},
      {"D:\\MACHINE\\", root + "/Machine/"},
      {"D:", root},
  };
  // In the Work case, Machine is found and takes its real spelling, while Work does not exist, so
  // it and CN1.tsk stay as written.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.win);
    EXPECT_EQ(kes::MapPath(c.win), c.mapped);
  }
}

TEST_F(PathsTest, LinuxAbsolutePathsResolveCaseToo) {
  std::string upper = tmp.path() + "/MACHINE/plugin/VOSKARX.ini";
  EXPECT_EQ(kes::MapPath(upper), tmp.path() + "/Machine/Plugin/VoskArx.INI");
}

TEST_F(PathsTest, ExactNameWinsOverCaseVariants) {
  // Now two files differ only in case, which needs a case-sensitive file system. Each spelling
  // must lead to its own file.
  kes::test::WriteAll(tmp / "Machine/quorlan.ini", "");
  EXPECT_EQ(kes::MapPath("D:\\Machine\\quorlan.ini"), tmp.path() + "/Machine/quorlan.ini");
  EXPECT_EQ(kes::MapPath("D:\\Machine\\Quorlan.INI"), tmp.path() + "/Machine/Quorlan.INI");
}

TEST_F(PathsTest, DriveRootFromEnvironmentOrHome) {
  EXPECT_EQ(kes::DriveRoot('d'), tmp.path());
  ScopedEnv slash("KESTROVA_DRIVE_E", tmp.path() + "/");
  // The slash at the end of the variable is dropped, so that joining a path to the root does not
  // double it.
  EXPECT_EQ(kes::DriveRoot('E'), tmp.path());
  ScopedEnv home("HOME", tmp.path());
  // With no variable for Q the root falls back to a folder under HOME, named by the lower-case
  // letter and created on demand.
  unsetenv("KESTROVA_DRIVE_Q");
  EXPECT_EQ(kes::DriveRoot('Q'), tmp.path() + "/.kestrova/drives/q");
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() + "/.kestrova/drives/q"));
  EXPECT_EQ(kes::MapPath("q:\\Brennic_TskLoop\\TskLoop.ini"), tmp.path() + "/.kestrova/drives/q/Brennic_TskLoop/TskLoop.ini");
}

TEST(Paths, RelativePathsStayRelative) {
  EXPECT_EQ(kes::MapPath("no_such_dir_kes\\File.txt"), "no_such_dir_kes/File.txt");
}

}  // namespace
