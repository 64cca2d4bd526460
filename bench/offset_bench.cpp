// Cost of the contour offset (wire compensation) on closed outlines of mixed lines and arcs:
// random star-shaped outlines and gear-like outlines of 100 to 100 000 elements, offset outward and
// inward with the track generator's settings (cross check on, window 4). Reports the time per
// element and fits the growth.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/geometry/offset/OffsetEx.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

struct Vtx {
  double x, y, bulge;
};

CGeEnt2d* MakeSegment(const Vtx& p, const Vtx& q, int id) {
  if (p.bulge == 0.0) {
    CGeLine2d* l = new CGeLine2d();
    l->SetPoints(p.x, p.y, q.x, q.y);
    l->m_nID = id;
    return l;
  }
  const double c = std::hypot(q.x - p.x, q.y - p.y);
  const double sweep = 4.0 * std::atan(std::fabs(p.bulge));
  const double r = c / (2.0 * std::sin(sweep / 2));
  const double ux = (q.x - p.x) / c, uy = (q.y - p.y) / c;
  const double k = r * std::cos(sweep / 2) * (p.bulge > 0 ? 1.0 : -1.0);
  const double cx = (p.x + q.x) / 2 - uy * k, cy = (p.y + q.y) / 2 + ux * k;
  CGeArc2d* a = new CGeArc2d();
  a->m_ptCenter.set(cx, cy);
  a->m_dRadius = r;
  a->m_bDir = p.bulge > 0 ? 1 : 0;
  double ap = std::atan2(p.y - cy, p.x - cx), aq = std::atan2(q.y - cy, q.x - cx);
  double a1 = a->m_bDir ? ap : aq, a2 = a->m_bDir ? aq : ap;
  if (a2 < a1) a2 += 2 * kPi;
  a->m_dAngle1 = a1;
  a->m_dAngle2 = a2;
  a->m_nID = id;
  return a;
}

void BuildClosed(const std::vector<Vtx>& v, CGeEnt2dList& out) {
  for (size_t i = 0; i < v.size(); ++i) out.AddTail(MakeSegment(v[i], v[(i + 1) % v.size()], 10000 + 100 * (int)i));
}

// n vertices counter-clockwise round a circle whose circumference is n, each moved radially by up
// to ±0.4; every other segment is a shallow arc. The local shape does not depend on n.
void Star(int n, CGeEnt2dList& out) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> jitter(-0.4, 0.4);
  const double r0 = n / (2 * kPi);
  std::vector<Vtx> v;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / n, r = r0 + jitter(rng);
    v.push_back(Vtx{r * std::cos(t), r * std::sin(t), (i % 2) ? (i % 4 == 1 ? 0.15 : -0.15) : 0.0});
  }
  BuildClosed(v, out);
}

// Teeth of four elements: flank line out, tip arc, flank line in, root arc.
void Gear(int n, CGeEnt2dList& out) {
  const int teeth = n / 4;
  const double pitch = 2.0, r0 = teeth * pitch / (2 * kPi), h = 0.8;
  std::vector<Vtx> v;
  for (int i = 0; i < teeth; ++i) {
    const double t = 2 * kPi * i / teeth, dt = 2 * kPi / teeth;
    auto at = [&](double r, double a) { return Vtx{r * std::cos(a), r * std::sin(a), 0.0}; };
    Vtx a = at(r0, t), b = at(r0 + h, t + 0.15 * dt), c = at(r0 + h, t + 0.45 * dt), d = at(r0, t + 0.6 * dt);
    b.bulge = 0.2;    // tip, convex
    d.bulge = -0.2;   // root, concave
    v.insert(v.end(), {a, b, c, d});
  }
  BuildClosed(v, out);
}

template <void (*Shape)(int, CGeEnt2dList&), int side>
void BM_Offset(benchmark::State& state) {
  const int n = (int)state.range(0);
  CGeEnt2dList proto;
  Shape(n, proto);
  for (auto _ : state) {
    state.PauseTiming();
    CGeEnt2dList work;
    AppendEntClones(proto, work);
    state.ResumeTiming();
    COffsetEx off(&work);
    off.m_doDistance = 0.1;
    off.m_nSide = side;
    off.m_doThreshold_Delete = 0.0;
    off.m_bSmallArcAsCorner = 0;
    off.m_bCrossCheck = 1;
    off.m_nCross_CheckNum = 4;
    off.Offset();
    benchmark::DoNotOptimize(work.GetCount());
    state.PauseTiming();
    DeleteEntListAll(work);
    state.ResumeTiming();
  }
  DeleteEntListAll(proto);
  state.SetComplexityN(n);
  state.counters["per_element"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {100, 1000, 10000, 100000}) b->Arg(n);
  b->Complexity(benchmark::oNLogN)->Unit(benchmark::kMicrosecond);
}

}  // namespace

// Side +1 is outward (the outlines run counter-clockwise), -1 inward.
BENCHMARK_TEMPLATE(BM_Offset, Star, 1)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Offset, Star, -1)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Offset, Gear, 1)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Offset, Gear, -1)->Apply(Sizes);
