// The taper engine's faces across the mouths of features narrower than the wire's path. A face is
// made node by node: where a slot's walls stand nearer each other than twice the face's
// compensation their offsets cross and the face runs down into the slot, cutting into its walls.
// The wire is straight: it enters a feature only where it fits at every height, and the part's
// features are narrowest at the face where the part is largest. That face goes over the circles
// of its compensation about the mouth's two corners, down to where they cross
// (common/path/MouthRounding.h), and the other face follows it over the same records, the wire
// keeping the lean it has beside the feature; where the feature is narrower than the path at the
// other face as well, that face goes straight across its own mouth from foot to foot. Where a face a constant taper derived has a slot narrower than twice the
// lean, the slot's moved walls cross before the face is compensated: the face's loop past the
// crossing is cut, the other face standing still meanwhile. Loops are cut first, so that a face
// whose walls' offsets touch the line over the mouth runs straight across it before its mouth is
// rounded.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "common/path/MouthRounding.h"
#include "common/path/MouthStretch.h"
#include "common/path/PartWidth.h"
#include "common/path/SlotMiddle.h"
#include "common/path/WirePathFit.h"
#include "standalone/path/NcTaperChain.h"

namespace {

typedef CAcGeTaperNode Node;

// Contour points nearer each other than this are one.
constexpr double kSamePoint = 1e-9;
// A face closes when its ends meet within this.
constexpr double kClosed = 0.001;
// Leans of one relative size give one compensation at the face.
constexpr double kSameLean = 1e-9;
// The faces' pieces at a corner run alike within this sine.
constexpr double kAlike = 1e-9;
// Records whose both points are this near are one.
constexpr double kSameRecord = 1e-9;
// Leans of the wire that differ in length by no more than this are one.
constexpr double kSameLeanLength = 0.0005;
// A face that moves less than this share of what the other face moves from one record to the
// next stands still there.
constexpr double kStandShare = 0.01;
// A face that turns by this many radians over the faces' stops goes round a corner there.
constexpr double kStepTurn = 0.5;
// Pieces of a face are parallel within this sine; they meet within this share beyond their ends
// (one's end on the other).
constexpr double kCrossParallel = 1e-9;
constexpr double kCrossShare = 1e-9;
// A following face that turns off this far towards the part under a ruling face standing still
// runs into a feature.
constexpr double kFeatureDepth = 1e-6;
// The wire down a slot the pass's path fits stands nearer a wall than the pass's offset by no more
// than this: nothing nearer than the compensation less 2 micrometres.
constexpr double kFitLean = 0.002;
// The record nearest a mouth's foot stands at it within this: the feet are found on the offsets
// of the contour's pieces, the records of a face along an arc's chords on the arc's offset.
constexpr double kFootOnFace = 0.002;
// Lines of a face that cross farther than this many leans of the wire from where the lean alone
// puts the point run along each other: their crossing is rounding noise.
constexpr double kFarCorner = 20;

// The fields of one face.
struct Face {
  CAcGePoint2d Node::*pt;
  double Node::*fIn;
  double Node::*fOut;
  CAcGeVector2d Node::*nIn;
  CAcGeVector2d Node::*nOut;
  bool upper;
};
const Face kLowerFace = {&Node::m_ptLower, &Node::m_doLowerFactorIn, &Node::m_doLowerFactorOut,
                         &Node::m_vLowerNormalIn, &Node::m_vLowerNormalOut, false};
const Face kUpperFace = {&Node::m_ptUpper, &Node::m_doUpperFactorIn, &Node::m_doUpperFactorOut,
                         &Node::m_vUpperNormalIn, &Node::m_vUpperNormalOut, true};

bool Present(const CAcGeVector2d& v) { return std::fabs(v.x) + std::fabs(v.y) > 0.5; }

CAcGePoint2d PointOf(const CNcTrack4AxisNode& r, bool upper) {
  return upper ? CAcGePoint2d(r.m_doUpperX, r.m_doUpperY) : CAcGePoint2d(r.m_doLowerX, r.m_doLowerY);
}

// The face's contour as pieces: a closed ring the wire goes round outside (`closed`), or an open
// run the wire goes along on its side; false for fewer than two pieces, or a closed ring the wire
// runs inside (a neck of a hole cut inside splits its scrap: that stays for the check to name).
// areaOut is the area a closed ring holds.
bool FaceContour(const std::vector<Node*>& nodes, const Face& f, int sideSign, std::vector<passclear::Piece>& ring,
                 bool& closed, double& areaOut) {
  ring.clear();
  areaOut = 0;
  if (nodes.size() < 3) return false;
  closed = (nodes.front()->*f.pt).DistanceTo(nodes.back()->*f.pt) <= kClosed;
  ring.reserve(nodes.size());
  // Each node that is not one point with the one before begins a piece; the last of a ring runs
  // back to the first node.
  double area = 0;
  const CAcGePoint2d* at = &(nodes.front()->*f.pt);
  for (size_t i = 1; i < nodes.size(); ++i) {
    const CAcGePoint2d& to = closed && i + 1 == nodes.size() ? nodes.front()->*f.pt : nodes[i]->*f.pt;
    if (to.DistanceTo(*at) <= kSamePoint) continue;
    ring.push_back(passclear::Piece::Line(at->x, at->y, to.x, to.y));
    area += at->x * to.y - at->y * to.x;
    at = &to;
  }
  if (!closed) return ring.size() >= 2;
  areaOut = std::fabs(area) / 2;
  // Counter-clockwise with the wire on the right, or clockwise with it on the left: outside.
  return nodes.size() >= 4 && ring.size() >= 3 && area * sideSign > 0;
}

// Whether the upper face stands out towards the wire's side of the lower one, along the contour
// on the whole: the part then grows upwards.
bool UpperStandsOut(const std::vector<Node*>& nodes, int sideSign) {
  double out = 0;
  for (size_t i = 0; i + 1 < nodes.size(); ++i) {
    const CAcGePoint2d &a = nodes[i]->m_ptLower, &b = nodes[i + 1]->m_ptLower;
    // The normal towards the wire, as long as the piece.
    const double nx = sideSign * (b.y - a.y), ny = -sideSign * (b.x - a.x);
    const double lx = (nodes[i]->m_ptUpper.x - a.x + nodes[i + 1]->m_ptUpper.x - b.x) / 2;
    const double ly = (nodes[i]->m_ptUpper.y - a.y + nodes[i + 1]->m_ptUpper.y - b.y) / 2;
    out += lx * nx + ly * ny;
  }
  return out > 0;
}

// The compensations the face runs at: the offset over each different lean of the wire across a
// segment (a variable taper's face may run at as many as it has segments).
std::vector<double> FaceCompensations(const std::vector<Node*>& nodes, const Face& f, double offset) {
  std::vector<double> factors;
  for (const Node* n : nodes) {
    if (Present(n->*f.nIn)) factors.push_back(n->*f.fIn);
    if (Present(n->*f.nOut)) factors.push_back(n->*f.fOut);
  }
  std::sort(factors.begin(), factors.end());
  std::vector<double> out;
  double last = 0;
  for (double k : factors) {
    if (!(std::isfinite(k) && k > 0) || k - last <= kSameLean * k) continue;
    last = k;
    out.push_back(k * offset);
  }
  return out;
}

// Where the face's compensation stands off further than the pass's offset (a wire kept square to
// its offset leans across the walls), the wire down a slot as wide as the pass's path keeps
// `beside` (twice the offset less the face's compensation) from the wall it does not run along:
// that, but no nearer than the offset less kFitLean. 0 for no offset.
double FitsBeside(double offset, double beside) {
  return offset > 0 ? std::max(beside, offset - kFitLean) : 0.0;
}

// The other face's corner that a corner of the face (a contour node's point there) moved to, for
// the other face to go round over a mouth the face bridges (passclear::FollowStretches): the
// nodes' point at the other face, where every node at that corner has the same one there and the
// faces' pieces into and out of the corner run alike, as a constant taper's do (the other face's
// compensation then in the ratio of the faces' factors).
class OtherFaceCorners {
public:
  OtherFaceCorners(const std::vector<Node*>& nodes, const Face& face, const Face& other)
      : m_nodes(nodes), m_face(face), m_other(other) {}
  bool Find(double cx, double cy, double& ox, double& oy, double& ratio) {
    if (m_byX.empty()) {
      m_byX.resize(m_nodes.size());
      for (size_t i = 0; i < m_nodes.size(); ++i) m_byX[i] = i;
      std::sort(m_byX.begin(), m_byX.end(),
                [&](size_t a, size_t b) { return (m_nodes[a]->*m_face.pt).x < (m_nodes[b]->*m_face.pt).x; });
    }
    const CAcGePoint2d at(cx, cy);
    auto lo = std::lower_bound(m_byX.begin(), m_byX.end(), cx - kSamePoint,
                               [&](size_t i, double x) { return (m_nodes[i]->*m_face.pt).x < x; });
    const Node* corner = nullptr;
    for (; lo != m_byX.end() && (m_nodes[*lo]->*m_face.pt).x <= cx + kSamePoint; ++lo) {
      const Node* n = m_nodes[*lo];
      if ((n->*m_face.pt).DistanceTo(at) > kSamePoint) continue;
      if (corner != nullptr && (corner->*m_other.pt).DistanceTo(n->*m_other.pt) > kSamePoint) return false;
      if (corner == nullptr) corner = n;
    }
    if (corner == nullptr) return false;
    // The faces' pieces on either side of the corner, where there are any, run alike.
    bool any = false;
    for (const bool in : {true, false}) {
      const CAcGeVector2d& nf = corner->*(in ? m_face.nIn : m_face.nOut);
      const CAcGeVector2d& no = corner->*(in ? m_other.nIn : m_other.nOut);
      if (Present(nf) != Present(no)) return false;
      if (!Present(nf)) continue;
      if (std::fabs(nf.x * no.y - nf.y * no.x) > kAlike || nf.x * no.x + nf.y * no.y <= 0) return false;
      const double ff = corner->*(in ? m_face.fIn : m_face.fOut), fo = corner->*(in ? m_other.fIn : m_other.fOut);
      if (!(std::isfinite(ff) && std::isfinite(fo) && ff > 0 && fo > 0)) return false;
      if (any && std::fabs(fo / ff - ratio) > kSameLean * ratio) return false;
      ratio = fo / ff;
      any = true;
    }
    if (!any) return false;
    ox = (corner->*m_other.pt).x, oy = (corner->*m_other.pt).y;
    return true;
  }

private:
  const std::vector<Node*>& m_nodes;
  const Face& m_face;
  const Face& m_other;
  std::vector<size_t> m_byX;
};

// Beside a feature wider at the other face than at this one, the other face's records turn
// towards that face's own mouth: it stands at a corner there while this face moves on, or runs
// to it at a lean of another length than the wire has where the contour runs on undisturbed (the
// length most of the records lean). The wire that goes across the mouth at this face turns into
// the feature at neither face, so a bridged stretch takes in the records about its feet that lean
// otherwise, as far as twice the lean and the wire's path from the foot: this face keeps its
// points there and the other face follows them at the lean of the first record beyond (and of
// the first after it, at its end). A stretch is not widened over the records of another.
void WidenOverTurnedFeet(const std::vector<passclear::WireNode>& wire, std::vector<passclear::MouthStretch>& stretches,
                         bool upper, double path) {
  if (stretches.empty() || wire.size() < 3) return;
  auto own = [&](size_t k) {
    return upper ? passclear::StretchPoint{wire[k].ux, wire[k].uy} : passclear::StretchPoint{wire[k].lx, wire[k].ly};
  };
  auto lean = [&](size_t k) { return std::hypot(wire[k].ux - wire[k].lx, wire[k].uy - wire[k].ly); };
  std::vector<double> leans(wire.size());
  for (size_t k = 0; k < wire.size(); ++k) leans[k] = lean(k);
  std::nth_element(leans.begin(), leans.begin() + static_cast<std::ptrdiff_t>(leans.size() / 2), leans.end());
  const double usual = leans[leans.size() / 2];
  const double reach = 2 * usual + path;
  auto dist = [](const passclear::StretchPoint& a, const passclear::StretchPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
  };
  // Whether record k leans otherwise than usual, near enough the foot to have turned to the mouth.
  auto turned = [&](size_t k, const passclear::StretchPoint& foot) {
    return std::fabs(lean(k) - usual) > kSameLeanLength && dist(own(k), foot) <= reach;
  };
  for (size_t i = 0; i < stretches.size(); ++i) {
    passclear::MouthStretch& s = stretches[i];
    if (s.points.empty() || s.ka + 1 >= wire.size()) continue;
    const size_t first = i > 0 ? stretches[i - 1].ka + 1 : 0;
    const size_t last = i + 1 < stretches.size() ? stretches[i + 1].kb : wire.size() - 1;
    const passclear::StretchPoint footB = s.points.front(), footA = s.points.back();
    size_t b = s.kb;
    while (b > first && turned(b, footB)) --b;
    if (b < s.kb || turned(s.kb + 1, footB)) {
      std::vector<passclear::StretchPoint> points;
      for (size_t k = b; k <= s.kb; ++k)
        if (points.empty() || dist(points.back(), own(k)) > kSameRecord) points.push_back(own(k));
      for (const passclear::StretchPoint& p : s.points)
        if (dist(points.back(), p) > kSameRecord) points.push_back(p);
      s.points.swap(points);
      s.kb = b;
      s.tb = 0;
    }
    size_t e = s.ka + 1;
    while (e < last && turned(e, footA)) ++e;
    if (e > s.ka + 1 || turned(s.ka, footA)) {
      for (size_t k = s.ka + 1; k <= e; ++k)
        if (dist(s.points.back(), own(k)) > kSameRecord) s.points.push_back(own(k));
      s.ka = e - 1;
      s.ta = 1;
    }
  }
}

// Bridges the face's mouths at the compensation d; true when one was. A mouth the pass's path
// fits (path: twice the pass's offset; the wire goes down such a slot beside its walls, or down
// its middle where the walls' offsets cross further, CutCrossedLoops) is gone down. The other
// face over a bridged stretch goes round its own corners of the mouth where it has them (corners),
// else follows the face's new points at the wire's lean (MouthStretch.h). The records kept stay
// as they are; the new ones hold the wire's two points.
bool BridgeFace(std::vector<CNcTrack4AxisNode*>& recs, const passclear::MouthFinder& mouths, double d, double path,
                bool upper, const passclear::OtherCorner& corners) {
  if (recs.size() < 3 || !mouths.Any(d, path)) return false;
  std::vector<passclear::WireNode> wire;
  wire.reserve(recs.size());
  for (const CNcTrack4AxisNode* r : recs)
    wire.push_back(passclear::WireNode{r->m_doLowerX, r->m_doLowerY, r->m_doUpperX, r->m_doUpperY});
  std::vector<passclear::RoundedPiece> rounded;
  if (!mouths.Round(passclear::FacePieces(wire, upper), d, rounded, true, path)) return false;
  std::vector<long> from;
  std::vector<passclear::MouthStretch> stretches = passclear::MouthStretches(wire, rounded, upper, false);
  WidenOverTurnedFeet(wire, stretches, upper, path);
  const std::vector<passclear::WireNode> followed =
      passclear::FollowStretches(wire, stretches, upper, &from, &corners);
  std::vector<bool> kept(recs.size(), false);
  std::vector<CNcTrack4AxisNode*> out;
  out.reserve(followed.size());
  for (size_t i = 0; i < followed.size(); ++i) {
    if (from[i] >= 0) {
      kept[static_cast<size_t>(from[i])] = true;
      out.push_back(recs[static_cast<size_t>(from[i])]);
      continue;
    }
    auto* r = new CNcTrack4AxisNode;
    r->m_doUpperX = followed[i].ux;
    r->m_doUpperY = followed[i].uy;
    r->m_doLowerX = followed[i].lx;
    r->m_doLowerY = followed[i].ly;
    out.push_back(r);
  }
  for (size_t k = 0; k < recs.size(); ++k)
    if (!kept[k]) delete recs[k];
  recs.swap(out);
  return true;
}

// Where the pieces a0-a1 and b0-b1 cross or touch: true with the point.
bool Crossing(const CAcGePoint2d& a0, const CAcGePoint2d& a1, const CAcGePoint2d& b0, const CAcGePoint2d& b1,
              CAcGePoint2d& at) {
  const double ax = a1.x - a0.x, ay = a1.y - a0.y, bx = b1.x - b0.x, by = b1.y - b0.y;
  const double c = ax * by - ay * bx;
  // Pieces along each other meet only where a neighbour of theirs crosses too.
  if (!(std::fabs(c) > kCrossParallel * std::hypot(ax, ay) * std::hypot(bx, by))) return false;
  const double wx = b0.x - a0.x, wy = b0.y - a0.y;
  const double s = (wx * by - wy * bx) / c, t = (wx * ay - wy * ax) / c;
  if (s < -kCrossShare || s > 1 + kCrossShare || t < -kCrossShare || t > 1 + kCrossShare) return false;
  at = CAcGePoint2d(a0.x + s * ax, a0.y + s * ay);
  return true;
}

// A piece of a face between two records that are not one point: the records, its ends and its box.
struct Run {
  size_t from, to;
  double ax, ay, bx, by;
  double x0, x1, y0, y1;
};

// The way of the records from `before` to `after` (a loop the face makes where the offsets of a
// slot's walls cross) taken down the slot's middle at the face (common/path/SlotMiddle.h): where
// the face's compensation stands off further than the offset, the offsets of the walls of a slot
// as wide as the pass's path cross by more than the wire may lean into a wall. True, with the
// records between `before` and `after` in `way` (new ones, the caller's to keep or delete), when
// that way keeps the offset from the whole contour.
bool PushedDownSlot(const std::vector<CNcTrack4AxisNode*>& recs, size_t before, size_t after, bool upper,
                    const std::vector<passclear::Piece>& face, double offset, std::vector<CNcTrack4AxisNode*>& way) {
  for (CNcTrack4AxisNode* r : way) delete r;
  way.clear();
  std::vector<passclear::WireNode> wire(recs.size());
  for (size_t k = before; k <= after && k < recs.size(); ++k)
    wire[k] = {recs[k]->m_doLowerX, recs[k]->m_doLowerY, recs[k]->m_doUpperX, recs[k]->m_doUpperY};
  std::vector<passclear::LaidRecord> laid;
  if (!passclear::PushedDownSlot(wire, before, after, upper, face, offset, laid)) return false;
  for (const passclear::LaidRecord& l : laid) {
    auto* r = new CNcTrack4AxisNode(*recs[l.from]);
    r->m_doLowerX = l.at.lx, r->m_doLowerY = l.at.ly, r->m_doUpperX = l.at.ux, r->m_doUpperY = l.at.uy;
    way.push_back(r);
  }
  return true;
}

// Cuts the loops the face runs where it crosses itself: the records between two pieces that cross
// (not neighbours, nor pieces half the face's length or more apart, as the first and the last of a
// face that comes round are) take the crossing as the face's point, the tightest loop first. Beside a contour the wire goes round outside, such a loop
// is what a wall's offset made past another's (the derived face's slot whose walls crossed, at
// the face's compensation): the wire cannot run it without cutting into the part, and the rest of
// the face, which holds the entry, goes on straight over the crossing. A loop that keeps `keep`
// from the face's contour (`face`) stays: the way down a slot as wide as the pass's path, whose
// walls' offsets cross where the face's compensation stands off further than the pass's offset;
// where they cross by more than the wire may lean into a wall, the loop goes down the slot's
// middle at the pass's `offset` (PushedDownSlot) and stays. On the face where the part is
// largest (`ruling`) the other face stands at the corner where its own pieces' lines meet, or,
// where they meet nowhere near, goes across from the lean the wire has where the loop begins to
// the lean it has where it ends, the wire turning about the crossing; on the other face the loop
// lies within a feature the ruling face goes across, and the ruling face keeps its own way.
// True when one was cut.
bool CutCrossedLoops(std::vector<CNcTrack4AxisNode*>& recs, bool upper, const std::vector<passclear::Piece>& face,
                     double keep, double offset, bool ruling) {
  bool cut = false;
  // Kept from face to face: a long face's pieces need not be laid out in fresh memory each time.
  static thread_local std::vector<Run> runs;
  static thread_local std::vector<size_t> byLeft;
  static thread_local std::vector<double> along;
  // The face's contour, made when a loop is first held to it.
  std::unique_ptr<passclear::ContourClearance> clearance;
  std::vector<passclear::Piece> loop;
  std::vector<CNcTrack4AxisNode*> way;
  // Whether the loop from the crossing at `at` of pieces i and j keeps `keep` from the contour:
  // the way down a slot the pass's path fits.
  auto fits = [&](size_t i, size_t j, const CAcGePoint2d& at) {
    if (!(keep > 0) || face.empty()) return false;
    if (!clearance) clearance = std::make_unique<passclear::ContourClearance>(face, keep);
    loop.clear();
    loop.push_back(passclear::Piece::Line(at.x, at.y, runs[i].bx, runs[i].by));
    for (size_t k = i + 1; k < j; ++k) loop.push_back(passclear::Piece::Line(runs[k].ax, runs[k].ay, runs[k].bx, runs[k].by));
    loop.push_back(passclear::Piece::Line(runs[j].ax, runs[j].ay, at.x, at.y));
    return clearance->Check(loop, false, keep, passclear::kWirePathFit / 2, false).fault == passclear::Fault::None;
  };
  for (size_t round = 0; round < recs.size(); ++round) {
    runs.clear();
    for (size_t k = 0; k + 1 < recs.size();) {
      const CAcGePoint2d from = PointOf(*recs[k], upper);
      size_t next = k + 1;
      CAcGePoint2d to = PointOf(*recs[next], upper);
      while (next + 1 < recs.size() && to.DistanceTo(from) <= kSamePoint) to = PointOf(*recs[++next], upper);
      if (to.DistanceTo(from) > kSamePoint)
        runs.push_back({k, next, from.x, from.y, to.x, to.y, std::min(from.x, to.x), std::max(from.x, to.x),
                        std::min(from.y, to.y), std::max(from.y, to.y)});
      k = next;
    }
    if (runs.size() < 4) return cut;
    // The face's length up to each piece.
    along.assign(1, 0.0);
    for (const Run& r : runs) along.push_back(along.back() + std::hypot(r.bx - r.ax, r.by - r.ay));
    // The pieces by their left ends: a piece is tried only against those whose boxes reach it.
    byLeft.resize(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) byLeft[i] = i;
    std::sort(byLeft.begin(), byLeft.end(), [&](size_t p, size_t q) { return runs[p].x0 < runs[q].x0; });
    size_t bestI = 0, bestJ = 0;
    CAcGePoint2d bestAt;
    for (size_t p = 0; p < byLeft.size(); ++p) {
      const Run& bp = runs[byLeft[p]];
      for (size_t q = p + 1; q < byLeft.size() && runs[byLeft[q]].x0 <= bp.x1 + kSamePoint; ++q) {
        const Run& bq = runs[byLeft[q]];
        if (bp.y1 < bq.y0 - kSamePoint || bq.y1 < bp.y0 - kSamePoint) continue;
        const size_t i = std::min(byLeft[p], byLeft[q]), j = std::max(byLeft[p], byLeft[q]);
        // A loop of half the face's length or more holds the face's own way round, not a feature's.
        if (j < i + 2 || 2 * (along[j] - along[i + 1]) >= along.back() || (bestJ > 0 && j - i >= bestJ - bestI))
          continue;
        const Run& bi = runs[i];
        const Run& bj = runs[j];
        CAcGePoint2d at;
        if (!Crossing(CAcGePoint2d(bi.ax, bi.ay), CAcGePoint2d(bi.bx, bi.by), CAcGePoint2d(bj.ax, bj.ay),
                      CAcGePoint2d(bj.bx, bj.by), at) ||
            fits(i, j, at))
          continue;
        bestI = i, bestJ = j, bestAt = at;
      }
    }
    if (bestJ == 0) return cut;
    const Run& ri = runs[bestI];
    const Run& rj = runs[bestJ];
    if (PushedDownSlot(recs, ri.from, rj.to, upper, face, offset, way)) {
      for (size_t k = ri.from + 1; k < rj.to; ++k) delete recs[k];
      recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(ri.from + 1), recs.begin() + static_cast<std::ptrdiff_t>(rj.to));
      recs.insert(recs.begin() + static_cast<std::ptrdiff_t>(ri.from + 1), way.begin(), way.end());
      way.clear();
      continue;
    }
    cut = true;
    if (!ruling) {
      // The following face's loop lies within a feature the ruling face goes across: the
      // following face stands at the crossing, the ruling face keeps its own way.
      for (size_t k = ri.to; k < rj.to; ++k) {
        (upper ? recs[k]->m_doUpperX : recs[k]->m_doLowerX) = bestAt.x;
        (upper ? recs[k]->m_doUpperY : recs[k]->m_doLowerY) = bestAt.y;
      }
      continue;
    }
    // The wire's lean on each of the two pieces where it crosses the other.
    auto leanAt = [&](const Run& r) {
      const double len2 = (r.bx - r.ax) * (r.bx - r.ax) + (r.by - r.ay) * (r.by - r.ay);
      const double t =
          std::clamp(((bestAt.x - r.ax) * (r.bx - r.ax) + (bestAt.y - r.ay) * (r.by - r.ay)) / len2, 0.0, 1.0);
      const CAcGeVector2d a = PointOf(*recs[r.from], upper) - PointOf(*recs[r.from], !upper);
      const CAcGeVector2d b = PointOf(*recs[r.to], upper) - PointOf(*recs[r.to], !upper);
      return CAcGeVector2d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    };
    const CAcGeVector2d leanI = leanAt(ri), leanJ = leanAt(rj);
    CAcGePoint2d other(bestAt.x - leanI.x, bestAt.y - leanI.y), otherJ(bestAt.x - leanJ.x, bestAt.y - leanJ.y);
    CAcGePoint2d corner;
    if (IntersectLines(PointOf(*recs[ri.from], !upper), PointOf(*recs[ri.to], !upper), PointOf(*recs[rj.from], !upper),
                       PointOf(*recs[rj.to], !upper), corner) &&
        corner.DistanceTo(other) <= kFarCorner * std::max(leanI.Length(), leanJ.Length()))
      other = otherJ = corner;
    // Where the other face's lines meet at no corner near, the last record of the loop takes the
    // lean after it, the others the lean before it (a lone record is copied to hold that one).
    size_t last = rj.to - 1;
    if (other.DistanceTo(otherJ) > kSameRecord && last == ri.to) {
      recs.insert(recs.begin() + static_cast<std::ptrdiff_t>(last), new CNcTrack4AxisNode(*recs[last]));
      ++last;
    }
    for (size_t k = ri.to; k <= last; ++k) {
      const CAcGePoint2d& o = k == last ? otherJ : other;
      (upper ? recs[k]->m_doUpperX : recs[k]->m_doLowerX) = bestAt.x;
      (upper ? recs[k]->m_doUpperY : recs[k]->m_doLowerY) = bestAt.y;
      (upper ? recs[k]->m_doLowerX : recs[k]->m_doUpperX) = o.x;
      (upper ? recs[k]->m_doLowerY : recs[k]->m_doUpperY) = o.y;
    }
  }
  return cut;
}

// Over a mouth the following face has too (a feature narrower than the wire's path at that face as
// well, closed or narrower still at the ruling face), the straight wire cannot enter the feature
// at any height: the following face goes straight across from the foot on the offset arriving at
// the mouth's first corner to the foot on the one leaving its second (the contour's offset with
// the mouth closed), not through a corner its own offsets made over the mouth nor round the
// circles about the corners. The records between the feet put their points at that face on the
// line between them, in the order they come (each no farther back along it than the one before).
// Only where records stand at both feet, the one after the other, less than half the face's
// length apart. The mouths are those at each of the face's compensations (comps). True when one
// was.
bool LidFollowingMouths(std::vector<CNcTrack4AxisNode*>& recs, bool upper, const passclear::MouthFinder& mouths,
                        const std::vector<double>& comps, double path) {
  if (recs.size() < 3) return false;
  // The face's length up to each record, and the records by their points' x at the face (keyX,
  // sorted), so that a foot looks only at those beside it: made when a mouth is first found. A
  // lid moves points by `moved` at most, which the looks allow for instead of sorting again.
  std::vector<double> along, keyX;
  std::vector<size_t> byX;
  double moved = 0;
  auto index = [&]() {
    along.assign(1, 0.0);
    for (size_t k = 1; k < recs.size(); ++k)
      along.push_back(along.back() + PointOf(*recs[k], upper).DistanceTo(PointOf(*recs[k - 1], upper)));
    byX.resize(recs.size());
    for (size_t k = 0; k < recs.size(); ++k) byX[k] = k;
    std::sort(byX.begin(), byX.end(),
              [&](size_t a, size_t b) { return PointOf(*recs[a], upper).x < PointOf(*recs[b], upper).x; });
    keyX.resize(recs.size());
    for (size_t i = 0; i < byX.size(); ++i) keyX[i] = PointOf(*recs[byX[i]], upper).x;
  };
  // The record nearest p, the first of those nearest; recs.size() for none within kFootOnFace.
  auto nearest = [&](const CAcGePoint2d& p) {
    size_t best = recs.size();
    double bestD = kFootOnFace;
    const double reach = kFootOnFace + moved;
    for (size_t i = static_cast<size_t>(std::lower_bound(keyX.begin(), keyX.end(), p.x - reach) - keyX.begin());
         i < keyX.size() && keyX[i] <= p.x + reach; ++i) {
      const double dist = PointOf(*recs[byX[i]], upper).DistanceTo(p);
      if (dist < bestD || (dist == bestD && byX[i] < best)) best = byX[i], bestD = dist;
    }
    return best;
  };
  bool lid = false;
  for (double d : comps) {
    if (!mouths.Any(d, path)) continue;
    const std::vector<std::pair<double, double>> feet = mouths.Feet(d, path);
    if (along.empty() && !feet.empty()) index();
    for (size_t f = 0; f + 1 < feet.size(); f += 2) {
      size_t kb = nearest(CAcGePoint2d(feet[f].first, feet[f].second));
      const size_t ka = nearest(CAcGePoint2d(feet[f + 1].first, feet[f + 1].second));
      if (kb >= recs.size() || ka >= recs.size()) continue;
      // The last record standing where the face reaches the first foot.
      while (kb + 1 < ka && PointOf(*recs[kb + 1], upper).DistanceTo(PointOf(*recs[kb], upper)) <= kSameRecord) ++kb;
      if (ka < kb + 2 || 2 * (along[ka] - along[kb]) >= along.back()) continue;
      const CAcGePoint2d from = PointOf(*recs[kb], upper), to = PointOf(*recs[ka], upper);
      const CAcGeVector2d ba = to - from;
      const double len2 = ba.x * ba.x + ba.y * ba.y;
      if (!(len2 > 0)) continue;
      double last = 0;
      for (size_t k = kb + 1; k < ka; ++k) {
        const CAcGePoint2d p = PointOf(*recs[k], upper);
        last = std::max(last, std::clamp(((p.x - from.x) * ba.x + (p.y - from.y) * ba.y) / len2, 0.0, 1.0));
        const CAcGePoint2d on(from.x + (to.x - from.x) * last, from.y + (to.y - from.y) * last);
        const double step = on.DistanceTo(p);
        if (step <= kSameRecord) continue;
        (upper ? recs[k]->m_doUpperX : recs[k]->m_doLowerX) = on.x;
        (upper ? recs[k]->m_doUpperY : recs[k]->m_doLowerY) = on.y;
        moved = std::max(moved, step);
        lid = true;
      }
    }
  }
  return lid;
}

// Where the ruling face's records stand still over a run (its corners merged over a feature that
// has closed there, a notch narrower than twice the taper's offset), the wire cannot enter the
// feature at any height: the following face, which keeps the wire's lean from the run's first
// record to its last, goes straight between them instead of down into the feature. Only a run
// whose following face dips towards the part (sideSign: 1 with the part on the left of the
// records' way, -1 on the right) beyond the line between the run's ends and beyond the lines of
// the face's pieces on either side of the run is so cut short: a corner rounded at the following
// face that the ruling face turns sharp stays within those lines, and the following face goes on
// round it. True when one was.
bool FollowStandingRuns(std::vector<CNcTrack4AxisNode*>& recs, bool upper, int sideSign) {
  // How far p stands towards the part from the line through s and e; 0 for a line of no length.
  auto towardsPart = [sideSign](const CAcGePoint2d& s, const CAcGePoint2d& e, const CAcGePoint2d& p) {
    const double len = s.DistanceTo(e);
    return len > kSameRecord ? sideSign * ((e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x)) / len : 0.0;
  };
  bool cut = false;
  std::vector<CNcTrack4AxisNode*> out;
  out.reserve(recs.size());
  for (size_t a = 0; a < recs.size();) {
    size_t b = a;
    const CAcGePoint2d still = PointOf(*recs[a], upper);
    while (b + 1 < recs.size() && PointOf(*recs[b + 1], upper).DistanceTo(still) <= kSameRecord) ++b;
    bool feature = b >= a + 2;
    if (feature) {
      const CAcGePoint2d s = PointOf(*recs[a], !upper), e = PointOf(*recs[b], !upper);
      // The following face's pieces before and after the run, where they are.
      size_t before = a, after = b;
      while (before > 0 && PointOf(*recs[before - 1], !upper).DistanceTo(s) <= kSameRecord) --before;
      while (after + 1 < recs.size() && PointOf(*recs[after + 1], !upper).DistanceTo(e) <= kSameRecord) ++after;
      const CAcGePoint2d in = before > 0 ? PointOf(*recs[before - 1], !upper) : s;
      const CAcGePoint2d on = after + 1 < recs.size() ? PointOf(*recs[after + 1], !upper) : e;
      bool dips = false;
      for (size_t k = a + 1; k < b && feature; ++k) {
        const CAcGePoint2d p = PointOf(*recs[k], !upper);
        const double depth = std::min({towardsPart(s, e, p), before > 0 ? towardsPart(in, s, p) : 1.0,
                                       after + 1 < recs.size() ? towardsPart(e, on, p) : 1.0});
        if (depth < -kSameRecord) feature = false;
        if (depth > kFeatureDepth) dips = true;
      }
      feature = feature && dips && s.DistanceTo(e) > kSameRecord;
    }
    out.push_back(recs[a]);
    if (feature) {
      for (size_t k = a + 1; k < b; ++k) delete recs[k];
      cut = true;
      a = b;
      continue;
    }
    ++a;
  }
  recs.swap(out);
  return cut;
}

// Where one face stands still over records while the other moves on and then the other stands
// while the first moves on (the faces' stops over a feature gone across at one face and closed at
// the other, each where its own walls' offsets meet), the stops are a step in how the records
// pair the faces' ways, not a corner: between the faces the wire leans sideways along the contour
// meanwhile and comes nearer the part than at either face. Over such a step, where the face
// `upper` turns by less than kStepTurn, each face keeps its way and the records pair the two by
// the share of their lengths, from the record before the first stop to the one after the last.
// True when one was.
bool PairStepsEvenly(std::vector<CNcTrack4AxisNode*>& recs, bool upper) {
  const size_t n = recs.size();
  if (n < 4) return false;
  // How each piece moves: 1 where this face stands, 2 where the other does, 4 where both do, 0
  // where both move.
  std::vector<int> kind(n - 1, 0);
  for (size_t k = 0; k + 1 < n; ++k) {
    const double r = PointOf(*recs[k], upper).DistanceTo(PointOf(*recs[k + 1], upper));
    const double f = PointOf(*recs[k], !upper).DistanceTo(PointOf(*recs[k + 1], !upper));
    if (r <= kSameRecord && f <= kSameRecord)
      kind[k] = 4;
    else if (r <= kStandShare * f)
      kind[k] = 1;
    else if (f <= kStandShare * r)
      kind[k] = 2;
  }
  bool paired = false;
  std::vector<CNcTrack4AxisNode*> out;
  out.reserve(n);
  size_t next = 0;  // the first record not yet handed on
  for (size_t p = 0; p + 1 < n;) {
    if (kind[p] == 0) {
      ++p;
      continue;
    }
    size_t q = p;
    int seen = 0;
    while (q + 1 < n && kind[q] != 0) seen |= kind[q++];
    // Pieces p..q-1 stop; the records from the one before the first to the one after the last.
    const size_t a = p > 0 ? p - 1 : 0, c = std::min(q + 1, n - 1);
    p = q;
    if ((seen & 3) != 3 || a < next || c <= a + 1) continue;
    // Each face's way over the records, and how far this face turns along it.
    std::vector<CAcGePoint2d> ways[2];
    for (size_t k = a; k <= c; ++k)
      for (int w = 0; w < 2; ++w) {
        const CAcGePoint2d pt = PointOf(*recs[k], w == 1 ? upper : !upper);
        if (ways[w].empty() || ways[w].back().DistanceTo(pt) > kSameRecord) ways[w].push_back(pt);
      }
    double turn = 0;
    for (size_t k = 1; k + 1 < ways[1].size(); ++k) {
      const CAcGeVector2d u = ways[1][k] - ways[1][k - 1], v = ways[1][k + 1] - ways[1][k];
      turn += std::fabs(std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y));
    }
    if (ways[0].size() < 2 || ways[1].size() < 2 || !(turn < kStepTurn)) continue;
    // The share of its length at each point of either way; the points of both at each share.
    std::vector<double> along[2];
    for (int w = 0; w < 2; ++w) {
      along[w].assign(1, 0.0);
      for (size_t k = 1; k < ways[w].size(); ++k)
        along[w].push_back(along[w].back() + ways[w][k].DistanceTo(ways[w][k - 1]));
    }
    std::vector<double> shares;
    for (int w = 0; w < 2; ++w)
      for (size_t k = 1; k + 1 < ways[w].size(); ++k) shares.push_back(along[w][k] / along[w].back());
    std::sort(shares.begin(), shares.end());
    auto at = [&](int w, double t) {
      const double d = t * along[w].back();
      size_t k = 1;
      while (k + 1 < ways[w].size() && along[w][k] < d) ++k;
      const double len = along[w][k] - along[w][k - 1];
      const double u = len > 0 ? std::clamp((d - along[w][k - 1]) / len, 0.0, 1.0) : 1.0;
      return CAcGePoint2d(ways[w][k - 1].x + (ways[w][k].x - ways[w][k - 1].x) * u,
                          ways[w][k - 1].y + (ways[w][k].y - ways[w][k - 1].y) * u);
    };
    for (; next <= a; ++next) out.push_back(recs[next]);
    double last = 0;
    for (double t : shares) {
      if (t - last <= kSameRecord || 1 - t <= kSameRecord) continue;
      last = t;
      auto* r = new CNcTrack4AxisNode(*recs[a]);
      const CAcGePoint2d own = at(1, t), other = at(0, t);
      (upper ? r->m_doUpperX : r->m_doLowerX) = own.x;
      (upper ? r->m_doUpperY : r->m_doLowerY) = own.y;
      (upper ? r->m_doLowerX : r->m_doUpperX) = other.x;
      (upper ? r->m_doLowerY : r->m_doUpperY) = other.y;
      out.push_back(r);
    }
    for (; next < c; ++next) delete recs[next];
    paired = true;
  }
  if (!paired) return false;
  for (; next < n; ++next) out.push_back(recs[next]);
  recs.swap(out);
  return true;
}

// Whether the face's records end apart from where they start, as a pass does whose entry lies
// where its walls' offsets cross (trimmed there at both ends).
bool OpenAtEntry(const std::vector<CNcTrack4AxisNode*>& recs, bool upper) {
  return recs.size() >= 4 && PointOf(*recs.front(), upper).DistanceTo(PointOf(*recs.back(), upper)) > kClosed;
}

// The records of a pass that runs round as a ring opened at its middle record: from there to the
// end, on from the start, and back to that record (a copy of it), the pass's start and end joined.
void OpenHalfway(std::vector<CNcTrack4AxisNode*>& recs) {
  const size_t m = recs.size() / 2;
  std::vector<CNcTrack4AxisNode*> out(recs.begin() + static_cast<std::ptrdiff_t>(m), recs.end());
  out.insert(out.end(), recs.begin(), recs.begin() + static_cast<std::ptrdiff_t>(m));
  out.push_back(new CNcTrack4AxisNode(*recs[m]));
  recs.swap(out);
}

// The ring the records make (its last record a copy of its first) started at the record whose face
// point lies nearest `entry`, and closed there by a copy of it; records that repeat the one before
// on both faces are dropped.
void StartNearest(std::vector<CNcTrack4AxisNode*>& recs, const CAcGePoint2d& entry, bool upper) {
  if (recs.size() < 3) return;
  delete recs.back();
  recs.pop_back();
  size_t start = 0;
  for (size_t k = 1; k < recs.size(); ++k)
    if (PointOf(*recs[k], upper).DistanceTo(entry) < PointOf(*recs[start], upper).DistanceTo(entry)) start = k;
  std::rotate(recs.begin(), recs.begin() + static_cast<std::ptrdiff_t>(start), recs.end());
  recs.push_back(new CNcTrack4AxisNode(*recs.front()));
  std::vector<CNcTrack4AxisNode*> out;
  for (CNcTrack4AxisNode* r : recs) {
    if (!out.empty() && PointOf(*r, true).DistanceTo(PointOf(*out.back(), true)) <= kSameRecord &&
        PointOf(*r, false).DistanceTo(PointOf(*out.back(), false)) <= kSameRecord) {
      delete r;
      continue;
    }
    out.push_back(r);
  }
  recs.swap(out);
}

// The contour's nodes: the chain's, then the boss's past its first (a copy of the chain's last).
std::vector<Node*> ContourNodes(const CNcTaperChain& chain, const CNcTaperChain* boss) {
  std::vector<Node*> nodes;
  nodes.reserve(static_cast<size_t>(chain.m_nodes.GetCount() + (boss ? boss->m_nodes.GetCount() : 0)));
  for (POSITION pos = chain.m_nodes.GetHeadPosition(); pos;) nodes.push_back(chain.m_nodes.GetNext(pos));
  if (boss != nullptr) {
    POSITION pos = boss->m_nodes.GetHeadPosition();
    if (pos) boss->m_nodes.GetNext(pos);
    while (pos) nodes.push_back(boss->m_nodes.GetNext(pos));
  }
  return nodes;
}

}  // namespace

int CNcTaperChain::BridgeNarrowMouths(int side, CNcTaperChain* passes, const double* offsets, int count,
                                      const CAcGePoint2d* threads, const CNcTaperChain* boss,
                                      CNcTaperChain* bossPasses) const {
  if (side == 0 || count <= 0) return 0;
  const int sideSign = side == kNcSideLeft ? -1 : 1;
  const std::vector<Node*> nodes = ContourNodes(*this, boss);
  // Each face's contour and its corners, looked at once for every pass.
  std::vector<passclear::Piece> ring[2];
  std::unique_ptr<passclear::MouthFinder> mouths[2];
  double area[2] = {0, 0};
  bool closed[2] = {false, false};
  for (const Face* f : {&kLowerFace, &kUpperFace})
    if (FaceContour(nodes, *f, sideSign, ring[f->upper], closed[f->upper], area[f->upper]))
      mouths[f->upper] = std::make_unique<passclear::MouthFinder>(ring[f->upper], closed[f->upper], sideSign);
  if (!mouths[0] && !mouths[1]) return 0;
  // A straight wire enters a feature only where it fits at every height it spans. The wire goes
  // along the part outside, so the part's features are narrowest at the face where the part is
  // largest (round a closed contour, the face that holds the more; beside an open one, the face
  // that stands out towards the wire): that face bridges them, and the other one follows it, the
  // wire keeping its lean.
  const bool upperLargest = closed[0] && closed[1] ? area[1] > area[0] : UpperStandsOut(nodes, sideSign);
  const Face& ruling = !mouths[0] || (mouths[1] && upperLargest) ? kUpperFace : kLowerFace;
  const Face& following = ruling.upper ? kLowerFace : kUpperFace;
  int bridged = 0;
  OtherFaceCorners corners(nodes, ruling, following);
  const passclear::OtherCorner otherCorner = [&corners](double cx, double cy, double& ox, double& oy, double& ratio) {
    return corners.Find(cx, cy, ox, oy, ratio);
  };
  std::vector<CNcTrack4AxisNode*> recs;
  // One pass's records; `whole` when they run round the contour from the entry back to it.
  auto bridge = [&](CNcTaperChain& pass, double offset, bool whole) {
    if (!(offset > 0) || pass.m_trackNodes.GetCount() < 3) return;
    recs.clear();
    for (POSITION pos = pass.m_trackNodes.GetHeadPosition(); pos;) recs.push_back(pass.m_trackNodes.GetNext(pos));
    // A pass entered inside a feature its wire cannot enter (threaded there, on its floor) ends
    // apart from its start, its walls' offsets trimmed where they cross: it is bridged as a ring
    // cut open halfway round, and then starts over the feature's mouth where it comes nearest the
    // entry. Only where the wire is threaded outside the part at the face where the part is
    // largest (and so at every height): else the lead runs through the part, and the pass is left
    // for the check to refuse.
    const bool asRing = whole && mouths[ruling.upper] && closed[ruling.upper] && threads != nullptr &&
                        !passclear::InsideByWinding(ring[ruling.upper], threads[ruling.upper].x, threads[ruling.upper].y) && OpenAtEntry(recs, ruling.upper);
    if (asRing) OpenHalfway(recs);
    const int before = bridged;
    for (const Face* f : {&ruling, &following}) {
      if (!mouths[f->upper]) continue;
      // The wire down a slot the pass's path fits stands off either wall by what the path leaves
      // beside the face's compensation there.
      const std::vector<double> comps = FaceCompensations(nodes, *f, offset);
      const double keep = comps.empty() ? 0.0 : 2 * offset - comps.back();
      if (CutCrossedLoops(recs, f->upper, ring[f->upper], FitsBeside(offset, keep), offset, f == &ruling)) ++bridged;
    }
    if (mouths[following.upper] &&
        LidFollowingMouths(recs, following.upper, *mouths[following.upper], FaceCompensations(nodes, following, offset),
                           2 * offset))
      ++bridged;
    if (mouths[ruling.upper] && FollowStandingRuns(recs, ruling.upper, sideSign)) ++bridged;
    if (mouths[ruling.upper])
      for (double d : FaceCompensations(nodes, ruling, offset))
        if (BridgeFace(recs, *mouths[ruling.upper], d, 2 * offset, ruling.upper, otherCorner)) ++bridged;
    if (bridged > before && PairStepsEvenly(recs, ruling.upper)) ++bridged;
    if (asRing) StartNearest(recs, nodes.front()->*ruling.pt, ruling.upper);
    pass.m_trackNodes.RemoveAll();
    for (CNcTrack4AxisNode* r : recs) pass.m_trackNodes.AddTail(r);
  };
  for (int i = 0; i < count; ++i) {
    bridge(passes[i], offsets[i], bossPasses == nullptr);
    if (bossPasses != nullptr) bridge(bossPasses[i], offsets[i], false);
  }
  return bridged;
}

int CNcTaperChain::CrossClosedFeatures(int sideSign, CNcTaperChain& pass, const CNcTaperChain* boss) const {
  if (sideSign == 0 || pass.m_trackNodes.GetCount() < 4) return 0;
  const std::vector<Node*> nodes = ContourNodes(*this, boss);
  std::vector<passclear::Piece> ring[2];
  double area[2] = {0, 0};
  bool closed[2] = {false, false};
  bool outside[2] = {false, false};
  for (const Face* f : {&kLowerFace, &kUpperFace})
    outside[f->upper] = FaceContour(nodes, *f, sideSign, ring[f->upper], closed[f->upper], area[f->upper]);
  // Round a closed contour the wire goes round outside, the face that holds the more is where
  // the part is largest; beside an open one, the face that stands out towards the wire.
  if (!outside[0] || !outside[1]) return 0;
  const bool upperLargest = closed[0] && closed[1] ? area[1] > area[0] : UpperStandsOut(nodes, sideSign);
  const Face& ruling = upperLargest ? kUpperFace : kLowerFace;
  std::vector<CNcTrack4AxisNode*> recs;
  for (POSITION pos = pass.m_trackNodes.GetHeadPosition(); pos;) recs.push_back(pass.m_trackNodes.GetNext(pos));
  int crossed = 0;
  // On the contour, the walls of a feature closed at that face have passed each other: the face
  // runs a loop into the part there, cut where it crosses itself; the other face follows.
  if (CutCrossedLoops(recs, ruling.upper, ring[ruling.upper], 0.0, 0.0, true)) ++crossed;
  if (FollowStandingRuns(recs, ruling.upper, sideSign)) ++crossed;
  pass.m_trackNodes.RemoveAll();
  for (CNcTrack4AxisNode* r : recs) pass.m_trackNodes.AddTail(r);
  return crossed;
}
