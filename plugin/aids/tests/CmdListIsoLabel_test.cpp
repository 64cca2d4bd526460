// The ISO label list: card positions from the controllers' position blocks (refreshed every
// 100 ms of the driver's clock only in real-time mode), the position handed back by OK, the
// curves within 0.5 of start point + position with their labels, and the whole command after an
// ISO import.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "common/cards/MemShare.h"
#include "platform/cad/AcDbLine.h"
#include "plugin/aids/CmdListIsoLabel.h"
#include "plugin/aids/IsoImport.h"
#include "plugin/aids/tests/AidsTestEnv.h"
#include "plugin/aids/tests/ImportTestUtil.h"

namespace {

using aids_test::AidsTest;
using aids_test::Controls;

class ListIsoLabelTest : public AidsTest {
 protected:
  void SetUp() override {
    // Position blocks of this test alone, whatever else runs on the machine.
    if (const char* own = std::getenv("KESTROVA_OBJECT_NAMESPACE")) m_session = own;
    setenv("KESTROVA_OBJECT_NAMESPACE", ("isolabel." + std::to_string(getpid())).c_str(), 1);
    AidsTest::SetUp();
  }
  void TearDown() override {
    AidsTest::TearDown();
    if (m_session.empty()) unsetenv("KESTROVA_OBJECT_NAMESPACE");
    else setenv("KESTROVA_OBJECT_NAMESPACE", m_session.c_str(), 1);
  }
  std::string m_session;
  // A controller's position block for card n.
  static void Publish(CMemShare& block, int32_t x, int32_t y) {
    const int32_t xyuv[4] = {x, y, 0, 0};
    block.Write(xyuv, sizeof xyuv);
  }
  AcDbObjectId Labelled(double x0, double y0, double x1, double y1, const char* label) {
    auto* line = new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    if (label) SetIsoLabel(line, label);
    return Add(line);
  }
  static double Num(const Controls& c, int id) { return std::atof(c.at(id).value.c_str()); }
};

TEST_F(ListIsoLabelTest, CardsShowTheirPositionsAndOkHandsTheChosenOneBack) {
  CMemShare card3;
  ASSERT_EQ(card3.Create(3), 1);
  Publish(card3, 12345, -500);
  Controls shown;
  Snapshot(&shown);
  driver->Push("%check 239");  // card 3
  driver->Push("%click 1");
  CDlgListIsoLabel dlg(221);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_doSelX, 12.345);
  EXPECT_DOUBLE_EQ(dlg.m_doSelY, -0.5);
  EXPECT_DOUBLE_EQ(Num(shown, 1045), 12.345);
  EXPECT_DOUBLE_EQ(Num(shown, 1044), -0.5);
  EXPECT_EQ(shown.at(363).caption, "正常.");
  EXPECT_EQ(shown.at(356).caption, "未运行.");
  EXPECT_FALSE(shown.at(356).enabled);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(ListIsoLabelTest, PositionsFollowTheMachineOnlyInRealTimeAndAtTheTick) {
  CMemShare card1;
  ASSERT_EQ(card1.Create(1), 1);
  Publish(card1, 1000, 2000);
  Controls a, b, c, d;
  driver->OnDialog([&](kes::ui::DialogAccess&) { Publish(card1, 5000, 6000); });
  driver->Push("%wait 200");
  Snapshot(&a);  // real-time box clear: the values read at opening stay
  driver->Push("%check 358");
  driver->Push("%wait 99");
  Snapshot(&b);
  driver->Push("%wait 1");
  Snapshot(&c);
  // A typed value is taken by OK once the real-time box is clear again.
  driver->Push("%uncheck 358");
  driver->Push("%set 1041 7.5");
  driver->Push("%check 350");
  Snapshot(&d);
  driver->Push("%click 1");
  CDlgListIsoLabel dlg(258);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(Num(a, 1041), 1.0);
  EXPECT_DOUBLE_EQ(Num(b, 1041), 1.0) << "refreshed before 100 ms";
  EXPECT_DOUBLE_EQ(Num(c, 1041), 5.0);
  EXPECT_DOUBLE_EQ(Num(c, 1040), 6.0);
  EXPECT_EQ(c.at(361).caption, "正常.");  // the string set of the language (Chinese here)
  EXPECT_EQ(c.at(362).caption, "未运行.");
  EXPECT_DOUBLE_EQ(dlg.m_doSelX, 7.5);
  EXPECT_DOUBLE_EQ(dlg.m_doSelY, 6.0);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(ListIsoLabelTest, CurvesWithinHalfAMillimetreArePrintedWithTheirLabels) {
  CCmdListIsoLabel cmd;
  const AcGePoint3d p(112.345, 49.5, 0);
  struct {
    const char* name;
    double offset;  // of a horizontal line below p
    bool found;
  } cases[] = {{"exactly 0.5 away", 0.5, false}, {"0.4999 away", 0.4999, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    Open();
    Labelled(100, p.y - c.offset, 120, p.y - c.offset, "N7 G01X120Y49");
    EXPECT_EQ(cmd.FindLabelsAt(p), c.found);
    EXPECT_EQ(Output().find("N7 G01X120Y49\n") != std::string::npos, c.found) << Output();
  }
  // Two labelled lines meeting at the point: both labels; a line without one: the no-label text.
  Close();
  Open();
  Labelled(100, 49.5, 112.345, 49.5, "first");
  Labelled(112.345, 49.5, 112.345, 60, "second");
  Labelled(112.345, 49.3, 130, 49.3, nullptr);
  AddCircle(0, 0, 1);  // far away
  EXPECT_TRUE(cmd.FindLabelsAt(p));
  const std::string out = Output();
  EXPECT_NE(out.find("first\n"), std::string::npos);
  EXPECT_NE(out.find("second\n"), std::string::npos);
  EXPECT_NE(out.find("指定图元没有代码信息!\n"), std::string::npos);
  EXPECT_FALSE(cmd.FindLabelsAt(AcGePoint3d(50, 50, 0)));
}

// An imported program, the wire reported at (12.345, -0.5) by card 1, the program's start picked
// at (100, 50): the line of the program under (112.345, 49.5) is printed.
TEST_F(ListIsoLabelTest, TheCommandNamesTheProgramLineUnderTheWire) {
  aids_test::WriteText(m_root + "/d/DATA/p.iso", "G92X100Y50\nN1 G01X112.345Y50\nN2 G01X112.345Y40\n");
  CCmdLoadIso import;
  import.LoadFile("D:\\DATA\\p.iso");
  CMemShare card1;
  ASSERT_EQ(card1.Create(1), 1);
  Publish(card1, 12345, -500);
  driver->Push("%check 350");
  driver->Push("%click 1");
  Script({"100,50"});
  CCmdListIsoLabel cmd;
  cmd.RunCommand();
  EXPECT_DOUBLE_EQ(cmd.m_ptWorkStart.x, 100.0);
  EXPECT_NE(Output().find("N2 G01X112.345Y40\n"), std::string::npos) << Output();
  EXPECT_EQ(Output().find("N1 G01X112.345Y50\n", Output().find("N2 G01X112.345Y40\r")), std::string::npos);
  // Cancel at the dialog or at the point: nothing more is printed.
  driver->Push("%click 2");
  cmd.RunCommand();
  driver->Push("%click 1");
  Script({"<esc>"});
  const size_t before = Output().size();
  cmd.RunCommand();
  EXPECT_EQ(Output().find("指定位置没有发现有效图元"), std::string::npos);
  EXPECT_LE(Output().size() - before, 4u);  // the leading line break and the prompt
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
