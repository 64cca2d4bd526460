// The host opening a crafted drawing and rendering it to a picture, as `cadhost DRAWING --png FILE`
// does: the drawings of up to 4 KB that would place up to 10^12 lines through references, and a
// spline of 200 000 control points (each once took the host without end). Read, zoomed to the
// extents and drawn, the time follows what the file holds, not what its references would place.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/cad/ed/ModelRender.h"
#include "platform/cad/tests/CraftedDrawings.h"

namespace {

void OpenAndRender(benchmark::State& state, const kes_crafted::Case& c) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kes_crafted_render_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string dxf = (dir / (std::string(c.name) + ".dxf")).string(), png = (dir / "out.png").string();
  std::ofstream(dxf, std::ios::binary) << c.text;
  for (auto _ : state) {
    AcDbDatabase db;
    if (db.dxfIn(dxf.c_str()) != Acad::eOk) state.SkipWithError("import failed");
    std::string why;
    if (!kes::ed::RenderModelSpaceToPng(&db, png, kes::ed::RenderOptions(), &why)) state.SkipWithError(why.c_str());
  }
  std::filesystem::remove_all(dir);
}

const bool registered = [] {
  std::vector<kes_crafted::Case> cases = kes_crafted::ManyPlacingDrawings();
  cases.push_back({"spline_200000", kes_crafted::Spline(200000), 1});
  for (const kes_crafted::Case& c : cases)
    benchmark::RegisterBenchmark(("BM_OpenAndRender/" + std::string(c.name)).c_str(),
                                 [c](benchmark::State& state) { OpenAndRender(state, c); })
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
