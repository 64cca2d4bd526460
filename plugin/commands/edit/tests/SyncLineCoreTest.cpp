// Sync-line core: point location on planar contours, records from two ends, and the ordering
// that drops duplicate and crossing records with their messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/AcutPrint.h"
#include "platform/cad/cad.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/commands/edit/SyncLineCore.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/commands/edit/tests/SyncLineFixture.h"
#include "plugin/taper/tests/TaperPathFixture.h"

namespace {
using namespace kessync;

// Both messages are compared with the whole captured output, so the leading newline, the
// full-width punctuation and the number of times a message is printed all count in the match.
const std::string kCrossMsg = "\n系统检测到有交叉的同步线,已经自动删除！";
const std::string kSameMsg = "\n系统检测到有相同的同步线,已经自动删除！";

struct Pair {
  double btm, top;
};

// Sets just the two contour fractions. The record is allocated with new and goes into a list of
// bare pointers, so whoever empties that list must delete it.
CSyncLine* Rec(Pair p) {
  CSyncLine* s = new CSyncLine();
  s->m_doParam1 = p.btm;
  s->m_doParam2 = p.top;
  return s;
}

// Gathers what is printed between its construction and its destruction. The sink holds a pointer
// to this object, so the object must stay where it is while the sink is installed, and the
// destructor puts the saved sink back before that pointer dangles.
class PrintCapture {
 public:
  PrintCapture() {
    saved_ = kes::SetCadPrintSink([this](const std::string& s) { text += s; });
  }
  ~PrintCapture() { kes::SetCadPrintSink(saved_); }
  std::string text;

 private:
  std::function<void(const std::string&)> saved_;
};

void FreeList(CSyncLinePtrList& list) {
  while (!list.IsEmpty()) delete list.RemoveHead();
}

// Each case builds the list in the order given, sorts it in place and compares both the surviving
// records and the printed text. A kept list rises from the lower ends to the upper ends together.
TEST(SyncLineOrder, SortKeepsOrderedRecordsAndDropsRejectedOnesWithTheirMessage) {
  struct Case {
    const char* name;
    std::vector<Pair> in;
    std::vector<Pair> out;
    std::string message;  // empty: nothing printed
  };
  // In "crossing" the lower ends rise from 0.2 to 0.5 while the upper ends fall from 0.6 to 0.3,
  // so the later record goes. In "third crosses the middle" 0.4 belongs before 0.8, but its upper
  // end 0.95 lies past 0.9. Sharing one end is neither a crossing nor a duplicate: 0.5/0.5 and
  // 0.5/0.7 both stay.
  const Case cases[] = {
      {"crossing", {{0.2, 0.6}, {0.5, 0.3}}, {{0.2, 0.6}}, kCrossMsg},
      {"duplicate", {{0.2, 0.3}, {0.2, 0.3}}, {{0.2, 0.3}}, kSameMsg},
      {"reordered", {{0.5, 0.5}, {0.2, 0.2}}, {{0.2, 0.2}, {0.5, 0.5}}, ""},
      {"single kept as is", {{0.7, 0.1}}, {{0.7, 0.1}}, ""},
      {"three in order", {{0.8, 0.9}, {0.1, 0.1}, {0.4, 0.5}}, {{0.1, 0.1}, {0.4, 0.5}, {0.8, 0.9}}, ""},
      {"third crosses the middle", {{0.1, 0.1}, {0.8, 0.9}, {0.4, 0.95}}, {{0.1, 0.1}, {0.8, 0.9}}, kCrossMsg},
      {"third duplicates among many", {{0.1, 0.1}, {0.8, 0.9}, {0.1, 0.1}}, {{0.1, 0.1}, {0.8, 0.9}}, kSameMsg},
      {"same lower end, upper end beyond", {{0.5, 0.5}, {0.5, 0.7}}, {{0.5, 0.5}, {0.5, 0.7}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSyncLinePtrList list;
    for (const Pair& p : c.in) list.AddTail(Rec(p));
    PrintCapture cap;
    SortSync_List(list);
    EXPECT_EQ(cap.text, c.message);
    // This has to stop the test on a mismatch, because the loop below takes one record for each
    // expected pair and would step past the end of a shorter list.
    ASSERT_EQ(list.GetCount(), static_cast<INT_PTR>(c.out.size()));
    POSITION pos = list.GetHeadPosition();
    for (const Pair& p : c.out) {
      const CSyncLine* s = list.GetNext(pos);
      EXPECT_DOUBLE_EQ(double{s->m_doParam1}, p.btm);
      EXPECT_DOUBLE_EQ(double{s->m_doParam2}, p.top);
    }
    FreeList(list);
  }
}

TEST(SyncLineOrder, NoPlaceAfterTheLastRecordPrintsTheInsertFailure) {
  // Three records in a row; a fourth with the last lower end and a smaller upper end fits nowhere.
  CSyncLinePtrList list;
  for (Pair p : {Pair{0.1, 0.1}, Pair{0.4, 0.6}, Pair{0.4, 0.5}}) list.AddTail(Rec(p));
  CSyncLine* last = Rec({0.4, 0.55});
  // Five different values show which coordinate lands in which place of the message. The lower end
  // has no height of its own, so its third number is printed as a plain 0.
  last->m_ptLower[0] = 1;
  last->m_ptLower[1] = 2;
  last->m_ptUpper[0] = 3;
  last->m_ptUpper[1] = 4;
  last->m_doUpperZ = 5;
  list.AddTail(last);
  PrintCapture cap;
  SortSync_List(list);
  // The whole output is this one line, so neither the crossing nor the duplicate message may
  // appear for any of the four records.
  EXPECT_EQ(cap.text, "\n同步线(1.000, 2.000, 0, 3.000, 4.000, 5.000 )插入失败！");
  EXPECT_EQ(list.GetCount(), 3);
  FreeList(list);
}

// On a closed contour the start is also the end, so a fraction of 0 may equally be written as 1.
// The record takes the value that keeps the line from running almost once round the contour.
TEST(SyncLineOrder, ClosedContourStartTakesTheValueNearerTheOtherEnd) {
  struct Case {
    bool closed;
    double btm, top;
    double wantBtm, wantTop;
  };
  // With the upper end at 0.7, a lower end of 0 becomes 1, since 1 is 0.3 away and 0 is 0.7 away;
  // with 0.3 it stays 0. The same holds with the ends exchanged. An open contour keeps 0, and so
  // do two ends that are both at the start.
  const Case cases[] = {
      {true, 0.0, 0.7, 1.0, 0.7}, {true, 0.0, 0.3, 0.0, 0.3}, {true, 0.8, 0.0, 0.8, 1.0},
      {true, 0.2, 0.0, 0.2, 0.0}, {false, 0.0, 0.7, 0.0, 0.7}, {true, 0.0, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SyncEnd lower, upper;
    lower.entity = 1;
    lower.fraction = c.btm;
    lower.x = 10;
    lower.y = 11;
    upper.upper = true;
    upper.entity = 2;
    upper.fraction = c.top;
    upper.x = 20;
    upper.y = 21;
    upper.z = 30;
    CSyncLine* s = NewSyncLine(lower, upper, c.closed);
    EXPECT_DOUBLE_EQ(double{s->m_doParam1}, c.wantBtm);
    EXPECT_DOUBLE_EQ(double{s->m_doParam2}, c.wantTop);
    // The indices are stored the other way round from the fractions: m_nIndex1 takes the upper
    // end's entity (2) and m_nIndex2 the lower end's (1), while m_doParam1 belongs to the lower
    // end. The entities differ so that an exchange shows.
    EXPECT_EQ(INT{s->m_nIndex1}, 2);
    EXPECT_EQ(INT{s->m_nIndex2}, 1);
    EXPECT_DOUBLE_EQ(double{s->m_ptLower[0]}, 10.0);
    EXPECT_DOUBLE_EQ(double{s->m_ptUpper[1]}, 21.0);
    EXPECT_DOUBLE_EQ(double{s->m_doUpperZ}, 30.0);
    EXPECT_EQ(BYTE{s->m_bFlag}, 0);
    delete s;
  }
}

// The lower contour: (0,0)-(10,0), then a quarter arc about (10,5) up to (15,5), then
// (15,5)-(15,15); the upper one a single line (0,0)-(0,20) drawn at height 20.
class SyncLineLocate : public ::testing::Test {
 protected:
  void SetUp() override {
    btm.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(0, 0), AcGePoint2d(10, 0)));
    // The angles -90 and 0 degrees put the ends at (10,0) and (15,5), joining the lines on either
    // side; the last argument makes the arc run counter-clockwise.
    btm.AddTail(CCurveHelper::NewArc2d(AcGePoint2d(10, 5), 5.0, -kesHalfPi(), 0.0, true));
    btm.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(15, 5), AcGePoint2d(15, 15)));
    top.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(0, 0), AcGePoint2d(0, 20)));
  }
  void TearDown() override {
    while (!btm.IsEmpty()) delete btm.RemoveHead();
    while (!top.IsEmpty()) delete top.RemoveHead();
  }
  static double kesHalfPi() { return std::acos(0.0); }
  CGeEnt2dList btm, top;
};

// A hit gives the element's index in its contour and the distance from the contour's start divided
// by the whole contour's length. An element owns its start but not its end, so a joint belongs to
// the element that begins there and the last point of an open contour belongs to none.
TEST_F(SyncLineLocate, PointsFindTheirElementFractionAndSurface) {
  const double arc = 5.0 * kesHalfPi();
  const double total = 10.0 + arc + 10.0;
  const double s45 = 5.0 * std::sqrt(0.5);
  struct Case {
    const char* name;
    double x, y, z;
    bool hit, upper;
    int entity;
    double distance, px, py;
  };
  // The middle of the arc is 10 + 3.927 along a contour 27.854 long, a fraction of 0.5. The raised
  // point (0,5) is 5 along the 20 long upper line, so 0.25. A height of 0.00005 still counts as on
  // the plane, where (0,8) misses the lower contour and is then found on the upper one.
  const Case cases[] = {
      {"start of the lower contour", 0, 0, 0, true, false, 0, 0, 0, 0},
      {"inside the first line", 4, 0, 0, true, false, 0, 4, 4, 0},
      {"joint of line and arc goes to the arc", 10, 0, 0, true, false, 1, 10, 10, 0},
      {"middle of the arc", 10 + s45, 5 - s45, 0, true, false, 1, 10 + arc / 2, 10 + s45, 5 - s45},
      {"joint of arc and line goes to the line", 15, 5, 0, true, false, 2, 10 + arc, 15, 5},
      {"end of the open contour is no hit", 15, 15, 0, false, false, -1, 0, 0, 0},
      {"off every contour", 5, 5, 0, false, false, -1, 0, 0, 0},
      {"raised point only tries the upper contour", 0, 5, 20, true, true, 0, 5, 0, 5},
      {"raised point over the lower contour is not lower", 4, 0, 20, false, false, -1, 0, 0, 0},
      {"on the plane, lower tried first, then upper", 0, 8, 0.00005, true, true, 0, 8, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyncEnd end;
    const bool hit = LocatePt_OnSurfaces(c.x, c.y, c.z, btm, top, end);
    ASSERT_EQ(hit, c.hit);
    // On a miss the remaining expected values are only fillers, so they are not compared.
    if (!hit) continue;
    EXPECT_EQ(end.upper, c.upper);
    EXPECT_EQ(end.entity, c.entity);
    const double length = c.upper ? 20.0 : total;
    EXPECT_NEAR(end.fraction, c.distance / length, 1e-9);
    EXPECT_NEAR(end.x, c.px, 1e-9);
    EXPECT_NEAR(end.y, c.py, 1e-9);
  }
}

TEST_F(SyncLineLocate, ClockwiseArcMeasuresFromItsOwnStart) {
  // The same quarter arc travelled clockwise: from (15,5) down to (10,0).
  CGeEnt2d* cw = CCurveHelper::NewArc2d(AcGePoint2d(10, 5), 5.0, -kesHalfPi(), 0.0, false);
  const double s45 = 5.0 * std::sqrt(0.5);
  double d = -1;
  // The centre, radius and angles are those of the fixture's arc; only the direction flag differs,
  // and it exchanges which end is reported as the start.
  EXPECT_EQ(LocatePt_OnEnt(15, 5, cw, 0.0001, d), EntHit::kStart);
  EXPECT_EQ(LocatePt_OnEnt(10, 0, cw, 0.0001, d), EntHit::kEnd);
  EXPECT_EQ(LocatePt_OnEnt(10 + s45, 5 - s45, cw, 0.0001, d), EntHit::kInside);
  EXPECT_NEAR(d, 5.0 * kesHalfPi() / 2, 1e-9);
  // This point, about (6.464, 1.464), lies on the full circle but outside the quarter the arc
  // covers, so matching the radius alone must not count as a hit.
  EXPECT_EQ(LocatePt_OnEnt(10 - s45, 5 - s45, cw, 0.0001, d), EntHit::kNone);
  delete cw;
}

}  // namespace

namespace {
using namespace kessync;

// Picks the two ends in the given order and builds the record.
CSyncLine* PickSync(const CGeEnt2dList& btm, const CGeEnt2dList& top, const AcGePoint3d& first,
                    const AcGePoint3d& second, bool closed) {
  SyncEnd a, b;
  EXPECT_TRUE(LocatePt_OnSurfaces(first.x, first.y, first.z, btm, top, a));
  EXPECT_TRUE(LocatePt_OnSurfaces(second.x, second.y, second.z, btm, top, b));
  // A record needs one end on each contour. The checks here are the non-fatal kind because the
  // fatal ones cannot be used in a function that returns a value.
  EXPECT_NE(a.upper, b.upper);
  return a.upper ? NewSyncLine(b, a, closed) : NewSyncLine(a, b, closed);
}

// Follows two picked lines from the contours through the stored records and display lines to the
// nodes of a recalculated track, which must join the picked points.
TEST(SyncLineWrite, StoredLinesTieTheRegeneratedNodes) {
  std::unique_ptr<CAcDbPath4AxisNew> path(syncfix::NewDifferentContourPath());
  CGeEnt2dList btm, top;
  Trans_ContoursToEnt(*path, btm, top);
  ASSERT_EQ(btm.GetCount(), 4);
  ASSERT_EQ(top.GetCount(), 3);
  EXPECT_NEAR(GetEntListLength(btm), 40.0, 1e-9);

  // The second line is picked upper end first; the first at the two contour starts.
  const AcGePoint3d lowA(10, 10, 0), upA(5, 8, 20), lowB(0, 0, 0), upB(2, 2, 20);
  // The line from (10,10) goes in first although it lies further along: 20 of 40 below, and 12.708
  // of 19.416 above. Writing to the path therefore has to sort the two records.
  CSyncLinePtrList work;
  work.AddTail(PickSync(btm, top, upA, lowA, true));
  work.AddTail(PickSync(btm, top, lowB, upB, true));
  {
    // Either pick order makes the same record.
    CSyncLine* other = PickSync(btm, top, lowA, upA, true);
    // Comparing the raw bytes covers every field, including those not checked by name, so nothing
    // in the record may depend on which end was picked first.
    EXPECT_EQ(0, std::memcmp(other, work.GetHead(), sizeof(CSyncLine)));
    delete other;
  }
  WriteSync_ToPath(work, *path);
  // The working list is emptied by the write and the records are then in the path's list, so they
  // must not be freed here as well.
  EXPECT_TRUE(work.IsEmpty());
  ASSERT_EQ(path->m_listSyncLine.GetCount(), 2);
  EXPECT_LT(double{path->m_listSyncLine.GetHead()->m_doParam1}, double{path->m_listSyncLine.GetTail()->m_doParam1});

  // One display line per record, from the lower end on the plane to the upper end at its height.
  ASSERT_EQ(path->m_listSyncLineEnt.GetCount(), 2);
  // These are in the sorted order, the contour starts first, because the display lines are
  // expected in the same order as the records.
  const std::pair<AcGePoint3d, AcGePoint3d> ends[] = {{lowB, upB}, {lowA, upA}};
  POSITION dpos = path->m_listSyncLineEnt.GetHeadPosition();
  for (const auto& e : ends) {
    AcDbCurve* c = path->m_listSyncLineEnt.GetNext(dpos);
    AcGePoint3d s, t;
    c->getStartPoint(s);
    c->getEndPoint(t);
    EXPECT_LT(s.distanceTo(e.first), 1e-9);
    EXPECT_LT(t.distanceTo(e.second), 1e-9);
  }

  ASSERT_TRUE(path->Calc_Track());
  for (const auto& e : ends) {
    bool joined = false;
    for (POSITION pos = path->m_listNode.GetHeadPosition(); pos != nullptr;) {
      const CAcDbPath4AxisNode* n = path->m_listNode.GetNext(pos);
      const double dl = std::hypot(n->m_ptLower.x - e.first.x, n->m_ptLower.y - e.first.y);
      const double du = std::hypot(n->m_ptUpper.x - e.second.x, n->m_ptUpper.y - e.second.y);
      // Both distances must be small at the same node; one node at the lower point and another at
      // the upper point would not show that the line ties them.
      joined = joined || (dl < 1e-6 && du < 1e-6);
    }
    EXPECT_TRUE(joined) << "no node joins (" << e.first.x << "," << e.first.y << ") and (" << e.second.x << ","
                        << e.second.y << ")";
  }
  while (!btm.IsEmpty()) delete btm.RemoveHead();
  while (!top.IsEmpty()) delete top.RemoveHead();
}

}  // namespace

namespace {
using namespace kessync;

class SyncLineContours : public HostSessionTest {};

// The lower contour: a line, an arc drawn with its normal down (clockwise seen from above) and a
// polyline; the polyline is refused with its box and left out of the element indices.
TEST_F(SyncLineContours, LinesAndArcsKeepTheirDrawnEndsAndPolylinesAreLeftOut) {
  std::unique_ptr<CAcDbPath4AxisNew> path(taperfix::NewPath(5));
  const double halfPi = std::acos(0.0);
  AcDbLine* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  // Angles are counted about the normal, so with it pointing down the arc from 90 to 180 degrees
  // runs clockwise seen from above.
  AcDbArc* arc = new AcDbArc(AcGePoint3d(10, 5, 0), AcGeVector3d(0, 0, -1), 5.0, halfPi, 2 * halfPi);
  AcDbPolyline* pl = new AcDbPolyline(2);
  pl->addVertexAt(0, AcGePoint2d(0, 0));
  pl->addVertexAt(1, AcGePoint2d(0, 5));
  // The polyline sits between the other two, so leaving it out moves the arc from place 2 in the
  // curve list to element 1.
  for (AcDbCurve* c : std::initializer_list<AcDbCurve*>{line, pl, arc}) {
    path->m_listCurveLower.AddTail(c);
    path->m_listCurveLowerDir.AddTail(new bool(true));
  }
  // The upper contour's lists differ in length: no elements.
  path->m_listCurveUpper.AddTail(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));

  CGeEnt2dList btm, top;
  Trans_ContoursToEnt(*path, btm, top);
  ASSERT_EQ(btm.GetCount(), 2);
  EXPECT_TRUE(top.IsEmpty());
  int boxes = 0;
  for (const std::string& m : driver->MessageBoxTexts())
    boxes += m == "CAcDbPath4AxisHelper::Trans_CurveToEnt(...)函数出现AcDbPolyline";
  EXPECT_EQ(boxes, 1);

  // The expected ends are read from the drawn arc itself, so the check holds the element to the
  // drawing's direction and not merely to the same shape.
  AcGePoint3d s, e;
  arc->getStartPoint(s);
  arc->getEndPoint(e);
  CGeEnt2d* el = btm.GetTail();
  double x, y;
  el->GetStartPoint(x, y);
  EXPECT_LT(std::hypot(x - s.x, y - s.y), 1e-9);
  el->GetEndPoint(x, y);
  EXPECT_LT(std::hypot(x - e.x, y - e.y), 1e-9);
  EXPECT_NEAR(GetEntListLength(btm), 10.0 + 5.0 * halfPi, 1e-9);
  // A point inside the arc is found on element 1, measured along the drawn direction.
  SyncEnd end;
  double ax, ay;
  el->GetMidPoint(ax, ay);
  ASSERT_TRUE(LocatePt_OnSurfaces(ax, ay, 0, btm, top, end));
  EXPECT_EQ(end.entity, 1);
  // Half the arc is 3.927, so the point lies 13.927 along a contour 17.854 long; the skipped
  // polyline adds nothing to either figure.
  EXPECT_NEAR(end.fraction * GetEntListLength(btm), 10.0 + 2.5 * halfPi, 1e-9);
  // Confirms that the middle point lies on the circle about (10,5), so that the hit above was
  // tested with a point really on the arc.
  EXPECT_NEAR(std::hypot(ax - 10, ay - 5), 5.0, 1e-9);
  EXPECT_LT(std::hypot(end.x - ax, end.y - ay), 1e-9);
  while (!btm.IsEmpty()) delete btm.RemoveHead();
}

}  // namespace
