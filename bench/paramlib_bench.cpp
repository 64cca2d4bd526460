// Load and save of a parameter library of n records (1 000 to 100 000): the whole file goes
// through the 64 KiB archive buffer each time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/params/generator/ParamLibrary.h"

namespace {

// Texts are needed only for messages, which a healthy library never shows.
class NoTexts : public CTextProvider {
 public:
  CString Text(SharedText) const override { return CString(); }
};

struct BenchLibrary {
  explicit BenchLibrary(int n) {
    dir = std::filesystem::temp_directory_path() / ("kes_paramlib_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    lib = (dir / "HFParam.dat").string();
    upd = lib + ".001";
    std::filesystem::remove(lib);
    CParamLibrary<CHFParam> library;
    library.LoadLibraryFile(lib.c_str(), upd.c_str(), texts);
    for (int i = 0; i < n; ++i) {
      CHFParam* p = new CHFParam;
      p->m_doOffset = 0.001 * i;
      p->m_dwPulseWidth = static_cast<DWORD>(i);
      library.Append(p);
    }
    library.SaveLibraryFile(lib.c_str(), upd.c_str(), texts);
  }
  ~BenchLibrary() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string lib, upd;
  NoTexts texts;
};

void BM_LoadLibrary(benchmark::State& state) {
  BenchLibrary bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CParamLibrary<CHFParam> library;
    library.LoadLibraryFile(bench.lib.c_str(), bench.upd.c_str(), bench.texts);
    benchmark::DoNotOptimize(library.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SaveLibrary(benchmark::State& state) {
  BenchLibrary bench(static_cast<int>(state.range(0)));
  CParamLibrary<CHFParam> library;
  library.LoadLibraryFile(bench.lib.c_str(), bench.upd.c_str(), bench.texts);
  for (auto _ : state) benchmark::DoNotOptimize(library.SaveLibraryFile(bench.lib.c_str(), bench.upd.c_str(), bench.texts));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The load as the library dialog does it: the file, then every record by its row, as the list
// is filled.
void BM_LoadLibraryRows(benchmark::State& state) {
  BenchLibrary bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CParamLibrary<CHFParam> library;
    library.LoadLibraryFile(bench.lib.c_str(), bench.upd.c_str(), bench.texts);
    double sum = 0.0;
    for (int row = 0; row < library.GetCount(); ++row) sum += library.GetAt(row)->m_doOffset;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_LoadLibrary)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLibraryRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLibrary)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
