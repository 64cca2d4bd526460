// The lead path command: the reference direction and its two normals, the side picked (object
// snap off during the pick and restored on every way out), what the path takes, and the ways out
// that leave it unchanged.
#include <cmath>
#include <string>

#include "plugin/commands/edit/CmdEditLeadPath.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// The reference direction: the mean tangent of a closed contour (ends closer than 0.001), the
// start tangent of an open one; its left normal (-dy, dx) and right normal (dy, -dx).
TEST(LeadReferenceDirection, ClosedAndOpenContours) {
  const struct {
    double ex, ey;  // end point; the start is (0, 0), tangents (1, 0) and (0, 1)
    double dx, dy;
  } cases[] = {
      {0.0, 0.0, 0.5, 0.5},
      {0.0005, 0.0, 0.5, 0.5},
      {0.001, 0.0, 1.0, 0.0},
      {10.0, 3.0, 1.0, 0.0},
  };
  for (const auto& c : cases) {
    double dx = 0, dy = 0;
    LeadReferenceDirection(0, 0, c.ex, c.ey, 1, 0, 0, 1, dx, dy);
    EXPECT_DOUBLE_EQ(c.dx, dx) << c.ex;
    EXPECT_DOUBLE_EQ(c.dy, dy) << c.ex;
  }
  double dx = 0, dy = 0;
  LeadReferenceDirection(0, 0, 0, 0, 1, 0, 0, 1, dx, dy);
  // The two candidates offered: (-0.5, 0.5) and (0.5, -0.5), each at right angles to d.
  EXPECT_DOUBLE_EQ(-0.5, -dy);
  EXPECT_DOUBLE_EQ(0.5, dx);
  EXPECT_DOUBLE_EQ(0.0, (-dy) * dx + dx * dy);
}

class EditLead : public EditJigFixture {
 protected:
  int Osmode() {
    resbuf rb{};
    acedGetVar("OSMODE", &rb);
    return rb.resval.rint;
  }
  void SetOsmode(int v) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = short(v);
    acedSetVar("OSMODE", &rb);
  }
};

// The square starts at (0, 0) going right and ends coming down: the reference direction is
// (0.5, -0.5). A click up-right is its left normal (-1), down-left its right normal (+1). The
// path takes the shape, sizes and half the typed angle; type "无" still marks a special lead.
TEST_F(EditLead, SidePickedAndValuesWritten) {
  const struct {
    const char* button;  // shape button id as text
    int button_id, type;
    const char* toward;
    int side;
    double length, angle, radius;  // typed into the pendulum's fields; the defaults otherwise
  } cases[] = {{"146", 146, 3, "5,5", -1, 4, 50, 3}, {"157", 157, 0, "-5,-5", 1, 5, 60, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
    SetOsmode(7);
    Script({"10,0"});
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      ASSERT_EQ(110u, d.TemplateId());
      ASSERT_TRUE(d.Click(c.button_id, nullptr));
      if (c.type == 3) {
        ASSERT_TRUE(d.SetText(155, "50", nullptr));
        ASSERT_TRUE(d.SetText(156, "4", nullptr));
        ASSERT_TRUE(d.SetText(141, "3", nullptr));
      }
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    Script({c.toward});
    CCmdEditLeadPath().RunCommand();
    EXPECT_EQ(7, Osmode());
    CAcDbPath* p = Open(id);
    ASSERT_NE(p, nullptr) << Output();
    EXPECT_EQ(1, p->m_nTechnicType);
    EXPECT_EQ(c.type, p->m_nLeadPathType);
    EXPECT_EQ(c.side, p->m_nLeadPath_Right) << Output();
    EXPECT_NEAR(c.angle / 2 * kPi / 180, p->m_doLeadPath_Angle, 1e-12);
    EXPECT_DOUBLE_EQ(c.length, p->m_doLeadPath_Length);
    EXPECT_DOUBLE_EQ(c.radius, p->m_doLeadPath_Radius);
    EXPECT_FALSE(Tracks(*p).empty());
    p->close();
  }
  EXPECT_EQ(2, LogCounter("引线设置:"));
}

// Esc at the selection, Cancel in the dialog, Esc in the side pick: the path keeps its lead
// values, object snap is as before and an exit is counted each time.
TEST_F(EditLead, WaysOutLeaveThePath) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20), [](CAcDbPath& p) { p.m_nLeadPath_Right = 0; });
  SetOsmode(5);
  Script({"<esc>"});
  CCmdEditLeadPath().RunCommand();
  Script({"10,0"});
  driver->OnDialog([](kes::ui::DialogAccess& d) { ASSERT_TRUE(d.Click(IDCANCEL, nullptr)); });
  CCmdEditLeadPath().RunCommand();
  Script({"10,0"});
  driver->OnDialog([](kes::ui::DialogAccess& d) { ASSERT_TRUE(d.Click(IDOK, nullptr)); });
  Script({"<esc>"});
  CCmdEditLeadPath().RunCommand();
  EXPECT_EQ(5, Osmode());
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(0, p->m_nTechnicType);
  EXPECT_EQ(0, p->m_nLeadPath_Right);
  p->close();
  EXPECT_EQ(3, LogCounter("失败或退出次数:"));
}
}  // namespace
