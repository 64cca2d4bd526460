// The process-path dialog's database button in a scripted run of the program: it opens Horvik's
// own editor form (template 257 in the default Chinese run) over the brennic.mdb of the program
// folder, whose factory tree a set can be chosen from.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/horvik/tests/HorvikProgram.h"

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST(HorvikDatabaseButton, OpensHorviksOwnEditorForm) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("horvik_dbbutton_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const std::string exe = HorvikExe();
  ASSERT_FALSE(exe.empty());
  // The process database lies in the program folder.
  fs::copy_file(fs::path(KES_BINARY_DIR) / "testdata" / "procdb" / "brennic.mdb",
                fs::path(exe).parent_path() / "brennic.mdb", fs::copy_options::overwrite_existing);
  const fs::path script = dir / "db.scr";
  std::ofstream(script) << "CREATENTIMES\n"
                           "%expect-dialog 215\n"
                           "%click 202\n"  // an offset side, so the chosen cut count is taken
                           "%click 250\n"
                           "%expect-dialog 257\n"
                           "%select 344 0\n"
                           "%click 1\n"
                           "%expect-dialog 215\n"
                           "%click 2\n";
  const std::string cmd = "cd " + dir.string() + " && " + exe + " --script " + script.string() + " >" +
                          (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(0, WEXITSTATUS(rc)) << Read(dir / "out.txt") << Read(dir / "err.txt");
  const std::string out = Read(dir / "out.txt") + Read(dir / "err.txt");
  EXPECT_EQ(out.find("cannot be opened"), std::string::npos) << out;
  EXPECT_EQ(out.find("not answered"), std::string::npos) << out;
  fs::remove(fs::path(exe).parent_path() / "brennic.mdb");
  fs::remove_all(dir);
}
