// The pass contour builders: the working copy's side per pass count, the leads around it, the
// points they move, and what a failed lead leaves behind.
#include <gtest/gtest.h>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/legacy/CmdKVCreatePath.h"
#include "plugin/legacy/tests/LegacyTestUtil.h"

using namespace legtest;

namespace {

CPoint2d Xy(const AcGePoint3d& p) { return {p.x, p.y}; }

class LegacyBuilder : public ::testing::Test {
 protected:
  kes::ui::TestDriver driver;
  CCmdKVCreatePath cmd;

  // A counter-clockwise 10 mm square starting at (0, 0); threading point inside.
  void Square() {
    Polygon(cmd.m_lstChain, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    cmd.m_ptThread = AcGePoint3d(5, 5, 0);
    cmd.m_ptRetreat = cmd.m_ptThread;
  }
  // An open L: (0,0) -> (10,0) -> (10,10).
  void OpenL() {
    cmd.m_lstChain.AddTail(Line(0, 0, 10, 0));
    cmd.m_lstChain.AddTail(Line(10, 0, 10, 10));
    cmd.m_ptThread = AcGePoint3d(0, 5, 0);
    cmd.m_ptRetreat = AcGePoint3d(5, 10, 0);
  }
  CEntity* PathAt(int i) { return cmd.m_lstPath.GetAt(cmd.m_lstPath.FindIndex(i)); }
};

TEST_F(LegacyBuilder, PassCountChoosesTheSideOfTheWorkingCopy) {
  struct Row {
    int passes, side;
    CPoint2d entry;  // the offset square's first corner
  } rows[] = {
      {1, -1, {0.2, 0.2}},    // left of a counter-clockwise square: inside
      {2, -1, {-0.2, -0.2}},  // the second pass runs on the other side
      {3, -1, {0.2, 0.2}},
      {2, 1, {0.2, 0.2}},
      {1, 0, {0, 0}},         // no compensation: the contour as it is
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.passes << " passes, side " << r.side);
    legacy::DeleteEntList(cmd.m_lstChain);
    legacy::DeleteEntList(cmd.m_lstPath);
    Square();
    cmd.m_nLeadType = 0;
    ASSERT_TRUE(cmd.Build_InnerHoleContour(r.passes, r.side, 0.2, 1));
    ASSERT_EQ(cmd.m_lstPath.GetCount(), 6);
    EXPECT_LT(Xy(cmd.m_ptEntry).DistanceTo(r.entry), 1e-12);
    EXPECT_LT(Xy(cmd.m_ptCutOut).DistanceTo(r.entry), 1e-12);
    // Threading point -> entry, the closed contour, entry -> threading point, in one run.
    EXPECT_LT(MaxGap(cmd.m_lstPath, true), 1e-12);
    EXPECT_LT(StartOf(PathAt(0)).DistanceTo({5, 5}), 1e-12);
    EXPECT_LT(EndOf(PathAt(0)).DistanceTo(r.entry), 1e-12);
    EXPECT_LT(EndOf(PathAt(4)).DistanceTo(r.entry), 1e-12);
    EXPECT_LT(EndOf(PathAt(5)).DistanceTo({5, 5}), 1e-12);
    EXPECT_LT(Xy(cmd.m_ptThread).DistanceTo({5, 5}), 1e-12);  // a straight lead leaves it alone
  }
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(LegacyBuilder, OuterBuilderBehavesAsTheInnerOne) {
  Square();
  cmd.m_nLeadType = 0;
  ASSERT_TRUE(cmd.Build_OuterContour(1, 0, 1, 1, 0.3, 1));
  EXPECT_LT(Xy(cmd.m_ptEntry).DistanceTo({-0.3, -0.3}), 1e-12);
  EXPECT_EQ(cmd.m_lstPath.GetCount(), 6);
}

TEST_F(LegacyBuilder, TeardropLeadMovesTheThreadingPointToItsApex) {
  Square();
  cmd.m_nLeadType = 1;
  driver.Push("");
  driver.Push("");
  ASSERT_TRUE(cmd.Build_InnerHoleContour(1, -1, 0.2, 1));
  EXPECT_LT(MaxGap(cmd.m_lstPath, true), 1e-9);
  // Entry (0.2, 0.2), contour leaving along +x, the apex above it: r + r / sin 15 degrees.
  EXPECT_NEAR(cmd.m_ptThread.x, 0.2, 1e-9);
  EXPECT_NEAR(cmd.m_ptThread.y, 0.2 + 0.2 + 0.2 / std::sin(15 * M_PI / 180), 1e-9);
  EXPECT_LT(StartOf(PathAt(0)).DistanceTo(Xy(cmd.m_ptThread)), 1e-12);
  EXPECT_LT(EndOf(cmd.m_lstPath.GetTail()).DistanceTo(Xy(cmd.m_ptThread)), 1e-12);
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(LegacyBuilder, CancelledLeadDiscardsChainAndPath) {
  Square();
  cmd.m_lstPath.AddTail(Line(50, 50, 60, 60));  // a path built before
  cmd.m_nLeadType = 3;
  driver.Push("<esc>");
  driver.Push("%answer ok");
  EXPECT_FALSE(cmd.Build_InnerHoleContour(1, -1, 0.2, 1));
  ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "请重新选择特殊引线的参数");
  EXPECT_TRUE(cmd.m_lstChain.IsEmpty());
  EXPECT_TRUE(cmd.m_lstPath.IsEmpty());
}

TEST_F(LegacyBuilder, PassCountsOutsideOneToSevenAreRefused) {
  for (int passes : {0, 8, -1}) {
    Square();
    EXPECT_FALSE(cmd.Build_InnerHoleContour(passes, -1, 0.2, 1));
    EXPECT_FALSE(cmd.Build_OpenContour(passes, -1, 0.2, 0));
    EXPECT_EQ(cmd.m_lstChain.GetCount(), 4) << "the chain is kept";
    EXPECT_TRUE(cmd.m_lstPath.IsEmpty());
    legacy::DeleteEntList(cmd.m_lstChain);
  }
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(LegacyBuilder, OpenContourAlwaysGetsSemicircles) {
  OpenL();
  cmd.m_nLeadType = 0;
  for (int i = 0; i < 4; ++i) driver.Push("");
  ASSERT_TRUE(cmd.Build_OpenContour(1, 1, 0.2, 0));
  EXPECT_EQ(cmd.m_nLeadType, 2);
  ASSERT_EQ(driver.Prompts().size(), 4u);
  EXPECT_EQ(driver.Prompts()[2], "\n半圆形引线参数设置: 请输入圆弧半径(mm) :<0.200000>");
  // Offset right of (0,0)->(10,0)->(10,10): the corner at (10.2, -0.2).
  EXPECT_LT(Xy(cmd.m_ptEntry).DistanceTo({0, -0.2}), 1e-12);
  EXPECT_LT(Xy(cmd.m_ptCutOut).DistanceTo({10.2, 10}), 1e-12);
  // Stem, half circle, two contour lines, half circle, stem: one continuous run.
  ASSERT_EQ(cmd.m_lstPath.GetCount(), 6);
  EXPECT_LT(MaxGap(cmd.m_lstPath, false), 1e-12);
  EXPECT_EQ(PathAt(1)->m_nType, ENT_ARC);
  EXPECT_EQ(PathAt(4)->m_nType, ENT_ARC);
  // The threading point moved onto the entry's normal, 2.4 mm away; the retreat point likewise
  // from the cut-out point; the exit's half circle leaves along the contour's final direction.
  EXPECT_LT(Xy(cmd.m_ptThread).DistanceTo({0, -0.2 + 2.4}), 1e-12);
  EXPECT_LT(Xy(cmd.m_ptRetreat).DistanceTo({10.2 - 2.4, 10}), 1e-12);
  EXPECT_LT(StartOf(PathAt(0)).DistanceTo(Xy(cmd.m_ptThread)), 1e-12);
  EXPECT_LT(EndOf(PathAt(5)).DistanceTo(Xy(cmd.m_ptRetreat)), 1e-12);
  EXPECT_LT(DirGap(TrueStartDir(PathAt(4)), {0, 1}), 1e-9);
  EXPECT_LT(DirGap(TrueEndDir(PathAt(1)), {1, 0}), 1e-9);
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(LegacyBuilder, OpenContourFailingAtTheExitShowsNothing) {
  OpenL();
  driver.Push("");
  driver.Push("");
  driver.Push("<esc>");
  EXPECT_FALSE(cmd.Build_OpenContour(1, 1, 0.2, 0));
  EXPECT_TRUE(cmd.m_lstChain.IsEmpty());
  EXPECT_TRUE(cmd.m_lstPath.IsEmpty());
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

}  // namespace
