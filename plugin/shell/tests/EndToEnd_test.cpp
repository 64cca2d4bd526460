// The host program loads the module and runs its commands from a script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cad/ed/testing/HostFolder.h"
#include "platform/win/testing/ProgramCopy.h"

namespace {
// This test's module folder (the module's folder is its data folder): a copy of the built one.
std::filesystem::path ModuleFolder(const std::string& built = "apps/cadhost") {
  const std::filesystem::path from = std::filesystem::path(KES_BINARY_DIR) / built;
  const std::filesystem::path dir = kes_testing::OwnFolder("kes_e2e") / "module";
  std::string why;
  bool placed = built == "apps/cadhost" ? kes_testing::PrepareHostFolder(from, dir, &why)
                                        : kes_testing::PlaceBuiltFiles(from, dir, {"libkestrova.so", "Quorlan.INI"}, &why);
  // The 3-bit generator's folder holds its test database too.
  if (placed && built == "testdata/mursel") placed = kes_testing::PlaceBuiltFiles(from, dir, {"brennic_mv.mdb"}, &why);
  EXPECT_TRUE(placed) << why;
  return dir;
}

// Runs the host program on a script (after the other arguments, each quoted) with the module of
// the module folder, in that folder; its output.
std::string RunHost(const std::string& script, int& status, const std::string& args = "",
                    const std::filesystem::path& moduleFolder = ModuleFolder()) {
  const std::string cmd = "cd \"" + moduleFolder.string() + "\" && \"" + KES_BINARY_DIR + "/apps/cadhost/cadhost\" " + args +
                          " --module \"" + (moduleFolder / "libkestrova.so").string() + "\" --script \"" + script +
                          "\" 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  status = pclose(p);
  return out;
}
}  // namespace

TEST(EndToEnd, HostLoadsTheModuleAndPrintsTheBanner) {
  const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost/cadhost";
  const std::string module = std::string(KES_BINARY_DIR) + "/apps/cadhost/libkestrova.so";
  // Both are built before this test; a build without them is a failure, not a skip.
  ASSERT_TRUE(std::filesystem::exists(host)) << host;
  ASSERT_TRUE(std::filesystem::exists(module)) << module;
  int status = -1;
  const std::string out = RunHost(std::string(KES_SOURCE_DIR) + "/testdata/kestrova/banner.scr", status);
  EXPECT_EQ(status, 0) << out;
  const std::string rule(65, '-');
  EXPECT_NE(out.find("\n \n" + rule + "\n---           "), std::string::npos) << out;
  EXPECT_NE(out.find("for AutoCAD 2004/2005/2006-\n---           Date:   "), std::string::npos) << out;
  EXPECT_NE(out.find("              -----\n---           Path:   "), std::string::npos) << out;
  EXPECT_NE(out.find("\n" + rule + "\n"), std::string::npos) << out;
  // Commands by local and global name.
  EXPECT_NE(out.find("-----Brennic软件将不定期更新,请从官方网站下载最新版本!------"), std::string::npos) << out;
  EXPECT_NE(out.find("\n------不支持该命令--------\n"), std::string::npos) << out;
}

// A path refuses DXF: the DXF file holds the plate without it, and the log says so.
TEST(EndToEnd, DxfOutSaysWhichEntitiesItLeftOut) {
  const std::string dxf =
      (std::filesystem::temp_directory_path() / ("kes_e2e_" + std::to_string(::getpid()) + ".dxf")).string();
  const std::string src = KES_SOURCE_DIR;
  int status = -1;
  const std::string out =
      RunHost(src + "/testdata/wcp/plate_wcp.scr", status, "\"" + src + "/testdata/demo/plate.dxf\" --dxf-out \"" + dxf + "\"");
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("cadhost: 1 entity of class CAcDbPath not written to DXF\n"), std::string::npos) << out;
  std::ifstream in(dxf);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("ENTITIES"), std::string::npos);
  EXPECT_EQ(text.find("VOSKPATH"), std::string::npos);
  std::filesystem::remove(dxf);
}

// The calculators on the demo plate: the fee picks the path, the cone calculator computes and
// applies, and the drawing is converted to inches; every dialog line of the script applies.
TEST(EndToEnd, CalculatorsRunOnThePlate) {
  const std::string src = KES_SOURCE_DIR;
  int status = -1;
  const std::string out = RunHost(src + "/testdata/aids/calc.scr", status, "\"" + src + "/testdata/demo/plate.dxf\"");
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("请选择要修改的加工轨迹\nSelect objects: 0,20\n1 found"), std::string::npos) << out;
  EXPECT_NE(out.find("[script] dialog 229: %click 365"), std::string::npos) << out;
  EXPECT_EQ(out.find("不支持该命令"), std::string::npos) << out;
  EXPECT_NE(out.find("Command: VoskMMToInch\nSelect objects: ALL\n8 found"), std::string::npos) << out;
}

// The gear and the spline gear drawn from their dialogs land in the drawing as two polylines.
TEST(EndToEnd, GearScriptDrawsBothGears) {
  const std::string dxf =
      (std::filesystem::temp_directory_path() / ("kes_gears_" + std::to_string(::getpid()) + ".dxf")).string();
  const std::string src = KES_SOURCE_DIR;
  int status = -1;
  const std::string out = RunHost(src + "/testdata/aids/gears.scr", status, "--dxf-out \"" + dxf + "\"");
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("dialog 213 closed"), std::string::npos) << out;
  EXPECT_NE(out.find("dialog 227 closed"), std::string::npos) << out;
  EXPECT_EQ(out.find("stayed open"), std::string::npos) << out;
  std::ifstream in(dxf);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t count = 0;
  for (size_t at = text.find("\nLWPOLYLINE"); at != std::string::npos; at = text.find("\nLWPOLYLINE", at + 1)) ++count;
  EXPECT_EQ(count, 2u);
  std::filesystem::remove(dxf);
}

// With IsMurselHf set beside the module the command opens the 3-bit editor on brennic_mv.mdb.
TEST(EndToEnd, DatabaseCommandOpensTheThreeBitEditorWhenTheGeneratorFlagIsSet) {
  int status = -1;
  const std::string out =
      RunHost(std::string(KES_SOURCE_DIR) + "/testdata/procdb/mursel.scr", status, "", ModuleFolder("testdata/mursel"));
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("dialog 300 \"专家库\" opened"), std::string::npos) << out;
  EXPECT_NE(out.find("%select 346 1"), std::string::npos) << out;
  EXPECT_EQ(out.find("message box"), std::string::npos) << out;
}

TEST(EndToEnd, DatabaseCommandOpensTheEditorOnTheTestDatabases) {
  int status = -1;
  const std::string out = RunHost(std::string(KES_SOURCE_DIR) + "/testdata/procdb/database.scr", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("dialog 218 \"专家库\" opened"), std::string::npos) << out;
  EXPECT_NE(out.find("dialog 235 \"数据库查询\" opened"), std::string::npos) << out;
  EXPECT_EQ(out.find("message box"), std::string::npos) << out;
}

// Skin 17: the path dialog's database button opens the expert database, a record is added to the
// user list, loaded and taken over; the file holds it afterwards.
TEST(EndToEnd, DatabaseButtonOpensTheSkin17ExpertDatabase) {
  const std::filesystem::path folder = ModuleFolder("testdata/varsen");
  int status = -1;
  const std::string src = KES_SOURCE_DIR;
  const std::string out =
      RunHost(src + "/testdata/procdb/varsen.scr", status, "\"" + src + "/testdata/demo/plate.dxf\"", folder);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("dialog 590 \"专家库\" opened"), std::string::npos) << out;
  EXPECT_NE(out.find("dialog 266"), std::string::npos) << out;
  // No message box but the demo lead-in's question, which the script answers Yes.
  for (size_t at = out.find("message box"); at != std::string::npos; at = out.find("message box", at + 1)) {
    const std::string box = out.substr(at, 40);
    EXPECT_TRUE(box.rfind("message box: \"切入线在", 0) == 0 || box.rfind("message box answered yes", 0) == 0) << out;
  }
  // Header, one user record of 96 bytes and one step of 128.
  EXPECT_EQ(std::filesystem::file_size(folder / "Brennic_Varsen.qyt"), 128u + 96u + 128u);
}

// The jump-step script through the host program: three paths, the jump steps, a picture.
TEST(EndToEnd, JumpStepScriptDrawsThePicture) {
  const std::string png =
      (std::filesystem::temp_directory_path() / ("kes_tiaobu_" + std::to_string(::getpid()) + ".png")).string();
  const std::string src = KES_SOURCE_DIR;
  int status = -1;
  const std::string out = RunHost(src + "/testdata/tiaobu/plate_tiaobu.scr", status,
                                  "\"" + src + "/testdata/demo/plate.dxf\" --png \"" + png + "\"");
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Command: VoskDrawTiaoBu\nSelect objects: -2.5,20\n1 found"), std::string::npos) << out;
  EXPECT_EQ(out.find("不支持该命令"), std::string::npos) << out;
  EXPECT_GT(std::filesystem::file_size(png), 0u);
  std::filesystem::remove(png);
}

// Runs the listing script on a taper drawing, saving and rendering it: the listing holds every
// expected text and the saved drawing is the fixture unchanged.
static void ExpectTaperDrawingListsAndSavesUnchanged(const std::string& name, const std::vector<std::string>& listed) {
  const std::string src = KES_SOURCE_DIR;
  const std::string base =
      (std::filesystem::temp_directory_path() / ("kes_" + name + "_" + std::to_string(::getpid()))).string();
  const std::string kdw = base + ".kdw", png = base + ".png";
  const std::string fixture = src + "/testdata/taper/" + name + ".kdw";
  int status = -1;
  const std::string out = RunHost(src + "/testdata/taper/list.scr", status,
                                  "\"" + fixture + "\" --save \"" + kdw + "\" --png \"" + png + "\"");
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Command: LIST\nSelect objects: ALL\n1 found\n"), std::string::npos) << out;
  for (const std::string& text : listed) EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(bytes(kdw), bytes(fixture));
  EXPECT_GT(std::filesystem::file_size(png), 0u);
  std::filesystem::remove(kdw);
  std::filesystem::remove(png);
}

// The taper path drawing lists, renders and saves unchanged through the host with the module.
TEST(EndToEnd, TaperPathListsRendersAndSavesUnchanged) {
  ExpectTaperDrawingListsAndSavesUnchanged("path4axisex", {" VOSKPATH4AxisEx    Layer: \"0\""});
}

// A newer taper path of kind 5 likewise, with its own listing.
TEST(EndToEnd, NewTaperPathListsRendersAndSavesUnchanged) {
  ExpectTaperDrawingListsAndSavesUnchanged(
      "path4axisnew_k5",
      {"VOSKPATH4AxisNew    Layer: \"0\"", "轨迹类型:                  上下异形轨迹\n", "第2次加工:\n"});
}

// WCP on the plate and then U in a host script: the drawing saved is the plate as opened, byte for
// byte; with REDO after U it is the drawing WCP alone leaves, as its file holds it (the path read
// back, as REDO reads it, gives the contour curves it owns its own layer).
TEST(EndToEnd, UTakesBackThePathAndRedoBringsItBack) {
  const std::string src = KES_SOURCE_DIR, plate = src + "/testdata/demo/plate.dxf";
  const std::filesystem::path dir = kes_testing::OwnFolder("kes_e2e_undo");
  auto saved = [&](const std::string& script, const std::string& drawing = "") {
    const std::string kdw = (dir / (script + drawing + ".kdw")).string();
    const std::string from = drawing.empty() ? plate : (dir / (drawing + ".kdw")).string();
    int status = -1;
    const std::string out =
        RunHost(src + "/testdata/undo/" + script + ".scr", status, "\"" + from + "\" --save \"" + kdw + "\"");
    EXPECT_EQ(status, 0) << out;
    std::ifstream in(kdw, std::ios::binary);
    return std::make_pair(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), out);
  };
  const auto [opened, openedLog] = saved("nothing");
  const auto [undone, undoneLog] = saved("plate_wcp_u");
  const auto [made, madeLog] = saved("plate_wcp_only");
  const auto [redone, redoneLog] = saved("plate_wcp_u_redo");
  const auto [reopened, reopenedLog] = saved("nothing", "plate_wcp_only");
  ASSERT_FALSE(opened.empty());
  ASSERT_NE(made, opened) << madeLog;
  EXPECT_NE(undoneLog.find("Command: U\nUndone: WCP"), std::string::npos) << undoneLog;
  EXPECT_TRUE(undone == opened) << undoneLog;
  EXPECT_NE(redoneLog.find("Command: REDO\nRedone: WCP"), std::string::npos) << redoneLog;
  EXPECT_TRUE(redone == reopened) << redoneLog << reopenedLog;
}
