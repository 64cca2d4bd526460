#include "common/path/TaperMouthBridge.h"

#include <algorithm>
#include <cmath>

#include "common/path/CrossedWalls.h"
#include "common/path/MouthRounding.h"
#include "common/path/MouthStretch.h"
#include "common/path/PartWidth.h"
#include "common/path/SlotMiddle.h"
#include "common/path/WirePathFit.h"

namespace passclear {

namespace {

// Whether the upper face stands out towards the wire's side of the lower one, along the pass on
// the whole: the part then grows upwards.
bool UpperStandsOut(const std::vector<WireNode>& recs, int sideSign) {
  double out = 0;
  for (size_t i = 0; i + 1 < recs.size(); ++i) {
    const WireNode &a = recs[i], &b = recs[i + 1];
    // The normal towards the wire, as long as the piece.
    const double nx = sideSign * (b.ly - a.ly), ny = -sideSign * (b.lx - a.lx);
    const double lx = (a.ux - a.lx + b.ux - b.lx) / 2, ly = (a.uy - a.ly + b.uy - b.ly) / 2;
    out += lx * nx + ly * ny;
  }
  return out > 0;
}

// Points of a face this near each other are one: the face stands still.
constexpr double kStill = 1e-6;

// A foot of a mouth this near a piece of a face's records lies on the offset the piece is a chord
// of: records along an offset arc stand on the arc, their pieces inside it by the sag.
constexpr double kChordSag = 0.0005;

// The records with each foot (x, y) that lies within kChordSag of a piece of the face (upper or
// lower), strictly between its records, put on that face as a record of its own, the other face
// at the same share of its piece. True when one was.
bool PutFeetOnFace(std::vector<WireNode>& recs, bool upper, const std::vector<std::pair<double, double>>& feet) {
  struct At {
    size_t k;
    double t;
    double x, y;
  };
  // The feet by x, so that each piece looks only at those beside it.
  std::vector<std::pair<double, double>> byX(feet);
  std::sort(byX.begin(), byX.end());
  std::vector<At> at;
  for (size_t k = 0; k + 1 < recs.size(); ++k) {
    const WireNode &a = recs[k], &b = recs[k + 1];
    const double ax = upper ? a.ux : a.lx, ay = upper ? a.uy : a.ly;
    const double dx = (upper ? b.ux : b.lx) - ax, dy = (upper ? b.uy : b.ly) - ay;
    const double len2 = dx * dx + dy * dy;
    if (!(len2 > 0)) continue;
    const double x0 = std::min(ax, ax + dx) - kChordSag, x1 = std::max(ax, ax + dx) + kChordSag;
    for (auto f = std::lower_bound(byX.begin(), byX.end(), std::make_pair(x0, -HUGE_VAL)); f != byX.end() && f->first <= x1;
         ++f) {
      const double fx = f->first, fy = f->second;
      const double t = ((fx - ax) * dx + (fy - ay) * dy) / len2;
      if (!(t > 1e-9 && t < 1 - 1e-9)) continue;
      if (std::hypot(ax + t * dx - fx, ay + t * dy - fy) <= kChordSag) at.push_back({k, t, fx, fy});
    }
  }
  if (at.empty()) return false;
  // In the pass's order: each after the record its piece starts at.
  std::sort(at.begin(), at.end(), [](const At& p, const At& q) { return p.k != q.k ? p.k < q.k : p.t < q.t; });
  std::vector<WireNode> out;
  out.reserve(recs.size() + at.size());
  size_t next = 0;
  for (size_t k = 0; k < recs.size(); ++k) {
    out.push_back(recs[k]);
    for (; next < at.size() && at[next].k == k; ++next) {
      const At& f = at[next];
      const WireNode &a = recs[k], &b = recs[k + 1];
      WireNode n{a.lx + f.t * (b.lx - a.lx), a.ly + f.t * (b.ly - a.ly), a.ux + f.t * (b.ux - a.ux), a.uy + f.t * (b.uy - a.uy)};
      (upper ? n.ux : n.lx) = f.x;
      (upper ? n.uy : n.ly) = f.y;
      out.push_back(n);
    }
  }
  recs.swap(out);
  return true;
}

// Records whose both points are this near are one.
constexpr double kSameRecord = 1e-9;

// A wire whose lean differs in length from the usual by more than this leans otherwise.
constexpr double kSameLeanLength = 0.0005;

double LeanOf(const WireNode& n) { return std::hypot(n.ux - n.lx, n.uy - n.ly); }

// The length of the lean most of the records have: the wire's lean where the contour runs on
// undisturbed.
double UsualLean(const std::vector<WireNode>& recs) {
  std::vector<double> leans(recs.size());
  for (size_t k = 0; k < recs.size(); ++k) leans[k] = LeanOf(recs[k]);
  const auto middle = leans.begin() + static_cast<std::ptrdiff_t>(leans.size() / 2);
  std::nth_element(leans.begin(), middle, leans.end());
  return *middle;
}

// Each stretch of the records (first, last) where the face where the part is largest (upper) goes
// across a feature closed there while the other face, paired with it contour element by element,
// went into the feature or stood at a corner of its mouth: the stretch is widened over the records
// beside it whose wire leans otherwise than usual (the other face standing at such a corner while
// this one goes on round its own way, or running to it), as far as `reach` from its ends, and the
// other face then takes this face's points less the wire's lean, taken from the lean at the
// stretch's first record to that at its last by the share of this face's way between them: the
// straight wire cannot enter the feature at any height, and goes across it as it goes beside it.
// `reach` is twice the usual lean and the wire's path (path) on either side. A stretch whose ends
// still lean otherwise is left as it is. True when records changed.
bool FollowAtTheLean(std::vector<WireNode>& recs, const std::vector<std::pair<size_t, size_t>>& stretches, bool upper,
                     double path) {
  const size_t n = recs.size();
  if (stretches.empty() || n < 3) return false;
  const double usual = UsualLean(recs), reach = 2 * usual + path;
  const auto own = [&](size_t k) {
    return upper ? std::make_pair(recs[k].ux, recs[k].uy) : std::make_pair(recs[k].lx, recs[k].ly);
  };
  const auto apart = [&](size_t p, size_t q) {
    return std::hypot(own(p).first - own(q).first, own(p).second - own(q).second);
  };
  const auto otherwise = [&](size_t k) { return std::fabs(LeanOf(recs[k]) - usual) > kSameLeanLength; };
  bool changed = false;
  size_t done = 0;  // records before this belong to a stretch already followed
  for (const auto& [first, last] : stretches) {
    if (first < done || last >= n || last < first) continue;
    size_t a = first, b = last;
    while (a > done && otherwise(a) && apart(a - 1, first) <= reach) --a;
    while (b + 1 < n && otherwise(b) && apart(b + 1, last) <= reach) ++b;
    if (otherwise(a) || otherwise(b) || b < a + 2) continue;
    double length = 0;
    for (size_t k = a; k < b; ++k) length += apart(k, k + 1);
    const double lax = recs[a].ux - recs[a].lx, lay = recs[a].uy - recs[a].ly;
    const double lbx = recs[b].ux - recs[b].lx, lby = recs[b].uy - recs[b].ly;
    double along = 0;
    for (size_t k = a + 1; k < b; ++k) {
      along += apart(k - 1, k);
      const double t = length > 0 ? along / length : 0.0;
      const double lx = lax + (lbx - lax) * t, ly = lay + (lby - lay) * t;
      WireNode& r = recs[k];
      if (upper) {
        r.lx = r.ux - lx, r.ly = r.uy - ly;
      } else {
        r.ux = r.lx + lx, r.uy = r.ly + ly;
      }
    }
    done = b;
    changed = true;
  }
  if (!changed) return false;
  // Records the following made one with the record before them.
  std::vector<WireNode> out;
  out.reserve(n);
  for (const WireNode& r : recs) {
    if (!out.empty() && std::hypot(r.lx - out.back().lx, r.ly - out.back().ly) <= kSameRecord &&
        std::hypot(r.ux - out.back().ux, r.uy - out.back().uy) <= kSameRecord)
      continue;
    out.push_back(r);
  }
  recs.swap(out);
  return true;
}

}  // namespace

struct TaperMouthBridge::Impl {
  std::vector<Piece> face[2];
  std::unique_ptr<MouthFinder> mouths[2];
  // Where the face's contour runs over its own way (the walls of a feature passed each other).
  std::vector<CrossPoint> crossings[2];
  bool closed = false;
  int sideSign = 0;
  bool upperLargest = false;
};

TaperMouthBridge::TaperMouthBridge(const std::vector<Piece>& lower, const std::vector<Piece>& upper, bool closed,
                                   int sideSign, double reach)
    : m_impl(std::make_unique<Impl>()) {
  Impl& m = *m_impl;
  m.closed = closed;
  m.sideSign = sideSign;
  if (sideSign == 0) return;
  double area[2] = {0, 0};
  m.face[0] = lower;
  m.face[1] = upper;
  for (int f = 0; f < 2; ++f) {
    if (m.face[f].size() < 2) continue;
    if (closed) {
      // Counter-clockwise with the wire on the right, or clockwise with it on the left: outside.
      const double twice = Area2(m.face[f]);
      if (!(twice * sideSign > 0) || m.face[f].size() < 3) continue;
      area[f] = std::fabs(twice);
    }
    m.mouths[f] = std::make_unique<MouthFinder>(m.face[f], closed, sideSign, reach);
    m.crossings[f] = ContourCrossings(m.face[f], closed);
  }
  // Round a closed contour the part is largest at the face that holds the more.
  m.upperLargest = area[1] > area[0];
}

TaperMouthBridge::~TaperMouthBridge() = default;

bool TaperMouthBridge::Any(double d, double path) const {
  for (const auto& c : m_impl->crossings)
    if (!c.empty()) return true;
  for (const auto& f : m_impl->mouths)
    if (f && f->Any(d, path)) return true;
  return false;
}

bool TaperMouthBridge::Bridge(std::vector<WireNode>& recs, double dLower, double dUpper, double path) const {
  const Impl& m = *m_impl;
  if (recs.size() < 3) return false;
  // Beside an open contour, the face that stands out towards the wire is where the part is largest.
  const bool upper = m.closed ? m.upperLargest : UpperStandsOut(recs, m.sideSign);
  const double d = upper ? dUpper : dLower;
  if (!(d > 0) || !std::isfinite(d)) return false;
  // Where a feature is closed at this face, the pass offset node by node runs down into it and
  // back over its own way: it goes on from where it crosses it instead.
  std::vector<std::pair<size_t, size_t>> loops;
  const bool cut = CutCrossedLoops(recs, upper, m.crossings[upper], &loops);
  // The other face goes across the feature closed at this face at the wire's lean.
  if (cut) FollowAtTheLean(recs, loops, upper, path > 0 ? path : 2 * d);
  const MouthFinder* mouths = m.mouths[upper].get();
  if (mouths == nullptr || !mouths->Any(d, path)) return cut;
  // The stretch across a mouth: the longest that runs over it, its excursion into the feature
  // between (a face offset node by node whose walls' offsets passed each other runs down the one
  // and back up the other); or one that runs down into the feature (the face's offsets of its
  // walls cut to a point, while the other face entered it), which gives way to the arcs all the
  // same.
  std::vector<RoundedPiece> rounded;
  const auto round = [&](const std::vector<WireNode>& r) {
    const std::vector<Piece> pass = FacePieces(r, upper);
    return mouths->Round(pass, d, rounded, false, path) || mouths->Round(pass, d, rounded, true, path);
  };
  std::vector<WireNode> from;
  if (!round(recs)) {
    // A pass whose offsets of the mouth's walls crossed and were trimmed off at their crossing has
    // no record at the mouth's feet: its records stand on the offset of the arc or wall before the
    // mouth and after it, and a piece of them along an arc misses a foot by the sag of its chord.
    // The feet put on the face as records of their own, the pass is rounded from those.
    from = recs;
    if (!PutFeetOnFace(from, upper, mouths->Feet(d, path)) || !round(from)) return cut;
  }
  const std::vector<WireNode>& base = from.empty() ? recs : from;
  // Each run of arcs is a mouth; a stretch that would run back over one before it is none of a
  // forward pass.
  const std::vector<MouthStretch> stretches = MouthStretches(base, rounded, upper, true);
  if (stretches.empty()) return cut;
  std::vector<WireNode> out = FollowStretches(base, stretches, upper);
  recs.swap(out);
  return true;
}

bool TaperMouthBridge::PushDownSlots(std::vector<WireNode>& recs, double offset) const {
  const Impl& m = *m_impl;
  if (m.sideSign == 0 || recs.size() < 3) return false;
  const bool upper = m.closed ? m.upperLargest : UpperStandsOut(recs, m.sideSign);
  if (m.mouths[upper] == nullptr) return false;
  return PushStretchesDownSlots(recs, upper, m.face[upper], offset);
}

bool TaperMouthBridge::FollowClosedFeatures(std::vector<WireNode>& recs,
                                            const std::vector<std::pair<double, double>>& kept) const {
  const Impl& m = *m_impl;
  // Only beside a part the wire runs outside of (an open contour, or a closed one outside).
  if (m.sideSign == 0 || recs.size() < 3 || (m.mouths[0] == nullptr && m.mouths[1] == nullptr)) return false;
  const bool upper = m.closed ? m.upperLargest : UpperStandsOut(recs, m.sideSign);
  const auto still = [upper](const WireNode& a, const WireNode& b) {
    return upper ? std::hypot(a.ux - b.ux, a.uy - b.uy) <= kStill : std::hypot(a.lx - b.lx, a.ly - b.ly) <= kStill;
  };
  // The kept points by x, so that a stop looks only at those beside it.
  std::vector<std::pair<double, double>> byX(kept);
  std::sort(byX.begin(), byX.end());
  const auto turnsBack = [&](const WireNode& n) {
    const double x = upper ? n.ux : n.lx, y = upper ? n.uy : n.ly;
    for (auto k = std::lower_bound(byX.begin(), byX.end(), std::make_pair(x - kWirePathFit, -HUGE_VAL));
         k != byX.end() && k->first <= x + kWirePathFit; ++k)
      if (std::hypot(x - k->first, y - k->second) <= kWirePathFit) return true;
    return false;
  };
  bool cut = false;
  // A closed pass that starts inside such a feature (a closed contour drawn from a point of its
  // walls or floor) stands on one point at its end and again at its start: one stop across the
  // closure. The pass then starts where the stop ends, the other face going across from where it
  // begins.
  const size_t n = recs.size();
  const auto same = [](const WireNode& a, const WireNode& b) {
    return std::hypot(a.lx - b.lx, a.ly - b.ly) <= kStill && std::hypot(a.ux - b.ux, a.uy - b.uy) <= kStill;
  };
  if (m.closed && same(recs.front(), recs.back()) && !turnsBack(recs.front())) {
    size_t j0 = 0, i1 = n - 1;
    while (j0 + 1 < n && still(recs[j0 + 1], recs.front())) ++j0;
    while (i1 > j0 && still(recs[i1 - 1], recs.back())) --i1;
    if (j0 > 0 && i1 + 1 < n && j0 < i1) {
      std::vector<WireNode> rotated(recs.begin() + static_cast<std::ptrdiff_t>(j0),
                                    recs.begin() + static_cast<std::ptrdiff_t>(i1) + 1);
      rotated.push_back(recs[j0]);
      recs.swap(rotated);
      cut = true;
    }
  }
  std::vector<WireNode> out;
  out.reserve(recs.size());
  bool left = false;
  // The stops gone across: their first and last records as returned.
  std::vector<std::pair<size_t, size_t>> across;
  for (size_t i = 0; i < recs.size();) {
    size_t j = i;
    while (j + 1 < recs.size() && still(recs[j + 1], recs[i])) ++j;
    if (j > i + 1 && turnsBack(recs[i])) {
      out.insert(out.end(), recs.begin() + static_cast<std::ptrdiff_t>(i),
                 recs.begin() + static_cast<std::ptrdiff_t>(j) + 1);
      i = j + 1;
      continue;
    }
    out.push_back(recs[i]);
    if (j > i) out.push_back(recs[j]);
    if (j > i + 1) across.push_back({out.size() - 2, out.size() - 1});
    left = left || j > i + 1;
    i = j + 1;
  }
  if (left) {
    recs.swap(out);
    // The other face goes across the feature at the wire's lean, also where it stood at a corner
    // of its mouth beside the stop.
    FollowAtTheLean(recs, across, upper, 0);
  }
  return cut || left;
}

}  // namespace passclear
