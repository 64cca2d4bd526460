/*
 * Lets the user place and delete wait points by picking on path tracks. HandlePoint sends each
 * pick to the handler of the current mode, which finds the path under it and changes that path's
 * node list; a handler's true keeps the command running. A series is collected in m_listSeries and
 * reaches the path only after its wait time is confirmed. New nodes are appended unsorted, so
 * RegeneratePath must sort them before the tracks are calculated. RestoreNodes puts back the nodes
 * and arrays of a snapshot.
 */
#include "plugin/commands/edit/CmdEditTimeWait.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/cad/AcutPrint.h"
#include "plugin/commands/edit/DlgCmdEditTimeWait.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"

namespace {
const char kLogName[] = "延时点";
// Indexed by mode minus one in BuildPrompt, so the order must follow the Mode values.
const char* const kPrompts[] = {
    "\n[设置延时点] 请输入清角延时点坐标 <连续设置延时点(C)/ 删除(D)/ 全部删除(E)/ 完成(Enter)> :",
    "\n[连续设置延时点] 请输入清角延时点坐标 <设置(A)/ 删除(D)/ 全部删除(E)/ 完成(Enter)>:",
    "\n[删除延时点] 请选择需要删除的清角延时点 <设置(A)/ 全部删除(E)>/ 完成(Enter)> :",
    "\n[全部删除延时点] 请选择需要删除清角延时点的轨迹 <设置(A)/ 删除(D)>/ 完成(Enter)> :",
};
const char kSeriesPrompt[] =
    "\n[连续设置延时点] 请输入清角延时点坐标 <设置(A)/ 删除(D)/ 全部删除(E)/ 完成(Enter)>: ";
const CCmdEditPath_NodeJig::Keyword kKeywords[] = {
    {"A", "ADD", CCmdEditPath_TimeWaitPoint::kAdd},
    {"C", "CONTINUOUS", CCmdEditPath_TimeWaitPoint::kContinuous},
    {"D", "DELETE", CCmdEditPath_TimeWaitPoint::kDelete},
    {"E", "ERASE", CCmdEditPath_TimeWaitPoint::kDeleteAll},
};
const char kInvalidPoint[] = "\n无效清角延时点, 请重新选择!";
const char kDuplicateSingle[] = "\n该点已经设置过暂停点, 请重新选择!";
const char kDuplicateSeries[] = "\n此点已经设置过延时点, 请重新选择!";
const char kAdded[] = "\n成功增加清角延时点!";
const char kAddFailed[] = "\n设置暂停点失败!";
const char kNoTrack[] = "\n选择轨迹失败, 请重新选择!";
const char kDeleted[] = "\n当前清角延时点已经被删除!";
const char kNothingToDelete[] = "\n此处无清角延时点, 请重新选择!";
const char kDeletedAll[] = "\n当前轨迹上的清角延时点已经全部被删除!";
const char kDuplicateAtEnter[] = "与已有暂停点重合，已经删除";

constexpr double kSameTol = 0.001;
constexpr double kDeleteTol = 0.0001;
// A difference of m_doParam, not a distance, so it is compared only between nodes of the same pass
// and element.
constexpr double kFractionTol = 0.0001;

bool Near(double x1, double y1, double x2, double y2, double tol) {
  return CCurveHelper::Distance2d(x1, y1, x2, y2) < tol;
}
}  // namespace

CCmdEditPath_TimeWaitPoint::CCmdEditPath_TimeWaitPoint() : CCmdEditPath_NodeJig(true), m_nWaitMS(2000) {}

CCmdEditPath_TimeWaitPoint::~CCmdEditPath_TimeWaitPoint() { DeleteList(m_listSeries); }

const char* CCmdEditPath_TimeWaitPoint::LogName() const { return kLogName; }

const char* CCmdEditPath_TimeWaitPoint::BuildPrompt() const {
  // A mode outside 1 to 4 gets the add prompt, as HandlePoint's default also adds.
  return m_nMode >= 1 && m_nMode <= 4 ? kPrompts[m_nMode - 1] : kPrompts[0];
}

const CCmdEditPath_NodeJig::Keyword* CCmdEditPath_TimeWaitPoint::Keywords(int& count) const {
  count = static_cast<int>(std::size(kKeywords));
  return kKeywords;
}

bool CCmdEditPath_TimeWaitPoint::HandlePoint() {
  switch (m_nMode) {
    case kContinuous: return AddTimeWait_Continuous();
    case kDelete: return DeleteTimeWait_ByPoint();
    case kDeleteAll: return DeleteTimeWait_All();
    default: return AddTimeWait_ByPoint();
  }
}

bool CCmdEditPath_TimeWaitPoint::AskWaitTime(int& waitMS) {
  CDlgCmdEditTimeWait dlg;
  dlg.m_nWaitMS = waitMS;
  if (dlg.DoModal() != IDOK) return false;
  waitMS = dlg.m_nWaitMS;
  return true;
}

bool CCmdEditPath_TimeWaitPoint::FindTimeWaitAtPt(const CTimeWaitNodeList& nodes, const AcGePoint3d& pt) {
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    const CNode_TimeWait* n = nodes.GetNext(pos);
    if (Near(n->m_ptNode.x, n->m_ptNode.y, pt.x, pt.y, kSameTol)) return true;
  }
  return false;
}

bool CCmdEditPath_TimeWaitPoint::CalcTimeWaitNode(CNode_TimeWait* node, const AcGePoint3d& pt, int slot) const {
  PassPlace place;
  if (node == nullptr || !PlaceOnPasses(pt, slot, place)) return false;
  // A place that is neither inserted nor on a contour is refused. The node is filled only after
  // both tests, so on false it is unchanged.
  if (!place.inserted && !place.hasContour) return false;
  SetNodePlace(*node, place);
  return true;
}

// A node at the point of the current path, or null with the failure message set.
CNode_TimeWait* CCmdEditPath_TimeWaitPoint::NewNodeAt(const AcGePoint3d& pt) {
  // The caller owns the returned node. m_nCurPath must already be set by a successful locate,
  // because the place is searched on that slot only.
  CNode_TimeWait* node = new CNode_TimeWait();
  if (CalcTimeWaitNode(node, pt, m_nCurPath)) return node;
  delete node;
  SetMessage(kAddFailed);
  return nullptr;
}

bool CCmdEditPath_TimeWaitPoint::LocateForAdd(AcGePoint3d& foot) {
  // The callback fills foot for the path it accepts. Only a miss sets a message here; on kFull the
  // result is false and the message is left alone.
  const Hit hit = LocatePath([&](CAcDbPath* p) { return LocateOnPathTracks(p, m_ptPick, foot); });
  if (hit == Hit::kMiss) SetMessage(kInvalidPoint);
  return hit == Hit::kHit;
}

bool CCmdEditPath_TimeWaitPoint::AddTimeWait_ByPoint() {
  AcGePoint3d foot;
  if (!LocateForAdd(foot)) return true;
  // The pick is moved onto the track before the duplicate test, so that test and the new node use
  // the same point.
  m_ptPick.x = foot.x;
  m_ptPick.y = foot.y;
  if (FindTimeWaitAtPt(m_pCurPath->m_listTimeWait, m_ptPick)) {
    SetMessage(kDuplicateSingle);
    return true;
  }
  // Asked after the duplicate test, so a refused point opens no dialog. The confirmed value stays
  // in m_nWaitMS and is offered for the next point.
  if (!AskWaitTime(m_nWaitMS)) return false;
  if (CNode_TimeWait* node = NewNodeAt(m_ptPick)) {
    node->m_nWaitValue = m_nWaitMS;
    m_pCurPath->m_listTimeWait.AddTail(node);
    SetMessage(kAdded);
  }
  return true;
}

// Runs its own drag loop until Enter, Esc or typed text. The nodes stay in m_listSeries without
// the shared wait time, so every exit must either hand them over or delete them.
bool CCmdEditPath_TimeWaitPoint::AddTimeWait_Continuous() {
  AcGePoint3d foot;
  if (!LocateForAdd(foot)) return true;
  // Takes the point of the current path into the series unless it is there already.
  auto take = [this](const AcGePoint3d& pt) {
    m_ptPick.x = pt.x;
    m_ptPick.y = pt.y;
    // Both lists are searched because the series' own points are not yet in the path's list.
    if (FindTimeWaitAtPt(m_listSeries, m_ptPick) || FindTimeWaitAtPt(m_pCurPath->m_listTimeWait, m_ptPick)) {
      SetMessage(kDuplicateSeries);
      return false;
    }
    CNode_TimeWait* node = NewNodeAt(m_ptPick);
    if (node == nullptr) return false;
    m_listSeries.AddTail(node);
    SetMessage(kAdded);
    return true;
  };
  // If the first point is refused the inner loop never starts; the mode is unchanged, so the next
  // pick comes back here.
  if (!take(foot)) return true;
  for (;;) {
    acutPrintf("%s", kSeriesPrompt);
    const int status = DragForPoint();
    if (status == kCancel) {
      DeleteList(m_listSeries);
      return false;
    }
    if (status == kNull) {
      if (!AskWaitTime(m_nWaitMS)) {
        DeleteList(m_listSeries);
        return false;
      }
      // The wait time is known only now, so it is written to every node of the series before the
      // path receives them.
      for (POSITION pos = m_listSeries.GetHeadPosition(); pos;) m_listSeries.GetNext(pos)->m_nWaitValue = m_nWaitMS;
      CCurveHelper::MoveList_TimeWait(m_listSeries, m_pCurPath->m_listTimeWait);
      return true;
    }
    if (status != kNormal) {
      // Text: a keyword may change the mode; the series is dropped either way.
      ParseKeyword();
      DeleteList(m_listSeries);
      return true;
    }
    // Later picks are tested against the current path alone, so one series cannot spread over
    // several paths.
    if (!LocateOnPathTracks(m_pCurPath, m_ptPick, foot)) {
      SetMessage(kInvalidPoint);
      continue;
    }
    take(foot);
  }
}

// The pick first selects the path, then is compared with the wait points as it is, without being
// projected onto the track as in the add modes. It must therefore lie less than 0.0001 from a
// point in the plane.
bool CCmdEditPath_TimeWaitPoint::DeleteTimeWait_ByPoint() {
  const Hit hit = LocatePath([&](CAcDbPath* p) { return PtIsOnPathTracks(p, m_ptPick); });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss) {
    SetMessage(kNoTrack);
    return true;
  }
  CAcDbPath* path = m_pCurPath;
  // Wait points can be in the arrays or in the node list, so both are searched and a find in
  // either counts as success.
  bool removed = RemoveArrayWaitsAt(path, m_ptPick);
  for (POSITION pos = path->m_listTimeWait.GetHeadPosition(); pos;) {
    // GetNext moves pos on to the following node, so the node's own position is kept for RemoveAt.
    POSITION at = pos;
    CNode_TimeWait* node = path->m_listTimeWait.GetNext(pos);
    if (!Near(node->m_ptNode.x, node->m_ptNode.y, m_ptPick.x, m_ptPick.y, kDeleteTol)) continue;
    path->m_listTimeWait.RemoveAt(at);
    delete node;
    removed = true;
    break;
  }
  // Success only when a wait point was there.
  SetMessage(removed ? kDeleted : kNothingToDelete);
  return true;
}

bool CCmdEditPath_TimeWaitPoint::RemoveArrayWaitsAt(CAcDbPath* path, const AcGePoint3d& pt) {
  bool removed = false;
  // Runs backwards so that a removal does not shift entries still to be tested. The shorter of the
  // two arrays sets the start: with 5 X and 4 Y values it is index 3, and with an empty array it
  // is -1 and nothing runs.
  for (INT_PTR i = std::min(path->m_arTimeWaitX.GetSize(), path->m_arTimeWaitY.GetSize()) - 1; i >= 0; --i) {
    if (!Near(path->m_arTimeWaitX[i], path->m_arTimeWaitY[i], pt.x, pt.y, kDeleteTol)) continue;
    path->m_arTimeWaitX.RemoveAt(i);
    path->m_arTimeWaitY.RemoveAt(i);
    // The value array may be shorter than the coordinates, so its entry is removed only if it
    // exists.
    if (i < path->m_arTimeWaitValue.GetSize()) path->m_arTimeWaitValue.RemoveAt(i);
    removed = true;
  }
  return removed;
}

void CCmdEditPath_TimeWaitPoint::CopyWaitArrays(CAcDbPath* path, const CAcDbPath* from) {
  path->m_arTimeWaitX.Copy(from->m_arTimeWaitX);
  path->m_arTimeWaitY.Copy(from->m_arTimeWaitY);
  path->m_arTimeWaitValue.Copy(from->m_arTimeWaitValue);
  path->m_nTimeWaitCount = from->m_nTimeWaitCount;
}

bool CCmdEditPath_TimeWaitPoint::DeleteTimeWait_All() {
  // The pick only chooses the path; it need not lie on a wait point.
  const Hit hit = LocatePath([&](CAcDbPath* p) { return PtIsOnPathTracks(p, m_ptPick); });
  if (hit == Hit::kFull) return true;
  if (hit == Hit::kMiss) {
    SetMessage(kNoTrack);
    return true;
  }
  m_pCurPath->DeleteTimeWaitNodes();
  SetMessage(kDeletedAll);
  return true;
}

// Takes over the node: on return it is in the list or deleted, so the caller must not use it
// again. The list must already be sorted, as the first larger entry ends the search.
void CCmdEditPath_TimeWaitPoint::InsertTimeWaitSorted(CNode_TimeWait* node, CTimeWaitNodeList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION at = pos;
    const CNode_TimeWait* q = list.GetNext(pos);
    if (node->m_nPass < q->m_nPass || (node->m_nPass == q->m_nPass && node->m_nEntIndex < q->m_nEntIndex)) {
      list.InsertBefore(at, node);
      return;
    }
    // Here q belongs to an earlier pass or element, so the search goes on.
    if (node->m_nPass != q->m_nPass || node->m_nEntIndex != q->m_nEntIndex) continue;
    // Must come before the smaller-than test. Against an entry at 0.3, a node at 0.29995 differs
    // by 0.00005 and is dropped; the other order would insert it.
    if (std::fabs(node->m_doParam - q->m_doParam) <= kFractionTol) {
      AfxMessageBox(kDuplicateAtEnter, MB_OK);
      delete node;
      return;
    }
    if (node->m_doParam < q->m_doParam) {
      list.InsertBefore(at, node);
      return;
    }
  }
  list.AddTail(node);
}

// Nodes are taken from the head, so of two duplicates the one earlier in the list survives with
// its wait time.
void CCmdEditPath_TimeWaitPoint::SortTimeWaitNodes(CTimeWaitNodeList& nodes) {
  if (nodes.GetCount() <= 1) return;
  CTimeWaitNodeList sorted;
  while (!nodes.IsEmpty()) InsertTimeWaitSorted(nodes.RemoveHead(), sorted);
  CCurveHelper::MoveList_TimeWait(sorted, nodes);
}

void CCmdEditPath_TimeWaitPoint::MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const {
  colour = kGreen;
  if (m_nPathCount == 0 || m_pCurPath == nullptr) return;
  for (POSITION pos = m_pCurPath->m_listTimeWait.GetHeadPosition(); pos;) {
    const CNode_TimeWait* n = m_pCurPath->m_listTimeWait.GetNext(pos);
    points.emplace_back(n->m_ptNode.x, n->m_ptNode.y, 0.0);
  }
}

void CCmdEditPath_TimeWaitPoint::DrawOverlay(CDC& dc) {
  std::vector<AcGePoint3d> points;
  // Series nodes are not in the path's list, so MarkerPoints does not show them and they are drawn
  // here.
  for (POSITION pos = m_listSeries.GetHeadPosition(); pos;) {
    const CNode_TimeWait* n = m_listSeries.GetNext(pos);
    points.emplace_back(n->m_ptNode.x, n->m_ptNode.y, 0.0);
  }
  DrawDots(dc, points, kOlive);
}

void CCmdEditPath_TimeWaitPoint::RegeneratePath(CAcDbPath* path) {
  // Sorting comes first because it can drop duplicates: five nodes with one duplicate must give a
  // count of 4.
  SortTimeWaitNodes(path->m_listTimeWait);
  path->m_nTimeWaitCount = static_cast<INT>(path->m_listTimeWait.GetCount());
  path->Calc_TrackWithNodes();
}

void CCmdEditPath_TimeWaitPoint::RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) {
  DeleteList(path->m_listTimeWait);
  // The nodes are moved out of the snapshot while the arrays are copied, so a snapshot can give
  // its nodes back only once.
  CCurveHelper::MoveList_TimeWait(snapshot->m_listTimeWait, path->m_listTimeWait);
  CopyWaitArrays(path, snapshot);
}
