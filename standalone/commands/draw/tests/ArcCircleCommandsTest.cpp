// The arc and circle commands, checked geometrically: centre, radius, and the defining points on
// the made curve in the stated sense of travel.
#include "standalone/commands/draw/NcCmdArcs.h"
#include "standalone/commands/draw/NcCmdCircles.h"
#include "standalone/commands/draw/tests/DrawFixture.h"

namespace draw_test {
namespace {

class ArcCircleCommandsTest : public DrawFixture {
protected:
  std::vector<CAcGeArc2d> Arcs() const {
    std::vector<CAcGeArc2d> out;
    for (CAcDbArc* a : All<CAcDbArc>()) out.push_back(a->GetGeArc());
    return out;
  }
  std::vector<CAcGeCircle2d> Circles() const {
    std::vector<CAcGeCircle2d> out;
    for (CAcDbCircle* c : All<CAcDbCircle>()) out.push_back(c->GetGeCircle());
    return out;
  }
};

TEST_F(ArcCircleCommandsTest, ThreePointArcs) {
  struct Case {
    CAcGePoint2d p1, p2, p3;
    int clockwise;
    CAcGePoint2d centre;
    double radius;
  } cases[] = {
      {{0, 0}, {1, 1}, {2, 0}, 1, {1, 0}, 1},
      {{2, 0}, {1, 1}, {0, 0}, 0, {1, 0}, 1},
      {{0, 0}, {1, -1}, {2, 0}, 0, {1, 0}, 1},
      {{5, 0}, {0, 5}, {-5, 0}, 0, {0, 0}, 5},
  };
  for (const Case& c : cases) {
    view.db.RemoveAll();
    Start<CNcCmdArc3P>();
    Click(c.p1.x, c.p1.y);
    Move(c.p2.x + 3, c.p2.y);
    Click(c.p2.x, c.p2.y);
    Move(c.p3.x + 1, c.p3.y);
    Click(c.p3.x, c.p3.y);
    EXPECT_FALSE(Running());
    auto arcs = Arcs();
    ASSERT_EQ(1u, arcs.size());
    const CAcGeArc2d& a = arcs[0];
    ExpectPoint(c.centre, a.Center(), "centre");
    EXPECT_NEAR(c.radius, a.GetRadius(), 1e-9);
    EXPECT_EQ(c.clockwise, a.GetDirection());
    CAcGePoint2d s, e;
    a.GetPointAtAngle(a.GetStartAngle(), s);
    a.GetPointAtAngle(a.GetEndAngle(), e);
    ExpectPoint(c.p1, s, "from the first point");
    ExpectPoint(c.p3, e, "to the third");
    EXPECT_TRUE(OnArc(a, c.p2)) << "through the second";
  }
}

TEST_F(ArcCircleCommandsTest, ThreePointArcAnglesAndRefusedCloseSecondPoint) {
  Start<CNcCmdArc3P>();
  Type("0,0");
  Type("0.05,0");  // not more than 0.1 away: the step stays
  EXPECT_EQ("<3P arc>Please input the second point:", LastLine());
  Type("1,1");
  Type("2,0");
  auto a = Arcs().at(0);
  EXPECT_NEAR(kPi, a.GetStartAngle(), 1e-9);
  EXPECT_NEAR(0.0, Wrap(a.GetEndAngle() + 1e-12) - 1e-12, 1e-9);
  EXPECT_EQ(1, a.GetDirection());
}

TEST_F(ArcCircleCommandsTest, StartEndRadiusArcs) {
  Start<CNcCmdArcSER>();
  Click(0, 0);
  Click(8, 0);
  EXPECT_EQ("<start,end,radius>(space-key can change the direction)Anticlockwise arc,Please input the radius:", LastLine());
  // Half the chord is 4: a radius of 3 is refused with a message and asked again.
  Type("3");
  EXPECT_EQ(std::vector<std::string>{"Calc the arc that Use the input radius error! Please input a valid radius."},
            driver.MessageBoxTexts());
  ASSERT_TRUE(Running());
  EXPECT_EQ(3, view.running->step);
  Type("5");
  EXPECT_FALSE(Running());
  auto arcs = Arcs();
  ASSERT_EQ(2u, arcs.size());
  const CAcGePoint2d centres[] = {{4, 3}, {4, -3}}, middles[] = {{4, -2}, {4, -8}};
  for (int i = 0; i < 2; ++i) {
    const CAcGeArc2d& a = arcs[i];
    EXPECT_EQ(0, a.GetDirection()) << i;  // counter-clockwise
    ExpectPoint(centres[i], a.Center(), "centre");
    EXPECT_NEAR(5.0, a.GetRadius(), 1e-9);
    CAcGePoint2d s, e;
    a.GetPointAtAngle(a.GetStartAngle(), s);
    a.GetPointAtAngle(a.GetEndAngle(), e);
    ExpectPoint(CAcGePoint2d(0, 0), s, "start");
    ExpectPoint(CAcGePoint2d(8, 0), e, "end");
    EXPECT_TRUE(OnArc(a, middles[i])) << i;
  }
  EXPECT_EQ(1, view.undo.CanUndo());
  view.undo.Undo();
  EXPECT_TRUE(Entities().empty());  // both arcs are one step
}

TEST_F(ArcCircleCommandsTest, StartEndRadiusDirectionAndMouse) {
  Start<CNcCmdArcSER>();
  Type("0,0");
  Type("10,0");
  const std::string ccw = LastLine();
  Type("");
  EXPECT_EQ("<start,end,radius>(space-key can change the direction)clockwise arc,Please input the radius:", LastLine());
  Type("x");
  EXPECT_EQ(ccw, LastLine());
  Type("");
  // Clockwise: a chord of exactly twice the radius gives the same half circle twice.
  Type("5");
  auto arcs = Arcs();
  ASSERT_EQ(2u, arcs.size());
  for (const auto& a : arcs) {
    EXPECT_EQ(1, a.GetDirection());
    ExpectPoint(CAcGePoint2d(5, 0), a.Center());
    EXPECT_TRUE(OnArc(a, CAcGePoint2d(5, 5)));  // clockwise from (0,0) to (10,0) runs over the top
  }
  // The mouse shapes the arc; closer than 0.01 to the chord it changes nothing; a click makes it.
  view.db.RemoveAll();
  auto* cmd = Start<CNcCmdArcSER>();
  Type("0,0");
  Type("10,0");
  Move(5, -5);
  EXPECT_NEAR(5.0, cmd->radius, 1e-9);
  Move(5, 0);
  EXPECT_NEAR(5.0, cmd->radius, 1e-9);
  Click(5, -2);
  auto made = Arcs();
  ASSERT_EQ(1u, made.size());
  EXPECT_EQ(0, made[0].GetDirection());
  EXPECT_TRUE(OnArc(made[0], CAcGePoint2d(5, -2)));
  EXPECT_NEAR(7.25, made[0].GetRadius(), 1e-9);  // (25 + 4) / 4
}

TEST_F(ArcCircleCommandsTest, StartCentreAngleAndStartCentreEnd) {
  struct Case {
    const char* command;
    std::vector<const char*> answers;
    int clockwise;
    double startAngle, endAngle;
    CAcGePoint2d through;  // a point the arc passes
  } cases[] = {
      {"SCA", {"10,0", "0,0", "90"}, 1, 0, 3 * kPi / 2, {std::sqrt(50.0), -std::sqrt(50.0)}},
      {"SCA", {"10,0", "0,0", "", "90"}, 0, 0, 3 * kPi / 2, {-10, 0}},
      {"SCA", {"10,0", "0,0", "x", "y", "45"}, 1, 0, 7 * kPi / 4, {10 * std::cos(kPi / 8), -10 * std::sin(kPi / 8)}},
      {"SCE", {"10,0", "0,0", "0,3"}, 1, 0, kPi / 2, {0, -10}},
      {"SCE", {"10,0", "0,0", "", "0,3"}, 0, 0, kPi / 2, {std::sqrt(50.0), std::sqrt(50.0)}},
  };
  for (const Case& c : cases) {
    view.db.RemoveAll();
    if (std::string(c.command) == "SCA") Start<CNcCmdArcSCA>();
    else Start<CNcCmdArcSCE>();
    for (const char* a : c.answers) {
      Move(-7, 2);  // previews follow the mouse; the typed answers decide
      Type(a);
    }
    EXPECT_FALSE(Running()) << c.command;
    auto arcs = Arcs();
    ASSERT_EQ(1u, arcs.size());
    const CAcGeArc2d& a = arcs[0];
    ExpectPoint(CAcGePoint2d(0, 0), a.Center(), c.command);
    EXPECT_NEAR(10.0, a.GetRadius(), 1e-9);
    EXPECT_EQ(c.clockwise, a.GetDirection()) << c.command;
    EXPECT_NEAR(c.startAngle, a.GetStartAngle(), 1e-9) << c.command;
    EXPECT_NEAR(c.endAngle, a.GetEndAngle(), 1e-9) << c.command;
    EXPECT_TRUE(OnArc(a, c.through)) << c.command;
  }
}

TEST_F(ArcCircleCommandsTest, StartCentreAngleByAClick) {
  auto* cmd = Start<CNcCmdArcSCA>();
  Click(10, 0);
  Click(10, 0);  // a centre on the start point: the centre step stays
  EXPECT_EQ(2, cmd->step);
  Click(0, 0);
  Move(3, 8);
  Click(0, 10);
  auto arcs = Arcs();
  ASSERT_EQ(1u, arcs.size());
  EXPECT_EQ(1, arcs[0].GetDirection());
  EXPECT_NEAR(kPi / 2, arcs[0].GetEndAngle(), 1e-9);
  EXPECT_TRUE(OnArc(arcs[0], CAcGePoint2d(-10, 0)));  // clockwise the long way round
  EXPECT_FALSE(OnArc(arcs[0], CAcGePoint2d(std::sqrt(50.0), std::sqrt(50.0))));
}

TEST_F(ArcCircleCommandsTest, CircleRadiusDiameterAndRefusedSizes) {
  struct Case {
    std::vector<const char*> answers;
    double radius;  // 0: no circle
  } cases[] = {
      {{"0,0", "", "10"}, 5},
      {{"0,0", "", "", "10"}, 10},
      {{"0,0", "2.5"}, 2.5},
      {{"0,0", "0"}, 0},        // refused: the step stays
      {{"0,0", "0.0005"}, 0},
      {{"0,0", "-3"}, 0},
      {{"0,0", "", "0.001"}, 0},  // a diameter of 0.001 is a radius below the tolerance
      {{"0,0", "0.001"}, 0.001},
      {{"0,0", "nan"}, 0},       // no number: the step asks again
      {{"0,0", "inf"}, 0},
      {{"0,0", "abc"}, 0},
      {{"0,0", "", "nan"}, 0},
      {{"0,0", "nan", "3"}, 3},  // ... and takes the next answer
  };
  for (const Case& c : cases) {
    view.db.RemoveAll();
    Start<CNcCmdCircle>();
    size_t asked = 0;
    for (const char* a : c.answers) {
      asked = view.lines.size();
      Type(a);
    }
    auto circles = Circles();
    if (c.radius == 0) {
      EXPECT_TRUE(Running()) << c.answers.back();
      EXPECT_TRUE(circles.empty()) << c.answers.back();
      // The refused answer is followed by the step's prompt once more.
      const bool diameter = c.answers.size() > 2 && std::string(c.answers[1]).empty();
      EXPECT_GT(view.lines.size(), asked) << c.answers.back();
      EXPECT_EQ(diameter ? "<Circle>Please input diameter:" : "<Circle>Please input radius:", LastLine()) << c.answers.back();
      view.EndCommand();
      continue;
    }
    EXPECT_FALSE(Running());
    ASSERT_EQ(1u, circles.size());
    ExpectPoint(CAcGePoint2d(0, 0), circles[0].Center());
    EXPECT_NEAR(c.radius, circles[0].GetRadius(), 1e-12);
  }
}

TEST_F(ArcCircleCommandsTest, CircleClicksLastPointAndRightButton) {
  // A click in the diameter step does nothing; in the radius step it gives the circle through it.
  Start<CNcCmdCircle>();
  Click(1, 1);
  Type("");
  Click(4, 5);
  EXPECT_TRUE(Running());
  Type("");
  Move(2, 2);
  Click(4, 5);
  ASSERT_EQ(1u, Circles().size());
  EXPECT_NEAR(5.0, Circles()[0].GetRadius(), 1e-9);
  // An empty first answer takes the last point, the previous centre (a radius click is no point).
  Start<CNcCmdCircle>();
  Type("");
  Type("1");
  ExpectPoint(CAcGePoint2d(1, 1), Circles().back().Center());
  // The right button ends CIRCLE silently and does nothing in CIRCLE2P.
  Start<CNcCmdCircle>();
  view.running->OnRButtonDown(0, 0, 0);
  EXPECT_FALSE(Running());
  EXPECT_EQ("Command:", LastLine());
  Start<CNcCmdCircle2P>();
  view.running->OnRButtonDown(0, 0, 0);
  EXPECT_TRUE(Running());
  view.EndCommand();
}

TEST_F(ArcCircleCommandsTest, TwoAndThreePointCircles) {
  struct Case {
    bool threePoints;
    std::vector<const char*> answers;
    CAcGePoint2d centre;
    double radius;
    std::vector<CAcGePoint2d> through;
  } cases[] = {
      {false, {"-2,1", "4,1"}, {1, 1}, 3, {{-2, 1}, {4, 1}}},
      {false, {"0,0", "0.0005,0", "0,2"}, {0, 1}, 1, {{0, 0}, {0, 2}}},  // too close: refused first
      {true, {"0,0", "1,1", "2,0"}, {1, 0}, 1, {{0, 0}, {1, 1}, {2, 0}}},
      {true, {"0,0", "1,0", "2,0"}, {1, 0}, 1, {{0, 0}, {2, 0}}},  // collinear: first and third span it
      {true, {"3,0", "0,3", "-3,0"}, {0, 0}, 3, {{3, 0}, {0, 3}, {-3, 0}}},
  };
  for (const Case& c : cases) {
    view.db.RemoveAll();
    if (c.threePoints) Start<CNcCmdCircle3P>();
    else Start<CNcCmdCircle2P>();
    for (const char* a : c.answers) {
      Move(7, 7);
      Type(a);
    }
    EXPECT_FALSE(Running()) << c.answers[0];
    auto circles = Circles();
    ASSERT_EQ(1u, circles.size());
    ExpectPoint(c.centre, circles[0].Center(), c.answers[0]);
    EXPECT_NEAR(c.radius, circles[0].GetRadius(), 1e-9);
    for (const CAcGePoint2d& p : c.through) EXPECT_NEAR(c.radius, p.DistanceTo(circles[0].Center()), 1e-9);
  }
  // An empty second answer cancels CIRCLE2P.
  Start<CNcCmdCircle2P>();
  Type("1,1");
  Type("");
  EXPECT_FALSE(Running());
  EXPECT_EQ("<2P Circle>Please input the second point:*Cancel*", view.lines[view.lines.size() - 2]);
}

}  // namespace
}  // namespace draw_test
