// The module's path layer "Brennic" in the drawings the host program writes: a command that ran to
// its end keeps the layer its frame made, drawn on or not (the taper calculator confirmed with OK
// draws nothing); a command the user cancelled takes back the layer it made. The saved drawing,
// opened again, keeps what its DXF export showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cad/ed/testing/HostFolder.h"
#include "platform/win/testing/OwnFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names of the LAYER records of a DXF file.
std::vector<std::string> DxfLayers(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::vector<std::string> layers;
  bool inLayer = false;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const size_t digits = lines[i].find_first_not_of(' ');
    const std::string code = digits == std::string::npos ? "" : lines[i].substr(digits);
    if (code == "0") inLayer = lines[i + 1] == "LAYER";
    else if (inLayer && code == "2") layers.push_back(lines[i + 1]);
  }
  return layers;
}

bool HasLayer(const std::vector<std::string>& layers, const char* name) {
  return std::find(layers.begin(), layers.end(), name) != layers.end();
}

class ModuleLayerScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = kes_testing::OwnFolder("kes_module_layer");
    std::string why;
    ASSERT_TRUE(kes_testing::PrepareHostFolder(hostDir, dir, &why)) << why;
  }
  // Runs the host in the folder on a drawing with a script and the other arguments; its exit
  // status, with the transcript in log.
  int Run(const std::string& drawing, const std::string& scriptText, const std::string& args, std::string& log) {
    const fs::path script = dir / "run.scr";
    std::ofstream(script) << scriptText;
    const std::string cmd = "cd \"" + dir.string() + "\" && \"" + (hostDir / "cadhost").string() + "\" \"" + drawing +
                            "\" --module \"" + (dir / "libkestrova.so").string() + "\" --script \"" +
                            script.string() + "\" " + args + " > host.log 2>&1";
    const int status = std::system(cmd.c_str());
    log = ReadAll(dir / "host.log");
    return status;
  }

  const fs::path hostDir = fs::path(KES_BINARY_DIR) / "apps/cadhost";
  fs::path dir;
};

// The one-pass dialog's settings: left compensation 0.1.
#define WCP_OK "WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n%click 1\n"

TEST_F(ModuleLayerScript, AFinishedCommandKeepsThePathLayerACancelledOneTakesItBack) {
  const struct {
    const char* name;
    const char* script;
    bool kept;
  } cases[] = {
      {"taper calculator confirmed", "TaperCalcNew\n%expect-dialog 175\n%click 1\n", true},
      {"taper calculator cancelled", "TaperCalcNew\n%expect-dialog 175\n%click 2\n", false},
      {"one-pass path made", WCP_OK "-5,20\n0,20\n0,10\n%answer yes\n", true},
      {"one-pass dialog cancelled", "WCP\n%expect-dialog 204\n%click 2\n", false},
      {"one-pass path cancelled at its direction", WCP_OK "-5,20\n0,20\n<esc>\n", false},
  };
  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir / "out.kdw");
    fs::remove(dir / "out.dxf");
    fs::remove(dir / "again.dxf");
    std::string log;
    ASSERT_EQ(0, Run(plate, c.script, "--save out.kdw --dxf-out out.dxf", log)) << log;
    EXPECT_EQ(HasLayer(DxfLayers(dir / "out.dxf"), "Brennic"), c.kept) << log;
    // The saved drawing, opened again and exported with nothing run.
    ASSERT_EQ(0, Run((dir / "out.kdw").string(), "", "--dxf-out again.dxf", log)) << log;
    const std::vector<std::string> again = DxfLayers(dir / "again.dxf");
    EXPECT_TRUE(HasLayer(again, "0")) << log;
    EXPECT_EQ(HasLayer(again, "Brennic"), c.kept) << log;
  }
}

#undef WCP_OK

}  // namespace
