// Shape selection for automatic programming: chaining selected curves into closed contours with
// their directions, the duplicate filter, degenerate curves erased, hole centres, open chains,
// the capacity of 1000 contours and cancel.
#include <functional>

#include "plugin/curvetools/PickJigContour.h"
#include "plugin/curvetools/tests/PickJigFixture.h"

namespace {

constexpr const char* kDuplicate = "\n已经滤去重复选择的图元!";
constexpr const char* kErased = "\n检测到为2共点图元,为了不影响后续搜寻图元, 已从CAD界面删除!";

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The traversal ends of a stored curve by its direction flag.
std::pair<AcGePoint3d, AcGePoint3d> Traversal(AcDbCurve* curve, bool forward) {
  AcDbEntity* ent = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(ent, curve->objectId(), AcDb::kForRead), Acad::eOk);
  AcGePoint3d s, e;
  static_cast<AcDbCurve*>(ent)->getStartPoint(s);
  static_cast<AcDbCurve*>(ent)->getEndPoint(e);
  ent->close();
  return forward ? std::make_pair(s, e) : std::make_pair(e, s);
}

class ShapeSelectionTest : public PickJigFixture {
 public:
  AcDbObjectId AddPolyline(std::initializer_list<AcGePoint2d> points, bool closed) {
    auto* pl = new AcDbPolyline;
    unsigned k = 0;
    for (const AcGePoint2d& p : points) pl->addVertexAt(k++, p);
    pl->setClosed(closed);
    return Add(pl);
  }
  // Following the flags, each curve starts where the one before ends and the last ends at the
  // first's start.
  static void ExpectClosed(CCurveSearch& jig, int slot) {
    SCOPED_TRACE(slot);
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> ends;
    POSITION d = jig.m_listContourDir[slot].GetHeadPosition();
    for (POSITION c = jig.m_listContour[slot].GetHeadPosition(); c != nullptr;) {
      ASSERT_NE(d, nullptr);
      ends.push_back(Traversal(jig.m_listContour[slot].GetNext(c), *jig.m_listContourDir[slot].GetNext(d)));
    }
    EXPECT_EQ(d, nullptr);
    if (ends.empty()) return;
    for (size_t k = 0; k < ends.size(); ++k)
      EXPECT_LE(ends[k].second.distanceTo(ends[(k + 1) % ends.size()].first), jig.m_doTlrcContiguous) << k;
  }
};

struct ShapeCase {
  const char* name;
  std::function<void(ShapeSelectionTest&)> draw;
  std::vector<const char*> script;
  double limit;
  int result;
  std::vector<int> entries;  // entries of each filled slot
  size_t holes;
  size_t duplicates, erased;
  size_t left;  // entities left in the drawing
};

TEST_F(ShapeSelectionTest, SelectionsBecomeClosedContours) {
  const std::vector<const char*> window = {"W", "-5,-5", "3000,3000"};
  auto with = [&window](std::initializer_list<const char*> more) {
    std::vector<const char*> s = window;
    s.insert(s.end(), more);
    return s;
  };
  const ShapeCase cases[] = {
      {"a rectangle of four lines", [](ShapeSelectionTest& t) { t.Rectangle(); }, with({"<enter>"}), 0.5, 1, {4}, 0, 0, 0, 4},
      {"the same rectangle again", [](ShapeSelectionTest& t) { t.Rectangle(); },
       with({"W", "-5,-5", "3000,3000", "<enter>"}), 0.5, 1, {4}, 0, 4, 0, 4},
      {"lines 0.0003 and 0.0006 long",
       [](ShapeSelectionTest& t) {
         t.AddLine(100, 100, 100.0003, 100);
         t.AddLine(200, 200, 200.0006, 200);
       },
       with({"<enter>"}), 0.5, 0, {}, 0, 0, 1, 1},
      {"a closed polyline and a circle",
       [](ShapeSelectionTest& t) {
         t.AddPolyline({{0, 0}, {10, 0}, {10, 10}}, true);
         t.AddCircle(50, 50, 5);
       },
       with({"<enter>"}), 0.5, 2, {1, 1}, 0, 0, 0, 2},
      {"a circle of radius 0.5 is a hole", [](ShapeSelectionTest& t) { t.AddCircle(50, 50, 0.5); }, with({"<enter>"}),
       0.5, 1, {0}, 1, 0, 0, 1},
      {"one of radius 0.51 a contour", [](ShapeSelectionTest& t) { t.AddCircle(50, 50, 0.51); }, with({"<enter>"}), 0.5,
       1, {1}, 0, 0, 0, 1},
      {"an open L, then its missing sides",
       [](ShapeSelectionTest& t) {
         t.AddLine(0, 0, 40, 0);
         t.AddLine(40, 0, 40, 20);
         t.AddLine(40, 20, 0, 20);
         t.AddLine(0, 20, 0, 0);
       },
       {"W", "-5,-5", "45,5", "W", "-5,5", "45,25", "<enter>"}, 0.5, 0, {}, 0, 0, 0, 4},
      {"cancel after a stored contour", [](ShapeSelectionTest& t) { t.AddCircle(50, 50, 5); }, with({"<esc>"}), 0.5, 0,
       {1}, 0, 0, 0, 1},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    Open();
    c.draw(*this);
    for (const char* line : c.script) driver->Push(line);
    CCurveSearch jig;
    jig.m_doSmallCircleRadius = c.limit;
    EXPECT_EQ(jig.SelectAndSearch(), c.result);
    ASSERT_EQ(jig.m_nContourCount, static_cast<int>(c.entries.size()));
    for (size_t k = 0; k < c.entries.size(); ++k) {
      EXPECT_EQ(jig.m_listContour[k].GetCount(), c.entries[k]) << k;
      ExpectClosed(jig, static_cast<int>(k));
    }
    EXPECT_EQ(static_cast<size_t>(jig.m_listHoleCentre.GetCount()), c.holes);
    EXPECT_EQ(Count(Output(), kDuplicate), c.duplicates);
    EXPECT_EQ(Count(Output(), kErased), c.erased);
    EXPECT_EQ(ModelSpaceCount(), c.left);
    EXPECT_TRUE(driver->AtEnd());
  }
}

// The rectangle's contour starts with the first line selected, flag true; the hole centre is the
// circle's; stored curves stay highlighted while the jig lives, the hole's circle does not.
TEST_F(ShapeSelectionTest, FirstEntryHoleCentreAndHighlight) {
  const AcDbObjectId first = AddLine(0, 0, 40, 0);
  AddLine(0, 20, 40, 20);  // drawn out of order: reached from the first line's far end only later
  AddLine(40, 0, 40, 20);
  AddLine(0, 20, 0, 0);
  const AcDbObjectId hole = AddCircle(80, 10, 0.3);
  for (const char* line : {"W", "-5,-5", "100,30", "<enter>"}) driver->Push(line);
  auto highlighted = [](AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool h = e->kesIsHighlighted();
    e->close();
    return h;
  };
  {
    CCurveSearch jig;
    ASSERT_EQ(jig.SelectAndSearch(), 2);
    ASSERT_EQ(jig.m_listContour[0].GetCount(), 4);
    EXPECT_EQ(jig.m_listContour[0].GetHead()->objectId(), first);
    EXPECT_TRUE(*jig.m_listContourDir[0].GetHead());
    ExpectClosed(jig, 0);
    EXPECT_TRUE(jig.m_listContour[1].IsEmpty());
    ASSERT_EQ(jig.m_listHoleCentre.GetCount(), 1);
    EXPECT_LE(jig.m_listHoleCentre.GetHead()->distanceTo(AcGePoint3d(80, 10, 0)), 1e-12);
    EXPECT_TRUE(highlighted(first));
    EXPECT_FALSE(highlighted(hole));
  }
  EXPECT_FALSE(highlighted(first));
}

// 1001 circles in one selection: 1000 contours, the last circle unchained, said once.
TEST_F(ShapeSelectionTest, AThousandContoursAtMost) {
  for (int k = 0; k < 1001; ++k) AddCircle((k % 40) * 10.0, (k / 40) * 10.0, 2.0);
  for (const char* line : {"W", "-5,-5", "500,500", "W", "-5,-5", "500,500", "<enter>"}) driver->Push(line);
  CCurveSearch jig;
  EXPECT_EQ(jig.SelectAndSearch(), 1000);
  EXPECT_EQ(jig.m_listSelectedEnt.GetCount(), 1000);
  EXPECT_EQ(Count(Output(), "\n图形数量已经达到上限 1000 个, 其余图形未被处理!"), 1u);
  // The second selection's circles are the 1000 stored ones (duplicates) and the last one.
  EXPECT_EQ(Count(Output(), kDuplicate), 1000u);
}

}  // namespace
