/*
 * Keeps one undo record open until it is either applied by Commit or deleted by Discard. A null
 * m_pRecord marks the scope as ended, which makes a further Commit, the destructor's included, do
 * nothing.
 */
#include "standalone/path/NcUndoScope.h"

#include "standalone/framework/NcCommandView.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/NcViewport.h"

CNcUndoScope::CNcUndoScope(CNcDoc* pDocument, CNcCommandView* pView)
    : m_pView(pView), m_pRecord(new CNcUndoRecord(pDocument, pView)) {}

CNcUndoScope::~CNcUndoScope() { Commit(); }

INT CNcUndoScope::AddCreated(CAcDbEntity* pEntity) {
  if (m_pRecord == nullptr) {
    // The scope takes ownership even after it has ended, so the caller must not use pEntity when 0
    // comes back.
    delete pEntity;
    return 0;
  }
  const CNcViewport* vp = m_pView ? m_pView->Viewport() : nullptr;
  if (pEntity && vp) pEntity->m_nColor = vp->m_nCurrentColor;
  return m_pRecord->AddNew(pEntity);
}

void CNcUndoScope::Commit() {
  if (m_pRecord == nullptr) return;
  CNcUndoRecord* record = m_pRecord;
  // Cleared before Redo runs, so that a Commit reached again from inside it returns at once.
  m_pRecord = nullptr;
  record->Redo();
  CNcUndoManager* undo = m_pView ? m_pView->UndoManager() : nullptr;
  if (undo) undo->Add(record);
  else delete record;
}

void CNcUndoScope::Discard() {
  delete m_pRecord;
  m_pRecord = nullptr;
}
