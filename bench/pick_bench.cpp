// Contour picking at scale: WCP and WST, WNP and WST, and VoskPathExClosed and WST, from the outline scripts in testdata,
// run through the host stand-in with the module's entry point linked in, on toothed outlines of n
// LINE entities (1 000 to 64 000). Each run opens the drawing afresh (not timed), then the timed
// part runs the script's commands: picking round the whole outline, track generation, selecting
// the path and saving its task file. A WCP run whose task file is not the known one for its size
// fails, as does a run that saves none.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/cad/cad.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "plugin/commands/create/tests/OutlineCase.h"
#include "plugin/shell/ModuleEntry.h"

namespace {

// The host with the module loaded, working in a folder of its own (the script saves its task
// file in the working folder).
class Host {
 public:
  Host() {
    dir_ = std::filesystem::temp_directory_path() / ("kes_pick_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    kes::ed::InitHost();
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    kes::ed::SetDocumentOpen(true);
    std::string why;
    module_ = kes::ed::LoadArxEntry("kestrova", &acrxEntryPoint, &why);
  }
  ~Host() {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db_.reset();
    if (module_ != nullptr) kes::ed::UnloadArxModule(module_, true, nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool Loaded() const { return module_ != nullptr; }
  const std::filesystem::path& Dir() const { return dir_; }

  // A fresh drawing read from the file, shown whole.
  bool Open(const std::filesystem::path& dxf) {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    if (db_->dxfIn(dxf.c_str()) != Acad::eOk) return false;
    kes::ed::ZoomExtents();
    return true;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<AcDbDatabase> db_;
  KesArxModule* module_ = nullptr;
};

Host& TheHost() {
  static Host host;
  return host;
}

// Runs a picking script on the outline of n lines; with bKnownTask the task file must be the one
// the one-pass picking has always produced.
void PickOutline(benchmark::State& state, const char* scriptName, bool bKnownTask) {
  const int n = static_cast<int>(state.range(0));
  Host& host = TheHost();
  if (!host.Loaded()) {
    state.SkipWithError("the module did not load");
    return;
  }
  const std::filesystem::path dxf = host.Dir() / ("outline" + std::to_string(n) + ".dxf");
  std::ofstream(dxf) << OutlineDxf(n);
  const std::filesystem::path task = host.Dir() / "outline.tsk";
  const std::string script = std::string(KES_SOURCE_DIR) + scriptName;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(task);
    kes::ui::ScriptDriver driver;
    const bool ready = driver.LoadFile(script) && host.Open(dxf);
    kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
    state.ResumeTiming();
    if (ready) kes::ed::RunCommandLine();
    state.PauseTiming();
    kes::ui::SetDriver(previous);
    const std::string bytes = ReadFileBytes(task);
    const auto known = OutlineTasks().find(n);
    if (!ready || driver.Finish() != 0) {
      state.SkipWithError("the script did not run through");
    } else if (bytes.empty()) {
      state.SkipWithError("no task file was saved");
    } else if (bKnownTask && known != OutlineTasks().end() &&
               (bytes.size() != known->second.size || Fnv1a(bytes) != known->second.hash)) {
      state.SkipWithError("the task file is not the known one for this outline");
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_PickOutline(benchmark::State& state) { PickOutline(state, "/testdata/wcp/outline_wcp_wst.scr", true); }
// The multi-pass command picks with its own settings (finer direction samples, arrows and lead
// lines at every point, the compensation side).
void BM_PickOutlineMultiPass(benchmark::State& state) {
  PickOutline(state, "/testdata/wnp/outline_wnp_wst.scr", false);
}

// The closed-figure path: the first direction by itself, the chain turned clockwise, the tracks
// generated with the node lists.
void BM_PickOutlineFigure(benchmark::State& state) {
  PickOutline(state, "/testdata/pathex/outline_pathex_wst.scr", false);
}

BENCHMARK(BM_PickOutline)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickOutlineMultiPass)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickOutlineFigure)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace
