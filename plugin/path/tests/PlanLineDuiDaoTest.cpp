/*
 * Tests the plan line and the alignment marker through their public members, their recorded
 * drawing, their listing and a filing round trip. The plan line is fed either point by point or
 * from a jump table, and its curves, labels and point lists are then compared with that input. The
 * marker gets its geometry from one SetPoint call, and its cross, circle and text are measured
 * against the point and size passed in. Expected listings start with the common entity text of the
 * same object, so only the lines of the class itself are spelled out.
 */
#include <cmath>

#include "plugin/path/AcDbDuiDao.h"
#include "plugin/path/AcDbPlanLine.h"
#include "plugin/path/tests/PathTestUtil.h"

namespace {

class PlanAndAlign : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterPathClasses(); }
};

// GetNext moves the position on while it returns the text, so the pairs come out in list order.
// The strings and points are copies and can be compared after the entity has changed.
std::vector<std::pair<std::string, AcGePoint3d>> Labels(const CAcDbPlanLine& pl) {
  std::vector<std::pair<std::string, AcGePoint3d>> out;
  POSITION pos = pl.m_listText.GetHeadPosition();
  while (pos) {
    const AcDbText* t = pl.m_listText.GetNext(pos);
    out.emplace_back(TextOf(t), t->position());
  }
  return out;
}

// ---- plan line ----

TEST_F(PlanAndAlign, PointsGivenOneByOneAreNumberedOneToN) {
  const AcGePoint3d pts[4] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0),
                              AcGePoint3d(0, 10, 0)};
  CAcDbPlanLine pl;
  pl.AddPoint(pts[0]);
  // One point makes no segment yet, so nothing is drawn and even the point's own label has to
  // wait.
  EXPECT_FALSE(pl.m_bDraw);
  EXPECT_EQ(pl.m_listCurve.GetCount(), 0);
  EXPECT_TRUE(Labels(pl).empty());
  KesGiRecorder rec;
  pl.worldDraw(&rec);
  EXPECT_TRUE(rec.primitives().empty());
  // Three more points give 4 - 1 = 3 segments but 4 labels, so the first point must receive its
  // label after it was added.
  for (int i = 1; i < 4; ++i) pl.AddPoint(pts[i]);
  EXPECT_TRUE(pl.m_bDraw);
  EXPECT_EQ(pl.m_listCurve.GetCount(), 3);
  auto labels = Labels(pl);
  ASSERT_EQ(labels.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(labels[i].first, std::to_string(i + 1));
    EXPECT_TRUE(labels[i].second == pts[i]);
  }
  EXPECT_TRUE(pl.m_ptFirst == pts[0]);
  EXPECT_TRUE(pl.m_ptLast == pts[3]);
  // Segments chain the points in order.
  int i = 0;
  POSITION pos = pl.m_listCurve.GetHeadPosition();
  while (pos) {
    AcGePoint3d s, e;
    const AcDbCurve* c = pl.m_listCurve.GetNext(pos);
    c->getStartPoint(s);
    c->getEndPoint(e);
    EXPECT_TRUE(s == pts[i]);
    EXPECT_TRUE(e == pts[i + 1]);
    ++i;
  }
  rec.clear();
  pl.worldDraw(&rec);
  int segs = 0, texts = 0;
  for (const KesGiPrimitive& p : rec.primitives()) {
    // Whatever is not text counts as a segment, so the totals of 3 and 4 also rule out a primitive
    // of another kind.
    if (p.kind == KesGiPrimitive::kText) {
      EXPECT_EQ(p.color, 3);
      ++texts;
    } else {
      EXPECT_EQ(p.color, 30);
      ++segs;
    }
  }
  EXPECT_EQ(segs, 3);
  EXPECT_EQ(texts, 4);
}

TEST_F(PlanAndAlign, JumpListSaveAndReload) {
  // The first two numbers of a jump become its labelled point, the last one its value: the third
  // jump gives the label at (20, 5) and the value 9.
  const tagPlanJump jumps[3] = {{0, 0, 1, 1, 7}, {10, 0, 11, 1, 8}, {20, 5, 21, 6, 9}};
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    CAcDbPlanLine pl;
    pl.SetFromJumpList(jumps, n);
    EXPECT_EQ(pl.m_bDraw, n >= 2);
    EXPECT_EQ(pl.m_listCurve.GetCount(), n - 1);
    // Built from the list, a single point does get a label. After a reload it has none, so the
    // label counts of both sides agree only from two points on.
    EXPECT_EQ(Labels(pl).size(), static_cast<size_t>(n));
    std::vector<uint8_t> bytes = FileOut(pl);
    CAcDbPlanLine back;
    // These two points give the target content of its own. If reading appended, the point lists
    // would hold n + 2 entries.
    back.AddPoint(AcGePoint3d(99, 99, 0));
    back.AddPoint(AcGePoint3d(98, 98, 0));
    for (int pass = 0; pass < 2; ++pass) {  // reading replaces, never appends
      ASSERT_EQ(FileIn(back, bytes), Acad::eOk);
      EXPECT_EQ(back.m_listCurve.GetCount(), n - 1);
      EXPECT_EQ(back.m_listStartPoint.GetCount(), n);
      EXPECT_EQ(back.m_listEndPoint.GetCount(), n);
      ASSERT_EQ(back.m_listValue.GetCount(), n);
      EXPECT_EQ(*back.m_listValue.GetTail(), n == 1 ? 7 : 9);
      EXPECT_EQ(back.m_nPointCount, n);
      EXPECT_EQ(back.m_bDraw, n >= 2);
      auto labels = Labels(back);
      if (n >= 2) {
        ASSERT_EQ(labels.size(), static_cast<size_t>(n));
        EXPECT_EQ(labels[2].first, "3");
        EXPECT_TRUE(labels[2].second == AcGePoint3d(20, 5, 0));
      } else {
        EXPECT_TRUE(labels.empty());  // a single point has no segment: nothing is labelled
      }
    }
  }
}

TEST_F(PlanAndAlign, PlanLineListing) {
  const tagPlanJump jumps[3] = {{0, 0, 1, 1, 0}, {10, 0.5, 11, 1, 0}, {20, 5, 21, 6, 0}};
  CAcDbPlanLine pl;
  pl.SetFromJumpList(jumps, 3);
  PrintCapture cap;
  pl.list();
  // Tracks are numbered from 1 and show the start point only, with four decimals, so 0.5 must
  // appear as 0.5000.
  EXPECT_EQ(cap.text, CommonListing(pl) +
                          "\n跳步线版本:1"
                          "\n轨迹 1 : 穿丝点： 0.0000, 0.0000"
                          "\n轨迹 2 : 穿丝点： 10.0000, 0.5000"
                          "\n轨迹 3 : 穿丝点： 20.0000, 5.0000");
  // Three points explode into two parts, one for each segment. The caller owns the parts and has
  // to delete them.
  AcDbVoidPtrArray parts;
  ASSERT_EQ(pl.explode(parts), Acad::eOk);
  EXPECT_EQ(parts.length(), 2);
  for (int i = 0; i < parts.length(); ++i) delete static_cast<AcRxObject*>(parts[i]);
}

// ---- alignment point ----

TEST_F(PlanAndAlign, AlignmentMarkerGeometry) {
  // Before SetPoint the marker draws nothing, yet it already offers one grip point.
  CAcDbDuiDao dd;
  {
    KesGiRecorder rec;
    dd.worldDraw(&rec);
    EXPECT_TRUE(rec.primitives().empty());
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    dd.getGripPoints(grips, modes, ids);
    EXPECT_EQ(grips.length(), 1);
  }
  // Each end of the cross is 0.05 / sqrt(2) = 0.0353553 away from the point along both axes, which
  // gives 10 - 0.0353553 = 9.9646447 and 20 + 0.0353553 = 20.0353553.
  dd.SetPoint(AcGePoint3d(10, 20, 0), 0.05);
  ASSERT_NE(dd.m_pLine1, nullptr);
  EXPECT_LT(dd.m_pLine1->startPoint().distanceTo(AcGePoint3d(9.964644661, 19.964644661, 0)), 1e-9);
  EXPECT_LT(dd.m_pLine1->endPoint().distanceTo(AcGePoint3d(10.035355339, 20.035355339, 0)), 1e-9);
  EXPECT_LT(dd.m_pLine2->startPoint().distanceTo(AcGePoint3d(9.964644661, 20.035355339, 0)), 1e-9);
  EXPECT_LT(dd.m_pLine2->endPoint().distanceTo(AcGePoint3d(10.035355339, 19.964644661, 0)), 1e-9);
  // The cross lies inside the circle, its ends on it (45 degrees), crossing at the point.
  EXPECT_NEAR(dd.m_pLine1->startPoint().distanceTo(AcGePoint3d(10, 20, 0)), 0.05, 1e-9);
  EXPECT_EQ(TextOf(dd.m_pText), "对刀");
  EXPECT_LT(dd.m_pText->position().distanceTo(AcGePoint3d(10.05, 20.05, 0)), 1e-12);
  KesGiRecorder rec;
  dd.worldDraw(&rec);
  ASSERT_FALSE(rec.primitives().empty());
  EXPECT_EQ(rec.primitives()[0].kind, KesGiPrimitive::kCircle);
  EXPECT_EQ(rec.primitives()[0].radius, 0.05);
  EXPECT_EQ(rec.primitives()[0].color, 3);
  PrintCapture cap;
  dd.list();
  EXPECT_EQ(cap.text, CommonListing(dd) + "\n对刀点版本: 1\n对刀点坐标：10.0000, 20.0000");
}

TEST_F(PlanAndAlign, HiddenMarkerStaysHiddenAfterReload) {
  CAcDbDuiDao dd;
  dd.SetPoint(AcGePoint3d(1, 2, 0), 0.2);
  // Cleared after SetPoint, so the record holds a complete but hidden marker. The filed flag must
  // still hold after the SetPoint call made while reading.
  dd.m_bShow = false;
  CAcDbDuiDao back;
  ASSERT_EQ(FileIn(back, FileOut(dd)), Acad::eOk);
  EXPECT_FALSE(back.m_bShow);
  EXPECT_NE(back.m_pLine1, nullptr);  // SetPoint ran while reading
  EXPECT_EQ(back.m_doSize, 0.2);
  EXPECT_TRUE(back.m_pt == AcGePoint3d(1, 2, 0));
  KesGiRecorder rec;
  back.worldDraw(&rec);
  EXPECT_TRUE(rec.primitives().empty());
}

}  // namespace
