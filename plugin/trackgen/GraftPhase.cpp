// Grafts: at a node's point the wire runs along an open chain of curves (the node's slot) to its
// far end and back to the point. The excursion is written into the track at the point, or becomes
// a separate "拼接轨迹" track there.
#include "platform/cad/AcutPrint.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/PathEditHelper.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;

namespace {
const char kGraftLabel[] = "拼接轨迹";
const char kGraftFailed[] = "\n计算拼接点失败，已经删除!";

}  // namespace

void CAcDbPathHelper3::Calc_GraftToTrack() {
  CAcDbPath* path = m_pPath;
  if (path == nullptr || path->m_nGraftCount <= 0) return;
  CTrackPtrList& tracks = path->m_listTrack;
  for (POSITION pos = tracks.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CAcDbTrack* t = tracks.GetNext(pos);
    if (!t->m_bGraftTrack) continue;
    delete t;
    tracks.RemoveAt(at);
  }
  CGraftNodeList& nodes = path->m_listGraft;
  int slot = 0;
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CNode_Graft* node = nodes.GetNext(pos);
    // A node past the slots has no chain: it stays undone.
    if (slot >= CAcDbPath::kGraftSlots) break;
    if (Calc_GraftPt(node, slot, path)) {
      node->m_bDone = 1;
      ++slot;
      continue;
    }
    // The failed node goes with its slot; the next node takes this slot index, now its own chain.
    acutPrintf(kGraftFailed);
    const int used = static_cast<int>(nodes.GetCount());
    RemoveCurveSlot(path->m_listGraftCurve, path->m_listGraftDir, slot,
                    used < CAcDbPath::kGraftSlots ? used : CAcDbPath::kGraftSlots);
    delete node;
    nodes.RemoveAt(at);
    if (path->m_nGraftCount > 0) --path->m_nGraftCount;
  }
}

bool CAcDbPathHelper3::Calc_GraftPt(CNode_Graft* node, int slot, CAcDbPath* path) {
  if (node == nullptr || path == nullptr || slot < 0 || slot >= CAcDbPath::kGraftSlots) return false;
  CCurvePtrList& curves = path->m_listGraftCurve[slot];
  // The point must lie on a track; a relocated point takes its chain along.
  CSearchPointList hits;
  if (!Locate_PtOnTracks(node->m_ptNode, hits, path)) {
    const double oldX = node->m_ptNode.x, oldY = node->m_ptNode.y;
    bool onTrack = false;
    if (Relocate_GraftPt(node)) {
      Free_SearchPoints(hits);
      onTrack = Locate_PtOnTracks(node->m_ptNode, hits, path);
    }
    if (!onTrack) {
      Free_SearchPoints(hits);
      return false;
    }
    CCurveHelper::MoveCurveList(curves, node->m_ptNode.x - oldX, node->m_ptNode.y - oldY, 0.0);
  }
  // The first hit is where the point lies on the first track holding it.
  const CNode_SearchPoint first = *hits.GetHead();
  Free_SearchPoints(hits);
  CGeEnt2dList chain;
  CCurveHelper::Trans_CurveListToEnt(chain, curves, path->m_listGraftDir[slot]);
  bool made = true;
  if (node->m_bInTrack) {
    // A vertex at the point, as CCurveHelper::InsertVertexAtPt puts it in, from the hit found above.
    CAcDbTrack* track = first.m_pTrack;
    int vertex = first.m_nVertex;
    if (first.m_nWhere == 2) {
      AcDbPolyline& pl = track->m_oPolyline;
      pl.addVertexAt(static_cast<unsigned>(vertex + 1), AcGePoint2d(first.m_ptNode.x, first.m_ptNode.y),
                     first.m_doBulge2, -1.0, -1.0);
      pl.setBulgeAt(static_cast<unsigned>(vertex), first.m_doBulge1);
      ++vertex;
    }
    // Out along the chain after the point's vertex, then back from its far end.
    if (!chain.IsEmpty()) {
      CPathEditHelper::Pline_FromEntList(&chain, vertex, true, &track->m_oPolyline);
      CPathEditHelper::Pline_FromEntList(&chain, vertex + static_cast<int>(chain.GetCount()), false,
                                         &track->m_oPolyline);
    }
  } else {
    POSITION at = nullptr;
    made = Split_TracksAtPt(node->m_ptNode, at, path->m_listTrack);
    if (made) {
      CAcDbTrack* t = new CAcDbTrack();
      t->m_oParam = node->m_oTrackParam;
      SetTrackLabel(t, kGraftLabel);
      Add_EntListToTrack(t, chain, true);
      Add_EntListToTrack(t, chain, false);
      t->m_oParam.m_byPauseAtEnd = 0;
      t->m_bWireChangeTrack = 1;
      Insert_TracksAt(at, &t, 1, path->m_listTrack);
    }
  }
  FreeList_Ent(chain);
  return made;
}
