// Task output of multi-pass paths: the move records of tracks of 10^3 to 10^5 vertices (straight
// pieces and arcs cut into chords), written through the task-file writer into memory, and the
// builder over contours of many members (a zigzag of lines and long arcs, a star, a gear-like
// outline, a plate of slots exactly as wide as the last pass's path, closed and as an open
// chain, or a micrometre narrower and entered inside one, and one of waves and notches whose dips
// vanish at the passes' offsets, all passes with their corner joins and tracks), and the send's
// look at a gear's passes. Ten times the vertices should cost about ten times the time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcMultiPassTaskWriter.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/NcPathClearance.h"

namespace {

// A zigzag of n vertices, every other piece a small arc (bulge 0.3, about ten chords).
std::unique_ptr<CAcDbPathNTimes> MakeMultiPass(int n) {
  auto p = std::make_unique<CAcDbPathNTimes>();
  auto* t = new CNcTrack;
  for (int i = 0; i < n; ++i) t->AddVertex(i, i * 0.5, (i % 2) * 0.5, i % 2 ? 0.3 : 0.0);
  p->AddTrack(t);
  return p;
}

void BM_WriteTrackRecords(benchmark::State& state) {
  const auto path = MakeMultiPass(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    CNcMultiPassTaskWriter w;
    w.AddPath(path.get());
    CMemFile file(1 << 20);
    w.WriteTask(file);
    bytes = file.GetLength();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["records"] = static_cast<double>((bytes - 128 - 512) / 20);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteTrackRecords)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// A lead-in and n members alternating lines and 200-degree arcs (each split in three).
std::unique_ptr<CAcDbPath> MakeContour(int n) {
  auto path = std::make_unique<CAcDbPath>();
  CAcGePath2d& c = *path->GetGePath();
  c.AddCurve(new CAcGeLine2d(CAcGePoint2d(-1, 0), CAcGePoint2d(0, 0)));
  CAcGePoint2d at(0, 0);
  for (int i = 0; i < n; ++i) {
    CAcGeCurve2d* m = nullptr;
    if (i % 2 == 0) {
      const CAcGePoint2d to(at.x + 2, at.y);
      m = new CAcGeLine2d(at, to);
      at = to;
    } else {
      auto* a = new CAcGeArc2d;
      const double e = 200.0 * M_PI / 180.0;
      const CAcGePoint2d centre(at.x + 1, at.y);
      const CAcGePoint2d to(centre.x + std::cos(M_PI - e), centre.y + std::sin(M_PI - e));
      a->SetFromStartCenterEnd(at, centre, to, 1);
      m = a;
      at = to;
    }
    if (c.AddCurve(m) < 0) delete m;
  }
  return path;
}

// A closed outline through the points, lead-in from outside; arcs where bulge-like flags ask.
struct OutlineStep {
  double x, y;
  bool arcAboutOrigin;
};
std::unique_ptr<CAcDbPath> MakeOutline(const std::vector<OutlineStep>& steps, double leadX) {
  auto path = std::make_unique<CAcDbPath>();
  CAcGePath2d& c = *path->GetGePath();
  CAcGePoint2d at(steps.back().x, steps.back().y);
  c.AddCurve(new CAcGeLine2d(CAcGePoint2d(leadX, at.y), at));
  for (const OutlineStep& s : steps) {
    const CAcGePoint2d to(s.x, s.y);
    CAcGeCurve2d* m = nullptr;
    if (s.arcAboutOrigin) {
      auto* a = new CAcGeArc2d;
      a->SetFromStartCenterEnd(at, CAcGePoint2d(0, 0), to, 0);
      m = a;
    } else {
      m = new CAcGeLine2d(at, to);
    }
    if (c.AddCurve(m) < 0) delete m;
    at = to;
  }
  c.SetClosed(true);
  return path;
}

// A star of n points: sharp tips (bridged) and inner corners (trimmed).
std::unique_ptr<CAcDbPath> MakeStar(int n) {
  std::vector<OutlineStep> steps;
  const double R = n * 0.5, r = R * 0.8;
  for (int k = 0; k < 2 * n; ++k) {
    const double a = M_PI * k / n, rad = k % 2 ? r : R;
    steps.push_back({rad * std::cos(a), rad * std::sin(a), false});
  }
  return MakeOutline(steps, 2 * R);
}

// A gear-like outline of n teeth: tip and root arcs about the centre, straight flanks.
std::unique_ptr<CAcDbPath> MakeGear(int n) {
  std::vector<OutlineStep> steps;
  const double tip = n * 0.5, root = tip - 2.0, pitch = 2 * M_PI / n;
  for (int k = 0; k < n; ++k) {
    const double b = k * pitch;
    steps.push_back({root * std::cos(b + pitch / 3), root * std::sin(b + pitch / 3), true});
    steps.push_back({tip * std::cos(b + pitch / 2), tip * std::sin(b + pitch / 2), false});
    steps.push_back({tip * std::cos(b + 5 * pitch / 6), tip * std::sin(b + 5 * pitch / 6), true});
    steps.push_back({root * std::cos(b + pitch), root * std::sin(b + pitch), false});
  }
  return MakeOutline(steps, 2 * tip);
}

// Two passes outside, 0.1 and 0.05 beyond, with the given boss height.
CNcSettings TwoPasses(double boss) {
  CNcSettings settings;
  settings.m_GY_nTimes = 2;
  settings.m_GY_nOffsetType = 2;
  settings.m_GY_doTaiJie = boss;
  settings.m_GY_nClearAngle = 1;
  settings.m_GY_oTrackParam[0].m_doOffset = 0.1;
  settings.m_GY_oTrackParam[1].m_doOffset = 0.05;
  return settings;
}

// Builds the passes of the source with the settings, once per iteration.
void RunBuilder(benchmark::State& state, const CAcDbPath* source, CNcSettings settings) {
  CAcDbPathNTimes path;
  path.SetSource(const_cast<CAcDbPath*>(source));
  for (auto _ : state) {
    CNcPassTrackBuilder b(settings);
    b.SetPath(&path);
    path.ClearTracks();
    benchmark::DoNotOptimize(b.Build());
  }
  state.counters["tracks"] = path.GetTrackCount();
  state.SetComplexityN(state.range(0));
}

void BM_BuilderStar(benchmark::State& state) {
  const auto source = MakeStar(static_cast<int>(state.range(0)));
  RunBuilder(state, source.get(), TwoPasses(1.0));
}
BENCHMARK(BM_BuilderStar)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_BuilderGear(benchmark::State& state) {
  const auto source = MakeGear(static_cast<int>(state.range(0)));
  RunBuilder(state, source.get(), TwoPasses(1.0));
}
BENCHMARK(BM_BuilderGear)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

// The gear cut as a hole, the wire inside it: every pass run forwards, each after the first led to
// from where the one before ended keeping the wire offset from the contour.
void BM_BuilderGearHole(benchmark::State& state) {
  const auto source = MakeGear(static_cast<int>(state.range(0)));
  CNcSettings settings = TwoPasses(0);
  settings.m_GY_nOffsetType = 1;
  settings.m_GY_bIsNeiKong = 1;
  RunBuilder(state, source.get(), settings);
}
BENCHMARK(BM_BuilderGearHole)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

// A plate 2n long whose top edge holds n slots 5 deep exactly as wide as the last pass's path
// (0.2 at the offset 0.1), each gone down again where the corner joins cut it out.
std::unique_ptr<CAcDbPath> MakeFittingSlots(int n) {
  const double w = 0.2, length = 2.0 * n + 1;
  std::vector<OutlineStep> steps{{length, 0, false}, {length, 10, false}};
  for (int k = n - 1; k >= 0; --k) {
    const double x = 1 + 2.0 * k;
    steps.insert(steps.end(), {{x + w, 10, false}, {x + w, 5, false}, {x, 5, false}, {x, 10, false}});
  }
  steps.insert(steps.end(), {{0, 10, false}, {0, 0, false}});
  return MakeOutline(steps, -2);
}

// Two passes, 0.05 and then none beyond the wire offset of 0.1, no corner excursions: the last
// pass's path is exactly as wide as the plate's fitting slots.
CNcSettings SlotPlateSettings() {
  CNcSettings settings;
  settings.m_GY_nTimes = 1;
  settings.m_GY_nOffsetType = 2;
  settings.m_GY_doOffset = 0.1;
  settings.m_GY_doTaiJie = 0;
  settings.m_GY_nClearAngle = 0;
  settings.m_GY_oTrackParam[0].m_doOffset = 0.05;
  settings.m_GY_oTrackParam[1].m_doOffset = 0.0;
  return settings;
}

void BM_BuilderFittingSlots(benchmark::State& state) {
  const auto source = MakeFittingSlots(static_cast<int>(state.range(0)));
  const CNcSettings settings = SlotPlateSettings();
  RunBuilder(state, source.get(), settings);
}
BENCHMARK(BM_BuilderFittingSlots)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

// The same plate as an open chain: from the start of the outline round to 0.05 short of it, the
// path not made closed; each pass is fitted to the chain's ends (cut back where its ends lie
// nearer each other than the wire's path).
void BM_BuilderOpenFittingSlots(benchmark::State& state) {
  const std::vector<OutlineStep> steps = [&] {
    std::unique_ptr<CAcDbPath> closed = MakeFittingSlots(static_cast<int>(state.range(0)));
    std::vector<OutlineStep> out;
    CAcGePath2d& c = *closed->GetGePath();
    for (int i = 1; i < c.GetCount(); ++i) {
      CAcGePoint2d e;
      c.GetAt(i)->GetEndPoint(e);
      out.push_back({e.x, e.y, false});
    }
    return out;
  }();
  auto path = std::make_unique<CAcDbPath>();
  CAcGePath2d& c = *path->GetGePath();
  CAcGePoint2d at(steps.back().x, steps.back().y);
  c.AddCurve(new CAcGeLine2d(CAcGePoint2d(-2, at.y), at));
  for (size_t i = 0; i < steps.size(); ++i) {
    CAcGePoint2d to(steps[i].x, steps[i].y);
    if (i + 1 == steps.size()) to.y += 0.05;  // the last edge runs down to the start: stopped short of it
    auto* m = new CAcGeLine2d(at, to);
    if (c.AddCurve(m) < 0) delete m;
    at = to;
  }
  const CNcSettings settings = SlotPlateSettings();
  RunBuilder(state, path.get(), settings);
}
BENCHMARK(BM_BuilderOpenFittingSlots)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

// The same plate with slots a micrometre narrower than the last pass's path (0.199 at the offset
// 0.1), entered on the floor's middle of the first and threaded above it in the slot: each pass
// goes across every mouth, the loop over its seam cut out where the floor's halves collapsed.
std::unique_ptr<CAcDbPath> MakeNarrowSlotsEnteredInside(int n) {
  const double w = 0.199, length = 2.0 * n + 1;
  std::vector<CAcGePoint2d> at{{1 + w / 2, 5}, {1, 5}, {1, 10}, {0, 10}, {0, 0}, {length, 0}, {length, 10}};
  for (int k = n - 1; k >= 0; --k) {
    const double x = 1 + 2.0 * k;
    at.insert(at.end(), {{x + w, 10}, {x + w, 5}});
    if (k > 0) at.insert(at.end(), {{x, 5}, {x, 10}});
  }
  at.push_back(at.front());
  auto path = std::make_unique<CAcDbPath>();
  CAcGePath2d& c = *path->GetGePath();
  c.AddCurve(new CAcGeLine2d(CAcGePoint2d(1 + w / 2, 5.15), at.front()));
  for (size_t i = 0; i + 1 < at.size(); ++i) c.AddCurve(new CAcGeLine2d(at[i], at[i + 1]));
  c.SetClosed(true);
  return path;
}

// A plate whose top edge waves in n bumps of 0.4 with dips of 0.12 between them, and whose bottom
// edge holds n notches of 0.08 (half circles, each put into the builder in three parts): the dips
// vanish at the rough passes' offsets and the notches at every pass's, each dropped from the
// passes it vanishes at, a notch's corners left as arcs.
std::unique_ptr<CAcDbPath> MakeWavesAndNotches(int n) {
  auto path = std::make_unique<CAcDbPath>();
  CAcGePath2d& c = *path->GetGePath();
  const double bump = 0.4, dip = 0.12, notch = 0.08, length = n * 2 * (bump + dip) + 2;
  CAcGePoint2d at(0, 0);
  c.AddCurve(new CAcGeLine2d(CAcGePoint2d(-1, 0), at));
  auto line = [&](double x, double y) {
    const CAcGePoint2d to(x, y);
    c.AddCurve(new CAcGeLine2d(at, to));
    at = to;
  };
  // A half circle of radius r from `at` along the edge by dx, clockwise (cw 1) or not.
  auto half = [&](double r, double dx, int cw) {
    const CAcGePoint2d centre(at.x + (dx > 0 ? r : -r), at.y), to(at.x + dx, at.y);
    auto* a = new CAcGeArc2d;
    a->SetFromStartCenterEnd(at, centre, to, cw);
    if (c.AddCurve(a) < 0) delete a;
    at = to;
  };
  const double step = (length - 2) / n;
  for (int k = 0; k < n; ++k) {
    line(1 + k * step + step / 2 - notch, 0);
    half(notch, 2 * notch, 1);
  }
  line(length, 0);
  line(length, 5);
  line(length - 1, 5);
  for (int k = 0; k < n; ++k) {
    half(bump, -2 * bump, 0);
    half(dip, -2 * dip, 1);
  }
  line(0, 5);
  line(0, 0);
  c.SetClosed(true);
  return path;
}

void BM_BuilderNarrowSlotsEnteredInside(benchmark::State& state) {
  const auto source = MakeNarrowSlotsEnteredInside(static_cast<int>(state.range(0)));
  const CNcSettings settings = SlotPlateSettings();
  RunBuilder(state, source.get(), settings);
}
BENCHMARK(BM_BuilderNarrowSlotsEnteredInside)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_BuilderWavesAndNotches(benchmark::State& state) {
  const auto source = MakeWavesAndNotches(static_cast<int>(state.range(0)));
  RunBuilder(state, source.get(), TwoPasses(0));
}
BENCHMARK(BM_BuilderWavesAndNotches)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_BuilderFirstSteps(benchmark::State& state) {
  const auto source = MakeContour(static_cast<int>(state.range(0)));
  CAcDbPathNTimes path;
  path.SetSource(source.get());
  CNcSettings settings;
  settings.m_GY_nTimes = 2;
  settings.m_GY_nOffsetType = 2;
  for (auto _ : state) {
    CNcPassTrackBuilder b(settings);
    b.SetPath(&path);
    benchmark::DoNotOptimize(b.Build());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuilderFirstSteps)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();


// The send's look at a gear's three passes outside at 0.1, 0.05 and 0.02 beyond the wire offset
// of 0.1: the finishing cut's wire's path and each rough cut's held to the drawn outline, then
// every pass written; once per iteration on passes built before.
void BM_CheckMultiPassGear(benchmark::State& state) {
  const auto source = MakeGear(static_cast<int>(state.range(0)));
  CNcSettings settings = TwoPasses(0);
  settings.m_GY_nClearAngle = 0;  // no excursions into the corners
  settings.m_GY_doOffset = 0.1;
  settings.m_GY_oTrackParam[2].m_doOffset = 0.02;
  CAcDbPathNTimes path;
  path.SetSource(source.get());
  source->GetGePath()->GetStartPoint(path.m_ptStart);
  path.m_ptEnd = path.m_ptStart;
  CNcPassTrackBuilder b(settings);
  b.SetPath(&path);
  b.Build();
  int faults = 0;
  for (auto _ : state) {
    double d = 0;
    faults += NcCheckMultiPassClearance(path, d).fault != passclear::Fault::None;
  }
  state.counters["faults"] = faults;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckMultiPassGear)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
