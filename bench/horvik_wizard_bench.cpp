// PATHWIZARD's and PATHLINKCLOSED's chain walks round a closed contour of n lines joined end to end
// (10^2 to 10^4), from the click that takes the first curve to the walk's stop at the cut point, as
// the user waits for it. Each step asks the drawing's curve grid for the curves through one point
// and takes the path's last member, neither of which depends on the size of the drawing or of the
// path; the closed chain also looks up the curve ends near the point in a table of the drawing's
// ends made once per walk.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/horvik_bench_view.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/commands/path/NcCmdPath.h"
#include "standalone/commands/path/NcCmdPathWizard.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"

namespace {

// A regular polygon of n lines, each about 1 mm long, round the origin, counter-clockwise.
void FillPolygon(CAcDbDatabase& db, int n) {
  const double R = n / (2.0 * M_PI);
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * M_PI * i / n, b = 2.0 * M_PI * (i + 1) / n;
    auto* line = new CAcDbLine(CAcGePoint2d(R * std::cos(a), R * std::sin(a)),
                               CAcGePoint2d(R * std::cos(b), R * std::sin(b)));
    line->m_nId = db.NewId();
    db.Add(line);
  }
}

void BM_WizardChainWalk(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  kes::ui::TestDriver driver;  // answers the walk's step question with its default, Yes
  g_pNcLangStrings->FillEnglish();
  BenchView view;
  FillPolygon(view.db, n);
  const double R = n / (2.0 * M_PI), half = M_PI / n;
  // The middle of the first edge, and a point a little further along it.
  const CAcGePoint2d cut(R * std::cos(half) * std::cos(half), R * std::cos(half) * std::sin(half));
  const CAcGePoint2d ahead(cut.x - 0.2 * std::sin(half), cut.y + 0.2 * std::cos(half));
  view.viewport.SetOrigin(cut.x, cut.y);
  const POINT atCut = BenchPixel(view.viewport, cut.x, cut.y);
  const POINT atAhead = BenchPixel(view.viewport, ahead.x, ahead.y);
  int members = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g_pNcSettings->m_doLastPointX = cut.x + 5;
    g_pNcSettings->m_doLastPointY = cut.y;
    CNcCmdPathWizard wizard(nullptr, &view);
    wizard.OnRButtonDown(0, 0, 0);
    wizard.OnLButtonDown(0, atCut.x, atCut.y);
    wizard.OnMouseMove(0, atAhead.x, atAhead.y);
    state.ResumeTiming();
    wizard.OnLButtonDown(0, atAhead.x, atAhead.y);
    members = wizard.gePath->GetCount();
  }
  if (members != n + 2) state.SkipWithError("the walk did not go once round the contour");
  state.SetComplexityN(n);
}
BENCHMARK(BM_WizardChainWalk)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ClosedChainWalk(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  kes::ui::TestDriver driver;  // answers the walk's step question with its default, Yes
  g_pNcLangStrings->FillEnglish();
  BenchView view;
  FillPolygon(view.db, n);
  const double R = n / (2.0 * M_PI), half = M_PI / n;
  const CAcGePoint2d cut(R * std::cos(half) * std::cos(half), R * std::cos(half) * std::sin(half));
  const CAcGePoint2d ahead(cut.x - 0.2 * std::sin(half), cut.y + 0.2 * std::cos(half));
  view.viewport.SetOrigin(cut.x, cut.y);
  const POINT atCut = BenchPixel(view.viewport, cut.x, cut.y);
  const POINT atAhead = BenchPixel(view.viewport, ahead.x, ahead.y);
  const CString hole = std::to_string(cut.x + 5).c_str() + CString(",") + std::to_string(cut.y).c_str();
  int members = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CNcCmdPathLinkClosed walk(nullptr, &view);
    walk.OnCommandText(hole);
    walk.OnLButtonDown(0, atCut.x, atCut.y);
    walk.OnMouseMove(0, atAhead.x, atAhead.y);
    state.ResumeTiming();
    walk.OnLButtonDown(0, atAhead.x, atAhead.y);
    members = walk.gePath->GetCount();
  }
  if (members != n + 2) state.SkipWithError("the walk did not go once round the contour");
  state.SetComplexityN(n);
}
BENCHMARK(BM_ClosedChainWalk)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
