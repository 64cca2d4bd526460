#include "standalone/path/NcTrack4Axis.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "common/taskio/GuideConversion.h"
#include "common/taskio/GuideRefinement.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcPassPresets.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/NcTrack.h"

namespace {
constexpr int kHitPixels = 3;
constexpr COLORREF kRed = 0x0000FF;

TaperWirePoints WireOf(const CNcTrack4AxisNode& n) {
  return TaperWirePoints{n.m_doUpperX, n.m_doUpperY, n.m_doLowerX, n.m_doLowerY};
}

bool HasHeight(double h) { return std::isfinite(h) && h >= kNcTaperMinHeight; }

CNcTrack4AxisNode* MidNode(const CNcTrack4AxisNode& a, const CNcTrack4AxisNode& b) {
  auto* m = new CNcTrack4AxisNode;
  m->m_doUpperX = (a.m_doUpperX + b.m_doUpperX) / 2.0;
  m->m_doUpperY = (a.m_doUpperY + b.m_doUpperY) / 2.0;
  m->m_doLowerX = (a.m_doLowerX + b.m_doLowerX) / 2.0;
  m->m_doLowerY = (a.m_doLowerY + b.m_doLowerY) / 2.0;
  return m;
}

bool SameNode(const CNcTrack4AxisNode& a, const CNcTrack4AxisNode& b) {
  const double ux = a.m_doUpperX - b.m_doUpperX, uy = a.m_doUpperY - b.m_doUpperY;
  const double lx = a.m_doLowerX - b.m_doLowerX, ly = a.m_doLowerY - b.m_doLowerY;
  return ux * ux + uy * uy < kNcTaperSameNodeSqrd && lx * lx + ly * ly < kNcTaperSameNodeSqrd;
}

double DistanceToPiece(const CAcGePoint2d& p, const CAcGePoint2d& a, const CAcGePoint2d& b) {
  return p.DistanceTo(ClosestPointOnSegment(a, b, p));
}

// Whether each of the nodes lies within kNcTaperKeepOffChord of the straight move from a to b, at
// both faces.
bool AlongMove(const CNcTrack4AxisNode& a, const CNcTrack4AxisNode& b, const std::vector<const CNcTrack4AxisNode*>& nodes) {
  const CAcGePoint2d la(a.m_doLowerX, a.m_doLowerY), lb(b.m_doLowerX, b.m_doLowerY);
  const CAcGePoint2d ua(a.m_doUpperX, a.m_doUpperY), ub(b.m_doUpperX, b.m_doUpperY);
  for (const CNcTrack4AxisNode* n : nodes) {
    if (DistanceToPiece(CAcGePoint2d(n->m_doLowerX, n->m_doLowerY), la, lb) > kNcTaperKeepOffChord ||
        DistanceToPiece(CAcGePoint2d(n->m_doUpperX, n->m_doUpperY), ua, ub) > kNcTaperKeepOffChord)
      return false;
  }
  return true;
}
}  // namespace

CNcTrack4Axis::CNcTrack4Axis()
    : m_nodes(10), m_doH1(0.0), m_doH2(0.0), m_doh(0.0), m_doR1(0.0), m_doR2(0.0), m_nMachineType(0),
      m_nHeaderRecord(0), m_bLastPass(0) {
  NcResetPassRecord(m_param);
}

CNcTrack4Axis::CNcTrack4Axis(const CNcTrack4Axis& o)
    : m_nodes(10), m_doH1(o.m_doH1), m_doH2(o.m_doH2), m_doh(o.m_doh), m_doR1(o.m_doR1), m_doR2(o.m_doR2),
      m_nMachineType(o.m_nMachineType), m_nHeaderRecord(0), m_bLastPass(0) {
  std::memcpy(m_param.Bytes(), o.m_param.Bytes(), sizeof(CTrackParam));
  for (POSITION pos = o.m_nodes.GetHeadPosition(); pos;) m_nodes.AddTail(new CNcTrack4AxisNode(*o.m_nodes.GetNext(pos)));
}

CNcTrack4Axis::~CNcTrack4Axis() { RemoveAllNodes(); }

void CNcTrack4Axis::RemoveAllNodes() {
  for (POSITION pos = m_nodes.GetHeadPosition(); pos;) delete m_nodes.GetNext(pos);
  m_nodes.RemoveAll();
}

void CNcTrack4Axis::AddNode(double ux, double uy, double lx, double ly) {
  auto* n = new CNcTrack4AxisNode;
  n->m_doUpperX = ux;
  n->m_doUpperY = uy;
  n->m_doLowerX = lx;
  n->m_doLowerY = ly;
  m_nodes.AddTail(n);
}

void CNcTrack4Axis::Translate(double dx, double dy, double du, double dv) {
  for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
    CNcTrack4AxisNode* n = m_nodes.GetNext(pos);
    n->m_doUpperX += dx;
    n->m_doUpperY += dy;
    n->m_doLowerX += du;
    n->m_doLowerY += dv;
  }
}

double CNcTrack4Axis::GuideError(const CNcTrack4AxisNode& node) const {
  return TaperGuideError(m_doh, m_doR1, WireOf(node), false);
}

int CNcTrack4Axis::RefineForGuideWheels() {
  if (m_nMachineType == 0 || m_nodes.IsEmpty()) return 1;
  if (!HasHeight(m_doh)) return 0;
  auto wire = [](const CNcTrack4AxisNode& n) { return WireOf(n); };
  auto error = [this](const CNcTrack4AxisNode& n) { return GuideError(n); };
  auto mid = [](const CNcTrack4AxisNode& a, const CNcTrack4AxisNode& b) { return MidNode(a, b); };
  TaperRefineList(m_nodes, wire, error, mid);
  return 1;
}

void CNcTrack4Axis::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const double geometry[5] = {m_doH1, m_doH2, m_doh, m_doR1, m_doR2};
    ar.Write(geometry, sizeof geometry);
    ar.Write(&m_nMachineType, 4);
    ar.Write(m_param.Bytes(), sizeof(CTrackParam));
    const INT n = GetNodeCount();
    ar.Write(&n, 4);
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) ar.Write(m_nodes.GetNext(pos), sizeof(CNcTrack4AxisNode));
    return;
  }
  double geometry[5];
  acge::ReadBlock(ar, geometry, sizeof geometry);
  m_doH1 = geometry[0];
  m_doH2 = geometry[1];
  m_doh = geometry[2];
  m_doR1 = geometry[3];
  m_doR2 = geometry[4];
  acge::ReadBlock(ar, &m_nMachineType, 4);
  acge::ReadBlock(ar, m_param.Bytes(), sizeof(CTrackParam));
  // Nodes are read one at a time: a count beyond the data meets the end of the archive instead
  // of a huge allocation.
  const int32_t n = acge::ReadCount32(ar);
  for (int32_t i = 0; i < n; ++i) {
    CNcTrack4AxisNode node;
    acge::ReadBlock(ar, &node, sizeof node);
    m_nodes.AddTail(new CNcTrack4AxisNode(node));
  }
}

template <class Visit>
void CNcTrack4Axis::ForEachLine(Visit&& visit) const {
  for (int upper = 0; upper < 2; ++upper) {
    POSITION pos = m_nodes.GetHeadPosition();
    if (pos == nullptr) return;
    const CNcTrack4AxisNode* prev = m_nodes.GetNext(pos);
    while (pos != nullptr) {
      const CNcTrack4AxisNode* cur = m_nodes.GetNext(pos);
      const CAcGePoint2d a = upper ? CAcGePoint2d(prev->m_doUpperX, prev->m_doUpperY)
                                   : CAcGePoint2d(prev->m_doLowerX, prev->m_doLowerY);
      const CAcGePoint2d b = upper ? CAcGePoint2d(cur->m_doUpperX, cur->m_doUpperY)
                                   : CAcGePoint2d(cur->m_doLowerX, cur->m_doLowerY);
      visit(upper != 0, a, b);
      prev = cur;
    }
  }
}

void CNcTrack4Axis::Draw(CNcViewport* pViewport) {
  if (pViewport == nullptr || pViewport->GetDC() == nullptr) return;
  CDC* pDC = pViewport->GetDC();
  CPen pen(PS_SOLID, 1, kRed);
  CPen* pOld = pDC->SelectObject(&pen);
  ForEachLine([&](bool, const CAcGePoint2d& a, const CAcGePoint2d& b) { pViewport->DrawLine(a, b); });
  pDC->SelectObject(pOld);
}

void CNcTrack4Axis::DrawGL(CNcGLLineSink& sink) const {
  bool upperStarted = false;
  sink.Color(1.0, 0.0, 0.0);
  ForEachLine([&](bool upper, const CAcGePoint2d& a, const CAcGePoint2d& b) {
    if (upper && !upperStarted) {
      sink.Color(0.5, 0.0, 0.0);
      upperStarted = true;
    }
    const double z = upper ? m_doh : 0.0;
    sink.Line(a.x, a.y, z, b.x, b.y, z);
  });
}

int CNcTrack4Axis::IsPointOn(const CAcGePoint2d& pt) {
  CAcDbDatabase* db = AcDbCurrentDatabase();
  CNcViewport* vp = db ? db->GetViewport() : nullptr;
  return vp ? IsPointOnInView(pt, *vp) : 0;
}

int CNcTrack4Axis::IsPointOnInView(const CAcGePoint2d& pt, const CNcViewport& vp) const {
  double tol = 0.0;
  vp.PixelsToWorld(kHitPixels, tol);
  bool hit = false;
  ForEachLine([&](bool, const CAcGePoint2d& a, const CAcGePoint2d& b) {
    if (!hit && DistanceToPiece(pt, a, b) <= tol) hit = true;
  });
  return hit ? 1 : 0;
}

int CNcTrack4Axis::GetDistanceTo(double x, double y, double& d) const {
  if (GetNodeCount() < 2) return 0;
  const CAcGePoint2d p(x, y);
  double best = HUGE_VAL;
  ForEachLine([&](bool, const CAcGePoint2d& a, const CAcGePoint2d& b) {
    const double t = DistanceToPiece(p, a, b);
    if (t < best) best = t;
  });
  d = best;
  return 1;
}

void CNcTrack4Axis::EnumLines(CNcLineCallback& callback, void* a, void* b) const {
  ForEachLine([&](bool, const CAcGePoint2d& from, const CAcGePoint2d& to) {
    CAcGeLine2d line(from, to);
    callback.OnLine(line, a, b);
  });
}

void CNcTrack4Axis::WriteTaskHeader(CArchive& ar, int& counter) {
  m_nHeaderRecord = counter++;
  tagTaskPassHeader h;
  NcFillPassHeader(m_param, h);
  ar.Write(&h, sizeof h);
}

std::vector<const CNcTrack4AxisNode*> CNcTrack4Axis::RecordNodes() const {
  std::vector<const CNcTrack4AxisNode*> all, out;
  all.reserve(static_cast<size_t>(m_nodes.GetCount()));
  for (POSITION pos = m_nodes.GetHeadPosition(); pos;) all.push_back(m_nodes.GetNext(pos));
  if (all.size() < 2) return out;
  const CNcTrack4AxisNode* written = all.front();
  // The nodes left out since the last record: a node too near that record is left out only while
  // the move on to the node after it still passes over them, so that a short turn (the wire round
  // a narrow slot's mouth corner) is not cut across.
  std::vector<const CNcTrack4AxisNode*> left;
  for (size_t i = 1; i < all.size(); ++i) {
    const CNcTrack4AxisNode* n = all[i];
    if (SameNode(*n, *written)) {
      left.push_back(n);
      if (i + 1 == all.size() || AlongMove(*written, *all[i + 1], left)) continue;
    }
    left.clear();
    written = n;
    out.push_back(n);
  }
  // A pass whose cut, from its first node after the lead to its last, is shorter than a record's
  // step at both faces (an open chain of one short line) would be written as at most the record of
  // its start and cut nothing: where its last node stands farther than kNcTaperKeepOffChord from
  // that start at a face, the last node is written too, so that the wire goes along the cut.
  const CNcTrack4AxisNode* start = all[1];
  const bool cutsNothing = out.empty() || (out.size() == 1 && out.front() == start);
  const bool cutHasLength = all.back() != start && !AlongMove(*start, *start, {all.back()});
  if (cutsNothing && cutHasLength) out.push_back(all.back());
  // The last node is the pass's end: where it was left out as too near the last record but stands
  // farther than kNcTaperKeepOffChord from it at a face, the wire would stop short of the end (a
  // chain's free end, a contour's seam) and leave material there. It is written, in place of that
  // record where the move from the record before on to the end passes over every node between
  // (the record of the cut's start is kept), else after it.
  const CNcTrack4AxisNode* last = out.empty() ? all.front() : out.back();
  if (last != all.back() && !AlongMove(*last, *last, {all.back()})) {
    if (out.size() >= 2 && out.back() != start) {
      const CNcTrack4AxisNode* before = out[out.size() - 2];
      std::vector<const CNcTrack4AxisNode*> between;
      size_t i = all.size() - 1;
      while (all[i - 1] != before) between.push_back(all[--i]);
      if (AlongMove(*before, *all.back(), between)) out.pop_back();
    }
    out.push_back(all.back());
  }
  return out;
}

void CNcTrack4Axis::KeepRecordNodes() {
  if (m_nodes.GetCount() < 2) return;
  const std::vector<const CNcTrack4AxisNode*> kept = RecordNodes();
  std::vector<CNcTrack4AxisNode*> all;
  for (POSITION pos = m_nodes.GetHeadPosition(); pos;) all.push_back(m_nodes.GetNext(pos));
  m_nodes.RemoveAll();
  m_nodes.AddTail(all.front());
  size_t k = 0;
  for (size_t i = 1; i < all.size(); ++i) {
    if (k < kept.size() && kept[k] == all[i]) {
      m_nodes.AddTail(all[i]);
      ++k;
    } else {
      delete all[i];
    }
  }
}

int CNcTrack4Axis::WriteTaskSegments(CArchive& ar, int& counter, double ox, double oy) {
  if (m_nodes.GetCount() < 2) return 1;
  if (!HasHeight(m_doh)) return 0;
  // Every record is computed before the first is written, so a pass that fails writes nothing.
  const std::vector<const CNcTrack4AxisNode*> nodes = RecordNodes();
  std::vector<tagTaskMoveXYUV> records;
  records.reserve(nodes.size());
  for (const CNcTrack4AxisNode* n : nodes) {
    tagTaskMoveXYUV rec;
    std::memset(&rec, 0, sizeof rec);
    if (!ConvertPairToXYUV(*this, rec, *n, ox, oy)) return 0;
    rec.m_byFirst = records.empty() ? 1 : 0;
    records.push_back(rec);
  }
  // The end of the pass is marked on the last record written, even when the last node itself
  // wrote none.
  if (!records.empty()) {
    records.back().m_byLastPass = m_bLastPass ? 1 : 0;
    records.back().m_byPause = m_param.m_byPauseAtEnd;
  }
  for (const tagTaskMoveXYUV& rec : records) {
    ar.Write(&rec, sizeof rec);
    ++counter;
  }
  return 1;
}

int ConvertPairToXYUV(const CNcTrack4Axis& pass, tagTaskMoveXYUV& out, const CNcTrack4AxisNode& node, double ox,
                      double oy) {
  if (!HasHeight(pass.m_doh)) return 0;
  const TaperGuideGeometry g{pass.m_doH1, pass.m_doH2, pass.m_doh, pass.m_doR1, pass.m_doR2};
  const TaperWirePoints w = WireOf(node);
  TaperGuideAxes axes;
  if (!TaperGuideAxes_BothRadii(pass.m_nMachineType, g, w, ox, oy, axes)) return 0;
  out.m_nHeader = pass.m_nHeaderRecord;
  out.m_nZero1 = 0;
  out.m_nLowerX = NcTaskMicrometres(w.xl - ox);
  out.m_nLowerY = NcTaskMicrometres(w.yl - oy);
  out.m_nZero2 = 0;
  out.m_nUpperX = NcTaskMicrometres(w.xu - ox);
  out.m_nUpperY = NcTaskMicrometres(w.yu - oy);
  out.m_nHeight = NcTaskMicrometres(pass.m_doh);
  out.m_nX = NcTaskMicrometres(axes.X);
  out.m_nY = NcTaskMicrometres(axes.Y);
  out.m_nU = NcTaskMicrometres(axes.U);
  out.m_nV = NcTaskMicrometres(axes.V);
  return 1;
}
