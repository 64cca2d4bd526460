// Drawings with very many layers and blocks: DXF import of n layers and n blocks with every
// entity on a layer of its own (each block holds one line on its layer, and model space places
// each block once on its layer), and n records added to a layer table then each looked up by
// name in another case and by id. The time grows with n, not with n squared.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cad/cad.h"

namespace {

// The benchmark's own folder, removed when the program ends.
struct OwnFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kes_symtab_bench_" + std::to_string(::getpid()));
  OwnFolder() { std::filesystem::create_directories(path); }
  ~OwnFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& Folder() {
  static OwnFolder folder;
  return folder.path;
}

std::string WriteDrawing(int n) {
  const std::string path = (Folder() / ("layers_" + std::to_string(n) + ".dxf")).string();
  std::ofstream out(path, std::ios::binary);
  out << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
  for (int i = 0; i < n; ++i) out << "0\nLAYER\n2\nLayer" << i << "\n62\n" << 1 + i % 255 << "\n";
  out << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < n; ++i) {
    out << "0\nBLOCK\n8\n0\n2\nBlock" << i << "\n70\n0\n10\n0\n20\n0\n"
        << "0\nLINE\n8\nLAYER" << i << "\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n8\n0\n";
  }
  out << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < n; ++i)
    out << "0\nINSERT\n8\nlayer" << i << "\n2\nBLOCK" << i << "\n10\n" << (i % 100) * 2 << "\n20\n" << (i / 100) * 2
        << "\n";
  out << "0\nENDSEC\n0\nEOF\n";
  return path;
}

void BM_DxfImportLayersAndBlocks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = WriteDrawing(n);
  for (auto _ : state) {
    AcDbDatabase db;
    if (db.dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(db.handseed());
  }
  std::filesystem::remove(path);
  state.SetComplexityN(n);
}
BENCHMARK(BM_DxfImportLayersAndBlocks)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_LayerTableAddAndFind(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::string> names, upper;
  for (int i = 0; i < n; ++i) {
    names.push_back("Layer" + std::to_string(i));
    upper.push_back("LAYER" + std::to_string(i));
  }
  for (auto _ : state) {
    AcDbDatabase db;
    AcDbLayerTable* lt = nullptr;
    if (db.getLayerTable(lt, AcDb::kForWrite) != Acad::eOk) {
      state.SkipWithError("no layer table");
      break;
    }
    for (const std::string& name : names) {
      auto* rec = new AcDbLayerTableRecord();
      rec->setName(name.c_str());
      if (lt->add(rec) == Acad::eOk) rec->close();
      else delete rec;
    }
    long long found = 0;
    for (const std::string& name : upper) {
      AcDbObjectId id;
      if (lt->getAt(name.c_str(), id) == Acad::eOk && lt->has(id)) ++found;
    }
    lt->close();
    if (found != n) state.SkipWithError("a layer was not found");
    benchmark::DoNotOptimize(found);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_LayerTableAddAndFind)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
