// Undo and redo. Every change a command makes to the drawing is one record of whole-entity states
// before and after it; applying a record's after-states makes the change, its before-states take
// it back. New entities may also enter the record as objects: they go into the drawing as they are,
// and their states are taken only when the record is first undone, so a large import costs no
// image per entity until it is taken back. The document's manager keeps the records on two stacks
// without a limit.
#pragma once
#include <memory>
#include <vector>

#include "standalone/model/NcEntitySnapshot.h"

class CAcDbEntity;
class CNcCommandView;
class CNcDoc;

class CNcUndoRecord {
public:
  // Neither the document nor the view is owned.
  CNcUndoRecord(CNcDoc* pDocument, CNcCommandView* pView);
  // Deletes every snapshot of both lists.
  virtual ~CNcUndoRecord();
  CNcUndoRecord(const CNcUndoRecord&) = delete;
  CNcUndoRecord& operator=(const CNcUndoRecord&) = delete;

  // Applies the after-states in list order, intersections computed; then rebuilds and repaints.
  virtual void Redo();
  // As Redo, without the intersection update.
  virtual void ApplyAfterPlain();
  // Applies the before-states in list order, intersections computed; then rebuilds and repaints.
  virtual void Undo();

  // Each appends at the tail and takes the snapshot over (null is ignored).
  void AddAfter(CNcEntitySnapshot* pSnapshot);
  void AddBefore(CNcEntitySnapshot* pSnapshot);
  // A new entity of the command: a fresh id from the drawing, an after-state with content and a
  // before-state without; then the command's object is deleted (the drawing will hold a copy).
  // Returns the id, 0 for no entity or no drawing (the entity is deleted all the same).
  INT AddCreated(CAcDbEntity* pEntity);
  // As AddCreated, but the entity is kept as it is (owned by the record) and enters the drawing at
  // the next Redo; its states are made when the record is first undone. Returns the id, 0 for no
  // entity or no drawing (the entity is deleted then).
  INT AddNew(CAcDbEntity* pEntity);
  int GetAfterCount() const { return static_cast<int>(m_after.size() + NewCount()); }
  int GetBeforeCount() const { return static_cast<int>(m_before.size() + NewCount()); }

  CNcDoc* document;
  CNcCommandView* view;

protected:
  typedef std::vector<std::unique_ptr<CNcEntitySnapshot>> SnapshotList;
  void Apply(const SnapshotList& list, int bComputeIntersections);
  // Applies the after-states, then lets the new entities in.
  void ApplyAfter(int bComputeIntersections);
  // The states of the new entities: after-states of what the drawing holds under their ids (as
  // they stand now) and before-states without content, both at the tail of their lists.
  void TakeStatesOfNew();
  size_t NewCount() const { return m_new.size() + m_newIds.size(); }

  SnapshotList m_after;
  SnapshotList m_before;
  // New entities after every after-state: those not yet in the drawing, then the ids of those in
  // it without states of their own.
  std::vector<std::unique_ptr<CAcDbEntity>> m_new;
  std::vector<INT> m_newIds;
};

class CNcUndoManager {
public:
  CNcUndoManager() = default;
  ~CNcUndoManager() { Clear(); }
  CNcUndoManager(const CNcUndoManager&) = delete;
  CNcUndoManager& operator=(const CNcUndoManager&) = delete;

  // Deletes every record that could be redone, then takes the record over as the newest undo.
  void Add(CNcUndoRecord* pRecord);
  // The newest record's Undo; it moves to the redo stack. Nothing on an empty stack.
  void Undo();
  // The newest redo record's Redo; it moves back to the undo stack. Nothing on an empty stack.
  void Redo();
  int CanUndo() const { return m_undo.empty() ? 0 : 1; }
  int CanRedo() const { return m_redo.empty() ? 0 : 1; }
  // Deletes the redo records, then the undo records.
  void Clear();

private:
  std::vector<std::unique_ptr<CNcUndoRecord>> m_undo;  // newest at the back
  std::vector<std::unique_ptr<CNcUndoRecord>> m_redo;
};
