// Horvik's display pass at scale: a drawing of n entities (lines, arcs and circles in equal parts,
// in several colours and line types) is registered again (RegenAll) and painted through the
// display list (DrawAll) onto an offscreen picture, as every repaint after a change does. From
// 5 000 to 500 000 entities, past the display list's first size.
#include <benchmark/benchmark.h>

#include "bench/horvik_canvas.h"
#include "bench/horvik_drawing.h"
#include "standalone/model/NcViewport.h"

namespace {

void BM_RegenAndDrawAll(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CNcViewport vp;
  CAcDbDatabase db;
  FillHorvikDrawing(db, n);
  db.SetViewport(&vp);
  double maxX = 10, minX = -10, maxY = 10, minY = -10;
  db.GetExtents(maxX, minX, maxY, minY);
  BenchCanvas canvas(vp, maxX, minX, maxY, minY);
  for (auto _ : state) {
    db.RegenAll();
    vp.DrawAll();
  }
  if (vp.GetDisplayCount() != n) state.SkipWithError("not every entity was registered");
  state.SetItemsProcessed(state.iterations() * n);
  db.SetViewport(nullptr);
}
BENCHMARK(BM_RegenAndDrawAll)->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

}  // namespace
