// The taper sender's order-setting stage for selections that mix taper and plane paths: its own
// pick loop with order nodes, the plane sender's keyword order or the cutting-order dialog, and
// the removal of plane paths threaded on another path's start point. The command as it runs
// sends in pick order and calls none of them.
#include <cmath>

#include "platform/cad/ed/ed.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/send/CmdSendTask2.h"
#include "plugin/send/CmdSendTask4Axis.h"
#include "plugin/send/CuttingOrderJig.h"
#include "plugin/send/DlgCmdEditPlanLine.h"
#include "plugin/send/SendSteps.h"

namespace {

constexpr double kOnStart = 0.0005;
constexpr LPCTSTR kFallback = "\n路径算法出现差错，已经返回默认路径 ";

// The plane sender's ordering over a selection of any path kinds: every pick of its procedure
// is mapped to the node of the same path.
class CMixedOrder : public CCmdSendTask2 {
 protected:
  resbuf* NewOrderPickFilter() const override { return nullptr; }
  CSortNode* NodeOfPick(AcDbObjectId id, SortNodeList& nodes) override {
    for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
      CSortNode* node = nodes.GetNext(pos);
      if (node->m_idObject == id) return node;
    }
    return nullptr;
  }
};

void Highlight(const CArray<AcDbObjectId, AcDbObjectId>& ids, bool on) {
  for (INT_PTR k = 0; k < ids.GetSize(); ++k) CCurveHelper::HighlightId(ids[k], on);
}

}  // namespace

bool CCmdSendTask4Axis::PickPathsWithNodes(SortNodeList& nodes) {
  for (;;) {
    acutPrintf("\n请选择需要发送的加工任务: < 鼠标右键或回车键 结束选择>");
    AcDbObjectId id;
    const PickResult picked = PickOneEntity(nullptr, id);
    if (picked == ePickCancelled) {
      Highlight(m_arrPathId, false);
      return false;
    }
    if (picked != ePickMade) return true;
    bool known = false;
    for (INT_PTR k = 0; k < m_arrPathId.GetSize() && !known; ++k) known = m_arrPathId[k] == id;
    if (known) {
      acutPrintf("\n该轨迹已经被选择！");
      continue;
    }
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
    CSortNode* node = NewPathNode(ent, static_cast<INT>(nodes.GetCount()));
    if (node != nullptr) {
      node->m_pEntity = nullptr;  // the entity is closed again: the node keeps its id
      ent->highlight();
      m_arrPathId.Add(id);
      nodes.AddTail(node);
    }
    ent->close();
  }
}

bool CCmdSendTask4Axis::SetOrderByKeywords(SortNodeList& nodes) {
  CMixedOrder order;
  order.m_arrPathId.Copy(m_arrPathId);
  const bool done = order.SetOrderByArray(nodes);
  m_arrPathId.Copy(order.m_arrPathId);
  return done;
}

int CCmdSendTask4Axis::RemovePlanePathsOnStarts(SortNodeList& nodes) {
  CList<POSITION, POSITION> found;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    const POSITION at = pos;
    const CSortNode* plane = nodes.GetNext(pos);
    if (plane->m_nKind != 1) continue;
    for (POSITION other = nodes.GetHeadPosition(); other != nullptr;) {
      const CSortNode* node = nodes.GetNext(other);
      if (node != plane && std::fabs(node->m_doX2 - plane->m_doX) <= kOnStart &&
          std::fabs(node->m_doY2 - plane->m_doY) <= kOnStart) {
        found.AddTail(at);
        break;
      }
    }
  }
  if (found.IsEmpty()) return 0;
  if (AfxMessageBox("检测到有平面轨迹与锥度轨迹的穿丝点重合，是否需要去除这些平面轨迹? ", MB_YESNO) != IDYES) return 0;
  const int removed = static_cast<int>(found.GetCount());
  while (!found.IsEmpty()) {
    const POSITION at = found.RemoveHead();
    CSortNode* node = nodes.GetAt(at);
    CCurveHelper::HighlightId(node->m_idObject, false);
    nodes.RemoveAt(at);
    delete node;
  }
  // The selection follows the nodes that stay, numbered again from 0.
  m_arrPathId.RemoveAll();
  CCuttingOrderJig::RenumberNodes(nodes);
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) m_arrPathId.Add(nodes.GetNext(pos)->m_idObject);
  return removed;
}

bool CCmdSendTask4Axis::SetOrderByDialog(SortNodeList& nodes) {
  RemovePlanePathsOnStarts(nodes);
  return EditCuttingOrder(nodes);
}

bool CCmdSendTask4Axis::EditCuttingOrder(SortNodeList& nodes) {
  if (m_arrPathId.GetSize() == 0) return false;
  if (m_arrPathId.GetSize() <= 4) return true;
  if (!RunPlanLineDialog(nodes, true)) {
    Highlight(m_arrPathId, false);
    return false;
  }
  if (nodes.IsEmpty()) {
    acutPrintf(kFallback);
    return true;
  }
  CArray<AcDbObjectId, AcDbObjectId> ordered;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    const CSortNode* node = nodes.GetNext(pos);
    if (node->m_nID >= 0 && node->m_nID < m_arrPathId.GetSize()) ordered.Add(m_arrPathId[node->m_nID]);
  }
  m_arrPathId.Copy(ordered);
  return true;
}
