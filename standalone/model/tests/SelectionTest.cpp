// Selection set and the spatial queries of the drawing: extents, picks, window and crossing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "standalone/model/AcDbSelectionSet.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcViewport.h"
#include "standalone/model/tests/DocumentTestUtil.h"
#include "standalone/model/tests/GeomTestUtil.h"

// A stand-in of the taper path kind, which the model recognises by its class name.
class CAcDbPath4AxisEx : public CAcDbCurve {
  // The macro gives the class a CRuntimeClass that holds the class name as text. Renaming this
  // class would therefore stop the model from recognising it as a taper path.
  DECLARE_DYNAMIC(CAcDbPath4AxisEx)
public:
  // The line lies wholly inside the rectangle (0,0)-(10,10) used below. An ordinary line there
  // would be taken by a crossing, so an empty result shows that the edge test decided.
  CAcDbPath4AxisEx() : m_line(CAcGePoint2d(1, 1), CAcGePoint2d(3, 1)) {}
  // The pointer leads into the entity itself, so it is valid as long as the entity lives and must
  // not be deleted by the receiver.
  CAcGeCurve2d* GetGeCurve() override { return &m_line; }
  CAcGeLine2d m_line;
};
// Naming CAcDbCurve as the base makes IsKindOf answer true for curves as well.
IMPLEMENT_DYNAMIC(CAcDbPath4AxisEx, CAcDbCurve)

namespace {

// Makes a fresh heap entity at each call, so a table can be built statically while its entities
// are created only when a test runs and hands them to its drawing.
typedef std::function<CAcDbEntity*()> Factory;

// One entity and the answers expected for it. In the table a row taken by the window is also taken
// by the crossing, while the reverse need not hold.
struct LayoutCase {
  const char* name;
  Factory make;
  bool window;    // taken by SelectWindow of (0,0)-(10,10)
  bool crossing;  // taken by SelectCrossing of the same rectangle
};

// The edge belongs to the rectangle: x = 10 is taken and x = 10.01 is not. A crossing needs the
// curve itself to meet the rectangle or lie in it: the circle of radius 20 about (5, 5) encloses
// the window, whose corners are about 7.07 from the centre, and is not taken. The long line has
// both ends outside and is still crossed.
const LayoutCase kLayouts[] = {
    {"point inside", [] { return new CAcDbPoint(CAcGePoint2d(5, 5)); }, true, true},
    {"point on the edge", [] { return new CAcDbPoint(CAcGePoint2d(10, 3)); }, true, true},
    {"point outside", [] { return new CAcDbPoint(CAcGePoint2d(10.01, 3)); }, false, false},
    {"line inside", [] { return new CAcDbLine(CAcGePoint2d(2, 2), CAcGePoint2d(8, 8)); }, true, true},
    {"long line through the middle", [] { return new CAcDbLine(CAcGePoint2d(-20, 5), CAcGePoint2d(30, 5)); },
     false, true},
    {"line with one end inside", [] { return new CAcDbLine(CAcGePoint2d(5, 5), CAcGePoint2d(15, 5)); }, false, true},
    {"line outside", [] { return new CAcDbLine(CAcGePoint2d(20, 20), CAcGePoint2d(30, 30)); }, false, false},
    {"arc inside", [] { return new CAcDbArc(CAcGePoint2d(5, 5), 2, 0, kAcGePi, 0); }, true, true},
    {"arc partly inside", [] { return new CAcDbArc(CAcGePoint2d(10, 5), 3, 0, kAcGePi, 0); }, false, true},
    {"arc outside", [] { return new CAcDbArc(CAcGePoint2d(20, 5), 3, 0, kAcGePi, 0); }, false, false},
    {"circle inside", [] { return new CAcDbCircle(CAcGePoint2d(5, 5), 1); }, true, true},
    {"circle over a corner", [] { return new CAcDbCircle(CAcGePoint2d(0, 0), 3); }, false, true},
    {"circle around the window", [] { return new CAcDbCircle(CAcGePoint2d(5, 5), 20); }, false, false},
    {"ellipse inside", [] { return Ellipse(5, 5); }, true, true},
    {"ellipse over the right edge", [] { return Ellipse(10, 5); }, false, true},
    {"entity without a curve", [] { return new CAcDbParam; }, false, false},
};

// Carries just the row. The test body makes its own drawing, so no row sees the entity of another.
class WindowAndCrossing : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WindowAndCrossing, TakesWhatTheRectangleHolds) {
  const LayoutCase& c = GetParam();
  CAcDbDatabase db;
  CAcDbEntity* e = c.make();
  e->m_nId = db.NewId();
  db.Add(e);
  // Corners in either order.
  CAcDbEntityArray win, cross;
  // The two calls use opposite diagonals and directions, so neither passes the lower left corner
  // first.
  db.SelectWindow(CAcGePoint2d(10, 0), CAcGePoint2d(0, 10), win);
  db.SelectCrossing(CAcGePoint2d(0, 10), CAcGePoint2d(10, 0), cross);
  // The drawing holds one entity, so a size of 1 means taken. The row name is printed to identify
  // a failing case.
  EXPECT_EQ(win.GetSize() == 1, c.window) << c.name;
  EXPECT_EQ(cross.GetSize() == 1, c.crossing) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowAndCrossing, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, hence "point_on_the_edge". The row names must stay unique and
                           // free of other punctuation.
                           std::string n = i.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST(WindowAndCrossing, WholeGearInAWindowAndResultsAppendInListOrder) {
  CAcDbDatabase db;
  auto* gear = new CAcDbGear;
  gear->GetGear().BuildExternal();
  gear->m_nId = db.NewId();
  db.Add(gear);
  auto* pt = new CAcDbPoint(CAcGePoint2d(1, 1));
  pt->m_nId = db.NewId();
  db.Add(pt);
  CAcDbEntityArray out;
  out.Add(nullptr);  // the operations append and never clear
  db.SelectWindow(CAcGePoint2d(-30, -30), CAcGePoint2d(30, 30), out);
  // The null placeholder plus the two entities: the gear was added to the drawing first, so it
  // comes at index 1 and the point at index 2.
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_EQ(out[1], gear);
  EXPECT_EQ(out[2], pt);
}

TEST(WindowAndCrossing, TaperPathsUseTheirEdgeTestAndStayOutOfOtherRules) {
  CAcDbDatabase db;
  auto* taper = new CAcDbPath4AxisEx;
  taper->m_nId = db.NewId();
  db.Add(taper);
  CAcDbEntityArray out;
  db.SelectCrossing(CAcGePoint2d(0, 0), CAcGePoint2d(10, 10), out);
  EXPECT_EQ(out.GetSize(), 0);  // without the path library's test no edge is met
  db.SelectWindow(CAcGePoint2d(0, 0), CAcGePoint2d(10, 10), out);
  EXPECT_EQ(out.GetSize(), 1);  // start point inside, no edge met
  // The stub reports a hit for whichever edge it is asked about, which turns the same path from
  // uncrossed to crossed without moving it.
  AcDbSetPathEdgeTest([](CAcDbEntity*, CAcGeLine2d&) -> BOOL { return 1; });
  // Needed because the queries append: the path found by the window above would otherwise be
  // counted again.
  out.RemoveAll();
  db.SelectCrossing(CAcGePoint2d(0, 0), CAcGePoint2d(10, 10), out);
  EXPECT_EQ(out.GetSize(), 1);
  // The array is not cleared here on purpose. It holds the path from the crossing, so a size still
  // at 1 means the window added nothing.
  db.SelectWindow(CAcGePoint2d(0, 0), CAcGePoint2d(10, 10), out);
  EXPECT_EQ(out.GetSize(), 1);  // now crossed: not taken by the window
  // The edge test is set for the whole program, not for one drawing, so it is removed before other
  // tests run.
  AcDbSetPathEdgeTest(nullptr);
}

// ---- picks ----

struct PickCase {
  const char* name;
  double x, y;
  int picked;        // PickAt with 3 pixels at scale 10 (0.3 drawing units)
  int curvesPicked;  // PickCurveAt likewise
};

TEST(Picks, ApertureInPixelsAndKinds) {
  CAcDbDatabase db;
  CNcViewport vp;
  // The drawing needs the viewport to turn an aperture in pixels into drawing units.
  db.SetViewport(&vp);
  // The three entities stand far apart, so a pick point can reach one of them at most.
  CAcDbEntity* items[] = {new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0)),
                          new CAcDbCircle(CAcGePoint2d(0, 20), 5), new CAcDbPoint(CAcGePoint2d(30, 30))};
  for (CAcDbEntity* e : items) {
    e->m_nId = db.NewId();
    db.Add(e);
  }
  // At 0.3 units, 0.25 above the line is a hit and 0.35 a miss. The point (10.2, 0) is just 0.2
  // from the line's end but is not picked, so the aperture does not lengthen a line. A point
  // entity counts for PickAt but not for PickCurveAt.
  const PickCase cases[] = {
      {"near the line", 5, 0.25, 1, 1},     {"too far from the line", 5, 0.35, 0, 0},
      {"beyond the line's end", 10.2, 0, 0, 0}, {"on the circle", 5.2, 20, 1, 1},
      {"near the point", 30.1, 30.1, 1, 0}, {"nothing there", 50, 50, 0, 0},
  };
  for (const PickCase& c : cases) {
    CAcDbEntityArray all, curves;
    db.PickAt(CAcGePoint2d(c.x, c.y), 3, all);
    db.PickCurveAt(CAcGePoint2d(c.x, c.y), 3, curves);
    EXPECT_EQ(all.GetSize(), c.picked) << c.name;
    EXPECT_EQ(curves.GetSize(), c.curvesPicked) << c.name;
  }
  // A larger scale shrinks the aperture in drawing units.
  vp.SetScale(100.0);
  CAcDbEntityArray out;
  // At scale 100 three pixels are 0.03 units, so the point 0.25 from the line that was picked
  // before is now missed.
  db.PickAt(CAcGePoint2d(5, 0.25), 3, out);
  EXPECT_EQ(out.GetSize(), 0);

  CAcDbEntityArray through;
  db.PickCurvesThroughPoint(CAcGePoint2d(5, 0.0005), through);
  db.PickCurvesThroughPoint(CAcGePoint2d(30, 30), through);  // a point entity is no curve
  db.PickCurvesThroughPoint(CAcGePoint2d(5, 0.002), through);
  // All three calls append to the same array, so one entry means that the first call found the
  // line and the other two found nothing.
  ASSERT_EQ(through.GetSize(), 1);
  EXPECT_EQ(through[0], items[0]);
}

// Curves through a point (within 0.001) at the edges of their boxes: ends, the circle's extreme
// points, just inside and just outside the distance.
TEST(Picks, CurvesThroughAPointAtTheEdgesOfTheirBoxes) {
  CAcDbDatabase db;
  CNcViewport vp;
  db.SetViewport(&vp);
  // The line is horizontal, so its box has no height. A point 0.0009 below it is found only if the
  // box is widened by the distance before it is used to rule curves out.
  CAcDbEntity* items[] = {new CAcDbLine(CAcGePoint2d(0, -10), CAcGePoint2d(10, -10)),
                          new CAcDbArc(CAcGePoint2d(0, 0), 5, 0, kAcGePi / 2, 0),
                          new CAcDbCircle(CAcGePoint2d(20, 0), 2)};
  for (CAcDbEntity* e : items) {
    e->m_nId = db.NewId();
    db.Add(e);
  }
  const struct {
    const char* name;
    double x, y;
    int item;  // index into items, or -1 for none
  } cases[] = {
      {"line start", 0, -10, 0},          {"line end", 10, -10, 0},
      {"beside the line", 5, -10.0009, 0}, {"too far from the line", 5, -10.002, -1},
      {"arc start", 5, 0, 1},             {"arc end", 0, 5, 1},
      {"arc middle", 5 * std::cos(kAcGePi / 4), 5 * std::sin(kAcGePi / 4), 1},
      {"circle's left", 18, 0, 2},        {"outside the circle's right", 22.0009, 0, 2},
      {"too far right of the circle", 22.002, 0, -1},
  };
  for (const auto& c : cases) {
    CAcDbEntityArray through;
    db.PickCurvesThroughPoint(CAcGePoint2d(c.x, c.y), through);
    // Must be an ASSERT, since the next check reads through[0]. A size of exactly 1 also shows
    // that the other two curves were not taken.
    ASSERT_EQ(c.item < 0 ? 0 : 1, through.GetSize()) << c.name;
    if (c.item >= 0) {
      EXPECT_EQ(items[c.item], through[0]) << c.name;
    }
  }
}

// ---- extents ----

struct ExtentsCase {
  const char* name;
  // The order matters: the first entity sets the starting box and later ones widen it.
  std::vector<Factory> entities;
  // In the order in which GetExtents returns them, with each maximum before its minimum.
  double maxX, minX, maxY, minY;
};

TEST(Extents, BoxOfTheDrawing) {
  // A first line, arc or point gives a box of 10 around its start point: the line from (100, 100)
  // starts with 90 to 110 and its end widens that to 120 and 130. Later entities add no margin.
  // After the far point the quarter arc lowers the minimum to about -3.54 in x and 3.54 in y,
  // where its full circle would give -5 for both.
  const ExtentsCase cases[] = {
      {"empty", {}, 10, -10, 10, -10},
      // An arc first: its start point (5, 0) +- 10, widened by what is drawn of it.
      {"one arc", {[] { return new CAcDbArc(CAcGePoint2d(0, 0), 5, 0, 1, 0); }}, 15, -5, 10, -10},
      {"two arcs",
       {[] { return new CAcDbArc(CAcGePoint2d(0, 0), 5, 0, 1, 0); },
        [] { return new CAcDbArc(CAcGePoint2d(0, 0), 5, 0, 1, 0); }},
       15, -5, 10, -10},
      // An arc widens the box by its ends and the quadrant points it passes, not by its circle: the
      // top edge of a plate as an arc of radius 1e5 and sagitta 0.0125 adds its ends and its top.
      {"a flat arc of a huge radius after a line",
       {[] { return new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(100, 0)); },
        [] {
          // The centre's y plus the radius is -99969.9875 + 100000 = 30.0125, the expected top. It
          // counts because 90 degrees lies between the two end angles. The full circle would
          // stretch the box to x = 100050.
          const double deg = kAcGePi / 180;
          return new CAcDbArc(CAcGePoint2d(50, -99969.9875), 1e5, 89.97 * deg, 90.03 * deg, 0);
        }},
       50 + 1e5 * std::cos(89.97 * kAcGePi / 180), -10, 30.0125, -10},
      // A quarter arc passing its top quadrant point.
      {"a quarter arc after a point",
       {[] { return new CAcDbPoint(CAcGePoint2d(0, 0)); },
        [] { return new CAcDbArc(CAcGePoint2d(0, 0), 5, kAcGePi / 4, 3 * kAcGePi / 4, 0); }},
       10, -10, 10, -10},
      {"a quarter arc after a far point",
       {[] { return new CAcDbPoint(CAcGePoint2d(100, 100)); },
        [] { return new CAcDbArc(CAcGePoint2d(0, 0), 5, kAcGePi / 4, 3 * kAcGePi / 4, 0); }},
       110, -5 * std::cos(kAcGePi / 4), 110, 5 * std::sin(kAcGePi / 4)},
      {"line first", {[] { return new CAcDbLine(CAcGePoint2d(100, 100), CAcGePoint2d(120, 130)); }}, 120, 90, 130, 90},
      {"circle first then a point",
       {[] { return new CAcDbCircle(CAcGePoint2d(50, 50), 2); }, [] { return new CAcDbPoint(CAcGePoint2d(70, 40)); }},
       70, 44, 56, 40},
      {"gear first is ignored",
       {[] {
          // The gear takes the first place without setting the box, so the default of -10 to 10
          // stays. The point at x = 50 then widens it to 50, not to 60 as it would if it came
          // first.
          auto* g = new CAcDbGear;
          g->GetGear().BuildExternal();
          return g;
        },
        [] { return new CAcDbPoint(CAcGePoint2d(50, 0)); }},
       50, -10, 10, -10},
  };
  for (const ExtentsCase& c : cases) {
    CAcDbDatabase db;
    // Added in table order, because the result depends on which entity is first.
    for (const Factory& f : c.entities) db.Add(f());
    double maxX, minX, maxY, minY;
    db.GetExtents(maxX, minX, maxY, minY);
    // The tolerance leaves room for rounding in the arc of radius 1e5, where large numbers cancel.
    EXPECT_NEAR(maxX, c.maxX, 1e-6) << c.name;
    EXPECT_NEAR(minX, c.minX, 1e-6) << c.name;
    EXPECT_NEAR(maxY, c.maxY, 1e-6) << c.name;
    EXPECT_NEAR(minY, c.minY, 1e-6) << c.name;
  }
}

TEST(Extents, ParametricCurvesContributeThreePoints) {
  CAcDbDatabase db;
  db.Add(new CAcDbPoint(CAcGePoint2d(0, 0)));
  CAcDbEntity* e = Ellipse(100, 0);
  db.Add(e);
  double maxX, minX, maxY, minY;
  db.GetExtents(maxX, minX, maxY, minY);
  CAcGePoint2d s;
  // Ellipse returns the base type, while GetStartPoint is called through CAcDbCurve.
  static_cast<CAcDbCurve*>(e)->GetStartPoint(s);
  EXPECT_GE(maxX, s.x);
  // The point alone would give a maximum of 10, so a value above 90 must come from the ellipse.
  EXPECT_GT(maxX, 90.0);
}

// ---- selection set ----

class SelectionSet : public ::testing::Test {
protected:
  // The entities are members of the fixture, not heap objects, so DeleteAll must never be called
  // on a set that holds them.
  CAcDbLine a{CAcGePoint2d(0, 0), CAcGePoint2d(1, 0)};
  CAcDbLine b{CAcGePoint2d(0, 1), CAcGePoint2d(1, 1)};
  CAcDbPoint p{CAcGePoint2d(1, 0)};
  // Declared last and therefore destroyed first, while the entities it points to still exist.
  CAcDbSelectionSet set;
};

TEST_F(SelectionSet, MembersOnceInOrder) {
  EXPECT_EQ(set.Add(&a), 0);
  // Add answers the index of the new member, or -1 when the entity is null or already in the set.
  EXPECT_EQ(set.Add(&a), -1);
  EXPECT_EQ(set.Add(nullptr), -1);
  EXPECT_EQ(set.Add(&b), 1);
  // The answer is the last index after the insertion, not the place of the new member, which is 0.
  // The order is now p, a, b.
  EXPECT_EQ(set.AddHead(&p), 2);
  EXPECT_EQ(set.GetAt(0), &p);
  EXPECT_EQ(set.GetAt(2), &b);
  EXPECT_EQ(set.GetAt(3), nullptr);
  EXPECT_EQ(set.GetAt(-1), nullptr);
  EXPECT_EQ(set.AddHead(&a), -1);

  // All members are already present, so nothing is added. The 2 is again the last index, not a
  // count of additions, and the copy below confirms three members.
  EXPECT_EQ(set.AddAll(set), 2);
  CAcDbSelectionSet copy;
  copy.CopyFrom(set);
  ASSERT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.GetAt(1), &a);
  CAcDbSelectionSet other;
  other.Add(&b);
  // The member b is skipped as already present, and p and a follow it in the order of the source
  // set.
  EXPECT_EQ(other.AddAll(set), 2);
  EXPECT_EQ(other.GetAt(0), &b);
  EXPECT_EQ(other.GetAt(1), &p);

  EXPECT_EQ(set.Remove(&a), 1);
  EXPECT_EQ(set.Remove(&a), 0);
  EXPECT_EQ(set.RemoveAt(5), 0);
  // With a gone the set is p, b, so removing index 0 leaves b.
  EXPECT_EQ(set.RemoveAt(0), 1);
  EXPECT_EQ(set.GetAt(0), &b);
}

TEST_F(SelectionSet, IteratorFiltersAndHighlight) {
  set.Add(&a);
  set.Add(&p);
  set.Add(&b);
  set.SetHighlightAll(1);
  EXPECT_TRUE(a.IsHighlighted() && b.IsHighlighted() && p.IsHighlighted());
  CAcDbEntityIterator* it = set.NewIterator();
  // The filter also accepts classes derived from the given one: the two lines pass as curves and
  // the point between them is stepped over in both directions.
  it->AddIncludeClass(RUNTIME_CLASS(CAcDbCurve));
  std::vector<CAcDbEntity*> seen;
  for (it->First(); !it->IsDone(); it->Next()) seen.push_back(it->GetEntity());
  EXPECT_EQ(seen, (std::vector<CAcDbEntity*>{&a, &b}));
  it->Last();
  EXPECT_EQ(it->GetEntity(), &b);
  it->Prev();
  EXPECT_EQ(it->GetEntity(), &a);
  // Stepping back past the first match ends the iteration, just as stepping past the last one
  // does, and GetEntity then gives null.
  it->Prev();
  EXPECT_TRUE(it->IsDone());
  EXPECT_EQ(it->GetEntity(), nullptr);
  // NewIterator hands the iterator to the caller, who must delete it.
  delete it;
}

TEST_F(SelectionSet, TransformsMoveCurvesAndPointsNotTaperPaths) {
  CAcDbPath4AxisEx taper;
  set.Add(&a);
  set.Add(&p);
  set.Add(&taper);
  set.TranslateAll(CAcGeVector2d(2, 3));
  EXPECT_PT_NEAR(a.GetStart(), 2, 3, 1e-12);
  EXPECT_PT_NEAR(a.GetEnd(), 3, 3, 1e-12);
  EXPECT_PT_NEAR(p.GetPoint(), 3, 3, 1e-12);
  // A tolerance of zero, because the path must not be touched at all rather than moved and brought
  // back.
  EXPECT_PT_NEAR(taper.m_line.StartPoint(), 1, 1, 0.0);

  CAcDbSelectionSet one;
  CAcDbPoint q(CAcGePoint2d(1, 0));
  one.Add(&q);
  // A positive angle turns anticlockwise: a quarter turn takes (1, 0) to (0, 1). The mirror line y
  // = x below swaps the coordinates and brings it back.
  one.RotateAll(CAcGePoint2d(0, 0), kAcGePi / 2.0);
  EXPECT_PT_NEAR(q.GetPoint(), 0, 1, 1e-12);
  CAcGeLine2d axis(CAcGePoint2d(0, 0), CAcGePoint2d(1, 1));
  one.MirrorAll(axis);
  EXPECT_PT_NEAR(q.GetPoint(), 1, 0, 1e-12);
}

TEST_F(SelectionSet, AssignNewIdsFromTheOpenDrawing) {
  CAcDbDatabase db;
  // Uses up id 1, so ids 2 and 3 show that numbering continues from the drawing's counter.
  db.NewId();
  set.Add(&a);
  set.Add(&b);
  set.AssignNewIds();
  EXPECT_EQ(a.m_nId, 2);
  EXPECT_EQ(b.m_nId, 3);
  CAcDbDatabase other;  // the given drawing, whichever is open
  // The second drawing has its own counter, which starts at 1 again.
  set.AssignNewIds(&other);
  EXPECT_EQ(a.m_nId, 1);
  EXPECT_EQ(b.m_nId, 2);
}

TEST_F(SelectionSet, ClonesKeepIdsAndGeometryWithoutHighlight) {
  a.m_nId = 7;
  p.m_nId = 9;
  a.SetHighlight(1);
  set.Add(&a);
  set.Add(&p);
  CAcDbSelectionSet copies;
  set.CloneAllInto(copies);
  ASSERT_EQ(copies.GetCount(), 2);
  // The cast checks that a clone keeps its concrete class and not just its base.
  auto* line = dynamic_cast<CAcDbLine*>(copies.GetAt(0));
  auto* point = dynamic_cast<CAcDbPoint*>(copies.GetAt(1));
  ASSERT_NE(line, nullptr);
  ASSERT_NE(point, nullptr);
  EXPECT_NE(line, &a);
  // A clone carries the id of its source, so both share one number until AssignNewIds is called.
  EXPECT_EQ(line->m_nId, 7);
  EXPECT_EQ(point->m_nId, 9);
  EXPECT_FALSE(line->IsHighlighted());
  EXPECT_TRUE(a.IsHighlighted());
  EXPECT_PT_NEAR(line->GetEnd(), 1, 0, 0.0);
  copies.TranslateAll(CAcGeVector2d(0, 5));  // the copies move, the originals stay
  EXPECT_PT_NEAR(a.GetEnd(), 1, 0, 0.0);
  copies.DeleteAll();  // the copies were the set's to delete
  EXPECT_EQ(copies.GetCount(), 0);
}

}  // namespace
