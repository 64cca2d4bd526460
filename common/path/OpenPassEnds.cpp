#include "common/path/OpenPassEnds.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <unordered_set>
#include <utility>

#include "common/path/CircleCrossings.h"
#include "common/path/PartWidth.h"
#include "common/path/WirePathFit.h"

namespace passclear {

namespace {

// A point this much nearer the chain than the compensation is not clear of it.
constexpr double kClearOfChain = 1e-6;

// Samples per element in the search for where an open pass's end comes clear of the chain, and
// the halvings that then pin the place down.
constexpr int kEndClearSamples = 32;
constexpr int kEndClearHalvings = 40;

// The shortest stretch between two samples of an open pass's end that is looked into for a place
// the wire keeps the compensation (a pocket of a slot's scrap side above an entry on its wall, cut
// off by a mouth narrower than the wire's path, may be shorter than the samples' step), and how
// much longer than its chord the stretch may be (a 32nd of an arc of a whole turn at most).
constexpr double kPocketStep = 1e-7;
constexpr double kStretchOverChord = 1.01;
// The most places looked at in one such stretch (a pass running a hair nearer a wall than the
// compensation all along it would have every one looked at).
constexpr int kPocketLooks = 4096;

// The room, in millimetres, beyond the compensation that makes a place about an open pass's end
// one the wire can be in: two micrometres, the distance beyond the compensation to which the
// features a pass goes across are found (a pocket of less room holds nothing the wire cuts).
constexpr double kEndRoom = 0.002;

// The places the wire's centre is followed over in the search for the room about an open pass's
// end: a grid of a quarter micrometre (a neck the wire just fits through, its path fitting to
// the fit rule, leaves the centre a micrometre or more), up to a tenth of a millimetre from the
// end and at most this many places.
constexpr double kRoomGrid = 0.00025;
constexpr double kRoomReach = 0.1;
constexpr size_t kRoomPlaces = 1 << 16;
// The most places of the grid a pocket without room may hold: the area of a circle of 2.5
// micrometres. A larger pocket (beside a chain's start 0.1 above the floor of a slot a micrometre
// too narrow for the wire, 14 micrometres long at the smaller compensations) is a place the wire
// reaches and cuts about, though nowhere with the room.
constexpr size_t kPocketPlaces = static_cast<size_t>(3.14159265358979 * 0.0025 * 0.0025 / (kRoomGrid * kRoomGrid));

// The least distance from (x, y) to the pieces.
double Clearance(const std::vector<const Piece*>& pieces, double x, double y) {
  double least = std::numeric_limits<double>::infinity();
  for (const Piece* piece : pieces) least = std::fmin(least, piece->DistanceTo(x, y));
  return least;
}

// The first share of element k in (lo, hi) at which the wire keeps the compensation from the whole
// chain, where it does not at lo nor at hi: true with that share (to within kPocketStep along the
// element). The least distance to the chain changes no faster than the point moves along the
// element, so a stretch whose ends' distances and length together cannot reach the compensation
// holds no such place; the others are halved, the first half first.
bool FirstClearBetween(const OpenChain& chain, size_t k, const EndPointAt& pointAt, double lo, double hi,
                       double& at) {
  const double target = chain.d - kClearOfChain;
  double ax = 0, ay = 0, bx = 0, by = 0, mx = 0, my = 0;
  pointAt(k, lo, ax, ay);
  pointAt(k, hi, bx, by);
  pointAt(k, (lo + hi) / 2, mx, my);
  const double length = kStretchOverChord * (std::hypot(mx - ax, my - ay) + std::hypot(bx - mx, by - my));
  // Only the pieces that come within the compensation of some point of the stretch.
  std::vector<const Piece*> near;
  for (const Piece& piece : *chain.drawn)
    if (piece.DistanceTo(mx, my) < target + length / 2) near.push_back(&piece);
  struct Stretch {
    double u0, c0, u1, c1;
  };
  std::vector<Stretch> todo{{lo, Clearance(near, ax, ay), hi, Clearance(near, bx, by)}};
  const double perShare = length / (hi - lo);
  for (int looks = 0; !todo.empty() && looks < kPocketLooks; ++looks) {
    const Stretch s = todo.back();
    todo.pop_back();
    const double span = (s.u1 - s.u0) * perShare;
    if ((s.c0 + s.c1 + span) / 2 < target) continue;
    const double u = (s.u0 + s.u1) / 2;
    double x = 0, y = 0;
    pointAt(k, u, x, y);
    const double c = Clearance(near, x, y);
    if (span <= kPocketStep) {
      if (c < target) continue;
      at = u;
      return true;
    }
    // The second half waits under the first.
    todo.push_back({u, c, s.u1, s.c1});
    todo.push_back({s.u0, s.c0, u, c});
  }
  return false;
}

}  // namespace

bool ClearOfChain(const OpenChain& chain, double x, double y) {
  for (const Piece& piece : *chain.drawn)
    if (piece.DistanceTo(x, y) < chain.d - kClearOfChain) return false;
  return true;
}

bool ShutAt(const OpenChain& chain, double x, double y) {
  for (const Piece& piece : *chain.drawn)
    if (piece.DistanceTo(x, y) < chain.d - kWirePathFit) return true;
  return false;
}

bool ShutInWithoutRoom(const OpenChain& chain, double x, double y) {
  const double d = chain.d;
  // The pieces of the chain that can come within the compensation and the room of a place
  // followed.
  std::vector<const Piece*> near;
  for (const Piece& piece : *chain.drawn)
    if (piece.DistanceTo(x, y) <= kRoomReach + d + kEndRoom) near.push_back(&piece);
  auto clearance = [&](double px, double py) {
    double least = std::numeric_limits<double>::infinity();
    for (const Piece* piece : near) least = std::fmin(least, piece->DistanceTo(px, py));
    return least;
  };
  const int span = static_cast<int>(kRoomReach / kRoomGrid);
  auto key = [&](int i, int j) { return static_cast<int64_t>(i + span) * (2 * span + 1) + (j + span); };
  std::unordered_set<int64_t> seen{key(0, 0)};
  std::vector<std::pair<int, int>> todo{{0, 0}};
  size_t inside = 0;
  while (!todo.empty()) {
    const auto [i, j] = todo.back();
    todo.pop_back();
    const double c = clearance(x + i * kRoomGrid, y + j * kRoomGrid);
    if (c >= d + kEndRoom) return false;
    if (c < d - kWirePathFit) continue;
    if (++inside > kPocketPlaces) return false;
    for (int di = -1; di <= 1; ++di)
      for (int dj = -1; dj <= 1; ++dj) {
        const int ni = i + di, nj = j + dj;
        if (std::abs(ni) > span || std::abs(nj) > span) return false;
        if (!seen.insert(key(ni, nj)).second) continue;
        if (seen.size() > kRoomPlaces) return false;
        todo.emplace_back(ni, nj);
      }
  }
  return true;
}

bool PassesChainEndTooNear(const std::vector<Piece>& pass, const std::vector<Piece>& drawn, double ex, double ey,
                           double d, double extra, double& width) {
  double px = 0, py = 0;
  const double near = NearestOnAll(pass, ex, ey, px, py);
  if (!(near < d - kWirePathFit - extra)) return false;
  double other = std::numeric_limits<double>::infinity();
  for (const Piece& piece : drawn) {
    if (std::hypot(piece.ax - ex, piece.ay - ey) < 1e-9 || std::hypot(piece.bx - ex, piece.by - ey) < 1e-9) continue;
    other = std::fmin(other, piece.DistanceTo(px, py));
  }
  width = near + other;
  return true;
}

bool ChainEndTouches(const std::vector<Piece>& chain, double chained, bool& atStart, double& x, double& y) {
  constexpr double kContact = 1e-7;
  const size_t n = chain.size();
  if (n < 3) return false;
  std::vector<double> along(n + 1, 0.0);
  for (size_t i = 0; i < n; ++i) along[i + 1] = along[i] + chain[i].Length();
  for (const bool start : {true, false}) {
    const size_t e = start ? 0 : n - 1;
    const double fx = start ? chain[e].ax : chain[e].bx, fy = start ? chain[e].ay : chain[e].by;
    for (size_t j = 0; j < n; ++j) {
      // Pieces that follow the end's own within `chained` along the chain are its neighbours.
      const double apart = start ? along[j] - along[1] : along[n - 1] - along[j + 1];
      if (j == e || !(apart >= chained)) continue;
      // Only within `chained` of the free end: farther along, the end's piece meets another where
      // a feature between them has closed (a slot's walls passed each other), which the wire goes
      // across.
      if (Gap(chain[e], chain[j], x, y) < kContact && std::hypot(x - fx, y - fy) <= chained) {
        atStart = start;
        return true;
      }
    }
  }
  return false;
}

EndReach FindEndReach(const OpenChain& chain, bool atStart, double fx, double fy, bool endLine, double ux, double uy) {
  EndReach out;
  if (chain.drawn == nullptr || chain.drawn->empty()) return out;
  const double cx = atStart ? chain.sx : chain.ex, cy = atStart ? chain.sy : chain.ey;
  const double d = chain.d;
  if (std::hypot(fx - cx, fy - cy) <= d) return out;
  // Whether the wire at (x, y) keeps the compensation from the chain, to the fit of its path.
  auto clear = [&](double x, double y) { return !ShutAt(chain, x, y); };
  // Where the pass, going on from its end along (vx, vy), first meets the circle; false when it
  // does not or the wire there comes within the compensation of the chain.
  auto reachAlong = [&](double vx, double vy, double& tx, double& ty) {
    CrossingPoint x[2];
    if (LineCircleCrossings(fx, fy, vx, vy, cx, cy, d, 0.0, x) == 0) return false;
    tx = x[0].x, ty = x[0].y;
    if (!((tx - fx) * vx + (ty - fy) * vy > 0)) return false;
    return clear(tx, ty);
  };
  if (endLine && reachAlong(ux, uy, out.x, out.y)) {
    out.kind = EndReach::Kind::Extend;
    return out;
  }
  // The straight pieces whose offset the end lies on, from the chain's end inwards.
  const std::vector<Piece>& drawn = *chain.drawn;
  const size_t n = drawn.size();
  for (size_t k = 0; k < n; ++k) {
    const Piece& piece = drawn[atStart ? k : n - 1 - k];
    if (piece.arc) continue;
    const double ax = piece.bx - piece.ax, ay = piece.by - piece.ay;
    const double len = std::hypot(ax, ay);
    if (len < 1e-9) continue;
    const double tx = ax / len, ty = ay / len, gx = fx - piece.ax, gy = fy - piece.ay;
    const double share = (gx * tx + gy * ty) / len, off = std::fabs(gx * ty - gy * tx);
    if (share < 0 || share > 1 || std::fabs(off - d) > 1e-6) continue;
    // The new stretch keeps the compensation on its way too (it turns off the line that ends the
    // pass).
    double x = 0, y = 0;
    if (!reachAlong(atStart ? -tx : tx, atStart ? -ty : ty, x, y) || !clear((fx + x) / 2, (fy + y) / 2)) continue;
    out.kind = EndReach::Kind::Add;
    out.x = x, out.y = y;
    return out;
  }
  return out;
}

bool AnyPointClear(const OpenChain& chain, size_t elements, const EndPointAt& pointAt) {
  for (size_t k = 0; k < elements; ++k)
    for (const double u : {0.0, 0.5, 1.0}) {
      double x = 0, y = 0;
      pointAt(k, u, x, y);
      if (ClearOfChain(chain, x, y)) return true;
    }
  return false;
}

bool FindEndCut(const OpenChain& chain, size_t elements, const EndPointAt& pointAt, EndCut& cut) {
  if (elements == 0 || chain.drawn == nullptr || chain.drawn->empty()) return false;
  // Whether a place that keeps the compensation is still no place for the wire.
  const bool endsNear = !FitsWirePath(std::hypot(chain.ex - chain.sx, chain.ey - chain.sy), chain.d);
  auto pocket = [&](double px, double py) { return endsNear && ShutInWithoutRoom(chain, px, py); };
  double x = 0, y = 0;
  pointAt(0, 0, x, y);
  // Past the end while the wire has not yet been where it cannot pass (an end that keeps the
  // compensation), or else looking for where it comes clear.
  bool shut = !ClearOfChain(chain, x, y);
  // An end that keeps the compensation is the wire's place unless it lies in such a pocket.
  if (!shut && !pocket(x, y)) return false;
  for (size_t k = 0; k < elements; ++k) {
    double lo = 0;
    for (int i = shut ? 1 : 0; i <= kEndClearSamples; ++i) {
      const double u = static_cast<double>(i) / kEndClearSamples;
      pointAt(k, u, x, y);
      if (!shut) {
        shut = ShutAt(chain, x, y);
        lo = u;
        continue;
      }
      double hi = u;
      if (!ClearOfChain(chain, x, y)) {
        // A place that keeps the compensation between this sample and the one before (a pocket
        // shorter than their step) is where the wire first comes clear, where it has room (a
        // pocket of less holds nothing the wire cuts).
        double pocketAt = 0, px = 0, py = 0;
        const bool between = FirstClearBetween(chain, k, pointAt, lo, u, pocketAt);
        if (between) pointAt(k, pocketAt, px, py);
        if (!between || ShutInWithoutRoom(chain, px, py)) {
          lo = u;
          continue;
        }
        hi = pocketAt;
      }
      for (int h = 0; h < kEndClearHalvings; ++h) {
        const double mid = (lo + hi) / 2;
        pointAt(k, mid, x, y);
        (ClearOfChain(chain, x, y) ? hi : lo) = mid;
      }
      // The first point that keeps the compensation may lie in such a pocket as well (a chain
      // entered on a wall of a slot too narrow for the wire near its floor, and ended at that
      // wall's foot): the walk goes on past it to where the wire next cannot pass and then comes
      // clear.
      pointAt(k, hi, x, y);
      if (pocket(x, y)) {
        shut = false;
        lo = u;
        continue;
      }
      cut.element = k;
      cut.share = hi;
      return true;
    }
  }
  return false;
}

Piece StretchOf(const Piece& p, double t0, double t1) {
  double ax, ay, bx, by;
  p.PointAt(t0, ax, ay);
  p.PointAt(t1, bx, by);
  if (t0 <= 0) ax = p.ax, ay = p.ay;
  if (t1 >= 1) bx = p.bx, by = p.by;
  if (!p.arc) return Piece::Line(ax, ay, bx, by);
  return Piece::Arc(p.cx, p.cy, p.r, p.a0 + t0 * p.sweep, (t1 - t0) * p.sweep, ax, ay, bx, by);
}

bool FindCornerTurn(const OpenChain& chain, bool atStart, double mx, double my, double xx, double xy, double px,
                    double py, CornerTurn& turn) {
  if (chain.drawn == nullptr || chain.drawn->size() < 2) return false;
  const double d = chain.d, legLength = std::hypot(xx - mx, xy - my), inLength = std::hypot(px - mx, py - my);
  if (legLength < 1e-9 || inLength < 1e-9) return false;
  const double lx = (xx - mx) / legLength, ly = (xy - my) / legLength;
  const double ix = (px - mx) / inLength, iy = (py - my) / inLength;
  constexpr double kOnCircle = 1e-6;
  const std::vector<Piece>& drawn = *chain.drawn;
  for (size_t k = 0; k + 1 < drawn.size(); ++k) {
    const double cx = drawn[k].bx, cy = drawn[k].by;
    if (std::hypot(cx - mx, cy - my) <= d + kOnCircle) continue;
    // The feet of the corner on the leg (beyond the cut) and on the line before the turn.
    const double alongLeg = (cx - mx) * lx + (cy - my) * ly, alongIn = (cx - mx) * ix + (cy - my) * iy;
    const double legX = mx + lx * alongLeg, legY = my + ly * alongLeg;
    const double inX = mx + ix * alongIn, inY = my + iy * alongIn;
    if (std::fabs(std::hypot(legX - cx, legY - cy) - d) > kOnCircle ||
        std::fabs(std::hypot(inX - cx, inY - cy) - d) > kOnCircle)
      continue;
    if (alongLeg <= legLength + 1e-9 || alongIn <= 1e-9 || alongIn >= inLength) continue;
    // The circle about the corner from the foot before the turn towards the foot on the leg.
    const double ux = inX - cx, uy = inY - cy, wx = legX - cx, wy = legY - cy;
    const double cross = ux * wy - uy * wx, sweep = std::atan2(std::fabs(cross), ux * wx + uy * wy);
    const double a0 = std::atan2(uy, ux), sense = cross > 0 ? 1 : -1;
    auto clear = [&](double share) {
      const double a = a0 + sense * share * sweep;
      return ClearOfChain(chain, cx + d * std::cos(a), cy + d * std::sin(a));
    };
    if (!clear(0) || clear(1)) continue;
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) (clear((lo + hi) / 2) ? lo : hi) = (lo + hi) / 2;
    // Travelled from the foot before the turn to the cut, or back when the pass starts there.
    const double turned = sense * lo * sweep;
    const double ex = cx + d * std::cos(a0 + turned), ey = cy + d * std::sin(a0 + turned);
    turn.arc = atStart ? Piece::Arc(cx, cy, d, a0 + turned, -turned, ex, ey, inX, inY)
                       : Piece::Arc(cx, cy, d, a0, turned, inX, inY, ex, ey);
    turn.fx = inX, turn.fy = inY;
    return true;
  }
  return false;
}

void FitOpenEnds(const OpenChain& chain, OpenPassElements& pass) {
  if (chain.drawn == nullptr || chain.drawn->empty()) return;
  for (const bool atStart : {true, false}) {
    if (pass.Count() == 0) return;
    double fx = 0, fy = 0, ux = 0, uy = 0;
    const bool line = pass.EndOf(atStart, fx, fy, ux, uy);
    const EndReach reach = FindEndReach(chain, atStart, fx, fy, line, ux, uy);
    if (reach.kind == EndReach::Kind::Extend) pass.RunEndTo(atStart, reach.x, reach.y);
    else if (reach.kind == EndReach::Kind::Add) pass.AddEndLine(atStart, reach.x, reach.y);
  }
  for (const bool atStart : {false, true}) {
    const size_t n = pass.Count();
    if (n == 0) return;
    EndCut cut;
    if (FindEndCut(
            chain, n, [&](size_t k, double u, double& x, double& y) { pass.PointAt(atStart, k, u, x, y); }, cut))
      pass.CutEnd(atStart, cut);
  }
}

namespace {

// A pass of pieces in its direction.
class PiecePass : public OpenPassElements {
public:
  explicit PiecePass(std::vector<Piece>& pass) : m_pass(pass) {}
  size_t Count() const override { return m_pass.size(); }
  void PointAt(bool atStart, size_t k, double u, double& x, double& y) const override {
    const Piece& p = atStart ? m_pass[k] : m_pass[m_pass.size() - 1 - k];
    p.PointAt(atStart ? u : 1 - u, x, y);
  }
  bool EndOf(bool atStart, double& x, double& y, double& ux, double& uy) const override {
    const Piece& e = atStart ? m_pass.front() : m_pass.back();
    x = atStart ? e.ax : e.bx, y = atStart ? e.ay : e.by;
    const double len = std::hypot(e.bx - e.ax, e.by - e.ay);
    if (e.arc || !(len > 0)) return false;
    const double s = atStart ? -1 : 1;
    ux = s * (e.bx - e.ax) / len, uy = s * (e.by - e.ay) / len;
    return true;
  }
  void RunEndTo(bool atStart, double x, double y) override {
    Piece& e = atStart ? m_pass.front() : m_pass.back();
    e = atStart ? Piece::Line(x, y, e.bx, e.by) : Piece::Line(e.ax, e.ay, x, y);
  }
  void AddEndLine(bool atStart, double x, double y) override {
    if (atStart) m_pass.insert(m_pass.begin(), Piece::Line(x, y, m_pass.front().ax, m_pass.front().ay));
    else m_pass.push_back(Piece::Line(m_pass.back().bx, m_pass.back().by, x, y));
  }
  void CutEnd(bool atStart, const EndCut& cut) override {
    const size_t n = m_pass.size();
    if (atStart) {
      const Piece kept = StretchOf(m_pass[cut.element], cut.share, 1);
      m_pass.erase(m_pass.begin(), m_pass.begin() + static_cast<long>(cut.element) + 1);
      m_pass.insert(m_pass.begin(), kept);
    } else {
      const size_t i = n - 1 - cut.element;
      const Piece kept = StretchOf(m_pass[i], 0, 1 - cut.share);
      m_pass.resize(i);
      m_pass.push_back(kept);
    }
  }

private:
  std::vector<Piece>& m_pass;
};

}  // namespace

void FitOpenPass(const OpenChain& chain, std::vector<Piece>& pass) {
  PiecePass pieces(pass);
  FitOpenEnds(chain, pieces);
}

}  // namespace passclear
