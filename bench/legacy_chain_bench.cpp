// The legacy builder's contour chain search on closed outlines of n connected LINE entities
// (a toothed ring, 1 000 to 100 000 lines) in a drawing of the host stand-in: entered in the middle
// of the first line, the branch answered once, then chained round the whole outline. The
// drawing is made once per size (not timed); each timed run searches with a new command object.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "plugin/legacy/CmdKVCreatePath.h"

namespace {

// A toothed ring of n lines of about the same size whatever n: vertices alternately on two
// circles one unit apart, one unit apart along them.
double OuterRadius(int n) { return n / (2 * M_PI); }

void DrawOutline(AcDbDatabase* db, int n) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return;
  auto at = [n](int i) {
    const double a = 2 * M_PI * i / n, r = OuterRadius(n) - (i % 2 == 0 ? 0.0 : 1.0);
    return AcGePoint3d(r * std::cos(a), r * std::sin(a), 0);
  };
  for (int i = 0; i < n; ++i) {
    auto* line = new AcDbLine(at(i), at((i + 1) % n));
    AcDbObjectId id;
    ms->appendAcDbEntity(id, line);
    line->close();
  }
  ms->close();
}

void BM_LegacyChainSearch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  kes::ui::ScriptDriver driver;
  kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
  kes::ed::InitHost();
  auto db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  kes::ed::SetDocumentOpen(true);
  DrawOutline(db.get(), n);
  const double r = OuterRadius(n) - 1;
  const AcGePoint3d a(OuterRadius(n), 0, 0), b(r * std::cos(2 * M_PI / n), r * std::sin(2 * M_PI / n), 0);
  const AcGePoint3d entry((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
  char answer[64];
  std::snprintf(answer, sizeof answer, "%.9f,%.9f\n", b.x, b.y);
  int chained = 0;
  for (auto _ : state) {
    driver.LoadText(answer);
    CCmdKVCreatePath cmd;
    cmd.SearchGraphChain(0, entry);
    chained = cmd.m_lstChain.GetCount();
    benchmark::DoNotOptimize(chained);
  }
  if (chained != n + 1) state.SkipWithError("the outline was not chained round");
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  db.reset();
  kes::ui::SetDriver(previous);
  state.SetComplexityN(n);
}
BENCHMARK(BM_LegacyChainSearch)
    ->Arg(1000)->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
