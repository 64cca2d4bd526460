// Generated contours whose straight edges are drawn as collinear lines overlapping in part (two or
// three pieces, one wholly inside another, an exact duplicate, either way round), put into a
// drawing and chained by the one-pass command's own contour walk from a threading point, an entry
// point and a click in the way picked; a click answers each later question along the contour.
// The walk must close at the entry, chaining the contour once round; the path's cut then passes
// the clearance check against the drawn lines and arcs. Shared by the property test and the fuzz
// target.
#pragma once
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cad/AcutPrint.h"
#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/curvetools/PickJigContour.h"
#include "plugin/trackgen/tests/ClearanceCases.h"

namespace clearcase {

// How a straight edge of length len is drawn: the pieces as distances from its start (each
// piece from .first to .second), and the points along it worth entering at (inside overlaps, at
// the ends of pieces).
struct Drawing {
  std::vector<std::pair<double, double>> pieces;
  std::vector<double> stretch;
};

// A length between lo and hi drawn on a log scale.
inline double LogLength(std::mt19937& rng, double lo, double hi) {
  return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng));
}

struct Overlap {
  const char* name;
  Drawing (*draw)(std::mt19937& rng, double len);
};
inline const Overlap kOverlaps[] = {
    // Two pieces overlapping by 0.5 um up to half the edge.
    {"two overlapping", [](std::mt19937& rng, double len) {
       const double m = len * (0.3 + 0.4 * Share(rng));
       const double ov = std::fmin(LogLength(rng, 0.0005, 0.5 * len), 1.8 * std::fmin(m, len - m));
       return Drawing{{{0, m + ov / 2}, {m - ov / 2, len}}, {m, m - ov / 2, m + ov / 2}};
     }},
    // Three pieces, each overlapping the next.
    {"three overlapping", [](std::mt19937& rng, double len) {
       const double m1 = len * (0.25 + 0.15 * Share(rng)), m2 = len * (0.6 + 0.15 * Share(rng));
       const double o1 = LogLength(rng, 0.0005, 0.4 * m1), o2 = LogLength(rng, 0.0005, 0.4 * (len - m2));
       return Drawing{{{0, m1 + o1 / 2}, {m1 - o1 / 2, m2 + o2 / 2}, {m2 - o2 / 2, len}},
                      {m1, m2, m1 + o1 / 2, m2 - o2 / 2}};
     }},
    // One piece wholly inside the whole edge, sometimes sharing one of its ends.
    {"inside", [](std::mt19937& rng, double len) {
       double p = Share(rng) < 0.3 ? 0 : len * 0.8 * Share(rng);
       double q = Share(rng) < 0.3 ? len : p + (len - p) * (0.05 + 0.9 * Share(rng));
       if (p == 0 && q == len) q = len / 2;
       return Drawing{{{0, len}, {p, q}}, {(p + q) / 2, p, q}};
     }},
    // The edge drawn twice.
    {"duplicate", [](std::mt19937& rng, double len) {
       return Drawing{{{0, len}, {0, len}}, {len * (0.2 + 0.6 * Share(rng))}};
     }},
};

// The walk's tolerance: ends this near are one point to it, and so are an entry and a curve end.
constexpr double kWalkTol = 0.005;

// A case of the clearance check whose drawing has overlapping lines: a shape from the table,
// the entry edge and at least one other straight edge (when there is one) drawn in pieces, the
// entry sometimes moved onto an overlapped stretch or the end of a piece. The walk joins what lies
// within its tolerance: the contour is drawn again (from a seed of its own) until every element is
// longer than twice that, and an entry that would lie that near the end of a piece (but not on it)
// is put on the end.
inline bool WalkResolves(const Case& c) {
  for (size_t i = 0; i < c.contour.size(); ++i) {
    const V& a = c.contour[i];
    const V& b = c.contour[(i + 1) % c.contour.size()];
    if (std::hypot(b.x - a.x, b.y - a.y) < 2 * kWalkTol) return false;
  }
  return true;
}
inline Case MakeOverlapCase(uint32_t seed) {
  Case c = MakeCase(seed, kWalkTol);
  for (uint32_t k = 1; k < 50 && !WalkResolves(c); ++k) c = MakeCase(seed + k * 0x9e3779b9u, kWalkTol);
  std::mt19937 rng(seed ^ 0x5bd1e995u);
  const size_t n = c.contour.size();
  std::vector<size_t> straight;
  for (size_t i = 0; i < n; ++i)
    if (c.contour[i].b == 0) straight.push_back(i);
  std::vector<bool> split(n, false);
  for (size_t i : straight) split[i] = Share(rng) < 0.3;
  if (!straight.empty())
    split[c.contour[c.edge].b == 0 && Share(rng) < 0.5 ? c.edge : straight[rng() % straight.size()]] = true;
  std::string kinds;
  for (size_t i = 0; i < n; ++i) {
    const V& a = c.contour[i];
    const V& b = c.contour[(i + 1) % n];
    if (!split[i]) {
      c.drawn.emplace_back(a, b);
      continue;
    }
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const Overlap& kind = kOverlaps[rng() % (sizeof kOverlaps / sizeof kOverlaps[0])];
    const Drawing d = kind.draw(rng, len);
    kinds += std::string(kinds.empty() ? "" : ", ") + kind.name;
    auto at = [&](double s) { return V{a.x + (b.x - a.x) * s / len, a.y + (b.y - a.y) * s / len, 0}; };
    for (const auto& piece : d.pieces) {
      if (Share(rng) < 0.5) c.drawn.emplace_back(at(piece.first), at(piece.second));
      else c.drawn.emplace_back(at(piece.second), at(piece.first));
    }
    const double entry = d.stretch[rng() % d.stretch.size()];
    if (i != c.edge) continue;
    if (Share(rng) < 0.4 && entry < len) c.at = entry / len;
    for (const auto& piece : d.pieces)
      for (double end : {piece.first, piece.second}) {
        const double off = std::fabs(end - c.at * len);
        if (off <= 0 || off >= 1.2 * kWalkTol) continue;
        if (end < len) c.at = end / len;
        else c.edge = (i + 1) % n, c.at = 0;
      }
  }
  std::shuffle(c.drawn.begin(), c.drawn.end(), rng);
  c.name += " drawn with " + kinds;
  return c;
}

// A drawing of its own for the walk: the host prepared, a new working drawing (the one before
// given back afterwards), the session's questions answered by the driver.
class WalkDrawing {
 public:
  WalkDrawing() {
    static const bool registered = (CAcDbPath::rxInit(), true);
    (void)registered;
    kes::ed::InitHost();
    previous_ = acdbHostApplicationServices()->kesPeekWorking();
    acdbHostApplicationServices()->setWorkingDatabase(&db_);
    kes::ed::ResetSysVars();
    kes::ed::SetDocumentOpen(true);
  }
  ~WalkDrawing() {
    kes::ed::ClearQueuedHostInput();
    acdbHostApplicationServices()->setWorkingDatabase(previous_);
  }
  WalkDrawing(const WalkDrawing&) = delete;
  WalkDrawing& operator=(const WalkDrawing&) = delete;
  void Add(AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db_.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
      delete ent;
      return;
    }
    AcDbObjectId id;
    if (ms->appendAcDbEntity(id, ent) == Acad::eOk) ent->close();
    else delete ent;
    ms->close();
  }
  kes::ui::TestDriver driver;

 private:
  AcDbDatabase db_;
  AcDbDatabase* previous_ = nullptr;
};

// The contour walk of the one-pass command where the user, asked for the way on, clicks a little
// ahead along the contour (the loop from the entry, in the way picked); after as many answers as
// the drawing has elements and more the user presses Enter.
class ContourWalker : public CCurveSearch {
 public:
  ContourWalker(const std::vector<V>& loop, int answers)
      : CCurveSearch(nullptr, PickOptions::ForCommand()), loop_(loop), answersLeft_(answers) {}
  int questions = 0;

 protected:
  DragStatus sampler() override {
    if (m_nMode != kModeDirection) return CCurveSearch::sampler();
    m_bChanged = true;
    ++questions;
    if (answersLeft_-- <= 0) return m_status = kNull;
    AcGePoint3d end = m_ptCutIn;
    if (m_pPath->GetCurveCount() > 0) m_pPath->getEndPoint(end);
    // The element of the loop the end lies on; at a corner the one leaving it.
    size_t best = 0;
    double bestT = 2, bestD = 1e300;
    for (size_t i = 0; i < loop_.size(); ++i) {
      const V& a = loop_[i];
      const V& b = loop_[(i + 1) % loop_.size()];
      const double d = DistanceToElement(a, b, end.x, end.y);
      const double t = std::hypot(end.x - a.x, end.y - a.y) < 1e-6 ? 0 : 1;
      if (d < bestD - 1e-6 || (d < bestD + 1e-6 && t < bestT)) best = i, bestD = d, bestT = t;
    }
    const V& a = loop_[best];
    const V& b = loop_[(best + 1) % loop_.size()];
    double x, y, tx, ty;
    PointOn(a, b, bestT == 0 ? 0 : ShareAlong(a, b, end), x, y, tx, ty);
    m_ptCur.set(end.x + 0.05 * tx, end.y + 0.05 * ty, 0);
    SelectCandidateByCursor();
    return m_status = kNormal;
  }

 private:
  // The share along the element nearest the point.
  static double ShareAlong(const V& a, const V& b, const AcGePoint3d& p) {
    if (a.b == 0) {
      const double vx = b.x - a.x, vy = b.y - a.y;
      return std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    }
    const ArcOf arc(a, b);
    double at = std::atan2(p.y - arc.cy, p.x - arc.cx) - arc.a0;
    if (arc.sweep < 0) at = -at;
    at = std::fmod(at + 8 * kPi, 2 * kPi);
    return std::clamp(at / std::fabs(arc.sweep), 0.0, 1.0);
  }
  std::vector<V> loop_;
  int answersLeft_;
};

inline double ElementLength(const V& a, const V& b) {
  if (a.b == 0) return std::hypot(b.x - a.x, b.y - a.y);
  const ArcOf arc(a, b);
  return arc.r * std::fabs(arc.sweep);
}

// Judges the cut of a walked path, made ready to run with the threading point; an empty answer
// when it holds, else what went wrong.
using WalkJudge = std::function<std::string(CAcDbPath& path, const AcGePoint2d& thread)>;

// Draws the case, walks it and checks the cut (with CheckCut unless a judge is given); an empty
// answer when it holds, else what went wrong. The user answers as many questions of the way on as
// `answers` says (by default more than the drawing has elements), then presses Enter; the
// threading point is `threadAt` when given, else off the entry on the compensated side.
inline std::string WalkCase(const Case& c, const WalkJudge& judge = {}, int answers = 0,
                            const AcGePoint2d* threadAt = nullptr) {
  WalkDrawing drawing;
  for (const auto& e : c.drawn) {
    bool forward = true;
    drawing.Add(ElementCurve(e.first, e.second, forward));
  }
  const std::vector<V> loop = FromEntry(c);
  const AcGePoint2d thread = threadAt ? *threadAt : ThreadPoint(c, loop);
  char line[2][80];
  std::snprintf(line[0], sizeof line[0], "%.9f,%.9f", thread.x, thread.y);
  std::snprintf(line[1], sizeof line[1], "%.9f,%.9f", loop[0].x, loop[0].y);
  drawing.driver.Push(line[0]);
  drawing.driver.Push(line[1]);
  std::string printed;
  auto previous = kes::SetCadPrintSink([&](const std::string& t) { printed += t; });
  ContourWalker walker(loop, answers > 0 ? answers : 2 * static_cast<int>(c.drawn.size()) + 4);
  bool closed = false;
  const bool picked = walker.PickChain(closed);
  kes::SetCadPrintSink(previous);
  std::ostringstream why;
  if (!picked || !closed) {
    why << (picked ? "the walk did not close" : "the walk broke off") << " after " << walker.questions
        << " questions: " << printed;
    return why.str();
  }
  // Once round: the chain is as long as the contour, up to the ends it joined within the walk's
  // tolerance (a piece ending a little past the start of the next) and the elements too short for
  // the walk to follow (among them a piece the entry cut off beside a corner).
  CAcDbPath& path = *walker.Path();
  double walked = 0, drawnLength = 0, slack = 1e-6;
  AcGePoint3d last(loop[0].x, loop[0].y, 0);
  int k = 0;
  for (POSITION pos = path.m_listCurve.GetHeadPosition(); pos; ++k) {
    AcDbCurve* curve = path.m_listCurve.GetNext(pos);
    double p = 0, d = 0;
    curve->getEndParam(p);
    curve->getDistAtParam(p, d);
    walked += d;
    AcGePoint3d s, e;
    curve->getStartPoint(s);
    curve->getEndPoint(e);
    if (!path.m_arDirection[k]) std::swap(s, e);
    slack += last.distanceTo(s);
    last = e;
  }
  slack += last.distanceTo(AcGePoint3d(loop[0].x, loop[0].y, 0));
  // Measured over the contour as walked from the entry, whose split may leave a piece between the
  // entry and the next corner too short for the walk to follow, as a short drawn element is.
  for (size_t i = 0; i < loop.size(); ++i) {
    const double l = ElementLength(loop[i], loop[(i + 1) % loop.size()]);
    drawnLength += l;
    if (l < 0.005) slack += l;
  }
  if (std::fabs(walked - drawnLength) > slack) {
    why << "the walk chained " << walked << " of a contour " << drawnLength << " long:";
    why.precision(10);
    k = 0;
    for (POSITION pos = path.m_listCurve.GetHeadPosition(); pos; ++k) {
      AcDbCurve* curve = path.m_listCurve.GetNext(pos);
      AcGePoint3d s, e;
      curve->getStartPoint(s);
      curve->getEndPoint(e);
      if (!path.m_arDirection[k]) std::swap(s, e);
      why << " (" << s.x << "," << s.y << ")-(" << e.x << "," << e.y << ")";
    }
    return why.str();
  }
  SetCaseRun(path, c, thread);
  return judge ? judge(path, thread) : CheckCut(c, path, thread);
}

inline std::string DescribeDrawing(const Case& c) {
  std::ostringstream o;
  o.precision(10);
  o << Describe(c) << "\n drawn:";
  for (const auto& e : c.drawn)
    o << " (" << e.first.x << "," << e.first.y << "," << e.first.b << ")-(" << e.second.x << "," << e.second.y << ")";
  return o.str();
}

}  // namespace clearcase
