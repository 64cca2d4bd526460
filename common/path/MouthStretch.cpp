#include "common/path/MouthStretch.h"

#include <algorithm>
#include <cmath>

namespace passclear {

namespace {

// The chords of an arc about a mouth's corner need come no nearer it than this.
constexpr double kChordSag = 0.0001;
// Records whose both points are this near are one.
constexpr double kSameRecord = 1e-9;

StretchPoint FaceOf(const WireNode& n, bool upper) { return upper ? StretchPoint{n.ux, n.uy} : StretchPoint{n.lx, n.ly}; }

double Dist(const StretchPoint& a, const StretchPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The point at share t of the way from record k to record k + 1 on one face.
StretchPoint Between(const std::vector<WireNode>& recs, size_t k, double t, bool upper) {
  const StretchPoint a = FaceOf(recs[k], upper);
  if (k + 1 >= recs.size()) return a;
  const StretchPoint b = FaceOf(recs[k + 1], upper);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// How far the face stands from the other one at share t of the way from record k to k + 1: the
// wire's lean there.
StretchPoint LeanAt(const std::vector<WireNode>& recs, size_t k, double t, bool upper) {
  const StretchPoint own = Between(recs, k, t, upper), other = Between(recs, k, t, !upper);
  return {own.x - other.x, own.y - other.y};
}

// The share of the piece from record k to k + 1 on the face at which it is nearest p.
double ShareOf(const std::vector<WireNode>& recs, size_t k, const StretchPoint& p, bool upper) {
  if (k + 1 >= recs.size()) return 0;
  const StretchPoint a = FaceOf(recs[k], upper), b = FaceOf(recs[k + 1], upper);
  const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
  return l2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / l2, 0.0, 1.0) : 1.0;
}

// The points of an arc as chords, its start left out: as many as bring the chords within kChordSag
// of the arc. Inner points stand out by half a chord's sagitta, so that the chords run as far
// inside the circle as their points stand out of it.
void ArcPoints(const Piece& arc, std::vector<StretchPoint>& out) {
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

// The records over the stretch with the other face going round its own corners (FollowStretches):
// false, `out` undefined, where an arc's corner has none at the other face or the other face would
// step back across the mouth.
bool AboutOwnCorners(const MouthStretch& s, bool upper, const OtherCorner& corners, std::vector<WireNode>& out) {
  out.clear();
  if (s.arcs.empty() || s.arcs.front().first != 0) return false;
  StretchPoint last, lastCorner;
  for (size_t j = 0; j < s.arcs.size(); ++j) {
    const StretchArc& a = s.arcs[j];
    StretchPoint corner;
    double ratio = 1;
    if (!corners(a.cx, a.cy, corner.x, corner.y, ratio)) return false;
    const size_t end = j + 1 < s.arcs.size() ? s.arcs[j + 1].first : s.points.size();
    // An arc after the first starts where the one before ended: the other face steps there from
    // the circle about the corner before to the circle about this one.
    const size_t begin = j == 0 ? 0 : a.first - 1;
    if (end > s.points.size() || begin >= end) return false;
    for (size_t k = begin; k < end; ++k) {
      const StretchPoint own = s.points[k];
      const StretchPoint other{corner.x + ratio * (own.x - a.cx), corner.y + ratio * (own.y - a.cy)};
      if (j > 0 && k == begin &&
          (other.x - last.x) * (corner.x - lastCorner.x) + (other.y - last.y) * (corner.y - lastCorner.y) < 0)
        return false;
      out.push_back(upper ? WireNode{other.x, other.y, own.x, own.y} : WireNode{own.x, own.y, other.x, other.y});
      last = other;
    }
    lastCorner = corner;
  }
  return true;
}

}  // namespace

std::vector<Piece> FacePieces(const std::vector<WireNode>& recs, bool upper) {
  std::vector<Piece> pass;
  pass.reserve(recs.size());
  for (size_t k = 0; k + 1 < recs.size(); ++k) {
    const StretchPoint a = FaceOf(recs[k], upper), b = FaceOf(recs[k + 1], upper);
    pass.push_back(Piece::Line(a.x, a.y, b.x, b.y));
  }
  return pass;
}

std::vector<MouthStretch> MouthStretches(const std::vector<WireNode>& recs, const std::vector<RoundedPiece>& rounded,
                                         bool upper, bool forwardOnly) {
  std::vector<MouthStretch> stretches;
  size_t before = 0;  // the piece of the pass the last piece kept came from
  for (size_t i = 0; i < rounded.size();) {
    if (rounded[i].from >= 0) {
      before = static_cast<size_t>(rounded[i++].from);
      continue;
    }
    MouthStretch s;
    const Piece& first = rounded[i].piece;
    const StretchPoint footB{first.ax, first.ay};
    s.kb = before;
    s.tb = ShareOf(recs, s.kb, footB, upper);
    s.points.push_back(footB);
    for (; i < rounded.size() && rounded[i].from < 0; ++i) {
      s.arcs.push_back({rounded[i].piece.cx, rounded[i].piece.cy, s.arcs.empty() ? 0 : s.points.size()});
      ArcPoints(rounded[i].piece, s.points);
    }
    s.ka = i < rounded.size() ? static_cast<size_t>(rounded[i].from) : recs.size() - 2;
    s.ta = ShareOf(recs, s.ka, s.points.back(), upper);
    if (forwardOnly) {
      if (!stretches.empty() && (s.kb < stretches.back().ka ||
                                 (s.kb == stretches.back().ka && s.tb < stretches.back().ta)))
        continue;
      if (s.ka < s.kb || (s.ka == s.kb && s.ta < s.tb)) continue;
    }
    stretches.push_back(std::move(s));
  }
  return stretches;
}

std::vector<WireNode> FollowStretches(const std::vector<WireNode>& recs, const std::vector<MouthStretch>& stretches,
                                      bool upper, std::vector<long>* from, const OtherCorner* corners) {
  size_t added = 0;
  for (const MouthStretch& st : stretches) added += st.points.size();
  std::vector<WireNode> out;
  out.reserve(recs.size() + added);
  if (from != nullptr) {
    from->clear();
    from->reserve(recs.size() + added);
  }
  auto add = [&](const WireNode& r, long source) {
    if (!out.empty()) {
      const WireNode& b = out.back();
      if (std::hypot(r.lx - b.lx, r.ly - b.ly) <= kSameRecord && std::hypot(r.ux - b.ux, r.uy - b.uy) <= kSameRecord)
        return;
    }
    out.push_back(r);
    if (from != nullptr) from->push_back(source);
  };
  size_t next = 0;
  std::vector<WireNode> round;
  for (const MouthStretch& s : stretches) {
    for (; next <= s.kb; ++next) add(recs[next], static_cast<long>(next));
    if (corners != nullptr && *corners && AboutOwnCorners(s, upper, *corners, round)) {
      for (const WireNode& r : round) add(r, -1);
      next = std::max(next, s.ka + 1);
      continue;
    }
    const StretchPoint leanB = LeanAt(recs, s.kb, s.tb, upper), leanA = LeanAt(recs, s.ka, s.ta, upper);
    double length = 0;
    for (size_t k = 1; k < s.points.size(); ++k) length += Dist(s.points[k], s.points[k - 1]);
    double along = 0;
    for (size_t k = 0; k < s.points.size(); ++k) {
      if (k > 0) along += Dist(s.points[k], s.points[k - 1]);
      const double t = length > 0 ? along / length : 0.0;
      const StretchPoint own = s.points[k];
      const StretchPoint other{own.x - leanB.x - (leanA.x - leanB.x) * t,
                               own.y - leanB.y - (leanA.y - leanB.y) * t};
      const StretchPoint& up = upper ? own : other;
      const StretchPoint& lo = upper ? other : own;
      add(WireNode{lo.x, lo.y, up.x, up.y}, -1);
    }
    // The records the stretch replaced.
    next = std::max(next, s.ka + 1);
  }
  for (; next < recs.size(); ++next) add(recs[next], static_cast<long>(next));
  return out;
}

}  // namespace passclear
