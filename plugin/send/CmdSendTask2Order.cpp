// The plane sender's older selection and ordering: a pick loop that makes order nodes, a regular
// column order, the plan-line order dialog and a keyword procedure feeding the cutting-order
// planner. The command as it runs sends in pick order and calls none of them.
#include <cmath>

#include "platform/cad/ed/ed.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/send/CmdSendTask2.h"
#include "plugin/send/DlgCmdEditPlanLine.h"
#include "plugin/taskio/PathSort.h"
#include "plugin/send/SendSteps.h"
#include "plugin/taskio/SortNodeArray.h"

namespace {

// Applied to x and y separately: a point off by 0.0004 in both matches, although it lies about
// 0.00057 away, while one off by 0.001 in x does not.
constexpr double kSameNode = 0.0005;
constexpr LPCTSTR kFallback = "\n路径算法出现差错，已经返回默认路径 ";

// The plane path of the id with its threading point; null when the id names none.
CAcDbPath* PlanePathOf(AcDbObjectId id, double& x, double& y) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || obj == nullptr) return nullptr;
  CAcDbPath* path = obj->isA() == CAcDbPath::desc() ? static_cast<CAcDbPath*>(obj) : nullptr;
  // The point is copied out while the object is open. For an id that names no plane path, x and y
  // keep the values the caller gave them.
  if (path) {
    x = path->m_ptStart.x;
    y = path->m_ptStart.y;
  }
  obj->close();
  return path;
}

// The node whose point lies within 0.0005 of the picked path's threading point in x and y.
CSortNode* NodeOf(AcDbObjectId id, SortNodeList& nodes) {
  double x = 0, y = 0;
  if (PlanePathOf(id, x, y) == nullptr) return nullptr;
  // Matching goes by position and not by id, so of several nodes at one point the first in list
  // order is returned.
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    CSortNode* node = nodes.GetNext(pos);
    if (std::fabs(node->m_doX - x) <= kSameNode && std::fabs(node->m_doY - y) <= kSameNode) return node;
  }
  return nullptr;
}

}  // namespace

// Each accepted path adds one entry to m_arrPathId, paths and nodes together. TakeNodeOrder relies
// on this, so nodes and m_arrPathId must have equal counts on entry.
bool CCmdSendTask2::PickPathsWithNodes(CList<CAcDbPath*, CAcDbPath*>& paths, SortNodeList& nodes) {
  resbuf* filter = acutBuildList(RTDXF0, "VOSKPATH", 0);
  bool result = true;
  for (;;) {
    acutPrintf("\n请选择需要发送的加工任务: < 鼠标右键或回车键 结束选择>");
    acedInitGet(0, "Modify");
    AcDbObjectId id;
    const PickResult picked = PickOneEntity(filter, id);
    if (picked == ePickCancelled) {
      // Cancelling removes the highlight but leaves the entries gathered so far in their
      // containers.
      HighlightPicked(false);
      result = false;
    }
    if (picked != ePickMade) break;
    AcceptTrackedPlanePath(id);
    bool known = false;
    for (INT_PTR k = 0; k < m_arrPathId.GetSize() && !known; ++k) known = m_arrPathId[k] == id;
    if (known) {
      acutPrintf("\n该轨迹已经被选择！");
      continue;
    }
    double x = 0, y = 0;
    CAcDbPath* path = PlanePathOf(id, x, y);
    if (path == nullptr) continue;
    auto* node = new CSortNode;
    // The index is the position the id is about to get in m_arrPathId: the third path gets 2.
    node->m_nIndex = node->m_nID = static_cast<INT>(nodes.GetCount());
    node->m_doX = x;
    node->m_doY = y;
    node->m_nKind = 1;
    node->m_pEntity = path;
    node->m_idObject = id;
    m_arrPathId.Add(id);
    paths.AddTail(path);
    nodes.AddTail(node);
  }
  acutRelRb(filter);
  return result;
}

CSortNode* CCmdSendTask2::NodeOfPick(AcDbObjectId id, SortNodeList& nodes) { return NodeOf(id, nodes); }

resbuf* CCmdSendTask2::NewOrderPickFilter() const { return acutBuildList(RTDXF0, "VOSKPATH", 0); }

void CCmdSendTask2::HighlightPicked(bool on) {
  for (INT_PTR k = 0; k < m_arrPathId.GetSize(); ++k) CCurveHelper::HighlightId(m_arrPathId[k], on);
}

// Reorders the ids by the pick index stored in each node. With picks A, B, C and nodes carrying 2,
// 0, 1 the result is C, A, B. The indexes refer to the array before this call, so a second call
// with the same nodes would shuffle it again, to B, C, A.
void CCmdSendTask2::TakeNodeOrder(const SortNodeList& nodes) {
  CArray<AcDbObjectId, AcDbObjectId> ordered;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    const CSortNode* node = nodes.GetNext(pos);
    // A node with an index outside the array is skipped, and its path then drops out of the order.
    if (node->m_nIndex >= 0 && node->m_nIndex < m_arrPathId.GetSize()) ordered.Add(m_arrPathId[node->m_nIndex]);
  }
  m_arrPathId.Copy(ordered);
}

bool CCmdSendTask2::SetOrderByArray(SortNodeList& nodes) {
  if (m_arrPathId.GetSize() == 0) return false;
  // Up to four paths keep their pick order. False is reserved for an empty selection or a
  // cancelled procedure.
  if (m_arrPathId.GetSize() <= 4) return true;
  CSortNodeArray array(nodes);
  array.m_nSortType = 4;  // columns from the lower left
  if (array.IsColumnArray()) {
    acutPrintf("\n系统默认起始轨迹: 左下角");
    array.Sort();
    array.GetResult(nodes);
  } else {
    acutPrintf("\n系统已经自动进入不规则路径设置选项: ");
    // The picks lose their highlight first, so that during the procedure it marks the chosen
    // start, end and chain paths. It is put back afterwards and taken off again on cancel.
    HighlightPicked(false);
    const bool done = SetOrderInteractively(nodes, m_listPath);
    HighlightPicked(true);
    if (!done) {
      HighlightPicked(false);
      return false;
    }
  }
  // No nodes means no usable order. m_arrPathId has not been touched yet, so the pick order still
  // stands.
  if (nodes.IsEmpty()) {
    acutPrintf(kFallback);
    return true;
  }
  TakeNodeOrder(nodes);
  return true;
}

bool CCmdSendTask2::SetOrderByPlanLine(SortNodeList& nodes) {
  if (m_arrPathId.GetSize() == 0) return false;
  if (m_arrPathId.GetSize() <= 4) return true;
  // The dialog works on the nodes; their order reaches m_arrPathId through TakeNodeOrder below.
  if (!RunPlanLineDialog(nodes, false)) {
    HighlightPicked(false);
    return false;
  }
  if (nodes.IsEmpty()) {
    acutPrintf(kFallback);
    return true;
  }
  TakeNodeOrder(nodes);
  return true;
}

// Null has two causes, which cancelled tells apart: the user cancelled, or the pick gave no known
// node. The failed text is printed in the second case.
CSortNode* CCmdSendTask2::PickNode(const char* prompt, const char* failed, SortNodeList& nodes, bool& cancelled) {
  cancelled = false;
  acutPrintf("%s", prompt);
  resbuf* filter = NewOrderPickFilter();
  AcDbObjectId id;
  const PickResult picked = PickOneEntity(filter, id);
  acutRelRb(filter);
  if (picked == ePickCancelled) {
    acutPrintf("\n***取消***");
    cancelled = true;
    return nullptr;
  }
  CSortNode* found = picked == ePickMade ? NodeOfPick(id, nodes) : nullptr;
  if (found == nullptr) acutPrintf("%s", failed);
  return found;
}

// Gathers constraints until the keyword prompt ends. Cancel at that prompt returns false without
// planning, and Enter goes on to the planner. A cancelled pick inside a choice just returns to the
// prompt. Start, end and chains are kept in members, so they remain set after the method returns.
bool CCmdSendTask2::SetOrderInteractively(SortNodeList& nodes, CList<CAcDbPath*, CAcDbPath*>& paths) {
  (void)paths;
  for (;;) {
    acedInitGet(0, "Start End Neighbour");
    char word[64] = {};
    const int rc = acedGetKword("\n路径设置: [设置起始轨迹(S)/设置终止轨迹(E)/设置相邻轨迹(N)] < 回车或鼠标右击 退出此命令>", word);
    if (rc == RTCAN) return false;
    if (rc != RTNORM) break;
    const CString key(word);
    bool cancelled = false;
    if (key == "Start" || key == "End") {
      const bool start = key == "Start";
      CSortNode* node = PickNode(start ? "\n请选择起始轨迹: " : "\n请选择终止轨迹: ",
                                 start ? "\n设置起始轨迹失败" : "\n设置终止轨迹失败", nodes, cancelled);
      if (node == nullptr) continue;
      acutPrintf(start ? "\n选择起始轨迹成功！" : "\n选择终止轨迹成功！");
      CCurveHelper::HighlightId(node->m_idObject, true);
      // A reference to the member pointer lets one block serve both start and end.
      CSortNode*& slot = start ? m_pStartNode : m_pEndNode;
      // Picking the same node again must not enter this block, or the highlight just set above
      // would be removed.
      if (slot != nullptr && slot != node) {
        acutPrintf(start ? "\n提示: 以前的起始轨迹设置已经被覆盖!" : "\n提示: 以前的终止轨迹设置已经被覆盖!");
        CCurveHelper::HighlightId(slot->m_idObject, false);
      }
      slot = node;
      continue;
    }
    // Neighbour: one chain.
    if (m_nChainCount >= kMaxChains) {
      acutPrintf("\n相邻轨迹链的数量已经超过限制!");
      continue;
    }
    SortNodeList chain;
    for (bool going = true; going;) {
      CString prompt;
      prompt.Format("\n请选择相邻轨迹链: 第 %d 个轨迹  < 回车或 鼠标右击 退出>", static_cast<int>(chain.GetCount()) + 1);
      acutPrintf("%s", static_cast<LPCTSTR>(prompt));
      resbuf* filter = NewOrderPickFilter();
      AcDbObjectId id;
      const PickResult picked = PickOneEntity(filter, id);
      acutRelRb(filter);
      if (picked == ePickCancelled) {
        // A cancelled chain is dropped whole; chains stored earlier stay.
        chain.RemoveAll();
        cancelled = true;
        break;
      }
      if (picked == ePickEnded) break;
      CSortNode* found = NodeOfPick(id, nodes);
      if (found == nullptr) {
        acutPrintf("\n选择轨迹失败，请重新选择！");
        // An unknown path does not count: the same position in the chain is asked for again.
        continue;
      }
      chain.AddTail(found);
      CCurveHelper::HighlightId(found->m_idObject, true);
    }
    if (cancelled) continue;
    // One node alone has no neighbour, so it states no constraint.
    if (chain.GetCount() < 2) {
      acutPrintf("\n相邻轨迹数量不能少于2个！");
      continue;
    }
    // AddTail with a list copies its elements, here node pointers, so the local chain may go out
    // of scope. The nodes still belong to the caller's list.
    m_listChain[m_nChainCount++].AddTail(&chain);
  }
  // Enter: plan with the constraints.
  CPathSort sort(nodes);
  // Start and end are null and the count is 0 when the user set nothing. Constraints must be in
  // place before Calc_Order, and GetResult then writes the order back into nodes.
  sort.SetConstraints(m_pStartNode, m_pEndNode, m_listChain, m_nChainCount);
  sort.Calc_Order();
  sort.GetResult(nodes);
  return true;
}
