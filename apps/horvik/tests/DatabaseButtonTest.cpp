// The process-path dialog's database button in a scripted run of the program, run from a fresh copy
// of the program's build folder (what a user gets by copying the folder): it opens Horvik's own
// editor form (template 257 in the default Chinese run) over the brennic.mdb the build put beside
// the program; the set chosen in its factory tree comes back into the dialog's pass rows, which OK
// keeps as the default set in Plugin\VoskArx.INI (a folder the fresh copy does not have).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/horvik/tests/HorvikProgram.h"
#include "common/path/TrackParam.h"
#include "platform/win/win32.h"

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST(HorvikDatabaseButton, FreshCopyOfTheProgramFolderOpensItsOwnDatabaseFormWithRows) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("horvik_dbbutton_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "run");
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const std::string exe = kes_testing::CopyOfProgramFolder(HORVIK_BUILT_EXE, dir / "prog");
  ASSERT_FALSE(exe.empty());
  ASSERT_TRUE(fs::exists(dir / "prog" / "brennic.mdb")) << "the build puts the database beside the program";
  const fs::path script = dir / "db.scr";
  std::ofstream(script) << "CREATENTIMES\n"
                           "%expect-dialog 215\n"
                           "%click 202\n"  // an offset side, so the chosen cut count is taken
                           "%click 250\n"
                           "%expect-dialog 257\n"
                           "%select 344 =工艺号1-材料:Cr12-钼丝0.180mm-厚度40.000mm-补偿0.100mm-加工次数3--效率80.0-光洁度2.5--外形\n"
                           "%click 1\n"
                           "%expect-dialog 215\n"
                           "%click 1\n";
  const std::string cmd = "cd " + (dir / "run").string() + " && " + exe + " --script " + script.string() + " >" +
                          (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  const std::string out = Read(dir / "out.txt") + Read(dir / "err.txt");
  EXPECT_EQ(0, WEXITSTATUS(rc)) << out;
  EXPECT_EQ(out.find("Could not find file"), std::string::npos) << out;
  EXPECT_EQ(out.find("cannot be opened"), std::string::npos) << out;
  EXPECT_EQ(out.find("not answered"), std::string::npos) << out;

  // Set 1 of the factory table: three cuts, the first with offset 0.12, tracking 8 and a speed
  // limit of 120, the second with offset 0.03 and tracking 6.
  const std::string ini = (dir / "prog" / "Plugin" / "VoskArx.INI").string();
  ASSERT_TRUE(fs::exists(ini)) << out;
  EXPECT_EQ(2u, GetPrivateProfileInt("DefaultHFParam", "m_GY_nTimes", -1, ini.c_str()));
  struct Cut {
    const char* key;
    double offset;
    DWORD tracking;
  };
  for (const Cut& c : {Cut{"m_GY_oTrackParam0", 0.12, 8}, Cut{"m_GY_oTrackParam1", 0.03, 6}}) {
    SCOPED_TRACE(c.key);
    CTrackParam p;
    ASSERT_TRUE(GetPrivateProfileStruct("DefaultHFParam", c.key, p.Bytes(), sizeof(CTrackParam), ini.c_str()));
    EXPECT_NEAR(c.offset, double{p.m_doOffset}, 1e-9);
    EXPECT_EQ(c.tracking, DWORD{p.m_dwVFSpeed});
  }
  fs::remove_all(dir);
}
