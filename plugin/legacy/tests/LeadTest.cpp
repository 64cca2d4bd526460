// Lead shapes: the points the Parts give, continuity, arcs on their circles, tangency to the
// contour at the entry point; and the prompting dispatch answered through the UI test driver.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/legacy/CmdKVCreatePath.h"
#include "plugin/legacy/EntLead.h"
#include "plugin/legacy/tests/LegacyTestUtil.h"

using namespace legtest;

namespace {

const double kDeg = M_PI / 180;

// A lead-in and a lead-out that make one continuous run: wire start -> entry point -> wire
// start, each arc on its circle, arriving at and leaving the entry point along the contour.
void ExpectSoundLead(const CEntList& in, const CEntList& out, const CPoint2d& entry, const CVector2d& dir) {
  // The head and tail are read below, so both lists need an element. A failed ASSERT leaves just
  // this helper; the calling test carries on.
  ASSERT_FALSE(in.IsEmpty());
  ASSERT_FALSE(out.IsEmpty());
  EXPECT_LT(MaxGap(in, false), 1e-9);
  EXPECT_LT(MaxGap(out, false), 1e-9);
  EXPECT_LT(EndOf(in.GetTail()).DistanceTo(entry), 1e-9);
  EXPECT_LT(StartOf(out.GetHead()).DistanceTo(entry), 1e-9);
  EXPECT_LT(EndOf(out.GetTail()).DistanceTo(StartOf(in.GetHead())), 1e-9) << "the wire ends where it started";
  // The direction is made a unit vector first because callers pass lengths other than 1, such as
  // (0,3).
  EXPECT_LT(DirGap(TrueEndDir(in.GetTail()), dir.Unit()), 1e-9) << "arrives along the contour";
  EXPECT_LT(DirGap(TrueStartDir(out.GetHead()), dir.Unit()), 1e-9) << "leaves along the contour";
  for (const CEntList* l : {&in, &out})
    for (POSITION pos = l->GetHeadPosition(); pos;) {
      CEntity* e = l->GetNext(pos);
      // The kind code is checked before the cast, since the lists mix lines and arcs under the
      // same base pointer.
      if (e->m_nType == ENT_ARC) {
        EXPECT_LT(ArcRadiusError(*static_cast<CEntArc2d*>(e)), 1e-9);
      }
    }
}

// The arc still belongs to the list, so the pointer is good only while the list's owner lives. A
// list without arcs gives null.
const CEntArc2d* FirstArc(const CEntList& l) {
  for (POSITION pos = l.GetHeadPosition(); pos;) {
    CEntity* e = l.GetNext(pos);
    if (e->m_nType == ENT_ARC) return static_cast<CEntArc2d*>(e);
  }
  return nullptr;
}

// With radius 1 and straight length 2, the wire comes down from Q5 to Q3 and round to the entry
// point, then goes on to Q2, up to Q4 and across to Q5. The side of the threading point picks the
// sense of the arcs: left of the travel is anticlockwise, right is the mirror image. The third row
// shows that its distance along the contour changes nothing.
TEST(LegacyLead, BulletPointsAndMirror) {
  struct Row {
    CPoint2d thread;
    int dir;
    double sign;
  } rows[] = {{{3, 5}, ARC_CCW, 1}, {{3, -5}, ARC_CW, -1}, {{-7, 5}, ARC_CCW, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.thread.x);
    EntOwner in, out;
    CEntLeadBullet b({r.thread}, {0, 0}, 1, {1, 0}, 2);
    ASSERT_TRUE(b.Build(in.list, out.list));
    ExpectSoundLead(in.list, out.list, {0, 0}, {1, 0});
    const double s = r.sign;
    ASSERT_EQ(in.Count(), 2);
    // The lead-out has one element more than the lead-in: the line from Q4 across to Q5 that
    // closes the run.
    ASSERT_EQ(out.Count(), 3);
    auto* arc = static_cast<CEntArc2d*>(in.At(1));
    EXPECT_EQ(arc->m_nDir, r.dir);
    EXPECT_EQ(static_cast<CEntArc2d*>(out.At(0))->m_nDir, r.dir);
    EXPECT_LT(arc->m_ptCenter.DistanceTo({0, s}), 1e-12);                  // C
    EXPECT_LT(EndOf(out.At(0)).DistanceTo({1, s}), 1e-12);                 // Q2
    EXPECT_LT(StartOf(in.At(1)).DistanceTo({-1, s}), 1e-12);               // Q3
    EXPECT_LT(EndOf(out.At(1)).DistanceTo({1, 3 * s}), 1e-12);             // Q4
    EXPECT_LT(StartOf(in.At(0)).DistanceTo({-1, 3 * s}), 1e-12);           // Q5
  }
}

TEST(LegacyLead, SemicircleBellAndTeardropShapes) {
  const CPoint2d p(0, 0);
  const CVector2d dir(0, 3);  // travelling up; left is -x
  {
    EntOwner in, out;
    CEntLeadSemicircle s({-10, 4}, p, 0.2, dir, 2);
    ASSERT_TRUE(s.Build(in.list, out.list));
    ExpectSoundLead(in.list, out.list, p, dir);
    // The start is the far end of the diameter plus the straight part, 0.4 + 2 = 2.4 to the left.
    // The threading point given, (-10,4), picks the side and is then replaced by this start.
    EXPECT_NEAR(StartOf(in.At(0)).DistanceTo({-2.4, 0}), 0, 1e-12);
    EXPECT_NEAR(s.m_ptThread.DistanceTo({-2.4, 0}), 0, 1e-12);
    EXPECT_EQ(FirstArc(in.list)->m_nDir, ARC_CCW);
  }
  {
    EntOwner in, out;
    CEntLeadBell b({-10, 0}, p, 0.2, dir, 15, 2);
    ASSERT_TRUE(b.Build(in.list, out.list));
    ExpectSoundLead(in.list, out.list, p, dir);
    const CPoint2d apex = EndOf(in.At(0));
    // The apex lies r / sin(15) from the circle's centre, and the centre lies r from the entry
    // point: 0.7727 + 0.2 = 0.9727. The straight part of 2 beyond it gives 2.9727.
    EXPECT_NEAR(apex.DistanceTo(p), 0.2 / std::sin(15 * kDeg) + 0.2, 1e-9);
    EXPECT_NEAR(apex.DistanceTo(p), 0.9727, 1e-4);
    EXPECT_NEAR(StartOf(in.At(0)).DistanceTo(p), 2.9727, 1e-4);
    // The two straight flanks touch the circle: the centre is r from each.
    const CEntArc2d* arc = FirstArc(in.list);
    EXPECT_NEAR(DistToLine(arc->m_ptCenter, apex, EndOf(in.At(1)) - apex), 0.2, 1e-9);
    EXPECT_NEAR(DistToLine(arc->m_ptCenter, apex, StartOf(out.At(1)) - apex), 0.2, 1e-9);
  }
  // Half angles of zero or below, and those at or close to 90 degrees, are refused, and a refusal
  // must leave both lists empty.
  for (double deg : {0.0, 89.9, 90.0, -0.3}) {
    EntOwner in, out;
    EXPECT_FALSE(CEntLeadBell({-10, 0}, p, 0.2, dir, deg, 2).Build(in.list, out.list)) << deg;
    EXPECT_TRUE(in.list.IsEmpty() && out.list.IsEmpty());
  }
  {
    EntOwner in, out;
    CEntLeadTeardrop t({5, 0}, p, 0.2, dir, 15);  // right of the travel
    ASSERT_TRUE(t.Build(in.list, out.list));
    ExpectSoundLead(in.list, out.list, p, dir);
    // With the angle given, the threading point moves to where the two tangents meet, 0.9727 from
    // the entry point, whatever distance was passed in.
    EXPECT_NEAR(t.m_ptThread.DistanceTo({0.2 + 0.2 / std::sin(15 * kDeg), 0}), 0, 1e-9);
    EXPECT_EQ(FirstArc(in.list)->m_nDir, ARC_CW);
  }
}

TEST(LegacyLead, TeardropDerivesItsAngleFromTheDistance) {
  const CPoint2d p(0, 0);
  const CVector2d dir(1, 0);
  EntOwner in, out;
  // Projected onto the normal, this point is 2 from the entry point, exactly the diameter. It
  // falls on the circle itself, where no pair of tangents exists, so Build fails.
  CEntLeadTeardrop near({0.3, 2}, p, 1, dir);
  EXPECT_FALSE(near.Build(in.list, out.list));
  EXPECT_TRUE(in.list.IsEmpty());
  // Here the projected distance is 5, so the centre is 4 away and the half angle has sine 1/4,
  // which is 14.48 degrees.
  CEntLeadTeardrop far({0.3, 5}, p, 1, dir);
  ASSERT_TRUE(far.Build(in.list, out.list));
  EXPECT_NEAR(far.m_doHalfAngle / kDeg, 14.48, 0.005);
  EXPECT_NEAR(far.m_doHalfAngle, std::atan(1 / std::sqrt(15.0)), 1e-12);
  EXPECT_LT(far.m_ptThread.DistanceTo({0, 5}), 1e-12);  // projected onto the normal
  ExpectSoundLead(in.list, out.list, p, dir);
  // The straight lines are tangents from the threading point.
  const CEntArc2d* arc = FirstArc(in.list);
  EXPECT_NEAR(DistToLine(arc->m_ptCenter, StartOf(in.At(0)), EndOf(in.At(0)) - StartOf(in.At(0))), 1.0, 1e-9);
}

// A threading point on the tangent through the entry point is on neither side of the contour, so
// no turning sense can be chosen. Each shape refuses it and adds nothing.
TEST(LegacyLead, ThreadingPointOnTheTangentFails) {
  EntOwner in, out;
  EXPECT_FALSE(CEntLeadBullet({5, 0}, {0, 0}, 1, {1, 0}, 2).Build(in.list, out.list));
  EXPECT_FALSE(CEntLeadSemicircle({-5, 0}, {0, 0}, 1, {1, 0}, 2).Build(in.list, out.list));
  EXPECT_FALSE(CEntLeadTeardrop({5, 0}, {0, 0}, 1, {1, 0}, 15).Build(in.list, out.list));
  EXPECT_TRUE(in.list.IsEmpty() && out.list.IsEmpty());
}

// ---- the prompting dispatch ----

class LegacyCreateLead : public ::testing::Test {
 protected:
  kes::ui::TestDriver driver;
  CCmdKVCreatePath cmd;
  EntOwner in, out;
  // Answers must be pushed before this call, because the prompts are answered while CreateLead
  // runs. The default threading point lies left of the contour direction (1,0).
  bool Create(int type, CPoint2d thread = {0, 10}) {
    return cmd.CreateLead(in.list, out.list, type, thread, {0, 0}, {1, 0}, 0);
  }
};

TEST_F(LegacyCreateLead, StraightLeadAsksNothing) {
  ASSERT_TRUE(Create(0, {3, 4}));
  EXPECT_TRUE(driver.Prompts().empty());
  ASSERT_EQ(in.Count(), 1);
  EXPECT_LT(StartOf(in.At(0)).DistanceTo({3, 4}), 1e-12);
  EXPECT_LT(EndOf(out.At(0)).DistanceTo({3, 4}), 1e-12);
}

TEST_F(LegacyCreateLead, BulletWithTwoEmptyAnswersUsesTheDefaults) {
  // An empty answer stands for Enter and takes the value shown in the prompt. Radius 0.2 puts the
  // centre at (0,0.2), and the length 2 takes the start up to (-0.2,2.2).
  driver.Push("");
  driver.Push("");
  ASSERT_TRUE(Create(3));
  ASSERT_EQ(driver.Prompts().size(), 2u);
  EXPECT_EQ(driver.Prompts()[0], "\n子弹形引线参数设置: 请输入圆弧半径(mm) :<0.200000>");
  EXPECT_EQ(driver.Prompts()[1], "\n子弹形引线参数设置: 请输入直线部分长度 :<2.000000>");
  EXPECT_NEAR(FirstArc(in.list)->m_doRadius, 0.2, 1e-12);
  EXPECT_NEAR(StartOf(in.At(0)).DistanceTo({-0.2, 2.2}), 0, 1e-12);  // Q5 = C - r d + L u
}

TEST_F(LegacyCreateLead, TeardropTakesHalfTheIncludedAngle) {
  driver.Push("0.5");
  // The prompt asks for the full angle between the flanks while the shape works with half of it.
  // So 40 becomes 20 degrees, and the start lies 0.5 + 0.5 / sin(20) = 1.962 from the entry point
  // instead of at the default 10.
  driver.Push("40");
  ASSERT_TRUE(Create(1));
  ASSERT_EQ(driver.Prompts().size(), 2u);
  EXPECT_EQ(driver.Prompts()[0], "\n泪珠形引线参数设置: 请输入圆弧半径(mm): <0.200000>");
  EXPECT_EQ(driver.Prompts()[1], "\n泪珠形引线参数设置: 请输入夹角(角度制): <30.000000>");
  EXPECT_NEAR(FirstArc(in.list)->m_doRadius, 0.5, 1e-12);
  EXPECT_NEAR(StartOf(in.At(0)).DistanceTo({0, 0}), 0.5 + 0.5 / std::sin(20 * kDeg), 1e-9);
}

TEST_F(LegacyCreateLead, TeardropWithZeroAngleUsesTheThreadingPoint) {
  driver.Push("1");
  // Zero selects the form that derives the angle from the distance, so the wire starts at the
  // given point and not at a computed one.
  driver.Push("0");
  ASSERT_TRUE(Create(1, {0, 5}));
  EXPECT_LT(StartOf(in.At(0)).DistanceTo({0, 5}), 1e-12);
}

TEST_F(LegacyCreateLead, BellPromptsAndRefusesAStraightAngle) {
  driver.Push("");
  // Half of 180 is 90 degrees, which the bell refuses. The refusal comes after the last question,
  // so all three prompts are still shown.
  driver.Push("180");
  driver.Push("");
  EXPECT_FALSE(Create(4));
  ASSERT_EQ(driver.Prompts().size(), 3u);
  EXPECT_EQ(driver.Prompts()[1], "\n钟形引线参数设置: 请输入夹角(角度制) :<30.000000>");
  EXPECT_EQ(driver.Prompts()[2], "\n钟形引线参数设置: 请输入直线部分长度(mm) :<2.000000>");
  EXPECT_TRUE(in.list.IsEmpty() && out.list.IsEmpty());
}

TEST_F(LegacyCreateLead, UnknownTypeAndCancelFail) {
  // An unknown type must fail before it asks anything, otherwise the prompt indexes further down
  // would shift.
  EXPECT_FALSE(Create(5));
  EXPECT_TRUE(driver.Prompts().empty());
  // The radius is accepted and the second question is cancelled, so the 0.7 must neither build a
  // shape nor survive as a new default.
  driver.Push("0.7");
  driver.Push("<esc>");
  EXPECT_FALSE(Create(2));
  EXPECT_TRUE(in.list.IsEmpty() && out.list.IsEmpty());
  // The next call starts again from the defaults.
  driver.Push("");
  driver.Push("");
  ASSERT_TRUE(Create(2));
  // Prompts 0 and 1 belong to the cancelled call, so index 2 is the first question of the new one,
  // and it offers 0.2 again.
  EXPECT_EQ(driver.Prompts()[2], "\n半圆形引线参数设置: 请输入圆弧半径(mm) :<0.200000>");
  EXPECT_NEAR(FirstArc(in.list)->m_doRadius, 0.2, 1e-12);
}

}  // namespace
