// The partial re-cut jig: the stretch stored from the nearer to the farther point whatever the
// pick order, the records of the dialog in the path and in the settings, and an end point on the
// tab (refused on an outline, shrinking the tab of an inner hole).
#include <string>

#include "plugin/commands/edit/CmdEditPartialEdit.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"

class PartialEdit : public EditJigFixture {
 public:
  void AcceptDialog() {
    driver->OnDialog([](kes::ui::DialogAccess& d) {
      EXPECT_EQ("局部修刀加工参数设置", d.Caption());
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
  }
};

// Start at 70 % of the square's contour, end at 20 %: stored from 20 % to 70 %.
TEST_F(PartialEdit, StretchOrderedAlongTheContour) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  AcceptDialog();
  Script({"4,20", "16,0", ""});
  CCmdEditPath_PartialEdit jig;
  jig.RunCommand();
  EXPECT_NEAR(0.2, jig.m_doRangePercent[0][0], 1e-9);
  EXPECT_NEAR(0.7, jig.m_doRangePercent[0][1], 1e-9);
  CAcDbPath* p = jig.m_listTouched.GetHead();
  EXPECT_TRUE(p->m_bPartialEdit);
  EXPECT_LT(p->m_ptPartialEditStart.distanceTo(AcGePoint3d(16, 0, 0)), 1e-9);
  EXPECT_LT(p->m_ptPartialEditEnd.distanceTo(AcGePoint3d(4, 20, 0)), 1e-9);
  EXPECT_EQ(0, p->m_nPartialEditTimes);
  (void)id;
  char text[16] = {};
  GetPrivateProfileString("PartialEditParam", "m_nTimes", "", text, sizeof text, GetVoskArxIniPath());
  EXPECT_STREQ("0", text);
}

// An end point within the last tab width of the contour.
TEST_F(PartialEdit, EndPointOnTheTab) {
  const struct {
    bool innerHole;
    double tabAfter;
    size_t refusals;
  } cases[] = {{false, 1.0, 1}, {true, 0.5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.innerHole);
    TearDown();
    SetUp();
    const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20), [&](CAcDbPath& p) {
      p.m_GY_doTaiJie = 1.0;
      p.m_GY_bIsNeiKong = c.innerHole;
    });
    AcceptDialog();
    Script({"8,0", "0,0.5", "", ""});
    {
      CCmdEditPath_PartialEdit jig;
      jig.RunCommand();
      EXPECT_EQ(c.innerHole ? 1 : 0, jig.m_bHasRange[0]);
    }
    EXPECT_EQ(c.refusals, Count(Output(), "\n*修刀终点 在台阶轨迹上,请重新选择*"));
    CAcDbPath* p = Open(id);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(c.tabAfter, p->m_GY_doTaiJie, 1e-9);
    EXPECT_EQ(c.innerHole, p->m_bPartialEdit);
    p->close();
  }
}
