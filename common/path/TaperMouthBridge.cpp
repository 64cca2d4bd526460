#include "common/path/TaperMouthBridge.h"

#include <algorithm>
#include <cmath>

#include "common/path/MouthRounding.h"

namespace passclear {

namespace {

// The chords of an arc about a mouth's corner need come no nearer it than this.
constexpr double kChordSag = 0.0001;
// Records whose both points are this near are one.
constexpr double kSameRecord = 1e-9;

struct Pt {
  double x = 0, y = 0;
};

Pt FaceOf(const WireNode& n, bool upper) { return upper ? Pt{n.ux, n.uy} : Pt{n.lx, n.ly}; }

double Dist(const Pt& a, const Pt& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Twice the area a ring of pieces holds, counter-clockwise positive: the chords' and the
// segments' of its arcs.
double TwiceArea(const std::vector<Piece>& ring) {
  double a = 0;
  for (const Piece& p : ring) {
    a += p.ax * p.by - p.ay * p.bx;
    if (p.arc) a += p.r * p.r * (p.sweep - std::sin(p.sweep));
  }
  return a;
}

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

// The point at share t of the way from record k to record k + 1 on one face.
Pt Between(const std::vector<WireNode>& recs, size_t k, double t, bool upper) {
  const Pt a = FaceOf(recs[k], upper);
  if (k + 1 >= recs.size()) return a;
  const Pt b = FaceOf(recs[k + 1], upper);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// How far the face stands from the other one at share t of the way from record k to k + 1.
Pt LeanAt(const std::vector<WireNode>& recs, size_t k, double t, bool upper) {
  const Pt own = Between(recs, k, t, upper), other = Between(recs, k, t, !upper);
  return {own.x - other.x, own.y - other.y};
}

// The share of the piece from record k to k + 1 on the face at which it is nearest p.
double ShareOf(const std::vector<WireNode>& recs, size_t k, const Pt& p, bool upper) {
  if (k + 1 >= recs.size()) return 0;
  const Pt a = FaceOf(recs[k], upper), b = FaceOf(recs[k + 1], upper);
  const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
  return l2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / l2, 0.0, 1.0) : 1.0;
}

// The points of an arc as chords, its start left out: as many as bring the chords within kChordSag
// of the arc. Inner points stand out by half a chord's sagitta, so that the chords run as far
// inside the circle as their points stand out of it.
void ArcPoints(const Piece& arc, std::vector<Pt>& out) {
  const double sweep = std::fabs(arc.sweep);
  const double step = 2 * std::acos(std::max(-1.0, 1 - kChordSag / arc.r));
  const int n = std::max(1, static_cast<int>(std::ceil(sweep / step)));
  const double sag = arc.r * (1 - std::cos(sweep / n / 2)), r = arc.r + sag / 2;
  for (int i = 1; i < n; ++i) {
    const double a = arc.a0 + arc.sweep * i / n;
    out.push_back({arc.cx + r * std::cos(a), arc.cy + r * std::sin(a)});
  }
  out.push_back({arc.bx, arc.by});
}

// A stretch of the records that gives way: from share tb of the piece after record kb to share ta
// of the piece after record ka, and the face's new points over it (from the first foot to the
// second).
struct Stretch {
  size_t kb = 0, ka = 0;
  double tb = 0, ta = 0;
  std::vector<Pt> points;
};

}  // namespace

struct TaperMouthBridge::Impl {
  std::vector<Piece> face[2];
  std::unique_ptr<MouthFinder> mouths[2];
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
      const double twice = TwiceArea(m.face[f]);
      if (!(twice * sideSign > 0) || m.face[f].size() < 3) continue;
      area[f] = std::fabs(twice);
    }
    m.mouths[f] = std::make_unique<MouthFinder>(m.face[f], closed, sideSign, reach);
  }
  // Round a closed contour the part is largest at the face that holds the more.
  m.upperLargest = area[1] > area[0];
}

TaperMouthBridge::~TaperMouthBridge() = default;

bool TaperMouthBridge::Any(double d) const {
  for (const auto& f : m_impl->mouths)
    if (f && f->Any(d)) return true;
  return false;
}

bool TaperMouthBridge::Bridge(std::vector<WireNode>& recs, double dLower, double dUpper) const {
  const Impl& m = *m_impl;
  if (recs.size() < 3) return false;
  // Beside an open contour, the face that stands out towards the wire is where the part is largest.
  const bool upper = m.closed ? m.upperLargest : UpperStandsOut(recs, m.sideSign);
  const double d = upper ? dUpper : dLower;
  if (!(d > 0) || !std::isfinite(d)) return false;
  const MouthFinder* mouths = m.mouths[upper].get();
  if (mouths == nullptr || !mouths->Any(d)) return false;
  std::vector<Piece> pass;
  pass.reserve(recs.size());
  for (size_t k = 0; k + 1 < recs.size(); ++k) {
    const Pt a = FaceOf(recs[k], upper), b = FaceOf(recs[k + 1], upper);
    pass.push_back(Piece::Line(a.x, a.y, b.x, b.y));
  }
  // The stretch across a mouth: the longest that runs over it, its excursion into the feature
  // between (a face offset node by node whose walls' offsets passed each other runs down the one
  // and back up the other); or one that runs down into the feature (the face's offsets of its
  // walls cut to a point, while the other face entered it), which gives way to the arcs all the
  // same.
  std::vector<RoundedPiece> rounded;
  if (!mouths->Round(pass, d, rounded, false) && !mouths->Round(pass, d, rounded, true)) return false;
  // Each run of arcs is a mouth: the pieces of the pass on either side of it hold its feet.
  std::vector<Stretch> stretches;
  size_t before = 0;  // the piece of the pass the last piece kept came from
  for (size_t i = 0; i < rounded.size();) {
    if (rounded[i].from >= 0) {
      before = static_cast<size_t>(rounded[i++].from);
      continue;
    }
    Stretch s;
    const Piece& first = rounded[i].piece;
    const Pt footB{first.ax, first.ay};
    s.kb = before;
    s.tb = ShareOf(recs, s.kb, footB, upper);
    s.points.push_back(footB);
    for (; i < rounded.size() && rounded[i].from < 0; ++i) ArcPoints(rounded[i].piece, s.points);
    s.ka = i < rounded.size() ? static_cast<size_t>(rounded[i].from) : recs.size() - 2;
    s.ta = ShareOf(recs, s.ka, s.points.back(), upper);
    // A stretch that would run back over one before it is none of a forward pass.
    if (!stretches.empty() && (s.kb < stretches.back().ka ||
                               (s.kb == stretches.back().ka && s.tb < stretches.back().ta)))
      continue;
    if (s.ka < s.kb || (s.ka == s.kb && s.ta < s.tb)) continue;
    stretches.push_back(std::move(s));
  }
  if (stretches.empty()) return false;
  size_t added = 0;
  for (const Stretch& st : stretches) added += st.points.size();
  std::vector<WireNode> out;
  out.reserve(recs.size() + added);
  auto add = [&](const WireNode& r) {
    if (!out.empty()) {
      const WireNode& b = out.back();
      if (std::hypot(r.lx - b.lx, r.ly - b.ly) <= kSameRecord && std::hypot(r.ux - b.ux, r.uy - b.uy) <= kSameRecord)
        return;
    }
    out.push_back(r);
  };
  size_t next = 0;
  for (const Stretch& s : stretches) {
    for (; next <= s.kb; ++next) add(recs[next]);
    const Pt leanB = LeanAt(recs, s.kb, s.tb, upper), leanA = LeanAt(recs, s.ka, s.ta, upper);
    double length = 0;
    for (size_t k = 1; k < s.points.size(); ++k) length += Dist(s.points[k], s.points[k - 1]);
    double along = 0;
    for (size_t k = 0; k < s.points.size(); ++k) {
      if (k > 0) along += Dist(s.points[k], s.points[k - 1]);
      const double t = length > 0 ? along / length : 0.0;
      const Pt own = s.points[k];
      const Pt other{own.x - leanB.x - (leanA.x - leanB.x) * t, own.y - leanB.y - (leanA.y - leanB.y) * t};
      const Pt& up = upper ? own : other;
      const Pt& lo = upper ? other : own;
      add(WireNode{lo.x, lo.y, up.x, up.y});
    }
    // The records the stretch replaced.
    next = std::max(next, s.ka + 1);
  }
  for (; next < recs.size(); ++next) add(recs[next]);
  recs.swap(out);
  return true;
}

}  // namespace passclear
