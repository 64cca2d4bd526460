// Shape selection for automatic programming at scale: n closed shapes (rectangles of four lines,
// alternating with circles) selected by one window and chained into contours. Each run draws the
// shapes afresh (not timed); the timed part is the selection with its chaining.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "plugin/curvetools/PickJigContour.h"

namespace {

void AddToModelSpace(AcDbDatabase& db, AcDbEntity* ent) {
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
  AcDbObjectId id;
  ms->appendAcDbEntity(id, ent);
  ent->close();
  ms->close();
}

void BM_SelectAndSearch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  static const bool host = (kes::ed::InitHost(), CAcDbPath::rxInit(), true);
  (void)host;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    for (int k = 0; k < n; ++k) {
      const double x = (k % 40) * 30.0, y = (k / 40) * 30.0;
      if (k % 2 == 0) {
        AddToModelSpace(*db, new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 20, y, 0)));
        AddToModelSpace(*db, new AcDbLine(AcGePoint3d(x + 20, y, 0), AcGePoint3d(x + 20, y + 10, 0)));
        AddToModelSpace(*db, new AcDbLine(AcGePoint3d(x + 20, y + 10, 0), AcGePoint3d(x, y + 10, 0)));
        AddToModelSpace(*db, new AcDbLine(AcGePoint3d(x, y + 10, 0), AcGePoint3d(x, y, 0)));
      } else {
        AddToModelSpace(*db, new AcDbCircle(AcGePoint3d(x + 10, y + 10, 0), AcGeVector3d::kZAxis, 5.0));
      }
    }
    kes::ui::ScriptDriver driver;
    for (const char* line : {"W", "-10,-10", "5000,5000", "<enter>"}) driver.Push(line);
    kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
    int contours = 0;
    {
      CCurveSearch jig;
      state.ResumeTiming();
      contours = jig.SelectAndSearch();
      state.PauseTiming();
    }
    kes::ui::SetDriver(previous);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db.reset();
    if (contours != n) state.SkipWithError("not every shape became a contour");
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_SelectAndSearch)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
