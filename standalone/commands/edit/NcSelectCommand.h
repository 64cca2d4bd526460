// CNcSelectCommand: the base of the editing commands that work on entities the user picks. It
// keeps the picked entities (not owned), a work list of entities the command owns until it
// commits them, the pick, window and crossing selection with its rubber box, and the commit
// patterns of the editing commands.
#pragma once
#include "standalone/framework/NcCommand.h"
#include "standalone/framework/NcSelectionArray.h"

class CNcUndoRecord;

class CNcSelectCommand : public CNcCommand {
public:
  CNcSelectCommand(CNcDoc* pDocument, CNcCommandView* pView);
  // "Command:", then ClearAll.
  ~CNcSelectCommand() override;

  // The selection, then the work list, each entity with its own drawing; the rubber box while a
  // window is open (step 1).
  void Draw(CDC* pDC) override;
  // Keeps the mouse pixel; the view repaints while a window is open.
  void OnMouseMove(UINT nFlags, int x, int y) override;
  // Highlights cleared, then the base cancel.
  int OnCancel() override;
  // The replacing commit (before-states of the selection, after-states of the work list), then the
  // base end.
  int OnDone() override;
  // Within the command's aperture, entities that pass Accepts only.
  int PickAtPoint(const CAcGePoint2d& point, CAcDbSelectionSet& selectionSet) override;
  int PickInWindow(const CAcGePoint2d& corner1, const CAcGePoint2d& corner2, CAcDbSelectionSet& selectionSet) override;

  void Unhighlight();
  // Unhighlight; the work list's entities deleted; both sets emptied.
  void ClearAll();

  CAcDbSelectionSet selection;
  CAcDbSelectionSet workList;  // owned
  CAcGePoint2d windowCorner;
  POINT pressPixel{0, 0};
  POINT mousePixel{0, 0};

protected:
  // Whether an entity may enter the selection; all may in this class.
  virtual int Accepts(CAcDbEntity*) { return 1; }
  // The point of a click: the object snap's point when it has one, else the pixel in world units.
  CAcGePoint2d ClickPoint(int x, int y) const;
  // The selection steps at a point: step 0 picks, or opens the box at the point when nothing was
  // picked; step 1 closes the box. The selection is highlighted and the view repainted. With
  // cursorModes the cursor is hidden until the mouse next moves and its mode becomes 2 while the
  // box is open and 9 when it closes.
  void SelectAt(const CAcGePoint2d& point, bool cursorModes);
  void HideCursorAndSetMode(int mode);
  // The rubber box of step 1 from the press pixel to the mouse pixel: dotted when the mouse is left
  // of the press (crossing), solid otherwise.
  void DrawRubberBox(CDC* pDC) const;
  // The entities the kept ids still name become the selection, highlighted; 1 when any did.
  int TakeKeptSelection(const CNcSelectionArray* kept);
  // A new record of the document and the view.
  CNcUndoRecord* NewRecord() const;
  // Applies the record and hands it to the undo manager; a record with no snapshot is dropped.
  void Commit(CNcUndoRecord* record) const;
  // The entities of the ids (those still in the drawing) become the selection, highlighted.
  void SelectIds(const CNcSelectionArray& ids);

  int aperture = 3;  // pixels
};
