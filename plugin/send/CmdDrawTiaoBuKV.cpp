/*
 * Collects the user's picked paths as order nodes and keeps one plan line in model space that
 * follows the node order. Run selects, drops coincident paths, then orders four or more nodes or
 * keeps the pick order of two or three. Changes to the line go through ReplacePlanLine, which
 * removes the old entity and builds a new one from the node coordinates. The pair m_pPlanLine and
 * m_idPlanLine records ownership: while the id is null the object belongs to this class,
 * afterwards to the drawing.
 */
#include "plugin/send/CmdDrawTiaoBuKV.h"

#include "platform/cad/ed/ed.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/curvetools/SelectionLoop.h"
#include "plugin/core/UsageLog.h"
#include "plugin/send/DlgSortDialogs.h"
#include "plugin/taskio/SortNodeArray.h"

namespace {
constexpr int kFailed = 1, kDone = 2;
}  // namespace

CCmdDrawTiaoBu_KV::CCmdDrawTiaoBu_KV() : CCuttingOrderJig("TiaoBu_KV") {}

CCmdDrawTiaoBu_KV::~CCmdDrawTiaoBu_KV() {
  // Once the id is set the drawing owns the entity, so deleting it here would free an object the
  // database still holds.
  if (m_idPlanLine.isNull()) delete m_pPlanLine;
  m_pPlanLine = nullptr;
  for (POSITION pos = m_listSelected.GetHeadPosition(); pos != nullptr;)
    CCurveHelper::HighlightId(m_listSelected.GetNext(pos)->objectId(), false);
  m_arrSelectedId.RemoveAll();
}

void CCmdDrawTiaoBu_KV::Run() {
  m_arrSelectedId.RemoveAll();
  m_listSelected.RemoveAll();
  // ShowPlanLine does nothing while the pointer is null, so an object must exist before picking
  // and ordering start.
  m_pPlanLine = new CAcDbPlanLine;
  if (!SelectPaths()) {
    RemovePlanLine();
    LogUsage_DrawTiaoBu(kFailed);
    return;
  }
  const INT_PTR n = m_listNode.GetCount();
  if (n < 2) {
    acutPrintf("\n轨迹数量少于2, 没有生成跳步线!");
    RemovePlanLine();
    LogUsage_DrawTiaoBu(kFailed);
    return;
  }
  RemoveCoincidentPlanePaths();
  if (n > 3) {
    if (OrderPaths()) {
      LogUsage_DrawTiaoBu(kDone);
    } else {
      // A failed or cancelled ordering leaves no plan line behind, not even the one shown during
      // picking.
      LogUsage_DrawTiaoBu(kFailed);
      RemovePlanLine();
    }
    return;
  }
  acutPrintf("\n数量少于优化的最小数量, 未进行路径优化!");
  ReplacePlanLine(m_listNode);
  LogUsage_DrawTiaoBu(kDone);
}

bool CCmdDrawTiaoBu_KV::SelectPaths() {
  int total = 0;
  ForEachModelSpaceEntity([&total](AcDbEntity* ent) { total += PathKindOf(ent) != 0; });
  if (total == 0) {
    acutPrintf("\n未检测到任何轨迹，已退出!");
    return false;
  }
  INT_PTR before = 0;
  SelectionLoop loop;
  loop.prompt = "\n请选择需要添加进跳步线的轨迹: < 鼠标右键或回车键 结束选择>";
  loop.known = [this](AcDbObjectId id) {
    for (INT_PTR k = 0; k < m_arrSelectedId.GetSize(); ++k)
      if (m_arrSelectedId[k] == id) return true;
    return false;
  };
  loop.take = [this](AcDbObjectId id) { AddPickedPath(id); };
  loop.after = [this, &before, total](int duplicates) {
    if (duplicates > 0) acutPrintf("重复选择了 %d 个轨迹, 已经略去!\n", duplicates);
    acutPrintf("已经选择了 %d 个轨迹, 共计 %d 个轨迹!\n", static_cast<int>(m_arrSelectedId.GetSize() - before),
               static_cast<int>(m_arrSelectedId.GetSize()));
    // Keeps the running total for the next round: with 3 paths known and 2 more taken, the message
    // reports 2 and 5.
    before = m_arrSelectedId.GetSize();
    ShowPickedOrder();
    if (m_listSelected.GetCount() != total) return true;
    acutPrintf("\n所有轨迹都已经被添加进跳步线!");
    return false;
  };
  return RunSelectionLoop(loop);
}

void CCmdDrawTiaoBu_KV::AddPickedPath(AcDbObjectId id) { AddPathNode(id); }

void CCmdDrawTiaoBu_KV::ShowPickedOrder() {
  if (m_listNode.GetCount() >= 3) ReplacePlanLine(m_listNode);
  if (m_listNode.GetCount() >= 2) m_bPlanKept = true;
}

void CCmdDrawTiaoBu_KV::RemoveCoincidentPlanePaths() {
  // The qualifier reaches the base class version, which the method of the same name here hides. A
  // result of 0 leaves the line and the numbering as they are.
  if (CCuttingOrderJig::RemoveCoincidentPlanePaths(m_listNode) == 0) return;
  ShowPlanLine(m_listNode);
  RenumberNodes(m_listNode);
}

bool CCmdDrawTiaoBu_KV::OrderPaths() {
  if (m_listSelected.IsEmpty()) return false;
  if (m_listSelected.GetCount() <= 3) return true;
  CSortNodeArray array(m_listNode);
  bool regular = array.IsRowArray();
  // The order before ordering, to fall back on.
  const std::vector<tagPlanJump> before = JumpsOf(m_listNode);
  if (regular) {
    CDlgCmdSelectSortType dlg(IDD_SELECT_SORT_TYPE, nullptr);
    dlg.DoModal();
    // A detected array is still the user's choice: the dialog can send it to the interactive
    // procedure.
    regular = dlg.m_bRegular;
  }
  if (regular) {
    ChooseArraySortType();
    // The sort type must be in the array before Sort, and GetResult must refill m_listNode before
    // the line and the pick lists are rebuilt from it.
    array.m_nSortType = m_nSortType;
    array.Sort();
    array.GetResult(m_listNode);
    acutPrintf("\n已经成功按阵列顺序重新调整计划跳步线顺序!");
    ReplacePlanLine(m_listNode);
    RebuildPickLists(m_listNode);
    return true;
  }
  acutPrintf("\n系统已经自动进入不规则计划设置选项: ");
  if (!SetOrderInteractively(m_listNode, m_listSelected)) return false;
  acutPrintf("\n已经成功按不规则顺序重新调整计划跳步线顺序!");
  if (!m_listNode.IsEmpty()) {
    RebuildPickLists(m_listNode);
    return true;
  }
  // An empty node list means the planner gave no order. The saved jumps restore the line, and true
  // makes Run keep it.
  ReplacePlanLine(before);
  acutPrintf("\n路径算法出现差错，已经返回默认计划跳步线顺序 ");
  return true;
}

bool CCmdDrawTiaoBu_KV::RunPlanner(CSortNode* start, CSortNode* end, bool startSet, bool endSet, bool chainAdded,
                                   SortNodeList& working) {
  const bool success = Plan(start, end, startSet, endSet, chainAdded, working);
  // The working order is shown whether or not the plan succeeded; the caller gets the planner's
  // result.
  ShowPlanLine(working);
  return success;
}

void CCmdDrawTiaoBu_KV::OnLeave(bool nothingSet) {
  if (nothingSet) ShowPlanLine(m_listNode);
  // Runs in both cases, so a preview of a working order does not stay in the drawing.
  ReplacePlanLine(m_listNode);
}

void CCmdDrawTiaoBu_KV::ReportCountMismatch() { acutPrintf("CCmdSendTaskEx::GetPath(...)中数量不相等"); }

std::vector<tagPlanJump> CCmdDrawTiaoBu_KV::JumpsOf(const SortNodeList& nodes) {
  std::vector<tagPlanJump> jumps;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    const CSortNode* n = nodes.GetNext(pos);
    jumps.push_back({n->m_doX, n->m_doY, n->m_doX2, n->m_doY2, n->m_nKind});
  }
  return jumps;
}

void CCmdDrawTiaoBu_KV::ReplacePlanLine(const SortNodeList& nodes) { ReplacePlanLine(JumpsOf(nodes)); }

void CCmdDrawTiaoBu_KV::ReplacePlanLine(const std::vector<tagPlanJump>& jumps) {
  RemovePlanLine();
  m_pPlanLine = new CAcDbPlanLine;
  m_pPlanLine->SetFromJumpList(jumps.data(), static_cast<int>(jumps.size()));
  if (!CCurveHelper::AddToModelSpace_Helper(m_pPlanLine, &m_idPlanLine)) {
    // A null id marks the object as still owned here, so RemovePlanLine or the destructor deletes
    // it.
    m_idPlanLine = AcDbObjectId();
    return;
  }
}

void CCmdDrawTiaoBu_KV::ShowPlanLine(const SortNodeList& nodes) {
  if (m_pPlanLine == nullptr || nodes.GetCount() < 2) return;
  ReplacePlanLine(nodes);
  // drag() calls sampler, and the flag makes it rebuild the labels instead of tracking the cursor
  // as in a normal pick. It must be cleared afterwards or later picks would take the redraw
  // branch.
  m_bRedraw = true;
  drag();
  m_bRedraw = false;
}

void CCmdDrawTiaoBu_KV::RemovePlanLine() {
  if (!m_idPlanLine.isNull()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, m_idPlanLine, AcDb::kForWrite) == Acad::eOk && ent != nullptr) {
      static_cast<CAcDbPlanLine*>(ent)->Clear();
      ent->erase();
      ent->close();
    }
  } else {
    delete m_pPlanLine;
  }
  // Both members are reset even when the entity could not be opened, for example because it was
  // already erased.
  m_pPlanLine = nullptr;
  m_idPlanLine = AcDbObjectId();
}

AcEdJig::DragStatus CCmdDrawTiaoBu_KV::sampler() {
  if (!m_bRedraw) return CCuttingOrderJig::sampler();
  AcDbEntity* ent = nullptr;
  if (!m_idPlanLine.isNull() && acdbOpenObject(ent, m_idPlanLine, AcDb::kForWrite) == Acad::eOk && ent != nullptr) {
    static_cast<CAcDbPlanLine*>(ent)->RebuildLabels();
    ent->close();
  }
  return kNoChange;
}
