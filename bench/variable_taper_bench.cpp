// The variable-taper command's continuation: the edited record's parameters copied over a run of
// n records, the whole contour picked from its first element to its last.
#include <benchmark/benchmark.h>

#include "plugin/commands/edit/CmdVariableTaper.h"
#include "plugin/geometry/offset/OffsetNode.h"

namespace {

void BM_VariableTaperRange(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  COffsetNodePtrList nodes;
  for (int k = 0; k < n; ++k) {
    COffsetNode* node = new COffsetNode;
    node->m_nIndex = k;
    node->m_dStartAngle = node->m_dEndAngle = 2.0;
    nodes.AddTail(node);
  }
  COffsetNode* edited = nodes.GetHead();
  for (auto _ : state) {
    edited->m_dStartAngle += 1.0;
    CCmdVariableTaper_New::CopyToRange(nodes, n - 1, 0, edited);
    benchmark::DoNotOptimize(nodes.GetTail()->m_dStartAngle);
  }
  if (nodes.GetTail()->m_dStartAngle != edited->m_dStartAngle) state.SkipWithError("the range was not copied");
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) delete nodes.GetNext(pos);
  state.SetComplexityN(n);
}
BENCHMARK(BM_VariableTaperRange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
