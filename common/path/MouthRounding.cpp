#include "common/path/MouthRounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "common/path/SortedRuns.h"
#include "common/path/WirePathFit.h"

namespace passclear {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// A point this near a piece of the pass lies on it (the offsets the pass is made of put the
// corners' feet on it to rounding).
constexpr double kOnPass = 1e-6;
// The arcs about a mouth's corners keep the compensation to this from the whole contour: a tenth
// of the micrometre both programs hold their passes to. A wall slanting into the feature below a
// mouth as wide as the wire's path comes nearer the point where the circles touch than the
// compensation, by the sag of the circle over its slant (0.002 um for 0.05 in 8 at 0.1).
constexpr double kKeeps = 1e-4;
// A pass this near the point where the arcs cross already reaches down to it (a notch's arc that
// vanished under the compensation is turned round its ends so).
constexpr double kReached = 0.0005;
// A corner turns by more than this (the sine of its turn).
constexpr double kTurn = 1e-9;
// Ends of neighbouring pieces of the contour meet within this.
constexpr double kMeet = 1e-6;
// A pass comes round to its start within this.
constexpr double kRound = 0.002;
// Stretches shorter than this are no piece.
constexpr double kNoLength = 1e-9;

struct Vec {
  double x = 0, y = 0;
};

// The unit tangent of the piece at its end (end true) or start. An arc's is a quarter turn in its
// sense from the direction of that end as held, seen from its centre, without sine and cosine (its
// angle gives it only for an end that stands on the centre).
Vec TangentAt(const Piece& p, bool end) {
  if (!p.arc) {
    const double dx = p.bx - p.ax, dy = p.by - p.ay, l = std::sqrt(dx * dx + dy * dy);
    return l > 0 ? Vec{dx / l, dy / l} : Vec{};
  }
  const double s = p.sweep > 0 ? 1.0 : -1.0;
  const double ux = (end ? p.bx : p.ax) - p.cx, uy = (end ? p.by : p.ay) - p.cy, l = std::sqrt(ux * ux + uy * uy);
  if (l > 0) return {-s * uy / l, s * ux / l};
  const double a = p.a0 + (end ? p.sweep : 0.0);
  return {-s * std::sin(a), s * std::cos(a)};
}

// The length along the piece from its start to its point nearest (x, y).
double Along(const Piece& p, double x, double y) {
  if (!p.arc) {
    const double vx = p.bx - p.ax, vy = p.by - p.ay, l = std::hypot(vx, vy);
    return l > 0 ? std::clamp(((x - p.ax) * vx + (y - p.ay) * vy) / l, 0.0, l) : 0.0;
  }
  const double s = p.sweep > 0 ? 1.0 : -1.0, sweep = std::fabs(p.sweep);
  double turn = std::fmod(s * (std::atan2(y - p.cy, x - p.cx) - p.a0), kTwoPi);
  if (turn < 0) turn += kTwoPi;
  // Beyond the sweep: the nearer end.
  if (turn > sweep) turn = turn - sweep < kTwoPi - turn ? sweep : 0.0;
  return turn * p.r;
}

// The part of the piece from s0 to s1 along it, its ends put at the given points.
Piece Part(const Piece& p, double s0, double s1, double ax, double ay, double bx, double by) {
  if (!p.arc) return Piece::Line(ax, ay, bx, by);
  const double s = p.sweep > 0 ? 1.0 : -1.0;
  return Piece::Arc(p.cx, p.cy, p.r, p.a0 + s * s0 / p.r, s * (s1 - s0) / p.r, ax, ay, bx, by);
}

// The arc of radius d about c from the point `from` to the point `to`, turning the sense s; false
// when it would turn by nothing or half a turn and more.
bool ArcAbout(double cx, double cy, double d, Vec from, Vec to, double s, Piece& arc) {
  const double a0 = std::atan2(from.y - cy, from.x - cx), a1 = std::atan2(to.y - cy, to.x - cx);
  double sweep = std::fmod(s * (a1 - a0), kTwoPi);
  if (sweep < 0) sweep += kTwoPi;
  if (!(sweep > 1e-9 && sweep < kPi)) return false;
  arc = Piece::Arc(cx, cy, d, a0, s * sweep, from.x, from.y, to.x, to.y);
  return true;
}

// A corner of the contour the wire goes round outside: its point, the piece leaving it, and the
// directions arriving and leaving.
struct Corner {
  double x, y;
  size_t leaving;
  Vec in, out;
};

// The foot of the wire's path at d on the offset of a piece that runs in direction t at the
// corner, s the wire's side.
Vec Foot(const Corner& c, Vec t, double d, double s) { return {c.x + d * s * t.y, c.y - d * s * t.x}; }

// A mouth to round: the pass from `tb` on piece `first` (at `sb` along it) to `ta` on piece `last`
// (at `sa`) gives way to the arcs.
struct Mouth {
  size_t first, last;
  double sb, sa;
  Vec tb, ta;
  std::vector<Piece> arcs;
  bool wraps;  // runs over the pass's start
  // Where a pass whose stretch runs over its start is made to start: after this many arcs.
  size_t split = 1;
};

// For each point, the pieces of the pass it lies on (within kOnPass), in the pass's order: found
// in one sweep over the pass against the points sorted by x, so that the cost follows the pieces
// and the points near each, not their product.
std::vector<std::vector<size_t>> Holding(const std::vector<Piece>& pass, const std::vector<Vec>& points) {
  const size_t n = points.size();
  std::vector<std::pair<double, size_t>> byX(n);
  for (size_t f = 0; f < n; ++f) byX[f] = {points[f].x, f};
  std::sort(byX.begin(), byX.end());
  std::vector<std::vector<size_t>> holding(n);
  for (size_t i = 0; i < pass.size(); ++i) {
    const Piece& q = pass[i];
    double x0 = std::min(q.ax, q.bx), x1 = std::max(q.ax, q.bx);
    if (q.arc) x0 = std::min(x0, q.cx - q.r), x1 = std::max(x1, q.cx + q.r);
    for (auto it = std::lower_bound(byX.begin(), byX.end(), std::make_pair(x0 - kOnPass, size_t{0}));
         it != byX.end() && it->first <= x1 + kOnPass; ++it)
      if (q.DistanceTo(points[it->second].x, points[it->second].y) <= kOnPass) holding[it->second].push_back(i);
  }
  return holding;
}

// The corners of the contour the wire goes round outside.
std::vector<Corner> OuterCorners(const std::vector<Piece>& contour, bool closed, double s) {
  std::vector<Corner> corners;
  const size_t n = contour.size();
  corners.reserve(n);
  for (size_t k = closed ? 0 : 1; k < n; ++k) {
    const Piece& in = contour[(k + n - 1) % n];
    const Piece& leave = contour[k];
    const double gx = in.bx - leave.ax, gy = in.by - leave.ay;
    if (gx * gx + gy * gy > kMeet * kMeet) continue;
    const Vec t1 = TangentAt(in, true), t2 = TangentAt(leave, false);
    // The wire on the right goes round a left turn outside.
    if ((t1.x * t2.y - t1.y * t2.x) * s <= kTurn) continue;
    corners.push_back({leave.ax, leave.ay, k, t1, t2});
  }
  return corners;
}

// The corners' x with their indices, sorted (the corners follow the contour: SortRuns).
std::vector<std::pair<double, size_t>> ByX(const std::vector<Corner>& corners) {
  std::vector<std::pair<double, size_t>> byX(corners.size());
  for (size_t i = 0; i < corners.size(); ++i) byX[i] = {corners[i].x, i};
  SortRuns(byX);
  return byX;
}

// Calls visit(p, q) for each pair of corners nearer each other than `across` (either way round
// still to be tried), found through the corners sorted by x, until it returns true.
template <class Visit>
void NearPairs(const std::vector<Corner>& corners, const std::vector<std::pair<double, size_t>>& byX, double across,
               Visit visit) {
  const double across2 = across * across;
  for (size_t i = 0; i < byX.size(); ++i) {
    const Corner& p = corners[byX[i].second];
    for (size_t j = i + 1; j < byX.size() && byX[j].first - byX[i].first < across; ++j) {
      const Corner& q = corners[byX[j].second];
      const double dx = q.x - p.x, dy = q.y - p.y;
      if (dx * dx + dy * dy < across2 && visit(p, q)) return;
    }
  }
}

// The mitre of the corner (from the corner to where the offsets of its pieces meet) in
// compensations, taken as 4 for a corner turning by more than about 150 degrees.
double MitreShare(const Corner& k) {
  const double half = std::sqrt(std::max((1 + k.in.x * k.out.x + k.in.y * k.out.y) / 2, 0.0));
  return half > 0.25 ? 1 / half : 4.0;
}

// Whether B and A, nearer each other than `across`, may be the corners of a mouth, B met first:
// the contour comes to B heading on towards A and leaves A heading on away from B (the mouth lies
// across its way, not behind it), and the feature lies behind the mouth, the contour leaving B
// and coming to A from the side away from the wire (not along the mouth, as an edge between two
// corners does, nor round the part).
bool MouthCorners(const Corner& B, const Corner& A, double across, double s);

// The same for a mouth however wide, w the distance of B and A.
bool MouthWays(const Corner& B, const Corner& A, double w, double s) {
  if (!(w > kMeet) || A.leaving == B.leaving) return false;
  const Vec u{(A.x - B.x) / w, (A.y - B.y) / w}, up{s * u.y, -s * u.x};
  if (B.in.x * u.x + B.in.y * u.y <= kTurn || A.out.x * u.x + A.out.y * u.y <= kTurn) return false;
  return B.out.x * up.x + B.out.y * up.y < -kTurn && A.in.x * up.x + A.in.y * up.y > kTurn;
}

bool MouthCorners(const Corner& B, const Corner& A, double across, double s) {
  const double w = std::hypot(A.x - B.x, A.y - B.y);
  return w < across && MouthWays(B, A, w, s);
}

// A mouth the pass at d may go across: its corners, where their circles cross (P), the feet of
// the pass on the offsets arriving at B and leaving A, and the arcs from B's foot to P and on to
// A's foot.
struct Candidate {
  size_t b, a;
  Vec p, tb, ta;
  Piece toMeet, fromMeet;
};

// Whether the pass from the foot before the mouth (B) to the foot after it (A) turns square over
// the mouth: one of the points where its pieces meet on the way lies off both circles about the
// corners, and none lies deeper into the feature than P, where the circles cross.
bool SquareOverMouth(const std::vector<Piece>& pass, const Mouth& mouth, const Corner& B, const Corner& A, Vec p,
                     double d, double s) {
  const double w = std::hypot(A.x - B.x, A.y - B.y);
  if (!(w > 0)) return false;
  const Vec up{s * (A.y - B.y) / w, -s * (A.x - B.x) / w};
  const size_t m = pass.size();
  bool square = false;
  for (size_t k = mouth.first; k != mouth.last;) {
    k = (k + 1) % m;
    const Vec e{pass[k].ax, pass[k].ay};
    if ((p.x - e.x) * up.x + (p.y - e.y) * up.y > kReached) return false;
    if (std::hypot(e.x - B.x, e.y - B.y) > d + kReached && std::hypot(e.x - A.x, e.y - A.y) > d + kReached)
      square = true;
  }
  return square;
}

// The pass with the stretches of the mouths given replaced by their arcs (see RoundMouths); false
// when there is none.
bool Emit(const std::vector<Piece>& pass, const std::vector<double>& length, std::vector<Mouth>& mouths,
          std::vector<RoundedPiece>& out) {
  const size_t m = pass.size();
  if (mouths.empty()) return false;

  // In the pass's order; a mouth whose stretch overlaps one before it is left, as is a second one
  // over the start.
  auto startOf = [&](const Mouth& k) { return std::make_pair(k.first, k.sb); };
  auto endOf = [&](const Mouth& k) { return std::make_pair(k.last, k.sa); };
  std::sort(mouths.begin(), mouths.end(), [&](const Mouth& a, const Mouth& b) { return startOf(a) < startOf(b); });
  std::vector<const Mouth*> kept;
  kept.reserve(mouths.size());
  const Mouth* wrap = nullptr;
  for (const Mouth& k : mouths) {
    if (k.wraps) {
      if (wrap == nullptr) wrap = &k;
      continue;
    }
    if (!kept.empty() && startOf(k) < endOf(*kept.back())) continue;
    kept.push_back(&k);
  }
  if (wrap != nullptr) {
    // Clear of the others: they lie between its end and its start.
    std::vector<const Mouth*> inside;
    for (const Mouth* k : kept)
      if (startOf(*k) >= endOf(*wrap) && endOf(*k) <= startOf(*wrap)) inside.push_back(k);
    kept.swap(inside);
  }
  // Room for the pass's pieces, a piece cut in two at each mouth, and the mouths' arcs.
  size_t most = m + 2 * kept.size() + (wrap != nullptr ? wrap->arcs.size() + 2 : 0);
  for (const Mouth* k : kept) most += k->arcs.size();
  out.reserve(most);

  // The pieces from (k0, s0) to (k1, s1) along the pass (k0 <= k1), their cut ends put at the
  // points given.
  auto emit = [&](size_t k0, double s0, Vec p0, size_t k1, double s1, Vec p1) {
    for (size_t k = k0; k <= k1; ++k) {
      const double from = k == k0 ? s0 : 0.0, to = k == k1 ? s1 : length[k];
      if (to - from <= kNoLength && !(from == 0.0 && to == length[k])) continue;
      const bool cutStart = from > kNoLength, cutEnd = to < length[k] - kNoLength;
      RoundedPiece r;
      r.from = static_cast<long>(k);
      if (!cutStart && !cutEnd) {
        r.piece = pass[k];
      } else {
        const Vec a = cutStart ? p0 : Vec{pass[k].ax, pass[k].ay};
        const Vec b = cutEnd ? p1 : Vec{pass[k].bx, pass[k].by};
        r.piece = Part(pass[k], from, to, a.x, a.y, b.x, b.y);
        r.trimmed = true;
      }
      out.push_back(r);
    }
  };
  auto arcs = [&](const Mouth& k, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      RoundedPiece r;
      r.piece = k.arcs[i];
      out.push_back(r);
    }
  };
  // From (k, sk) at the point pk on, each mouth in turn, up to (last, sl) at pl.
  auto run = [&](size_t k, double sk, Vec pk, size_t last, double sl, Vec pl) {
    for (const Mouth* mouth : kept) {
      emit(k, sk, pk, mouth->first, mouth->sb, mouth->tb);
      arcs(*mouth, 0, mouth->arcs.size());
      k = mouth->last, sk = mouth->sa, pk = mouth->ta;
    }
    emit(k, sk, pk, last, sl, pl);
  };
  if (wrap == nullptr) {
    run(0, 0.0, {pass.front().ax, pass.front().ay}, m - 1, length[m - 1], {pass.back().bx, pass.back().by});
  } else {
    arcs(*wrap, wrap->split, wrap->arcs.size());
    run(wrap->last, wrap->sa, wrap->ta, wrap->first, wrap->sb, wrap->tb);
    arcs(*wrap, 0, wrap->split);
  }
  return true;
}

}  // namespace

struct MouthFinder::Impl {
  const std::vector<Piece>& contour;
  bool closed;
  double s;
  std::vector<Corner> corners;
  std::vector<std::pair<double, size_t>> byX;
  // With a reach: the pairs of corners (B, A) that may be the corners of a mouth at it
  // (MouthCorners), in the order Candidates tries them, with how far apart they stand (such a
  // pair is a mouth's corners at any compensation d over half that).
  double reach = 0;
  struct Pair {
    uint32_t b, a;
    double width;
  };
  std::vector<Pair> pairs;
  // The clearance the arcs about a mouth's corners (and about a facing corner a pass turns square)
  // are held to, made when a pass first has one to round and kept for the passes after it (made for the reach, or for the compensation when
  // that is larger).
  mutable std::unique_ptr<ContourClearance> clearance;
  mutable double clearanceFor = 0;
  // The caller's, for compensations up to givenUpTo.
  ContourClearance* given = nullptr;
  double givenUpTo = 0;

  ContourClearance& ClearanceFor(double d) const {
    if (given != nullptr && d <= givenUpTo) return *given;
    if (!clearance || clearanceFor < d) {
      clearanceFor = std::max(d, reach);
      clearance = std::make_unique<ContourClearance>();
      clearance->Borrow(contour, clearanceFor);
    }
    return *clearance;
  }

  // Calls consider(B, A, width) for the pairs of corners nearer each other than 2d, each pair both
  // ways round, in the order NearPairs meets them (with a reach at least d, only the ways round
  // that may be a mouth's corners, their width given; otherwise null); with first set, up to the
  // first pair it answers true for.
  template <class Consider>
  void Pairs(double d, bool first, Consider consider) const {
    if (!(d <= reach)) {
      NearPairs(corners, byX, 2 * d, [&](const Corner& p, const Corner& q) {
        const bool found = consider(p, q, nullptr);
        return (consider(q, p, nullptr) || found) && first;
      });
      return;
    }
    if (!(narrowest < 2 * d)) return;
    const double across2 = 4 * d * d;
    for (const Pair& pair : pairs) {
      const Corner& B = corners[pair.b];
      const Corner& A = corners[pair.a];
      const double dx = A.x - B.x, dy = A.y - B.y;
      if (dx * dx + dy * dy < across2 && consider(B, A, &pair.width) && first) return;
    }
  }

  double mostMitre = 1;  // the longest corner's mitre, in compensations

  // With a reach: the pairs of corners near enough at it to face each other across a mouth (the
  // pairs NearPairs meets within 2 mostMitre reach, in its order, of which one way round or the
  // other may be a mouth's corners), as positions in byX, with how far apart they stand, their
  // mitres together and which ways round they may be a mouth's corners; FacingCorners at a
  // compensation up to the reach looks at these only, and at none when they all stand nearer each
  // other than the width it rounds across.
  struct Facing {
    uint32_t i, j;
    double width, mitres;
    bool pq, qp;
  };
  std::vector<Facing> facingPairs;
  double facingWidest = -1;
  // The least width of the mouths' pairs: a compensation whose wire's path is no wider has no
  // mouth.
  double narrowest = HUGE_VAL;

  // The mouths at d: pairs of corners nearer each other than the wire's path is wide, the first
  // (B) met before the second (A) along the contour, the feature between them, where neither the
  // piece leaving B nor the one arriving at A comes nearer P than d. With `first`, up to the first.
  // With a path (a wire's path narrower than 2d), a pair of corners that path fits is none.
  void Candidates(double d, bool first, std::vector<Candidate>& out, double path = 0) const {
    const size_t n = contour.size();
    auto consider = [&](const Corner& B, const Corner& A, const double* width) {
      if (width ? !(*width < 2 * d) : !MouthCorners(B, A, 2 * d, s)) return false;
      const double w = width ? *width : std::hypot(A.x - B.x, A.y - B.y);
      if (path > 0 && FitsWirePath(w, path / 2)) return false;
      const Vec up{s * (A.y - B.y) / w, -s * (A.x - B.x) / w};
      const double h = std::sqrt(d * d - w * w / 4);
      const Vec p{(A.x + B.x) / 2 + h * up.x, (A.y + B.y) / 2 + h * up.y};
      if (contour[B.leaving].DistanceTo(p.x, p.y) < d - kKeeps) return false;
      if (contour[(A.leaving + n - 1) % n].DistanceTo(p.x, p.y) < d - kKeeps) return false;
      Candidate c{static_cast<size_t>(&B - corners.data()), static_cast<size_t>(&A - corners.data()), p,
                  Foot(B, B.in, d, s), Foot(A, A.out, d, s), {}, {}};
      if (!ArcAbout(B.x, B.y, d, c.tb, p, s, c.toMeet) || !ArcAbout(A.x, A.y, d, p, c.ta, s, c.fromMeet)) return false;
      out.push_back(c);
      return true;
    };
    Pairs(d, first, consider);
  }

  // The corners of mouths whose corners stand nearer each other than their mitres at d reach
  // (the corner of a square turn at one lies within the other's), by index, each once. With
  // `first`, up to the first.
  std::vector<size_t> FacingCorners(double d, bool first) const {
    std::vector<size_t> out;
    // Which corners are in out (with `first`, out takes one pair at most: two corners).
    std::vector<bool> taken;
    auto add = [&](const Corner& k) {
      const size_t i = static_cast<size_t>(&k - corners.data());
      if (first) {
        if (out.empty() || out.front() != i) out.push_back(i);
        return;
      }
      if (taken.empty()) taken.assign(corners.size(), false);
      if (!taken[i]) taken[i] = true, out.push_back(i);
    };
    // A mouth narrower than the wire's path by more than a micrometre is rounded across.
    const double narrower = 2 * d - 2 * kReached;
    auto faced = [&](const Corner& p, const Corner& q) {
      add(p);
      add(q);
      return first && !out.empty();
    };
    const double across = 2 * mostMitre * d;
    if (!(d <= reach)) {
      NearPairs(corners, byX, across, [&](const Corner& p, const Corner& q) {
        if (std::hypot(q.x - p.x, q.y - p.y) < narrower) return false;
        const double reach = (MitreShare(p) + MitreShare(q)) * d;
        return (MouthCorners(p, q, reach, s) || MouthCorners(q, p, reach, s)) ? faced(p, q) : first && !out.empty();
      });
      return out;
    }
    if (!(facingWidest >= narrower)) return out;
    // The pairs NearPairs would meet at d, in its order: those of the reach as near as that.
    const double across2 = across * across;
    for (const Facing& f : facingPairs) {
      if (!(byX[f.j].first - byX[f.i].first < across)) continue;
      const Corner& p = corners[byX[f.i].second];
      const Corner& q = corners[byX[f.j].second];
      const double dx = q.x - p.x, dy = q.y - p.y;
      if (!(dx * dx + dy * dy < across2) || f.width < narrower) continue;
      // Their distance either way round is the width kept; so are the ways round they may be a
      // mouth's corners.
      const double reach = f.mitres * d;
      if (f.width < reach && (f.pq || f.qp) && faced(p, q)) break;
    }
    return out;
  }
};

MouthFinder::MouthFinder(const std::vector<Piece>& contour, bool closed, int sideSign, double reach)
    : m_impl(std::make_unique<Impl>(Impl{contour, closed, sideSign > 0 ? 1.0 : -1.0, {}, {}, 0, {}, {}, 0, nullptr, 0, 1, {}})) {
  if (contour.size() < 2 || sideSign == 0) return;
  Impl& m = *m_impl;
  m.corners = OuterCorners(contour, closed, m.s);
  m.byX = ByX(m.corners);
  // Each corner's mitre, for the pairs that may face each other below.
  std::vector<double> mitres(m.corners.size());
  for (size_t i = 0; i < m.corners.size(); ++i) m.mostMitre = std::max(m.mostMitre, mitres[i] = MitreShare(m.corners[i]));
  if (!(reach > 0) || m.corners.size() > UINT32_MAX) return;
  m.reach = reach;
  m.pairs.reserve(m.corners.size());
  m.facingPairs.reserve(m.corners.size());
  const Corner* first = m.corners.data();
  auto take = [&](const Corner& B, const Corner& A, double w) {
    m.pairs.push_back({static_cast<uint32_t>(&B - first), static_cast<uint32_t>(&A - first), w});
    m.narrowest = std::min(m.narrowest, w);
  };
  // One sweep as NearPairs makes it, as far as facing corners may stand apart at the reach (at
  // least as far as a mouth's): the mouths' pairs as NearPairs meets them within 2 reach, and the
  // pairs that may face each other at some compensation up to the reach (one way round or the
  // other the corners of a mouth however wide: the width is looked at for each compensation).
  const double mouth = 2 * reach, mouth2 = mouth * mouth;
  const double across = 2 * m.mostMitre * reach, across2 = across * across;
  // The corners' points in the order of x, side by side: most pairs the sweep meets lie too far
  // apart across it, and are told so from these alone.
  std::vector<Vec> at(m.byX.size());
  for (size_t i = 0; i < at.size(); ++i) at[i] = {m.corners[m.byX[i].second].x, m.corners[m.byX[i].second].y};
  for (size_t i = 0; i < at.size(); ++i) {
    const Vec a = at[i];
    for (size_t j = i + 1; j < at.size(); ++j) {
      // The x of each corner is its key in byX.
      const double dx = at[j].x - a.x;
      if (!(dx < across)) break;
      const double dy = at[j].y - a.y, d2 = dx * dx + dy * dy;
      if (!(d2 < across2)) continue;
      const Corner& p = m.corners[m.byX[i].second];
      const Corner& q = m.corners[m.byX[j].second];
      // Their distance, the same either way round.
      const double w = std::hypot(dx, dy);
      const bool pq = MouthWays(p, q, w, m.s), qp = MouthWays(q, p, w, m.s);
      if (dx < mouth && d2 < mouth2 && w < mouth) {
        if (pq) take(p, q, w);
        if (qp) take(q, p, w);
      }
      if (pq || qp) {
        m.facingPairs.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(j), w,
                                 mitres[m.byX[i].second] + mitres[m.byX[j].second], pq, qp});
        m.facingWidest = std::max(m.facingWidest, w);
      }
    }
  }
}

MouthFinder::~MouthFinder() = default;

void MouthFinder::UseClearance(ContourClearance& clearance, double upTo) {
  m_impl->given = &clearance;
  m_impl->givenUpTo = upTo;
}

bool MouthFinder::Any(double d, double path) const {
  if (m_impl->corners.size() < 2 || !(d > 0)) return false;
  std::vector<Candidate> found;
  m_impl->Candidates(d, true, found, path);
  return !found.empty();
}

std::vector<std::pair<double, double>> MouthFinder::Feet(double d, double path) const {
  std::vector<std::pair<double, double>> feet;
  if (m_impl->corners.size() < 2 || !(d > 0)) return feet;
  std::vector<Candidate> candidates;
  m_impl->Candidates(d, false, candidates, path);
  for (const Candidate& c : candidates) {
    feet.emplace_back(c.tb.x, c.tb.y);
    feet.emplace_back(c.ta.x, c.ta.y);
  }
  return feet;
}

bool MouthFinder::AnyFacingCorners(double d) const {
  if (m_impl->corners.size() < 2 || !(d > 0)) return false;
  return !m_impl->FacingCorners(d, true).empty();
}

bool MouthFinder::RoundFacingCorners(const std::vector<Piece>& pass, double d, std::vector<RoundedPiece>& out) const {
  out.clear();
  const size_t m = pass.size();
  if (m_impl->corners.size() < 2 || m < 2 || !(d > 0)) return false;
  const std::vector<size_t> facing = m_impl->FacingCorners(d, false);
  if (facing.empty()) return false;
  const bool passRound = std::hypot(pass.front().ax - pass.back().bx, pass.front().ay - pass.back().by) <= kRound;
  std::vector<double> length(m);
  for (size_t i = 0; i < m; ++i) length[i] = pass[i].Length();
  // The feet of the pass at each corner, on the offsets arriving (even) and leaving (odd), and the
  // pieces of the pass holding them: found in one sweep over the pass, the feet sorted by x.
  const size_t nf = 2 * facing.size();
  std::vector<Vec> feet(nf);
  for (size_t f = 0; f < facing.size(); ++f) {
    const Corner& k = m_impl->corners[facing[f]];
    feet[2 * f] = Foot(k, k.in, d, m_impl->s);
    feet[2 * f + 1] = Foot(k, k.out, d, m_impl->s);
  }
  const std::vector<std::vector<size_t>> holding = Holding(pass, feet);
  std::vector<Mouth> turns;
  for (size_t f = 0; f < facing.size(); ++f) {
    const Corner& k = m_impl->corners[facing[f]];
    // The square turn: from the foot on the offset arriving to the foot on the one leaving,
    // forwards (over the start of a pass that comes round), no longer than the two legs of the
    // turn (each d tan(turn / 2)), through a point off the circle about the corner.
    const Vec fin = feet[2 * f], fout = feet[2 * f + 1];
    const std::vector<size_t>& leaving = holding[2 * f + 1];
    const double share = MitreShare(k), legs = 2 * d * std::sqrt(share * share - 1);
    Piece arc;
    if (leaving.empty() || !ArcAbout(k.x, k.y, d, fin, fout, m_impl->s, arc)) continue;
    bool found = false;
    Mouth turn{};
    for (size_t i : holding[2 * f]) {
      const double sb = Along(pass[i], fin.x, fin.y);
      double stretch = length[i] - sb;
      bool square = false;
      for (size_t step = 1; step < m && stretch <= legs + kReached; ++step) {
        const size_t j = (i + step) % m;
        if (j < i && !passRound) break;
        if (std::hypot(pass[j].ax - k.x, pass[j].ay - k.y) > d + kReached) square = true;
        if (std::find(leaving.begin(), leaving.end(), j) != leaving.end()) {
          const double sa = Along(pass[j], fout.x, fout.y);
          if (square && stretch + sa <= legs + kReached) {
            turn = Mouth{i, j, sb, sa, fin, fout, {arc}, j < i, 0};
            found = true;
          }
          break;
        }
        stretch += length[j];
      }
      if (found) break;
    }
    if (!found) continue;
    if (m_impl->ClearanceFor(d).Check({arc}, false, d, kKeeps, false).fault != Fault::None) continue;
    turns.push_back(turn);
  }
  return Emit(pass, length, turns, out);
}

bool RoundMouths(const std::vector<Piece>& contour, bool closed, const std::vector<Piece>& pass, double d, int sideSign,
                 std::vector<RoundedPiece>& out, bool intoFeature) {
  return MouthFinder(contour, closed, sideSign).Round(pass, d, out, intoFeature);
}

bool MouthFinder::Round(const std::vector<Piece>& pass, double d, std::vector<RoundedPiece>& out,
                        bool intoFeature, double path) const {
  out.clear();
  const std::vector<Piece>& contour = m_impl->contour;
  const size_t m = pass.size();
  if (m_impl->corners.size() < 2 || m == 0 || !(d > 0)) return false;
  std::vector<Candidate> candidates;
  m_impl->Candidates(d, false, candidates, path);
  if (candidates.empty()) return false;

  // Where the pass goes across each mouth: a stretch from B's foot to A's foot that runs forwards
  // (over the start of a pass that comes round), and short: across the mouth or into the feature
  // and back, not round the part (or, into the feature, forwards without running over the start,
  // however long). The arcs keep the compensation from the whole contour.
  const bool passRound = m > 1 && std::hypot(pass.front().ax - pass.back().bx, pass.front().ay - pass.back().by) <= kRound;
  std::vector<double> length(m);
  for (size_t i = 0; i < m; ++i) length[i] = pass[i].Length();
  // The wire outside the outline: the contour runs round counter-clockwise with the wire on its
  // right, or the other way with it on its left (twice the area it holds, arcs' segments added).
  double area2 = 0;
  for (const Piece& p : contour) {
    area2 += p.ax * p.by - p.bx * p.ay;
    if (p.arc) area2 += p.r * p.r * (p.sweep - std::sin(p.sweep));
  }
  const bool outside = m_impl->closed && (area2 > 0) == (m_impl->s > 0);
  // The pieces of the pass holding each candidate's feet, B's (even) and A's (odd).
  std::vector<Vec> feet(2 * candidates.size());
  for (size_t k = 0; k < candidates.size(); ++k) feet[2 * k] = candidates[k].tb, feet[2 * k + 1] = candidates[k].ta;
  const std::vector<std::vector<size_t>> holding = Holding(pass, feet);
  std::vector<Mouth> mouths;
  mouths.reserve(candidates.size());
  for (size_t ci = 0; ci < candidates.size(); ++ci) {
    const Candidate& c = candidates[ci];
    const std::vector<size_t>& onB = holding[2 * ci];
    const std::vector<size_t>& onA = holding[2 * ci + 1];
    // Across the mouth; or, outside an outline, into the feature behind it and back out (a
    // feature that widens behind a narrow mouth, whose walls' offsets part again beyond where they
    // cross: a pocket the wire cannot reach from the outer edge), no longer than the feature's own
    // contour from B to A and the turns of a wire round it. Inside a hole, what lies beyond a
    // mouth too narrow for the wire is the hole falling apart, not a feature to go across.
    const double across = std::hypot(c.ta.x - c.tb.x, c.ta.y - c.tb.y);
    double limit = intoFeature ? HUGE_VAL : across + 2 * d;
    if (outside && !intoFeature) {
      double feature = 0;
      const size_t nc = contour.size();
      const size_t from = m_impl->corners[c.b].leaving, to = m_impl->corners[c.a].leaving;
      for (size_t k = from; k != to; k = (k + 1) % nc) feature += contour[k].Length();
      limit = std::max(limit, feature + 2 * kTwoPi * d);
    }
    double best = 0;
    bool found = false;
    Mouth mouth{};
    for (size_t i : onB)
      for (size_t j : onA) {
        const double sb = Along(pass[i], c.tb.x, c.tb.y), sa = Along(pass[j], c.ta.x, c.ta.y);
        double stretch = 0;
        bool wraps = false;
        if (i == j && sa >= sb) {
          stretch = sa - sb;
        } else if (i < j) {
          stretch = length[i] - sb + sa;
          for (size_t k = i + 1; k < j; ++k) stretch += length[k];
        } else if (passRound && i != j && !intoFeature) {
          wraps = true;
          stretch = length[i] - sb + sa;
          for (size_t k = i + 1; k < m; ++k) stretch += length[k];
          for (size_t k = 0; k < j; ++k) stretch += length[k];
        } else {
          continue;
        }
        // Short enough; of those, one that does not run over the start before one that does; of
        // those that do not, the longest (a pass that runs over the mouth more than once, its
        // excursion into the feature between, goes across it once); of those that do, and of
        // every stretch into the feature, the shortest.
        if (stretch > limit) continue;
        const bool shortest = wraps || intoFeature;
        if (found && (wraps != mouth.wraps ? wraps : (shortest ? stretch >= best : stretch <= best))) continue;
        best = stretch;
        found = true;
        mouth = Mouth{i, j, sb, sa, c.tb, c.ta, {c.toMeet, c.fromMeet}, wraps};
      }
    if (!found) continue;
    // Already down at P: nothing to round (a pass that runs on into the feature goes on past P),
    // unless it got there by turning square over the mouth, not following the circles (a mouth as
    // wide as the wire's path whose walls' offsets cross at it: the pass goes straight down to
    // the crossing from the square corners over the mouth and back up).
    bool reached = false;
    for (size_t k = mouth.first; !intoFeature; k = (k + 1) % m) {
      if (pass[k].DistanceTo(c.p.x, c.p.y) <= kReached) reached = true;
      if (k == mouth.last) break;
    }
    if (reached && !SquareOverMouth(pass, mouth, m_impl->corners[c.b], m_impl->corners[c.a], c.p, d, m_impl->s))
      continue;
    if (m_impl->ClearanceFor(d).Check({c.toMeet, c.fromMeet}, false, d, kKeeps, false).fault != Fault::None) continue;
    mouths.push_back(mouth);
  }
  return Emit(pass, length, mouths, out);
}

}  // namespace passclear
