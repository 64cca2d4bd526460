#include "standalone/framework/NcUndo.h"

#include "standalone/framework/NcCommandView.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"

CNcUndoRecord::CNcUndoRecord(CNcDoc* pDocument, CNcCommandView* pView) : document(pDocument), view(pView) {}

CNcUndoRecord::~CNcUndoRecord() = default;

void CNcUndoRecord::AddAfter(CNcEntitySnapshot* pSnapshot) {
  if (pSnapshot) m_after.emplace_back(pSnapshot);
}

void CNcUndoRecord::AddBefore(CNcEntitySnapshot* pSnapshot) {
  if (pSnapshot) m_before.emplace_back(pSnapshot);
}

INT CNcUndoRecord::AddCreated(CAcDbEntity* pEntity) {
  CAcDbDatabase* db = view ? view->Database() : nullptr;
  INT id = 0;
  if (pEntity && db) {
    pEntity->m_nId = id = db->NewId();
    AddAfter(pEntity->MakeUndoSnapshot(1));
    AddBefore(pEntity->MakeUndoSnapshot(0));
  }
  delete pEntity;
  return id;
}

void CNcUndoRecord::Apply(const SnapshotList& list, int bComputeIntersections) {
  if (!view) return;
  if (CAcDbDatabase* db = view->Database()) {
    std::vector<const CNcEntitySnapshot*> snapshots;
    snapshots.reserve(list.size());
    for (const auto& snapshot : list) snapshots.push_back(snapshot.get());
    db->ReplaceFromSnapshots(snapshots, bComputeIntersections);
  }
  view->UpdateAll();
  view->InvalidateView();
}

void CNcUndoRecord::Redo() { Apply(m_after, 1); }
void CNcUndoRecord::ApplyAfterPlain() { Apply(m_after, 0); }
void CNcUndoRecord::Undo() { Apply(m_before, 1); }

void CNcUndoManager::Add(CNcUndoRecord* pRecord) {
  if (!pRecord) return;
  m_redo.clear();
  m_undo.emplace_back(pRecord);
}

void CNcUndoManager::Undo() {
  if (m_undo.empty()) return;
  std::unique_ptr<CNcUndoRecord> record = std::move(m_undo.back());
  m_undo.pop_back();
  record->Undo();
  m_redo.push_back(std::move(record));
}

void CNcUndoManager::Redo() {
  if (m_redo.empty()) return;
  std::unique_ptr<CNcUndoRecord> record = std::move(m_redo.back());
  m_redo.pop_back();
  record->Redo();
  m_undo.push_back(std::move(record));
}

void CNcUndoManager::Clear() {
  m_redo.clear();
  m_undo.clear();
}
