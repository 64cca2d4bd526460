// CPathEditHelper on taper passes: locating a point on a pass's node chains and cutting the pass
// there, the part after the point becoming a new pass with the same header.
#include "plugin/path/PathEditHelper.h"

// Distances to node points are taken in the plane: the upper points carry the workpiece height as
// z while the points located on them lie at z = 0 (as PtOnNodeSegment measures them).
namespace {
constexpr double kAtNode = 0.0001;

// The point of a node on the lower (0) or the upper (1) chain.
AcGePoint3d& ChainPoint(CAcDbTrack4AxisNode& n, int upper) { return upper ? n.m_ptUpper : n.m_ptLower; }
const AcGePoint3d& ChainPoint(const CAcDbTrack4AxisNode& n, int upper) { return upper ? n.m_ptUpper : n.m_ptLower; }
}  // namespace

bool CPathEditHelper::PtIsOnNodePair(const AcGePoint3d& p, int& upper, int& kind, const CAcDbTrack4AxisNode* a,
                                     const CAcDbTrack4AxisNode* b) {
  if (a == nullptr || b == nullptr) return false;
  for (int chain = 0; chain < 2; ++chain) {
    const int k = PtOnNodeSegment(p, ChainPoint(*a, chain), ChainPoint(*b, chain));
    if (k != 0) {
      kind = k;
      upper = chain;
      return true;
    }
  }
  return false;
}

bool CPathEditHelper::PtIsOnTrack(const AcGePoint3d& p, CTrack4AxisNodeList& nodes, POSITION& split) {
  split = nullptr;
  if (nodes.GetCount() < 2) return false;
  for (const CAcDbTrack4AxisNode* end : {nodes.GetHead(), nodes.GetTail()}) {
    if (GetDist2d(p, end->m_ptUpper) <= kAtNode || GetDist2d(p, end->m_ptLower) <= kAtNode) return true;
  }
  POSITION pos = nodes.GetHeadPosition();
  CAcDbTrack4AxisNode* a = nodes.GetNext(pos);
  while (pos != nullptr) {
    POSITION atB = pos;
    CAcDbTrack4AxisNode* b = nodes.GetNext(pos);
    int upper = 0, kind = 0;
    if (PtIsOnNodePair(p, upper, kind, a, b)) {
      if (kind == 1) {
        AfxMessageBox(_T("CPathEditHelper::PtIsOnTrack(...),首先在起点！"));
        return true;
      }
      if (kind == 2) {
        // N ends the part before P, its copy N' starts the part after it.
        CAcDbTrack4AxisNode* n = MakeSplitNode(p, upper, a, b);
        nodes.InsertBefore(atB, n);
        split = nodes.InsertBefore(atB, CopyTrack4AxisNode(n));
        return true;
      }
      // At the pair's second node S: a copy of S ends the part before, S starts the part after.
      nodes.InsertBefore(atB, CopyTrack4AxisNode(b));
      split = atB;
      return true;
    }
    a = b;
  }
  return false;
}

CAcDbTrack4AxisNode* CPathEditHelper::MakeSplitNode(const AcGePoint3d& p, int upper, const CAcDbTrack4AxisNode* a,
                                                    const CAcDbTrack4AxisNode* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  CAcDbTrack4AxisNode* n = CopyTrack4AxisNode(a);
  const int other = upper ? 0 : 1;
  const double span = GetDist2d(ChainPoint(*a, upper), ChainPoint(*b, upper));
  // Coincident nodes give no fraction: the other chain keeps A's point.
  const double ratio = span > 0.0 ? GetDist2d(p, ChainPoint(*a, upper)) / span : 0.0;
  ChainPoint(*n, upper).x = p.x;
  ChainPoint(*n, upper).y = p.y;
  const AcGePoint3d& oa = ChainPoint(*a, other);
  const AcGePoint3d& ob = ChainPoint(*b, other);
  ChainPoint(*n, other).x = oa.x + ratio * (ob.x - oa.x);
  ChainPoint(*n, other).y = oa.y + ratio * (ob.y - oa.y);
  return n;
}

CAcDbTrack4AxisNode* CPathEditHelper::CopyTrack4AxisNode(const CAcDbTrack4AxisNode* node) {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  if (node != nullptr) *n = *node;
  return n;
}

CAcDbTrack4Axis* CPathEditHelper::CloneTrack4AxisHeader(const CAcDbTrack4Axis* pass) {
  CAcDbTrack4Axis* t = new CAcDbTrack4Axis;
  if (pass == nullptr) return t;
  t->m_oParam = pass->m_oParam;
  t->m_doH1 = pass->m_doH1;
  t->m_doH2 = pass->m_doH2;
  t->m_doh = pass->m_doh;
  t->m_doR1 = pass->m_doR1;
  t->m_doR2 = pass->m_doR2;
  t->m_nMachineType = pass->m_nMachineType;
  t->m_nParamIndex = pass->m_nParamIndex;
  t->m_bEndMark = pass->m_bEndMark;
  return t;
}

void CPathEditHelper::MoveNodesToTrack(POSITION pos, CTrack4AxisNodeList& src, CTrack4AxisNodeList& dst) {
  if (pos == nullptr || src.IsEmpty()) return;
  while (pos != nullptr) {
    POSITION at = pos;
    dst.AddTail(src.GetNext(pos));
    src.RemoveAt(at);
  }
}

bool CPathEditHelper::FindTrack4AxisAtPt(const AcGePoint3d& p, CAcDbTrack4Axis*& out, POSITION& outPos,
                                         CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*>& passes) {
  out = nullptr;
  outPos = nullptr;
  for (POSITION pos = passes.GetHeadPosition(); pos != nullptr;) {
    POSITION at = pos;
    CAcDbTrack4Axis* pass = passes.GetNext(pos);
    POSITION split = nullptr;
    if (pass == nullptr || !PtIsOnTrack(p, pass->m_listTrackPoint, split)) continue;
    if (split != nullptr) {
      CAcDbTrack4Axis* rest = CloneTrack4AxisHeader(pass);
      MoveNodesToTrack(split, pass->m_listTrackPoint, rest->m_listTrackPoint);
      out = rest;
      outPos = passes.InsertAfter(at, rest);
    } else if (pos != nullptr) {
      outPos = pos;
      out = passes.GetAt(pos);
    }
    return true;
  }
  return false;
}
