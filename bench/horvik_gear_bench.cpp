// A spur gear entity in Horvik's display: its outline curves drawn as a repaint draws them, and
// the pick test over them, for 30 to 3 000 teeth (the dialog stops at 500; the larger size shows
// the growth). Ten times the teeth should cost about ten times the time.
#include <benchmark/benchmark.h>

#include "bench/horvik_canvas.h"
#include "standalone/model/AcDbGear.h"
#include "standalone/model/AcGeGear2d.h"
#include "standalone/model/NcViewport.h"

namespace {

void MakeGear(CAcDbGear& entity, int teeth) {
  CAcGeGear2d gear;
  gear.SetModule(1.0);
  gear.SetTeethNum(teeth);
  gear.SetValidTeethNum(teeth);
  gear.BuildExternal();
  entity.SetGeGear(gear);
}

void BM_GearDraw(benchmark::State& state) {
  const int teeth = static_cast<int>(state.range(0));
  CAcDbGear gear;
  MakeGear(gear, teeth);
  CNcViewport vp;
  const double R = teeth / 2.0 + 2.0;
  BenchCanvas canvas(vp, R, -R, R, -R);
  for (auto _ : state) gear.Draw(&vp);
  state.counters["curves"] = gear.GetGear().GetCurveCount();
  state.SetComplexityN(teeth);
}
BENCHMARK(BM_GearDraw)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

// A pick in the middle of the gear, on no curve: every curve is asked.
void BM_GearPickMiss(benchmark::State& state) {
  const int teeth = static_cast<int>(state.range(0));
  CAcDbGear gear;
  MakeGear(gear, teeth);
  for (auto _ : state) benchmark::DoNotOptimize(gear.IsPointOn(CAcGePoint2d(0.0, 0.0)));
  state.counters["curves"] = gear.GetGear().GetCurveCount();
  state.SetComplexityN(teeth);
}
BENCHMARK(BM_GearPickMiss)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
