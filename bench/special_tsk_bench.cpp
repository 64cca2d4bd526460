// The lathe task: its points and its task file, for cuts of 3 to 300 mm along the axis (about
// 3 800 to 377 000 records); ten times the points should cost about ten times the time. The
// command makes the points into a buffer that goes to the file as it fills.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plugin/autoprog/CmdCreateLatheTsk.h"

namespace {

// The command's task: the points made and written through one buffer of records.
void BM_LatheTask(benchmark::State& state) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("kes_special_bench_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  setenv("KESTROVA_DRIVE_C", dir.c_str(), 1);
  CCmdCreateLatheTsk cmd;
  cmd.m_doL = static_cast<double>(state.range(0));
  const double points = cmd.Count_Points();
  for (auto _ : state) benchmark::DoNotOptimize(cmd.Write_TskAsMade("C:\\lathe.tsk"));
  state.counters["points"] = points;
  state.SetComplexityN(static_cast<int64_t>(points));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LatheTask)->Arg(3)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The points alone as the command makes them, into its buffer (here only counted), and the file
// alone from a kept list, to see which part grows how.
void BM_LathePoints(benchmark::State& state) {
  CCmdCreateLatheTsk cmd;
  cmd.m_doL = static_cast<double>(state.range(0));
  size_t points = 0;
  for (auto _ : state) {
    CTskPointList pts;
    pts.m_nBatch = kTskPointBatch;
    pts.m_sink = [](const CTskPointList& batch) { benchmark::DoNotOptimize(batch.x.data()); };
    cmd.Calc_Points(pts);
    pts.Pass();
    points = pts.m_nPassed;
  }
  state.SetComplexityN(static_cast<int64_t>(points));
}
BENCHMARK(BM_LathePoints)->Arg(3)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_LatheFile(benchmark::State& state) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("kes_special_bench_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  setenv("KESTROVA_DRIVE_C", dir.c_str(), 1);
  CCmdCreateLatheTsk cmd;
  cmd.m_doL = static_cast<double>(state.range(0));
  CTskPointList pts;
  cmd.Calc_Points(pts);
  for (auto _ : state) benchmark::DoNotOptimize(cmd.Write_Tsk("C:\\lathe.tsk", pts));
  state.SetComplexityN(static_cast<int64_t>(pts.Count()));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LatheFile)->Arg(3)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
