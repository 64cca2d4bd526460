// Polyline segments as elements, elements around a point of a curve chain and the axis-parallel
// rectangle test.
#include <gtest/gtest.h>

#include <memory>

#include "plugin/curvetools/tests/CurveTestUtil.h"
#include "plugin/path/AcDbPath.h"

using namespace curvetest;

namespace {

// Checks how CCurveHelper turns pieces of polylines and curve lists into 2D elements, how it
// recognises an axis-parallel rectangle and which point it reports as the start of a path. The
// segment tests build their polylines here from pairs of point and bulge, where a bulge shapes the
// segment leaving its vertex. The helpers hand back raw pointers to new elements, which the tests
// take into unique_ptr; a null pointer means that there is no such segment.
std::unique_ptr<AcDbPolyline> Pline(std::vector<std::pair<AcGePoint2d, double>> v, bool closed) {
  auto pl = std::make_unique<AcDbPolyline>();
  for (size_t i = 0; i < v.size(); ++i) pl->addVertexAt(static_cast<unsigned int>(i), v[i].first, v[i].second);
  pl->setClosed(closed);
  return pl;
}

TEST(PlineSegments, FirstAndLast) {
  // The bulge 0.5 makes the first segment an arc, and 0.0 makes the second a line of length 4. The
  // 0.7 on the last vertex has no segment while the polyline is open, and the closing segment is
  // expected as a line in spite of it.
  auto pl = Pline({{{0, 0}, 0.5}, {{4, 0}, 0.0}, {{4, 4}, 0.7}}, false);
  std::unique_ptr<CGeEnt2d> first(CCurveHelper::FirstSegToEnt(pl.get()));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_nType, GE_KIND_ARC);
  EXPECT_LT(StartOf(first.get()).distanceTo(AcGePoint2d(0, 0)), 1e-9);
  EXPECT_LT(EndOf(first.get()).distanceTo(AcGePoint2d(4, 0)), 1e-9);
  std::unique_ptr<CGeEnt2d> last(CCurveHelper::LastSegToEnt(pl.get()));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->m_nType, GE_KIND_LINE);
  EXPECT_NEAR(last->GetLength(), 4.0, 1e-12);
  // Closed: the closing segment, always straight.
  pl->setClosed(true);
  std::unique_ptr<CGeEnt2d> closing(CCurveHelper::LastSegToEnt(pl.get()));
  ASSERT_EQ(closing->m_nType, GE_KIND_LINE);
  EXPECT_LT(StartOf(closing.get()).distanceTo(AcGePoint2d(4, 4)), 1e-12);
  EXPECT_LT(EndOf(closing.get()).distanceTo(AcGePoint2d(0, 0)), 1e-12);

  auto one = Pline({{{1, 1}, 0.0}}, false);
  EXPECT_EQ(CCurveHelper::FirstSegToEnt(one.get()), nullptr);
  EXPECT_EQ(CCurveHelper::LastSegToEnt(one.get()), nullptr);
  // The first two vertices coincide, so the first segment has no length. The answer is null rather
  // than the next usable segment.
  auto coincident = Pline({{{1, 1}, 0.0}, {{1, 1}, 0.0}, {{2, 1}, 0.0}}, false);
  EXPECT_EQ(CCurveHelper::FirstSegToEnt(coincident.get()), nullptr);
}

TEST(PlineSegments, AroundAVertex) {
  auto pl = Pline({{{0, 0}, 0.0}, {{4, 0}, -0.4}, {{4, 4}, 0.0}}, false);
  CGeEnt2d *before = nullptr, *after = nullptr;
  // Both elements run in the polyline's direction, so the one before ends at (4,0), where the one
  // after starts.
  ASSERT_TRUE(CCurveHelper::GetSegEntsAtVertex(before, after, pl.get(), 1));
  std::unique_ptr<CGeEnt2d> b(before), a(after);
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_LT(EndOf(before).distanceTo(StartOf(after)), 1e-9);
  EXPECT_EQ(after->m_nType, GE_KIND_ARC);
  CGeEnt2d *b2 = nullptr, *a2 = nullptr;
  // The last vertex of an open polyline still counts as a success, with just the segment before it
  // and null for the one after.
  EXPECT_TRUE(CCurveHelper::GetSegEntsAtVertex(b2, a2, pl.get(), 2));
  std::unique_ptr<CGeEnt2d> ob(b2);
  EXPECT_EQ(a2, nullptr);
  EXPECT_FALSE(CCurveHelper::GetSegEntsAtVertex(b2, a2, pl.get(), 7));
}

TEST(PlineSegments, ElementsAroundAPointOfACurveChain) {
  CurvesOwner c;
  c.curves.AddTail(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
  c.array.Add(true);
  // This line is stored from (5,5) to (5,0), and its false flag means it is travelled backwards.
  // The chain therefore runs (0,0), (5,0), (5,5), and the element after the joint must come out
  // turned round.
  c.curves.AddTail(new AcDbLine(AcGePoint3d(5, 5, 0), AcGePoint3d(5, 0, 0)));
  c.array.Add(false);
  CGeEnt2d *before = nullptr, *after = nullptr;
  ASSERT_TRUE(CCurveHelper::GetEntsAtPtInCurveList(before, after, AcGePoint3d(5, 0, 0), c.curves, c.array));
  std::unique_ptr<CGeEnt2d> b(before), a(after);
  EXPECT_LT(StartOf(after).distanceTo(AcGePoint2d(5, 0)), 1e-12);
  EXPECT_LT(EndOf(after).distanceTo(AcGePoint2d(5, 5)), 1e-12);
  // (5,5) is the end of the chain, with no element after it, so it does not count as a joint.
  EXPECT_FALSE(CCurveHelper::GetEntsAtPtInCurveList(before, after, AcGePoint3d(5, 5, 0), c.curves, c.array));
}

TEST(PlineSegments, AxisRectangle) {
  auto closed = Pline({{{0, 0}, 0}, {{6, 0}, 0}, {{6, 3}, 0}, {{0, 3}, 0}}, true);
  EXPECT_TRUE(CCurveHelper::PlineIsAxisRectangle(closed.get()));
  // An open polyline passes when its last vertex comes back to the first within a tolerance; here
  // the gap is 0.0005.
  auto open = Pline({{{0, 0}, 0}, {{6, 0}, 0}, {{6, 3}, 0}, {{0, 3}, 0}, {{0, 0.0005}, 0}}, false);
  EXPECT_TRUE(CCurveHelper::PlineIsAxisRectangle(open.get()));
  // The same rectangle is refused when its first side is vertical, so the order of the vertices
  // matters.
  auto verticalFirst = Pline({{{0, 0}, 0}, {{0, 3}, 0}, {{6, 3}, 0}, {{6, 0}, 0}}, true);
  EXPECT_FALSE(CCurveHelper::PlineIsAxisRectangle(verticalFirst.get()));
  auto tilted = Pline({{{0, 0}, 0}, {{6, 0.01}, 0}, {{6, 3}, 0}, {{0, 3}, 0}}, true);
  EXPECT_FALSE(CCurveHelper::PlineIsAxisRectangle(tilted.get()));
}

}  // namespace

namespace {
TEST(PathStart, EntryPointOfAPlanePathOnly) {
  // The path class is registered here because this plain TEST has no fixture to do it.
  CAcDbPath::rxInit();
  CAcDbPath path;
  path.SetPtStart(AcGePoint3d(1, 2, 0));
  // The start and cut-in points differ so that the result shows which one is read: the cut-in
  // point (3,4).
  path.SetPtCutIn(AcGePoint3d(3, 4, 0));
  double x = -1, y = -1;
  EXPECT_TRUE(CCurveHelper::GetPathStartPoint(x, y, &path));
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, 4.0);
  AcDbLine line(AcGePoint3d(5, 5, 0), AcGePoint3d(6, 6, 0));
  // x and y still hold 3 and 4 from the call before, so the zeros show that a refusal resets both
  // outputs.
  EXPECT_FALSE(CCurveHelper::GetPathStartPoint(x, y, &line));
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_FALSE(CCurveHelper::GetPathStartPoint(x, y, nullptr));
}
}  // namespace
