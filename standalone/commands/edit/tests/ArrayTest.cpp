// ARRAY: the order and place of the copies, the limit of 1000 curves, points counted but not
// copied, and one undo step.
#include <gtest/gtest.h>

#include <cmath>

#include "standalone/commands/edit/NcCmdArray.h"
#include "standalone/commands/edit/tests/EditFixture.h"
#include "standalone/model/AcDbPoint.h"

namespace edit_test {
namespace {

// Tests enter their entities before calling Run, since the box selects only what is already there.
// The right click ends the selection and brings up the question, which is checked before the first
// answer is typed.
class ArrayCommand : public EditFixture {
protected:
  // Selects every entity of the drawing with a box and answers the questions.
  void Run(const std::vector<const char*>& answers) {
    Start<CNcCmdArray>();
    Box(-1000, -1000, 1000, 1000);
    RClick(0, 0);
    EXPECT_EQ("<Array>Y=Rectangular Array,N=Polar Array:", LastLine());
    for (const char* a : answers) Type(a);
  }
};

// The answers are 2 rows, 3 columns, row distance 5 and column distance 10. The line in row r and
// column c thus starts at (10c, 5r), and the original is the one at (0,0).
TEST_F(ArrayCommand, RectangularCopiesComeRowByRowSkippingTheOriginal) {
  Enter({L(0, 0, 1, 0)});
  Run({"y", "2", "3", "5", "10"});
  EXPECT_FALSE(Running());
  auto lines = Lines();
  ASSERT_EQ(6u, lines.size());
  const CAcGePoint2d at[] = {{0, 0}, {10, 0}, {20, 0}, {0, 5}, {10, 5}, {20, 5}};
  for (size_t i = 0; i < lines.size(); ++i) {
    ExpectPoint(at[i], StartOf(lines[i]));
    EXPECT_NEAR(1.0, StartOf(lines[i]).DistanceTo(EndOf(lines[i])), 1e-12);
  }
  // One undo must remove all five copies and leave nothing more to undo.
  view.undo.Undo();
  EXPECT_EQ(1, Count());
  EXPECT_FALSE(view.undo.CanUndo());
}

// The limit is on entities times places, originals included: 2 x 500 = 1000 passes and creates
// 998, while 2 x 501 = 1002 is refused. With a point, 9 lines make 10 x 100 = 1000, but only the
// lines are copied: 9 x 99 = 891.
TEST_F(ArrayCommand, TheLimitIsAThousandCurves) {
  struct Case {
    const char* name;
    int curves;
    bool points;  // one point entity besides
    std::vector<const char*> answers;
    int created;  // -1: refused with the message
  } cases[] = {
      {"polar 2 x 500", 2, false, {"N", "0,0", "500", "0.5"}, 998},
      {"polar 2 x 501", 2, false, {"n", "0,0", "501", "0.5"}, -1},
      {"rectangular 10 x 10 x 10", 10, false, {"Y", "10", "10", "1", "1"}, 990},
      {"rectangular 10 x 10 x 11", 11, false, {"y", "10", "10", "1", "1"}, -1},
      {"a point counts but is not copied", 9, true, {"y", "10", "10", "1", "1"}, 891},
      {"a point tips it over", 10, true, {"y", "10", "10", "1", "1"}, -1},
  };
  for (const Case& c : cases) {
    view.db.RemoveAll();
    // A driver for each case, so the message count of one case doesn't include those before it.
    kes::ui::TestDriver d;
    for (int i = 0; i < c.curves; ++i) Enter({L(100 + i, 0, 100 + i, 0.5)});
    if (c.points) Enter({new CAcDbPoint(CAcGePoint2d(50, 50))});
    const int before = Count();
    Run(c.answers);
    EXPECT_FALSE(Running()) << c.name;
    if (c.created < 0) {
      ASSERT_EQ(1u, d.MessageBoxTexts().size()) << c.name;
      EXPECT_NE(std::string::npos, d.MessageBoxTexts()[0].find("cann't be more than 1000!")) << c.name;
      EXPECT_EQ(before, Count()) << c.name;
    } else {
      EXPECT_TRUE(d.MessageBoxTexts().empty()) << c.name;
      EXPECT_EQ(before + c.created, Count()) << c.name;
    }
  }
}

TEST_F(ArrayCommand, PolarCopiesTurnAboutTheCentre) {
  Enter({L(10, 0, 12, 0)});
  Run({"N", "0,0", "4", "90"});
  auto lines = Lines();
  ASSERT_EQ(4u, lines.size());
  const double k = 3.14159265358979323846 / 2;
  for (int i = 1; i < 4; ++i) {
    ExpectPoint(CAcGePoint2d(10 * std::cos(i * k), 10 * std::sin(i * k)), StartOf(lines[i]));
    EXPECT_NEAR(12.0, EndOf(lines[i]).DistanceTo(CAcGePoint2d(0, 0)), 1e-9);
  }
}

TEST_F(ArrayCommand, AnswersThatDoNotFitAreIgnored) {
  Enter({L(0, 0, 1, 0)});
  Start<CNcCmdArray>();
  Click(0.5, 0);
  RClick(0, 0);
  // Called directly instead of through Type so that the result can be checked: 0 for an answer not
  // taken, with the same question still standing.
  EXPECT_EQ(0, view.running->OnCommandText("x"));
  EXPECT_EQ("<Array>Y=Rectangular Array,N=Polar Array:", LastLine());
  Type("y");
  EXPECT_EQ("<Rectangular Array>Please input array rows:", LastLine());
  EXPECT_EQ(0, view.running->OnCommandText("two"));
  Esc();
  EXPECT_EQ(1, Count());
}

TEST_F(ArrayCommand, StartedAfterAMoveItAsksAtOnce) {
  Enter({L(0, 0, 1, 0)});
  CNcSelectionArray kept;
  kept.Add(Lines()[0]->m_nId);
  auto* cmd = StartKept<CNcCmdArray>(&kept);
  EXPECT_EQ(2, cmd->step);
  EXPECT_EQ("<Array>Y=Rectangular Array,N=Polar Array:", LastLine());
  // One row and two columns, 3 apart, make a single copy, so two lines in total.
  for (const char* a : {"y", "1", "2", "0", "3"}) Type(a);
  EXPECT_EQ(2, Count());
  EXPECT_EQ(0, kept.GetSize());  // the array's commit empties it
}

}  // namespace
}  // namespace edit_test
