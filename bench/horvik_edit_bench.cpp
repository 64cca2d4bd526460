// Horvik's editing commands over large drawings: a window selection of the whole drawing (a box
// dragged open by COPY) and an ARRAY of ten curves into a 10 x 10 grid committed into a drawing of
// n entities, as the user waits for them. Ten times the entities should cost about ten times the
// time. From 5 000 to 50 000 entities. OUTLINE of a closed chain of n lines and arcs (chain search,
// offsets, corner joins and the commit), from 1 000 to 10 000 members.
#include <benchmark/benchmark.h>

#include "bench/horvik_bench_view.h"
#include "bench/horvik_drawing.h"
#include <cmath>

#include "standalone/commands/edit/NcCmdArray.h"
#include "standalone/commands/edit/NcCmdOutline.h"
#include "standalone/commands/edit/NcCmdTransform.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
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

// A closed zigzag chain of n members (n even) round a circle: its corners alternate between
// radius 2n and 2n - 5, its edges are lines and shallow arcs by turns, counter-clockwise.
CAcGePoint2d ChainCorner(int n, int k) {
  const double a = 2 * 3.14159265358979323846 * k / n, r = 2.0 * n - (k % 2 ? 5.0 : 0.0);
  return CAcGePoint2d(r * std::cos(a), r * std::sin(a));
}

void FillClosedChain(BenchView& view, int n) {
  CNcUndoRecord record(nullptr, &view);
  for (int k = 0; k < n; ++k) {
    const CAcGePoint2d a = ChainCorner(n, k), b = ChainCorner(n, (k + 1) % n);
    if (k % 2 == 0) record.AddCreated(new CAcDbLine(a, b));
    else record.AddCreated(new CAcDbArc(a, b, 0.1));
  }
  record.Redo();
}

void BM_OutlineClosedChain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  g_pNcLangStrings->FillEnglish();
  BenchView view;
  FillClosedChain(view, n);
  const CAcGePoint2d a = ChainCorner(n, 0), b = ChainCorner(n, 1);
  const POINT pick = BenchPixel(view.viewport, (a.x + b.x) / 2, (a.y + b.y) / 2);
  const POINT side = BenchPixel(view.viewport, 1.5 * (a.x + b.x) / 2, 1.5 * (a.y + b.y) / 2);
  for (auto _ : state) {
    CNcCmdOutline outline(nullptr, &view);
    outline.OnCommandText("0.2");
    outline.OnLButtonDown(0, pick.x, pick.y);
    outline.OnLButtonDown(0, side.x, side.y);
    state.PauseTiming();
    if (view.db.GetCount() != 2 * n) state.SkipWithError("no outline of every member");
    view.undo.Undo();  // the drawing back to the chain
    view.undo.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OutlineClosedChain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
