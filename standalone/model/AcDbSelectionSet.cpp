/*
 * Keeps one set of entity pointers in three containers at once: a list for ordered walks, a vector
 * for access by index and a hash set for the membership test. Every method that adds or removes
 * has to change all three alike, or GetCount, GetAt and Contains would disagree. The bulk
 * operations walk the members and act on the entities themselves, and the transforms share one
 * walker that takes a curve operation and a point operation. Apart from DeleteAll, removing
 * members leaves the entities alive.
 */
#include "standalone/model/AcDbSelectionSet.h"

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcDbPoint.h"

CAcDbSelectionSet::CAcDbSelectionSet() : m_list(10) {}
CAcDbSelectionSet::~CAcDbSelectionSet() { RemoveAll(); }

BOOL CAcDbSelectionSet::Contains(const CAcDbEntity* pEntity) const {
  return m_members.count(pEntity) != 0 ? 1 : 0;
}

int CAcDbSelectionSet::Add(CAcDbEntity* pEntity) {
  if (pEntity == nullptr || Contains(pEntity)) return -1;
  m_list.AddTail(pEntity);
  m_items.push_back(pEntity);
  m_members.insert(pEntity);
  return GetCount() - 1;
}

// The vector insert shifts every stored pointer, so this costs time proportional to the set's
// size, unlike Add. The result is the last index, not that of the new member, which is 0.
int CAcDbSelectionSet::AddHead(CAcDbEntity* pEntity) {
  if (pEntity == nullptr || Contains(pEntity)) return -1;
  m_list.AddHead(pEntity);
  m_items.insert(m_items.begin(), pEntity);
  m_members.insert(pEntity);
  return GetCount() - 1;
}

int CAcDbSelectionSet::AddAll(const CAcDbSelectionSet& other) {
  if (&other != this)
    for (POSITION pos = other.m_list.GetHeadPosition(); pos != nullptr;)
      Add(static_cast<CAcDbEntity*>(other.m_list.GetNext(pos)));
  return GetCount() - 1;
}

void CAcDbSelectionSet::CopyFrom(const CAcDbSelectionSet& other) {
  // Without this test, copying a set onto itself would empty it.
  if (&other == this) return;
  RemoveAll();
  for (CAcDbEntity* e : other.m_items) {
    m_list.AddTail(e);
    m_items.push_back(e);
    m_members.insert(e);
  }
}

int CAcDbSelectionSet::Remove(CAcDbEntity* pEntity) {
  if (pEntity == nullptr || !Contains(pEntity)) return 0;
  POSITION pos = m_list.Find(pEntity);
  if (pos == nullptr) return 0;
  m_list.RemoveAt(pos);
  for (auto it = m_items.begin(); it != m_items.end(); ++it)
    if (*it == pEntity) {
      m_items.erase(it);
      break;
    }
  m_members.erase(pEntity);
  return 1;
}

// Later members move down one place: removing index 1 of A, B, C leaves C at index 1, so a loop
// that removes by index should run from the end.
int CAcDbSelectionSet::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return 0;
  return Remove(m_items[index]);
}

void CAcDbSelectionSet::RemoveAll() {
  m_list.RemoveAll();
  m_items.clear();
  m_members.clear();
}

CAcDbEntity* CAcDbSelectionSet::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_items[index];
}

CAcDbEntityIterator* CAcDbSelectionSet::NewIterator() const { return new CAcDbEntityIterator(&m_list); }

void CAcDbSelectionSet::AssignNewIds() { AssignNewIds(AcDbCurrentDatabase()); }

void CAcDbSelectionSet::AssignNewIds(CAcDbDatabase* pDb) {
  if (pDb == nullptr) return;
  for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;)
    static_cast<CAcDbEntity*>(m_list.GetNext(pos))->m_nId = pDb->NewId();
}

void CAcDbSelectionSet::CloneAllInto(CAcDbSelectionSet& copies) const {
  for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
    CAcDbEntity* copy = static_cast<CAcDbEntity*>(m_list.GetNext(pos))->Clone();
    // An entity that yields no copy is skipped, so the target may gain fewer members than this set
    // has.
    if (copy == nullptr) continue;
    copy->SetHighlight(0);
    copies.Add(copy);
  }
}

// Any other set that holds these entities is left with dangling pointers, so it must be emptied
// without touching them.
void CAcDbSelectionSet::DeleteAll() {
  for (CAcDbEntity* e : m_items) delete e;
  RemoveAll();
}

void CAcDbSelectionSet::SetHighlightAll(BOOL bHighlight) {
  for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;)
    static_cast<CAcDbEntity*>(m_list.GetNext(pos))->SetHighlight(bHighlight);
}

// Changes model geometry only; screen caches are not rebuilt here. An entity that is neither a
// curve nor a point passes through untouched, as does a curve without geometry.
template <typename CurveOp, typename PointOp>
void CAcDbSelectionSet::TransformAll(CurveOp curveOp, PointOp pointOp) {
  for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
    auto* e = static_cast<CAcDbEntity*>(m_list.GetNext(pos));
    if (AcDbIsTaperPath(e) || AcDbIsMultiPassPath(e)) continue;
    if (e->IsKindOf(RUNTIME_CLASS(CAcDbCurve))) {
      if (CAcGeCurve2d* c = static_cast<CAcDbCurve*>(e)->GetGeCurve()) curveOp(*c);
    } else if (e->IsKindOf(RUNTIME_CLASS(CAcDbPoint))) {
      auto* p = static_cast<CAcDbPoint*>(e);
      // GetPoint gives read-only access, so a copy is transformed and written back.
      CAcGePoint2d pt = p->GetPoint();
      pointOp(pt);
      p->SetPoint(pt);
    }
  }
}

void CAcDbSelectionSet::TranslateAll(const CAcGeVector2d& v) {
  TransformAll([&](CAcGeCurve2d& c) { c.TranslateBy(v); }, [&](CAcGePoint2d& p) { p.TranslateBy(v); });
}

void CAcDbSelectionSet::MirrorAll(CAcGeCurve2d& line) {
  TransformAll([&](CAcGeCurve2d& c) { c.Mirror(line); }, [&](CAcGePoint2d& p) { p.Mirror(line); });
}

void CAcDbSelectionSet::RotateAll(const CAcGePoint2d& centre, double angle) {
  TransformAll([&](CAcGeCurve2d& c) { c.RotateBy(centre, angle); },
               [&](CAcGePoint2d& p) { p.RotateBy(angle, centre); });
}
