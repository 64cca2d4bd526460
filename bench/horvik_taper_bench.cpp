// The taper engine of the stand-alone program: a constant-angle taper of a closed contour of
// 10^3 to 10^5 vertices, its node chain with the taper's backward segments merged, wire
// compensation on both surfaces, loop removal, the pass track built from the compensated points
// and its XYUV records written into memory;
// the track node records of such a chain trimmed at both ends and handed to a pass; and the
// refinement of a swinging-guide pass for its guide wheels.
// Ten times the nodes should cost about ten times the time.
#include <benchmark/benchmark.h>

#include <cmath>

#include "standalone/path/NcTaperChain.h"
#include "standalone/path/NcTaperContour.h"
#include "standalone/path/NcTrack4Axis.h"

namespace {

// A closed toothed contour of n vertices about 1 mm apart, every other one 0.3 mm out: its
// corners turn both ways and are larger than the wire offset, as a real part's are.
void MakeContour(CAcGePointArrayPair& c, int n) {
  const double R = n / (2.0 * M_PI);
  for (int i = 0; i <= n; ++i) {
    const double a = 2.0 * M_PI * (i % n) / n, r = R + (i % 2 ? 0.3 : 0.0);
    c.m_points.Add(CAcGePoint2d(r * std::cos(a), r * std::sin(a)));
  }
}

void BM_TaperChainAndTrack(benchmark::State& state) {
  CAcGePointArrayPair contour;
  MakeContour(contour, static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    CNcTaperNodeList pairs;
    pairs.AddConstantTaperPairs(contour, 3.0, 40.0);
    CNcTaperChain main, pass;
    main.AddNodesFromPairs(pairs);
    // The teeth are narrower than the taper's offset: most upper segments run backwards and merge.
    main.MergeReversedSegments(true, 0.12);
    main.CalcNodeGeometry(40.0, 1);
    pass.AppendCopies(main);
    pass.CalcLowerOffsets(1, 0.12);
    pass.CalcUpperOffsets(1, 0.12);
    pass.RemoveLowerLoops();
    pass.RemoveUpperLoops();
    CNcTrack4Axis track;
    track.m_doH1 = 300.0;
    track.m_doH2 = 70.0;
    track.m_doh = 40.0;
    track.m_doR1 = track.m_doR2 = 15.5;
    for (POSITION pos = pass.m_nodes.GetHeadPosition(); pos;) {
      const CAcGeTaperNode* n = pass.m_nodes.GetNext(pos);
      track.AddNode(n->m_doUpper1[0], n->m_doUpper1[1], n->m_doLower1[0], n->m_doLower1[1]);
    }
    CMemFile file(1 << 20);
    {
      CArchive ar(&file, CArchive::store);
      int counter = 0;
      track.WriteTaskSegments(ar, counter, 0.0, 0.0);
      ar.Close();
    }
    bytes = file.GetLength();
    benchmark::DoNotOptimize(bytes);
    main.DeleteNodes();
    pass.DeleteNodes();
    pairs.DeleteAll();
  }
  state.counters["records"] = static_cast<double>(bytes / 52);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TaperChainAndTrack)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// The last stage on the compensated chain of a closed contour of n vertices: its track node
// records, the four trims at lines across the first and the last segment, the pass in reverse.
void BM_TrackNodesTrimsAndPass(benchmark::State& state) {
  CAcGePointArrayPair contour;
  MakeContour(contour, static_cast<int>(state.range(0)));
  CNcTaperNodeList pairs;
  pairs.AddConstantTaperPairs(contour, 3.0, 40.0);
  CNcTaperChain pass;
  pass.AddNodesFromPairs(pairs);
  pass.CalcNodeGeometry(40.0, 1);
  pass.CalcLowerOffsets(1, 0.12);
  pass.CalcUpperOffsets(1, 0.12);
  int records = 0;
  for (auto _ : state) {
    pass.BuildTrackNodes();
    const CNcTrack4AxisNode* a = pass.m_trackNodes.GetHead();
    const CNcTrack4AxisNode* b = pass.m_trackNodes.GetTail();
    const CAcGeVector2d across(0.0, 1.0);
    pass.TrimStartLower(CAcGePoint2d(a->m_doLowerX + 0.05, a->m_doLowerY), across);
    pass.TrimStartUpper(CAcGePoint2d(a->m_doUpperX + 0.05, a->m_doUpperY), across);
    pass.TrimEndLower(CAcGePoint2d(b->m_doLowerX - 0.05, b->m_doLowerY), across);
    pass.TrimEndUpper(CAcGePoint2d(b->m_doUpperX - 0.05, b->m_doUpperY), across);
    CNcTrack4Axis* track = pass.MakeTrack4Axis(0);
    records = track ? track->GetNodeCount() : 0;
    benchmark::DoNotOptimize(records);
    delete track;
  }
  pass.DeleteNodes();
  pairs.DeleteAll();
  state.counters["records"] = records;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrackNodesTrimsAndPass)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// The guide-wheel refinement of a swinging-guide pass of n nodes whose wire leans one way, then
// the other (every fourth span changes the sign of the lean and gets middle nodes).
void BM_RefineForGuideWheels(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  int nodes = 0;
  for (auto _ : state) {
    CNcTrack4Axis track;
    track.m_doH1 = 300.0;
    track.m_doH2 = 70.0;
    track.m_doh = 40.0;
    track.m_doR1 = track.m_doR2 = 15.5;
    track.m_nMachineType = 1;
    for (int i = 0; i < n; ++i) {
      const double lean = (i / 4) % 2 ? 2.0 : -2.0;
      track.AddNode(i + lean, 0.5 * lean, i, 0.0);
    }
    track.RefineForGuideWheels();
    nodes = track.GetNodeCount();
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = nodes;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RefineForGuideWheels)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
