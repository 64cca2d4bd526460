// Last stage of the taper engine: track node records from the compensated points of a chain,
// the trims of both ends of a pass at the command's trim lines, and the hand-over to a pass.
#include <cmath>
#include <limits>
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
  FaceRecords(CNcTrack4AxisNodeList& list, bool upper, bool cutBack)
      : m_list(list), m_upper(upper), m_cutBack(cutBack) {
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
    if (!m_cutBack) return;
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
  const bool m_cutBack;
  std::vector<CNcTrack4AxisNode*> m_recs;
  std::vector<size_t> m_first;  // each point's first record
};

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

void CNcTaperChain::FitOpenEnds(bool upper, const passclear::OpenChain& chain, bool cutBack) {
  if (m_trackNodes.GetCount() < 2) return;
  FaceRecords face(m_trackNodes, upper, cutBack);
  passclear::FitOpenEnds(chain, face);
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
