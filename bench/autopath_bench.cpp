// The threading and entry point rules over a batch: a grid of square holes (four lines each) and
// of circles, every shape with a start hole near its centre, as inner holes and as outer shapes
// (the outer search grows each shape by 5 mm), and the drop-hole batch (every shape an inner hole,
// the contour handed on as curves at height 0). Ten times the shapes should cost at most about
// twelve times the time.
#include <benchmark/benchmark.h>

#include <vector>

#include "plugin/autoprog/AutoPathRules.h"
#include "plugin/autoprog/CmdCreateCountersinkEx.h"

namespace {

struct Batch {
  std::vector<CCurveHelper::CurveList*> curves;
  std::vector<CCurveHelper::BoolPtrList*> dirs;
  std::vector<AcGePoint3d> holes;
  explicit Batch(int n) {
    int side = 1;
    while (side * side < n) ++side;
    for (int i = 0; i < n; ++i) {
      const double cx = (i % side) * 40.0, cy = (i / side) * 40.0;
      auto* c = new CCurveHelper::CurveList;
      auto* d = new CCurveHelper::BoolPtrList;
      if (i % 2 == 0) {
        const double h = 10.0;
        const AcGePoint3d p[4] = {{cx - h, cy - h, 0}, {cx + h, cy - h, 0}, {cx + h, cy + h, 0}, {cx - h, cy + h, 0}};
        for (int k = 0; k < 4; ++k) {
          c->AddTail(new AcDbLine(p[k], p[(k + 1) % 4]));
          d->AddTail(new bool(true));
        }
      } else {
        c->AddTail(new AcDbCircle(AcGePoint3d(cx, cy, 0), AcGeVector3d(0, 0, 1), 10.0));
        d->AddTail(new bool(true));
      }
      curves.push_back(c);
      dirs.push_back(d);
      holes.emplace_back(cx + 1.0, cy + 0.5, 0.0);
    }
  }
  ~Batch() {
    for (auto* c : curves) {
      CCurveHelper::DeleteCurveList(*c);
      delete c;
    }
    for (auto* d : dirs) {
      CCurveHelper::DeleteBoolList(*d);
      delete d;
    }
  }
};

void RunBatch(benchmark::State& state, const AutoPathRuleParams& params, bool asCurves) {
  const int n = static_cast<int>(state.range(0));
  Batch batch(n);
  const CAutoPathRules rules(params);
  int made = 0;
  for (auto _ : state) {
    CCurveHelper::Point3dList holes;
    for (const AcGePoint3d& h : batch.holes) holes.AddTail(new AcGePoint3d(h));
    made = 0;
    {
      CStartHoles filed(holes);
      for (int i = 0; i < n; ++i) {
        AutoPathShape shape;
        if (!rules.MakePath(*batch.curves[i], *batch.dirs[i], filed, shape)) continue;
        ++made;
        if (!asCurves) continue;
        CCurveHelper::CurveList curves;
        CCurveHelper::BoolPtrList dirs;
        CCurveHelper::Trans_EntToCurve(curves, dirs, 0.0, shape.chain);
        CCurveHelper::DeleteCurveList(curves);
        CCurveHelper::DeleteBoolList(dirs);
      }
    }
    while (!holes.IsEmpty()) delete holes.RemoveHead();
  }
  state.counters["paths"] = made;
  state.SetComplexityN(n);
}

AutoPathRuleParams Params(bool inner) {
  AutoPathRuleParams params;
  params.innerHole = inner;
  params.leadType = inner ? 0 : 4;
  params.clockwise = true;
  return params;
}

void BM_AutoPathInner(benchmark::State& state) { RunBatch(state, Params(true), false); }
void BM_AutoPathOuter(benchmark::State& state) { RunBatch(state, Params(false), false); }
void BM_DropHoleBatch(benchmark::State& state) {
  CCmdCreateCountersinkEx cmd;
  cmd.m_nLeadType = 0;
  cmd.m_bClockWise = 1;
  RunBatch(state, cmd.RuleParams(), true);
}
BENCHMARK(BM_AutoPathInner)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_AutoPathOuter)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_DropHoleBatch)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
