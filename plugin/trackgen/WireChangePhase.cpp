// Wire change: at a node's point the wire leaves along a leg, cuts a small hole in which the new
// wire is threaded, pauses there and comes back along a second leg. Each node becomes two
// "换丝轨迹" tracks put into the track list at its point, with a pause node at the hole.
#include <cstring>

#include "platform/cad/AcutPrint.h"
#include "platform/win/codec.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/PathEditHelper.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;

namespace {
const char kWireChangeLabel[] = "换丝轨迹";
const char kWireChangeFailed[] = "\n计算换丝点失败，已经删除!";

// Removes and deletes every track the predicate picks.
template <class Pick>
void RemoveTracks(CTrackPtrList& tracks, Pick pick) {
  for (POSITION pos = tracks.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CAcDbTrack* t = tracks.GetNext(pos);
    if (!pick(t)) continue;
    delete t;
    tracks.RemoveAt(at);
  }
}

// A wire-change track: the node's record and label, the list written forward.
CAcDbTrack* MakeWireChangeTrack(const CNode_WireChange* node, CGeEnt2dList& list, bool pauseAtEnd) {
  CAcDbTrack* t = new CAcDbTrack();
  t->m_oParam = node->m_oTrackParam;
  SetTrackLabel(t, kWireChangeLabel);
  CAcDbPathHelper3::Add_EntListToTrack(t, list, true);
  t->m_oParam.m_byPauseAtEnd = pauseAtEnd ? 1 : 0;
  t->m_bWireChangeTrack = 1;
  return t;
}
}  // namespace

namespace trackgen {
void SetTrackLabel(CAcDbTrack* track, const char* utf8) {
  const std::string gbk = kes::Utf8ToGbk(utf8);
  std::strncpy(track->m_oParam.m_szName, gbk.c_str(), 31);
}
}  // namespace trackgen

bool CAcDbPathHelper3::Split_TracksAtPt(const AcGePoint3d& pt, POSITION& at, CTrackPtrList& tracks) {
  CAcDbTrack* yielded = nullptr;
  at = nullptr;
  return CPathEditHelper::Split_TrackListAtPt(yielded, at, pt, true, true, &tracks);
}

// Before the yielded track, which is the head when no track ends at the point; else the tail.
void CAcDbPathHelper3::Insert_TracksAt(POSITION at, CAcDbTrack* const* added, int count, CTrackPtrList& tracks) {
  for (int i = 0; i < count; ++i) {
    if (at) tracks.InsertBefore(at, added[i]);
    else tracks.AddTail(added[i]);
  }
}

void CAcDbPathHelper3::Calc_WireChangeToTrack() {
  CAcDbPath* path = m_pPath;
  if (path == nullptr || path->m_nWireChangeCount <= 0) return;
  // What an earlier application made goes first, so that regenerating does not multiply it.
  RemoveTracks(path->m_listTrack, [](CAcDbTrack* t) { return t->m_bWireChangeTrack != 0; });
  CPauseNodeList& pauses = path->m_listPause;
  for (POSITION pos = pauses.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CNode_Pause* p = pauses.GetNext(pos);
    if (!p->m_bForWireChange) continue;
    delete p;
    pauses.RemoveAt(at);
  }
  CWireChangeNodeList& nodes = path->m_listWireChange;
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CNode_WireChange* node = nodes.GetNext(pos);
    if (Calc_WireChangePt(node, path)) {
      node->m_bDone = 1;
      continue;
    }
    acutPrintf(kWireChangeFailed);
    delete node;
    nodes.RemoveAt(at);
    if (path->m_nWireChangeCount > 0) --path->m_nWireChangeCount;
  }
}

bool CAcDbPathHelper3::Calc_WireChangePt(CNode_WireChange* node, CAcDbPath* path) {
  if (node == nullptr || path == nullptr) return false;
  // The point must lie on a track, relocated once from its element when it no longer does.
  CSearchPointList hits;
  bool onTrack = Locate_PtOnTracks(node->m_ptNode, hits, path);
  if (!onTrack && Relocate_WireChangePt(node)) {
    Free_SearchPoints(hits);
    onTrack = Locate_PtOnTracks(node->m_ptNode, hits, path);
  }
  Free_SearchPoints(hits);
  if (!onTrack) return false;
  POSITION at = nullptr;
  if (!Split_TracksAtPt(node->m_ptNode, at, path->m_listTrack)) return false;
  // The way to the hole (rings included) and the way back.
  CGeEnt2dList outbound, back;
  const AcGePoint2d p(node->m_ptNode.x, node->m_ptNode.y);
  const AcGeVector3d vIn = node->m_vecIn, vOut = node->m_vecOut;
  CCurveHelper::CreateWireChangePath(&p, &vIn, &vOut, node->m_doLegLength, node->m_doHoleRadius, node->m_nSide,
                                     node->m_doRingStep, outbound, back);
  CAcDbTrack* added[2] = {MakeWireChangeTrack(node, outbound, true), MakeWireChangeTrack(node, back, false)};
  FreeList_Ent(outbound);
  FreeList_Ent(back);
  Insert_TracksAt(at, added, 2, path->m_listTrack);
  Add_WireChangePause(added[0], path);
  return true;
}

void CAcDbPathHelper3::Add_WireChangePause(CAcDbTrack* track, CAcDbPath* path) {
  if (track == nullptr || path == nullptr) return;
  if (!track->m_bWireChangeTrack || !track->m_oParam.m_byPauseAtEnd) return;
  CNode_Pause* node = new CNode_Pause();
  const AcGePoint2d end = TrackEnd(track);
  node->m_ptNode.set(end.x, end.y, 0.0);
  node->m_bForWireChange = 1;
  path->m_listPause.AddTail(node);
}
