/*
 * Walks an entity list in either direction and stops at entries that pass the class filters. First
 * or Last puts m_pos at one end, Next and Prev step from it, and the skip helpers go on past
 * rejected entries in the same direction. Until First or Last is called m_pos is null and IsDone
 * answers 1; Next and Prev do nothing then.
 */
#include "standalone/model/AcDbEntityIterator.h"

#include "standalone/model/AcDbEntity.h"

CAcDbEntityIterator::CAcDbEntityIterator(const CAcDbEntityList* pList) : m_pList(pList), m_pos(nullptr) {}
CAcDbEntityIterator::~CAcDbEntityIterator() {}

void CAcDbEntityIterator::AddExcludeClass(CRuntimeClass* pClass) {
  if (pClass != nullptr) m_exclude.push_back(pClass);
}

void CAcDbEntityIterator::AddIncludeClass(CRuntimeClass* pClass) {
  if (pClass != nullptr) m_include.push_back(pClass);
}

BOOL CAcDbEntityIterator::Passes(const CObject* pOb) const {
  if (pOb == nullptr) return 0;
  for (CRuntimeClass* c : m_exclude)
    if (pOb->IsKindOf(c)) return 0;
  // The include classes add up: an entity must be of each one, so two unrelated classes let
  // nothing through.
  for (CRuntimeClass* c : m_include)
    if (!pOb->IsKindOf(c)) return 0;
  return 1;
}

void CAcDbEntityIterator::SkipForward() {
  while (m_pos != nullptr && !Passes(m_pList->GetAt(m_pos))) m_pList->GetNext(m_pos);
}

void CAcDbEntityIterator::SkipBackward() {
  while (m_pos != nullptr && !Passes(m_pList->GetAt(m_pos))) m_pList->GetPrev(m_pos);
}

void CAcDbEntityIterator::First() {
  m_pos = m_pList ? m_pList->GetHeadPosition() : nullptr;
  SkipForward();
}

void CAcDbEntityIterator::Next() {
  if (m_pos == nullptr) return;
  m_pList->GetNext(m_pos);
  SkipForward();
}

void CAcDbEntityIterator::Prev() {
  if (m_pos == nullptr) return;
  m_pList->GetPrev(m_pos);
  SkipBackward();
}

void CAcDbEntityIterator::Last() {
  m_pos = m_pList ? m_pList->GetTailPosition() : nullptr;
  SkipBackward();
}

BOOL CAcDbEntityIterator::IsDone() { return m_pos == nullptr ? 1 : 0; }

CAcDbEntity* CAcDbEntityIterator::GetEntity() {
  return m_pos == nullptr ? nullptr : static_cast<CAcDbEntity*>(m_pList->GetAt(m_pos));
}
