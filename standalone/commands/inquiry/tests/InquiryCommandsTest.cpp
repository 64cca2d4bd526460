// BASEPOINT, LLANGLE and RULE on small drawings: the reference point of relative input, the angle
// messages of line pairs, and the ruler's readout.
#include <gtest/gtest.h>

#include <cmath>

#include "standalone/commands/draw/NcCmdLine.h"
#include "standalone/commands/edit/tests/EditFixture.h"
#include "standalone/commands/inquiry/NcCmdBasePoint.h"
#include "standalone/commands/inquiry/NcCmdLLAngle.h"
#include "standalone/commands/inquiry/NcCmdRule.h"
#include "standalone/commands/inquiry/NcDlgRuler.h"

namespace edit_test {
namespace {

// Adds nothing to EditFixture: the tests drive a command through Start, Click, Type and RClick,
// then read the prompt lines, the drawing and the message box texts.
class InquiryCommands : public EditFixture {};

// The base point is proven through a following line command. Had the click at (3, 4) counted
// instead of the typed (20, 7), the line would start at (13, 4).
TEST_F(InquiryCommands, BasePointIsTheReferenceOfTheNextRelativePoint) {
  Start<CNcCmdBasePoint>();
  EXPECT_EQ("Please input the coordinate of the base point:", LastLine());
  EXPECT_EQ(1, view.running->GetTrackFlag());
  Type("x");  // no point: nothing happens
  EXPECT_TRUE(Running());
  Click(3, 4);
  Type("20,7");  // set again: the last one counts
  EXPECT_TRUE(Running());
  Type("");
  EXPECT_FALSE(Running());
  // Guards the index below: with fewer than two lines the unsigned size() - 2 would wrap round.
  ASSERT_LE(2u, view.lines.size());
  EXPECT_EQ("Please input the coordinate of the base point:*Cancel*", view.lines[view.lines.size() - 2]);
  Start<CNcCmdLine>();
  // With no absolute point given, the first point is base plus offset: (20, 7) + (10, 0) = (30,
  // 7). That point is the next reference, so "@0,5" ends the line at (30, 12).
  Type("@10,0");
  Type("@0,5");
  Esc();
  ASSERT_EQ(1u, Lines().size());
  ExpectPoint(CAcGePoint2d(30, 7), StartOf(Lines()[0]));
  ExpectPoint(CAcGePoint2d(30, 12), EndOf(Lines()[0]));
}

TEST_F(InquiryCommands, BasePointEndsByRightClick) {
  Start<CNcCmdBasePoint>();
  Type("@5,5");  // relative to the last point (0, 0)
  // The click's own position must not be taken as a point: the stored last point is still (5, 5)
  // afterwards.
  RClick(0, 0);
  EXPECT_FALSE(Running());
  EXPECT_EQ(5, g_pNcSettings->m_doLastPointX);
  EXPECT_EQ(5, g_pNcSettings->m_doLastPointY);
}

// Two lines picked at the given points; the message box text.
struct AngleCase {
  const char* what;
  double a[4], b[4];  // the two lines' ends
  const char* message;
};

TEST_F(InquiryCommands, AngleOfTwoLines) {
  const double c30 = 10 * std::cos(kPi / 6), s30 = 10 * std::sin(kPi / 6);
  // Reversing the second line turns its direction by 180 degrees, yet the message must stay 150
  // and 30: the order of a line's ends does not matter there.
  const AngleCase cases[] = {
      {"perpendicular", {0, 0, 10, 0}, {20, -5, 20, 5}, "The two line is vertical, the angle is 90 degree"},
      {"30 degrees", {0, 0, 10, 0}, {20, 0, 20 + c30, s30},
       "The obtuse angle of two line is 150.000, the acute angle is 30.000"},
      {"30 degrees, second reversed", {0, 0, 10, 0}, {20 + c30, s30, 20, 0},
       "The obtuse angle of two line is 150.000, the acute angle is 30.000"},
      {"parallel, same way", {0, 0, 10, 0}, {0, 5, 10, 5}, "The two line is Parallel!"},
      {"parallel, opposite ways", {0, 0, 10, 0}, {10, 5, 0, 5}, "The two line is Parallel!"},
      {"collinear, opposite ways", {0, 0, 10, 0}, {30, 0, 20, 0},
       "The obtuse angle of two line is 180.000, the acute angle is 0.000"},
  };
  for (const AngleCase& c : cases) {
    // Each case starts from an empty drawing, so Lines()[0] and Lines()[1] are its own pair.
    view.db.RemoveAll();
    Enter({L(c.a[0], c.a[1], c.a[2], c.a[3]), L(c.b[0], c.b[1], c.b[2], c.b[3])});
    // A new driver for each case keeps the count of message boxes at one.
    kes::ui::TestDriver d;
    Start<CNcCmdLLAngle>();
    EXPECT_EQ(0, view.running->GetTrackFlag());
    EXPECT_EQ("<Inquiry the angle of two line>Please Select the First line:", LastLine());
    // Picks go to the midpoints, which in each case lie on one of the two lines only.
    Click((c.a[0] + c.a[2]) / 2, (c.a[1] + c.a[3]) / 2);
    EXPECT_EQ("<Inquiry the angle of two line>Please Select the Second line:", LastLine());
    // Either line may be the marked one, so the test does not depend on drawing order.
    EXPECT_TRUE(Lines()[0]->m_bHighlight || Lines()[1]->m_bHighlight) << c.what;
    Click((c.b[0] + c.b[2]) / 2, (c.b[1] + c.b[3]) / 2);
    EXPECT_FALSE(Running()) << c.what;
    ASSERT_EQ(1u, d.MessageBoxTexts().size()) << c.what;
    EXPECT_EQ(c.message, d.MessageBoxTexts()[0]) << c.what;
    // The highlight of the picks must not outlive the command.
    for (CAcDbLine* l : Lines()) EXPECT_FALSE(l->m_bHighlight) << c.what;
  }
}

TEST_F(InquiryCommands, AnglePicksOnlyLinesAndNotTheFirstAgain) {
  Enter({L(0, 0, 10, 0), new CAcDbCircle(CAcGePoint2d(30, 0), 5), L(50, -5, 50, 5)});
  kes::ui::TestDriver d;
  auto* cmd = Start<CNcCmdLLAngle>();
  // Centre (30, 0) and radius 5 put this point on the circle's outline, so the pick is refused for
  // its type and not for missing.
  Click(25, 0);  // the circle
  EXPECT_EQ(1, cmd->step);
  Click(20, 20);  // nothing
  EXPECT_EQ(1, cmd->step);
  Click(5, 0);
  EXPECT_EQ(2, cmd->step);
  // Taking the same line twice would measure it against itself, so the command keeps waiting for a
  // second one.
  Click(5, 0);  // the first line again
  EXPECT_EQ(2, cmd->step);
  Type("abc");  // ignored
  EXPECT_TRUE(Running());
  // Cancelled with one line picked: no angle is reported, and that line must lose its highlight.
  Type("");
  EXPECT_FALSE(Running());
  EXPECT_TRUE(d.MessageBoxTexts().empty());
  for (CAcDbLine* l : Lines()) EXPECT_FALSE(l->m_bHighlight);
}

TEST_F(InquiryCommands, RulerReadout) {
  auto* rule = Start<CNcCmdRule>();
  EXPECT_EQ("<Ruler>Please Input the Point:", LastLine());
  CNcDlgRuler& readout = *rule->readout;
  // The window exists from the start but stays hidden until the first point is set.
  ASSERT_NE(nullptr, readout.m_hWnd);
  EXPECT_FALSE(readout.IsWindowVisible());
  double x = 0, y = 0;
  EXPECT_EQ(0, rule->GetBasePoints(x, y));
  Type("not a point");  // ignored
  // Unlike in BASEPOINT, an empty line does not end this command.
  Type("");
  EXPECT_TRUE(Running());
  Click(0, 0);
  EXPECT_TRUE(readout.IsWindowVisible());
  EXPECT_EQ("Total Length:0.000", readout.totalText);
  Move(3, 4);  // the live distance; the total stays 0 with a single point
  CString text;
  // Read from the dialog's controls, so the text on screen is tested and not only the kept string.
  // From (0, 0) to (3, 4) the distance is the root of 9 + 16, that is 5.
  readout.GetDlgItemText(kNcRulerDistance, text);
  EXPECT_EQ("Distance:5.000", std::string(text));
  readout.GetDlgItemText(kNcRulerTotal, text);
  EXPECT_EQ("Total Length:0.000", std::string(text));
  readout.GetDlgItemText(kNcRulerDx, text);
  EXPECT_EQ("Distance X:3.000", std::string(text));
  readout.GetDlgItemText(kNcRulerDy, text);
  EXPECT_EQ("Distance Y:4.000", std::string(text));
  // The measured polyline: (0,0) (3,4) (3,-6): 5 + 10.
  Click(3, 4);
  Type("@0,-10");
  EXPECT_NEAR(15.0, rule->totalLength, 1e-9);
  EXPECT_EQ("Total Length:15.000", readout.totalText);
  // The typed point is now the last one, so the live distance starts again from zero.
  EXPECT_EQ("Distance:0.000", readout.distanceText);
  ASSERT_EQ(1, rule->GetBasePoints(x, y));
  ExpectPoint(CAcGePoint2d(3, -6), CAcGePoint2d(x, y));
  RClick(0, 0);  // ends without "*Cancel*"
  EXPECT_FALSE(Running());
  for (const std::string& line : view.lines) EXPECT_EQ(std::string::npos, line.find("*Cancel*"));
}

}  // namespace
}  // namespace edit_test
