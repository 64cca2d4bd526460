// Cost of the gear outline: a whole external gear of 200 and of 2000 teeth with tip and root
// fillets (module 1, pressure angle 20). Gears this large ask whether to go on with their root
// circle outside the base circle; the benchmark answers yes. Ten times the teeth should cost
// about ten times the time.
#include <benchmark/benchmark.h>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/aids/GearProfile.h"

namespace {

void BM_GearOutline(benchmark::State& state) {
  kes::ui::TestDriver driver;
  const int teeth = static_cast<int>(state.range(0));
  size_t vertices = 0;
  for (auto _ : state) {
    driver.Push("%answer yes");
    CGearProfile gear(nullptr);
    gear.m_doModule = 1.0;
    gear.m_nTeeth = gear.m_nValidTeeth = teeth;
    gear.m_doPressAngle = 20.0;
    gear.m_doAddendumCoef = 1.0;
    gear.m_doClearanceCoef = 0.25;
    gear.m_bExternal = true;
    gear.m_doTipFilletR = 0.1;
    gear.m_doRootFilletR = 0.1;
    if (!gear.Create()) state.SkipWithError("the outline was not made");
    vertices = gear.m_pOutline != nullptr ? gear.m_pOutline->numVerts() : 0;
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.SetComplexityN(teeth);
}
BENCHMARK(BM_GearOutline)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
