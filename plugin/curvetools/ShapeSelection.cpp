// The contour jig's second use: many shapes selected at once for automatic programming. The
// selected curves are chained into closed contours with each curve's traversal direction; single
// small circles are set aside as hole centres; degenerate lines and polylines are erased.
#include "platform/cad/ed/ed.h"
#include "plugin/curvetools/PickJigContour.h"
#include "plugin/curvetools/SelectionLoop.h"

namespace {

// The end gap up to which a polyline of more than two vertices counts as closed although its
// closed flag is off.
constexpr double kPlineClosedTol = 0.0001;

// The kind of a curve the selection takes; false for any other class.
bool ShapeKind(const AcDbEntity* ent, CCurveSearch::ShapeItem::Kind& kind) {
  const AcRxClass* c = ent->isA();
  if (c == AcDbLine::desc()) kind = CCurveSearch::ShapeItem::kLine;
  else if (c == AcDbArc::desc()) kind = CCurveSearch::ShapeItem::kArc;
  else if (c == AcDbCircle::desc()) kind = CCurveSearch::ShapeItem::kCircle;
  else if (c == AcDbPolyline::desc()) kind = CCurveSearch::ShapeItem::kPolyline;
  else return false;
  return true;
}

}  // namespace

// A cancel gives 0. Otherwise the result counts slots, including those ExtractHoleCentres has
// emptied: three contours of which one is a small circle still give 3, so a caller must expect
// empty lists among them.
int CCurveSearch::SelectAndSearch() {
  if (!SelectShapes()) return 0;
  ExtractHoleCentres();
  return m_listSelectedEnt.IsEmpty() ? 0 : m_nContourCount;
}

bool CCurveSearch::SelectShapes() {
  // Shared by reference between `take`, which fills it, and `after`, which chains it; it must
  // outlive RunSelectionLoop.
  ShapeWork work;
  SelectionLoop loop;
  loop.prompt = "\n请选择需要自动编程的图形: < 鼠标右键或回车键 结束选择>";
  // Ids enter this set only when their contour closes, so a curve from an open chain can be picked
  // again without being called a duplicate.
  loop.known = [this](AcDbObjectId id) { return m_setSelectedEnt.count(id.asOldId()) != 0; };
  loop.knownMessage = "\n已经滤去重复选择的图元!";
  loop.take = [this, &work](AcDbObjectId id) { CollectSelected(id, work); };
  loop.after = [this, &work](int) {
    ChainSelected(work);
    return true;
  };
  return RunSelectionLoop(loop);
}

// Copies ends, vertex count, centre and radius while the entity is open, so that chaining can
// compare curves without opening them again.
void CCurveSearch::CollectSelected(AcDbObjectId id, ShapeWork& work) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) return;
  ShapeItem item;
  if (!ShapeKind(ent, item.kind)) {
    ent->close();
    return;
  }
  auto* curve = static_cast<AcDbCurve*>(ent);
  item.curve = curve;
  item.id = id;
  curve->getStartPoint(item.start);
  curve->getEndPoint(item.end);
  if (item.kind == ShapeItem::kPolyline) {
    const auto* pl = static_cast<AcDbPolyline*>(ent);
    item.verts = pl->numVerts();
    item.hostClosed = pl->isClosed();
  } else if (item.kind == ShapeItem::kCircle) {
    const auto* circle = static_cast<AcDbCircle*>(ent);
    item.centre = circle->center();
    item.radius = circle->radius();
  }
  ent->close();
  work.push_back(item);
}

// Each pass removes at least the head from the work list, so the loop ends. A head is erased as
// degenerate, closed into a contour with the curves ChainFrom pulled out, or dropped together with
// them.
void CCurveSearch::ChainSelected(ShapeWork& work) {
  while (!work.empty()) {
    if (m_nContourCount >= kMaxContours) {
      // The slots are full: the rest stays unchained, and the user hears it once.
      if (!m_bContoursFullSaid) acutPrintf("\n图形数量已经达到上限 %d 个, 其余图形未被处理!", static_cast<int>(kMaxContours));
      m_bContoursFullSaid = true;
      return;
    }
    const ShapeItem head = work.front();
    work.pop_front();
    // This must come before ChainFrom: the ends already coincide, so a line of no length would
    // pass there as a closed contour.
    if (IsDegenerate(head)) {
      EraseCoincident(head);
      continue;
    }
    std::vector<std::pair<ShapeItem, bool>> chain;
    if (!ChainFrom(head, work, chain)) continue;  // open: forgotten, a later selection may take them
    const int slot = m_nContourCount++;
    for (const auto& link : chain) {
      m_listContour[slot].AddTail(link.first.curve);
      // The flag lists run parallel to the curve lists, the nth flag telling whether the nth curve
      // is traversed from start to end. The flags are heap objects owned by the list and must be
      // deleted when it is emptied.
      m_listContourDir[slot].AddTail(new bool(link.second));
      m_listSelectedEnt.AddTail(link.first.curve);
      m_setSelectedEnt.insert(link.first.id.asOldId());
      HighlightEntity(link.first.id, true);
    }
  }
}

// Walks from the head's end until it is back at the head's start or nothing connects. Example: the
// head runs (0,0) to (10,0) and the next curve has start (10,5) and end (10,0); it touches with
// its end, so its flag is false and the walk goes on from (10,5). Curves taken on the way are gone
// from the work list even when the chain stays open.
bool CCurveSearch::ChainFrom(const ShapeItem& head, ShapeWork& work, std::vector<std::pair<ShapeItem, bool>>& chain) {
  chain.clear();
  chain.emplace_back(head, true);
  if (head.kind == ShapeItem::kCircle) return true;
  if (head.kind == ShapeItem::kPolyline && IsClosedPline(head)) return true;
  const AcGePoint3d s = head.start;
  AcGePoint3d e = head.end;
  ShapeItem next;
  bool startTouches = false;
  while (!Near(s, e) && FindConnected(e, work, next, startTouches)) {
    chain.emplace_back(next, startTouches);
    e = startTouches ? next.end : next.start;
  }
  return Near(s, e);
}

// Takes the first curve in selection order with an end at p and removes it from the work list, so
// at a branch the order of picking decides. Lines and short polylines of no extent met on the way
// are erased from the drawing as well.
bool CCurveSearch::FindConnected(const AcGePoint3d& p, ShapeWork& work, ShapeItem& found, bool& startTouches) {
  for (auto it = work.begin(); it != work.end();) {
    const ShapeItem& item = *it;
    if (item.kind == ShapeItem::kCircle) {
      ++it;
      continue;
    }
    // Closed polylines are contours of their own and are left for ChainSelected. An arc whose ends
    // meet falls through to the test below.
    if (Near(item.start, item.end)) {
      if (item.kind == ShapeItem::kPolyline && item.verts > 2) {
        ++it;
        continue;
      }
      if (item.kind == ShapeItem::kLine || item.kind == ShapeItem::kPolyline) {
        EraseCoincident(item);
        it = work.erase(it);
        continue;
      }
    }
    if (Near(item.start, p) || Near(item.end, p)) {
      startTouches = Near(item.start, p);
      // Copied before the erase, because `item` refers into the list.
      found = item;
      work.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}

// Only a contour made of one circle can be a hole. Its slot is emptied, not removed, so the other
// contours keep their indices, and the circle stays among the selected entities.
void CCurveSearch::ExtractHoleCentres() {
  for (int i = 0; i < m_nContourCount; ++i) {
    if (m_listContour[i].GetCount() != 1) continue;
    AcDbCurve* curve = m_listContour[i].GetHead();
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, curve->objectId(), AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
    const bool small = ent->isA() == AcDbCircle::desc() && static_cast<AcDbCircle*>(ent)->radius() <= m_doSmallCircleRadius;
    const AcGePoint3d centre = small ? static_cast<AcDbCircle*>(ent)->center() : AcGePoint3d();
    ent->close();
    if (!small) continue;
    m_listHoleCentre.AddTail(new AcGePoint3d(centre));
    HighlightEntity(curve->objectId(), false);
    m_listContour[i].RemoveAll();
    while (!m_listContourDir[i].IsEmpty()) delete m_listContourDir[i].RemoveHead();
  }
}

// A polyline of three or more vertices may end where it starts and still bound a shape, so it is
// not counted here.
bool CCurveSearch::IsDegenerate(const ShapeItem& item) const {
  if (!Near(item.start, item.end)) return false;
  return item.kind == ShapeItem::kLine || (item.kind == ShapeItem::kPolyline && item.verts <= 2);
}

bool CCurveSearch::IsClosedPline(const ShapeItem& item) const {
  return item.hostClosed || (item.verts > 2 && item.start.distanceTo(item.end) <= kPlineClosedTol);
}

// If the entity cannot be opened for writing it stays in the drawing, without a message.
void CCurveSearch::EraseCoincident(const ShapeItem& item) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, item.id, AcDb::kForWrite) != Acad::eOk || ent == nullptr) return;
  acutPrintf("\n检测到为2共点图元,为了不影响后续搜寻图元, 已从CAD界面删除!");
  ent->erase();
  ent->close();
}

void CCurveSearch::HighlightEntity(const AcDbObjectId& id, bool on) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) return;
  const AcRxClass* c = ent->isA();
  if (c == AcDbLine::desc() || c == AcDbArc::desc() || c == AcDbEllipse::desc() || c == AcDbCircle::desc() ||
      c == AcDbPolyline::desc()) {
    if (on)
      ent->highlight();
    else
      ent->unhighlight();
  }
  ent->close();
}

void CCurveSearch::ReleaseShapes() {
  for (int i = 0; i < m_nContourCount; ++i) {
    // The highlight goes off first, since the list is the only source here for the ids. The curves
    // are database objects and are not deleted; the direction flags and hole centres are owned and
    // are.
    for (POSITION pos = m_listContour[i].GetHeadPosition(); pos != nullptr;)
      HighlightEntity(m_listContour[i].GetNext(pos)->objectId(), false);
    m_listContour[i].RemoveAll();
    while (!m_listContourDir[i].IsEmpty()) delete m_listContourDir[i].RemoveHead();
  }
  m_nContourCount = 0;
  while (!m_listHoleCentre.IsEmpty()) delete m_listHoleCentre.RemoveHead();
  m_listSelectedEnt.RemoveAll();
  m_setSelectedEnt.clear();
}
