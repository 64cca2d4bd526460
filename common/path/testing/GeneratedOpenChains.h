// Open chains of a slotted plate, drawn from a seed the same way for both programs' runs: the
// plate drawn as lines, with a spur line at one vertex so that a contour walk asks there for the
// way on; the user picks the entry and the way, and presses Enter at that question, so the chain
// ends there, open. Each run is held to the reachable edge of the walked chain: cut within the
// tolerance of it, or refused naming a place. Plain geometry, no entity of either program.
#pragma once
#include <cmath>
#include <cstdint>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/GeneratedContours.h"
#include "common/path/testing/ReachableEdge.h"

namespace openchain {

using clearcase::V;

// A point of the drawing (the threading point).
struct Spot {
  double x = 0, y = 0;
  void set(double px, double py) { x = px, y = py; }
};

struct Case {
  clearcase::Case c;        // the plate (contour counter-clockwise), entry, way, side and compensation
  size_t end = 0;           // the vertex where the walk asks and the chain ends
  bool ownThread = false;   // threaded at `thread` instead of off the entry
  Spot thread;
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

// A chain of the slotted plate (its slot x0..x0+w, h deep) entered on the given edge at the given
// share of it, walked the given way, the wire on the given side, ending at vertex `end`.
struct SlotChain {
  double x0, w, h;
  size_t edge;
  double at;
  bool ccw, right;
  double comp;
  size_t end;
};

// The case of such a chain threaded above the slot's mouth.
inline Case ThreadedAboveTheMouth(const SlotChain& row) {
  Case k;
  clearcase::Case& c = k.c;
  c.contour = SlottedPlate(row.x0, row.w, row.h);
  c.edge = row.edge;
  c.at = row.at;
  c.ccw = row.ccw;
  c.right = row.right;
  c.comp = row.comp;
  k.end = row.end;
  k.ownThread = true;
  k.thread.set(row.x0 + row.w / 2, 31);
  return k;
}

// The threading point of the case: its own, else off the entry on the compensated side.
inline Spot ThreadOf(const Case& k) {
  if (k.ownThread) return k.thread;
  const std::pair<double, double> t = clearcase::ThreadAt(k.c, clearcase::FromEntry(k.c));
  return {t.first, t.second};
}

// The chain the walk takes: from the entry the way picked up to the vertex `end` (the loop from
// the entry, cut where it first comes to that vertex); empty when it never does.
inline kes::reach::Contour ChainOf(const Case& k) {
  const std::vector<V> loop = clearcase::FromEntry(k.c);
  const V& last = k.c.contour[k.end];
  kes::reach::Contour chain;
  chain.closed = false;
  for (size_t i = 0; i < loop.size(); ++i) {
    chain.v.push_back({loop[i].x, loop[i].y, loop[i].b});
    if (i > 0 && std::hypot(loop[i].x - last.x, loop[i].y - last.y) < 1e-9) {
      chain.v.back().bulge = 0;
      return chain;
    }
  }
  return {};
}

// What a run of an open chain printed and how it was judged.
struct Outcome {
  std::string why;      // empty when the run holds
  std::string printed;  // what the run said
  size_t bridged = 0;   // how many features it named as gone across
  bool refused = false;
  kes::reach::Path pass;  // the pass cut, leads left out
};

// How many features a run named as gone across.
inline size_t CountBridged(const std::string& printed) {
  size_t named = 0;
  for (size_t at = printed.find("已跨过"); at != std::string::npos; at = printed.find("已跨过", at + 1)) ++named;
  return named;
}

// What is wrong with a run that should name one feature gone across, the slot, with its width w
// (as printed, to the decimals that part it from the wire's path); empty when it does.
inline std::string SlotNamedOnceWrong(const Outcome& out, double w) {
  static const std::regex named("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过");
  std::string why;
  if (out.bridged != 1) why += std::to_string(out.bridged) + " features named, not one\n";
  std::smatch m;
  if (std::regex_search(out.printed, m, named) && std::fabs(std::stod(m[1]) - w) > 0.0006)
    why += "named " + m[1].str() + " wide, not " + std::to_string(w) + "\n";
  return why;
}

// A run of the chain held to its reachable edge (entered at the chain's start): a refusal only
// where the edge cannot be cut, naming a place (what the run printed holds one); a cut as one
// pass that keeps the compensation, leaves nothing the wire could remove and stands off nowhere.
// Empty when the run holds, else what went wrong.
inline std::string JudgeOpenPass(const kes::reach::Contour& chain, bool right, double comp, bool refused,
                                 const std::string& printed, const kes::reach::Path& pass) {
  const kes::reach::Pt entry{chain.v.front().x, chain.v.front().y};
  const kes::reach::Reach reach =
      kes::reach::ReachableEdge(chain, right ? kes::reach::Side::Right : kes::reach::Side::Left, comp, entry);
  std::ostringstream why;
  why << kes::reach::Judge(chain, comp, reach, refused, refused ? kes::reach::Path{} : pass);
  if (refused) {
    if (why.str().empty() && printed.find('(') == std::string::npos) why << "refused without naming a place";
  } else if (reach.verdict == kes::reach::Verdict::Cut && pass.size() != 1) {
    why << "\n" << pass.size() << " pass polylines";
  }
  return why.str();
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
