// Generated contours cut by the plain generator run, and the check every such cut must pass: the
// run either refuses with its message, or every point of the pass, the lead-in and the lead-out
// keeps the compensation from the drawn contour (the distance measured here, by the drawing's own
// lines and arcs), the pass closes and runs the way picked. Shared by the property test and the
// fuzz target.
#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/path/testing/GeneratedContours.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/cad.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath.h"

namespace clearcase {

// The threading point off the entry on the compensated side (ThreadAt) as a point.
inline AcGePoint2d ThreadPoint(const Case& c, const std::vector<V>& loop) {
  const std::pair<double, double> t = ThreadAt(c, loop);
  return AcGePoint2d(t.first, t.second);
}

// One pass on the case's side and compensation, threaded and ended at the threading point.
inline void SetCaseRun(CAcDbPath& path, const Case& c, const AcGePoint2d& thread) {
  path.m_GY_nTimes = 0;
  for (int i = 0; i < 7; ++i) path.TrackParam(i).m_doOffset = 0.0;
  path.m_GY_nOffsetType = c.right ? 2 : 1;
  path.m_GY_doOffset = c.comp;
  path.m_GY_doTaiJie = 0.0;
  path.m_GY_doZoomOffset = 0.0;
  path.m_GY_doExtra = 0.0;
  path.m_GY_nClearAngle = 0;
  path.m_GY_doOverCut = 0.0;
  path.m_ptStart.set(thread.x, thread.y, 0);
  path.SetPtEnd(AcGePoint3d(thread.x, thread.y, 0));
}

// The line or arc from a to b as a host curve (arcs run counter-clockwise in the host; forward
// is false when the element runs the other way).
inline AcDbCurve* ElementCurve(const V& a, const V& b, bool& forward) {
  forward = true;
  if (a.b == 0) return new AcDbLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0));
  const ArcOf arc(a, b);
  const double e = arc.a0 + arc.sweep;
  forward = arc.sweep > 0;
  return forward ? new AcDbArc(AcGePoint3d(arc.cx, arc.cy, 0), arc.r, arc.a0, e)
                 : new AcDbArc(AcGePoint3d(arc.cx, arc.cy, 0), arc.r, e, arc.a0);
}

// The path of the case: the loop from the entry as lines and arcs, the threading point off the
// entry on the compensated side, one pass.
inline std::unique_ptr<CAcDbPath> MakeCasePath(const Case& c, const std::vector<V>& loop, AcGePoint2d& thread) {
  auto path = std::make_unique<CAcDbPath>();
  for (size_t i = 0; i < loop.size(); ++i) {
    bool forward = true;
    AcDbCurve* curve = ElementCurve(loop[i], loop[(i + 1) % loop.size()], forward);
    path->AddCurve(curve, forward);
  }
  thread = ThreadPoint(c, loop);
  SetCaseRun(*path, c, thread);
  return path;
}

// The path of the case walked from its entry (see MakeCasePath).
inline std::unique_ptr<CAcDbPath> CasePath(const Case& c, AcGePoint2d& thread) {
  return MakeCasePath(c, FromEntry(c), thread);
}

// The run of the path, what it printed added to `printed`; whether it made its tracks.
inline bool CalcTrackSaying(CAcDbPath& path, std::string& printed) {
  auto previous = kes::SetCadPrintSink([&](const std::string& t) { printed += t; });
  const bool ok = path.Calc_Track() != FALSE;
  kes::SetCadPrintSink(previous);
  return ok;
}

// The track polylines as points: vertices, and arcs in steps of about 5 um.
inline void AppendTrackPoints(const AcDbPolyline& pl, std::vector<std::pair<double, double>>& pts) {
  const unsigned n = pl.numVerts();
  for (unsigned i = 0; i < n; ++i) {
    AcGePoint2d p;
    pl.getPointAt(i, p);
    pts.emplace_back(p.x, p.y);
    double b = 0;
    pl.getBulgeAt(i, b);
    if (b == 0 || i + 1 >= n) continue;
    AcGePoint2d q;
    pl.getPointAt(i + 1, q);
    const ArcOf arc({p.x, p.y, b}, {q.x, q.y, 0});
    const int k = 8 + static_cast<int>(std::fabs(arc.sweep) * arc.r / 0.005);
    for (int j = 1; j < k && j < 200000; ++j) {
      const double t = arc.a0 + arc.sweep * j / k;
      pts.emplace_back(arc.cx + arc.r * std::cos(t), arc.cy + arc.r * std::sin(t));
    }
  }
}

// Runs the path made for the case and checks its cut against the case's drawn contour; an empty
// answer when it holds, else what went wrong.
inline std::string CheckCut(const Case& c, CAcDbPath& path, const AcGePoint2d& thread) {
  std::string printed;
  const bool ok = CalcTrackSaying(path, printed);
  std::ostringstream why;
  if (!ok) {
    // A refusal names its reason.
    if (printed.find("会切入工件") == std::string::npos) why << "refused without the message: " << printed;
    return why.str();
  }
  std::vector<std::pair<double, double>> pts;
  int trackCount = 0;
  // Where the last track (the lead-out, from the pass's end back to the threading point) begins.
  size_t lastTrack = 0;
  for (POSITION pos = path.m_listTrack.GetHeadPosition(); pos; ++trackCount) {
    lastTrack = pts.size();
    AppendTrackPoints(path.m_listTrack.GetNext(pos)->m_oPolyline, pts);
  }
  if (pts.size() < 4) return "no pass";
  // The leads keep what the threading point keeps, up to the compensation; a threading point that
  // lies nearer another edge than the entry (in a sharp tip, or across a narrow slot) leaves the
  // leads unchecked: a wire hole there is the user's choice.
  const double threadDistance = DistanceToDrawn(c, thread.x, thread.y);
  const double threadKeeps = threadDistance < 1.5 * c.comp - 1e-6 ? -1.0 : c.comp;
  // The pass: from the lead-in's end to the point where the lead-out starts (back at its start).
  // A threading point within a tenth of a micrometre of the pass's start leaves no lead-in: the
  // generator folds it into the pass, which then starts at the threading point itself.
  size_t last = pts.size() - 1;
  if (trackCount > 1 && lastTrack > 1) last = lastTrack;
  else
    while (last > 1 && std::hypot(pts[last].first - thread.x, pts[last].second - thread.y) < 1e-6) --last;
  auto apart = [&](size_t i) { return std::hypot(pts[last].first - pts[i].first, pts[last].second - pts[i].second); };
  const auto& first = pts[1];
  if (apart(1) > kTol && apart(0) > kTol)
    why << "the pass does not close: (" << first.first << ", " << first.second << ") to (" << pts[last].first << ", "
        << pts[last].second << ")\n";
  std::vector<V> passLoop;
  for (size_t i = 1; i <= last; ++i) passLoop.push_back({pts[i].first, pts[i].second, 0});
  const double area = Area2(passLoop);
  if ((area > 0) != c.ccw) why << "the pass runs the other way\n";
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const bool lead = i == 0 || i >= last;
    const double need = (lead ? threadKeeps : c.comp) - kTol;
    for (int k = 0; k <= 10; ++k) {
      const double x = pts[i].first + (pts[i + 1].first - pts[i].first) * k / 10;
      const double y = pts[i].second + (pts[i + 1].second - pts[i].second) * k / 10;
      const double d = DistanceToDrawn(c, x, y);
      if (d < need) {
        why << (lead ? "lead" : "pass") << " at (" << x << ", " << y << ") only " << d << " from the contour\n";
        return why.str();
      }
    }
  }
  return why.str();
}

// Runs the case; an empty answer when it holds, else what went wrong.
inline std::string RunCase(const Case& c) {
  AcGePoint2d thread;
  auto path = CasePath(c, thread);
  return CheckCut(c, *path, thread);
}
}  // namespace clearcase
