// TCIRCLE and TLINE, checked geometrically: every circle made touches both picked entities (its
// centre one radius from a line; the sum or difference of the radii from a circle's centre) and
// every tangent line is perpendicular to both radii at its ends.
#include "standalone/commands/draw/NcCmdTangents.h"
#include "standalone/commands/draw/tests/DrawFixture.h"

namespace draw_test {
namespace {

// The distance from p to the infinite line through s and e.
double LineDistance(const CAcGePoint2d& s, const CAcGePoint2d& e, const CAcGePoint2d& p) {
  const double dx = e.x - s.x, dy = e.y - s.y;
  return std::fabs(dx * (p.y - s.y) - dy * (p.x - s.x)) / std::hypot(dx, dy);
}
// The side of the line s-e that p lies on: +1 left, -1 right.
int Side(const CAcGePoint2d& s, const CAcGePoint2d& e, const CAcGePoint2d& p) {
  return (e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x) > 0 ? 1 : -1;
}

class TangentCommandsTest : public DrawFixture {
protected:
  void AddLine(double x1, double y1, double x2, double y2) {
    view.db.Add(new CAcDbLine(CAcGePoint2d(x1, y1), CAcGePoint2d(x2, y2)));
  }
  void AddCircle(double x, double y, double r) { view.db.Add(new CAcDbCircle(CAcGePoint2d(x, y), r)); }
  // The circle a TCIRCLE made: two half arcs of one centre and radius, counter-clockwise, 0..pi and
  // pi..2pi. False when the drawing holds no such pair.
  // `before`: arcs that were in the drawing already.
  bool MadeCircle(CAcGePoint2d& centre, double& radius, size_t before = 0) {
    auto arcs = All<CAcDbArc>();
    if (arcs.size() != before + 2) return false;
    const CAcGeArc2d &a = arcs[before]->GetGeArc(), &b = arcs[before + 1]->GetGeArc();
    EXPECT_EQ(0, a.GetDirection());
    EXPECT_EQ(0, b.GetDirection());
    EXPECT_NEAR(0.0, Wrap(a.GetStartAngle()), 1e-12);
    EXPECT_NEAR(kPi, a.GetEndAngle(), 1e-12);
    EXPECT_NEAR(kPi, b.GetStartAngle(), 1e-12);
    EXPECT_NEAR(1.0, std::cos(b.GetEndAngle()), 1e-12);  // 2pi (or 0 once normalised)
    ExpectPoint(a.Center(), b.Center(), "one centre");
    EXPECT_DOUBLE_EQ(a.GetRadius(), b.GetRadius());
    centre = a.Center();
    radius = a.GetRadius();
    return true;
  }
  CNcCmdTCircle* StartPicking(double x1, double y1, double x2, double y2) {
    auto* c = Start<CNcCmdTCircle>();
    Click(x1, y1);
    Click(x2, y2);
    return c;
  }
};

TEST_F(TangentCommandsTest, TwoLinesMousePreviewTypedRadiusAndOneUndoStep) {
  AddLine(-20, 0, 20, 0);
  AddLine(0, -20, 0, 20);
  auto* c = StartPicking(15, 0, 0, 15);
  ASSERT_EQ(2, c->step);
  EXPECT_EQ("<Tangent Circle>Please input the tangent circle's radius:", LastLine());
  Move(10, 10);
  EXPECT_EQ(1, c->solutionValid);
  ExpectPoint(CAcGePoint2d(10, 10), c->centerPoint, "preview centre");
  EXPECT_NEAR(10, c->radius, 1e-9);
  Type("0.0005");  // below the point tolerance: ignored
  ASSERT_TRUE(Running());
  Type("5");
  EXPECT_FALSE(Running());
  CAcGePoint2d centre;
  double radius = 0;
  ASSERT_TRUE(MadeCircle(centre, radius));
  ExpectPoint(CAcGePoint2d(5, 5), centre, "committed centre");
  EXPECT_NEAR(5, radius, 1e-9);
  for (CAcDbLine* l : All<CAcDbLine>()) {
    EXPECT_NEAR(radius, LineDistance(l->GetStart(), l->GetEnd(), centre), 1e-9);
    EXPECT_FALSE(l->IsHighlighted());
  }
  view.undo.Undo();
  EXPECT_EQ(0u, All<CAcDbArc>().size());
  EXPECT_EQ(2u, All<CAcDbLine>().size());
}

TEST_F(TangentCommandsTest, MouseSectorsOfTwoCrossingLines) {
  AddLine(-20, -10, 20, 10);  // slope 1/2
  AddLine(-20, 20, 20, -20);  // slope -1
  const CAcGePoint2d mice[] = {{8, 1}, {0, 9}, {-8, -1}, {0, -9}, {3, -15}};
  for (const CAcGePoint2d& m : mice) {
    auto* c = StartPicking(16, 8, -16, 16);
    Move(m.x, m.y);
    ASSERT_EQ(1, c->solutionValid);
    for (CAcDbLine* l : All<CAcDbLine>()) {
      EXPECT_NEAR(c->radius, LineDistance(l->GetStart(), l->GetEnd(), c->centerPoint), 1e-9) << m.x << "," << m.y;
      // The circle lies in the mouse's sector: on the mouse's side of both lines.
      EXPECT_EQ(Side(l->GetStart(), l->GetEnd(), m), Side(l->GetStart(), l->GetEnd(), c->centerPoint));
    }
    Esc();
  }
  EXPECT_EQ(0u, All<CAcDbArc>().size());
  for (CAcDbLine* l : All<CAcDbLine>()) EXPECT_FALSE(l->IsHighlighted());
}

TEST_F(TangentCommandsTest, ParallelLinesNeverSolve) {
  AddLine(-20, 0, 20, 0);
  AddLine(-20, 10, 20, 10);
  auto* c = StartPicking(5, 0, 5, 10);
  Move(3, 5);
  EXPECT_EQ(0, c->solutionValid);
  Click(3, 5);
  Type("5");
  EXPECT_TRUE(Running());
  EXPECT_EQ("<Tangent Circle>Please input the tangent circle's radius:", LastLine());
  EXPECT_EQ(0u, All<CAcDbArc>().size());
}

TEST_F(TangentCommandsTest, PickingRules) {
  AddCircle(0, 0, 5);
  AddLine(-20, -10, 20, -10);
  AddCircle(30, 0, 5);
  auto* c = Start<CNcCmdTCircle>();
  Click(5, 0);  // a circle first: nothing
  EXPECT_EQ(0, c->step);
  EXPECT_EQ(nullptr, c->firstEntity);
  Click(50, 50);  // nothing there
  EXPECT_EQ(0, c->step);
  Click(0, -10);  // the line
  EXPECT_EQ(1, c->step);
  EXPECT_TRUE(c->firstEntity->IsHighlighted());
  Click(5, 0);  // a circle second: the tangency question
  EXPECT_EQ(3, c->step);
  EXPECT_EQ("<Tangent Circle>Please input the tangency type of circle or arc?(Y=Inscribed,N=Circumscribed)<Y>:",
            LastLine());
  Type("maybe");  // ignored
  EXPECT_EQ(3, c->step);
  Type("");  // empty is Y
  EXPECT_EQ(2, c->step);
  EXPECT_EQ(1, c->lineArcInside);
  Esc();

  // An arc and a circle: two questions, the answers kept.
  view.db.Add(new CAcDbArc(CAcGePoint2d(0, 20), 5, 0, kPi, 0));
  c = StartPicking(0, 25, 35, 0);
  EXPECT_EQ(4, c->step);
  Type("n");
  EXPECT_EQ(5, c->step);
  EXPECT_EQ("<Tangent Circle>Please input the tangency type of the second circle or arc?(Y=Inscribed,N=Circumscribed)<Y>:",
            LastLine());
  Type("Y");
  EXPECT_EQ(2, c->step);
  EXPECT_EQ(0, c->firstArcInside);
  EXPECT_EQ(1, c->secondArcInside);
}

TEST_F(TangentCommandsTest, LineAndCircleTouchFromOutsideOrInside) {
  const struct {
    const char* answer;
    CAcGePoint2d mouse;
    bool inside;  // the new circle within the given one
  } cases[] = {
      {"N", {3, 12}, false},  // above the line, beside the circle
      {"N", {3, -6}, false},  // below the line
      {"Y", {2, 2}, true},    // mouse inside the circle
      {"", {-2, 1}, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.answer) + " at " + std::to_string(k.mouse.x) + "," + std::to_string(k.mouse.y));
    view.db.RemoveAll();
    AddLine(-30, 0, 30, 0);
    AddCircle(0, 2, 4);  // crosses the line
    StartPicking(20, 0, 4, 2);
    Type(k.answer);
    Click(k.mouse.x, k.mouse.y);
    CAcGePoint2d centre;
    double radius = 0;
    ASSERT_TRUE(MadeCircle(centre, radius));
    EXPECT_NEAR(radius, LineDistance(CAcGePoint2d(-30, 0), CAcGePoint2d(30, 0), centre), 1e-9);
    EXPECT_EQ(Side(CAcGePoint2d(-30, 0), CAcGePoint2d(30, 0), k.mouse),
              Side(CAcGePoint2d(-30, 0), CAcGePoint2d(30, 0), centre));
    const double d = centre.DistanceTo(CAcGePoint2d(0, 2));
    if (k.inside) {
      EXPECT_NEAR(4 - radius, d, 1e-9);
      EXPECT_LE(radius, 4);
    } else {
      EXPECT_NEAR(4 + radius, d, 1e-9);
    }
  }
}

TEST_F(TangentCommandsTest, TwoCirclesByTheirAnswers) {
  const struct {
    const char *first, *second;
    CAcGePoint2d mouse;
    const char* typed;  // a radius, or nullptr for the mouse
  } cases[] = {
      {"N", "N", {10, 9}, nullptr},  {"N", "N", {10, -2}, "9"},   {"Y", "Y", {10, 14}, nullptr},
      {"Y", "N", {3, 12}, nullptr},  {"N", "Y", {18, 13}, nullptr}, {"Y", "Y", {10, 3}, "20"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.first) + k.second + (k.typed ? k.typed : ""));
    view.db.RemoveAll();
    AddCircle(0, 0, 3);
    view.db.Add(new CAcDbArc(CAcGePoint2d(20, 0), 2, 0, kPi, 0));
    auto* c = Start<CNcCmdTCircle>();
    Click(20, 2);  // the arc first
    Click(0, 3);   // then the circle
    ASSERT_EQ(4, c->step);
    Type(k.first);
    Type(k.second);
    ASSERT_EQ(2, c->step);
    Move(k.mouse.x, k.mouse.y);
    if (k.typed) Type(k.typed);
    else Click(k.mouse.x, k.mouse.y);
    CAcGePoint2d centre;
    double radius = 0;
    ASSERT_TRUE(MadeCircle(centre, radius, 1));
    if (k.typed) {
      EXPECT_NEAR(std::atof(k.typed), radius, 1e-9);
    }
    // first = the arc at (20,0) r 2, second = the circle at the origin r 3.
    const double d1 = centre.DistanceTo(CAcGePoint2d(20, 0)), d2 = centre.DistanceTo(CAcGePoint2d(0, 0));
    EXPECT_NEAR(*k.first == 'Y' ? radius - 2 : radius + 2, d1, 1e-9);
    EXPECT_NEAR(*k.second == 'Y' ? radius - 3 : radius + 3, d2, 1e-9);
  }
}

TEST_F(TangentCommandsTest, TangentLineOuterAndInner) {
  AddCircle(0, 0, 1);
  AddCircle(10, 0, 1);
  const struct {
    CAcGePoint2d second;
    bool inner;
  } cases[] = {{{10, 1}, false}, {{10, -1}, true}, {{11, 0}, true}};  // on the line of centres: inner
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.second.x) + "," + std::to_string(k.second.y));
    auto* c = Start<CNcCmdTLine>();
    EXPECT_EQ("<Circle common tangent>Please select the first circle or arc:", LastLine());
    Click(0, 1);
    ASSERT_EQ(2, c->step);
    EXPECT_EQ("<Circle common tangent>Please select the second circle or arc:", LastLine());
    EXPECT_EQ(0, c->OnCommandText("5"));  // typed answers are refused
    Move(k.second.x, k.second.y);
    EXPECT_EQ(1, c->lineValid);
    Click(k.second.x, k.second.y);
    EXPECT_FALSE(Running());
    auto lines = All<CAcDbLine>();
    ASSERT_EQ(1u, lines.size());
    const CAcGePoint2d s = lines[0]->GetStart(), e = lines[0]->GetEnd();
    EXPECT_NEAR(1, s.DistanceTo(CAcGePoint2d(0, 0)), 1e-9);
    EXPECT_NEAR(1, e.DistanceTo(CAcGePoint2d(10, 0)), 1e-9);
    // Perpendicular to both radii.
    const CAcGeVector2d dir = e - s, r1 = s - CAcGePoint2d(0, 0), r2 = e - CAcGePoint2d(10, 0);
    EXPECT_NEAR(0, dir.x * r1.x + dir.y * r1.y, 1e-9);
    EXPECT_NEAR(0, dir.x * r2.x + dir.y * r2.y, 1e-9);
    if (k.inner) {
      EXPECT_GT(s.y, 0);  // starts near the first pick
      EXPECT_LT(e.y, 0);  // crosses between the circles
    } else {
      ExpectPoint(CAcGePoint2d(0, 1), s, "outer start");
      ExpectPoint(CAcGePoint2d(10, 1), e, "outer end");
    }
    view.undo.Undo();
    EXPECT_EQ(0u, All<CAcDbLine>().size());
  }
}

TEST_F(TangentCommandsTest, TangentLineImpossibleCases) {
  AddCircle(0, 0, 5);
  AddCircle(1, 0, 1);  // inside the first
  const struct {
    const char* name;
    CAcGePoint2d first, second;
  } cases[] = {
      {"the same circle twice", {0, 5}, {-5, 0}},
      {"one circle inside the other, picks on one side", {0, 5}, {1, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto* c = Start<CNcCmdTLine>();
    Click(k.first.x, k.first.y);
    ASSERT_EQ(2, c->step);
    Move(k.second.x, k.second.y);
    EXPECT_EQ(0, c->lineValid);
    Click(k.second.x, k.second.y);
    EXPECT_TRUE(Running());
    EXPECT_EQ("<Circle common tangent>Please select the second circle or arc:", LastLine());
    c->OnRButtonDown(0, 0, 0);
    EXPECT_FALSE(Running());
    EXPECT_EQ("<Circle common tangent>Please select the second circle or arc:*Cancel*", view.lines[view.lines.size() - 2]);
  }
  EXPECT_EQ(0u, All<CAcDbLine>().size());
}

}  // namespace
}  // namespace draw_test
