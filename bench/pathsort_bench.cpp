// Cutting-order sorts: the snake sorts of a nested grid over 1 000 to 100 000 nodes (50 rows or
// 50 columns; ten times the nodes should cost about ten times the time) and the savings planner
// over 10 to 42 paths, the most it plans.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "plugin/taskio/PathSort.h"
#include "plugin/taskio/SortNodeArray.h"

namespace {

struct Nodes {
  std::vector<std::unique_ptr<CSortNode>> owned;
  SortNodeList list;
  void Add(double x, double y) {
    auto n = std::make_unique<CSortNode>();
    n->m_nIndex = n->m_nID = static_cast<INT>(owned.size());
    n->m_doX = x;
    n->m_doY = y;
    list.AddTail(n.get());
    owned.push_back(std::move(n));
  }
};

// n nodes in 50 lines (rows when byRows, else columns), listed in a shuffled order.
void Grid(int n, bool byRows, Nodes& nodes) {
  std::vector<std::pair<double, double>> points;
  const int across = n / 50;
  for (int line = 0; line < 50; ++line)
    for (int k = 0; k < across; ++k)
      points.emplace_back(byRows ? k * 12.5 : line * 12.5, byRows ? line * 12.5 : k * 12.5);
  std::shuffle(points.begin(), points.end(), std::mt19937(3));
  for (auto [x, y] : points) nodes.Add(x, y);
}

void BM_SnakeSort(benchmark::State& state, bool byRows) {
  Nodes nodes;
  Grid(static_cast<int>(state.range(0)), byRows, nodes);
  SortNodeList out;
  for (auto _ : state) {
    CSortNodeArray array(nodes.list);
    array.m_nSortType = byRows ? 5 : 0;
    array.Sort();
    array.GetResult(out);
    benchmark::DoNotOptimize(out.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_SnakeSortRows(benchmark::State& state) { BM_SnakeSort(state, true); }
void BM_SnakeSortColumns(benchmark::State& state) { BM_SnakeSort(state, false); }
BENCHMARK(BM_SnakeSortRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnakeSortColumns)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PathSort(benchmark::State& state) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> coord(0, 400);
  Nodes nodes;
  for (int i = 0; i < state.range(0); ++i) nodes.Add(coord(rng), coord(rng));
  SortNodeList out;
  for (auto _ : state) {
    CPathSort sort(nodes.list);
    sort.Calc_Order();
    benchmark::DoNotOptimize(sort.GetResult(out));
  }
}
BENCHMARK(BM_PathSort)->Arg(10)->Arg(20)->Arg(42)->Unit(benchmark::kMicrosecond);

}  // namespace
