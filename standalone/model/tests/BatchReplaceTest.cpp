// Many snapshots replaced at once give the drawing and the intersection table that replacing them
// one by one gives: new curves, changed and erased ones, long lines that reach past their ends by
// the segment tolerance, curves of other kinds, and unusable numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbCurveGrid.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/NcEntitySnapshot.h"

namespace {

// A small repeatable random drawing of lines, arcs and circles over a 100 x 100 square (from the
// origin given).
class Maker {
public:
  explicit Maker(double origin = 0) : origin_(origin) {}
  double Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53);
  }
  CAcDbEntity* Curve() {
    const double x = origin_ + Next() * 100, y = origin_ + Next() * 100;
    switch (static_cast<int>(Next() * 3)) {
      case 0:
        return new CAcDbLine(CAcGePoint2d(x, y), CAcGePoint2d(x + Next() * 20 - 10, y + Next() * 20 - 10));
      case 1:
        return new CAcDbArc(CAcGePoint2d(x, y), 1 + Next() * 8, Next() * 6, Next() * 6, Next() < 0.5 ? 0 : 1);
      default:
        return new CAcDbCircle(CAcGePoint2d(x, y), 0.5 + Next() * 6);
    }
  }

private:
  double origin_;
  unsigned long long state_ = 12345;
};

struct Snapshots {
  std::vector<std::unique_ptr<CNcEntitySnapshot>> owned;
  std::vector<const CNcEntitySnapshot*> list;
  void Add(CAcDbEntity* e, INT id, bool withImage) {
    e->m_nId = id;
    owned.emplace_back(e->MakeUndoSnapshot(withImage));
    list.push_back(owned.back().get());
    delete e;
  }
};

void ExpectSame(CAcDbDatabase& a, CAcDbDatabase& b) {
  ASSERT_EQ(a.GetCount(), b.GetCount());
  std::vector<INT> ida, idb;
  for (POSITION p = a.GetEntityList().GetHeadPosition(); p;)
    ida.push_back(static_cast<CAcDbEntity*>(a.GetEntityList().GetNext(p))->m_nId);
  for (POSITION p = b.GetEntityList().GetHeadPosition(); p;)
    idb.push_back(static_cast<CAcDbEntity*>(b.GetEntityList().GetNext(p))->m_nId);
  EXPECT_EQ(ida, idb);
  ASSERT_EQ(a.GetIntersectTable().GetCount(), b.GetIntersectTable().GetCount());
  for (int i = 0; i < a.GetIntersectTable().GetCount(); ++i) {
    tagAcDbIntersectPoint ra, rb;
    a.GetIntersectTable().GetAt(i, ra);
    b.GetIntersectTable().GetAt(i, rb);
    EXPECT_EQ(INT{ra.nId1}, INT{rb.nId1}) << i;
    EXPECT_EQ(INT{ra.nId2}, INT{rb.nId2}) << i;
    // The same numbers, also where both are not numbers (a line across the range of doubles).
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    EXPECT_TRUE(same(ra.x, rb.x)) << i << ": " << ra.x << " " << rb.x;
    EXPECT_TRUE(same(ra.y, rb.y)) << i << ": " << ra.y << " " << rb.y;
  }
}

TEST(BatchReplace, SameDrawingAndIntersectionsAsOneByOne) {
  CAcDbDatabase one, many;
  Maker m;
  // Rounds: new curves into the empty drawing, more new ones with changes and erasures of the
  // first, then kinds the grid does not place and numbers it cannot.
  for (int round = 0; round < 3; ++round) {
    Snapshots s;
    if (round == 0) {
      for (int i = 1; i <= 300; ++i) s.Add(m.Curve(), i, true);
      s.Add(new CAcDbLine(CAcGePoint2d(-500, 50), CAcGePoint2d(600, 50.2)), 301, true);  // long: reaches past its ends
    } else if (round == 1) {
      for (int i = 302; i <= 400; ++i) s.Add(m.Curve(), i, true);
      for (int i = 1; i <= 60; i += 3) s.Add(m.Curve(), i, true);                      // changed
      for (int i = 2; i <= 60; i += 3) s.Add(new CAcDbPoint(), i, false);                 // erased
    } else {
      s.Add(new CAcDbParabola(), 401, true);
      s.Add(new CAcDbPoint(CAcGePoint2d(5, 5)), 402, true);
      const double nan = std::numeric_limits<double>::quiet_NaN();
      s.Add(new CAcDbLine(CAcGePoint2d(nan, 0), CAcGePoint2d(1, 1)), 403, true);
      s.Add(new CAcDbCircle(CAcGePoint2d(1e12, 0), 5), 404, true);
      for (int i = 405; i <= 430; ++i) s.Add(m.Curve(), i, true);
    }
    for (const CNcEntitySnapshot* snap : s.list) one.ReplaceFromSnapshot(snap, 1);
    many.ReplaceFromSnapshots(s.list, 1);
    ExpectSame(one, many);
  }
  EXPECT_GT(one.GetIntersectTable().GetCount(), 100);
  // Without intersections nothing is recorded.
  CAcDbDatabase plain;
  Snapshots s;
  for (int i = 1; i <= 50; ++i) s.Add(m.Curve(), i, true);
  plain.ReplaceFromSnapshots(s.list, 0);
  EXPECT_EQ(50, plain.GetCount());
  EXPECT_EQ(0, plain.GetIntersectTable().GetCount());
}

// Coinciding curves (duplicates, as real drawings have them) give what they share once, with the
// first of them, and every crossing with each of them: k circles, k lines through their middle and
// one crossing line give k - 1 records among the circles (not one per pair), 2 per line and circle,
// and the crossing line's 2 per circle and 1 per line; in a batch as one by one.
TEST(BatchReplace, CoincidingCurvesShareTheirPointsOnce) {
  constexpr int k = 30;
  CAcDbDatabase one, many;
  Snapshots s;
  INT id = 0;
  for (int i = 0; i < k; ++i) s.Add(new CAcDbCircle(CAcGePoint2d(5, 5), 3), ++id, true);
  for (int i = 0; i < k; ++i) s.Add(new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(10, 10)), ++id, true);
  s.Add(new CAcDbLine(CAcGePoint2d(0, 10), CAcGePoint2d(10, 0)), ++id, true);
  for (const CNcEntitySnapshot* snap : s.list) one.ReplaceFromSnapshot(snap, 1);
  many.ReplaceFromSnapshots(s.list, 1);
  ExpectSame(one, many);
  CAcDbIntersectTable& table = many.GetIntersectTable();
  EXPECT_EQ((k - 1) + 2 * k * k + 3 * k, table.GetCount());
  for (INT circle = 2; circle <= k; ++circle) {
    CAcDbIntersectArray withFirst, withOther;
    EXPECT_EQ(1, table.FindPair(circle, 1, withFirst)) << circle;
    EXPECT_EQ(0, table.FindPair(circle, circle == k ? 2 : circle + 1, withOther)) << circle;
  }
  // Every line crosses every circle twice, on the circle.
  for (int i = 0; i < table.GetCount(); ++i) {
    tagAcDbIntersectPoint r;
    table.GetAt(i, r);
    const CAcGePoint2d p(r.x, r.y);
    if (r.nId2 <= k && r.nId1 > k) {
      EXPECT_NEAR(3, p.DistanceTo(CAcGePoint2d(5, 5)), 1e-9) << i;
    }
  }
  // The first circle leaves: the next one stands for the pile.
  Snapshots erase;
  erase.Add(new CAcDbPoint(), 1, false);
  erase.Add(new CAcDbCircle(CAcGePoint2d(5, 5), 3), ++id, true);
  for (int i = 0; i < 20; ++i) erase.Add(new CAcDbCircle(CAcGePoint2d(50, 50), 1), ++id, true);  // a batch of its own
  for (const CNcEntitySnapshot* snap : erase.list) one.ReplaceFromSnapshot(snap, 1);
  many.ReplaceFromSnapshots(erase.list, 1);
  ExpectSame(one, many);
  CAcDbIntersectArray withSecond;
  EXPECT_EQ(1, table.FindPair(id - 20, 2, withSecond));
}

// Undo of a batch of crossing lines takes every record out again and redo brings the same table
// back, as one by one.
TEST(BatchReplace, LeavingAndComingBackGiveTheTableOfOneByOne) {
  CAcDbDatabase one, many;
  Snapshots add, erase, again;
  for (int i = 0; i < 40; ++i) {
    const bool across = i % 2 == 0;
    auto line = [&] {
      return across ? new CAcDbLine(CAcGePoint2d(0, i), CAcGePoint2d(40, i)) : new CAcDbLine(CAcGePoint2d(i, 0), CAcGePoint2d(i, 40));
    };
    add.Add(line(), i + 1, true);
    erase.Add(new CAcDbPoint(), i + 1, false);
    again.Add(line(), i + 1, true);
  }
  for (Snapshots* s : {&add, &erase, &again}) {
    for (const CNcEntitySnapshot* snap : s->list) one.ReplaceFromSnapshot(snap, 1);
    many.ReplaceFromSnapshots(s->list, 1);
    ExpectSame(one, many);
    EXPECT_EQ(s == &erase ? 0 : 20 * 20, many.GetIntersectTable().GetCount());
  }
  // Half of them replaced in one batch: each leaves and comes again with its crossings.
  Snapshots half;
  for (int i = 0; i < 40; i += 2) half.Add(new CAcDbLine(CAcGePoint2d(0, i + 0.5), CAcGePoint2d(40, i + 0.5)), i + 1, true);
  for (const CNcEntitySnapshot* snap : half.list) one.ReplaceFromSnapshot(snap, 1);
  many.ReplaceFromSnapshots(half.list, 1);
  ExpectSame(one, many);
  EXPECT_EQ(20 * 20, many.GetIntersectTable().GetCount());
}

// Curves far from the origin (a block's arrays placed billions of units out) are sorted by place
// as near ones are: a batch gives the table of one by one, coinciding far curves share their
// points once, and a far curve's candidates are the curves beside it, not every far curve of the
// drawing (which made a batch of thousands of them take each against all).
TEST(BatchReplace, FarCurvesAreSortedByPlace) {
  const double origins[] = {0, 4.9e9, 1e12, 1e15, 1e100, 1e300};
  for (double origin : origins) {
    SCOPED_TRACE(origin);
    CAcDbDatabase one, many;
    Maker m(origin);
    Snapshots s;
    INT id = 0;
    for (int i = 0; i < 150; ++i) s.Add(m.Curve(), ++id, true);
    constexpr int k = 10;
    const CAcGePoint2d c(origin + 500, origin + 500);
    for (int i = 0; i < k; ++i) s.Add(new CAcDbCircle(c, 3), ++id, true);
    const INT firstCircle = id - k + 1;
    s.Add(new CAcDbLine(CAcGePoint2d(c.x - 10, c.y), CAcGePoint2d(c.x + 10, c.y)), ++id, true);
    // A line across nearly the whole range of doubles, wider than the largest cell.
    s.Add(new CAcDbLine(CAcGePoint2d(-8e307, origin + 50), CAcGePoint2d(8e307, origin + 50)), ++id, true);
    for (const CNcEntitySnapshot* snap : s.list) one.ReplaceFromSnapshot(snap, 1);
    many.ReplaceFromSnapshots(s.list, 1);
    ExpectSame(one, many);
    // The circles meet each other once each, with the first of them.
    for (INT circle = firstCircle + 1; circle < firstCircle + k; ++circle) {
      CAcDbIntersectArray withFirst, withOther;
      EXPECT_EQ(1, many.GetIntersectTable().FindPair(circle, firstCircle, withFirst)) << circle;
      EXPECT_EQ(0, many.GetIntersectTable().FindPair(circle, circle - 1 == firstCircle ? firstCircle + 2 : circle - 1, withOther))
          << circle;
    }
  }
  // A row of small circles 20 apart: each is the only candidate of itself, out to where the
  // doubles' own steps come near the row's spacing.
  for (double origin : {0.0, 4.9e9, 1e12}) {
    SCOPED_TRACE(origin);
    std::vector<std::unique_ptr<CAcDbCircle>> row;
    CAcDbCurveGrid grid;
    for (int i = 0; i < 100; ++i) {
      row.push_back(std::make_unique<CAcDbCircle>(CAcGePoint2d(origin + 20 * i, origin), 1));
      grid.Insert(row.back().get());
    }
    std::vector<CAcDbEntity*> found;
    grid.Query(row[50].get(), found);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(row[50].get(), found[0]);
  }
}

}  // namespace
