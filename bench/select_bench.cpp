// ERASE with one window over a drawing of n lines (10 000 to 300 000), the window holding them
// all: the selection collects, highlights and hands over every line, so the time per line must
// stay flat (n log n or better overall). The lines are drawn before the timing; the erase is
// taken back after it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/TestDriver.h"

namespace {

void BM_EraseWindow(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  kes::ui::TestDriver driver;
  kes::ed::InitHost();
  auto db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  kes::ed::ResetSysVars();
  kes::ed::SetDocumentOpen(true);
  kes::ed::SetViewSize(1000, 1000);
  kes::ed::SetViewCenter(50, 50, 100);
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  for (int k = 0; k < n; ++k) {
    const double x = 100.0 * k / n;
    auto* line = new AcDbLine(AcGePoint3d(x, 10, 0), AcGePoint3d(x, 90, 0));
    AcDbObjectId id;
    ms->appendAcDbEntity(id, line);
    line->close();
    ids.push_back(id);
  }
  ms->close();
  for (auto _ : state) {
    for (const char* line : {"W", "-1,-1", "101,101", "<enter>"}) driver.Push(line);
    kes::ed::RunCommand("ERASE");
    state.PauseTiming();
    size_t erased = 0;
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite, true) != Acad::eOk) continue;
      erased += e->isErased() ? 1 : 0;
      e->erase(false);
      e->close();
    }
    if (erased != ids.size()) state.SkipWithError("the window did not erase every line");
    state.ResumeTiming();
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

BENCHMARK(BM_EraseWindow)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
