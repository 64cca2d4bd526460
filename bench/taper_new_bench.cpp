// Regeneration of a newer taper path where users wait: a positive taper on a closed rounded
// rectangle whose lower side carries notches, about n elements in all (contour conversion, both
// taper offsets, node pairing, the three cuts' offset copies of both faces with their track
// polylines, the track nodes and the passes with their pause nodes), also as a variable taper of
// one record per element and with a tab part cut once; a taper of two drawn
// contours, the same rectangle's notches as wide as the wire's path at its upper face; a
// negative taper of one drawn contour whose notches narrow to the wire's path at its upper face;
// the same of one drawn contour growing upwards with notches closed at its upper face; and the
// check the regenerated path goes through before it is kept, with one angle all round and as a
// variable taper.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/tests/TaperPathFixture.h"
#include "plugin/trackgen/TaperPassClearance.h"

namespace {

void BM_TaperNewRegenerate(benchmark::State& state) {
  const int teeth = static_cast<int>(state.range(0) - 6) / 5;
  std::unique_ptr<CAcDbPath4AxisNew> path(taperfix::NewRoundedRectPath(teeth));
  for (auto _ : state) {
    const bool ok = path->Calc_Track();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the regeneration failed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TaperNewRegenerate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The same rectangle as a variable taper, every element with its own record of the taper's angle:
// each face offset element by element and looked over for arcs its lines leave no room.
void BM_TaperNewRegenerateVariable(benchmark::State& state) {
  const int teeth = static_cast<int>(state.range(0) - 6) / 5;
  std::unique_ptr<CAcDbPath4AxisNew> path(taperfix::NewRoundedRectPath(teeth));
  path->m_nTaperType = kTaperVariable;
  taperfix::AddOffsetNodes(path.get(), path->m_zd_doAngle);
  for (auto _ : state) {
    const bool ok = path->Calc_Track();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the regeneration failed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TaperNewRegenerateVariable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The same rectangle with a tab part 25 long (its left side and 5 of its top) cut once on its own
// at 0.05 beyond the compensation: each cut's faces split where the tab part starts and each part
// paired with the other's elements next to its ends.
void BM_TaperNewRegenerateTab(benchmark::State& state) {
  const int teeth = static_cast<int>(state.range(0) - 6) / 5;
  std::unique_ptr<CAcDbPath4AxisNew> path(taperfix::NewRoundedRectPath(teeth));
  path->m_GY_doTaiJie = 25.0;
  path->m_GY_bTaiJieOneTime = true;
  path->m_GY_doOffsetOfTaiJie = 0.05;
  for (auto _ : state) {
    const bool ok = path->Calc_Track();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the regeneration failed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TaperNewRegenerateTab)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// A closed counter-clockwise rectangle 20 high whose lower side carries `teeth` notches 1 deep,
// one every 2 mm, each `width` wide (with round, its end a half circle), as a face of a taper.
void NotchedFace(int teeth, double width, CCurvePtrList& curves, CBoolPtrList& flags, bool round = false) {
  taperfix::Curves c;
  c.Line({0, 0}, {5, 0});
  double x = 5.0;
  for (int i = 0; i < teeth; ++i) {
    const double a = x + 1 - width / 2, b = x + 1 + width / 2;
    if (round)
      c.Line({x, 0}, {a, 0}).Line({a, 0}, {a, 1 - width / 2}).Bulged({a, 1 - width / 2}, {b, 1 - width / 2}, -1);
    else
      c.Line({x, 0}, {a, 0}).Line({a, 0}, {a, 1}).Line({a, 1}, {b, 1});
    c.Line({b, round ? 1 - width / 2 : 1}, {b, 0}).Line({b, 0}, {x + 2, 0});
    x += 2.0;
  }
  const double w = x + 5.0;
  c.Line({x, 0}, {w, 0}).Line({w, 0}, {w, 20}).Line({w, 20}, {0, 20}).Line({0, 20}, {0, 0});
  CCurveHelper::MoveList_Curve(c.curves, curves);
  CCurveHelper::MoveList_Bool(c.flags, flags);
}

// Regenerates the path for the benchmark's timing, then holds its upper face to going up at least
// `teeth` notches to their floor's offset at y = floor.
void RegenerateGoingUpTheNotches(benchmark::State& state, CAcDbPath4AxisNew& path, double floor, int teeth) {
  for (auto _ : state) {
    const bool ok = path.Calc_Track();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the regeneration failed");
  }
  int floors = 0;
  for (POSITION t = path.m_listTrack.GetHeadPosition(); t != nullptr;) {
    const CAcDbTrack4Axis* track = path.m_listTrack.GetNext(t);
    for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q != nullptr;) {
      const double y = track->m_listTrackPoint.GetNext(q)->m_ptUpper.y;
      if (std::fabs(y - floor) < 1e-6) ++floors;
    }
  }
  if (floors < teeth) state.SkipWithError("the upper face went across notches it fits");
  state.SetComplexityN(state.range(0));
}

// The two-contour taper of the notched rectangle, about n elements a face, cut outside at 0.1: the
// notches 1 wide at the lower face and 0.2 at the upper, exactly as wide as the wire's path, so that
// the upper face's offset has every notch put back.
void BM_TwoContourRegenerate(benchmark::State& state) {
  const int teeth = static_cast<int>(state.range(0) - 6) / 5;
  std::unique_ptr<CAcDbPath4AxisNew> path(taperfix::NewPath(kTaperDifferentContour));
  path->m_GY_nOffsetType = 2;
  path->m_GY_doOffset = 0.1;
  NotchedFace(teeth, 1.0, path->m_listCurveLower, path->m_listCurveLowerDir);
  NotchedFace(teeth, 0.2, path->m_listCurveUpper, path->m_listCurveUpperDir);
  // The upper face goes up every notch to its floor's offset (0.9), once per pass.
  RegenerateGoingUpTheNotches(state, *path, 0.9, teeth);
}
BENCHMARK(BM_TwoContourRegenerate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The notched rectangle of about the benchmark's count of elements (round-ended notches or square), as a
// negative taper of one drawn contour (0.5 degrees over 20, drawn at the lower face) cut outside at
// 0.1, every notch exactly as wide as the wire's path at the upper face; regenerated, held to going
// up every notch.
void RegenerateFittingNotches(benchmark::State& state, bool roundEnds) {
  const int teeth = static_cast<int>(state.range(0) - 6) / 5;
  std::unique_ptr<CAcDbPath4AxisNew> path(taperfix::NewPath(kTaperNegative));
  path->m_GY_nOffsetType = 2;
  path->m_GY_doOffset = 0.1;
  path->m_zd_doAngle = 0.5;
  const double lean = path->m_zd_doh * std::tan(0.5 * M_PI / 180);
  NotchedFace(teeth, 2 * (0.1 + lean), path->m_listCurve, path->m_listCurveDir, roundEnds);
  path->m_ptStartLower = path->m_ptStartUpper = path->m_ptEndLower = path->m_ptEndUpper = AcGePoint2d(0, 0);
  RegenerateGoingUpTheNotches(state, *path, 0.9 - lean, teeth);
}

// The notched rectangle, about n elements, as a negative taper of one drawn contour (0.5 degrees
// over 20, drawn at the lower face) cut outside at 0.1: the notches grow narrower upwards by the
// lean each side and are exactly as wide as the wire's path at the upper face, so that the upper
// face's offset has every notch put back.
void BM_OneContourFittingSlotsRegenerate(benchmark::State& state) {
  RegenerateFittingNotches(state, false);
}
BENCHMARK(BM_OneContourFittingSlotsRegenerate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The same with round-ended notches: the upper face goes up every notch to its round end's centre
// (where the floor's offset was) and back, the lower face round its end's offset meanwhile.
void BM_OneContourRoundEndedSlotsRegenerate(benchmark::State& state) {
  RegenerateFittingNotches(state, true);
}
BENCHMARK(BM_OneContourRoundEndedSlotsRegenerate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The notched rectangle, about n elements, as a negative taper of one drawn contour (3 degrees
// over 20, drawn at the lower face) cut outside at 0.1, every notch 0.1 wide: closed at the upper
// face, whose offset stands on one point over each while the lower face runs into it, and gone
// across at both faces, the lower face following the upper at the wire's lean. Held to the lower
// face staying out of every notch.
void BM_OneContourClosedNotchesRegenerate(benchmark::State& state) {
  const int teeth = static_cast<int>(state.range(0) - 6) / 5;
  std::unique_ptr<CAcDbPath4AxisNew> path(taperfix::NewPath(kTaperNegative));
  path->m_GY_nOffsetType = 2;
  path->m_GY_doOffset = 0.1;
  path->m_zd_doAngle = 3;
  NotchedFace(teeth, 0.1, path->m_listCurve, path->m_listCurveDir);
  path->m_ptStartLower = path->m_ptStartUpper = path->m_ptEndLower = path->m_ptEndUpper = AcGePoint2d(0, -2);
  for (auto _ : state) {
    const bool ok = path->Calc_Track();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the regeneration failed");
  }
  for (POSITION t = path->m_listTrack.GetHeadPosition(); t != nullptr;) {
    const CAcDbTrack4Axis* track = path->m_listTrack.GetNext(t);
    for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q != nullptr;) {
      const AcGePoint3d& p = track->m_listTrackPoint.GetNext(q)->m_ptLower;
      if (p.x > 5 && p.x < 5 + 2 * teeth && p.y > -0.098 && p.y < 1) state.SkipWithError("the lower face went into a notch");
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OneContourClosedNotchesRegenerate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The check a regenerated path goes through before it is kept (its passes at the drawn level, the
// wire between the faces, each face's passes against the part's contour at that face, the
// lead-in), on the notched rectangle of about n elements regenerated once: with one angle all
// round (variable 0), or as a variable taper whose every element keeps its own record of the
// same angle (variable 1), whose wire between the faces is judged against each element's wall
// moved by its own record's angle.
void BM_TaperAccept(benchmark::State& state) {
  const int teeth = static_cast<int>(state.range(0) - 6) / 5;
  std::unique_ptr<CAcDbPath4AxisNew> path(taperfix::NewRoundedRectPath(teeth));
  // One cut at the compensation, drawn at the lower face and leaning 0.5 degrees, so that the
  // notches widen upwards and the teeth between them keep 0.65 at the upper face: the wire enters
  // every notch at both faces and nothing is named. Threaded outside the lower left corner, so
  // that the lead-in stays off the part.
  path->m_GY_nTimes = 0;
  path->m_GY_oTrackParam[0].m_doOffset = 0.0;
  path->m_zd_doAngle = 0.5;
  path->m_nBaseLevelType = 0;
  path->m_doBaseLevel_ToBottom = 0.0;
  path->m_ptStartLower = path->m_ptStartUpper = path->m_ptEndLower = path->m_ptEndUpper = AcGePoint2d(-2, -2);
  if (state.range(1) != 0) {
    path->m_nTaperType = kTaperVariable;
    taperfix::AddOffsetNodes(path.get(), 0.5);
  }
  if (!path->Calc_Track()) state.SkipWithError("the regeneration failed");
  for (auto _ : state) {
    const bool kept = Accept_TaperPath(*path);
    benchmark::DoNotOptimize(kept);
    if (!kept) {
      state.SkipWithError("the path was refused");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TaperAccept)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
