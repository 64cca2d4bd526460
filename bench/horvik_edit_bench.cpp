// Horvik's editing commands over large drawings: a window selection of the whole drawing (a box
// dragged open by COPY) and an ARRAY of ten curves into a 10 x 10 grid committed into a drawing of
// n entities, as the user waits for them. Ten times the entities should cost about ten times the
// time. From 5 000 to 50 000 entities.
#include <benchmark/benchmark.h>

#include "bench/horvik_bench_view.h"
#include "bench/horvik_drawing.h"
#include "standalone/commands/edit/NcCmdArray.h"
#include "standalone/commands/edit/NcCmdTransform.h"
#include "standalone/model/NcLangStrings.h"

namespace {

void BM_WindowSelection(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  g_pNcLangStrings->FillEnglish();
  BenchView view;
  FillHorvikDrawing(view.db, n);
  view.viewport.SetScale(0.5);
  const POINT a = BenchPixel(view.viewport, -10, -10), b = BenchPixel(view.viewport, 1010, n / 250.0 + 10);
  int selected = 0;
  for (auto _ : state) {
    CNcCmdCopy copy(nullptr, &view);
    copy.OnLButtonDown(0, a.x, a.y);
    copy.OnMouseMove(0, b.x, b.y);
    copy.OnLButtonDown(0, b.x, b.y);
    selected = copy.selection.GetCount();
  }
  if (selected != n) state.SkipWithError("the window did not take every entity");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WindowSelection)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ArrayIntoLargeDrawing(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  g_pNcLangStrings->FillEnglish();
  BenchView view;
  FillHorvikDrawing(view.db, n);
  for (auto _ : state) {
    state.PauseTiming();
    view.undo.Clear();
    auto* array = new CNcCmdArray(nullptr, &view);
    for (int i = 0; i < 10; ++i) array->selection.Add(view.db.FindById(1 + 3 * i));  // ten lines
    array->OnRButtonDown(0, 0, 0);
    state.ResumeTiming();
    for (const char* answer : {"y", "10", "10", "3", "3"}) array->OnCommandText(answer);
    delete array;
    state.PauseTiming();
    view.undo.Undo();  // the drawing back to n entities
    state.ResumeTiming();
  }
  if (view.db.GetCount() != n) state.SkipWithError("the array was not taken back");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ArrayIntoLargeDrawing)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
