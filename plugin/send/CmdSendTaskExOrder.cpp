// The ordered send's cutting order: a regular array order chosen in a dialog, or the interactive
// procedure, planned once on entry and after each step with the coincidence check around the
// planner, the green order line and the "S"/"E" labels.
#include "platform/cad/ed/ed.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/send/CmdSendTaskEx.h"
#include "plugin/send/OrderLabels.h"
#include "plugin/taskio/SortNodeArray.h"


// The order line is drawn first, and if it cannot be added the command ends before any ordering.
// Three nodes or fewer keep their order and count as success; from four on, OrderPaths decides the
// result.
bool CCmdSendTaskEx::SetCuttingOrder() {
  if (!MakeOrderLine(m_listNode)) return false;
  bool result = true;
  if (m_listNode.GetCount() <= 3)
    acutPrintf("\n数量少于优化的最小数量, 未进行路径优化");
  else
    result = OrderPaths(m_listSelected, m_arrSelectedId, m_listNode);
  // Line and labels go on success and failure alike. The ids are reset to null because
  // PlaceStartEndLabels takes a non-null id as a text it can move.
  DropOrderLine();
  CCurveHelper::EraseEntity(m_idLabelS);
  CCurveHelper::EraseEntity(m_idLabelE);
  m_idLabelS = m_idLabelE = AcDbObjectId();
  return result;
}

bool CCmdSendTaskEx::OrderPaths(PathList& paths, CArray<AcDbObjectId, AcDbObjectId>& ids, SortNodeList& nodes) {
  if (ids.GetSize() == 0) return false;
  CSortNodeArray array(nodes);
  array.m_nSortType = 5;
  if (array.IsRowArray()) {
    ChooseArraySortType();
    array.m_nSortType = m_nSortType;
    array.Sort();
    array.GetResult(nodes);
    acutPrintf("\n已经成功按规则顺序重新调整加工顺序!");
  } else {
    acutPrintf("\n系统已经自动进入不规则路径设置选项: ");
    if (!SetOrderInteractively(nodes, paths)) return false;
    acutPrintf("\n已经成功按不规则顺序重新调整加工顺序!");
  }
  // An empty result does not end the command: the rebuild is skipped and the send goes on.
  if (nodes.IsEmpty()) {
    acutPrintf("\n路径算法出现差错，已经返回默认路径 ");
    return true;
  }
  RebuildPickLists(nodes);
  // The nodes have served their purpose once the pick lists are rebuilt. The start and end
  // pointers refer to nodes of this kind, so they are cleared before the deletion.
  m_pStartNode = m_pEndNode = nullptr;
  while (!nodes.IsEmpty()) delete nodes.RemoveHead();
  return true;
}

bool CCmdSendTaskEx::RunPlanner(CSortNode* start, CSortNode* end, bool startSet, bool endSet, bool chainAdded,
                                SortNodeList& working) {
  NodeRemap remap;
  // A check that replaces the nodes leaves the procedure's lists pointing at the copies.
  RemoveCoincidentPlanePaths(working, &remap);
  if (!remap.empty()) Remap(remap, start, end);
  const bool success = Plan(start, end, startSet, endSet, chainAdded, working);
  // Emptied so that the second Remap applies only the replacements of the second check.
  remap.clear();
  RemoveCoincidentPlanePaths(working, &remap);
  if (!remap.empty()) Remap(remap, start, end);
  // Must come before the labels: with three nodes or more it sets m_pStartNode and m_pEndNode to
  // the first and last node, which the labels then mark.
  ShowOrderLine(working);
  PlaceStartEndLabels(m_pStartNode, m_pEndNode);
  return success;
}

void CCmdSendTaskEx::OnChainPlanned() { acutPrintf("\n提示: 成功设置相邻轨迹链!"); }

void CCmdSendTaskEx::PlaceStartEndLabels(CSortNode* start, CSortNode* end) {
  struct Label {
    CSortNode* node;
    const char* text;
    int colour;
    AcDbObjectId* id;
  } labels[] = {{start, "S", 3, &m_idLabelS}, {end, "E", 1, &m_idLabelE}};
  for (const Label& l : labels) {
    if (l.node == nullptr) continue;
    const AcGePoint3d at = NudgeByPixel(AcGePoint3d(l.node->m_doX, l.node->m_doY, 0.0));
    // The first call creates the text and stores its id; later calls only move it.
    if (l.id->isNull()) {
      auto* text = new AcDbText(at, l.text, AcDbObjectId(), 2.0, 0.0);
      text->setColorIndex(static_cast<Adesk::UInt16>(l.colour));
      // A text that was not added to the drawing still belongs to this method and is deleted here.
      if (!CCurveHelper::AddToModelSpace_Helper(text, l.id)) delete text;
      continue;
    }
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, *l.id, AcDb::kForWrite) != Acad::eOk || ent == nullptr) continue;
    static_cast<AcDbText*>(ent)->setPosition(at);
    ent->close();
  }
}
