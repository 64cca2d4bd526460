/*
 * Lets the user pick path edges on screen and give them taper angles, then turns the angles into
 * sync points. Run needs one successful pick first, for which FindPathAtPoint opens the path for
 * writing and keeps its edge list in a slot; later picks try the held slots before model space.
 * SetCurrentNode and DeleteCurrentNode edit angle nodes in the path itself, keyed by edge index: 0
 * is the lead-in line, 1 upward the contour. Finish, reached by Enter in the second loop, sorts
 * the nodes and rebuilds the sync points from them. The destructor closes the paths however Run
 * ended.
 */
#include "plugin/commands/create/CmdAddSynPointKV.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cad/ed/HostTransients.h"
#include "plugin/commands/create/CmdAddSynPoint.h"
#include "plugin/commands/create/ViewLabels.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/trackgen/PathHelper3.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Visits the object ids of model space.
template <class Fn>
void ForEachModelSpaceId(Fn fn) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  if (db == nullptr || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  // The ids are gathered first, so that the iterator is gone and the model space record closed
  // before fn opens entities itself. fn returns false to stop the walk.
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (ms->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
    }
    delete it;
  }
  ms->close();
  for (const AcDbObjectId& id : ids)
    if (!fn(id)) break;
}

bool AnyPathInModelSpace() {
  bool found = false;
  ForEachModelSpaceId([&](const AcDbObjectId& id) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return true;
    // The comparison is with the exact class, so an entity of a derived class does not count. An
    // entity that cannot be opened is passed over.
    found = ent->isA() == CAcDbPath::desc();
    ent->close();
    return !found;
  });
  return found;
}

AcGePoint3d StartOf(CGeEnt2d* e) {
  double x = 0, y = 0;
  e->GetStartPoint(x, y);
  return AcGePoint3d(x, y, 0);
}
AcGePoint3d EndOf(CGeEnt2d* e) {
  double x = 0, y = 0;
  e->GetEndPoint(x, y);
  return AcGePoint3d(x, y, 0);
}

// Returns the first node set for the edge index, or null when the edge has none. The node still
// belongs to the path's list.
COffsetNode_Angle* NodeOf(CAcDbPath* path, int index) {
  for (POSITION pos = path->m_listOffsetNodeAngle.GetHeadPosition(); pos;) {
    COffsetNode_Angle* n = path->m_listOffsetNodeAngle.GetNext(pos);
    if (n->m_nID == index) return n;
  }
  return nullptr;
}
}  // namespace

CCmdAddSynPoint_KV::CCmdAddSynPoint_KV() = default;

// The edge lists are this object's own and are deleted, while the angle nodes hanging on the paths
// stay with them. m_pCurPath only points into the slots, so it is cleared and not closed.
CCmdAddSynPoint_KV::~CCmdAddSynPoint_KV() {
  for (int i = 0; i < m_nPathCount; ++i) {
    DeleteEntListAll(m_listEnt[i]);
    if (m_pPaths[i] != nullptr) {
      m_pPaths[i]->unhighlight();
      m_pPaths[i]->close();
      m_pPaths[i] = nullptr;
    }
  }
  m_pCurPath = nullptr;
  DeleteEntListAll(m_listElement);
  while (!m_listNode.IsEmpty()) delete m_listNode.RemoveHead();
}

void CCmdAddSynPoint_KV::Say(const char* text) const { acutPrintf("%s", text); }

void CCmdAddSynPoint_KV::BuildElementList(CAcDbPath* path, CGeEnt2dList& elements, bool& closed) {
  {
    CAcDbPathHelper3 helper(path);
    helper.Trans_PathToEntList();
    helper.CopyEntList(elements);
  }
  // This must come before the lead-in is added at the head, since it compares the start of the
  // first contour edge with the end of the last. A gap up to 0.001 still counts as closed.
  closed = !elements.IsEmpty() && StartOf(elements.GetHead()).distanceTo(EndOf(elements.GetTail())) <= 0.001;
  CGeLine2d* lead = new CGeLine2d;
  lead->SetPoints(path->m_ptStart.x, path->m_ptStart.y, path->m_ptCutIn.x, path->m_ptCutIn.y);
  lead->m_nID = 1000;
  // Putting the lead-in at the head gives it index 0 and shifts the contour edges to 1 and up; the
  // node ids and GenerateSyncPoints depend on this numbering.
  elements.AddHead(lead);
}

bool CCmdAddSynPoint_KV::HitElement(CGeEnt2d* element, const AcGePoint3d& pt, double tol) {
  const AcGePoint3d s = StartOf(element), e = EndOf(element);
  if (element->m_nType == GE_KIND_LINE) {
    if (pt.distanceTo(s) <= tol || pt.distanceTo(e) <= tol) return true;
    auto* line = static_cast<CGeLine2d*>(element);
    if (line->GetDistToLine(pt.x, pt.y) > tol) return false;
    // The distance test alone would also accept points on the line's extension. For a line from
    // (0,0) to (10,0), the point (4,0) gives 4 + 6 - 10 = 0 and hits, while (12,0) gives 12 + 2 -
    // 10 = 4 and misses.
    return std::fabs(pt.distanceTo(s) + pt.distanceTo(e) - line->m_dLength) < 0.0005;
  }
  if (element->m_nType == GE_KIND_ARC) {
    if (pt.distanceTo(s) <= tol || pt.distanceTo(e) <= tol) return true;
    auto* arc = static_cast<CGeArc2d*>(element);
    const double r = std::hypot(pt.x - arc->m_ptCenter.x, pt.y - arc->m_ptCenter.y);
    if (std::fabs(r - arc->m_dRadius) > tol) return false;
    const double a1 = arc->m_dAngle1, a2 = arc->m_dAngle2;
    auto onEnd = [&](double a) { return std::fabs(a - a1) <= 1e-6 || std::fabs(a - a2) <= 1e-6; };
    // atan2 answers between -pi and pi, but the arc's angles may lie outside that range, so the
    // angle is moved by one turn where needed. For an arc from 3.0 to 4.0, a point at 3.5 comes
    // back as about -2.78, is below 3.0, and becomes 3.5 again, which hits. The end angles are
    // compared at each stage so that rounding does not push an end point a whole turn away.
    double a = std::atan2(pt.y - arc->m_ptCenter.y, pt.x - arc->m_ptCenter.x);
    if (onEnd(a)) return true;
    if (a < a1) {
      a += kTwoPi;
      if (onEnd(a)) return true;
    }
    if (a > a2) {
      a -= kTwoPi;
      if (onEnd(a)) return true;
    }
    return a > a1 - 1e-6 && a < a2 + 1e-6;
  }
  return false;
}

// Orders the nodes by edge index, moving only the pointers. The sort is stable, so nodes with the
// same index keep the order in which they were added.
void CCmdAddSynPoint_KV::SortNodes(COffsetNodeAnglePtrList& nodes) {
  std::vector<COffsetNode_Angle*> v;
  for (POSITION pos = nodes.GetHeadPosition(); pos;) v.push_back(nodes.GetNext(pos));
  std::stable_sort(v.begin(), v.end(),
                   [](const COffsetNode_Angle* a, const COffsetNode_Angle* b) { return a->m_nID < b->m_nID; });
  nodes.RemoveAll();
  for (COffsetNode_Angle* n : v) nodes.AddTail(n);
}

// Expects nodes sorted by SortNodes and elements with the lead-in at the head, because it reads
// the overall node from the head and the highest edge from the tail. Points are appended, so the
// caller empties the array first.
void CCmdAddSynPoint_KV::GenerateSyncPoints(const COffsetNodeAnglePtrList& nodes, const CGeEnt2dList& elements,
                                            CAcDbPath* path, bool closed) {
  if (nodes.IsEmpty()) {
    path->m_doSynAngleStart = 0.0;
    path->m_doSynAngleEnd = 0.0;
    return;
  }
  const COffsetNode_Angle* first = nodes.GetHead();
  const COffsetNode_Angle* last = nodes.GetTail();
  // The number of contour edges, without the lead-in.
  const int n = static_cast<int>(elements.GetCount()) - 1;
  double base = 0.0;
  // A node on the lead-in holds the overall taper: its start angle becomes the base for edges that
  // have no node of their own. Without it the base is 0.
  if (first->m_nID == 0) {
    base = first->m_dStartAngle;
    if (closed) {
      path->m_doSynAngleStart = first->m_dStartAngle;
      path->m_doSynAngleEnd = first->m_dEndAngle;
    } else {
      path->m_doSynAngleStart = first->m_dEndAngle;
      path->m_doSynAngleEnd = last->m_dStartAngle;
    }
  } else {
    path->m_doSynAngleStart = 0.0;
    path->m_doSynAngleEnd = 0.0;
    // Without an overall taper, the end tapers are taken from the nodes only if both the first and
    // the last contour edge have one. With four edges, nodes 1 and 4 set them, while nodes 1 and 3
    // leave both at 0.
    if (first->m_nID == 1 && last->m_nID == n) {
      path->m_doSynAngleStart = first->m_dEndAngle;
      path->m_doSynAngleEnd = last->m_dStartAngle;
    }
  }
  double running = base;
  POSITION search = nodes.GetHeadPosition();
  POSITION at = elements.GetHeadPosition();
  if (at != nullptr) elements.GetNext(at);  // the lead-in
  for (int i = 1; i <= n && at != nullptr; ++i) {
    CGeEnt2d* element = elements.GetNext(at);
    double angle = base;
    // The nodes are in ascending order, so the search resumes at the last match. An edge without a
    // node leaves the resume position alone, since the next node may belong to a later edge.
    for (POSITION p = search; p;) {
      const POSITION here = p;
      const COffsetNode_Angle* node = nodes.GetNext(p);
      if (node->m_nID == i) {
        angle = node->m_dStartAngle;
        search = here;
        break;
      }
    }
    // A point is made at each joint between two contour edges, with the angle before it in front
    // and the angle after it behind. With base 1, three edges and a node of 5 on edge 2, the
    // joints get 1 to 5 and then 5 to 1. The first edge has no edge before it and gets no point.
    if (i >= 2) {
      tagAcDbPathSynPoint rec;
      rec.m_nIndex = 1;
      rec.m_pt = StartOf(element);
      rec.m_doReserved32 = 0.0;
      rec.m_doValue40 = running;
      rec.m_doValue48 = angle;
      path->m_arSynPoint.Add(rec);
    }
    running = angle;
  }
}

CCmdAddSynPoint_KV::FindResult CCmdAddSynPoint_KV::FindPathAtPoint(const AcGePoint3d& pt) {
  const double tol = PixelSpanToWorld(3 * m_nPixelSize, 0);
  CString debug;
  debug.Format("\n选择容差: %.4f", tol);
  OutputDebugString(debug);
  AcDbObjectId hitId;
  int hitIndex = 0;
  CGeEnt2dList hitList;
  bool hitClosed = false;
  ForEachModelSpaceId([&](const AcDbObjectId& id) {
    // Paths already held are open for writing and belong to HitKnownPath, so they are skipped
    // here.
    for (int i = 0; i < m_nPathCount; ++i)
      if (m_idPaths[i] == id) return true;
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return true;
    if (ent->isA() != CAcDbPath::desc()) {
      ent->close();
      return true;
    }
    CGeEnt2dList list;
    bool closed = false;
    BuildElementList(static_cast<CAcDbPath*>(ent), list, closed);
    // The hit test works on the edge list alone. Closing the path now lets it be opened for
    // writing once it is found.
    ent->close();
    int index = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++index) {
      if (HitElement(list.GetNext(pos), pt, tol)) {
        hitId = id;
        hitIndex = index;
        hitClosed = closed;
        // The edges pass to hitList, which outlives this callback; the exits below that do not
        // keep the path have to delete them.
        MoveEntList(list, hitList);
        return false;
      }
    }
    DeleteEntListAll(list);
    return true;
  });
  if (hitId.isNull()) return kNone;
  // The per-path slots are full: the path is refused rather than written past them.
  if (m_nPathCount >= kMaxPaths) {
    Say("\n*最多只能同时设置20个轨迹*");
    DeleteEntListAll(hitList);
    return kRefused;
  }
  // The command changes the path: it is held open for writing.
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, hitId, AcDb::kForWrite) != Acad::eOk || ent == nullptr) {
    DeleteEntListAll(hitList);
    return kNone;
  }
  // The slot is counted only after the path is open for writing, so the slots below m_nPathCount
  // hold open paths.
  const int k = m_nPathCount++;
  double shortest = -1.0;
  for (POSITION pos = hitList.GetHeadPosition(); pos;) {
    const double len = hitList.GetNext(pos)->GetLength();
    if (shortest < 0.0 || len < shortest) shortest = len;
  }
  // A tenth of the shortest edge, lead-in included, but at least 0.1: a shortest edge of 12 gives
  // 1.2, one of 0.5 gives 0.1. SetCurrentNode stores it as the node's size.
  m_doStep[k] = std::max(0.1, shortest / 10.0);
  MoveEntList(hitList, m_listEnt[k]);
  m_bClosed[k] = hitClosed;
  m_pPaths[k] = static_cast<CAcDbPath*>(ent);
  m_idPaths[k] = hitId;
  m_pPaths[k]->highlight();
  m_nCurPath = k;
  m_pCurPath = m_pPaths[k];
  m_nCurEnt = hitIndex;
  POSITION pos = m_listEnt[k].FindIndex(hitIndex);
  m_pCurEnt = pos ? m_listEnt[k].GetAt(pos) : nullptr;
  return kPicked;
}

// Looks for the picked edge among the held paths and makes it current. A miss leaves the current
// path and edge unchanged.
bool CCmdAddSynPoint_KV::HitKnownPath(const AcGePoint3d& pt) {
  if (m_nPathCount == 0) return false;
  const double tol = PixelSpanToWorld(3 * m_nPixelSize, 0);
  auto test = [&](int k) {
    int index = 0;
    for (POSITION pos = m_listEnt[k].GetHeadPosition(); pos; ++index) {
      CGeEnt2d* e = m_listEnt[k].GetNext(pos);
      if (HitElement(e, pt, tol)) {
        m_nCurPath = k;
        m_pCurPath = m_pPaths[k];
        m_nCurEnt = index;
        m_pCurEnt = e;
        return true;
      }
    }
    return false;
  };
  // The current path is tried first, so where paths overlap the pick stays on the one being worked
  // on.
  if (test(m_nCurPath)) return true;
  for (int k = 0; k < m_nPathCount; ++k)
    if (k != m_nCurPath && test(k)) return true;
  return false;
}

// Offers angle as the default and changes it only when a number is typed; Enter keeps it. A cancel
// returns false, and other results ask again. The format must take exactly one floating-point
// value.
bool CCmdAddSynPoint_KV::AskAngle(double& angle, const char* format) {
  for (;;) {
    CString prompt;
    prompt.Format(format, angle);
    double v = angle;
    const int rc = acedGetReal(prompt, &v);
    if (rc == RTCAN) {
      Say("\n*退出*");
      return false;
    }
    if (rc == RTNORM || rc == RTNONE) {
      if (rc == RTNORM) angle = v;
      acutPrintf("当前边的角度已经设置为: %.4f", angle);
      return true;
    }
  }
}

// Asks the angle of the current edge and stores it in a node on the path. The lead-in takes a
// start and an end angle for the overall taper, other edges a single one. m_doAngle carries the
// last answer over as the next default, and a cancel returns before any node is touched.
bool CCmdAddSynPoint_KV::SetCurrentNode(bool modify) {
  double start = m_doAngle, end = m_doAngle;
  if (m_nCurEnt == 0) {
    if (!AskAngle(start, "\n请输入起始锥度角< %.4f >: ")) return false;
    end = start;
    if (!AskAngle(end, "\n请输入终止锥度角< %.4f >: ")) return false;
    m_doAngle = end;
  } else {
    Say(modify ? "\n正在修改当前图元的单边锥度值:" : "\n正在设置当前图元的单边锥度值:");
    if (!AskAngle(m_doAngle, "\n请输入当前边的锥度角< %.4f >: ")) return false;
    start = end = m_doAngle;
  }
  // An edge that was picked on a held path may still have no node; then one is appended just as
  // for a new path.
  COffsetNode_Angle* node = modify ? NodeOf(m_pCurPath, m_nCurEnt) : nullptr;
  if (node == nullptr) {
    node = new COffsetNode_Angle;
    m_pCurPath->m_listOffsetNodeAngle.AddTail(node);
  }
  node->m_nID = m_nCurEnt;
  node->m_nSameAngle = 1;
  node->m_dStartAngle = m_doAngle;
  node->m_dEndAngle = m_doAngle;
  // The edge's midpoint is where DrawFeedback puts the label.
  if (m_pCurEnt != nullptr) m_pCurEnt->GetMidPoint(node->m_dPosX, node->m_dPosY);
  node->m_dSize = m_doStep[m_nCurPath];
  // Lead-in angles count as different only beyond 0.01. Answers 2 and 5 are stored as 2 to 5 with
  // m_nSameAngle 0, while 2.000 and 2.005 become 2.005 for both.
  if (m_nCurEnt == 0 && std::fabs(start - end) > 0.01) {
    node->m_nSameAngle = 0;
    node->m_dStartAngle = start;
  }
  return true;
}

void CCmdAddSynPoint_KV::DeleteCurrentNode() {
  COffsetNodeAnglePtrList& list = m_pCurPath->m_listOffsetNodeAngle;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    COffsetNode_Angle* n = list.GetNext(pos);
    if (n->m_nID == m_nCurEnt) {
      // The entry leaves the list before the node is deleted, so that the path does not keep a
      // dangling pointer.
      list.RemoveAt(at);
      delete n;
      Say("\n*成功删除当前边的锥度角度*");
      return;
    }
  }
  Say("\n*当前边尚未设置锥度角度*");
}

void CCmdAddSynPoint_KV::ReadModeKeyword(const CString& typed) { ApplyModeKeyword(typed, m_bAddMode); }

void CCmdAddSynPoint_KV::DrawFeedback(CDC& dc) const {
  for (int k = 0; k < m_nPathCount; ++k) {
    for (POSITION pos = m_pPaths[k]->m_listOffsetNodeAngle.GetHeadPosition(); pos;) {
      const COffsetNode_Angle* n = m_pPaths[k]->m_listOffsetNodeAngle.GetNext(pos);
      CString text;
      // Node 0 is labelled as the overall taper, with one value or a range; other edges show just
      // their angle.
      if (n->m_nID != 0) text.Format(" %.2f", n->m_dStartAngle);
      else if (n->m_nSameAngle == 1) text.Format("整体锥度: %.2f", n->m_dStartAngle);
      else text.Format("整体锥度: %.2f ～ %.2f", n->m_dStartAngle, n->m_dEndAngle);
      DrawLabelBoxes(dc, WorldToPixel(n->m_dPosX, n->m_dPosY), {{text, RGB(0, 255, 0), RGB(0, 0, 0)}});
    }
  }
  // There is no current edge before the first successful pick. Afterwards it is drawn green in add
  // mode and red in delete mode.
  if (m_pCurEnt == nullptr) return;
  CPen pen(PS_SOLID, m_nPixelSize, m_bAddMode ? RGB(0, 255, 0) : RGB(255, 0, 0));
  CPen* old = dc.SelectObject(&pen);
  const AcGePoint3d s = StartOf(m_pCurEnt), e = EndOf(m_pCurEnt);
  if (m_pCurEnt->m_nType == GE_KIND_LINE) {
    const CPoint a = WorldToPixel(s.x, s.y), b = WorldToPixel(e.x, e.y);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
  } else if (m_pCurEnt->m_nType == GE_KIND_ARC) {
    auto* arc = static_cast<CGeArc2d*>(m_pCurEnt);
    const CPoint lo = WorldToPixel(arc->m_ptCenter.x - arc->m_dRadius, arc->m_ptCenter.y - arc->m_dRadius);
    const CPoint hi = WorldToPixel(arc->m_ptCenter.x + arc->m_dRadius, arc->m_ptCenter.y + arc->m_dRadius);
    // The arc sweeps counter-clockwise from its first angle to its second, whichever way it is
    // cut; the view shows that sweep counter-clockwise as well.
    const double a1 = arc->m_dAngle1, a2 = arc->m_dAngle2, r = arc->m_dRadius;
    const CPoint p1 = WorldToPixel(arc->m_ptCenter.x + r * std::cos(a1), arc->m_ptCenter.y + r * std::sin(a1));
    const CPoint p2 = WorldToPixel(arc->m_ptCenter.x + r * std::cos(a2), arc->m_ptCenter.y + r * std::sin(a2));
    // Arc takes an upright rectangle, and the two converted corners may come out in either order
    // on screen, hence the min and max.
    dc.Arc(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y), p1.x, p1.y,
           p2.x, p2.y);
  }
  // The pen must be out of the device context before it is destroyed at the end of this method.
  dc.SelectObject(old);
}

AcEdJig::DragStatus CCmdAddSynPoint_KV::sampler() {
  setUserInputControls(static_cast<UserInputControls>(kNullResponseAccepted | kDontUpdateLastPoint |
                                                      kAccept3dCoordinates | kAcceptOtherInputString));
  setSpecialCursorType(kEntitySelectNoPersp);
  m_status = acquirePoint(m_ptCur);
  return kNoChange;
}

// Replaces the sync points of the held paths with ones derived from the nodes, dropping those that
// were there before. Sorting has to come first, as GenerateSyncPoints relies on the order.
void CCmdAddSynPoint_KV::Finish() {
  for (int k = 0; k < m_nPathCount; ++k) {
    CAcDbPath* p = m_pPaths[k];
    p->m_arSynPoint.RemoveAll();
    SortNodes(p->m_listOffsetNodeAngle);
    GenerateSyncPoints(p->m_listOffsetNodeAngle, m_listEnt[k], p, m_bClosed[k]);
  }
}

// Works in two stages: the first ends once a path is picked and its first angle is set, the second
// edits until Enter. A cancel in either stage, or at an angle prompt, returns without Finish, so
// the sync points are not rebuilt, though nodes already changed stay changed.
void CCmdAddSynPoint_KV::Run() {
  if (!AnyPathInModelSpace()) {
    Say("\n系统未检测到轨迹图元，已退出！");
    return;
  }
  // Each prompt shows the labels and the current edge on the view's transient layer while it
  // lasts (every repaint paints them again); the next one shows them as the pick left them.
  auto feedback = [this](CDC& dc) { DrawFeedback(dc); };
  auto typed = [this]() {
    char buf[256] = {};
    acquireString(buf, sizeof buf);
    return CString(buf);
  };
  // The first pick.
  for (;;) {
    kes::ed::TransientScope shown;
    kes::ed::ShowTransientPainter(feedback);
    setDispPrompt("%s", m_bAddMode ? "\n请选择需要设置锥度的边 [增加(A)/删除(D)]<鼠标右键或Enter键结束>: "
                                   : "\n请选择需要删除锥度的边 <增加(A)/删除(D), 鼠标右键或Enter键结束>: ");
    const DragStatus s = drag();
    if (s == kCancel || s == kNull) return;
    if (s != kNormal) {
      ReadModeKeyword(typed());
      continue;
    }
    const FindResult found = FindPathAtPoint(m_ptCur);
    if (found != kPicked) {
      // A refusal has already been reported by FindPathAtPoint, so only a miss needs a message.
      if (found == kNone) Say("\n*没有选中图元*");
      continue;
    }
    if (!SetCurrentNode(false)) return;
    break;
  }
  // Then edges are set, changed and deleted until Enter.
  for (;;) {
    kes::ed::TransientScope shown;
    kes::ed::ShowTransientPainter(feedback);
    setDispPrompt("%s", m_bAddMode ? "\n请选择需要设置锥度的边 [增加(A)/删除(D)]<鼠标右键或Enter键结束>: "
                                   : "\n请选择需要删除锥度的边 [增加(A)/删除(D)]<鼠标右键或Enter键结束>: ");
    const DragStatus s = drag();
    if (s == kCancel) return;
    if (s == kNull) {
      Finish();
      return;
    }
    if (s != kNormal) {
      ReadModeKeyword(typed());
    } else if (m_bAddMode) {
      // Held paths are tested first because FindPathAtPoint skips them; a hit there changes the
      // edge's existing node instead of taking a new slot.
      if (HitKnownPath(m_ptCur)) {
        if (!SetCurrentNode(true)) return;
      } else {
        const FindResult found = FindPathAtPoint(m_ptCur);
        if (found == kPicked && !SetCurrentNode(false)) return;
        if (found == kNone) Say("\n*没有选中图元*");
      }
    } else if (!HitKnownPath(m_ptCur)) {
      Say("\n*当前轨迹没有设置过锥度角度*");
    } else {
      DeleteCurrentNode();
    }
  }
}
