// Pause and time-wait points on the pass tracks: a pause ends the track at its point (splitting a
// track it lies inside), the collection turns track-end pauses into pause nodes, and a time-wait
// point becomes a track vertex with an entry in the path's three wait arrays.
#include <cmath>

#include "platform/cad/AcutPrint.h"
#include "plugin/path/PathEditHelper.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;

namespace {
const char kTabPauseFailed[] = "\n台阶前暂停点计算失败，已经删除!";
const char kPauseFailed[] = "\n计算暂停点失败，已经删除!";

// Locates the node's point, relocating it once when no track holds it; the chosen hit or null.
template <class Node, class Relocate>
CNode_SearchPoint* LocateNode(CAcDbPathHelper3& helper, Node* node, CAcDbPath* path, CSearchPointList& hits,
                              Relocate relocate) {
  if (!helper.Locate_PtOnTracks(node->m_ptNode, hits, path)) {
    if (!relocate(node)) return nullptr;
    CAcDbPathHelper3::Free_SearchPoints(hits);
    if (!helper.Locate_PtOnTracks(node->m_ptNode, hits, path)) return nullptr;
  }
  CNode_SearchPoint* hit = nullptr;
  CAcDbPathHelper3::Select_SearchPoint(hit, hits);
  return hit;
}

// Inserts a vertex at the point when the hit lies inside a segment; the vertex index at the point.
int VertexAtHit(CNode_SearchPoint* hit, const AcGePoint3d& pt) {
  if (hit->m_nWhere != 2) return hit->m_nVertex + (hit->m_nWhere == 3 ? 1 : 0);
  CPathEditHelper::Track_InsertVertex(AcGePoint2d(pt.x, pt.y), hit->m_nVertex, hit->m_pTrack, hit->m_doBulge1,
                                      hit->m_doBulge2);
  return hit->m_nVertex + 1;
}

// Removes and deletes the node at pos after the failure message.
template <class Node>
void DropNode(CList<Node*, Node*>& list, POSITION pos, const char* message) {
  acutPrintf(message);
  delete list.GetAt(pos);
  list.RemoveAt(pos);
}
}  // namespace

// ---------------------------------------------------------------- pauses

void CAcDbPathHelper3::Calc_PauseToTrack() {
  CTrackPtrList& tracks = m_pPath->m_listTrack;
  for (POSITION pos = tracks.GetHeadPosition(); pos;) {
    CAcDbTrack* t = tracks.GetNext(pos);
    if (pos) t->m_oParam.m_byPauseAtEnd = 0;
  }
  CPauseNodeList& nodes = m_pPath->m_listPause;
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CNode_Pause* node = nodes.GetNext(pos);
    if (node->m_bBeforeTaiJie || node->m_bAfterTaiJie) {
      CAcDbTrack* t = nullptr;
      const bool any = node->m_bBeforeTaiJie ? Find_TrackBeforeTaiJie(t, tracks) : Find_TrackAfterTaiJie(t, tracks);
      if (!any) {
        DropNode(nodes, at, kTabPauseFailed);
      } else if (t) {
        t->m_oParam.m_byPauseAtEnd = 1;
        AcGePoint2d e = TrackEnd(t);
        node->m_ptNode.x = e.x;
        node->m_ptNode.y = e.y;
      }
      continue;
    }
    if (!Calc_PausePt(node, m_pPath)) DropNode(nodes, at, kPauseFailed);
  }
}

bool CAcDbPathHelper3::Calc_PausePt(CNode_Pause* node, CAcDbPath* path) {
  CSearchPointList hits;
  CNode_SearchPoint* hit =
      LocateNode(*this, node, path, hits, [this](CNode_Pause* n) { return Relocate_PausePt(n); });
  if (hit == nullptr) {
    Free_SearchPoints(hits);
    return false;
  }
  CAcDbTrack* t = hit->m_pTrack;
  const AcGePoint2d pt(node->m_ptNode.x, node->m_ptNode.y);
  if (pt.distanceTo(TrackEnd(t)) < 0.0001) {
    t->m_oParam.m_byPauseAtEnd = 1;
    Free_SearchPoints(hits);
    return true;
  }
  // Split: the part up to the point becomes a new pausing track before the rest.
  const int split = VertexAtHit(hit, node->m_ptNode);
  CAcDbTrack* head = new CAcDbTrack();
  head->m_oParam = t->m_oParam;
  head->m_oParam.m_byPauseAtEnd = 1;
  head->m_nTrackNo = t->m_nTrackNo;
  // Vertices 0..split go to the new track, split..end stay (each list rebuilt once: removing
  // vertices one at a time from the front of a long track costs its length every time).
  const std::vector<AcDbPolyline::Vertex> verts = t->m_oPolyline.kesVertices();
  t->m_oPolyline.reset(false, 0);
  for (int i = 0; i < static_cast<int>(verts.size()); ++i) {
    const AcDbPolyline::Vertex& v = verts[i];
    if (i <= split)
      head->m_oPolyline.addVertexAt(head->m_oPolyline.numVerts(), v.pt, i < split ? v.bulge : 0.0, v.startWidth,
                                    v.endWidth);
    if (i >= split) t->m_oPolyline.addVertexAt(t->m_oPolyline.numVerts(), v.pt, v.bulge, v.startWidth, v.endWidth);
  }
  // The ids follow their vertices as far as the track holds them.
  CArray<INT, INT>& ids = t->m_arrEntId;
  for (int i = 0; i <= split && i < ids.GetSize(); ++i) head->m_arrEntId.Add(ids[i]);
  const int drop = split < ids.GetSize() ? split : ids.GetSize();
  if (drop > 0) ids.RemoveAt(0, drop);
  path->m_listTrack.InsertBefore(hit->m_posTrack, head);
  Free_SearchPoints(hits);
  return true;
}

bool CAcDbPathHelper3::Find_TrackBeforeTaiJie(CAcDbTrack*& track, CTrackPtrList& tracks) {
  track = nullptr;
  if (tracks.IsEmpty()) return false;
  for (POSITION pos = tracks.GetHeadPosition(); pos && !track;) {
    CAcDbTrack* t = tracks.GetNext(pos);
    if (t->m_bTaiJiePause_Before) track = t;
  }
  return true;
}

bool CAcDbPathHelper3::Find_TrackAfterTaiJie(CAcDbTrack*& track, CTrackPtrList& tracks) {
  track = nullptr;
  if (tracks.IsEmpty()) return false;
  for (POSITION pos = tracks.GetHeadPosition(); pos && !track;) {
    CAcDbTrack* t = tracks.GetNext(pos);
    if (t->m_bTaiJiePause_After) track = t;
  }
  return true;
}

// Appends a pause node for every pausing track (wire-change tracks excepted) whose end holds no
// pause node yet, so that regenerating does not multiply them.
void CAcDbPathHelper3::Collect_PauseNodes(CTrackPtrList& tracks, CAcDbPath* path) {
  if (path == nullptr || tracks.IsEmpty()) return;
  for (POSITION pos = tracks.GetHeadPosition(); pos;) {
    CAcDbTrack* t = tracks.GetNext(pos);
    if (!t->m_oParam.m_byPauseAtEnd || t->m_bWireChangeTrack) continue;
    const AcGePoint2d end = TrackEnd(t);
    bool held = false;
    for (POSITION q = path->m_listPause.GetHeadPosition(); q && !held;) {
      const CNode_Pause* n = path->m_listPause.GetNext(q);
      held = AcGePoint2d(n->m_ptNode.x, n->m_ptNode.y).distanceTo(end) < 0.0001;
    }
    if (!held) Add_TrackEndPause(t, path);
  }
}

void CAcDbPathHelper3::Add_TrackEndPause(CAcDbTrack* track, CAcDbPath* path) {
  if (track == nullptr || path == nullptr) return;
  CNode_Pause* node = new CNode_Pause();
  const AcGePoint2d end = TrackEnd(track);
  node->m_ptNode.set(end.x, end.y, 0.0);
  node->m_bBeforeTaiJie = track->m_bTaiJiePause_Before ? 1 : 0;
  node->m_bAfterTaiJie = track->m_bTaiJiePause_After ? 1 : 0;
  path->m_listPause.AddTail(node);
}

void CAcDbPathHelper3::Free_PauseNodes(CPauseNodeList& nodes) {
  for (POSITION pos = nodes.GetHeadPosition(); pos;) delete nodes.GetNext(pos);
  nodes.RemoveAll();
}

// ---------------------------------------------------------------- time-wait points

void CAcDbPathHelper3::Calc_TimeWaitToTrack() {
  m_pPath->m_arTimeWaitX.RemoveAll();
  m_pPath->m_arTimeWaitY.RemoveAll();
  m_pPath->m_arTimeWaitValue.RemoveAll();
  CTimeWaitNodeList& nodes = m_pPath->m_listTimeWait;
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CNode_TimeWait* node = nodes.GetNext(pos);
    if (Calc_TimeWaitPt(node, m_pPath)) continue;
    DropNode(nodes, at, kPauseFailed);
    if (m_pPath->m_nTimeWaitCount > 0) --m_pPath->m_nTimeWaitCount;
  }
}

bool CAcDbPathHelper3::Calc_TimeWaitPt(CNode_TimeWait* node, CAcDbPath* path) {
  CSearchPointList hits;
  CNode_SearchPoint* hit =
      LocateNode(*this, node, path, hits, [this](CNode_TimeWait* n) { return Relocate_TimeWaitPt(n); });
  if (hit == nullptr) {
    Free_SearchPoints(hits);
    return false;
  }
  if (hit->m_nWhere == 2) VertexAtHit(hit, node->m_ptNode);
  path->m_arTimeWaitX.Add(node->m_ptNode.x);
  path->m_arTimeWaitY.Add(node->m_ptNode.y);
  path->m_arTimeWaitValue.Add(node->m_nWaitValue);
  Free_SearchPoints(hits);
  return true;
}
