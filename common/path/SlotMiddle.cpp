#include "common/path/SlotMiddle.h"

#include <algorithm>
#include <cmath>

#include "common/path/PartWidth.h"

namespace passclear {

namespace {

// How finely the way down a slot's middle is laid out at the face: in steps of the pass's offset
// over this (their chords round a corner of the slot's mouth stand within a tenth of a
// micrometre of the offset), the steps along one line merged again.
constexpr double kSlotSteps = 16;
// How far the way down a slot's middle may come nearer the contour than the pass's offset: the
// chords of those steps, far below a micrometre, so that a slot a micrometre narrower than the
// pass's path is not entered.
constexpr double kSlotChord = 1e-4;
// Records of the way down a slot's middle this near the line between their neighbours, at both
// faces, are one step.
constexpr double kSlotStraight = 1e-9;
// Points nearer each other than this are one.
constexpr double kSamePoint = 1e-9;

struct P {
  double x, y;
};
P At(const WireNode& r, bool upper) { return upper ? P{r.ux, r.uy} : P{r.lx, r.ly}; }
double Dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The distance from p to the line through a and b (to a where they are one point).
double OffLine(P a, P b, P p) {
  const double len = Dist(a, b);
  if (!(len > kSamePoint)) return Dist(p, a);
  return std::fabs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len;
}

// The face's points as lines, from record `from` to record `to`.
std::vector<Piece> FaceLines(const std::vector<WireNode>& recs, size_t from, size_t to, bool upper) {
  std::vector<Piece> out;
  for (size_t i = from; i < to; ++i) {
    const P a = At(recs[i], upper), b = At(recs[i + 1], upper);
    if (Dist(a, b) > kSamePoint) out.push_back(Piece::Line(a.x, a.y, b.x, b.y));
  }
  return out;
}

}  // namespace

bool PushedDownSlot(const std::vector<WireNode>& recs, size_t before, size_t after, bool upper,
                    const std::vector<Piece>& face, double offset, std::vector<LaidRecord>& way) {
  way.clear();
  if (!(offset > 0) || face.empty() || after >= recs.size() || after < before + 2) return false;
  // The contour's pieces within twice the offset of the way's box.
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (size_t k = before; k <= after; ++k) {
    const P p = At(recs[k], upper);
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  x0 -= 2 * offset, x1 += 2 * offset, y0 -= 2 * offset, y1 += 2 * offset;
  std::vector<Piece> near;
  for (const Piece& q : face) {
    const double g = q.arc ? q.r : 0.0;
    if (std::max(q.ax, q.bx) + g >= x0 && std::min(q.ax, q.bx) - g <= x1 && std::max(q.ay, q.by) + g >= y0 &&
        std::min(q.ay, q.by) - g <= y1)
      near.push_back(q);
  }
  if (near.empty()) return false;
  bool moved = false;
  const double step = offset / kSlotSteps;
  // The points laid out, the face's moved; the last is the record `after`, left as it is.
  std::vector<LaidRecord> laid;
  for (size_t k = before; k < after; ++k) {
    const WireNode &a = recs[k], &b = recs[k + 1];
    const double len = Dist(At(a, upper), At(b, upper));
    const size_t n = std::max<size_t>(1, static_cast<size_t>(std::ceil(len / step)));
    for (size_t m = 1; m <= n; ++m) {
      const double t = static_cast<double>(m) / static_cast<double>(n);
      LaidRecord r{m == n ? k + 1 : k, m == n ? b : a};
      if (m < n) {
        r.at.ux = a.ux + t * (b.ux - a.ux);
        r.at.uy = a.uy + t * (b.uy - a.uy);
        r.at.lx = a.lx + t * (b.lx - a.lx);
        r.at.ly = a.ly + t * (b.ly - a.ly);
      }
      if (k + 1 == after && m == n) {
        laid.push_back(r);
        break;
      }
      const P p = At(r.at, upper);
      double nx, ny;
      const double best = NearestOnAll(near, p.x, p.y, nx, ny);
      if (!(best > kSamePoint)) return false;
      if (best < offset) {
        (upper ? r.at.ux : r.at.lx) = nx + (p.x - nx) * offset / best;
        (upper ? r.at.uy : r.at.ly) = ny + (p.y - ny) * offset / best;
        moved = true;
      }
      laid.push_back(r);
    }
  }
  if (!moved) return false;
  // The steps along one line at both faces merged; the way held to the contour.
  std::vector<LaidRecord> kept;
  kept.push_back({before, recs[before]});
  for (size_t i = 0; i + 1 < laid.size(); ++i) {
    const WireNode &a = kept.back().at, &p = laid[i].at, &b = laid[i + 1].at;
    if (OffLine(At(a, true), At(b, true), At(p, true)) <= kSlotStraight &&
        OffLine(At(a, false), At(b, false), At(p, false)) <= kSlotStraight)
      continue;
    kept.push_back(laid[i]);
  }
  kept.push_back(laid.back());
  std::vector<Piece> loop;
  loop.reserve(kept.size());
  for (size_t i = 0; i + 1 < kept.size(); ++i) {
    const P a = At(kept[i].at, upper), b = At(kept[i + 1].at, upper);
    if (Dist(a, b) > kSamePoint) loop.push_back(Piece::Line(a.x, a.y, b.x, b.y));
  }
  if (loop.empty()) return false;
  ContourClearance clearance(near, offset);
  if (clearance.Check(loop, false, offset, kSlotChord, false).fault != Fault::None) return false;
  way.assign(kept.begin() + 1, kept.end() - 1);
  return true;
}

bool PushStretchesDownSlots(std::vector<WireNode>& recs, bool upper, const std::vector<Piece>& face, double offset) {
  if (!(offset > 0) || face.empty() || recs.size() < 3) return false;
  // Most passes keep the offset everywhere: one look over the whole face first.
  {
    ContourClearance clearance(face, offset);
    const std::vector<Piece> lines = FaceLines(recs, 0, recs.size() - 1, upper);
    if (lines.empty() || clearance.Check(lines, false, offset, kSlotChord, false).fault == Fault::None) return false;
  }
  bool mended = false;
  std::vector<LaidRecord> way;
  // Whether record k stands nearer the face's contour than the offset.
  auto tooNear = [&](size_t k) {
    const P q = At(recs[k], upper);
    double nx, ny;
    return NearestOnAll(face, q.x, q.y, nx, ny) < offset - kSlotChord;
  };
  for (size_t i = 1; i + 1 < recs.size(); ++i) {
    if (!tooNear(i)) continue;
    size_t j = i;
    while (j + 2 < recs.size() && tooNear(j + 1)) ++j;
    if (PushedDownSlot(recs, i - 1, j + 1, upper, face, offset, way)) {
      std::vector<WireNode> points;
      points.reserve(way.size());
      for (const LaidRecord& r : way) points.push_back(r.at);
      recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(i), recs.begin() + static_cast<std::ptrdiff_t>(j) + 1);
      recs.insert(recs.begin() + static_cast<std::ptrdiff_t>(i), points.begin(), points.end());
      i += points.size();
      mended = true;
    } else {
      i = j + 1;
    }
  }
  return mended;
}

}  // namespace passclear
