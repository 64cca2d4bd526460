// Undo and redo. Every change a command makes to the drawing is one record of whole-entity states
// before and after it; applying a record's after-states makes the change, its before-states take
// it back. The document's manager keeps the records on two stacks without a limit.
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
  int GetAfterCount() const { return static_cast<int>(m_after.size()); }
  int GetBeforeCount() const { return static_cast<int>(m_before.size()); }

  CNcDoc* document;
  CNcCommandView* view;

protected:
  typedef std::vector<std::unique_ptr<CNcEntitySnapshot>> SnapshotList;
  void Apply(const SnapshotList& list, int bComputeIntersections);

  SnapshotList m_after;
  SnapshotList m_before;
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
