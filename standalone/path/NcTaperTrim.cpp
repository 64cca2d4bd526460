// Last stage of the taper engine: track node records from the compensated points of a chain,
// the trims of both ends of a pass at the command's trim lines, and the hand-over to a pass.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "common/path/OpenPassEnds.h"
#include "standalone/path/NcTaperChain.h"

namespace {
constexpr double kShortestTrimDirection = 0.1;
// A crossing this close beyond the outer record is taken as it is.
constexpr double kTrimReach = 0.2;
// The end is continued by this much when the trim line misses it.
constexpr double kTrimExtension = 0.2;
// A segment this short gives no direction to continue.
constexpr double kShortestTrimSegment = 0.01;
constexpr double kParallelLines = 1e-6;
// A face nearer a point it goes round than its distance less this comes too near.
constexpr double kInsideRound = 1e-6;
// How far apart the corners of a face going round a point lie: beyond the distance within which
// a written pass takes a node for the one before it.
const double kRoundSpacing = 1.05 * std::sqrt(kNcTaperSameNodeSqrd);
constexpr double kRoundPi = 3.14159265358979323846;

double Cross(const CAcGeVector2d& a, const CAcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// Which point of a record a trim reads and writes.
CAcGePoint2d RecordPoint(const CNcTrack4AxisNode* n, bool upper) {
  return upper ? CAcGePoint2d(n->m_doUpperX, n->m_doUpperY) : CAcGePoint2d(n->m_doLowerX, n->m_doLowerY);
}
void SetRecordPoint(CNcTrack4AxisNode* n, bool upper, const CAcGePoint2d& p) {
  (upper ? n->m_doUpperX : n->m_doLowerX) = p.x;
  (upper ? n->m_doUpperY : n->m_doLowerY) = p.y;
}

// Walks the records from the end being cut inward and moves every record up to the outer point of
// the pair that holds the trim position onto that position.
int Trim(CNcTrack4AxisNodeList& list, bool fromEnd, bool upper, const CAcGePoint2d& q, const CAcGeVector2d& v) {
  if (v.Length() < kShortestTrimDirection || list.IsEmpty()) return 0;
  // The walk stops at the first pair that holds the trim position, so only the records it passes
  // are gathered.
  auto step = [&](POSITION& pos) { return fromEnd ? list.GetPrev(pos) : list.GetNext(pos); };
  POSITION pos = fromEnd ? list.GetTailPosition() : list.GetHeadPosition();
  CNcTrack4AxisNode* outer = step(pos);
  std::vector<CNcTrack4AxisNode*> cut;
  // No position at all while every segment is too short to cross or continue (an end whose points
  // all coincide): the records stay where they are rather than go to a made-up point.
  const double none = std::numeric_limits<double>::quiet_NaN();
  CAcGePoint2d out(none, none);
  while (pos != nullptr) {
    CNcTrack4AxisNode* inner = step(pos);
    cut.push_back(outer);
    if (CNcTaperChain::FindTrimPoint(RecordPoint(outer, upper), RecordPoint(inner, upper), q, v, out)) break;
    outer = inner;
  }
  if (std::isnan(out.x)) return 0;
  for (CNcTrack4AxisNode* r : cut) SetRecordPoint(r, upper, out);
  return 1;
}

// The records' points at one face as an open pass for passclear::FitOpenEnds: its elements join
// the points that differ from the one before (records standing still at that face, as the other
// face turns a corner, give none).
class FaceRecords : public passclear::OpenPassElements {
public:
  FaceRecords(CNcTrack4AxisNodeList& list, bool upper) : m_list(list), m_upper(upper) {
    Index();
  }
  size_t Count() const override { return m_first.size() < 2 ? 0 : m_first.size() - 1; }
  void PointAt(bool atStart, size_t k, double u, double& x, double& y) const override {
    const size_t m = m_first.size() - 1;
    const CAcGePoint2d a = Point(atStart ? k : m - k), b = Point(atStart ? k + 1 : m - k - 1);
    x = a.x + u * (b.x - a.x), y = a.y + u * (b.y - a.y);
  }
  bool EndOf(bool atStart, double& x, double& y, double& ux, double& uy) const override {
    const size_t m = m_first.size() - 1;
    const CAcGePoint2d e = Point(atStart ? 0 : m), in = Point(atStart ? 1 : m - 1);
    x = e.x, y = e.y;
    const double len = e.DistanceTo(in);
    if (!(len > 0)) return false;
    ux = (e.x - in.x) / len, uy = (e.y - in.y) / len;
    return true;
  }
  void RunEndTo(bool atStart, double x, double y) override {
    const size_t m = m_first.size() - 1;
    Move(atStart ? 0 : m_first[m], atStart ? m_first[1] : m_recs.size(), CAcGePoint2d(x, y));
  }
  void AddEndLine(bool atStart, double x, double y) override {
    const CNcTrack4AxisNode* e = atStart ? m_recs.front() : m_recs.back();
    auto* r = new CNcTrack4AxisNode(*e);
    SetRecordPoint(r, m_upper, CAcGePoint2d(x, y));
    if (atStart) m_list.AddHead(r);
    else m_list.AddTail(r);
    Index();
  }
  void CutEnd(bool atStart, const passclear::EndCut& cut) override {
    const size_t m = m_first.size() - 1;
    double x = 0, y = 0;
    PointAt(atStart, cut.element, cut.share, x, y);
    // The records from the end up to the element's outer point, with those standing there.
    if (atStart) Move(0, m_first[cut.element + 1], CAcGePoint2d(x, y));
    else Move(m_first[m - cut.element], m_recs.size(), CAcGePoint2d(x, y));
  }

private:
  void Index() {
    m_recs.clear();
    m_first.clear();
    for (POSITION pos = m_list.GetHeadPosition(); pos;) m_recs.push_back(m_list.GetNext(pos));
    for (size_t i = 0; i < m_recs.size(); ++i)
      if (m_first.empty() || RecordPoint(m_recs[i], m_upper).DistanceTo(Point(m_first.size() - 1)) > 1e-9)
        m_first.push_back(i);
  }
  CAcGePoint2d Point(size_t k) const { return RecordPoint(m_recs[m_first[k]], m_upper); }
  // Records [from, to) moved onto p at this face.
  void Move(size_t from, size_t to, const CAcGePoint2d& p) {
    for (size_t i = from; i < to; ++i) SetRecordPoint(m_recs[i], m_upper, p);
    Index();
  }
  CNcTrack4AxisNodeList& m_list;
  const bool m_upper;
  std::vector<CNcTrack4AxisNode*> m_recs;
  std::vector<size_t> m_first;  // each point's first record
};

// The wire between the faces beside an open chain's end: how much nearer than its distance it
// may come to the end (well inside the check's tolerance), the step of the upper face's turn
// round the end (a chord of it stays a ten-thousandth of the distance inside the circle), how far
// the turn stands off its circle (the task leaves out a record whose neighbours' move passes
// within kNcTaperKeepOffChord of it: the moves it writes round the turn keep the distance), and
// the step of the walk along the lower face for where each wire keeps its distance.
constexpr double kEndWireFit = 0.0005;
constexpr double kEndTurnStep = 3.14159265358979323846 / 90;
constexpr double kEndTurnStandOff = kNcTaperKeepOffChord + 0.0005;
constexpr double kEndFollowStep = 0.00025;
// A face's end within this of the circle of its distance about the chain's end touches it.
constexpr double kEndTouch = 0.001;

// The least distance, over the height, between the wire from l at the lower face to u at the
// upper and the chain's end moving straight from e0 at the lower face to e1 at the upper.
double EndWireClearance(const CAcGePoint2d& l, const CAcGePoint2d& u, const CAcGePoint2d& e0,
                        const CAcGePoint2d& e1) {
  const double ax = l.x - e0.x, ay = l.y - e0.y;
  const double bx = (u.x - e1.x) - ax, by = (u.y - e1.y) - ay;
  const double bb = bx * bx + by * by;
  const double t = bb > 0 ? std::clamp(-(ax * bx + ay * by) / bb, 0.0, 1.0) : 0.0;
  return std::hypot(ax + t * bx, ay + t * by);
}

// The unit direction of the chain's first (or last) piece, from its end inwards; false for none.
bool EndDirection(const passclear::OpenChain& chain, bool atStart, double& ux, double& uy) {
  const passclear::Piece& p = atStart ? chain.drawn->front() : chain.drawn->back();
  const double dx = atStart ? p.bx - p.ax : p.ax - p.bx, dy = atStart ? p.by - p.ay : p.ay - p.by;
  const double len = std::hypot(dx, dy);
  if (!(len > 0)) return false;
  ux = dx / len, uy = dy / len;
  return true;
}

// The wire at an open pass's end (recs from that end inwards, e the chain's end at each face, d
// the distance) made to keep its distance from the chain's end between the faces: the turning
// face's end (the upper, where `m` is true) starts where the other face's end stands, seen from
// the chain's end at each face, and turns round its own chain's end (`turning`) to where it
// stood; the other face's points move on along it, as each wire of the turn and of the records
// after it needs, up to the first record that needs no move. The other face's end stays. False,
// nothing changed, where the turn comes nearer the turning face's chain than the distance or the
// other face has no point far enough on.
bool TurnEndRound(CNcTrack4AxisNodeList& list, const std::vector<CNcTrack4AxisNode*>& recs, bool atStart, bool m,
                  const passclear::OpenChain& turning, const CAcGePoint2d (&e)[2], double d) {
  // The face that follows the turning one.
  const bool f = !m;
  const CAcGePoint2d m0 = RecordPoint(recs[0], m), f0 = RecordPoint(recs[0], f);
  const double vmx = m0.x - e[m].x, vmy = m0.y - e[m].y, vfx = f0.x - e[f].x, vfy = f0.y - e[f].y;
  const double rm = std::hypot(vmx, vmy), rf = std::hypot(vfx, vfy);
  if (!(rm > 0) || !(rf > 0)) return false;
  // The turning face's points from where the other face stands round to its own end (left out).
  const double a0 = std::atan2(vfy, vfx);
  const double sweep = std::remainder(std::atan2(vmy, vmx) - a0, 2 * 3.14159265358979323846);
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kEndTurnStep)));
  std::vector<CAcGePoint2d> targets;
  for (int k = 0; k < steps; ++k) {
    const double a = a0 + sweep * k / steps, r = rf + (rm - rf) * k / steps;
    auto at = [&](double off) { return CAcGePoint2d(e[m].x + (r + off) * std::cos(a), e[m].y + (r + off) * std::sin(a)); };
    // Inside a slot the wire's path just fits, standing off the circle would bring the turn nearer
    // the far wall than the distance: it stands off as far as the far wall leaves room for.
    double off = kEndTurnStandOff;
    if (!passclear::ClearOfChain(turning, at(off).x, at(off).y)) {
      if (!passclear::ClearOfChain(turning, at(0).x, at(0).y)) return false;
      double lo = 0, hi = off;
      for (int i = 0; i < 20; ++i) {
        const double mid = 0.5 * (lo + hi);
        (passclear::ClearOfChain(turning, at(mid).x, at(mid).y) ? lo : hi) = mid;
      }
      off = lo;
    }
    targets.push_back(at(off));
  }
  // The other face's distinct points from the end inwards, how far along it each lies, and where
  // each record's point lies along it.
  std::vector<CAcGePoint2d> pts;
  std::vector<double> along, recAlong;
  for (const CNcTrack4AxisNode* r : recs) {
    const CAcGePoint2d p = RecordPoint(r, f);
    if (pts.empty() || p.DistanceTo(pts.back()) > 1e-9) {
      along.push_back(pts.empty() ? 0.0 : along.back() + p.DistanceTo(pts.back()));
      pts.push_back(p);
    }
    recAlong.push_back(along.back());
  }
  auto pointAt = [&](double s) {
    const size_t j = static_cast<size_t>(std::upper_bound(along.begin(), along.end(), s) - along.begin());
    if (j >= pts.size()) return pts.back();
    const double t = (s - along[j - 1]) / (along[j] - along[j - 1]);
    return CAcGePoint2d(pts[j - 1].x + t * (pts[j].x - pts[j - 1].x), pts[j - 1].y + t * (pts[j].y - pts[j - 1].y));
  };
  auto keeps = [&](const CAcGePoint2d& mp, const CAcGePoint2d& fp) {
    return (m ? EndWireClearance(fp, mp, e[0], e[1]) : EndWireClearance(mp, fp, e[0], e[1])) >= d - kEndWireFit;
  };
  // The first place from `at` on along the other face where the wire to mp keeps its distance.
  double at = 0;
  auto follow = [&](const CAcGePoint2d& mp) {
    for (double s = at;; s += kEndFollowStep) {
      s = std::fmin(s, along.back());
      if (keeps(mp, pointAt(s))) {
        at = s;
        return true;
      }
      if (s >= along.back()) return false;
    }
  };
  std::vector<std::pair<CAcGePoint2d, CAcGePoint2d>> fan;  // each point of the turn and the other face's
  for (const CAcGePoint2d& p : targets) {
    if (!follow(p)) return false;
    fan.emplace_back(p, pointAt(at));
  }
  std::vector<std::pair<size_t, CAcGePoint2d>> moves;
  size_t k = 0;
  for (; k < recs.size(); ++k) {
    if (!follow(RecordPoint(recs[k], m))) return false;
    if (at <= recAlong[k] + 1e-12) break;
    moves.emplace_back(k, pointAt(at));
  }
  if (k == recs.size()) return false;
  for (const auto& [i, p] : moves) SetRecordPoint(recs[i], f, p);
  for (size_t i = fan.size(); i-- > 0;) {
    auto* r = new CNcTrack4AxisNode(*recs[0]);
    SetRecordPoint(r, m, fan[i].first);
    SetRecordPoint(r, f, fan[i].second);
    if (atStart) list.AddHead(r);
    else list.AddTail(r);
  }
  return true;
}

// The records of the list in order from its start, or from its end where atStart is false.
std::vector<CNcTrack4AxisNode*> RecordsFromEnd(CNcTrack4AxisNodeList& list, bool atStart) {
  std::vector<CNcTrack4AxisNode*> recs;
  for (POSITION pos = list.GetHeadPosition(); pos;) recs.push_back(list.GetNext(pos));
  if (!atStart) std::reverse(recs.begin(), recs.end());
  return recs;
}

CNcTrack4AxisNode* NewRecord(const double (&upper)[2], const double (&lower)[2]) {
  auto* r = new CNcTrack4AxisNode;
  r->m_doUpperX = upper[0];
  r->m_doUpperY = upper[1];
  r->m_doLowerX = lower[0];
  r->m_doLowerY = lower[1];
  return r;
}
}  // namespace

bool IntersectLinesParam(const CAcGePoint2d& a1, const CAcGePoint2d& a2, const CAcGePoint2d& b1,
                         const CAcGePoint2d& b2, CAcGePoint2d& out, double& s) {
  const CAcGeVector2d a = a2 - a1, b = b2 - b1;
  const double c = Cross(a, b);
  if (!(std::fabs(c) >= kParallelLines)) return false;
  s = Cross(b1 - a1, a) / c;
  out = CAcGePoint2d(b1.x + s * b.x, b1.y + s * b.y);
  return true;
}

void CNcTaperChain::BuildTrackNodes() {
  if (m_nodes.GetCount() < 2) return;
  for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
    const CAcGeTaperNode* n = m_nodes.GetNext(pos);
    m_trackNodes.AddTail(NewRecord(n->m_doUpper1, n->m_doLower1));
    // A corner cut in two on either surface: the surface not cut repeats its point.
    if (n->m_nLowerState == 2 || n->m_nUpperState == 2)
      m_trackNodes.AddTail(NewRecord(n->m_nUpperState == 1 ? n->m_doUpper1 : n->m_doUpper2,
                                     n->m_nLowerState == 1 ? n->m_doLower1 : n->m_doLower2));
  }
}

int CNcTaperChain::TrimStartLower(const CAcGePoint2d& q, const CAcGeVector2d& v) {
  return Trim(m_trackNodes, false, false, q, v);
}
int CNcTaperChain::TrimStartUpper(const CAcGePoint2d& q, const CAcGeVector2d& v) {
  return Trim(m_trackNodes, false, true, q, v);
}
int CNcTaperChain::TrimEndLower(const CAcGePoint2d& q, const CAcGeVector2d& v) {
  return Trim(m_trackNodes, true, false, q, v);
}
int CNcTaperChain::TrimEndUpper(const CAcGePoint2d& q, const CAcGeVector2d& v) {
  return Trim(m_trackNodes, true, true, q, v);
}

void CNcTaperChain::GoRoundEndPoint(bool upper, bool atStart, const CAcGePoint2d& tip, double r) {
  std::vector<CNcTrack4AxisNode*> recs = RecordsFromEnd(m_trackNodes, atStart);
  if (recs.size() < 2 || !(r > 0)) return;
  // The last piece of the face, from the end inwards within a few compensations of the point,
  // that comes nearer the point than r.
  const double reach = 8.0 * r;
  size_t last = recs.size();
  for (size_t k = 0; k + 1 < recs.size(); ++k) {
    const CAcGePoint2d a = RecordPoint(recs[k], upper), b = RecordPoint(recs[k + 1], upper);
    if (a.DistanceTo(tip) > reach && b.DistanceTo(tip) > reach) break;
    const CAcGeVector2d ab = b - a;
    const double l2 = ab.x * ab.x + ab.y * ab.y;
    const double t = l2 > 0 ? std::clamp(((tip.x - a.x) * ab.x + (tip.y - a.y) * ab.y) / l2, 0.0, 1.0) : 0.0;
    if (CAcGePoint2d(a.x + t * ab.x, a.y + t * ab.y).DistanceTo(tip) < r - kInsideRound) last = k;
  }
  if (last == recs.size()) return;
  // Where that piece leaves the circle of r about the point, and the other face there.
  const CAcGePoint2d a = RecordPoint(recs[last], upper), b = RecordPoint(recs[last + 1], upper);
  const CAcGeVector2d ab = b - a, fa = a - tip;
  const double qa = ab.x * ab.x + ab.y * ab.y, qb = 2.0 * (fa.x * ab.x + fa.y * ab.y),
               qc = fa.x * fa.x + fa.y * fa.y - r * r, disc = qb * qb - 4.0 * qa * qc;
  if (!(qa > 0) || disc < 0) return;
  const double t = (-qb + std::sqrt(disc)) / (2.0 * qa);
  if (t < 0.0 || t > 1.0) return;
  const CAcGePoint2d exit(a.x + t * ab.x, a.y + t * ab.y);
  const CAcGePoint2d oa = RecordPoint(recs[last], !upper), ob = RecordPoint(recs[last + 1], !upper);
  const CAcGePoint2d exitOther(oa.x + t * (ob.x - oa.x), oa.y + t * (ob.y - oa.y));
  // The face's end on the circle, in the direction of its end now, goes round the point the way
  // the face turns from there to the exit (the short way).
  const CAcGePoint2d end = RecordPoint(recs[0], upper);
  if (end.DistanceTo(tip) < 1e-9) return;
  const double a0 = std::atan2(end.y - tip.y, end.x - tip.x), a1raw = std::atan2(exit.y - tip.y, exit.x - tip.x);
  double sweep = a1raw - a0;
  while (sweep > kRoundPi) sweep -= 2.0 * kRoundPi;
  while (sweep < -kRoundPi) sweep += 2.0 * kRoundPi;
  // Lines touching the circle: the face keeps r from the point. Their corners lie far enough
  // apart that none is taken for the one before it when the pass is written (a node left out
  // there, the move across would cut into the circle).
  const double fewest = 2.0 * std::atan(kRoundSpacing / (2.0 * r));
  const int steps = std::max(1, static_cast<int>(std::floor(std::fabs(sweep) / fewest)));
  const double step = sweep / steps, out = r / std::cos(step / 2.0);
  std::vector<CAcGePoint2d> face{CAcGePoint2d(tip.x + r * std::cos(a0), tip.y + r * std::sin(a0))};
  for (int k = 1; k <= steps; ++k) {
    const double at = a0 + (k - 0.5) * step;
    face.emplace_back(tip.x + out * std::cos(at), tip.y + out * std::sin(at));
  }
  face.push_back(exit);
  // The other face over the same stretch: its points up to the exit, shared out by length.
  std::vector<CAcGePoint2d> other;
  for (size_t k = 0; k <= last; ++k) other.push_back(RecordPoint(recs[k], !upper));
  other.push_back(exitOther);
  std::vector<double> along{0.0};
  for (size_t k = 1; k < other.size(); ++k) along.push_back(along.back() + other[k].DistanceTo(other[k - 1]));
  auto otherAt = [&](double share) {
    const double want = share * along.back();
    for (size_t k = 1; k < other.size(); ++k)
      if (along[k] >= want && along[k] > along[k - 1]) {
        const double u = (want - along[k - 1]) / (along[k] - along[k - 1]);
        return CAcGePoint2d(other[k - 1].x + u * (other[k].x - other[k - 1].x),
                            other[k - 1].y + u * (other[k].y - other[k - 1].y));
      }
    return other.back();
  };
  // The records up to the piece's inner one give way to the face round the point.
  const CNcTrack4AxisNode model = *recs[0];
  for (size_t k = 0; k <= last; ++k) {
    POSITION pos = m_trackNodes.Find(recs[k]);
    m_trackNodes.RemoveAt(pos);
    delete recs[k];
  }
  for (size_t k = face.size(); k-- > 0;) {
    auto* rec = new CNcTrack4AxisNode(model);
    SetRecordPoint(rec, upper, face[k]);
    SetRecordPoint(rec, !upper, otherAt(static_cast<double>(k) / (face.size() - 1)));
    if (atStart) m_trackNodes.AddHead(rec);
    else m_trackNodes.AddTail(rec);
  }
}

void CNcTaperChain::FitOpenEnds(bool upper, const passclear::OpenChain& chain) {
  if (m_trackNodes.GetCount() < 2) return;
  FaceRecords face(m_trackNodes, upper);
  passclear::FitOpenEnds(chain, face);
}

void CNcTaperChain::FitOpenEndWire(const passclear::OpenChain& lower, const passclear::OpenChain& upper) {
  if (m_trackNodes.GetCount() < 2 || lower.drawn == nullptr || upper.drawn == nullptr || lower.drawn->empty() ||
      upper.drawn->empty())
    return;
  const double d = std::fmin(lower.d, upper.d);
  for (const bool atStart : {true, false}) {
    // A chain whose end piece runs the other way at one face (shorter than the lean moves its
    // corner) has no end there that moves straight between the faces: left as it is.
    double lx = 0, ly = 0, ux = 0, uy = 0;
    if (!EndDirection(lower, atStart, lx, ly) || !EndDirection(upper, atStart, ux, uy) || lx * ux + ly * uy <= 0)
      continue;
    const std::vector<CNcTrack4AxisNode*> recs = RecordsFromEnd(m_trackNodes, atStart);
    const CAcGePoint2d e[2] = {atStart ? CAcGePoint2d(lower.sx, lower.sy) : CAcGePoint2d(lower.ex, lower.ey),
                               atStart ? CAcGePoint2d(upper.sx, upper.sy) : CAcGePoint2d(upper.ex, upper.ey)};
    // Only ends where both faces touch the chain's end (a pass that stops short of it, or that
    // ends where another part of the chain holds it off, is left to the lead's trims and the check).
    const CAcGePoint2d l0 = RecordPoint(recs[0], false), u0 = RecordPoint(recs[0], true);
    if (l0.DistanceTo(e[0]) > d + kEndTouch || u0.DistanceTo(e[1]) > d + kEndTouch ||
        EndWireClearance(l0, u0, e[0], e[1]) >= d - kEndWireFit)
      continue;
    // The upper face turns round from the lower face's side; where its chain's end lies too near
    // another of its pieces for that (a slot's floor at the chain's end shorter at the upper face
    // than the distance, its end fitted past the floor's end at an angle along the wall's offset;
    // or its end line, shortened by the lean inside a corner the wire goes round inside, leaving
    // the turn no room beside the next wall), the lower face turns round its chain's end from its
    // own side to the upper face's instead.
    if (!TurnEndRound(m_trackNodes, recs, atStart, true, upper, e, d))
      TurnEndRound(m_trackNodes, recs, atStart, false, lower, e, d);
  }
}

int CNcTaperChain::FindTrimPoint(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& q,
                                 const CAcGeVector2d& v, CAcGePoint2d& out) {
  // 1. Where the trim line crosses the segment's line, measured from p2 toward p1.
  double s = 0.0;
  CAcGePoint2d x;
  if (IntersectLinesParam(q, q + v, p2, p1, x, s)) {
    out = x;
    if (s < 0.0) return 0;
    if (s <= 1.0) return 1;
    if (p1.DistanceTo(out) < kTrimReach) return 1;
  }
  // 2. Parallel, or crossing too far beyond p1: the segment continued a little past p1.
  const CAcGeVector2d d = p1 - p2;
  const double len = d.Length();
  if (len < kShortestTrimSegment) return 0;
  out = CAcGePoint2d(p1.x + kTrimExtension * d.x / len, p1.y + kTrimExtension * d.y / len);
  return 1;
}

CNcTrack4Axis* CNcTaperChain::MakeTrack4Axis(int keepOrder) {
  if (m_trackNodes.GetCount() < 2) return nullptr;
  auto* track = new CNcTrack4Axis;
  while (!m_trackNodes.IsEmpty())
    track->m_nodes.AddTail(keepOrder ? m_trackNodes.RemoveHead() : m_trackNodes.RemoveTail());
  return track;
}

void CNcTaperChain::MoveTrackNodesTo(CNcTrack4Axis* pTrack) {
  if (pTrack == nullptr || m_trackNodes.GetCount() < 2) return;
  while (!m_trackNodes.IsEmpty()) pTrack->m_nodes.AddTail(m_trackNodes.RemoveHead());
}
