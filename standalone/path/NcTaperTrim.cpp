// Last stage of the taper engine: track node records from the compensated points of a chain,
// the trims of both ends of a pass at the command's trim lines, and the hand-over to a pass.
#include <cmath>
#include <limits>
#include <vector>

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
