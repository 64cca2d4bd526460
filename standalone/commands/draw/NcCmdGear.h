// GEAR and GEARBAR: short-lived command objects that the view builds, runs and destroys in one
// step. Each opens its dialog and, on OK, turns the built outline into line, arc and involute
// entities that enter the drawing as one undo step when the command object is destroyed.
#pragma once
#include <memory>

#include "standalone/framework/NcUndo.h"

class CAcGeToothOutline2d;
class CNcCommandView;
class CNcDoc;

class CNcGearInsert {
public:
  CNcGearInsert(CNcDoc* pDocument, CNcCommandView* pView);
  // Applies the record without intersection update and hands it to the undo manager, only when
  // it holds new entities: a cancelled dialog leaves the undo and redo stacks as they were.
  virtual ~CNcGearInsert();
  CNcGearInsert(const CNcGearInsert&) = delete;
  CNcGearInsert& operator=(const CNcGearInsert&) = delete;

  virtual void Run() = 0;
  // The outline's curves in order as new entities of the record (fresh ids, the viewport's
  // colour); the first curve that is no line, arc or involute ends the conversion.
  void AddOutline(const CAcGeToothOutline2d& outline);

protected:
  CNcCommandView* view;
  std::unique_ptr<CNcUndoRecord> record;
};

class CNcCmdGear : public CNcGearInsert {
public:
  using CNcGearInsert::CNcGearInsert;
  void Run() override;
};

class CNcCmdGearRack : public CNcGearInsert {
public:
  using CNcGearInsert::CNcGearInsert;
  void Run() override;
};
