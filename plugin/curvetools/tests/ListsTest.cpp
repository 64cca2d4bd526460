// The list helpers: n-th items at the bounds, searches at their tolerances, range deletion,
// counted moves, range copies and removals by index.
#include <gtest/gtest.h>

#include "plugin/curvetools/tests/CurveTestUtil.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/path/NodeRecords.h"

using namespace curvetest;

namespace {

// Three points of an open polygon give two lines, so index 2 is the first one past the end.
TEST(Lists, NthItemOutsideTheListIsNull) {
  ChainOwner c;
  Polygon(c.list, {{0, 0}, {1, 0}, {1, 1}}, false);
  // Starts as a non-null dummy that is never dereferenced, so the null seen after the first failed
  // call must have been written by it.
  CGeEnt2d* e = reinterpret_cast<CGeEnt2d*>(1);
  for (int n : {-1, 2, 5}) {
    EXPECT_FALSE(CCurveHelper::GetEntAt(c.list, n, e)) << n;
    EXPECT_EQ(e, nullptr);
  }
  EXPECT_TRUE(CCurveHelper::GetEntAt(c.list, 1, e));
  EXPECT_EQ(e, c.list.GetTail());

  CList<double, double> values;
  // A non-zero start value shows that a failed lookup resets the result to 0.
  double v = 9;
  EXPECT_FALSE(CCurveHelper::GetDoubleAt(values, 0, v));
  EXPECT_EQ(v, 0.0);
  values.AddTail(2.5);
  EXPECT_TRUE(CCurveHelper::GetDoubleAt(values, 0, v));
  EXPECT_EQ(v, 2.5);

  CList<CNode_Graft*, CNode_Graft*> grafts;
  CNode_Graft g;
  grafts.AddTail(&g);
  CNode_Graft* out = nullptr;
  POSITION pos = nullptr;
  EXPECT_TRUE(CCurveHelper::GetGraftNodeAt(grafts, 0, out, pos));
  EXPECT_EQ(out, &g);
  EXPECT_EQ(pos, grafts.GetHeadPosition());
  // A miss clears both outputs, which still hold the node and position of the hit before.
  EXPECT_FALSE(CCurveHelper::GetGraftNodeAt(grafts, 1, out, pos));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(pos, nullptr);
  grafts.RemoveAll();
}

TEST(Lists, PointAndValueSearchTolerances) {
  AcGePoint3d a(0, 0, 0), b(5, 5, 7);
  CCurveHelper::Point3dList pts;
  pts.AddTail(&a);
  pts.AddTail(&b);
  int index = -1;
  // The stored point has z = 7 and the query z = 0, so only x and y are compared. An offset of
  // 0.0005 still matches and 0.0006 does not.
  EXPECT_TRUE(CCurveHelper::FindPtIndex(AcGePoint3d(5.0005, 5, 0), index, pts));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(CCurveHelper::FindPtIndex(AcGePoint3d(5.0006, 5, 0), index, pts));
  // This search has a wider limit than FindPtIndex: 0.0009 is found, while 0.001 is already
  // outside. Here too a differing z does not matter.
  EXPECT_FALSE(CCurveHelper::FindPtInPoint3dList(AcGePoint3d(0.001, 0, 0), index, pts));
  EXPECT_TRUE(CCurveHelper::FindPtInPoint3dList(AcGePoint3d(0.0009, 0, 3), index, pts));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(CCurveHelper::PtIsInPointList(AcGePoint3d(5, 5, 0), pts));
  // The list holds addresses of locals, so it is emptied and nothing is deleted.
  pts.RemoveAll();

  CList<double, double> values;
  values.AddTail(1.0);
  // The limit for plain values lies between 0.00005 and 0.0002.
  EXPECT_TRUE(CCurveHelper::ValueIsInList(1.00005, values));
  EXPECT_FALSE(CCurveHelper::ValueIsInList(1.0002, values));
}

TEST(Lists, FindById) {
  ChainOwner c;
  Polygon(c.list, {{0, 0}, {1, 0}, {1, 1}}, false);
  CCurveHelper::RenumberNodeIds(c.list);
  CGeEnt2d* e = nullptr;
  POSITION pos = nullptr;
  // Renumbering gives the second line the id 10100. The search wants the exact id, so 10050 finds
  // nothing.
  EXPECT_TRUE(CCurveHelper::FindNodeById_Pos(e, pos, 10100, c.list));
  EXPECT_EQ(e, c.list.GetTail());
  EXPECT_EQ(pos, c.list.GetTailPosition());
  EXPECT_FALSE(CCurveHelper::FindNodeById(e, -1, c.list));
  EXPECT_FALSE(CCurveHelper::FindNodeById(e, 10050, c.list));
}

TEST(Lists, TaperPauseMatchesEitherOrder) {
  CNode_TaperPause n1, n2;
  n1.m_ptLower = AcGePoint3d(0, 0, 0);
  n1.m_ptUpper = AcGePoint3d(1, 1, 5);
  n2.m_ptLower = AcGePoint3d(3, 3, 0);
  n2.m_ptUpper = AcGePoint3d(4, 4, 5);
  CList<CNode_TaperPause*, CNode_TaperPause*> list;
  list.AddTail(&n1);
  list.AddTail(&n2);
  CNode_TaperPause* node = nullptr;
  POSITION pos = nullptr;
  int index = -1;
  // The points are given upper first, the reverse of how the node stores them, and still match.
  EXPECT_TRUE(CCurveHelper::FindTaperPauseNode(AcGePoint3d(4, 4, 5), AcGePoint3d(3, 3, 0), node, pos, index, list));
  EXPECT_EQ(node, &n2);
  EXPECT_EQ(index, 1);
  // The stored upper point has z = 5 but the query z = 0, so height plays no part in the match.
  EXPECT_TRUE(CCurveHelper::FindTaperPauseNode(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), node, pos, index, list));
  EXPECT_EQ(node, &n1);
  // Each point exists, but in different nodes; both must belong to the same one.
  EXPECT_FALSE(CCurveHelper::FindTaperPauseNode(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 4, 5), node, pos, index, list));
  list.RemoveAll();
}

// Which indices remain of a chain of five (ids 0..4) after a range deletion.
std::vector<int> Remaining(int a, int b) {
  ChainOwner c;
  for (int i = 0; i < 5; ++i) {
    c.list.AddTail(CCurveHelper::NewLine2d({double(i), 0}, {double(i + 1), 0}));
    // The ids are set by hand to the original indices, so the survivors can be named after the
    // deletion.
    c.list.GetTail()->m_nID = i;
  }
  CCurveHelper::DeleteEntRange(c.list, a, b);
  std::vector<int> ids;
  for (POSITION pos = c.list.GetHeadPosition(); pos != nullptr;) ids.push_back(c.list.GetNext(pos)->m_nID);
  return ids;
}

// Both ends of the range are deleted, and they may come in either order: (5, 2) acts as 2 to 5.
// Parts outside the chain are cut off, so (-2, 0) removes only the first element and (7, 9)
// removes nothing.
TEST(Lists, DeleteEntRangeBounds) {
  EXPECT_EQ(Remaining(5, 2), (std::vector<int>{0, 1}));
  EXPECT_EQ(Remaining(2, 99), (std::vector<int>{0, 1}));
  EXPECT_EQ(Remaining(1, 3), (std::vector<int>{0, 4}));
  EXPECT_EQ(Remaining(-2, 0), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Remaining(7, 9), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Lists, MovesAndCopies) {
  ChainOwner src, dst;
  Polygon(src.list, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false);
  // The pointers are noted before the moves, so the checks show that the same elements change
  // lists and no copies are made.
  CGeEnt2d* a = src.list.GetHead();
  CGeEnt2d* b = src.list.GetAt(src.list.FindIndex(1));
  CGeEnt2d* c = src.list.GetTail();
  // With false, elements are taken from the tail one at a time and appended, which reverses them:
  // a, b, c leaves a behind and gives c, b.
  CCurveHelper::MoveList_EntCount(src.list, dst.list, 2, false);
  ASSERT_EQ(src.list.GetCount(), 1);
  EXPECT_EQ(src.list.GetHead(), a);
  EXPECT_EQ(dst.list.GetHead(), c);
  EXPECT_EQ(dst.list.GetTail(), b);
  // A count of 0 moves nothing; it does not stand for the whole list.
  CCurveHelper::MoveList_EntCount(src.list, dst.list, 0, true);
  EXPECT_EQ(src.list.GetCount(), 1);
  CCurveHelper::MoveList_Ent(src.list, dst.list);
  EXPECT_TRUE(src.list.IsEmpty());
  EXPECT_EQ(dst.list.GetCount(), 3);

  // A range shares pointers: from the second position up to (not including) the third.
  CCurveHelper::EntList shared;
  // The target now holds c, b, a, so the range starts at b and stops before a.
  POSITION from = dst.list.FindIndex(1), to = dst.list.FindIndex(2);
  CCurveHelper::CopyListRange_Ent(dst.list, from, to, shared);
  ASSERT_EQ(shared.GetCount(), 1);
  EXPECT_EQ(shared.GetHead(), b);
  // Equal ends make an empty range, and nothing is added.
  CCurveHelper::CopyListRange_Ent(dst.list, from, from, shared);
  EXPECT_EQ(shared.GetCount(), 1);
  // The end position lies before the start and is never met, so copying runs to the end of the
  // list: b and a join the b already there, making three.
  CCurveHelper::CopyListRange_Ent(dst.list, from, dst.list.GetHeadPosition(), shared);
  EXPECT_EQ(shared.GetCount(), 3);
  // These pointers are also in the target list, so they are dropped here without being deleted.
  shared.RemoveAll();

  ChainOwner copies;
  CCurveHelper::CopyList_Ent(dst.list, copies.list);
  ASSERT_EQ(copies.list.GetCount(), 3);
  // Unlike the range copy, this one makes new elements: other pointers, same geometry.
  EXPECT_NE(copies.list.GetHead(), dst.list.GetHead());
  EXPECT_LT(StartOf(copies.list.GetHead()).distanceTo(StartOf(dst.list.GetHead())), 1e-12);

  CCurveHelper::MoveEntList(copies.list, 1.0, 2.0, 3.0);
  // The elements are plane, so of the shift (1, 2, 3) only x and y show in the start point.
  EXPECT_LT(StartOf(copies.list.GetHead()).distanceTo(StartOf(dst.list.GetHead()) + AcGeVector2d(1, 2)), 1e-12);
}

TEST(Lists, RemovalsByIndex) {
  CCurveHelper::Point3dList pts;
  pts.AddTail(new AcGePoint3d(1, 0, 0));
  pts.AddTail(new AcGePoint3d(2, 0, 0));
  // With two points, index 2 is just past the end. A bad index returns false and leaves the list
  // as it was.
  EXPECT_FALSE(CCurveHelper::DeletePoint3dAt(pts, 2));
  EXPECT_FALSE(CCurveHelper::DeletePoint3dAt(pts, -1));
  EXPECT_EQ(pts.GetCount(), 2);
  EXPECT_TRUE(CCurveHelper::DeletePoint3dAt(pts, 0));
  ASSERT_EQ(pts.GetCount(), 1);
  EXPECT_EQ(pts.GetHead()->x, 2.0);
  delete pts.RemoveHead();

  CList<CNode_Pause*, CNode_Pause*> pauses;
  pauses.AddTail(new CNode_Pause());
  // No result is checked for this call, so the count has to show that an index past the end
  // changes nothing. The last call below covers the empty list.
  CCurveHelper::DeletePauseNodeAt(pauses, 1);
  EXPECT_EQ(pauses.GetCount(), 1);
  CCurveHelper::DeletePauseNodeAt(pauses, 0);
  EXPECT_TRUE(pauses.IsEmpty());
  CCurveHelper::DeletePauseNodeAt(pauses, 0);
}

// One curve of each class, since each keeps its position differently: a line in its end points, an
// arc in its centre, a polyline in its vertices.
TEST(Lists, CurveTranslationByClass) {
  CurvesOwner c;
  c.curves.AddTail(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  c.curves.AddTail(new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, 0.0, 1.0));
  auto* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 0));
  pl->addVertexAt(1, AcGePoint2d(1, 1));
  c.curves.AddTail(pl);
  CCurveHelper::MoveCurveList(c.curves, 2.0, 3.0, 4.0);
  AcGePoint3d p;
  c.curves.GetHead()->getStartPoint(p);
  EXPECT_EQ(p, AcGePoint3d(2, 3, 4));
  EXPECT_EQ(static_cast<AcDbArc*>(c.curves.GetAt(c.curves.FindIndex(1)))->center(), AcGePoint3d(2, 3, 4));
  // The second vertex moves from (1, 1) by (2, 3) to (3, 4), which shows that vertices after the
  // first move too.
  AcGePoint2d v;
  pl->getPointAt(1, v);
  EXPECT_EQ(v.x, 3.0);
  EXPECT_EQ(v.y, 4.0);

  CurvesOwner copy;
  CCurveHelper::CopyList_Curve(c.curves, copy.curves);
  ASSERT_EQ(copy.curves.GetCount(), 3);
  EXPECT_NE(copy.curves.GetHead(), c.curves.GetHead());
  // The copies keep their own class; the last one is still a polyline.
  EXPECT_EQ(copy.curves.GetTail()->isA(), AcDbPolyline::desc());
}

}  // namespace

namespace {
// The sources hold addresses of locals and are only emptied, while the copies are new objects that
// the test must delete.
TEST(Lists, DeepCopiesOwnNewObjects) {
  CList<COffsetNode*, COffsetNode*> src, dst;
  COffsetNode n;
  n.m_nIndex = 7;
  n.m_dStartAngle = 1.25;
  src.AddTail(&n);
  CCurveHelper::CopyList_OffsetNode(src, dst);
  ASSERT_EQ(dst.GetCount(), 1);
  EXPECT_NE(dst.GetHead(), &n);
  EXPECT_EQ(dst.GetHead()->m_nIndex, 7);
  EXPECT_EQ(dst.GetHead()->m_dStartAngle, 1.25);
  delete dst.RemoveHead();
  src.RemoveAll();

  CCurveHelper::BoolPtrList flags, copies;
  bool t = true;
  flags.AddTail(&t);
  CCurveHelper::CopyList_Bool(flags, copies);
  ASSERT_EQ(copies.GetCount(), 1);
  EXPECT_NE(copies.GetHead(), &t);
  EXPECT_TRUE(*copies.GetHead());
  CCurveHelper::DeleteBoolList(copies);
  flags.RemoveAll();

  CCurveHelper::BoolArray arr;
  arr.Add(false);
  arr.Add(true);
  // The move empties the array and keeps the order, so the true added last is at the tail. The
  // count of two also shows that DeleteBoolList had emptied the list before it was used again.
  CCurveHelper::MoveArrayToList_Bool(arr, copies);
  EXPECT_EQ(arr.GetSize(), 0);
  ASSERT_EQ(copies.GetCount(), 2);
  EXPECT_TRUE(*copies.GetTail());
  CCurveHelper::DeleteBoolList(copies);
}
}  // namespace
