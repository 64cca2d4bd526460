// CNcUndoScope: one undo step around a piece of work. The record is opened for the document and
// view at construction; entities the work creates are collected in it, and at the end the record
// is applied (the entities enter the drawing) and handed to the document's undo manager.
#pragma once
#include "standalone/framework/NcUndo.h"

class CAcDbEntity;
class CNcCommandView;
class CNcDoc;

class CNcUndoScope {
public:
  CNcUndoScope(CNcDoc* pDocument, CNcCommandView* pView);
  // Commits the record unless it was committed or discarded before.
  virtual ~CNcUndoScope();
  CNcUndoScope(const CNcUndoScope&) = delete;
  CNcUndoScope& operator=(const CNcUndoScope&) = delete;

  // A new entity of the work: the view's current colour and a fresh id; the record keeps the object
  // and the drawing takes it over on commit (its states are made when the step is first undone).
  // Returns the id, 0 without a drawing.
  INT AddCreated(CAcDbEntity* pEntity);
  // Applies the record and hands it to the undo manager (deleted when the view has none).
  void Commit();
  // Deletes the record: the drawing stays as it was.
  void Discard();
  CNcUndoRecord* Record() const { return m_pRecord; }

private:
  CNcCommandView* m_pView;
  CNcUndoRecord* m_pRecord;  // owned until committed; null afterwards
};
