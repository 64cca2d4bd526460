/*
 * Turns picked points into wire-change nodes on 2-axis paths, or removes such nodes, and keeps the
 * curves that display them in step. HandlePoint passes a pick to the handler of the current mode;
 * after a hit that handler works on m_pCurPath and sets a message for the next prompt where the
 * pick is refused. The node list, the slot arrays and m_nWireChangeCount describe the same nodes
 * and have to change together: slot i shows node i. OnTouched fills the slots, RegeneratePath
 * empties them before the nodes become tracks, and RestoreNodes takes nodes, slots, count and
 * pauses back from a snapshot.
 */
#include "plugin/commands/edit/CmdEditWireChange.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/cad/AcutPrint.h"
#include "plugin/curvetools/PickJigDirection.h"
#include "plugin/commands/edit/DlgCmdEditWireChangePathEx.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/path/PathEditHelper.h"

namespace {
const char kLogName[] = "换丝点";
// Indexed by mode minus 1, so the order has to follow the Mode enum: kDelete is 2 and takes entry
// 1.
const char* const kPrompts[] = {
    "\n[增加换丝点] 请输入换丝点坐标 <删除(D)/ 全部删除(E)/ 完成(Enter)> :",
    "\n[删除换丝点] 请选择需要删除的换丝点 <增加(A)/ 全部删除(E)>/ 完成(Enter)> :",
    "\n[删除全部换丝点] 请选择需要删除换丝点的轨迹 <增加(A)/ 删除(D)>/ 完成(Enter)> :",
};
const CCmdEditPath_NodeJig::Keyword kKeywords[] = {
    {"A", "ADD", CCmdEditPath_WireChange::kAdd},
    {"D", "DELETE", CCmdEditPath_WireChange::kDelete},
    {"E", "ERASE", CCmdEditPath_WireChange::kDeleteAll},
};
const char kInvalidPoint[] = "\n无效换丝点, 请重新选择!";
const char kInvalid[] = "\n无效点, 请重新选择!";
const char kDuplicate[] = "\n该点已经设置过换丝点, 请重新选择!！";
const char kTooMany[] = "\n当前轨迹的换丝点数量已经超过限制, 无法添加新的换丝点!";
const char kPickSide[] = "\n请选择换丝点的方向：";
const char kDeleteFailed[] = "\n删除换丝点失败!";
const char kDeleted[] = "\n成功删除单个换丝轨迹!";
const char kDeletedAll[] = "\n成功删除当前轨迹的所有换丝轨迹!";

// Size of the four slot arrays of a path, and also the number of wire changes at which
// AddWireChange_ByPoint refuses another.
constexpr int kSlots = CAcDbPath::kWireChangeSlots;

// FillSlot writes curves and direction flags in pairs, so the four lists are emptied together;
// flags left behind would no longer match the curves put in next.
void ClearSlot(CAcDbPath* path, int i) {
  CCurveHelper::DeleteCurveList(path->m_listWireChangeCurveA[i]);
  CCurveHelper::DeleteCurveList(path->m_listWireChangeCurveB[i]);
  CCurveHelper::DeleteBoolList(path->m_listWireChangeDirA[i]);
  CCurveHelper::DeleteBoolList(path->m_listWireChangeDirB[i]);
}

// Moves the curves and flags of slot `from` into the empty slot `to`.
void MoveSlot(CAcDbPath* path, int from, int to) {
  CCurveHelper::MoveList_Curve(path->m_listWireChangeCurveA[from], path->m_listWireChangeCurveA[to]);
  CCurveHelper::MoveList_Curve(path->m_listWireChangeCurveB[from], path->m_listWireChangeCurveB[to]);
  CCurveHelper::MoveList_Bool(path->m_listWireChangeDirA[from], path->m_listWireChangeDirA[to]);
  CCurveHelper::MoveList_Bool(path->m_listWireChangeDirB[from], path->m_listWireChangeDirB[to]);
}

// Clamps the stored count to 0..kSlots so that it can bound a loop over the slot arrays: -1 gives
// 0, and a count above kSlots gives kSlots.
int UsedSlots(const CAcDbPath* path) {
  return std::min(std::max(static_cast<int>(path->m_nWireChangeCount), 0), kSlots);
}

// The way in and the way back of a node, as elements.
void BuildWays(const CNode_WireChange* node, CGeEnt2dList& in, CGeEnt2dList& back) {
  const AcGePoint2d p(node->m_ptNode.x, node->m_ptNode.y);
  const AcGeVector3d a = node->m_vecIn, b = node->m_vecOut;
  CCurveHelper::CreateWireChangePath(&p, &a, &b, node->m_doLegLength, node->m_doHoleRadius, node->m_nSide,
                                     node->m_doRingStep, in, back);
}

// Slot i filled from the node's ways.
void FillSlot(CAcDbPath* path, int i, const CNode_WireChange* node) {
  // The elements are temporaries of this function: the way in is converted into the A lists, the
  // way back into the B lists, then both are freed. The slot is not emptied here, so callers clear
  // it first.
  CGeEnt2dList in, back;
  BuildWays(node, in, back);
  CCurveHelper::Trans_EntToCurve(path->m_listWireChangeCurveA[i], path->m_listWireChangeDirA[i], 0.0, in);
  CCurveHelper::Trans_EntToCurve(path->m_listWireChangeCurveB[i], path->m_listWireChangeDirB[i], 0.0, back);
  DeleteList(in);
  DeleteList(back);
}

// Returns false and leaves both points unset for a polyline without vertices; n is unsigned, so n
// - 1 would wrap round to a huge index there.
bool TrackEndPoints(CAcDbTrack* t, AcGePoint2d& start, AcGePoint2d& end) {
  const unsigned n = t->m_oPolyline.numVerts();
  if (n == 0) return false;
  start = kesgeo::PlineVertex(t->m_oPolyline, 0);
  end = kesgeo::PlineVertex(t->m_oPolyline, n - 1);
  return true;
}
}  // namespace

CCmdEditPath_WireChange::CCmdEditPath_WireChange() : CCmdEditPath_NodeJig(true) {}

const char* CCmdEditPath_WireChange::LogName() const { return kLogName; }

// A mode outside 1 to 3 gets the adding prompt, matching the default branch of HandlePoint.
const char* CCmdEditPath_WireChange::BuildPrompt() const {
  return m_nMode >= 1 && m_nMode <= 3 ? kPrompts[m_nMode - 1] : kPrompts[0];
}

const CCmdEditPath_NodeJig::Keyword* CCmdEditPath_WireChange::Keywords(int& count) const {
  count = static_cast<int>(std::size(kKeywords));
  return kKeywords;
}

// A miss or a refused pick still returns true, so the user can pick again. False comes only from
// adding, when the dialog is cancelled, no side is picked or the point cannot be placed on the
// passes.
bool CCmdEditPath_WireChange::HandlePoint() {
  switch (m_nMode) {
    case kDelete: return DeleteWireChange_ByPoint();
    case kDeleteAll: return DeleteWireChange_All();
    default: return AddWireChange_ByPoint();
  }
}

// The wire changes show through the paths' own drawing of their sub-paths.
void CCmdEditPath_WireChange::MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const {
  (void)points;
  colour = kGreen;
}

void CCmdEditPath_WireChange::OnTouched(CAcDbPath* path) {
  path->m_bShowWireChange = true;
  RebuildWireChangeSubPaths(path);
}

void CCmdEditPath_WireChange::ClearWireChangeSubPaths(CAcDbPath* path) {
  for (int i = 0; i < kSlots; ++i) ClearSlot(path, i);
}

// Clears all slots first, then fills them in list order, which is what makes slot i belong to node
// i. Nodes beyond the last slot stay in the list without a display copy. The count is not changed
// here.
void CCmdEditPath_WireChange::RebuildWireChangeSubPaths(CAcDbPath* path) {
  ClearWireChangeSubPaths(path);
  int i = 0;
  for (POSITION pos = path->m_listWireChange.GetHeadPosition(); pos && i < kSlots; ++i)
    FillSlot(path, i, path->m_listWireChange.GetNext(pos));
}

// Compares in plan only, so height does not matter. The limit is strict: a node 0.0005 away counts
// as the same point, one 0.001 away does not.
bool CCmdEditPath_WireChange::FindWireChangeAtPt(const CWireChangeNodeList& nodes, const AcGePoint3d& pt) {
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    const CNode_WireChange* n = nodes.GetNext(pos);
    if (CCurveHelper::Distance2d(n->m_ptNode.x, n->m_ptNode.y, pt.x, pt.y) < 0.001) return true;
  }
  return false;
}

bool CCmdEditPath_WireChange::FindWireChangeBySubPath(CAcDbPath* path, const AcGePoint3d& pt, int& index) {
  // Takes the smaller of count and list length, so a returned index names an existing node as well
  // as a slot: with a count of 4 and 3 nodes, only slots 0 to 2 are searched.
  const int n = std::min(UsedSlots(path), static_cast<int>(path->m_listWireChange.GetCount()));
  for (int i = 0; i < n; ++i) {
    if (CCurveHelper::PtIsOnCurveList(pt, path->m_listWireChangeCurveA[i]) ||
        CCurveHelper::PtIsOnCurveList(pt, path->m_listWireChangeCurveB[i])) {
      index = i;
      return true;
    }
  }
  return false;
}

bool CCmdEditPath_WireChange::FindWireChangeTracks(const AcGePoint3d& pt, CTrackPtrList& tracks, POSITION& first,
                                                   POSITION& second) {
  // Steps one track at a time, so the pairs overlap: tracks 0 and 1, then 1 and 2. The list is not
  // treated as closed; the last track is never paired with the first.
  for (POSITION pos = tracks.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CAcDbTrack* t1 = tracks.GetNext(pos);
    if (pos == nullptr) break;
    CAcDbTrack* t2 = tracks.GetAt(pos);
    if (!t1->m_bWireChangeTrack || !t2->m_bWireChangeTrack) continue;
    AcGePoint2d s1, e1, s2, e2;
    if (!TrackEndPoints(t1, s1, e1) || !TrackEndPoints(t2, s2, e2)) continue;
    // Both ends have to meet at the point. For a point at (10, 0), the first track has to start
    // there and the second has to come back to (10, 0).
    if (s1.distanceTo(AcGePoint2d(pt.x, pt.y)) >= 0.0001 || e2.distanceTo(s1) >= 0.0001) continue;
    first = at;
    second = pos;
    return true;
  }
  return false;
}

// Both ways of returning false come before the first removal, so a failed call leaves the path as
// it was.
bool CCmdEditPath_WireChange::DeleteWireChangeAt(CAcDbPath* path, int index) {
  POSITION at = path->m_listWireChange.FindIndex(index);
  if (at == nullptr) return false;
  const CNode_WireChange* node = path->m_listWireChange.GetAt(at);
  // Only a node already built by the generator has tracks and possibly a pause in the path; a node
  // added in this run has just its display slot.
  if (node->m_bDone) {
    POSITION p1 = nullptr, p2 = nullptr;
    if (!FindWireChangeTracks(node->m_ptNode, path->m_listTrack, p1, p2)) return false;
    CAcDbTrack* t1 = path->m_listTrack.GetAt(p1);
    CAcDbTrack* t2 = path->m_listTrack.GetAt(p2);
    // Removing one list entry leaves the position of the other valid, and the track pointers were
    // read beforehand, so the order of these two removals does not matter.
    path->m_listTrack.RemoveAt(p1);
    path->m_listTrack.RemoveAt(p2);
    // The hole's centre: between the way in's end and the way back's start.
    AcGePoint2d s1, e1, s2, e2;
    TrackEndPoints(t1, s1, e1);
    TrackEndPoints(t2, s2, e2);
    // With the way in ending at (10, 6) and the way back starting at (10, 4), the centre is (10,
    // 5). The results of TrackEndPoints need no check, as FindWireChangeTracks has already read
    // the ends of both tracks.
    const AcGePoint2d centre((e1.x + s2.x) / 2, (e1.y + s2.y) / 2);
    for (POSITION pos = path->m_listPause.GetHeadPosition(); pos;) {
      POSITION pat = pos;
      CNode_Pause* pause = path->m_listPause.GetNext(pos);
      // At most one pause goes, the first within 0.001 of the centre. Finding none does not stop
      // the deletion.
      if (AcGePoint2d(pause->m_ptNode.x, pause->m_ptNode.y).distanceTo(centre) >= 0.001) continue;
      path->m_listPause.RemoveAt(pat);
      delete pause;
      break;
    }
    // The tracks are freed only now because their end points were needed to find the pause;
    // RemoveAt took them off the list without deleting them.
    delete t1;
    delete t2;
  }
  CCurveHelper::DeleteWireChangeNodeAt(path->m_listWireChange, index);
  // Read before the count drops, so it still includes the slot being removed. With 4 used slots
  // and index 1, slot 1 is cleared, 2 moves to 1 and 3 to 2, which leaves slot 3 empty and the
  // count at 3.
  const int used = UsedSlots(path);
  if (index < kSlots) {
    ClearSlot(path, index);
    // Ascending order matters: each move needs an empty target, which is the slot just cleared or
    // the one just moved away.
    for (int i = index + 1; i < used; ++i) MoveSlot(path, i, i - 1);
  }
  if (path->m_nWireChangeCount > 0) --path->m_nWireChangeCount;
  return true;
}

bool CCmdEditPath_WireChange::AskWireChangeParam(CAcDbPath* path, Params& params) {
  CDlgCmdEditWireChangePathEx dlg;
  // The first cut comes on top of the repeat count, so a path with m_GY_nTimes of 3 offers 4
  // passes. On Cancel, params keeps the values it came with.
  dlg.m_nCutCount = path->m_GY_nTimes + 1;
  dlg.m_nCutIndex = 0;
  if (dlg.DoModal() != IDOK) return false;
  params.length = dlg.m_doLength;
  params.radius = dlg.m_doRadius_WireChange;
  params.gap = dlg.m_doGap_NoScrap;
  params.cut = dlg.m_nCutIndex;
  return true;
}

bool CCmdEditPath_WireChange::PickWireChangeSide(const AcGePoint3d& pt, const AcGeVector3d& in,
                                                 const AcGeVector3d& out, int& side) {
  AcGeVector3d v(0, 0, 0);
  const int left = -1;
  CCurveHelper::GetVerticalVct(&v, &in, &out, &left);
  // The candidate list stores the addresses of these two locals, so they have to live until the
  // picker has returned.
  AcGeVector3d plus = v, minus = -v;
  CSelectDirection::VectorList candidates;
  candidates.AddTail(&plus);
  candidates.AddTail(&minus);
  acutPrintf("%s", kPickSide);
  CSelectDirection picker(&pt, &candidates, true);
  AcGeVector3d w;
  if (!picker.GetDirection(&w)) return false;
  // The side is worked out from the picked direction against the arriving one, not from which
  // candidate was chosen, so it does not depend on the order of the list.
  side = CCurveHelper::CrossSign(in.x, in.y, w.x, w.y, 0.0001);
  return true;
}

// The node is allocated only after the dialog, the side pick and the placement have all succeeded,
// so the early returns have nothing to free.
bool CCmdEditPath_WireChange::CreateWireChangeNode(const AcGePoint3d& pt, const AcGeVector3d& in,
                                                   const AcGeVector3d& out, CAcDbPath* path) {
  Params params;
  if (!AskWireChangeParam(path, params)) return false;
  int side = -1;
  if (!PickWireChangeSide(pt, in, out, side)) return false;
  // Placed on the passes first: a point on none of them makes no node.
  PassPlace place;
  if (!PlaceOnPasses(pt, m_nCurPath, place) || (!place.inserted && !place.hasContour)) return false;
  CNode_WireChange* node = new CNode_WireChange();
  node->m_doLegLength = params.length;
  node->m_doHoleRadius = params.radius;
  node->m_doRingStep = params.gap;
  node->m_nSide = side;
  // The dialog's index is clamped to 0..kMaxCuts - 1 before it selects a record.
  const CTrackParam& record = path->TrackParam(std::min(std::max(params.cut, 0), CAcDbPath::kMaxCuts - 1));
  // The node gets its own copy of the process record, so a later change to the path's record does
  // not reach it. A byte copy works only while CTrackParam owns no memory.
  std::memcpy(static_cast<void*>(&node->m_oTrackParam), &record, sizeof(CTrackParam));
  node->m_vecIn = in;
  node->m_vecOut = out;
  // Marks the node as having no tracks yet, so that deleting it before Enter skips the track
  // search.
  node->m_bDone = 0;
  SetNodePlace(*node, place);
  node->m_ptNode.z = pt.z;
  // Taken before the count goes up: with 3 nodes present, the new one is appended as node 3 and
  // gets slot 3.
  const int slot = UsedSlots(path);
  path->m_listWireChange.AddTail(node);
  ++path->m_nWireChangeCount;
  if (slot < kSlots) {
    ClearSlot(path, slot);
    FillSlot(path, slot, node);
  }
  return true;
}

bool CCmdEditPath_WireChange::AddWireChange_ByPoint() {
  AcGeVector3d in, out;
  const Hit hit = LocatePath([&](CAcDbPath* p) {
    // The test that accepts a path also writes the arriving and leaving directions into in and
    // out, which the node is created from below.
    return CPathEditHelper::Calc_TrackTangentsAtPt(in, out, m_ptPick, true, true, &p->m_listTrack);
  });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss) {
    SetMessage(kInvalidPoint);
    return true;
  }
  // Checked before the limit, so picking an existing point on a full path reports the duplicate
  // rather than the limit.
  if (FindWireChangeAtPt(m_pCurPath->m_listWireChange, m_ptPick)) {
    SetMessage(kDuplicate);
    return true;
  }
  if (m_pCurPath->m_nWireChangeCount >= kSlots) {
    SetMessage(kTooMany);
    return true;
  }
  setDispPrompt(nullptr);
  return CreateWireChangeNode(m_ptPick, in, out, m_pCurPath);
}

bool CCmdEditPath_WireChange::DeleteWireChange_ByPoint() {
  int index = -1;
  // An untouched path is tested on sub-paths built for the test and cleared again on a miss.
  const Hit hit = LocatePath([&](CAcDbPath* p) {
    // A touched path already has its slots filled and is searched as it stands; rebuilding them
    // would be wasted work.
    if (IndexOfTouched(p) >= 0) return FindWireChangeBySubPath(p, m_ptPick, index);
    // Building the test slots changes the path, so it has to be open for writing first.
    if (!p->isWriteEnabled()) p->upgradeOpen();
    RebuildWireChangeSubPaths(p);
    if (FindWireChangeBySubPath(p, m_ptPick, index)) return true;
    ClearWireChangeSubPaths(p);
    return false;
  });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss || index < 0) {
    SetMessage(kInvalid);
    return true;
  }
  if (!DeleteWireChangeAt(m_pCurPath, index)) {
    SetMessage(kDeleteFailed);
    return true;
  }
  SetMessage(kDeleted);
  return true;
}

bool CCmdEditPath_WireChange::DeleteWireChange_All() {
  // The touched paths in their order, the current one without precedence.
  int i = 0;
  bool found = false;
  for (POSITION pos = m_listTouched.GetHeadPosition(); pos && !found; ++i) {
    if (!PtIsOnPathTracks(m_listTouched.GetNext(pos), m_ptPick)) continue;
    // The loop raises i only after its body, so here it is still the position of the path just
    // tested.
    MakeCurrent(i);
    found = true;
  }
  if (!found) {
    // Touched paths are left out because the loop above has already tested them.
    const Hit hit = LocatePath([&](CAcDbPath* p) { return IndexOfTouched(p) < 0 && PtIsOnPathTracks(p, m_ptPick); });
    if (hit == Hit::kFull) return true;
    if (hit == Hit::kMiss) {
      SetMessage(kInvalid);
      return true;
    }
  }
  m_pCurPath->DeleteWireChangeNodes();
  SetMessage(kDeletedAll);
  return true;
}

void CCmdEditPath_WireChange::RegeneratePath(CAcDbPath* path) {
  // A path without wire changes keeps its tracks: the deletions removed what they made.
  if (path->m_nWireChangeCount <= 0) return;
  // The display copies go before the generator turns the nodes into tracks; otherwise both would
  // show the same wire change.
  ClearWireChangeSubPaths(path);
  path->Calc_TrackWithNodes();
}

// Moves the lists out of the snapshot instead of copying them, so a snapshot can be used for one
// restore only. The path's own lists are emptied before each move, and the count is set along with
// them to match the restored nodes.
void CCmdEditPath_WireChange::RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) {
  DeleteList(path->m_listWireChange);
  CCurveHelper::MoveList_WireChange(snapshot->m_listWireChange, path->m_listWireChange);
  ClearWireChangeSubPaths(path);
  for (int i = 0; i < kSlots; ++i) {
    CCurveHelper::MoveList_Curve(snapshot->m_listWireChangeCurveA[i], path->m_listWireChangeCurveA[i]);
    CCurveHelper::MoveList_Curve(snapshot->m_listWireChangeCurveB[i], path->m_listWireChangeCurveB[i]);
    CCurveHelper::MoveList_Bool(snapshot->m_listWireChangeDirA[i], path->m_listWireChangeDirA[i]);
    CCurveHelper::MoveList_Bool(snapshot->m_listWireChangeDirB[i], path->m_listWireChangeDirB[i]);
  }
  path->m_nWireChangeCount = snapshot->m_nWireChangeCount;
  // The pauses too: a hole's pause removed with its wire change comes back with it.
  DeleteList(path->m_listPause);
  CCurveHelper::MoveList_Pause(snapshot->m_listPause, path->m_listPause);
}
