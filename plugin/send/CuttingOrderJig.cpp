/*
 * Collects picked paths as sort nodes and lets the user shape their cutting order by choosing a
 * start path, an end path or chains of neighbours. Ids, entity pointers and nodes are gathered in
 * parallel, one entry of each per path, and GetPath relies on their counts staying equal. The
 * interactive loop replans after each accepted choice, starting from the order that came in and
 * not from the last result. The lists share pointers to the same nodes, so replacing nodes, as the
 * removal of coincident plane paths does, calls for Remap on the lists that still hold old ones.
 */
#include "plugin/send/CuttingOrderJig.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/cad/ed/EdText.h"
#include "platform/cad/ed/HostTransients.h"
#include "platform/cad/ed/ed.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/send/DlgSortDialogs.h"
#include "plugin/send/OrderLabels.h"
#include "plugin/taskio/PathSort.h"
#include "plugin/taskio/TaperTaskWriter.h"

namespace {

constexpr double kNodeZero = 0.0001;
constexpr double kCoincident = 0.0005;
constexpr double kSameNode = 0.0005;

// Compares threading points only, not the paths themselves: nodes 0.0003 apart are the same, nodes
// 0.0006 apart are not.
bool SamePoint(const CSortNode* a, const CSortNode* b) {
  return std::hypot(a->m_doX - b->m_doX, a->m_doY - b->m_doY) <= kSameNode;
}

bool InList(const SortNodeList& list, const CSortNode* node) {
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    if (SamePoint(list.GetNext(pos), node)) return true;
  return false;
}

// Copies the pointers, so both lists refer to the same nodes. The lists must be different objects,
// because the target is emptied first. The cast is there because AddTail takes a non-const list.
void CopyList(const SortNodeList& from, SortNodeList& to) {
  to.RemoveAll();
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

// Starts from the stored sort type; only OK changes and saves it. The result is true after a
// cancel too, so the caller goes on with the stored type.
bool CCuttingOrderJig::ChooseArraySortType() {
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

void CCuttingOrderJig::LoadArraySortType() {
  // A missing entry reads as 0.
  m_nSortType = static_cast<int>(GetPrivateProfileInt(m_strSection, "m_nType_ArraySort", 0, GetVoskArxIniPath()));
}

void CCuttingOrderJig::SaveArraySortType() const {
  CString text;
  text.Format("%d", m_nSortType);
  WritePrivateProfileString(m_strSection, "m_nType_ArraySort", text, GetVoskArxIniPath());
}

// Swaps old node pointers for new ones in the lists, the chains, and the start and end nodes. A
// pair with a null second means the node was dropped: it leaves the lists, and a start or end that
// pointed to it becomes null. Pointers without a pair stay as they are. Old nodes are only
// compared by address, never read, so they may already be deleted.
void CCuttingOrderJig::Remap(const NodeRemap& remap, CSortNode*& start, CSortNode*& end) {
  auto follow = [&remap](CSortNode* old) -> CSortNode* {
    for (const auto& p : remap)
      if (p.first == old) return p.second;
    return old;
  };
  auto list = [&follow](SortNodeList& l) {
    for (POSITION pos = l.GetHeadPosition(); pos != nullptr;) {
      // GetNext moves pos on, so the current position is kept for SetAt or RemoveAt; removing it
      // doesn't disturb pos.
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
  start = follow(start);
  end = follow(end);
  m_pStartNode = follow(m_pStartNode);
  m_pEndNode = follow(m_pEndNode);
  // The planner wants the nodes numbered by their place in the list it starts from.
  RenumberNodes(m_listEntry);
}

// Puts the chosen order into nodes. It returns false when there is nothing to order or the user
// cancels, and true when Enter ends the loop.
bool CCuttingOrderJig::SetOrderInteractively(SortNodeList& nodes, PathList& paths) {
  if (nodes.IsEmpty()) return false;
  setDispPrompt("");
  // The incoming order is kept untouched for the whole loop, so each replan starts from the same
  // list and working is only scratch space.
  CopyList(nodes, m_listEntry);
  SortNodeList working;
  if (PlansFirst()) {
    CopyList(m_listEntry, working);
    acutPrintf("\n提示: 系统已经自动生成优化路劲:");
    RunPlanner(nullptr, nullptr, false, false, false, working);
    CopyList(working, nodes);
    if (nodes.IsEmpty()) {
      m_listEntry.RemoveAll();
      return false;
    }
  }
  // Until the user sets them, start and end are simply the two ends of the current order.
  m_pStartNode = nodes.GetHead();
  m_pEndNode = nodes.GetTail();
  bool startSet = false, endSet = false, chained = false;
  bool result = true;
  for (bool going = true; going;) {
    acutPrintf("%s", ModePrompt(m_nOrderMode));
    // The chain collection asks for its own points.
    const DragStatus status = m_nOrderMode == 3 ? kNormal : drag();
    if (status == kCancel) {
      result = false;
      break;
    }
    // Enter accepts the order reached so far.
    if (status == kNull) break;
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
      // A node already set as start is refused in both modes, as is one set as end below, so one
      // path can't be both ends.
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
      CopyList(m_listEntry, working);
      if (RunPlanner(m_pStartNode, m_pEndNode, startSet, endSet, false, working)) {
        CopyList(working, nodes);
        acutPrintf(first ? "\n提示: 成功设置起始轨迹!" : "\n提示: 成功设置终止轨迹!");
        // An end the user hasn't set follows the new order, so it doesn't keep pointing at a node
        // that has moved to the middle.
        if (!endSet) m_pEndNode = nodes.GetTail();
        if (!startSet) m_pStartNode = nodes.GetHead();
      } else {
        acutPrintf(first ? "\n提示: 设置起始轨迹失败,已经退出!" : "\n提示: 设置终止轨迹失败,已经退出!");
        // The loop ends, but result stays true and nodes keeps the last order that was planned
        // successfully.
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
    // The finished chain takes the next free slot. It shares its nodes with m_listNode, so
    // clearing m_listChainNow afterwards deletes none of them.
    m_listChain[m_nChainCount++].AddTail(&m_listChainNow);
    chained = true;
    m_listChainNow.RemoveAll();
    CopyList(m_listEntry, working);
    if (RunPlanner(m_pStartNode, m_pEndNode, startSet, endSet, true, working)) {
      CopyList(working, nodes);
      if (!endSet) m_pEndNode = nodes.GetTail();
      if (!startSet) m_pStartNode = nodes.GetHead();
      OnChainPlanned();
    } else {
      acutPrintf("\n提示: 设置相邻轨迹链失败,已经退出!");
    }
    m_nOrderMode = 1;
  }
  m_listEntry.RemoveAll();
  // The argument is true only when the user chose no start, no end and no chain. A cancel skips
  // the call.
  if (result) OnLeave(!startSet && !endSet && !chained);
  return result;
}

namespace {

// True when the point lies on one of the path's passes or contours.
bool PointOnPath(const AcGePoint3d& pt, AcDbCurve* ent) {
  if (ent == nullptr) return false;
  // The class test must come before each cast, since the three path classes keep their passes and
  // contours in different members. An entity of another class never matches.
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
  return false;
}

}  // namespace

// Finds the path under the point and the node that stands for it. It fails, with both outputs
// possibly incomplete, so callers must use them only when it returns true.
bool CCuttingOrderJig::GetPath(const AcGePoint3d& pt, PathList& paths, SortNodeList& nodes,
                             AcDbCurve*& path, CSortNode*& node) {
  path = nullptr;
  node = nullptr;
  // Paths and nodes must describe the same set of picks; a different count is reported and nothing
  // is looked up.
  if (paths.GetCount() != nodes.GetCount()) {
    ReportCountMismatch();
    return false;
  }
  for (POSITION pos = paths.GetHeadPosition(); pos != nullptr && path == nullptr;) {
    AcDbCurve* candidate = paths.GetNext(pos);
    // The entity pointers stay valid while the drawing lives; open it to read its passes.
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, candidate->objectId(), AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
    // The first path in list order that contains the point wins, which decides between overlapping
    // paths. The listed pointer is handed out, and the entity is closed again.
    if (PointOnPath(pt, static_cast<AcDbCurve*>(ent))) path = candidate;
    ent->close();
  }
  if (path == nullptr) return false;
  // The node is found in two passes: the object id gives the threading point, then the first node
  // at that point is taken. Paths sharing a threading point therefore resolve to the same node.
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

// Gathers one chain into m_listChainNow. It returns false only on cancel; Enter returns true even
// when fewer than two paths were picked, and the chain is then left empty, which the caller must
// check.
bool CCuttingOrderJig::CollectNeighbourChain() {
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
    // A path may belong to one chain only. The test goes by threading point, so a path starting
    // where a chained one starts also counts as taken.
    bool taken = InList(m_listChainNow, node);
    for (int k = 0; k < m_nChainCount && !taken; ++k) taken = InList(m_listChain[k], node);
    if (taken) {
      acutPrintf("\n当前轨迹已经设置过相邻轨迹,请另外选择！");
      continue;
    }
    m_listChainNow.AddTail(node);
    // Only accepted paths advance the number, so after a refused pick the prompt asks for the same
    // one again.
    ++n;
  }
  if (m_listChainNow.GetCount() < 2) {
    acutPrintf("\n相邻轨迹数量不能少于2个！");
    m_listChainNow.RemoveAll();
  }
  return true;
}

// Turns the typed word into a mode, ignoring case and surrounding blanks: " n " becomes "N" and
// selects mode 3. An unknown word leaves the mode unchanged.
void CCuttingOrderJig::ReadKeyword() {
  char text[kes::ed::kHostStringMax + 1] = {0};
  acquireString(text);
  std::string word(text);
  // The character functions need an unsigned value; a negative char, as in Chinese text, would be
  // undefined behaviour.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!word.empty() && blank(static_cast<unsigned char>(word.back()))) word.pop_back();
  size_t first = 0;
  while (first < word.size() && blank(static_cast<unsigned char>(word[first]))) ++first;
  word.erase(0, first);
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

AcEdJig::DragStatus CCuttingOrderJig::sampler() {
  // The loops depend on these flags: Enter arrives as kNull and typed words as kOther, which leads
  // to ReadKeyword.
  setUserInputControls(static_cast<UserInputControls>(kNullResponseAccepted | kAccept3dCoordinates |
                                                      kAcceptOtherInputString));
  setSpecialCursorType(static_cast<CursorType>(10));
  m_nJigStatus = acquirePoint(m_ptJig);
  DrawChainLabels();
  return kNoChange;
}

void CCuttingOrderJig::DrawChainLabels() const {
  // On the view's transient layer in place of what the last cursor position showed, painted again
  // by every repaint until the prompt ends.
  kes::ed::ClearTransient();
  // The painter keeps this object's address and reads the chains at each repaint, so it must not
  // outlive the jig.
  kes::ed::ShowTransientPainter(
      [this](CDC& dc) { ::DrawChainLabels(dc, m_listChain, m_nChainCount, m_listChainNow); });
}

void CCuttingOrderJig::RenumberNodes(SortNodeList& nodes) {
  INT k = 0;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr; ++k) {
    CSortNode* node = nodes.GetNext(pos);
    node->m_nIndex = node->m_nID = k;
  }
}

// Looks for plane paths that coincide with a taper path and offers to remove them. The search
// works on copies, so a No leaves nodes as it was. The result is the number found, also after a
// No; remap is filled only after a Yes.
int CCuttingOrderJig::RemoveCoincidentPlanePaths(SortNodeList& nodes, NodeRemap* remap) {
  auto near = [](double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by) <= kCoincident; };
  SortNodeList copy;
  NodeRemap pairs;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    CSortNode* node = nodes.GetNext(pos);
    // The copies are made while the originals still exist, so no new address can equal an old one
    // and Remap can't confuse them.
    pairs.emplace_back(node, new CSortNode(*node));
    copy.AddTail(pairs.back().second);
  }
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    const CSortNode* x = nodes.GetNext(pos);
    std::vector<POSITION> found;
    for (POSITION c = copy.GetHeadPosition(); c != nullptr;) {
      const POSITION at = c;
      const CSortNode* n = copy.GetNext(c);
      // Both the threading point and the path's start point must match; sharing just one of them
      // isn't enough.
      if (near(n->m_doX, n->m_doY, x->m_doX, x->m_doY) && near(n->m_doX2, n->m_doY2, x->m_doX2, x->m_doY2))
        found.push_back(at);
    }
    // The node's own copy is normally one of the two, so exactly one partner is accepted. With a
    // plane path A and a taper path B at the same points, A's turn drops A's copy; B's turn then
    // finds one entry and skips, giving 2 - 1 = 1 found.
    if (found.size() != 2) continue;
    const CSortNode* a = copy.GetAt(found[0]);
    const CSortNode* b = copy.GetAt(found[1]);
    POSITION plane = nullptr;
    if (a->m_nKind == 1 && (b->m_nKind == 2 || b->m_nKind == 3)) plane = found[0];
    if (b->m_nKind == 1 && (a->m_nKind == 2 || a->m_nKind == 3)) plane = found[1];
    if (plane == nullptr) continue;
    CSortNode* drop = copy.GetAt(plane);
    copy.RemoveAt(plane);
    CCurveHelper::HighlightId(drop->m_idObject, false);
    // The null tells Remap to take this node out of its lists.
    for (auto& p : pairs)
      if (p.second == drop) p.second = nullptr;
    delete drop;
  }
  const int d = static_cast<int>(nodes.GetCount() - copy.GetCount());
  if (d > 0) {
    CString text;
    text.Format("有 %d 个平面轨迹的穿丝点与锥度轨迹重合！\n\n是否需要去除这 %d 个二维轨迹? ", d, d);
    if (AfxMessageBox(text, MB_YESNO) == IDYES) {
      while (!nodes.IsEmpty()) delete nodes.RemoveHead();
      while (!copy.IsEmpty()) nodes.AddTail(copy.RemoveHead());
      // The old nodes are gone now, so picks and numbers must follow the new list before anything
      // compares counts or reads indexes.
      RebuildPickLists(nodes);
      RenumberNodes(nodes);
      if (remap) *remap = std::move(pairs);
      return d;
    }
  }
  while (!copy.IsEmpty()) delete copy.RemoveHead();
  return d;
}

void CCuttingOrderJig::RebuildPickLists(const SortNodeList& nodes) {
  // An empty node list leaves the earlier picks in place.
  if (nodes.IsEmpty()) return;
  // The picked ids and paths follow the nodes, one entry per node.
  m_arrSelectedId.RemoveAll();
  m_listSelected.RemoveAll();
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    const CSortNode* node = nodes.GetNext(pos);
    m_arrSelectedId.Add(node->m_idObject);
    m_listSelected.AddTail(static_cast<AcDbCurve*>(node->m_pEntity));
  }
}

// These numbers are stored in m_nKind, and the removal of coincident paths relies on 1 being plane
// and 2 and 3 being taper; 0 means the entity can't be sorted.
int PathKindOf(const AcDbObject* ent) {
  if (IsPlanePathEntity(ent)) return 1;
  if (IsTaperPathEx(ent)) return 2;
  if (IsTaperPathNew(ent)) return 3;
  return 0;
}

// Taper paths give the start point of their lower side. Other entities give the origin, so check
// the kind first where that matters.
AcGePoint2d PathThreadingPoint(const AcDbEntity* ent) {
  switch (PathKindOf(ent)) {
    case 1: {
      const AcGePoint3d& p = static_cast<const CAcDbPath*>(ent)->m_ptStart;
      return AcGePoint2d(p.x, p.y);
    }
    case 2: return static_cast<const CAcDbPath4AxisEx*>(ent)->m_ptStartLower;
    case 3: return static_cast<const CAcDbPath4AxisNew*>(ent)->m_ptStartLower;
    default: return AcGePoint2d();
  }
}

// Returns null for an entity that isn't a path; otherwise the caller owns the new node.
CSortNode* NewPathNode(AcDbEntity* ent, INT index) {
  const int kind = PathKindOf(ent);
  if (kind == 0) return nullptr;
  // Coordinates within 0.0001 of zero become exactly 0: -0.00004 turns into 0, while 0.0002 stays.
  // Only the threading point is treated so, not the start point.
  auto zero = [](double v) { return std::fabs(v) <= kNodeZero ? 0.0 : v; };
  auto* node = new CSortNode;
  node->m_nIndex = node->m_nID = index;
  const AcGePoint2d thread = PathThreadingPoint(ent);
  node->m_doX = zero(thread.x);
  node->m_doY = zero(thread.y);
  CCurveHelper::GetPathStartPoint(node->m_doX2, node->m_doY2, ent);
  node->m_nKind = kind;
  node->m_pEntity = ent;
  node->m_idObject = ent->objectId();
  return node;
}

CCuttingOrderJig::CCuttingOrderJig(LPCTSTR section) : m_strSection(section) {}

// Nodes are deleted through m_listNode alone; the chains and m_listEntry only borrow them.
CCuttingOrderJig::~CCuttingOrderJig() {
  while (!m_listNode.IsEmpty()) delete m_listNode.RemoveHead();
}

void CCuttingOrderJig::ReportCountMismatch() { AfxMessageBox("CCmdSendTaskEx::GetPath(...)中数量不相等"); }

// Only what the user set is passed on as a constraint. The caller's start and end also hold
// default nodes, so the flags decide, and an unset end goes in as null.
bool CCuttingOrderJig::Plan(CSortNode* start, CSortNode* end, bool startSet, bool endSet, bool chainAdded,
                            SortNodeList& working) {
  CPathSort sort(working);
  if (startSet || endSet || chainAdded)
    sort.SetConstraints(startSet ? start : nullptr, endSet ? end : nullptr, m_listChain, chainAdded ? m_nChainCount : 0);
  sort.Calc_Order();
  return sort.GetResult(working);
}

// Calls fn for each model space entity that can be opened. The entity is open for reading only
// during the call and is closed here, so fn must not close it.
void ForEachModelSpaceEntity(const std::function<void(AcDbEntity*)>& fn) {
  AcDbBlockTable* table = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead) != Acad::eOk || !table)
    return;
  AcDbBlockTableRecord* space = nullptr;
  if (table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead) == Acad::eOk && space) {
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) == Acad::eOk && it) {
      for (it->start(); !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
        fn(ent);
        ent->close();
      }
      delete it;
    }
    space->close();
  }
  table->close();
}

bool CCuttingOrderJig::AddPathNode(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) return false;
  // The count before adding is the new node's index, so paths are numbered 0, 1, 2 in pick order.
  CSortNode* node = NewPathNode(ent, static_cast<INT>(m_listNode.GetCount()));
  if (node != nullptr) {
    // All three collections grow together or not at all, which keeps their counts equal for
    // GetPath.
    ent->highlight();
    m_arrSelectedId.Add(id);
    m_listSelected.AddTail(static_cast<AcDbCurve*>(ent));
    m_listNode.AddTail(node);
  }
  ent->close();
  return node != nullptr;
}
