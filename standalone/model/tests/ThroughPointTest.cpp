// The curves through a point, as the drawing answers them from its grid, are those a plain look at
// every curve of the drawing finds, in the same (drawing) order: on drawings of ends, middles,
// coincident curves, circles, arcs and the edges of the distance, and after the drawing changes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcEntitySnapshot.h"
#include "standalone/model/tests/DocumentTestUtil.h"

namespace {

constexpr double kTol = 0.001;

// Every curve (not a path) of the drawing within the distance of the point, in drawing order.
std::vector<CAcDbEntity*> PlainThrough(const CAcDbDatabase& db, const CAcGePoint2d& p) {
  std::vector<CAcDbEntity*> out;
  const CAcDbEntityList& list = db.GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    auto* e = static_cast<CAcDbEntity*>(list.GetNext(pos));
    if (!e->IsKindOf(RUNTIME_CLASS(CAcDbCurve)) || AcDbIsPath(e)) continue;
    double d = 0;
    if (e->GetDistanceTo(p.x, p.y, d) && d <= kTol) out.push_back(e);
  }
  return out;
}

std::vector<CAcDbEntity*> Through(CAcDbDatabase& db, const CAcGePoint2d& p) {
  CAcDbEntityArray found;
  db.PickCurvesThroughPoint(p, found);
  std::vector<CAcDbEntity*> out;
  for (int i = 0; i < found.GetSize(); ++i) out.push_back(found[i]);
  return out;
}

// The grid's answer at each point is the plain one; returns how many curves were found in all.
size_t ExpectSameAnswers(CAcDbDatabase& db, const std::vector<CAcGePoint2d>& points, const std::string& name) {
  size_t found = 0;
  for (const CAcGePoint2d& p : points) {
    const std::vector<CAcDbEntity*> plain = PlainThrough(db, p);
    EXPECT_EQ(Through(db, p), plain) << name << " at (" << p.x << ", " << p.y << ")";
    found += plain.size();
  }
  return found;
}

CAcDbEntity* Add(CAcDbDatabase& db, CAcDbEntity* e) {
  e->m_nId = db.NewId();
  db.Add(e);
  return e;
}

CAcDbEntity* Line(double x0, double y0, double x1, double y1) {
  return new CAcDbLine(CAcGePoint2d(x0, y0), CAcGePoint2d(x1, y1));
}
CAcDbEntity* Arc(double cx, double cy, double r, double a0, double a1, INT dir = 0) {
  return new CAcDbArc(CAcGePoint2d(cx, cy), r, a0, a1, dir);
}
CAcDbEntity* Circle(double cx, double cy, double r) { return new CAcDbCircle(CAcGePoint2d(cx, cy), r); }

// A small repeatable random sequence.
class Random {
public:
  double Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53);
  }

private:
  unsigned long long state_ = 271828;
};

// The points a chain walk asks about for a curve: its ends and its middle.
void AddEndsAndMiddle(CAcDbEntity* e, std::vector<CAcGePoint2d>& points) {
  auto* c = static_cast<CAcDbCurve*>(e);
  CAcGePoint2d p;
  double s = 0, t = 0;
  if (c->GetStartPoint(p)) points.push_back(p);
  if (c->GetEndPoint(p)) points.push_back(p);
  if (c->GetStartParam(s) && c->GetEndParam(t) && c->GetPointAtParam((s + t) / 2, p)) points.push_back(p);
}

struct DrawingCase {
  const char* name;
  std::function<void(CAcDbDatabase&)> fill;
  std::vector<CAcGePoint2d> points;
  size_t found;  // curves found at all the points together
};

}  // namespace

TEST(CurvesThroughAPoint, GridAnswersAsThePlainLook) {
  const double c45 = std::cos(kAcGePi / 4);
  const DrawingCase cases[] = {
      {"a square of lines, at corners and middles",
       [](CAcDbDatabase& db) {
         Add(db, Line(0, 0, 10, 0));
         Add(db, Line(10, 0, 10, 10));
         Add(db, Line(10, 10, 0, 10));
         Add(db, Line(0, 10, 0, 0));
       },
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 0}, {10, 5}, {5, 5}, {-0.0005, -0.0005}},
       2 + 2 + 2 + 2 + 1 + 1 + 0 + 1},
      {"coincident and reversed curves",
       [](CAcDbDatabase& db) {
         Add(db, Line(0, 0, 10, 0));
         Add(db, Circle(20, 0, 5));
         Add(db, Line(10, 0, 0, 0));
         Add(db, Line(0, 0, 10, 0));
         Add(db, Arc(20, 0, 5, 0, kAcGePi));
         Add(db, Circle(20, 0, 5));
       },
       {{0, 0}, {5, 0}, {10, 0}, {25, 0}, {20, 5}, {20, -5}, {15, 0}},
       3 + 3 + 3 + 3 + 3 + 2 + 3},
      {"circles of every size through one point",
       [](CAcDbDatabase& db) {
         Add(db, Circle(0, 1, 1));
         Add(db, Circle(-1000, 0, 1000));
         Add(db, Circle(0.0004, 0, 0.0004));  // the whole circle within the distance
         Add(db, Circle(3, 3, 1));
         Add(db, Circle(1e-5, -0.5, 0.5));
       },
       {{0, 0}, {0, 2}, {-2000, 0}, {1, 1}},
       4 + 1 + 1 + 1},
      {"arcs through the point or stopping short of it",
       [](CAcDbDatabase& db) {
         Add(db, Arc(1, 0, 1, kAcGePi / 2, 3 * kAcGePi / 2));  // its middle
         Add(db, Arc(0, 1, 1, 3 * kAcGePi / 2, 0));           // its start
         Add(db, Arc(-1, 0, 1, kAcGePi, 0, 1));               // its end, clockwise
         Add(db, Arc(1, 0, 1, -kAcGePi / 2, kAcGePi / 2));    // the other half of the first circle
         Add(db, Arc(0, -500, 500, kAcGePi / 4, 3 * kAcGePi / 4));
         Add(db, Line(0, 0, 0, 3));
       },
       {{0, 0}, {1, 1}, {1 - c45, c45}, {2, 0}},
       5 + 3 + 1 + 1},
      {"the edges of the distance",
       [](CAcDbDatabase& db) {
         Add(db, Line(0, 0, 10, 0));
         Add(db, Line(0, 0.0009, 10, 0.0009));
         Add(db, Line(0, 0.0011, 10, 0.0011));
         Add(db, Line(10.0009, 0, 20, 0));
         Add(db, Line(10.0011, 0, 20, 0));
         Add(db, Circle(0, -5.0009, 5));
         Add(db, Circle(0, -5.0011, 5));
       },
       {{5, 0}, {10, 0}, {0, 0}, {5, 0.002}},
       2 + 2 + 3 + 1},
      {"other kinds of curves, points, and far coordinates",
       [](CAcDbDatabase& db) {
         Add(db, Ellipse(0, 0));
         Add(db, new CAcDbPoint(CAcGePoint2d(2, 0)));
         Add(db, Line(2, 0, 2, 5));
         Add(db, Line(2e9, 0, 2e9 + 10, 0));
         Add(db, Circle(-3e9, 0, 1));
         Add(db, Line(2, 0, 2e9, 0));
       },
       {{2, 0}, {2e9 + 5, 0}, {2e9, 0}, {-3e9 + 1, 0}, {1e6, 0}},
       3 + 1 + 2 + 1 + 1},
  };
  for (const DrawingCase& c : cases) {
    CAcDbDatabase db;
    c.fill(db);
    // Twice: the first question makes the grid, the second uses it.
    EXPECT_EQ(ExpectSameAnswers(db, c.points, c.name), c.found) << c.name;
    EXPECT_EQ(ExpectSameAnswers(db, c.points, c.name), c.found) << c.name;
  }
}

// A random drawing and its changes after the grid was made: curves added, erased, moved (replaced
// by a snapshot, which puts them last), put back as undo does, and the drawing read anew.
TEST(CurvesThroughAPoint, GridFollowsTheDrawingsChanges) {
  CAcDbDatabase db;
  Random rnd;
  auto randomCurve = [&]() -> CAcDbEntity* {
    // On a coarse lattice, so that many curves share ends.
    const double x = std::floor(rnd.Next() * 20) * 5, y = std::floor(rnd.Next() * 20) * 5;
    switch (static_cast<int>(rnd.Next() * 3)) {
      case 0:
        return Line(x, y, x + 5 * std::floor(rnd.Next() * 5 - 2), y + 5 * std::floor(rnd.Next() * 5 - 2));
      case 1:
        return Arc(x, y, 5 * (1 + std::floor(rnd.Next() * 3)), kAcGePi / 2 * std::floor(rnd.Next() * 4),
                   kAcGePi / 2 * std::floor(rnd.Next() * 4), rnd.Next() < 0.5 ? 0 : 1);
      default:
        return Circle(x, y, 5 * (1 + std::floor(rnd.Next() * 2)));
    }
  };
  std::vector<CAcDbEntity*> curves;
  for (int i = 0; i < 300; ++i) curves.push_back(Add(db, randomCurve()));
  std::vector<CAcGePoint2d> points;
  std::vector<INT> ids;
  for (CAcDbEntity* e : curves) {
    AddEndsAndMiddle(e, points);
    ids.push_back(e->m_nId);
  }
  for (int i = 0; i < 100; ++i) points.emplace_back(rnd.Next() * 100, rnd.Next() * 100);
  const size_t before = ExpectSameAnswers(db, points, "as drawn");
  EXPECT_GT(before, points.size());  // joints with several curves are common

  // Added after the grid was made: a copy of a curve already there, and new ones.
  for (int i = 0; i < 20; ++i) Add(db, randomCurve());
  Add(db, Line(0, 0, 50, 50));
  ExpectSameAnswers(db, points, "after adding");

  // Erased.
  for (int i = 0; i < 300; i += 7) db.Remove(ids[i]);
  ExpectSameAnswers(db, points, "after erasing");

  // Moved through snapshots, and moved back as undo does; the moved curves come last.
  std::vector<std::unique_ptr<CNcEntitySnapshot>> undo;
  for (int i = 3; i < 300; i += 11) {
    CAcDbEntity* e = db.FindById(ids[i]);
    if (e == nullptr) continue;
    undo.emplace_back(e->MakeUndoSnapshot(FALSE));
    std::unique_ptr<CAcDbEntity> moved(randomCurve());
    moved->m_nId = e->m_nId;
    std::unique_ptr<CNcEntitySnapshot> move(moved->MakeUndoSnapshot(FALSE));
    db.ReplaceFromSnapshot(move.get(), FALSE);
  }
  ExpectSameAnswers(db, points, "after moving");
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) db.ReplaceFromSnapshot(it->get(), FALSE);
  ExpectSameAnswers(db, points, "after undoing the moves");

  // Many more changes than the drawing holds curves (the grid is made again on the way).
  std::vector<const CNcEntitySnapshot*> batch;
  std::vector<std::unique_ptr<CNcEntitySnapshot>> owned;
  for (int round = 0; round < 3; ++round) {
    for (POSITION pos = db.GetEntityList().GetHeadPosition(); pos != nullptr;) {
      auto* e = static_cast<CAcDbEntity*>(db.GetEntityList().GetNext(pos));
      owned.emplace_back(e->MakeUndoSnapshot(FALSE));
      batch.push_back(owned.back().get());
    }
    db.ReplaceFromSnapshots(batch, FALSE);
    batch.clear();
    ExpectSameAnswers(db, points, "after replacing every curve");
  }

  // Emptied, and filled again.
  db.RemoveAll();
  EXPECT_EQ(ExpectSameAnswers(db, points, "empty"), 0u);
  for (int i = 0; i < 50; ++i) Add(db, randomCurve());
  ExpectSameAnswers(db, points, "filled again");
}
