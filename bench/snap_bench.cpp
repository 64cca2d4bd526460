// One running-snap query, as each mouse move at a point prompt makes it, on drawings of growing
// size: a zigzag polyline of n vertices and a fan of n lines crossing at one point, with the
// cursor near the curves and far from them. The look-up index is built before the timing (it is
// built once per change of the drawing); a move must cost what lies near the cursor, so the time
// per query grows no faster than log n. Each family reports its time per query and, in the
// counter "per_log_n", that time divided by log2 n (flat when the growth is logarithmic); the
// fitted complexity comes last.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/cad/AcDbDatabase.h"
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
  void Add(AcDbEntity* e) {
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db_->modelSpaceId(), AcDb::kForWrite);
    ms->appendAcDbEntity(e);
    e->close();
    ms->close();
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

void BM_SnapPolylineNear(benchmark::State& s) { PolylineQuery(s, true); }
void BM_SnapPolylineFar(benchmark::State& s) { PolylineQuery(s, false); }
void BM_SnapCrossingLinesNear(benchmark::State& s) { CrossingQuery(s, true); }
void BM_SnapCrossingLinesFar(benchmark::State& s) { CrossingQuery(s, false); }

BENCHMARK(BM_SnapPolylineNear)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oLogN);
BENCHMARK(BM_SnapPolylineFar)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oLogN);
BENCHMARK(BM_SnapCrossingLinesNear)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oLogN);
BENCHMARK(BM_SnapCrossingLinesFar)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oLogN);

}  // namespace
