/*
 * Keeps each edit as two lists of entity snapshots, the states after and before it, and replays
 * one list into the drawing to redo or undo. New entities take a cheaper path: they wait in m_new,
 * enter the drawing as live objects on the first apply, and leave their ids in m_newIds. Their
 * snapshots are made only when something needs them, by TakeStatesOfNew. The manager owns the
 * records and moves them between an undo and a redo stack.
 */
#include "standalone/framework/NcUndo.h"

#include <unordered_map>

#include "standalone/framework/NcCommandView.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"

CNcUndoRecord::CNcUndoRecord(CNcDoc* pDocument, CNcCommandView* pView) : document(pDocument), view(pView) {}

CNcUndoRecord::~CNcUndoRecord() = default;

void CNcUndoRecord::AddAfter(CNcEntitySnapshot* pSnapshot) {
  if (!pSnapshot) return;
  TakeStatesOfNew();  // the lists keep the order in which the changes came
  m_after.emplace_back(pSnapshot);
}

void CNcUndoRecord::AddBefore(CNcEntitySnapshot* pSnapshot) {
  if (!pSnapshot) return;
  TakeStatesOfNew();
  m_before.emplace_back(pSnapshot);
}

// Takes ownership in every case: without a database the entity is deleted and 0 returned,
// otherwise it waits in m_new under a fresh id.
INT CNcUndoRecord::AddNew(CAcDbEntity* pEntity) {
  CAcDbDatabase* db = view ? view->Database() : nullptr;
  if (!pEntity || !db) {
    delete pEntity;
    return 0;
  }
  pEntity->m_nId = db->NewId();
  m_new.emplace_back(pEntity);
  return pEntity->m_nId;
}

// Turns both kinds of pending entity into snapshots: those still waiting in m_new, then those
// already handed to the drawing, found again by id. Both lists are cleared, so a second call adds
// nothing.
void CNcUndoRecord::TakeStatesOfNew() {
  for (const auto& pEntity : m_new) {
    m_after.emplace_back(pEntity->MakeUndoSnapshot(1));
    m_before.emplace_back(pEntity->MakeUndoSnapshot(0));
  }
  m_new.clear();
  if (m_newIds.empty()) return;
  // One walk over the drawing: the first entity of each id, as ReplaceFromSnapshot would take.
  std::unordered_map<INT, size_t> at;
  at.reserve(m_newIds.size());
  // Maps an id to its index in m_newIds: for ids 7 and 9, at[9] is 1 and found[1] receives that
  // entity. The result keeps the order of creation, whatever the order in the drawing.
  for (size_t i = 0; i < m_newIds.size(); ++i) at.try_emplace(m_newIds[i], i);
  std::vector<const CAcDbEntity*> found(m_newIds.size(), nullptr);
  if (CAcDbDatabase* db = view ? view->Database() : nullptr) {
    const CAcDbEntityList& list = db->GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
      const auto* pEntity = static_cast<const CAcDbEntity*>(list.GetNext(pos));
      auto it = at.find(pEntity->m_nId);
      if (it != at.end() && found[it->second] == nullptr) found[it->second] = pEntity;
    }
  }
  for (size_t i = 0; i < m_newIds.size(); ++i) {
    // An entity gone from the drawing (taken out outside undo) has no after-state: redo leaves it out.
    if (found[i] != nullptr) m_after.emplace_back(found[i]->MakeUndoSnapshot(1));
    // A snapshot with nothing but the id set stands for the state before the entity existed.
    auto* pGone = new CNcEntitySnapshot;
    pGone->m_nId = m_newIds[i];
    m_before.emplace_back(pGone);
  }
  m_newIds.clear();
}

// Unlike AddNew, this keeps only the two snapshots and deletes the entity at once, so the caller
// must not use it afterwards.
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

void CNcUndoRecord::ApplyAfter(int bComputeIntersections) {
  CAcDbDatabase* db = view ? view->Database() : nullptr;
  // Only a record with waiting entities and a database takes the direct path below; a later redo
  // finds m_new empty and works from snapshots alone.
  if (m_new.empty() || db == nullptr) {
    TakeStatesOfNew();  // applied again: the new entities are replaced from their states as the rest
    return Apply(m_after, bComputeIntersections);
  }
  std::vector<const CNcEntitySnapshot*> snapshots;
  snapshots.reserve(m_after.size());
  for (const auto& snapshot : m_after) snapshots.push_back(snapshot.get());
  db->ReplaceFromSnapshots(snapshots, bComputeIntersections);
  // The new entities follow as if from their images; the drawing takes them over.
  std::vector<CAcDbEntity*> entering;
  entering.reserve(m_new.size());
  for (auto& pEntity : m_new) {
    // The id is noted before release gives up ownership, since it is then the record's only link
    // to the entity.
    m_newIds.push_back(pEntity->m_nId);
    entering.push_back(pEntity.release());
  }
  m_new.clear();
  // The view's UpdateAll right after builds every screen cache: none is built while they enter.
  db->ReplaceWithEntities(entering, bComputeIntersections, 0);
  view->UpdateAll();
  view->InvalidateView();
}

void CNcUndoRecord::Redo() { ApplyAfter(1); }
void CNcUndoRecord::ApplyAfterPlain() { ApplyAfter(0); }
void CNcUndoRecord::Undo() {
  // This has to run before the before-states are applied: it reads the new entities' after-states
  // from the drawing, and the undo takes those entities out.
  TakeStatesOfNew();
  Apply(m_before, 1);
}

void CNcUndoManager::Add(CNcUndoRecord* pRecord) {
  if (!pRecord) return;
  // A new edit ends the redo branch: after A, B, undo of B and then C, record B is destroyed and
  // the undo stack holds A, C.
  m_redo.clear();
  m_undo.emplace_back(pRecord);
}

void CNcUndoManager::Undo() {
  if (m_undo.empty()) return;
  // The record is moved out before the pop, which would otherwise destroy it, and joins the other
  // stack once it has run.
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
