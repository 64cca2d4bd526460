// The ordered send's cutting order: a regular array order chosen in a dialog, or the interactive
// procedure that plans an order and lets the user fix the first path, the last path and chains of
// neighbouring paths, re-planning after each step.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/cad/ed/EdText.h"
#include "platform/cad/ed/ed.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/taskio/CmdSendTaskEx.h"
#include "plugin/taskio/DlgSortDialogs.h"
#include "plugin/taskio/OrderLabels.h"
#include "plugin/taskio/PathSort.h"
#include "plugin/taskio/SortNodeArray.h"
#include "plugin/taskio/TaperTaskWriter.h"

namespace {

constexpr double kSameNode = 0.0005;
constexpr LPCTSTR kSection = "SendTaskEx";

// Compares by straight-line distance with the limit included: nodes 0.0003 apart in both x and y
// (about 0.00042) match, 0.0005 apart in both (about 0.00071) do not.
bool SamePoint(const CSortNode* a, const CSortNode* b) {
  return std::hypot(a->m_doX - b->m_doX, a->m_doY - b->m_doY) <= kSameNode;
}

// Membership goes by position, not by pointer, so a node also counts as listed when another object
// at the same place is in the list.
bool InList(const SortNodeList& list, const CSortNode* node) {
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    if (SamePoint(list.GetNext(pos), node)) return true;
  return false;
}

// Copies the pointers only; both lists then refer to the same nodes, and neither list may be
// treated as their sole owner. The source must not be the target, because the target is emptied
// first.
void CopyList(const SortNodeList& from, SortNodeList& to) {
  to.RemoveAll();
  // AddTail takes a non-const list pointer, although it only reads the source, hence the
  // const_cast.
  to.AddTail(const_cast<SortNodeList*>(&from));
}

const char* ModePrompt(int mode) {
  switch (mode) {
    case 2: return "\n[优化路径] 设置终止轨迹 <设置起始轨迹(S)/ 设置相邻轨迹(N)/ 完成(Enter)> :";
    case 3: return "\n[优化路径] 设置相邻轨迹 <设置起始轨迹(S)/ 设置终止轨迹(E)/ 完成(Enter)> :";
    default: return "\n[优化路径] 设置起始轨迹 <设置终止轨迹(E)/ 设置相邻轨迹(N)/ 完成(Enter)> :";
  }
}

}  // namespace

// Returns false when the order line cannot be made or the user cancels the interactive procedure.
// Three nodes or fewer keep their present order and still count as success.
bool CCmdSendTaskEx::SetCuttingOrder() {
  if (!MakeOrderLine(m_listNode)) return false;
  bool result = true;
  if (m_listNode.GetCount() <= 3)
    acutPrintf("\n数量少于优化的最小数量, 未进行路径优化");
  else
    result = OrderPaths(m_listSelected, m_arrSelectedId, m_listNode);
  // The order line and both labels are temporary drawing entities, so they go on success and on
  // cancel alike. The ids are nulled as well, because PlaceStartEndLabels takes a non-null id as a
  // label it can move instead of creating one.
  DropOrderLine();
  CCurveHelper::EraseEntity(m_idLabelS);
  CCurveHelper::EraseEntity(m_idLabelE);
  m_idLabelS = m_idLabelE = AcDbObjectId();
  return result;
}

// Reorders the nodes by one of two routes, chosen by IsRowArray, then rebuilds the pick lists from
// the result. On success the node objects have been deleted and the list is empty; on a false
// return the pick lists are untouched.
bool CCmdSendTaskEx::OrderPaths(CList<AcDbCurve*, AcDbCurve*>& paths, CArray<AcDbObjectId, AcDbObjectId>& ids,
                                SortNodeList& nodes) {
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
  // With no order to apply, the pick lists stay as they are and the command carries on with the
  // default order.
  if (nodes.IsEmpty()) {
    acutPrintf("\n路径算法出现差错，已经返回默认路径 ");
    return true;
  }
  // The pick lists must be rebuilt before the loop below deletes the nodes they are rebuilt from.
  // The start and end members point at such nodes, so they are cleared too.
  RebuildPickLists(nodes);
  m_pStartNode = m_pEndNode = nullptr;
  while (!nodes.IsEmpty()) delete nodes.RemoveHead();
  return true;
}

// Cancelling the dialog is not a failure: the type loaded from the settings file stays in
// m_nSortType, and OrderPaths sorts by it.
bool CCmdSendTaskEx::ChooseArraySortType() {
  LoadArraySortType();
  acutPrintf("\n请选择规顺序的排序种类:");
  CDlgCmdEditArraySort dlg(IDD_EDIT_ARRAY_SORT, nullptr);
  dlg.m_nSortType = m_nSortType;
  if (dlg.DoModal() == IDOK) {
    m_nSortType = dlg.m_nSortType;
    SaveArraySortType();
  }
  return true;
}

// Reads the type last confirmed in the dialog; a missing entry gives 0.
void CCmdSendTaskEx::LoadArraySortType() {
  m_nSortType = static_cast<int>(GetPrivateProfileInt(kSection, "m_nType_ArraySort", 0, GetVoskArxIniPath()));
}

void CCmdSendTaskEx::SaveArraySortType() const {
  CString text;
  text.Format("%d", m_nSortType);
  WritePrivateProfileString(kSection, "m_nType_ArraySort", text, GetVoskArxIniPath());
}

// Replaces node pointers after a check has exchanged the node objects. Each pair is (old node, new
// node), and a null second part means the node is gone. With pairs (A, A2) and (B, null), a list
// A, B, C becomes A2, C.
void CCmdSendTaskEx::Remap(const std::vector<std::pair<CSortNode*, CSortNode*>>& remap, CSortNode*& start,
                           CSortNode*& end) {
  auto follow = [&remap](CSortNode* old) -> CSortNode* {
    for (const auto& p : remap)
      if (p.first == old) return p.second;
    // A node without a pair was not exchanged and stays valid as it is.
    return old;
  };
  auto list = [&follow](SortNodeList& l) {
    for (POSITION pos = l.GetHeadPosition(); pos != nullptr;) {
      // GetNext moves pos on to the following element, so the current position is kept for SetAt
      // or RemoveAt. Removing it does not disturb pos.
      const POSITION at = pos;
      CSortNode* now = follow(l.GetNext(pos));
      if (now)
        l.SetAt(at, now);
      else
        l.RemoveAt(at);
    }
  };
  list(m_listEntry);
  list(m_listNode);
  for (int k = 0; k < m_nChainCount; ++k) list(m_listChain[k]);
  list(m_listChainNow);
  // start and end are RunPlanner's own copies of the pointers, so the two members have to be
  // redirected separately. Any of the four becomes null if its node was dropped.
  start = follow(start);
  end = follow(end);
  m_pStartNode = follow(m_pStartNode);
  m_pEndNode = follow(m_pEndNode);
  // The planner wants the nodes numbered by their place in the list it starts from.
  RenumberNodes(m_listEntry);
}

// Runs a first plan without constraints, then loops: prompt for the current mode, take a point or
// a keyword, re-plan, and store the order in nodes if planning succeeded. Enter ends the loop with
// the last accepted order; cancel returns false. m_listEntry keeps the order found on entry and is
// emptied on the way out.
bool CCmdSendTaskEx::SetOrderInteractively(SortNodeList& nodes, CList<AcDbCurve*, AcDbCurve*>& paths) {
  if (nodes.IsEmpty()) return false;
  setDispPrompt("");
  CopyList(nodes, m_listEntry);
  SortNodeList working;
  CopyList(m_listEntry, working);
  acutPrintf("\n提示: 系统已经自动生成优化路劲:");
  // The return value is not used here; an empty list after planning is what counts as failure.
  RunPlanner(nullptr, nullptr, m_listChain, m_nChainCount, false, false, false, working);
  CopyList(working, nodes);
  if (nodes.IsEmpty()) {
    m_listEntry.RemoveAll();
    return false;
  }
  // Until the user fixes an end, these members simply follow the ends of the current plan.
  // startSet and endSet tell a user's choice from such a default.
  m_pStartNode = nodes.GetHead();
  m_pEndNode = nodes.GetTail();
  bool startSet = false, endSet = false;
  bool result = true;
  for (bool going = true; going;) {
    acutPrintf("%s", ModePrompt(m_nOrderMode));
    // The chain collection asks for its own points.
    const DragStatus status = m_nOrderMode == 3 ? kNormal : drag();
    // Cancel makes OrderPaths return before it rebuilds the pick lists, so changes made in this
    // loop are not applied to them.
    if (status == kCancel) {
      result = false;
      break;
    }
    if (status == kNull) break;
    // Typed text switches the mode, and the next turn shows that mode's prompt.
    if (status == kOther) {
      ReadKeyword();
      continue;
    }
    if (m_nOrderMode == 1 || m_nOrderMode == 2) {
      const bool first = m_nOrderMode == 1;
      AcDbCurve* path = nullptr;
      CSortNode* node = nullptr;
      if (!GetPath(m_ptJig, paths, nodes, path, node)) {
        acutPrintf(first ? "\n提示: 选择起始轨迹失败，请重新选择!" : "\n提示: 选择终止轨迹失败，请重新选择!");
        continue;
      }
      // The pick is compared with fixed ends only. If just the end path is fixed, the path that
      // currently happens to be first can still be picked as start, but the fixed end path is
      // refused.
      if (startSet && node == m_pStartNode) {
        acutPrintf("\n提示: 所选轨迹是起始轨迹,请重新选择!");
        continue;
      }
      if (endSet && node == m_pEndNode) {
        acutPrintf("\n提示: 所选轨迹是终止轨迹,请重新选择!");
        continue;
      }
      if (first) {
        startSet = true;
        m_pStartNode = node;
      } else {
        endSet = true;
        m_pEndNode = node;
      }
      // Each re-plan starts from the entry order, not from the previous result, so earlier plans
      // do not influence the new one.
      CopyList(m_listEntry, working);
      if (RunPlanner(m_pStartNode, m_pEndNode, m_listChain, m_nChainCount, startSet, endSet, false, working)) {
        CopyList(working, nodes);
        acutPrintf(first ? "\n提示: 成功设置起始轨迹!" : "\n提示: 成功设置终止轨迹!");
        // The side the user has not fixed moves with the new plan.
        if (!endSet) m_pEndNode = nodes.GetTail();
        if (!startSet) m_pStartNode = nodes.GetHead();
      } else {
        // nodes is not overwritten after a failed plan, and result stays true, so the last
        // accepted order is the one applied.
        acutPrintf(first ? "\n提示: 设置起始轨迹失败,已经退出!" : "\n提示: 设置终止轨迹失败,已经退出!");
        going = false;
      }
      continue;
    }
    // Mode 3: a neighbour chain.
    if (m_nChainCount >= kMaxChains) {
      acutPrintf("\n相邻轨迹链的数量已经超过限制!");
      m_nOrderMode = 1;
      continue;
    }
    // False means the user cancelled; a chain that is too short comes back as true with an empty
    // list and is handled next.
    if (!CollectNeighbourChain()) {
      result = false;
      break;
    }
    if (m_listChainNow.GetCount() < 2) {
      acutPrintf("\n相邻轨迹链的轨迹数量不能少于2个!");
      m_listChainNow.RemoveAll();
      m_nOrderMode = 1;
      continue;
    }
    // AddTail copies the node pointers into the stored chain, so m_listChainNow can be emptied for
    // the next one.
    m_listChain[m_nChainCount++].AddTail(&m_listChainNow);
    m_listChainNow.RemoveAll();
    CopyList(m_listEntry, working);
    if (RunPlanner(m_pStartNode, m_pEndNode, m_listChain, m_nChainCount, startSet, endSet, true, working)) {
      CopyList(working, nodes);
      if (!endSet) m_pEndNode = nodes.GetTail();
      if (!startSet) m_pStartNode = nodes.GetHead();
      acutPrintf("\n提示: 成功设置相邻轨迹链!");
    } else {
      acutPrintf("\n提示: 设置相邻轨迹链失败,已经退出!");
    }
    // Mode 3 starts collecting without a drag of its own, so staying in it would open another
    // chain at once.
    m_nOrderMode = 1;
  }
  m_listEntry.RemoveAll();
  return result;
}

// Plans the order of working under the given constraints, then refreshes the order line and
// labels. Coincident plane paths are checked before and after planning, and either check may
// exchange nodes. start and end are passed by value, so redirecting them here does not reach the
// caller's variables.
bool CCmdSendTaskEx::RunPlanner(CSortNode* start, CSortNode* end, SortNodeList* chains, int count, bool startSet,
                                bool endSet, bool chainAdded, SortNodeList& working) {
  std::vector<std::pair<CSortNode*, CSortNode*>> remap;
  // A check that replaces the nodes leaves the procedure's lists pointing at the copies.
  if (RemoveCoincidentPlanePaths(working, &remap)) Remap(remap, start, end);
  CPathSort sort(working);
  // Constraints must be in place before Calc_Order. A side that is not fixed is passed as null,
  // which leaves it to the planner.
  if (startSet || endSet || chainAdded)
    sort.SetConstraints(startSet ? start : nullptr, endSet ? end : nullptr, chains, chainAdded ? count : 0);
  sort.Calc_Order();
  const bool success = sort.GetResult(working);
  // Pairs from the first check have already been followed; the second check must report its own
  // exchanges alone.
  remap.clear();
  if (RemoveCoincidentPlanePaths(working, &remap)) Remap(remap, start, end);
  ShowOrderLine(working);
  PlaceStartEndLabels(m_pStartNode, m_pEndNode);
  return success;
}

namespace {

// True when the point lies on one of the path's passes or contours.
bool PointOnPath(const AcGePoint3d& pt, AcDbCurve* ent) {
  if (ent == nullptr) return false;
  // The type test has to come before the cast, since each path class keeps its passes and contours
  // in different members. A plane path is hit on any of its passes or on its contour curves.
  if (IsPlanePathEntity(ent)) {
    auto* path = static_cast<CAcDbPath*>(ent);
    for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos != nullptr;) {
      CAcDbTrack* t = path->m_listTrack.GetNext(pos);
      if (t != nullptr && CCurveHelper::PtIsOnEntity(pt, t->GetPolyline())) return true;
    }
    return CCurveHelper::PtIsOnCurveList(pt, path->m_listCurve);
  }
  if (IsTaperPathEx(ent)) {
    auto* path = static_cast<CAcDbPath4AxisEx*>(ent);
    return CCurveHelper::PtIsOnTrackList(pt, path->m_listTrack) || CCurveHelper::PtIsOnPointChain(pt, path->m_listNode);
  }
  if (IsTaperPathNew(ent)) {
    auto* path = static_cast<CAcDbPath4AxisNew*>(ent);
    return CCurveHelper::PtIsOnTrackList(pt, path->m_listTrack) || CCurveHelper::PtIsOnCurveList(pt, path->m_listCurve) ||
           CCurveHelper::PtIsOnCurveList(pt, path->m_listCurveUpper) ||
           CCurveHelper::PtIsOnCurveList(pt, path->m_listCurveLower);
  }
  // An entity of any other type is never hit.
  return false;
}

}  // namespace

// Finds the path under a point, then its order node. The first hit in list order wins where paths
// overlap. Both outputs are null when no path is hit, and the function then returns false.
bool CCmdSendTaskEx::GetPath(const AcGePoint3d& pt, CList<AcDbCurve*, AcDbCurve*>& paths, SortNodeList& nodes,
                             AcDbCurve*& path, CSortNode*& node) {
  path = nullptr;
  node = nullptr;
  if (paths.GetCount() != nodes.GetCount()) {
    AfxMessageBox("CCmdSendTaskEx::GetPath(...)中数量不相等");
    return false;
  }
  for (POSITION pos = paths.GetHeadPosition(); pos != nullptr && path == nullptr;) {
    AcDbCurve* candidate = paths.GetNext(pos);
    // The entity pointers stay valid while the drawing lives; open it to read its passes.
    AcDbEntity* ent = nullptr;
    // A path that cannot be opened is skipped. One that opens is closed again before the next is
    // tried.
    if (acdbOpenObject(ent, candidate->objectId(), AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
    if (PointOnPath(pt, static_cast<AcDbCurve*>(ent))) path = candidate;
    ent->close();
  }
  if (path == nullptr) return false;
  // The path's own node is found by object id, but the node returned is the first in the list at
  // that position. Several nodes at one place therefore resolve to the same node, which keeps the
  // caller's pointer comparisons consistent.
  CSortNode probe;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr && node == nullptr;) {
    CSortNode* n = nodes.GetNext(pos);
    if (n->m_idObject == path->objectId()) probe = *n;
  }
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr && node == nullptr;) {
    CSortNode* n = nodes.GetNext(pos);
    if (SamePoint(n, &probe)) node = n;
  }
  return node != nullptr;
}

// Gathers picks into m_listChainNow until Enter. Returns false only on cancel; with fewer than two
// picks it empties the list and returns true, so the caller must check the count.
bool CCmdSendTaskEx::CollectNeighbourChain() {
  for (int n = 1;;) {
    CString prompt;
    prompt.Format("\n请选择相邻轨迹链: 第 %d 个轨迹 <完成并返回(Enter)> :", n);
    acutPrintf("%s", static_cast<LPCTSTR>(prompt));
    const DragStatus status = drag();
    if (status == kCancel) return false;
    if (status == kNull) break;
    if (status != kNormal) {
      acutPrintf("\n无效字符！");
      continue;
    }
    AcDbCurve* path = nullptr;
    CSortNode* node = nullptr;
    if (!GetPath(m_ptJig, m_listSelected, m_listNode, path, node)) {
      acutPrintf("\n选择轨迹失败！请重新选择");
      continue;
    }
    // A node may belong to one chain only, so the pick is checked against the chain being built
    // and all stored chains.
    bool taken = InList(m_listChainNow, node);
    for (int k = 0; k < m_nChainCount && !taken; ++k) taken = InList(m_listChain[k], node);
    if (taken) {
      acutPrintf("\n当前轨迹已经设置过相邻轨迹,请另外选择！");
      continue;
    }
    m_listChainNow.AddTail(node);
    // The number grows only for accepted picks, so a refused pick is asked for again under the
    // same number.
    ++n;
  }
  if (m_listChainNow.GetCount() < 2) {
    acutPrintf("\n相邻轨迹数量不能少于2个！");
    m_listChainNow.RemoveAll();
  }
  return true;
}

// Turns the typed text into a mode after trimming blanks and ignoring case: " n " becomes "N" and
// selects mode 3. Unknown text leaves the mode unchanged and puts a message in the jig prompt.
void CCmdSendTaskEx::ReadKeyword() {
  char text[kes::ed::kHostStringMax + 1] = {0};
  acquireString(text);
  std::string word(text);
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!word.empty() && blank(static_cast<unsigned char>(word.back()))) word.pop_back();
  size_t first = 0;
  while (first < word.size() && blank(static_cast<unsigned char>(word[first]))) ++first;
  word.erase(0, first);
  // The character functions need an unsigned char value; a negative char from non-ASCII input
  // would be undefined behaviour.
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (word == "S" || word == "START")
    m_nOrderMode = 1;
  else if (word == "E" || word == "END")
    m_nOrderMode = 2;
  else if (word == "N" || word == "NEIGHBOUR")
    m_nOrderMode = 3;
  else
    setDispPrompt("%s", static_cast<LPCTSTR>(g_pLangStrings->m_strInvalidInput));
}

// Called repeatedly by drag() while the cursor moves. The point lands in m_ptJig, which the
// callers read once drag() returns.
AcEdJig::DragStatus CCmdSendTaskEx::sampler() {
  // Accepting an empty response lets Enter arrive as kNull, and accepting other text lets keywords
  // arrive as kOther; the loops above depend on both.
  setUserInputControls(static_cast<UserInputControls>(kNullResponseAccepted | kAccept3dCoordinates |
                                                      kAcceptOtherInputString));
  setSpecialCursorType(static_cast<CursorType>(10));
  m_nJigStatus = acquirePoint(m_ptJig);
  // The labels are drawn directly on every sample, so the jig itself can report no change.
  DrawChainLabels();
  return kNoChange;
}

void CCmdSendTaskEx::DrawChainLabels() const {
  ::DrawChainLabels(acedGetAcadDwgView(), m_listChain, m_nChainCount, m_listChainNow);
}

// The first call creates the two texts and stores their ids; later calls move the same texts. A
// null node leaves its label as it is.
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
    if (l.id->isNull()) {
      auto* text = new AcDbText(at, l.text, AcDbObjectId(), 2.0, 0.0);
      text->setColorIndex(static_cast<Adesk::UInt16>(l.colour));
      // When adding fails, the database has not taken ownership, so the text must be deleted here.
      if (!CCurveHelper::AddToModelSpace_Helper(text, l.id)) delete text;
      continue;
    }
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, *l.id, AcDb::kForWrite) != Acad::eOk || ent == nullptr) continue;
    static_cast<AcDbText*>(ent)->setPosition(at);
    ent->close();
  }
}
