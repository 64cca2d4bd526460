// The partial re-cut routines, called directly: point projection and location, the cut of one
// element at a point, the sorting of a pass into the parts before, inside and after the stretch
// and the tab, the pass contours and both track layouts.
#include "plugin/geometry/GeCircle2d.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using namespace tgtest;
using trackgen::EndPt;
using trackgen::StartPt;

constexpr double kPi = 3.14159265358979323846;
using Pos = CAcDbPathHelper3::CPartialEditPos;

CGeLine2d* Line(double x1, double y1, double x2, double y2, int id = 10000) { return TestLine(x1, y1, x2, y2, id); }
// An arc around the origin.
CGeArc2d* Arc(double r, double a1, double a2, bool ccw) { return TestArc(0, 0, r, a1, a2, ccw); }

// Each case runs one point against one element. The reported length is the straight or arc
// distance from the element's own start, in its direction of travel: at 30 degrees on the arc of
// radius 5 it is 5 * pi/6 counter-clockwise, but 5 * pi/3 clockwise, where the run starts at pi/2
// and has 60 degrees behind it.
TEST(PartialEdit, ProjectPointOnElement) {
  struct Case {
    const char* name;
    int element;  // 0 line (0,0)-(10,0); 1 arc r 5, 0..pi/2 counter-clockwise; 2 the same clockwise; 3 circle
    double x, y, tol;
    bool found;
    // 1 is the element's start, 2 its inside and 3 its end. Start and end follow the direction of
    // travel, so (5,0) is 1 on the counter-clockwise arc and 3 on the clockwise one.
    int where;
    // Measured to the point itself, not to its foot on the line: (4, 0.05) gives sqrt(16 + 0.0025)
    // = 4.0003124.
    double along;
  } cases[] = {
      {"line start", 0, 0, 0, 0, true, 1, 0},
      {"line end", 0, 10, 0, 0, true, 3, 10},
      {"line inside", 0, 4, 0, 0, true, 2, 4},
      {"line, off by less than the tolerance", 0, 4, 0.05, 0.1, true, 2, 4.0003124},
      {"line, off by more", 0, 4, 0.5, 0.1, false, 0, 0},
      {"line, beyond its end", 0, 12, 0, 0.1, false, 0, 0},
      {"arc start", 1, 5, 0, 0, true, 1, 0},
      {"arc end", 1, 0, 5, 0, true, 3, 2.5 * kPi},
      {"arc inside", 1, 5 * std::cos(kPi / 6), 5 * std::sin(kPi / 6), 0, true, 2, 5 * kPi / 6},
      {"arc, off the circle", 1, 4, 1, 0.1, false, 0, 0},
      {"clockwise arc: its first angle is its end", 2, 5, 0, 0, true, 3, 2.5 * kPi},
      {"clockwise arc inside", 2, 5 * std::cos(kPi / 6), 5 * std::sin(kPi / 6), 0, true, 2, 5 * kPi / 3},
      {"circle", 3, 5, 0, 0.1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeEnt2d* e = nullptr;
    switch (c.element) {
      case 0: e = Line(0, 0, 10, 0); break;
      case 1: e = Arc(5, 0, kPi / 2, true); break;
      case 2: e = Arc(5, 0, kPi / 2, false); break;
      // A full circle is refused even though the point (5,0) lies on it.
      default: {
        CGeCircle2d* circle = new CGeCircle2d();
        circle->m_dRadius = 5;
        e = circle;
      }
    }
    double along = -1;
    int where = 0;
    EXPECT_EQ(CAcDbPathHelper3::Project_PtOnEnt(AcGePoint3d(c.x, c.y, 0), e, along, c.tol, where), c.found);
    // The two outputs are compared only on success; for a refused point the test asks nothing of
    // them.
    if (c.found) {
      EXPECT_EQ(where, c.where);
      EXPECT_NEAR(along, c.along, 1e-6);
    }
    delete e;
  }
}

// Three lines (0,0) -> (4,0) -> (4,3) -> (0,3).
void ThreeLines(CGeEnt2dList& list) {
  // The ids rise by 100 per element, and the lengths 4, 3 and 4 give the total of 11 that the
  // tests below expect.
  list.AddTail(Line(0, 0, 4, 0, 10000));
  list.AddTail(Line(4, 0, 4, 3, 10100));
  list.AddTail(Line(4, 3, 0, 3, 10200));
}

// A joint belongs to the element that starts there, so the end of the last element belongs to none
// and is not found. The second length counts from the head of the list and includes the part on
// the found element: (1,3) lies 3 into the last line, so 4 + 3 + 3 = 10.
TEST(PartialEdit, LocatePointOnList) {
  struct Case {
    const char* name;
    double x, y;
    bool found;
    int index;
    double along, before;
  } cases[] = {
      {"inside the first", 1, 0, true, 0, 1, 1},
      {"at a joint: the start of the next", 4, 0, true, 1, 0, 4},
      {"inside the last", 1, 3, true, 2, 3, 10},
      {"the very end of the list", 0, 3, false, 0, 0, 0},
      {"off the list", 2, 2, false, 0, 0, 0},
  };
  CGeEnt2dList list;
  ThreeLines(list);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeEnt2d* e = nullptr;
    int index = -1;
    double along = 0, before = 0;
    EXPECT_EQ(CAcDbPathHelper3::Locate_PtOnEntList(AcGePoint3d(c.x, c.y, 0), e, index, along, before, list, 0.0),
              c.found);
    if (!c.found) continue;
    EXPECT_EQ(index, c.index);
    EXPECT_NEAR(along, c.along, 1e-9);
    EXPECT_NEAR(before, c.before, 1e-9);
  }
  EXPECT_NEAR(CAcDbPathHelper3::Calc_EntListLength(list), 11.0, 1e-12);
  // The height is ignored: the 9 in z would otherwise make the distance greater than 5.
  EXPECT_NEAR(CAcDbPathHelper3::Calc_PtDistance(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 9)), 5.0, 1e-12);
  trackgen::FreeList(list);
}

// A cut at (4,1) divides the second line into lengths 1 and 2, so the count goes from 3 to 4 while
// the total stays 11. A point off the chain returns false and leaves the count and length as they
// were.
TEST(PartialEdit, SplitListAtPoint) {
  struct Case {
    double x, y;
    bool split;
  } cases[] = {{4, 1, true}, {2, 2, false}};
  for (const Case& c : cases) {
    CGeEnt2dList list;
    ThreeLines(list);
    EXPECT_EQ(CAcDbPathHelper3::Split_EntListAtPt(list, AcGePoint3d(c.x, c.y, 0)), c.split);
    EXPECT_EQ(list.GetCount(), c.split ? 4 : 3);
    EXPECT_NEAR(CAcDbPathHelper3::Calc_EntListLength(list), 11.0, 1e-9);
    // Still one chain; the cut element ends and its clone starts at the point.
    CGeEnt2d* prev = nullptr;
    for (POSITION p = list.GetHeadPosition(); p;) {
      CGeEnt2d* e = list.GetNext(p);
      if (prev) {
        EXPECT_LT(EndPt(prev).distanceTo(StartPt(e)), 1e-9);
      }
      prev = e;
    }
    trackgen::FreeList(list);
  }
  CGeEnt2dList empty;
  EXPECT_FALSE(CAcDbPathHelper3::Split_EntListAtPt(empty, AcGePoint3d(0, 0, 0)));
}

// A chain of six 10 mm lines along +x, ids 10000 .. 10500.
void SixLines(CGeEnt2dList& list) {
  for (int i = 0; i < 6; ++i) list.AddTail(Line(10 * i, 0, 10 * (i + 1), 0, 10000 + 100 * i));
}

// Builds by hand the position that the locating step would supply. The length stored is the part
// within element k, not along the whole list: fraction 0.5 of a 10 mm line gives 5. The element
// still belongs to the contour, so the position must not be used after that list is freed.
Pos PosIn(CGeEnt2dList& contour, int k, double fraction) {
  Pos p;
  POSITION at = contour.FindIndex(k);
  p.m_pEnt = contour.GetAt(at);
  p.m_nEntId = p.m_pEnt->m_nID;
  p.m_doEntFraction = fraction;
  p.m_doLengthBefore = fraction * p.m_pEnt->GetLength();
  return p;
}

std::vector<int> Ids(CGeEnt2dList& l) {
  std::vector<int> v;
  for (POSITION p = l.GetHeadPosition(); p;) v.push_back(l.GetNext(p)->m_nID);
  return v;
}

// An element that is cut shows up in both neighbouring parts under the same id. With the start
// halfway along element 1, the cut is at x = 15 and 10100 ends the first part and begins the
// second. When the end and the tab share a position, nothing lies between them and the part after
// the stretch is empty.
TEST(PartialEdit, SplitPassAtRangeSortsByIdAndCutsAtThePositions) {
  struct Case {
    const char* name;
    int startK, endK, tabK;  // tabK -1: no tab
    double startF, endF, tabF;
    std::vector<int> before, partial, after, tab;
    double cuts[3];          // x of the start, end and tab cuts on the offset pass (offset side y)
  } cases[] = {
      {"three positions",
       1, 3, 4, 0.5, 0.5, 0.5,
       {10000, 10100}, {10100, 10200, 10300}, {10300, 10400}, {10400, 10500}, {15, 35, 45}},
      {"no tab", 1, 3, -1, 0.5, 0.5, 0, {10000, 10100}, {10100, 10200, 10300}, {10300, 10400, 10500}, {}, {15, 35, 60}},
      {"end at the tab position", 1, 3, 3, 0.5, 0.5, 0.5,
       {10000, 10100}, {10100, 10200, 10300}, {}, {10300, 10400, 10500}, {15, 35, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeEnt2dList contour, pass, before, partial, after, tab;
    SixLines(contour);
    // The copy must carry the contour's ids, because the positions name contour elements and the
    // pass is sorted by those ids.
    CloneEntList(contour, pass);
    // Side 1 puts the pass to the right of travel, at y = -0.1 for lines along +x. The same
    // distance and side go to the split, which has to find the cut points on the offset pass.
    OffsetEntList(pass, 0.1, 1);
    const Pos s = PosIn(contour, c.startK, c.startF), e = PosIn(contour, c.endK, c.endF);
    // An untouched position stands for no tab; the rest of the pass then all goes to the part
    // after the stretch.
    const Pos t = c.tabK >= 0 ? PosIn(contour, c.tabK, c.tabF) : Pos{};
    EXPECT_TRUE(CAcDbPathHelper3::Split_PassAtRange(pass, before, partial, after, tab, s, e, t, 0.1, 1));
    EXPECT_EQ(Ids(before), c.before);
    EXPECT_EQ(Ids(partial), c.partial);
    EXPECT_EQ(Ids(after), c.after);
    EXPECT_EQ(Ids(tab), c.tab);
    // The parts meet at the offset cut points, 0.1 beside the contour.
    EXPECT_LT(EndPt(before.GetTail()).distanceTo(AcGePoint2d(c.cuts[0], -0.1)), 1e-9);
    EXPECT_LT(StartPt(partial.GetHead()).distanceTo(AcGePoint2d(c.cuts[0], -0.1)), 1e-9);
    EXPECT_LT(EndPt(partial.GetTail()).distanceTo(AcGePoint2d(c.cuts[1], -0.1)), 1e-9);
    if (!after.IsEmpty()) {
      EXPECT_LT(StartPt(after.GetHead()).distanceTo(AcGePoint2d(c.cuts[1], -0.1)), 1e-9);
    }
    if (!tab.IsEmpty()) {
      EXPECT_LT(StartPt(tab.GetHead()).distanceTo(AcGePoint2d(c.cuts[2], -0.1)), 1e-9);
    }
    // Nothing lost: the parts add up to the pass.
    const double sum = CAcDbPathHelper3::Calc_EntListLength(before) + CAcDbPathHelper3::Calc_EntListLength(partial) +
                       CAcDbPathHelper3::Calc_EntListLength(after) + CAcDbPathHelper3::Calc_EntListLength(tab);
    // The pass is still measured here and freed below, so the split must leave it whole and give
    // the four parts elements of their own.
    EXPECT_NEAR(sum, CAcDbPathHelper3::Calc_EntListLength(pass), 1e-9);
    for (CGeEnt2dList* l : {&contour, &pass, &before, &partial, &after, &tab}) trackgen::FreeList(*l);
  }
}

class PartialEditRun : public GeneratorTest {
 protected:
  // The 20 mm square cut outside in two passes (0.35, 0.15) with a partial re-cut of its bottom
  // edge from (5,0) to (15,0) at a total offset of 0.12.
  std::unique_ptr<CAcDbPath> MakeSquare(bool neiKong) {
    PathSetup s;
    s.contour = Square(20);
    s.offsetType = 2;
    s.nTimes = 1;
    // Each pass lies at the base offset of 0.1 plus its own value and those of the later passes:
    // 0.1 + 0.2 + 0.05 = 0.35, then 0.1 + 0.05 = 0.15.
    s.passOffsets = {0.2, 0.05};
    s.neiKong = neiKong;
    auto path = MakePath(s);
    path->m_bPartialEdit = true;
    // Counts from zero like the normal passes: 0 means one re-cut pass, which reads record 0.
    path->m_nPartialEditTimes = 0;
    // Added to the base offset of 0.1, this gives the total of 0.12.
    path->m_oTrackParamPartialEdit[0].m_doOffset = 0.02;
    return path;
  }
  // Positions, offsets and the layout; false when a step failed.
  bool Run(CAcDbPathHelper3& h, CAcDbPath& path, bool neiKong) {
    // The order matters: the elements must exist and be numbered before a point can be located,
    // both positions must be known before they are separated, and the offsets must be worked out
    // before either layout is built.
    h.Trans_PathToEntList();
    NumberEntList(h.m_listEnt);
    // Set by hand, since this shortened run does not call the step that judges whether the contour
    // is closed.
    h.m_bClosed = true;
    const AcGePoint3d a(5, 0, 0), b(15, 0, 0);
    Pos s, e, tab;
    if (!h.Locate_PartialEditPos(a, s) || !h.Locate_PartialEditPos(b, e)) return false;
    if (!h.Calc_PartialEditPositions(a, b, s, e)) return false;
    // Both points start out on the bottom edge. The pass is sorted by element id, so the stretch
    // needs its two ends on different elements.
    if (s.m_nEntId == e.m_nEntId) return false;
    if (!h.Calc_PartialEditOffsets(s, e, tab)) return false;
    if (neiKong) h.Calc_PartialEditTracks_NeiKong();
    else h.Calc_PartialEditTracks_Normal();
    return !path.m_listTrack.IsEmpty();
  }
};

// The bottom edge is cut at (15,0), which makes five elements, numbered afresh. The start stays on
// 10000, now 15 long, so its fraction becomes 5/15; the end becomes the very start of 10100, with
// fraction 0. Fractions of the whole list still refer to the perimeter of 80.
TEST_F(PartialEditRun, PositionsOnOneElementAreSplitApart) {
  auto path = MakeSquare(false);
  CAcDbPathHelper3 h(path.get());
  h.Trans_PathToEntList();
  NumberEntList(h.m_listEnt);
  Pos s, e;
  ASSERT_TRUE(h.Locate_PartialEditPos(AcGePoint3d(5, 0, 0), s));
  ASSERT_TRUE(h.Locate_PartialEditPos(AcGePoint3d(15, 0, 0), e));
  EXPECT_EQ(s.m_nEntId, 10000);
  EXPECT_EQ(e.m_nEntId, 10000);
  EXPECT_NEAR(s.m_doListFraction, 5.0 / 80.0, 1e-12);
  ASSERT_TRUE(h.Calc_PartialEditPositions(AcGePoint3d(5, 0, 0), AcGePoint3d(15, 0, 0), s, e));
  EXPECT_EQ(h.m_listEnt.GetCount(), 5);
  EXPECT_EQ(s.m_nEntId, 10000);
  EXPECT_NEAR(s.m_doEntFraction, 5.0 / 15.0, 1e-12);
  EXPECT_EQ(e.m_nEntId, 10100);
  EXPECT_NEAR(e.m_doEntFraction, 0.0, 1e-12);
  EXPECT_NEAR(e.m_doListFraction, 15.0 / 80.0, 1e-12);
  // Without the partial-edit flag nothing is located.
  h.m_bPartialEdit = false;
  EXPECT_FALSE(h.Locate_PartialEditPos(AcGePoint3d(5, 0, 0), s));
}

TEST_F(PartialEditRun, BothLayoutsCutTheStretchAtItsOwnOffset) {
  for (bool neiKong : {false, true}) {
    SCOPED_TRACE(neiKong ? "inner hole" : "outer contour");
    auto path = MakeSquare(neiKong);
    CAcDbPathHelper3 h(path.get());
    ASSERT_TRUE(Run(h, *path, neiKong));
    std::vector<CAcDbTrack*> tracks = Tracks(*path);
    // One continuous wire path from the threading point to the exit.
    EXPECT_LT(Vertex(tracks.back(), -1).distanceTo(AcGePoint2d(-5, -5)), 1e-9);
    for (size_t i = 1; i < tracks.size(); ++i)
      EXPECT_LT(Vertex(tracks[i], 0).distanceTo(Vertex(tracks[i - 1], -1)), 1e-9) << i;
    int partial = 0;
    for (CAcDbTrack* t : tracks) {
      if (Label(t) != "局部修刀: 第1刀") continue;
      ++partial;
      // The braces make a copy, because the assertion binds a reference and a packed record field
      // cannot give one.
      EXPECT_DOUBLE_EQ(double{t->m_oParam.m_doOffset}, 0.02);
      // Its stretch: the element ends lie 0.12 below the bottom edge, between x 5 and 15.
      for (int v = 1; v < static_cast<int>(t->m_oPolyline.numVerts()); ++v) {
        // Id 0 marks joining vertices, which may lie off the stretch. Vertex 1 is checked in spite
        // of its 0, since it is where the cut itself begins.
        if (v > 1 && t->m_arrEntId[v] == 0) continue;
        const AcGePoint2d p = Vertex(t, v);
        EXPECT_NEAR(p.y, -0.12, 1e-9);
        EXPECT_GE(p.x, 5 - 1e-9);
        EXPECT_LE(p.x, 15 + 1e-9);
      }
    }
    EXPECT_EQ(partial, 1);
    // The normal passes keep their labels on both sides of the stretch.
    int first = 0;
    // The whole label is compared, so the re-cut track, whose label only ends in the same words,
    // is not counted. At least two are expected because the stretch interrupts the first pass.
    for (CAcDbTrack* t : tracks) first += Label(t) == "第1刀" ? 1 : 0;
    EXPECT_GE(first, 2);
  }
}

}  // namespace
