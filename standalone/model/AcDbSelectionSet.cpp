#include "standalone/model/AcDbSelectionSet.h"

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcDbPoint.h"

CAcDbSelectionSet::CAcDbSelectionSet() : m_list(10) {}
CAcDbSelectionSet::~CAcDbSelectionSet() { m_list.RemoveAll(); }

BOOL CAcDbSelectionSet::Contains(const CAcDbEntity* pEntity) const {
  return m_list.Find(const_cast<CAcDbEntity*>(pEntity)) != nullptr ? 1 : 0;
}

int CAcDbSelectionSet::Add(CAcDbEntity* pEntity) {
  if (pEntity == nullptr || Contains(pEntity)) return -1;
  m_list.AddTail(pEntity);
  return GetCount() - 1;
}

int CAcDbSelectionSet::AddHead(CAcDbEntity* pEntity) {
  if (pEntity == nullptr || Contains(pEntity)) return -1;
  m_list.AddHead(pEntity);
  return GetCount() - 1;
}

int CAcDbSelectionSet::AddAll(const CAcDbSelectionSet& other) {
  if (&other != this)
    for (POSITION pos = other.m_list.GetHeadPosition(); pos != nullptr;)
      Add(static_cast<CAcDbEntity*>(other.m_list.GetNext(pos)));
  return GetCount() - 1;
}

void CAcDbSelectionSet::CopyFrom(const CAcDbSelectionSet& other) {
  if (&other == this) return;
  m_list.RemoveAll();
  for (POSITION pos = other.m_list.GetHeadPosition(); pos != nullptr;) m_list.AddTail(other.m_list.GetNext(pos));
}

int CAcDbSelectionSet::Remove(CAcDbEntity* pEntity) {
  POSITION pos = pEntity ? m_list.Find(pEntity) : nullptr;
  if (pos == nullptr) return 0;
  m_list.RemoveAt(pos);
  return 1;
}

int CAcDbSelectionSet::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return 0;
  m_list.RemoveAt(m_list.FindIndex(index));
  return 1;
}

void CAcDbSelectionSet::RemoveAll() { m_list.RemoveAll(); }

CAcDbEntity* CAcDbSelectionSet::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return static_cast<CAcDbEntity*>(m_list.GetAt(m_list.FindIndex(index)));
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
    if (copy == nullptr) continue;
    copy->SetHighlight(0);
    copies.Add(copy);
  }
}

void CAcDbSelectionSet::DeleteAll() {
  for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) delete static_cast<CAcDbEntity*>(m_list.GetNext(pos));
  m_list.RemoveAll();
}

void CAcDbSelectionSet::SetHighlightAll(BOOL bHighlight) {
  for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;)
    static_cast<CAcDbEntity*>(m_list.GetNext(pos))->SetHighlight(bHighlight);
}

template <typename CurveOp, typename PointOp>
void CAcDbSelectionSet::TransformAll(CurveOp curveOp, PointOp pointOp) {
  for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
    auto* e = static_cast<CAcDbEntity*>(m_list.GetNext(pos));
    if (AcDbIsTaperPath(e) || AcDbIsMultiPassPath(e)) continue;
    if (e->IsKindOf(RUNTIME_CLASS(CAcDbCurve))) {
      if (CAcGeCurve2d* c = static_cast<CAcDbCurve*>(e)->GetGeCurve()) curveOp(*c);
    } else if (e->IsKindOf(RUNTIME_CLASS(CAcDbPoint))) {
      auto* p = static_cast<CAcDbPoint*>(e);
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
