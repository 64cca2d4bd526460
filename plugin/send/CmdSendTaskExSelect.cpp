// The ordered send's selection: paths, planned jump lines and alignment points picked one
// selection after the other, with the order line through the picked paths' threading points.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/cad/ed/ed.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/curvetools/SelectionLoop.h"
#include "plugin/path/AcDbDuiDao.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/AcDbPlanLine.h"
#include "plugin/send/CmdSendTaskEx.h"
#include "plugin/taskio/DebugListings.h"
#include "plugin/taskio/TaperTaskWriter.h"

namespace {

constexpr double kSamePoint = 0.001;
constexpr int kOrderLineColour = 3;

int KindOf(const AcDbObject* ent) { return PathKindOf(ent); }
bool IsPlanLine(const AcDbObject* ent) { return ent && ent->isA() == CAcDbPlanLine::desc(); }
bool IsDuiDao(const AcDbObject* ent) { return ent && ent->isA() == CAcDbDuiDao::desc(); }

// The drawing's paths as a planned jump record meets them (kind, threading point, start of the
// cut), read once for the whole plan and found by the threading point's cell on a grid of twice
// the tolerance, so a record looks at the paths near its point only.
class JumpTargets {
 public:
  JumpTargets(const CArray<AcDbObjectId, AcDbObjectId>& inventory, AcDbObjectId skip) {
    for (INT_PTR k = 0; k < inventory.GetSize(); ++k) {
      if (inventory[k] == skip) continue;
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, inventory[k], AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
      const int kind = KindOf(ent);
      if (kind != 0) {
        Target t{inventory[k], kind, PathThreadingPoint(ent), AcGePoint2d()};
        double x = 0.0, y = 0.0;
        CCurveHelper::GetPathStartPoint(x, y, ent);
        t.start = AcGePoint2d(x, y);
        const int at = static_cast<int>(m_targets.size());
        m_targets.push_back(t);
        int64_t cx = 0, cy = 0;
        if (Cell(t.thread, cx, cy))
          m_cells[Key(cx, cy)].push_back(at);
        else
          m_odd.push_back(at);
      }
      ent->close();
    }
  }
  // The first path in drawing order that the record names: its kind, threading point at start
  // and cut starting at end, each within the tolerance; null when none does.
  AcDbObjectId Find(const AcGePoint3d& start, int kind, const AcGePoint3d& end) const {
    const AcGePoint2d s(start.x, start.y), e(end.x, end.y);
    auto takes = [&](const Target& t) {
      if (t.kind != kind || s.distanceTo(t.thread) > kSamePoint) return false;
      return e.distanceTo(t.start) <= kSamePoint;
    };
    int64_t cx = 0, cy = 0;
    if (!Cell(s, cx, cy)) {
      for (const Target& t : m_targets)
        if (takes(t)) return t.id;
      return AcDbObjectId();
    }
    int best = -1;
    auto consider = [&](int at) {
      if ((best < 0 || at < best) && takes(m_targets[static_cast<size_t>(at)])) best = at;
    };
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const auto it = m_cells.find(Key(cx + dx, cy + dy));
        if (it != m_cells.end())
          for (int at : it->second) consider(at);
      }
    for (int at : m_odd) consider(at);
    return best < 0 ? AcDbObjectId() : m_targets[static_cast<size_t>(best)].id;
  }

 private:
  struct Target {
    AcDbObjectId id;
    int kind;
    AcGePoint2d thread, start;
  };
  static constexpr double kCell = 2.0 * kSamePoint;
  // The grid cell of a point; false for a point too far out (or not a number) for the grid.
  static bool Cell(const AcGePoint2d& p, int64_t& cx, int64_t& cy) {
    const double x = std::floor(p.x / kCell), y = std::floor(p.y / kCell);
    if (!(std::fabs(x) < 1e15) || !(std::fabs(y) < 1e15)) return false;
    cx = static_cast<int64_t>(x);
    cy = static_cast<int64_t>(y);
    return true;
  }
  static uint64_t Key(int64_t cx, int64_t cy) {
    return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy);
  }
  std::vector<Target> m_targets;
  std::unordered_map<uint64_t, std::vector<int>> m_cells;  // keys may share a bucket: each is checked
  std::vector<int> m_odd;
};

// A polyline of the order line's colour through the points, added on the helper layer.
AcDbObjectId AddOrderLine(const std::vector<AcGePoint2d>& points) {
  auto* line = new AcDbPolyline;
  for (size_t k = 0; k < points.size(); ++k) line->addVertexAt(static_cast<unsigned>(k), points[k]);
  line->setColorIndex(kOrderLineColour);
  AcDbObjectId id;
  if (!CCurveHelper::AddToModelSpace_Helper(line, &id)) {
    delete line;
    return AcDbObjectId();
  }
  CCurveHelper::HighlightId(id, true);
  return id;
}

void EraseOrderLine(AcDbObjectId& id) {
  if (id.isNull()) return;
  CCurveHelper::HighlightId(id, false);
  CCurveHelper::EraseEntity(id);
  id = AcDbObjectId();
}

}  // namespace

bool CCmdSendTaskEx::SelectPaths() {
  m_arrSelectedId.RemoveAll();
  m_listSelected.RemoveAll();
  m_idOrderLine = AddOrderLine({AcGePoint2d(1000, 1000), AcGePoint2d(1001, 1001)});
  if (m_idOrderLine.isNull()) return false;
  const bool picked = PickEntities();
  DumpSortNodes(m_listNode);
  RemoveCoincidentPlanePaths(m_listNode);
  DumpSortNodes(m_listNode);
  EraseOrderLine(m_idOrderLine);
  return picked && m_arrSelectedId.GetSize() > 0;
}

bool CCmdSendTaskEx::PickEntities() {
  m_arrInventory.RemoveAll();
  int paths = 0, plans = 0;
  ForEachModelSpaceEntity([this, &paths, &plans](AcDbEntity* ent) {
    const bool path = KindOf(ent) != 0, plan = IsPlanLine(ent);
    if (path || plan || IsDuiDao(ent)) m_arrInventory.Add(ent->objectId());
    paths += path;
    plans += plan;
  });
  if (paths == 0 && plans == 0) {
    acutPrintf("\n未检测到任何轨迹，已退出!");
    return false;
  }
  // Per selection: the paths before it, those a plan took out again, and whether it held any.
  INT_PTR before = 0, removed = 0;
  bool any = false;
  SelectionLoop loop;
  loop.prompt = "\n请选择需要发送的加工任务: < 鼠标右键或回车键 结束选择>";
  loop.take = [this, &removed, &any](AcDbObjectId id) {
    any = true;
    CList<AcDbEntity*, AcDbEntity*> add;
    const INT_PTR count = m_arrSelectedId.GetSize();
    if (!TakeEntity(id, add)) return;
    removed += count - m_arrSelectedId.GetSize();
    AddPickedPaths(add);
  };
  loop.after = [this, &before, &removed, &any, paths](int) {
    if (any) {
      if (m_nDuplicates > 0) acutPrintf("重复选择了 %d 个轨迹, 已经略去!\n", m_nDuplicates);
      acutPrintf("已经选择了 %d 个轨迹, 共计 %d 个轨迹!\n", static_cast<int>(m_arrSelectedId.GetSize() - before + removed),
                 static_cast<int>(m_arrSelectedId.GetSize()));
    }
    m_nDuplicates = 0;
    before = m_arrSelectedId.GetSize();
    removed = 0;
    any = false;
    ShowOrderLine(m_listNode);
    if (m_listSelected.GetCount() != paths) return true;
    acutPrintf("\n所有轨迹都已经被选择!");
    return false;
  };
  m_nDuplicates = 0;
  return RunSelectionLoop(loop);
}

bool CCmdSendTaskEx::TakeEntity(AcDbObjectId id, CList<AcDbEntity*, AcDbEntity*>& add) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) return false;
  if (IsDuiDao(ent)) {
    m_listDuiDao.AddTail(static_cast<AcDbCurve*>(ent));
    m_ptDuiDao = static_cast<CAcDbDuiDao*>(ent)->m_pt;
    if (m_bDuiDao) {
      acutPrintf("\n选择了新的对刀点!");
    } else {
      m_bDuiDao = 1;
      acutPrintf("\n成功选择了对刀点!");
    }
    ent->highlight();
    ent->close();
    return false;
  }
  if (KindOf(ent) != 0) {
    bool known = false;
    for (INT_PTR k = 0; k < m_arrSelectedId.GetSize() && !known; ++k) known = m_arrSelectedId[k] == id;
    if (known)
      ++m_nDuplicates;
    else
      add.AddTail(ent);
    ent->close();
    return true;
  }
  if (IsPlanLine(ent)) {
    ent->close();
    // The records that find no path are taken out of the plan: open it for write.
    AcDbEntity* opened = nullptr;
    if (acdbOpenObject(opened, id, AcDb::kForWrite) != Acad::eOk || opened == nullptr) return false;
    auto* plan = static_cast<CAcDbPlanLine*>(opened);
    CArray<AcDbObjectId, AcDbObjectId> ids;
    ResolvePlanLine(plan, add, ids);
    plan->close();
    // A path of the plan picked before moves to the plan's place.
    Unselect(ids);
    return true;
  }
  ent->close();
  return false;
}

void CCmdSendTaskEx::ResolvePlanLine(CAcDbPlanLine* plan, CList<AcDbEntity*, AcDbEntity*>& add,
                                     CArray<AcDbObjectId, AcDbObjectId>& ids) {
  bool lost = false;
  const JumpTargets targets(m_arrInventory, plan->objectId());
  POSITION ps = plan->m_listStartPoint.GetHeadPosition();
  POSITION pe = plan->m_listEndPoint.GetHeadPosition();
  POSITION pk = plan->m_listValue.GetHeadPosition();
  while (ps != nullptr && pe != nullptr && pk != nullptr) {
    const POSITION cs = ps, ce = pe, ck = pk;
    AcGePoint3d* start = plan->m_listStartPoint.GetNext(ps);
    AcGePoint3d* end = plan->m_listEndPoint.GetNext(pe);
    INT* kind = plan->m_listValue.GetNext(pk);
    bool found = false;
    const AcDbObjectId id = targets.Find(*start, *kind, *end);
    AcDbEntity* ent = nullptr;
    if (!id.isNull() && acdbOpenObject(ent, id, AcDb::kForRead) == Acad::eOk && ent != nullptr) {
      found = true;
      ids.Add(ent->objectId());
      add.AddTail(ent);
      ent->close();
    }
    if (found) continue;
    if (*kind == 1)
      acutPrintf("\n本计划跳步线的 ( %.4f, %.4f )处没有搜索到相应的平面轨迹", start->x, start->y);
    else if (*kind == 2 || *kind == 3)
      acutPrintf("\n本计划跳步线的 ( %.4f, %.4f )处没有搜索到相应的锥度轨迹", start->x, start->y);
    m_bRegen = 1;
    lost = true;
    delete start;
    delete end;
    delete kind;
    plan->m_listStartPoint.RemoveAt(cs);
    plan->m_listEndPoint.RemoveAt(ce);
    plan->m_listValue.RemoveAt(ck);
  }
  if (lost) plan->RebuildLines();
}

bool CCmdSendTaskEx::MatchJumpRecord(const AcGePoint3d& start, int kind, const AcGePoint3d& end,
                                     AcDbEntity* ent) const {
  const int own = KindOf(ent);
  if (own == 0 || own != kind) return false;
  const AcGePoint2d thread = PathThreadingPoint(ent);
  if (AcGePoint2d(start.x, start.y).distanceTo(thread) > kSamePoint) return false;
  double x = 0.0, y = 0.0;
  CCurveHelper::GetPathStartPoint(x, y, ent);
  return AcGePoint2d(end.x, end.y).distanceTo(AcGePoint2d(x, y)) <= kSamePoint;
}

void CCmdSendTaskEx::AddPickedPath(AcDbObjectId id) {
  // Each path once, even when a plan names it twice.
  for (INT_PTR k = 0; k < m_arrSelectedId.GetSize(); ++k)
    if (m_arrSelectedId[k] == id) return;
  AddPathNode(id);
}

void CCmdSendTaskEx::AddPickedPaths(const CList<AcDbEntity*, AcDbEntity*>& add) {
  // A single path costs one walk of the selection however it is checked. More (a plan line's
  // paths) are checked against the selected ids as a set, built once and kept up with each path
  // taken, so that a plan of n paths costs n look-ups instead of n walks.
  if (add.GetCount() < 2) {
    for (POSITION pos = add.GetHeadPosition(); pos != nullptr;) AddPickedPath(add.GetNext(pos)->objectId());
    return;
  }
  std::unordered_set<intptr_t> selected;
  selected.reserve(static_cast<size_t>(m_arrSelectedId.GetSize() + add.GetCount()));
  for (INT_PTR k = 0; k < m_arrSelectedId.GetSize(); ++k) selected.insert(m_arrSelectedId[k].asOldId());
  for (POSITION pos = add.GetHeadPosition(); pos != nullptr;) {
    const AcDbObjectId id = add.GetNext(pos)->objectId();
    if (selected.count(id.asOldId()) == 0 && AddPathNode(id)) selected.insert(id.asOldId());
  }
}

void CCmdSendTaskEx::Unselect(const CArray<AcDbObjectId, AcDbObjectId>& ids) {
  if (ids.GetSize() == 0) return;
  // One pass over the selection: the id array is compacted in place and the path and node lists,
  // kept in step with it, lose the entries at the same places.
  std::unordered_map<intptr_t, INT_PTR> pending;
  for (INT_PTR k = 0; k < ids.GetSize(); ++k) ++pending[ids[k].asOldId()];
  POSITION ps = m_listSelected.GetHeadPosition(), pn = m_listNode.GetHeadPosition();
  INT_PTR kept = 0;
  for (INT_PTR k = 0; k < m_arrSelectedId.GetSize(); ++k) {
    const POSITION cs = ps, cn = pn;
    if (ps != nullptr) m_listSelected.GetNext(ps);
    if (pn != nullptr) m_listNode.GetNext(pn);
    const auto it = pending.find(m_arrSelectedId[k].asOldId());
    if (it == pending.end() || it->second == 0) {
      if (kept != k) m_arrSelectedId[kept] = m_arrSelectedId[k];
      ++kept;
      continue;
    }
    --it->second;
    if (cs != nullptr) m_listSelected.RemoveAt(cs);
    if (cn != nullptr) {
      delete m_listNode.GetAt(cn);
      m_listNode.RemoveAt(cn);
    }
  }
  m_arrSelectedId.SetSize(static_cast<int>(kept));
  RenumberNodes(m_listNode);
}

bool CCmdSendTaskEx::MakeOrderLine(const SortNodeList& nodes) {
  EraseOrderLine(m_idOrderLine);
  std::vector<AcGePoint2d> points;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    const CSortNode* node = nodes.GetNext(pos);
    points.emplace_back(node->m_doX, node->m_doY);
  }
  m_idOrderLine = AddOrderLine(points);
  return !m_idOrderLine.isNull();
}

void CCmdSendTaskEx::DropOrderLine() { EraseOrderLine(m_idOrderLine); }

void CCmdSendTaskEx::ShowOrderLine(const SortNodeList& nodes) {
  if (nodes.GetCount() <= 2) return;
  if (!MakeOrderLine(nodes)) return;
  m_pStartNode = nodes.GetHead();
  m_pEndNode = nodes.GetTail();
}
