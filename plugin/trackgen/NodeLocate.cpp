// Where a node's point lies on the pass tracks: the search over all tracks, the choice among
// several hits, and the relocation of a point that no longer lies on a track from the element id
// and parameter the node remembers.
#include <algorithm>
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;

namespace {
// True when some segment of the polyline may pass within tol of the point: a line by its
// distance, an arc by the distance to its circle and its chord's box. Tracks that fail it
// cannot hold the point, and the locator (which converts the whole track) is spared them.
bool PlineMayHold(const AcDbPolyline& pl, const AcGePoint2d& p, double tol) {
  const std::vector<AcDbPolyline::Vertex>& v = pl.kesVertices();
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    const AcGePoint2d& a = v[i].pt;
    const AcGePoint2d& b = v[i + 1].pt;
    const double bulge = v[i].bulge;
    if (bulge == 0.0) {
      // Outside the segment's box grown by twice tol the point is farther than tol from it.
      const double far = 2.0 * tol;
      if (p.x < std::min(a.x, b.x) - far || p.x > std::max(a.x, b.x) + far || p.y < std::min(a.y, b.y) - far ||
          p.y > std::max(a.y, b.y) + far)
        continue;
      const AcGeVector2d ab = b - a, ap = p - a;
      const double l2 = ab.x * ab.x + ab.y * ab.y;
      double t = l2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / l2 : 0.0;
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      const double dx = a.x + t * ab.x - p.x, dy = a.y + t * ab.y - p.y;
      if (dx * dx + dy * dy <= tol * tol) return true;
      continue;
    }
    // An arc: the point on its circle and within its chord's box grown by the larger of its
    // sagitta and its radius.
    const double ab = std::fabs(bulge);
    const double reach = ab > 1.0 ? (ab * ab + 1.0) / (4.0 * ab) + 0.5 : ab / 2.0 + 0.5;
    auto inBox = [&](double grow) {
      return p.x >= std::min(a.x, b.x) - grow && p.x <= std::max(a.x, b.x) + grow &&
             p.y >= std::min(a.y, b.y) - grow && p.y <= std::max(a.y, b.y) + grow;
    };
    // Outside the box grown by twice the chord's bound |dx| + |dy|, the point is outside the
    // chord's box as well: no distances needed.
    if (!inBox(tol + 2.0 * (std::fabs(b.x - a.x) + std::fabs(b.y - a.y)) * reach)) continue;
    const double c = a.distanceTo(b);
    if (c <= 0.0) continue;
    const AcGeVector2d left(-(b.y - a.y) / c, (b.x - a.x) / c);
    const AcGePoint2d C = AcGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2) + left * (c * (1.0 - bulge * bulge) / (4.0 * bulge));
    const double r = c * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    if (std::fabs(p.distanceTo(C) - r) > tol) continue;
    if (inBox(tol + c * reach)) return true;
  }
  return v.size() == 1 && v[0].pt.distanceTo(p) <= tol;
}
}  // namespace

bool CAcDbPathHelper3::Locate_PtOnTracks(const AcGePoint3d& pt, CSearchPointList& hits, CAcDbPath* path) {
  if (path == nullptr) return false;
  bool found = false;
  CTrackPtrList& tracks = path->m_listTrack;
  for (POSITION pos = tracks.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CAcDbTrack* t = tracks.GetNext(pos);
    if (!PlineMayHold(t->m_oPolyline, AcGePoint2d(pt.x, pt.y), 0.001)) continue;
    AcGePoint3d located;
    int index = 0, where = 0;
    double b1 = 0, b2 = 0;
    if (!CCurveHelper::LocatePtOnEntity(pt, located, index, where, b1, b2, &t->m_oPolyline)) continue;
    CNode_SearchPoint* hit = new CNode_SearchPoint();
    hit->m_ptNode = located;
    hit->m_pTrack = t;
    hit->m_posTrack = at;
    hit->m_nVertex = index;
    hit->m_nWhere = where;
    hit->m_doBulge1 = b1;
    hit->m_doBulge2 = b2;
    hits.AddTail(hit);
    found = true;
  }
  return found;
}

// The first hit by default; a track end beats a track start, and among track ends one that ends
// before or after the tab wins (the last such one).
bool CAcDbPathHelper3::Select_SearchPoint(CNode_SearchPoint*& chosen, CSearchPointList& hits) {
  if (hits.IsEmpty()) return false;
  chosen = hits.GetHead();
  bool haveEnd = false;
  for (POSITION pos = hits.GetHeadPosition(); pos;) {
    CNode_SearchPoint* h = hits.GetNext(pos);
    const int n = static_cast<int>(h->m_pTrack->m_oPolyline.numVerts());
    const bool atEnd = (h->m_nVertex == n - 1 && h->m_nWhere == 1) || (h->m_nVertex == n - 2 && h->m_nWhere == 3);
    if (!atEnd) continue;
    if (!haveEnd) {
      chosen = h;
      haveEnd = true;
    } else if (h->m_pTrack->m_bTaiJiePause_Before || h->m_pTrack->m_bTaiJiePause_After) {
      chosen = h;
    }
  }
  return true;
}

void CAcDbPathHelper3::Free_SearchPoints(CSearchPointList& hits) {
  for (POSITION pos = hits.GetHeadPosition(); pos;) delete hits.GetNext(pos);
  hits.RemoveAll();
}

// ---------------------------------------------------------------- relocation contours

// The base contour is made here; a pass's or the tab's offset of it is made the first time a
// node of that pass needs it (most runs relocate no node, or nodes of one or two passes).
void CAcDbPathHelper3::Calc_NodeContours() {
  if (m_pPath == nullptr) return;
  Free_NodeContours();
  CCurveHelper::Trans_CurveListToEnt_Array(m_listNodeRef, m_pPath->m_listCurve, m_pPath->m_arDirection);
  NumberEntList(m_listNodeRef);
}

CGeEnt2dList& CAcDbPathHelper3::NodeRefChain(bool onTab, int pass) {
  CGeEnt2dList& chain = onTab ? m_listNodeRefTaiJieOnce : m_listNodeRefPass[pass];
  if (!chain.IsEmpty() || m_listNodeRef.IsEmpty() || m_pPath == nullptr) return chain;
  const CAcDbPath& path = *m_pPath;
  const int side = path.m_GY_nOffsetType == 1 ? -1 : (path.m_GY_nOffsetType == 2 ? 1 : 0);
  double d = path.m_GY_doOffset;
  if (onTab) {
    // Only a path with a one-pass tab has a tab contour.
    if (path.m_GY_bTaiJieOneTime == 0 || path.m_GY_doTaiJie < 0.0001) return chain;
    d += path.m_GY_doOffsetOfTaiJie;
  } else {
    const int last = path.m_GY_nTimes > kPasses - 1 ? kPasses - 1 : path.m_GY_nTimes;
    for (int j = pass; j <= last; ++j) d += m_pPath->TrackParam(j).m_doOffset;
  }
  CloneEntList(m_listNodeRef, chain);
  OffsetEntList_Ex(chain, d, side);
  return chain;
}

void CAcDbPathHelper3::Free_NodeContours() {
  FreeList_Ent(m_listNodeRef);
  for (int p = 0; p < kPasses; ++p) FreeList_Ent(m_listNodeRefPass[p]);
  FreeList_Ent(m_listNodeRefTaiJieOnce);
}

// ---------------------------------------------------------------- relocation

// The inserted corner elements after the element with the id (ids not multiples of 100, no wrap
// to the chain's start): the middle one's mid point for an odd count, else the end of the one
// before the middle. More than five gives no element.
bool CAcDbPathHelper3::Find_CornerMidEnt(CGeEnt2d*& element, bool& midPoint, int id, CGeEnt2dList& chain) {
  element = nullptr;
  midPoint = false;
  if (chain.IsEmpty() || id < 0) return false;
  POSITION pos = nullptr;
  CGeEnt2d* at = nullptr;
  if (!CCurveHelper::FindNodeById_Pos(at, pos, id, chain)) return false;
  CGeEnt2d* inserted[5] = {};
  int n = 0;
  chain.GetNext(pos);
  while (pos) {
    CGeEnt2d* e = chain.GetNext(pos);
    if (e == nullptr || e->m_nID % 100 == 0) break;
    if (n < 5) inserted[n] = e;
    ++n;
  }
  if (n == 0) return false;
  if (n > 5) return true;
  element = inserted[(n - 1) / 2];
  midPoint = n % 2 == 1;
  return true;
}

template <class Node>
bool CAcDbPathHelper3::RelocateNode(Node* node) {
  if (node == nullptr || m_pPath == nullptr || node->m_nPass > m_pPath->m_GY_nTimes) return false;
  if (node->m_nPass < 0 || node->m_nPass >= kPasses) return false;
  CGeEnt2dList& chain = NodeRefChain(node->m_bOnTaiJie == 1, node->m_nPass);
  const double t = node->m_doParam;
  CGeEnt2d* e = nullptr;
  AcGePoint2d P;
  bool placed = false;
  if (node->m_bInsertedEnt != 1) {
    bool mid = false;
    if (std::fabs(t - 1.0) < 0.001 && Find_CornerMidEnt(e, mid, node->m_nEntId, chain)) {
      // At the end of an element before a corner: the middle of what the offset put there.
      if (e) {
        if (mid) e->GetMidPoint(P.x, P.y);
        else P = EndPt(e);
        placed = true;
      }
    } else if (CCurveHelper::FindNodeById(e, node->m_nEntId, chain)) {
      e->GetPtAtParam(P.x, P.y, t);
      placed = true;
    }
  } else if (CCurveHelper::FindNodeById(e, node->m_nEntId, chain)) {
    e->GetPtAtParam(P.x, P.y, t);
    placed = true;
  } else if (CCurveHelper::FindNodeById(e, node->m_nEntId - node->m_nEntId % 100, chain)) {
    // The inserted element went with the new offsets: the end of the element before the corner.
    P = EndPt(e);
    placed = true;
  }
  if (!placed) return false;
  node->m_ptNode.x = P.x;
  node->m_ptNode.y = P.y;
  return true;
}

bool CAcDbPathHelper3::Relocate_PausePt(CNode_Pause* node) { return RelocateNode(node); }
bool CAcDbPathHelper3::Relocate_TimeWaitPt(CNode_TimeWait* node) { return RelocateNode(node); }
bool CAcDbPathHelper3::Relocate_WireChangePt(CNode_WireChange* node) { return RelocateNode(node); }
bool CAcDbPathHelper3::Relocate_GraftPt(CNode_Graft* node) { return RelocateNode(node); }
