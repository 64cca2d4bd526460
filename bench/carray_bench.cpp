// The class library's growable array filled one element at a time, 10^4 to 10^6 elements, of a
// number and of a pointer; and the same count sized once. Ten times the elements should cost
// about ten times the time.
#include <benchmark/benchmark.h>

#include "platform/mfc/mfc.h"

namespace {

void BM_CArrayAddInt(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CArray<int, int> a;
    for (int i = 0; i < n; ++i) a.Add(i);
    benchmark::DoNotOptimize(a.GetData());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_CArrayAddInt)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_CPtrArrayAdd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  int item = 0;
  for (auto _ : state) {
    CPtrArray a;
    for (int i = 0; i < n; ++i) a.Add(&item);
    benchmark::DoNotOptimize(a.GetData());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_CPtrArrayAdd)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_CArraySizedOnce(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CArray<int, int> a;
    a.SetSize(n);
    for (int i = 0; i < n; ++i) a[i] = i;
    benchmark::DoNotOptimize(a.GetData());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_CArraySizedOnce)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
