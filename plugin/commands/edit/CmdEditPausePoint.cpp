/*
 * Edits the pause nodes of paths in three modes: adding one, deleting one and deleting all of a
 * path. HandlePoint sends each pick to the handler for m_nMode, and the handler first finds the
 * path through LocatePath, then works on m_pCurPath and answers through the prompt. Adding and
 * single deletion both rely on FindPauseAtPt to tell whether a node already sits at the point. The
 * handlers change only nodes and flags; RegeneratePath recalculates the tracks, and RestoreNodes
 * puts the snapshot's nodes back.
 */
#include "plugin/commands/edit/CmdEditPausePoint.h"

#include <iterator>

#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"

namespace {
const char kLogName[] = "暂停点";
const char* const kPrompts[] = {
    "\n[设置暂停点] 请输入暂停点坐标 <删除(D)/ 全部删除(E)/ 完成(Enter)> :",
    "\n[删除暂停点] 请选择需要删除的暂停点 <增加(A)/ 全部删除(E)>/ 完成(Enter)> :",
    "\n[删除全部暂停点] 请选择需要删除暂停点的轨迹 <增加(A)/ 删除(D)>/ 完成(Enter)> :",
};
const CCmdEditPath_NodeJig::Keyword kKeywords[] = {
    {"A", "ADD", CCmdEditPath_PausePoint::kAdd},
    {"D", "DELETE", CCmdEditPath_PausePoint::kDelete},
    {"E", "ERASE", CCmdEditPath_PausePoint::kDeleteAll},
};
const char kDuplicate[] = "\n该点已经设置过暂停点, 请重新选择!";
const char kInvalidPoint[] = "\n无效暂停点, 请重新选择!";
const char kAddFailed[] = "\n设置暂停点失败!";
const char kNoTrack[] = "\n未选中任何轨迹!";
const char kNoPause[] = "\n当前点处无暂停点，或暂停点已经被删除!";
const char kDeleted[] = "\n成功删除当前暂停点!";
const char kDeletedAll[] = "\n成功删除当前轨迹的所有暂停点!";
const char kWireChangePause[] = "\n此点是换丝轨迹的暂停点，删除后将无法换丝!";

}  // namespace

CCmdEditPath_PausePoint::CCmdEditPath_PausePoint() : CCmdEditPath_NodeJig(true) {}

const char* CCmdEditPath_PausePoint::LogName() const { return kLogName; }

const char* CCmdEditPath_PausePoint::BuildPrompt() const {
  // Modes count from 1 and the prompts from 0, so kDelete (2) reads kPrompts[1]. A mode outside 1
  // to 3 gets the prompt for adding.
  return m_nMode >= 1 && m_nMode <= 3 ? kPrompts[m_nMode - 1] : kPrompts[0];
}

const CCmdEditPath_NodeJig::Keyword* CCmdEditPath_PausePoint::Keywords(int& count) const {
  count = static_cast<int>(std::size(kKeywords));
  return kKeywords;
}

bool CCmdEditPath_PausePoint::HandlePoint() {
  switch (m_nMode) {
    case kDelete: return DeletePause_ByPoint();
    case kDeleteAll: return DeletePause_All();
    default: return AddPause_ByPoint();
  }
}

int CCmdEditPath_PausePoint::FindPauseAtPt(const CPauseNodeList& nodes, const AcGePoint3d& pt) {
  int i = 0;
  // The index advances together with the list position, so the result fits FindIndex and
  // DeletePauseNodeAt on the same unchanged list.
  for (POSITION pos = nodes.GetHeadPosition(); pos; ++i) {
    const CNode_Pause* node = nodes.GetNext(pos);
    if (CCurveHelper::Distance2d(node->m_ptNode.x, node->m_ptNode.y, pt.x, pt.y) < 0.001) return i;
  }
  return -1;
}

bool CCmdEditPath_PausePoint::AddPause_ByPoint() {
  AcGePoint3d foot;
  const Hit hit = LocatePath([&](CAcDbPath* p) { return LocateOnPathTracks(p, m_ptPick, foot); });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss) {
    SetMessage(kInvalidPoint);
    return true;
  }
  // The pick moves onto the track before the duplicate test. With a pause at (10, 0), a pick at
  // (10, 0.4) whose foot is (10, 0) is then at distance 0 and is refused.
  m_ptPick.x = foot.x;
  m_ptPick.y = foot.y;
  if (FindPauseAtPt(m_pCurPath->m_listPause, m_ptPick) >= 0) {
    SetMessage(kDuplicate);
    return true;
  }
  // The node belongs to this method until AddTail passes it to the path's list, so the failure
  // branch has to delete it.
  CNode_Pause* node = new CNode_Pause();
  if (!CalcPauseNode(node, m_ptPick, m_nCurPath)) {
    delete node;
    SetMessage(kAddFailed);
    return true;
  }
  m_pCurPath->m_listPause.AddTail(node);
  setDispPrompt(nullptr);
  return true;
}

bool CCmdEditPath_PausePoint::CalcPauseNode(CNode_Pause* node, const AcGePoint3d& pt, int slot) {
  PassPlace place;
  if (node == nullptr || !PlaceOnPasses(pt, slot, place)) return false;
  SetNodePlace(*node, place);
  return true;
}

bool CCmdEditPath_PausePoint::DeletePause_ByPoint() {
  const Hit hit = LocatePath([&](CAcDbPath* p) { return PtIsOnPathTracks(p, m_ptPick); });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss) {
    SetMessage(kNoTrack);
    return true;
  }
  CPauseNodeList& nodes = m_pCurPath->m_listPause;
  const int i = FindPauseAtPt(nodes, m_ptPick);
  if (i < 0) {
    SetMessage(kNoPause);
    return true;
  }
  const CNode_Pause* node = nodes.GetAt(nodes.FindIndex(i));
  // Read before the deletion below, because node must not be used after it.
  const bool wireChange = node->m_bForWireChange != 0;
  if (node->m_bBeforeTaiJie) m_pCurPath->m_GY_bPauseBeforeTaiJie = false;
  if (node->m_bAfterTaiJie) m_pCurPath->m_GY_bPauseAfterTaiJie = false;
  CCurveHelper::DeletePauseNodeAt(nodes, i);
  // The warning goes to the command line, so the success message can stand as the prompt.
  if (wireChange) acutPrintf("%s", kWireChangePause);
  SetMessage(kDeleted);
  return true;
}

bool CCmdEditPath_PausePoint::DeletePause_All() {
  const Hit hit = LocatePath([&](CAcDbPath* p) { return PtIsOnPathTracks(p, m_ptPick); });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss) {
    SetMessage(kNoTrack);
    return true;
  }
  CTrackPtrList& tracks = m_pCurPath->m_listTrack;
  for (POSITION pos = tracks.GetHeadPosition(); pos;) {
    CAcDbTrack* track = tracks.GetNext(pos);
    // GetNext has already advanced pos, so it is null at the last track, whose flag is left
    // unchanged.
    if (pos) track->m_oParam.m_byPauseAtEnd = 0;
  }
  DeleteList(m_pCurPath->m_listPause);
  m_pCurPath->m_GY_bPauseBeforeTaiJie = false;
  m_pCurPath->m_GY_bPauseAfterTaiJie = false;
  SetMessage(kDeletedAll);
  return true;
}

void CCmdEditPath_PausePoint::MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const {
  colour = kGreen;
  if (m_nPathCount == 0 || m_pCurPath == nullptr) return;
  for (POSITION pos = m_pCurPath->m_listPause.GetHeadPosition(); pos;) {
    const CNode_Pause* node = m_pCurPath->m_listPause.GetNext(pos);
    points.emplace_back(node->m_ptNode.x, node->m_ptNode.y, 0.0);
  }
}

void CCmdEditPath_PausePoint::RegeneratePath(CAcDbPath* path) {
  // The flag is raised only around the recalculation and is down again once it returns.
  path->m_bPauseEdited = true;
  path->Calc_TrackWithNodes();
  path->m_bPauseEdited = false;
}

void CCmdEditPath_PausePoint::RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) {
  // The edited nodes go first, so that the list ends up holding the snapshot's nodes alone.
  DeleteList(path->m_listPause);
  CCurveHelper::MoveList_Pause(snapshot->m_listPause, path->m_listPause);
}
