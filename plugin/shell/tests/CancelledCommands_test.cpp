// Path commands cancelled where they ask (their dialog, the threading point, the entry point,
// the cutting direction, the upper surface) leave the drawing as they found it, so closing the
// host asks nothing. A layer the user made stays, and a finished command keeps its path layer.
#include "platform/cad/ed/HostDocument.h"
#include "platform/cad/ed/HostSession.h"
#include "plugin/shell/tests/ShellTestEnv.h"

namespace shell_test {
namespace {

struct Cancelled {
  const char* where;
  const char* script;
};

class CancelledCommandsTest : public ShellTest, public ::testing::WithParamInterface<Cancelled> {
 protected:
  // A closed contour: the rectangle (0,0)-(40,20), its left edge entered at (0,10) from (-5,10).
  void Rectangle() {
    AddLine(0, 0, 40, 0);
    AddLine(40, 0, 40, 20);
    AddLine(40, 20, 0, 20);
    AddLine(0, 20, 0, 0);
  }
  // Runs a script from the command line; what it printed and the prompts it answered.
  std::string RunScript(const std::string& script) {
    ClearCapture();
    driver->LoadText(script);
    kes::ed::RunCommandLine();
    std::string log = m_printed + driver->LogText() + "\nprompts:";
    for (const std::string& p : driver->Prompts()) log += " [" + p + "]";
    return log;
  }
};

TEST_P(CancelledCommandsTest, LeaveTheDrawingUnchanged) {
  ASSERT_TRUE(LoadModule());
  Rectangle();
  kes::ed::MarkDrawingSaved();
  const std::string log = RunScript(GetParam().script);
  EXPECT_FALSE(driver->Failed()) << log;
  EXPECT_FALSE(kes::ed::DrawingChanged()) << log;
  EXPECT_FALSE(HasLayer("Brennic")) << log;
  EXPECT_FALSE(HasLayer("Brennic-Helper")) << log;
  EXPECT_EQ(ModelSpaceCount(), 4u) << log;
}

// The one-pass and multi-pass dialogs' settings: left compensation 0.1, (WNP) no tab.
#define WCP_OK "WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n%click 1\n"
#define WNP_OK "WNP\n%expect-dialog 202\n%check 201\n%set 216 0.1\n%set 209 0\n%click 1\n"
const Cancelled kCases[] = {
    {"WnpDialog", "WNP\n%expect-dialog 202\n%click 2\n"},
    {"WnpThreadingPoint", WNP_OK "<esc>\n"},
    {"WnpEntryPoint", WNP_OK "-5,10\n<esc>\n"},
    {"WnpDirection", WNP_OK "-5,10\n0,10\n<esc>\n"},
    {"WcpDialog", "WCP\n%expect-dialog 204\n%click 2\n"},
    {"WcpThreadingPoint", WCP_OK "<esc>\n"},
    {"WcpDirection", WCP_OK "-5,10\n0,10\n<esc>\n"},
    {"Wnp3BitDialog", "WNP3Bit\n%expect-dialog 295\n%click 2\n"},
    {"TaperDialog", "WCP4Axis\n%expect-dialog 216\n%click 2\n"},
    {"TaperUpperSurface", "WCP4Axis\n%expect-dialog 216\n%click 1\n<esc>\n"},
};
#undef WCP_OK
#undef WNP_OK

INSTANTIATE_TEST_SUITE_P(PathCommands, CancelledCommandsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.where); });

// A layer the user made is a change that stays; a path made keeps its layer.
TEST_F(CancelledCommandsTest, AUsersLayerAndAFinishedPathChangeTheDrawing) {
  ASSERT_TRUE(LoadModule());
  Rectangle();
  kes::ed::MarkDrawingSaved();
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
  auto* walls = new AcDbLayerTableRecord;
  walls->setName("Walls");
  ASSERT_EQ(table->add(walls), Acad::eOk);
  walls->close();
  table->close();
  EXPECT_TRUE(kes::ed::DrawingChanged());
  kes::ed::MarkDrawingSaved();
  std::string log = RunScript("WNP\n%expect-dialog 202\n%click 2\n");
  EXPECT_FALSE(kes::ed::DrawingChanged()) << log;
  EXPECT_TRUE(HasLayer("Walls"));
  log = RunScript("WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n%click 1\n-5,10\n0,10\n0,5\n%answer yes\n");
  EXPECT_FALSE(driver->Failed()) << log;
  EXPECT_TRUE(kes::ed::DrawingChanged()) << log;
  EXPECT_EQ(ModelSpaceCount(), 5u) << log;
  EXPECT_TRUE(HasLayer("Brennic")) << log;
  EXPECT_EQ(CurrentLayerName(), "0");
}

}  // namespace
}  // namespace shell_test
