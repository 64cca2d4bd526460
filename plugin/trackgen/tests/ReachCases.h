// Generated contours held to the reachable edge worked out on its own (common/path/testing):
// families of shapes at and about the compensation (holes, slots, waves of arcs, bumps and
// notches, inner corners, contours that touch or cross themselves, half-turn and nearly full
// arcs), each case cut by the plain generator run and
// judged: cut within the tolerance of the edge the wire can reach, or refused exactly where the
// edge cannot be cut.
#pragma once
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "platform/cad/AcutPrint.h"
#include "plugin/trackgen/tests/ClearanceCases.h"

namespace reachcase {

using clearcase::kPi;
using clearcase::V;

struct Case {
  clearcase::Case c;
  bool ownThread = false;  // threaded at `thread` instead of off the entry
  AcGePoint2d thread;
};

// One case of the family drawn from the seed (MakeFamilyCase).
inline Case MakeCase(const Family& f, uint32_t seed) {
  Case k;
  k.c = MakeFamilyCase(f, seed);
  return k;
}

// ---------------------------------------------------------------- the run and its judge

// The track polylines: the first vertex is the threading point, the pass follows; the lead-out
// runs back to the threading point.
struct Cut {
  kes::reach::Path pass;
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> leads;
};

// A track's polyline as the oracle's vertices (point and bulge).
inline std::vector<kes::reach::Vertex> VerticesOf(const AcDbPolyline& pl) {
  std::vector<kes::reach::Vertex> v;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d p;
    double b = 0;
    pl.getPointAt(i, p);
    pl.getBulgeAt(i, b);
    v.push_back({p.x, p.y, b});
  }
  return v;
}

inline Cut TracksOf(CAcDbPath& path, const AcGePoint2d& thread) {
  Cut cut;
  for (POSITION pos = path.m_listTrack.GetHeadPosition(); pos;) {
    std::vector<kes::reach::Vertex> v = VerticesOf(path.m_listTrack.GetNext(pos)->m_oPolyline);
    // Leads: straight pieces from and back to the threading point.
    size_t first = 0, last = v.size();
    auto atThread = [&](const kes::reach::Vertex& p) { return std::hypot(p.x - thread.x, p.y - thread.y) < 1e-6; };
    // A track that leaves the threading point and comes back to within the tolerance of it,
    // before any lead back, is a pass that starts at the threading point: the run keeps no
    // lead-in that short (its two vertices are one), and the piece from there is the pass's first.
    size_t lastOff = v.size();
    while (lastOff > 0 && atThread(v[lastOff - 1])) --lastOff;
    const bool passFromThread =
        lastOff > 1 && atThread(v[0]) &&
        std::hypot(v[lastOff - 1].x - thread.x, v[lastOff - 1].y - thread.y) <= kes::reach::kTolerance;
    while (!passFromThread && first + 1 < last && atThread(v[first])) {
      cut.leads.emplace_back(AcGePoint2d(v[first].x, v[first].y), AcGePoint2d(v[first + 1].x, v[first + 1].y));
      ++first;
    }
    while (last > first + 1 && atThread(v[last - 1])) {
      cut.leads.emplace_back(AcGePoint2d(v[last - 2].x, v[last - 2].y), AcGePoint2d(v[last - 1].x, v[last - 1].y));
      --last;
    }
    if (last > first + 1) {
      std::vector<kes::reach::Vertex> pass(v.begin() + static_cast<long>(first), v.begin() + static_cast<long>(last));
      pass.back().bulge = 0;
      cut.pass.push_back(pass);
    }
  }
  return cut;
}

inline kes::reach::Contour ContourOf(const std::vector<V>& loop) {
  kes::reach::Contour contour;
  for (const V& p : loop) contour.v.push_back({p.x, p.y, p.b});
  return contour;
}

// Runs the path of the case, made ready to run with the threading point `thread`, and judges it;
// empty when it holds, else what went wrong. What the run printed is kept in `said` when given;
// where it cuts, the oracle's start (the point of the edge the entry reaches) and the pass's first
// point in `starts` when given.
inline std::string JudgeRun(const clearcase::Case& c, CAcDbPath& path, const AcGePoint2d& thread,
                            std::string* said = nullptr,
                            std::pair<kes::reach::Pt, kes::reach::Pt>* starts = nullptr) {
  const std::vector<V> loop = clearcase::FromEntry(c);
  std::string printed;
  auto previous = kes::SetCadPrintSink([&](const std::string& t) { printed += t; });
  bool refused = path.Calc_Track() == FALSE;
  kes::SetCadPrintSink(previous);
  // The path commands then refuse a lead-in that crosses the contour (the answer a run without a
  // user takes), naming the place.
  double crossX = 0, crossY = 0;
  const bool leadCrosses = !refused && path.Find_LeadInCrossing(crossX, crossY) == TRUE;
  if (leadCrosses) {
    refused = true;
    std::ostringstream o;
    o << "lead-in crosses the contour at (" << crossX << ", " << crossY << ")";
    printed += o.str();
  }
  if (said) *said = printed;

  const kes::reach::Contour contour = ContourOf(loop);
  const kes::reach::Pt entry{loop[0].x, loop[0].y}, threadAt{thread.x, thread.y};
  const kes::reach::Reach reach = kes::reach::ReachableEdge(
      contour, c.right ? kes::reach::Side::Right : kes::reach::Side::Left, c.comp, entry, &threadAt);
  const Cut cut = refused ? Cut{} : TracksOf(path, thread);
  std::ostringstream why;
  why << kes::reach::Judge(contour, c.comp, reach, refused, cut.pass);
  if (refused) {
    // A refusal names a place of the drawing; a lead-in's crossing, a point of the contour.
    if (why.str().empty() && printed.find('(') == std::string::npos) why << "refused without naming a place: " << printed;
    if (why.str().empty() && leadCrosses && clearcase::DistanceToLoop(loop, crossX, crossY) > kes::reach::kTolerance)
      why << "the lead-in's crossing named at (" << crossX << ", " << crossY << "), off the contour";
    return why.str();
  }
  if (reach.verdict != kes::reach::Verdict::Cut) return why.str();
  // The pass closes and runs the way picked.
  if (cut.pass.size() != 1) {
    why << "\n" << cut.pass.size() << " pass polylines";
    return why.str();
  }
  const auto& p = cut.pass.front();
  if (starts) *starts = {reach.start, {p.front().x, p.front().y}};
  if (std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) > kes::reach::kTolerance)
    why << "\nthe pass does not close: (" << p.front().x << ", " << p.front().y << ") to (" << p.back().x << ", "
        << p.back().y << ")";
  std::vector<V> passLoop;
  for (const auto& q : p) passLoop.push_back({q.x, q.y, q.bulge});
  if ((clearcase::Area2(passLoop) > 0) != (clearcase::Area2(loop) > 0)) why << "\nthe pass runs the other way";
  // The leads keep the compensation when the threading point does.
  kes::reach::Path leads;
  for (const auto& l : cut.leads) leads.push_back({{l.first.x, l.first.y, 0}, {l.second.x, l.second.y, 0}});
  const double threadKeeps = clearcase::DistanceToLoop(loop, thread.x, thread.y);
  if (threadKeeps >= 1.5 * c.comp - 1e-6) {
    const std::string near = kes::reach::CheckClearance(contour, c.comp, leads);
    if (!near.empty()) why << "\nlead: " << near;
  }
  return why.str();
}

// Runs the case and judges it (JudgeRun).
inline std::string RunCase(const Case& k, std::string* said = nullptr,
                           std::pair<kes::reach::Pt, kes::reach::Pt>* starts = nullptr) {
  AcGePoint2d thread;
  auto path = clearcase::MakeCasePath(k.c, clearcase::FromEntry(k.c), thread);
  if (k.ownThread) {
    thread = k.thread;
    clearcase::SetCaseRun(*path, k.c, thread);
  }
  return JudgeRun(k.c, *path, thread, said, starts);
}

// The case threaded on the part's side: the threading point off the entry mirrored through it.
inline Case ThreadedInThePart(Case k) {
  const std::vector<V> loop = clearcase::FromEntry(k.c);
  const AcGePoint2d off = clearcase::ThreadPoint(k.c, loop);
  k.ownThread = true;
  k.thread.set(2 * loop[0].x - off.x, 2 * loop[0].y - off.y);
  return k;
}

inline std::string Describe(const Case& k) {
  std::string d = clearcase::Describe(k.c);
  if (k.ownThread) {
    std::ostringstream o;
    o << " threaded at (" << k.thread.x << ", " << k.thread.y << ")";
    d += o.str();
  }
  return d;
}

}  // namespace reachcase
