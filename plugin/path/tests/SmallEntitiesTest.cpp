/*
 * Tests the jump step entity and the drag preview by filling their public lists directly and then
 * drawing, listing, moving or filing them. Drawing goes into a recorder whose primitives are
 * compared by kind, colour and place. Filing goes through a byte buffer into a second entity,
 * which sometimes holds old content that the read must replace. Records written by hand with wrong
 * counts show that a read fails with an error and leaves the entity within its limits.
 */
#include <cmath>
#include <memory>

#include "plugin/path/AcDbDrag.h"
#include "plugin/path/AcDbTiaoBu.h"
#include "plugin/path/tests/EntityTestUtil.h"

namespace {

class SmallEntities : public ::testing::Test {
 protected:
  // Registers just the two classes used here, once, before the first test of the suite.
  static void SetUpTestSuite() {
    CAcDbTiaoBu::rxInit();
    CAcDbDrag::rxInit();
  }
};

// The brace list relies on the member order of the record: start x, start y, end x, end y.
tagAcDbTiaoBuPoint Jump(double sx, double sy, double ex, double ey) { return {sx, sy, ex, ey}; }

// ---- jump steps ----

TEST_F(SmallEntities, TiaoBuDrawsJumpLinesAndNumbers) {
  struct Case {
    int records;
    size_t lines;
  };
  // Lines join neighbouring records, so n records give n labels but n - 1 lines. One record
  // therefore has a label and no line, and none at all draws nothing while worldDraw still returns
  // true.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 2}}) {
    SCOPED_TRACE(c.records);
    CAcDbTiaoBu tb;
    // Record i runs from (10i, 0) to (10i + 5, 5), so the first jump line must go from (5, 5) to
    // (10, 0).
    for (int i = 0; i < c.records; ++i) tb.m_arPoint.Add(Jump(i * 10.0, 0.0, i * 10.0 + 5.0, 5.0));
    KesGiRecorder rec;
    EXPECT_TRUE(tb.worldDraw(&rec));
    size_t lines = 0, labels = 0;
    for (const KesGiPrimitive& p : rec.primitives()) {
      if (p.kind == KesGiPrimitive::kPolyline) {
        ++lines;
        EXPECT_EQ(p.color, 3);
        ASSERT_EQ(p.points.size(), 2u);
        // From the end of record i-1 to the start of record i.
        const int i = static_cast<int>(lines);
        EXPECT_TRUE(p.points[0] == AcGePoint3d((i - 1) * 10.0 + 5.0, 5.0, 0.0));
        EXPECT_TRUE(p.points[1] == AcGePoint3d(i * 10.0, 0.0, 0.0));
      } else if (p.kind == KesGiPrimitive::kText) {
        EXPECT_EQ(p.color, 4);
        // The counter is raised only after these checks, so the text is one ahead of it: the
        // second label reads <2> and stands at (10, 0).
        EXPECT_EQ(p.text, "<" + std::to_string(labels + 1) + ">");
        EXPECT_TRUE(p.center == AcGePoint3d(labels * 10.0, 0.0, 0.0));
        EXPECT_EQ(p.height, 1.0);
        ++labels;
      }
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(labels, static_cast<size_t>(c.records));
  }
}

TEST_F(SmallEntities, TiaoBuListSnapsGripsAndEndPoint) {
  // Without records there is no end point to give, which is reported as an error, while the
  // listing still prints its version line.
  CAcDbTiaoBu empty;
  AcGePoint3d pt(1, 2, 3);
  EXPECT_EQ(empty.getEndPoint(pt), Acad::eInvalidInput);
  {
    PrintCapture cap;
    empty.list();
    EXPECT_EQ(cap.text, CommonListing(empty) + "版本:0-0000\n");
  }
  CAcDbTiaoBu tb;
  tb.m_arPoint.Add(Jump(1.5, 2.25, 3, 4));
  tb.m_arPoint.Add(Jump(-10, 0, 7.125, 8));
  {
    PrintCapture cap;
    tb.list();
    // Coordinates are right-aligned in ten columns with three decimals, so the blanks inside the
    // brackets are part of the expected text.
    EXPECT_EQ(cap.text, CommonListing(tb) +
                            "版本:0-0000\n"
                            "<1>  (     1.500,     2.250)    (     3.000,     4.000)\n"
                            "<2>  (   -10.000,     0.000)    (     7.125,     8.000)\n");
  }
  AcGePoint3dArray snaps, grips;
  AcDbIntArray ids, modes;
  EXPECT_EQ(tb.getOsnapPoints(AcDb::kOsModeCen, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids,
                              AcGeMatrix3d()),
            Acad::eOk);
  EXPECT_EQ(tb.getGripPoints(grips, modes, ids), Acad::eOk);
  // Each record adds its start and then its end, so two records give four points: index 2 is the
  // start of the second record and index 3 its end.
  ASSERT_EQ(snaps.length(), 4);
  ASSERT_EQ(grips.length(), 4);
  EXPECT_TRUE(snaps[3] == AcGePoint3d(7.125, 8, 0));
  EXPECT_TRUE(grips[2] == AcGePoint3d(-10, 0, 0));
  // The point returned is the start of the first record, (1.5, 2.25), not the end of the last one.
  EXPECT_EQ(tb.getEndPoint(pt), Acad::eOk);
  EXPECT_TRUE(pt == AcGePoint3d(1.5, 2.25, 3));  // z left as it was
  // The odd start value shows that the call itself writes the null: it reports success but hands
  // out no copy.
  AcDbEntity* copy = reinterpret_cast<AcDbEntity*>(1);
  EXPECT_EQ(tb.getTransformedCopy(AcGeMatrix3d(), copy), Acad::eOk);
  EXPECT_EQ(copy, nullptr);
}

TEST_F(SmallEntities, TiaoBuFilingRoundTripAndBadCount) {
  CAcDbTiaoBu tb;
  tb.m_arPoint.Add(Jump(0.1, 0.2, 0.3, 0.4));
  tb.m_arPoint.Add(Jump(1e-9, -2, 1e9, 4));
  std::vector<uint8_t> bytes = FileOut(tb);
  CAcDbTiaoBu back;
  back.m_arPoint.Add(Jump(9, 9, 9, 9));  // reading replaces what was there
  ASSERT_EQ(FileIn(back, bytes), Acad::eOk);
  ASSERT_EQ(back.m_arPoint.GetSize(), 2);
  // A record is four doubles, 32 bytes. Comparing the bytes would reveal any loss of precision in
  // 1e-9.
  EXPECT_EQ(std::memcmp(&back.m_arPoint[1], &tb.m_arPoint[1], 32), 0);
  EXPECT_EQ(back.m_arPoint[0].m_ptStartX, 0.1);

  // A count larger than the data: the filer's failure is the result, records read so far stay.
  KesTypedDwgFiler w(AcDb::kCopyFiler, nullptr);
  // Builds the record by hand in filing order: the base curve part, a 4-byte count, then 32 bytes
  // for each jump. The count says 3 but only one jump follows.
  tb.AcDbCurve::dwgOutFields(&w);
  const INT three = 3;
  w.writeBytes(&three, 4);
  w.writeBytes(&tb.m_arPoint[0], 32);
  CAcDbTiaoBu cut;
  EXPECT_NE(FileIn(cut, w.bytes()), Acad::eOk);
  EXPECT_EQ(cut.m_arPoint.GetSize(), 1);
}

// ---- drag preview ----

TEST_F(SmallEntities, DragMovesTheMainListByItsFirstPoint) {
  // The flag beside the first curve picks the end that lands on the target. Forward, the start (1,
  // 1) goes to (20, 30), a shift of (19, 29). Backward, the end (4, 5) goes there, a shift of (16,
  // 25).
  for (bool forward : {true, false}) {
    SCOPED_TRACE(forward);
    CAcDbDrag drag;
    drag.m_listCurve.AddTail(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0)));
    // Flags and curves are matched by their place in the two lists, so each curve added needs a
    // flag added with it.
    drag.m_listDir.AddTail(new bool(forward));
    drag.m_listCurve.AddTail(new AcDbArc(AcGePoint3d(10, 0, 0), 2.0, 0.0, 1.0));
    drag.m_listDir.AddTail(new bool(true));
    drag.MoveToPoint(20, 30);
    AcGePoint3d s, e;
    drag.m_listCurve.GetHead()->getStartPoint(s);
    drag.m_listCurve.GetHead()->getEndPoint(e);
    const AcGePoint3d& anchor = forward ? s : e;
    EXPECT_TRUE(anchor == AcGePoint3d(20, 30, 0));
    EXPECT_NEAR(s.distanceTo(e), 5.0, 1e-12);  // moved, not deformed
    const AcDbArc* arc = AcDbArc::cast(drag.m_listCurve.GetTail());
    const double dx = forward ? 19 : 16, dy = forward ? 29 : 25;
    // The later curves take the shift of the first one, whatever their own flag says: forward, the
    // centre goes from (10, 0) to (29, 29).
    EXPECT_TRUE(arc->center() == AcGePoint3d(10 + dx, dy, 0));
    EXPECT_TRUE(drag.m_ptBase == AcGePoint3d(20, 30, 0));
  }
  // With no first curve there is nothing to anchor, yet the base point is still stored.
  CAcDbDrag empty;
  empty.MoveToPoint(3, 4);
  EXPECT_TRUE(empty.m_ptBase == AcGePoint3d(3, 4, 0));
}

TEST_F(SmallEntities, DragReversesOnceWithNewCurves) {
  CAcDbDrag drag;
  AcDbLine* a = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbLine* b = new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0));
  drag.m_listCurve.AddTail(a);
  drag.m_listDir.AddTail(new bool(true));
  drag.m_listCurve.AddTail(b);
  drag.m_listDir.AddTail(new bool(true));
  // The flag is a request that the next worldDraw carries out and clears, so drawing changes the
  // lists here.
  drag.m_bReverse = true;
  drag.m_ptBase.set(1, 1, 0);  // the reversed chain starts at (1, 1): it stays in place
  KesGiRecorder rec;
  drag.worldDraw(&rec);
  EXPECT_FALSE(drag.m_bReverse);
  ASSERT_EQ(drag.m_listCurve.GetCount(), 2);
  // The reversed chain begins with a new object, so a curve pointer kept from before the draw must
  // not be taken for its head. Only the address of b is compared.
  EXPECT_NE(drag.m_listCurve.GetHead(), b);
  // The chain now runs (1,1) -> (1,0) -> (0,0).
  AcGePoint3d s;
  const AcDbCurve* first = drag.m_listCurve.GetHead();
  // The flag tells which end of the head curve begins the chain, so the check holds whether the
  // curve was turned or only marked as reversed.
  if (*drag.m_listDir.GetHead())
    first->getStartPoint(s);
  else
    first->getEndPoint(s);
  EXPECT_TRUE(s == AcGePoint3d(1, 1, 0));
  const AcDbCurve* kept = drag.m_listCurve.GetHead();
  drag.worldDraw(&rec);
  EXPECT_EQ(drag.m_listCurve.GetHead(), kept);  // not reversed again
}

TEST_F(SmallEntities, DragKindThreeAlternatesColoursPerList) {
  CCurvePtrList lists[3];
  for (int l = 0; l < 3; ++l)
    for (int i = 0; i < (l == 2 ? 5 : 2); ++i)
      lists[l].AddTail(new AcDbLine(AcGePoint3d(i, l, 0), AcGePoint3d(i + 1, l, 0)));
  CAcDbDrag drag;
  drag.m_nType = 3;
  for (auto& l : lists) drag.AddObject(&l);
  // A null list must be accepted and must add no line to the drawing.
  drag.AddObject(nullptr);
  KesGiRecorder rec;
  drag.worldDraw(&rec);
  std::vector<int> colours;
  for (const KesGiPrimitive& p : rec.primitives()) colours.push_back(p.color);
  // The nine entries are the 2 + 2 + 5 lines in the order the lists were added.
  EXPECT_EQ(colours, (std::vector<int>{4, 2, 4, 2, 4, 2, 4, 2, 4}));
  // Seventeen more calls bring the three lists to the limit of 20. The same list may be entered
  // more than once.
  for (int i = 3; i < 20; ++i) drag.AddObject(&lists[0]);
  EXPECT_EQ(drag.m_nObjectCount, 20);
  drag.AddObject(&lists[1]);  // a 21st list changes nothing
  EXPECT_EQ(drag.m_nObjectCount, 20);
  // The preview was given the addresses of these lists, so their curves are freed only now, after
  // the last use of the preview.
  for (auto& l : lists) DeleteCurveList(l);
}

TEST_F(SmallEntities, DragPauseMarkersChainAcrossLists) {
  CAcDbDrag drag;
  drag.m_nType = 2;
  // The array is filled directly, so the number of lists in use has to be set by hand.
  drag.m_nPauseListCount = 2;
  // Lower and upper point differ in y and z, so a marker built from the wrong contour would show
  // in its end points.
  auto node = [](double x) {
    CNode_TaperPause* n = new CNode_TaperPause;
    n->m_ptLower.set(x, 0, 0);
    n->m_ptUpper.set(x, 1, 30);
    return n;
  };
  drag.m_listTaperPause[0].AddTail(node(0));
  drag.m_listTaperPause[0].AddTail(node(10));
  drag.m_listTaperPause[1].AddTail(node(20));
  drag.BuildPauseMarkers();
  ASSERT_EQ(drag.m_listMarkA[0].GetCount(), 2);
  ASSERT_EQ(drag.m_listMarkA[1].GetCount(), 1);
  AcGePoint3d s, e;
  drag.m_listMarkA[0].GetHead()->getStartPoint(s);
  drag.m_listMarkA[0].GetHead()->getEndPoint(e);
  EXPECT_TRUE(s == e);  // the first marker is a point-length line
  // The chain of the second list starts at the last node of the first.
  drag.m_listMarkB[1].GetHead()->getStartPoint(s);
  drag.m_listMarkB[1].GetHead()->getEndPoint(e);
  EXPECT_TRUE(s == AcGePoint3d(10, 1, 30));
  EXPECT_TRUE(e == AcGePoint3d(20, 1, 30));
  KesGiRecorder rec;
  drag.worldDraw(&rec);
  int circles = 0;
  for (const KesGiPrimitive& p : rec.primitives())
    if (p.kind == KesGiPrimitive::kCircle && p.radius == 0.05) ++circles;
  // Three nodes on two contours give 3 x 2 = 6 circles.
  EXPECT_EQ(circles, 6);
  // Removing by the pair of points, matched from either contour.
  drag.m_nCurPauseList = 0;
  // Hits the node at x = 10 from its upper side. The other point is 0.0005 off the lower one,
  // which is still accepted, and the height does not count: the pair has z = 0 while the upper
  // point is at 30.
  drag.RemovePauseNode(AcGePoint3d(10, 1, 0), AcGePoint3d(10, 0.0005, 0));
  EXPECT_EQ(drag.m_listTaperPause[0].GetCount(), 1);
  // The first point meets the lower point of the node at x = 0 exactly, but (0, 2) is 1 away from
  // its upper point (0, 1), so the node stays.
  drag.RemovePauseNode(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 2, 0));  // other point too far
  EXPECT_EQ(drag.m_listTaperPause[0].GetCount(), 1);
}

TEST_F(SmallEntities, DragFilingRoundTripClearsFirstAndChecksCounts) {
  CAcDbDrag drag;
  drag.m_nType = 1;
  // Two groups with one and two lists. List [1][0] is left empty on purpose, to show that an empty
  // list ahead of a filled one keeps its place.
  drag.m_nGroupCount = 2;
  drag.m_nListCount[0] = 1;
  drag.m_nListCount[1] = 2;
  drag.m_listGroupCurve[0][0].AddTail(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  drag.m_listGroupDir[0][0].AddTail(new bool(false));
  drag.m_listGroupCurve[1][1].AddTail(new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, 0.0, 2.0));
  drag.m_listGroupDir[1][1].AddTail(new bool(true));
  drag.m_listPoint.AddTail(new AcGePoint3d(1, 2, 3));
  std::vector<uint8_t> bytes = FileOut(drag);
  CAcDbDrag back;
  for (int pass = 0; pass < 2; ++pass) {  // the second read replaces the first
    ASSERT_EQ(FileIn(back, bytes), Acad::eOk);
    EXPECT_EQ(back.m_nType, 1);
    EXPECT_EQ(back.m_nGroupCount, 2);
    EXPECT_EQ(back.m_nListCount[1], 2);
    ASSERT_EQ(back.m_listGroupCurve[0][0].GetCount(), 1);
    EXPECT_FALSE(*back.m_listGroupDir[0][0].GetHead());
    ASSERT_EQ(back.m_listGroupCurve[1][1].GetCount(), 1);
    // The cast gives null for another class, so this proves that the kind of curve is filed too.
    EXPECT_NE(AcDbArc::cast(back.m_listGroupCurve[1][1].GetHead()), nullptr);
    EXPECT_EQ(back.m_listGroupCurve[1][0].GetCount(), 0);
    ASSERT_EQ(back.m_listPoint.GetCount(), 1);
    EXPECT_TRUE(*back.m_listPoint.GetHead() == AcGePoint3d(1, 2, 3));
  }
  // The test made these curves and flags and frees them once the bytes are compared. Below, drag
  // only supplies its base part.
  for (int g = 0; g < 2; ++g)
    for (auto& l : drag.m_listGroupCurve[g]) DeleteCurveList(l);
  for (int g = 0; g < 2; ++g)
    for (auto& l : drag.m_listGroupDir[g]) DeleteFlagList(l);

  // Group and list counts beyond the 20 x 10 table fail the read.
  struct Case {
    INT groups;
    INT lists;
  };
  // Groups must lie in 0 to 20 and lists in 0 to 10, so each case breaks one limit, from above or
  // from below.
  for (const Case& c : {Case{21, 1}, Case{-1, 0}, Case{1, 11}, Case{1, -2}}) {
    SCOPED_TRACE(c.groups * 100 + c.lists);
    KesTypedDwgFiler w(AcDb::kCopyFiler, nullptr);
    drag.AcDbCurve::dwgOutFields(&w);
    const INT one = 1, type = 0;
    w.writeBytes(&one, 4);
    w.writeBytes(&type, 4);
    w.writeBytes(&c.groups, 4);
    // Writes one list count for each group. With -1 groups the loop does not run and the record
    // ends at the group count.
    for (INT g = 0; g < c.groups && g < 25; ++g) w.writeBytes(&c.lists, 4);
    CAcDbDrag bad;
    EXPECT_NE(FileIn(bad, w.bytes()), Acad::eOk);
    // Even after a failed read the stored count must not point beyond the group table.
    EXPECT_LE(bad.m_nGroupCount, CAcDbDrag::kMaxGroups);
  }
}

}  // namespace
