// Horvik's editing commands over large drawings: a window selection of the whole drawing (a box
// dragged open by COPY) and an ARRAY of ten curves into a 10 x 10 grid committed into a drawing of
// n entities, as the user waits for them. Ten times the entities should cost about ten times the
// time. From 5 000 to 50 000 entities.
#include <benchmark/benchmark.h>

#include "bench/horvik_drawing.h"
#include "standalone/commands/edit/NcCmdArray.h"
#include "standalone/commands/edit/NcCmdTransform.h"
#include "standalone/commands/framework/NcUndo.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"

namespace {

// The least of a view a command needs: the drawing, its viewport and the undo list.
class BenchView : public CNcCommandView {
public:
  CAcDbDatabase db;
  CNcViewport viewport;
  CNcUndoManager undo;
  BenchView() { db.SetViewport(&viewport); }
  ~BenchView() override { db.SetViewport(nullptr); }
  void EndCommand() override {}
  void InvalidateView() override {}
  void UpdateAll() override { db.RegenAll(); }
  int SetCursorMode(int) override { return kNcDefaultCursorMode; }
  CAcDbDatabase* Database() override { return &db; }
  CNcViewport* Viewport() override { return &viewport; }
  void SetPrompt(const CString&) override {}
  void AppendToPrompt(const CString&) override {}
  void SetCommandLinePrompt(const CString&) override {}
  CWnd* CommandLine() override { return nullptr; }
  CNcUndoManager* UndoManager() override { return &undo; }
};

POINT Pixel(const CNcViewport& vp, double x, double y) {
  POINT p{};
  vp.WorldToScreen(CAcGePoint2d(x, y), p);
  return p;
}

void BM_WindowSelection(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  g_pNcLangStrings->FillEnglish();
  BenchView view;
  FillHorvikDrawing(view.db, n);
  view.viewport.SetScale(0.5);
  const POINT a = Pixel(view.viewport, -10, -10), b = Pixel(view.viewport, 1010, n / 250.0 + 10);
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
