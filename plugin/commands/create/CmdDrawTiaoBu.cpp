/*
 * Builds one jump-step entity from the start and end points of paths the user picks. Run goes
 * through fixed stages: PickPaths gathers ids, CollectRecords reads the points from the reopened
 * paths, OrderRecords chains three or more of them, and AppendEntity stores the result. The stages
 * pass data through m_arIds and m_arPoint, which Reset empties first so that a second Run does not
 * add to the first.
 */
#include "plugin/commands/create/CmdDrawTiaoBu.h"

#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbPath.h"

namespace {

// Moves record `from` to index `to` (to < from), the records between moving up one place.
void MoveRecord(TiaoBuPointArray& records, int from, int to) {
  // Copied by value before RemoveAt, which would overwrite or drop the element a reference points
  // to.
  const tagAcDbTiaoBuPoint moved = records[from];
  records.RemoveAt(from);
  records.InsertAt(to, moved);
}

double ThreadingDistance(const tagAcDbTiaoBuPoint& a, const tagAcDbTiaoBuPoint& b) {
  return std::hypot(a.m_ptStartX - b.m_ptStartX, a.m_ptStartY - b.m_ptStartY);
}

// Insertion sort: each record from the second on goes in front of the first record before it
// whose key is smaller than its own.
void SortDescending(TiaoBuPointArray& records, bool byY) {
  // The strict comparison leaves equal keys in their former order. Keys 3, 5, 4 become 5, 3, 4 and
  // then 5, 4, 3.
  for (int i = 1; i < records.GetSize(); ++i) {
    const double key = byY ? records[i].m_ptStartY : records[i].m_ptStartX;
    for (int j = 0; j < i; ++j) {
      if ((byY ? records[j].m_ptStartY : records[j].m_ptStartX) < key) {
        MoveRecord(records, i, j);
        break;
      }
    }
  }
}

}  // namespace

CCmdDrawTiaoBu::CCmdDrawTiaoBu() = default;

CCmdDrawTiaoBu::~CCmdDrawTiaoBu() { Reset(); }

AcEdJig::DragStatus CCmdDrawTiaoBu::sampler() {
  setUserInputControls(static_cast<UserInputControls>(kNullResponseAccepted | kAccept3dCoordinates |
                                                      kAcceptOtherInputString));
  return kNoChange;
}

void CCmdDrawTiaoBu::Reset() {
  // Needs the ids, so it runs before they are removed; after a cancelled pick this is what takes
  // the highlight off.
  CCurveHelper::HighlightPathArray(m_arIds, false);
  m_arIds.RemoveAll();
  m_arPoint.RemoveAll();
}

void CCmdDrawTiaoBu::Run() {
  Reset();
  if (!PickPaths()) return;
  CollectRecords();
  // A jump needs two records. The count is taken here and not from the picks, since a path that
  // cannot be reopened gives no record.
  if (m_arPoint.GetSize() < 2) return;
  CAcDbTiaoBu* entity = new CAcDbTiaoBu;
  if (m_arPoint.GetSize() >= 3) OrderRecords(m_arPoint);
  entity->m_arPoint.Copy(m_arPoint);
  // The entity belongs to this method until the append succeeds; from then on the database owns it
  // and it must not be deleted.
  if (!AppendEntity(entity)) delete entity;
}

bool CCmdDrawTiaoBu::PickPaths() {
  resbuf* filter = acutBuildList(RTDXF0, "VOSKPATH", 0);
  bool completed = true;
  for (;;) {
    ads_name ss;
    const int rc = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
    if (rc == RTCAN) {
      completed = false;
      break;
    }
    if (rc != RTNORM) break;
    TakeSelection(ss);
    acedSSFree(ss);
  }
  acutRelRb(filter);
  return completed;
}

void CCmdDrawTiaoBu::TakeSelection(const ads_name ss) {
  Adesk::Int32 count = 0;
  acedSSLength(ss, &count);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    ads_name name;
    AcDbObjectId id;
    if (acedSSName(ss, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
    const CAcDbPath* path = ent->isA() == CAcDbPath::desc() ? static_cast<const CAcDbPath*>(ent) : nullptr;
    if (path != nullptr && path->m_bTrackOK) {
      ent->highlight();
      m_arIds.Add(id);
    } else {
      ent->unhighlight();
    }
    ent->close();
  }
}

void CCmdDrawTiaoBu::CollectRecords() {
  for (int i = 0; i < m_arIds.GetSize(); ++i) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, m_arIds[i], AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
    if (ent->isA() == CAcDbPath::desc()) {
      const CAcDbPath* path = static_cast<const CAcDbPath*>(ent);
      m_arPoint.Add({path->m_ptStart.x, path->m_ptStart.y, path->m_ptEnd.x, path->m_ptEnd.y});
    }
    ent->unhighlight();
    ent->close();
  }
}

void CCmdDrawTiaoBu::OrderRecords(TiaoBuPointArray& records) {
  SortDescending(records, false);
  TiaoBuPointArray rest;
  rest.Copy(records);
  records.RemoveAll();
  if (rest.GetSize() == 0) return;
  records.Add(rest[0]);
  rest.RemoveAt(0);
  while (rest.GetSize() > 0) {
    // This reference into records is not used after the Add below, which may reallocate the array.
    const tagAcDbTiaoBuPoint& last = records[records.GetSize() - 1];
    // Ties go to the lower index, which has the larger or equal x. With starts (10,0), (9,8),
    // (7,0) the chain is (10,0), then (7,0) at distance 3 rather than (9,8) at about 8.06, then
    // (9,8).
    int nearest = 0;
    for (int i = 1; i < rest.GetSize(); ++i)
      if (ThreadingDistance(last, rest[i]) < ThreadingDistance(last, rest[nearest])) nearest = i;
    records.Add(rest[nearest]);
    rest.RemoveAt(nearest);
  }
}

double CCmdDrawTiaoBu::OrderByAxis(bool byY) {
  TiaoBuPointArray& sorted = byY ? m_arPoint3 : m_arPoint2;
  sorted.Copy(m_arPoint);
  SortDescending(sorted, byY);
  double total = 0.0;
  // A jump runs from the end of one path to the start of the next: from (4,0) to (1,4) adds 5.
  for (int i = 1; i < sorted.GetSize(); ++i)
    total += std::hypot(sorted[i].m_ptStartX - sorted[i - 1].m_ptEndX, sorted[i].m_ptStartY - sorted[i - 1].m_ptEndY);
  return total;
}

bool CCmdDrawTiaoBu::AppendEntity(CAcDbTiaoBu* entity) {
  entity->setLayer("Brennic");
  AcDbBlockTable* table = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead) != Acad::eOk ||
      table == nullptr)
    return false;
  AcDbBlockTableRecord* space = nullptr;
  if (table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) != Acad::eOk || space == nullptr) {
    table->close();
    return false;
  }
  AcDbObjectId id;
  const bool appended = space->appendAcDbEntity(id, entity) == Acad::eOk;
  table->close();
  space->close();
  if (appended) entity->close();
  return appended;
}
