// Open chains of a slotted plate: the plate drawn as lines, with a spur line at one vertex so that
// the one-pass command's contour walk asks there for the way on; the user picks the entry and the
// way, and presses Enter at that question, so the chain ends there, open. The run is held to the
// reachable edge of the walked chain (common/path/testing): cut within the tolerance of it, or
// refused naming a place.
#pragma once
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "plugin/trackgen/tests/OverlapWalkCases.h"
#include "plugin/trackgen/tests/ReachCases.h"

namespace openchain {

using clearcase::V;

struct Case {
  clearcase::Case c;        // the plate (contour counter-clockwise), entry, way, side and compensation
  size_t end = 0;           // the vertex where the walk asks and the chain ends
  bool ownThread = false;   // threaded at `thread` instead of off the entry
  AcGePoint2d thread;
  double tab = 0;           // the tab left at the chain's end
};

// The plate with a slot open at its top edge: the left wall at x0, width w, depth h. Vertices
// counter-clockwise: 0 (0,0), 1 (40,0), 2 (40,30), 3 the mouth's right corner, 4 the floor's
// right corner, 5 the floor's left corner, 6 the mouth's left corner, 7 (0,30).
inline std::vector<V> SlottedPlate(double x0, double w, double h) {
  return {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {x0 + w, 30, 0}, {x0 + w, 30 - h, 0}, {x0, 30 - h, 0}, {x0, 30, 0}, {0, 30, 0}};
}

// The spur drawn at vertex k of SlottedPlate: 3 long, away from the plate's other lines (outwards
// at the plate's corners and the mouth's, into the plate at the floor's).
inline std::pair<V, V> Spur(const std::vector<V>& plate, size_t k) {
  static const double dir[8][2] = {{-1, -1}, {1, -1}, {1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {-1, 1}};
  const V& p = plate[k];
  const double s = 3 / std::sqrt(2.0);
  return {V{p.x, p.y, 0}, V{p.x + s * dir[k][0], p.y + s * dir[k][1], 0}};
}

// The walked chain as an open contour of lines (the walk's own curves, in its order); empty when
// a curve is not a line.
inline kes::reach::Contour ChainOf(CAcDbPath& path) {
  kes::reach::Contour chain;
  chain.closed = false;
  int k = 0;
  for (POSITION pos = path.m_listCurve.GetHeadPosition(); pos; ++k) {
    AcDbCurve* curve = path.m_listCurve.GetNext(pos);
    if (!curve->isKindOf(AcDbLine::desc())) return {};
    AcGePoint3d s, e;
    curve->getStartPoint(s);
    curve->getEndPoint(e);
    if (!path.m_arDirection[k]) std::swap(s, e);
    if (chain.v.empty()) chain.v.push_back({s.x, s.y, 0});
    chain.v.push_back({e.x, e.y, 0});
  }
  return chain;
}

// What a run of an open chain printed and how it was judged.
struct Outcome {
  std::string why;      // empty when the run holds
  std::string printed;  // what the run said
  size_t bridged = 0;   // how many features it named as gone across
  bool refused = false;
  kes::reach::Path pass;  // the pass cut, leads left out
};

inline size_t CountBridged(const std::string& printed) {
  size_t named = 0;
  for (size_t at = printed.find("已跨过"); at != std::string::npos; at = printed.find("已跨过", at + 1)) ++named;
  return named;
}

// Runs the walked chain's path, made ready with the threading point, and holds it to the chain's
// reachable edge: a refusal only where the edge cannot be cut, naming a place; a cut as one pass
// that keeps the compensation, leaves nothing the wire could remove and stands off nowhere.
inline Outcome JudgeOpenRun(const kes::reach::Contour& chain, bool right, double comp, CAcDbPath& path,
                            const AcGePoint2d& thread) {
  Outcome out;
  auto previous = kes::SetCadPrintSink([&](const std::string& t) { out.printed += t; });
  bool refused = path.Calc_Track() == FALSE;
  kes::SetCadPrintSink(previous);
  double crossX = 0, crossY = 0;
  if (!refused && path.Find_LeadInCrossing(crossX, crossY) == TRUE) {
    refused = true;
    std::ostringstream o;
    o << "lead-in crosses the contour at (" << crossX << ", " << crossY << ")";
    out.printed += o.str();
  }
  out.bridged = CountBridged(out.printed);
  const kes::reach::Pt entry{chain.v.front().x, chain.v.front().y};
  const kes::reach::Reach reach =
      kes::reach::ReachableEdge(chain, right ? kes::reach::Side::Right : kes::reach::Side::Left, comp, entry);
  reachcase::Cut cut = refused ? reachcase::Cut{} : reachcase::TracksOf(path, thread);
  // A tab left at the chain's end is cut as tracks of its own after the main pass's, each going
  // on where the one before ends: together they are the one pass.
  if (path.m_GY_doTaiJie > 0) {
    std::vector<std::vector<kes::reach::Vertex>> joined;
    for (const auto& pl : cut.pass) {
      if (!joined.empty() && std::hypot(joined.back().back().x - pl.front().x, joined.back().back().y - pl.front().y) < 1e-6) {
        joined.back().back().bulge = pl.front().bulge;
        joined.back().insert(joined.back().end(), pl.begin() + 1, pl.end());
      } else {
        joined.push_back(pl);
      }
    }
    cut.pass = joined;
  }
  std::ostringstream why;
  why << kes::reach::Judge(chain, comp, reach, refused, cut.pass);
  if (refused) {
    if (why.str().empty() && out.printed.find('(') == std::string::npos) why << "refused without naming a place";
  } else if (reach.verdict == kes::reach::Verdict::Cut && cut.pass.size() != 1) {
    why << "\n" << cut.pass.size() << " pass polylines";
  }
  out.why = why.str();
  out.refused = refused;
  out.pass = cut.pass;
  if (!out.why.empty()) out.why += "\n said: " + out.printed;
  return out;
}

// Draws the case (its own lines when given, else the plate's edges and the spur), walks it from
// the threading point and entry with one click along the way picked and Enter at the next
// question, and judges the run of the walked chain. The walk must end open at the spur's vertex.
inline Outcome WalkOpenCase(const Case& k) {
  const clearcase::Case& c = k.c;
  clearcase::WalkDrawing drawing;
  std::vector<std::pair<V, V>> lines = c.drawn;
  if (lines.empty()) {
    for (size_t i = 0; i < c.contour.size(); ++i) lines.emplace_back(c.contour[i], c.contour[(i + 1) % c.contour.size()]);
    lines.push_back(Spur(c.contour, k.end));
  }
  for (const auto& e : lines) {
    bool forward = true;
    drawing.Add(clearcase::ElementCurve(e.first, e.second, forward));
  }
  const std::vector<V> loop = clearcase::FromEntry(c);
  const AcGePoint2d thread = k.ownThread ? k.thread : clearcase::ThreadPoint(c, loop);
  char line[2][80];
  std::snprintf(line[0], sizeof line[0], "%.9f,%.9f", thread.x, thread.y);
  std::snprintf(line[1], sizeof line[1], "%.9f,%.9f", loop[0].x, loop[0].y);
  drawing.driver.Push(line[0]);
  drawing.driver.Push(line[1]);
  Outcome out;
  auto previous = kes::SetCadPrintSink([&](const std::string& t) { out.printed += t; });
  clearcase::ContourWalker walker(loop, 1);
  bool closed = false;
  const bool picked = walker.PickChain(closed);
  kes::SetCadPrintSink(previous);
  if (!picked || closed) {
    out.why = std::string(picked ? "the walk closed" : "the walk broke off") + ": " + out.printed;
    return out;
  }
  CAcDbPath& path = *walker.Path();
  const kes::reach::Contour chain = ChainOf(path);
  const V& last = c.contour[k.end];
  if (chain.v.size() < 2 || std::hypot(chain.v.back().x - last.x, chain.v.back().y - last.y) > 1e-6) {
    out.why = "the walk did not end at the spur's vertex";
    return out;
  }
  clearcase::SetCaseRun(path, c, thread);
  path.m_GY_doTaiJie = k.tab;
  return JudgeOpenRun(chain, c.right, c.comp, path, thread);
}

// An open chain of a slotted plate drawn from the seed: the slot twice the compensation wide, a
// micrometre or a tenth of one either way, or clearly narrower or wider; entered on any edge or
// wall, either way, the wire on either side; the chain ending at any vertex. Threaded above the
// slot's mouth when the entry is on the slot and the wire inside it, else off the entry.
inline Case MakeOpenSlotCase(uint32_t seed) {
  std::mt19937 rng(seed);
  Case k;
  clearcase::Case& c = k.c;
  c.comp = reachcase::Pick(rng, {0.06106057583, 0.1, reachcase::Uniform(rng, 0.05, 0.2)});
  const double w = reachcase::Pick(rng, {2 * c.comp - 0.001, 2 * c.comp - 0.0001, 2 * c.comp + 0.001, 1.2 * c.comp,
                                         3 * c.comp});
  const double x0 = reachcase::Uniform(rng, 5, 30), h = reachcase::Uniform(rng, 1, 6);
  c.contour = SlottedPlate(x0, w, h);
  c.edge = rng() % 8;
  const double len = reachcase::EdgeLength(c.contour[c.edge], c.contour[(c.edge + 1) % 8]);
  // Mid-edge, anywhere, two compensations (at least 0.1) from either end, or 0.03 from either end,
  // within the corner's trim (where the chain ends at that corner, its ends lie closer together
  // than the wire's path; on a slot's wall, within the mouth's trim). A slot's wall is entered 0.1
  // from the floor as well, nearer the floor than the corner's trim where the compensation is
  // larger.
  const double clear = std::fmax(0.1, 2 * c.comp);
  const double near = len > 2 * clear ? clear / len : 0.5;
  const double nearFloor = len > 0.2 ? 0.1 / len : 0.5;
  const double inTrim = 0.03 / len;
  c.at = reachcase::Pick(rng, {0.5, reachcase::Uniform(rng, 0.05, 0.95), c.edge == 3 ? 1 - nearFloor : 1 - near,
                               c.edge == 5 ? nearFloor : near, inTrim, 1 - inTrim});
  c.ccw = reachcase::Coin(rng);
  c.right = reachcase::Coin(rng);
  k.end = rng() % 8;
  const bool outside = c.ccw == c.right;
  if (outside && c.edge >= 3 && c.edge <= 5) {
    k.ownThread = true;
    k.thread.set(x0 + w / 2, 31);
  }
  std::ostringstream name;
  name.precision(10);
  name << "open chain of a plate with a slot at " << x0 << " " << w << " wide, " << h << " deep, ending at vertex "
       << k.end;
  c.name = name.str();
  return k;
}

inline std::string Describe(const Case& k) {
  std::ostringstream o;
  o << clearcase::Describe(k.c);
  if (k.ownThread) o << " threaded at (" << k.thread.x << ", " << k.thread.y << ")";
  return o.str();
}

}  // namespace openchain
