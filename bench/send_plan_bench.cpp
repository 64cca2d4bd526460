// The ordered send command's picking of a planned jump line over n plane paths: the plan's
// records find their paths among the drawing's paths, and the paths join the selection in plan
// order. The paths stand 100 apart in rows of 100; the pick is on the plan's first segment. The
// second case then picks a plan naming the same paths column by column (a path outside the plans
// keeps the picking going): every path leaves the selection and comes back at that plan's place.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPlanLine.h"
#include "plugin/send/CmdSendTaskEx.h"

namespace {

AcDbObjectId Add(AcDbDatabase& db, AcDbEntity* ent) {
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
  AcDbObjectId id;
  ms->appendAcDbEntity(id, ent);
  ms->close();
  ent->close();
  return id;
}

void PickPlanLine(benchmark::State& state, int picks) {
  static const bool registered = (CAcDbPath::rxInit(), CAcDbPlanLine::rxInit(), true);
  (void)registered;
  const int n = static_cast<int>(state.range(0));
  kes::ed::InitHost();
  AcDbDatabase* previous = acdbHostApplicationServices()->kesPeekWorking();
  auto db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  kes::ed::SetDocumentOpen(true);
  kes::ed::SetViewSize(1000, 1000);
  kes::ed::SetViewCenter(50, 50, 100);
  std::vector<tagPlanJump> jumps, columns;
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < n; ++i) {
    const double x = 100.0 * (i % 100), y = 100.0 * (i / 100);
    auto* path = new CAcDbPath;
    path->SetPtStart(AcGePoint3d(x, y, 0));
    path->SetPtCutIn(AcGePoint3d(x + 10, y, 0));
    path->m_bTrackOK = true;
    ids.push_back(Add(*db, path));
    jumps.push_back({x, y, x + 10, y, 1});
  }
  if (picks > 1) {
    for (int col = 0; col < 100; ++col)
      for (int i = col; i < n; i += 100) columns.push_back(jumps[static_cast<size_t>(i)]);
    auto* second = new CAcDbPlanLine;
    second->SetFromJumpList(columns.data(), n);
    Add(*db, second);
    auto* path = new CAcDbPath;
    path->SetPtStart(AcGePoint3d(-500, -500, 0));
    path->SetPtCutIn(AcGePoint3d(-490, -500, 0));
    path->m_bTrackOK = true;
    Add(*db, path);
  }
  auto* plan = new CAcDbPlanLine;
  plan->SetFromJumpList(jumps.data(), n);
  Add(*db, plan);
  kes::ui::TestDriver driver;
  INT_PTR picked = 0;
  for (auto _ : state) {
    driver.Push("50,0");
    if (picks > 1) {
      driver.Push("0,50");  // off the order line, which now runs along the rows
      driver.Push("<enter>");
    }
    CCmdSendTaskEx cmd;
    cmd.PickEntities();
    picked = cmd.m_arrSelectedId.GetSize();
    // Second in the selection: the second path of the last plan picked.
    if (picked > 1 && cmd.m_arrSelectedId[1] != ids[picks > 1 ? 100 : 1]) picked = 0;
    state.PauseTiming();
    cmd.DropOrderLine();
    state.ResumeTiming();
  }
  if (picked != n) state.SkipWithError("the plans did not take every path in order");
  acdbHostApplicationServices()->setWorkingDatabase(previous);
  state.SetComplexityN(n);
}
void BM_PickPlanLine(benchmark::State& state) { PickPlanLine(state, 1); }
void BM_PickPlanLineTwice(benchmark::State& state) { PickPlanLine(state, 2); }
BENCHMARK(BM_PickPlanLine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PickPlanLineTwice)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
