// One running-snap query, as each mouse move at a point prompt makes it, on drawings of growing
// size: a zigzag polyline of n vertices and a fan of n lines crossing at one point, with the
// cursor near the curves and far from them. The look-up index is built before the timing (it is
// built once per change of the drawing); a move must cost what lies near the cursor, so the time
// per query grows no faster than log n. Each family reports its time per query and, in the
// counter "per_log_n", that time divided by log2 n (flat when the growth is logarithmic); the
// fitted complexity comes last. The edit families time an edit and the snap after it (the index
// follows the edit): a line added, moved or erased in a drawing of n lines; the time per edit
// must not grow with n.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcGeMatrix3d.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/HostSnap.h"

namespace {

// A drawing of its own as the working database, with the default snaps on.
class Drawing {
 public:
  Drawing() {
    kes::ed::InitHost();
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  ~Drawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  AcDbObjectId Add(AcDbEntity* e) {
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db_->modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    ms->appendAcDbEntity(id, e);
    e->close();
    ms->close();
    return id;
  }

 private:
  std::unique_ptr<AcDbDatabase> db_;
};

constexpr double kAperture = 0.4;  // world units: ten pixels of a view that shows 25 units a 1000 pixels

// A zigzag of n vertices, one unit apart along x, alternately at y 0 and 2; the cursor near a
// segment in the middle of it (no vertex or middle within the aperture: the nearest point wins),
// or far below it.
void PolylineQuery(benchmark::State& state, bool nearIt) {
  const auto n = static_cast<unsigned>(state.range(0));
  Drawing d;
  auto* pl = new AcDbPolyline(n);
  for (unsigned i = 0; i < n; ++i) pl->addVertexAt(i, AcGePoint2d(i, (i % 2) * 2.0));
  d.Add(pl);
  const double x = n / 2 + 0.25, y = nearIt ? ((n / 2) % 2 ? 1.5 : 0.5) + 0.1 : -50.0;
  kes::ed::Snap s = kes::ed::FindSnap(x, y, kAperture);  // builds the index
  if ((s.kind != kes::ed::SnapKind::kNone) != nearIt) state.SkipWithError("unexpected snap");
  for (auto _ : state) benchmark::DoNotOptimize(kes::ed::FindSnap(x, y, kAperture));
  state.SetComplexityN(n);
  state.counters["per_log_n"] = benchmark::Counter(std::log2(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}

// n lines of length 30 through (0, 0) at angles spread over half a turn; the cursor just off the
// crossing (the intersection snap), or far from every line.
void CrossingQuery(benchmark::State& state, bool nearIt) {
  const auto n = static_cast<int>(state.range(0));
  Drawing d;
  for (int k = 0; k < n; ++k) {
    double a = k * M_PI / n, c = std::cos(a), s = std::sin(a);
    d.Add(new AcDbLine(AcGePoint3d(-10 * c, -10 * s, 0), AcGePoint3d(20 * c, 20 * s, 0)));
  }
  const double x = nearIt ? 0.05 : 100.0, y = nearIt ? 0.1 : 100.0;
  kes::ed::Snap s = kes::ed::FindSnap(x, y, kAperture);
  if (nearIt && s.kind != kes::ed::SnapKind::kIntersection) state.SkipWithError("no intersection snap");
  if (!nearIt && s.kind != kes::ed::SnapKind::kNone) state.SkipWithError("a snap far from the lines");
  for (auto _ : state) benchmark::DoNotOptimize(kes::ed::FindSnap(x, y, kAperture));
  state.SetComplexityN(n);
  state.counters["per_log_n"] = benchmark::Counter(std::log2(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}

// n short lines on a square grid of pitch 2 (a drawing of n entities); each edit changes one line
// near the cursor, then the snap there is asked for, as the first mouse move after a command does.
enum class Edit { kAdd, kMove, kErase };
void EditThenSnap(benchmark::State& state, Edit edit) {
  const auto n = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(n)));
  Drawing d;
  AcDbObjectId first;
  for (int k = 0; k < n; ++k) {
    const double x = 2.0 * (k % side), y = 2.0 * (k / side);
    AcDbObjectId id = d.Add(new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 1, y, 0)));
    if (k == 0) first = id;
  }
  kes::ed::FindSnap(0.5, 0.5, kAperture);  // builds the index
  int step = 0;
  for (auto _ : state) {
    ++step;
    const double y = 0.5 + (step % 2) * 0.1;
    if (edit == Edit::kAdd) {
      d.Add(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(1, y, 0)));
    } else {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, first, AcDb::kForWrite, true) != Acad::eOk) {
        state.SkipWithError("the line did not open");
        break;
      }
      if (edit == Edit::kMove) e->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, step % 2 ? 0.5 : -0.5, 0)));
      else e->erase(step % 2 == 1);
      e->close();
    }
    // The moved line lies at y 0.5 after an odd step and back at 0 after an even one.
    const double at = edit == Edit::kMove ? (step % 2 ? 0.6 : 0.1) : y;
    kes::ed::Snap s = kes::ed::FindSnap(0.5, at, kAperture);
    if (edit != Edit::kErase && s.kind == kes::ed::SnapKind::kNone) state.SkipWithError("no snap at the edited line");
  }
  state.SetComplexityN(n);
}

void BM_SnapAfterAdd(benchmark::State& s) { EditThenSnap(s, Edit::kAdd); }
void BM_SnapAfterMove(benchmark::State& s) { EditThenSnap(s, Edit::kMove); }
void BM_SnapAfterErase(benchmark::State& s) { EditThenSnap(s, Edit::kErase); }

void BM_SnapPolylineNear(benchmark::State& s) { PolylineQuery(s, true); }
void BM_SnapPolylineFar(benchmark::State& s) { PolylineQuery(s, false); }
void BM_SnapCrossingLinesNear(benchmark::State& s) { CrossingQuery(s, true); }
void BM_SnapCrossingLinesFar(benchmark::State& s) { CrossingQuery(s, false); }

BENCHMARK(BM_SnapPolylineNear)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oLogN);
BENCHMARK(BM_SnapPolylineFar)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oLogN);
BENCHMARK(BM_SnapCrossingLinesNear)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oLogN);
BENCHMARK(BM_SnapCrossingLinesFar)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oLogN);

BENCHMARK(BM_SnapAfterAdd)->RangeMultiplier(10)->Range(100000, 1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapAfterMove)->RangeMultiplier(10)->Range(100000, 1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapAfterErase)->RangeMultiplier(10)->Range(100000, 1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
