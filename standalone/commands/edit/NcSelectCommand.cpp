/*
 * Gathers entities by clicks or a box, then turns them and the work list into one undo record.
 * SelectAt drives the picking through step: 0 waits for a pick, 1 has a box open whose first
 * corner is windowCorner. Derived commands fill workList with entities of their own, and OnDone
 * replaces the selected ones by these.
 */
#include "standalone/commands/edit/NcSelectCommand.h"

#include "platform/mfc/ui/Cursor.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"

CNcSelectCommand::CNcSelectCommand(CNcDoc* pDocument, CNcCommandView* pView) : CNcCommand(pDocument, pView) {}

CNcSelectCommand::~CNcSelectCommand() {
  if (view) view->SetPrompt(g_pNcLangStrings->Text(NcText::CommandPrompt));
  ClearAll();
}

void CNcSelectCommand::Draw(CDC* pDC) {
  CNcViewport* vp = view->Viewport();
  for (const CAcDbSelectionSet* set : {&selection, &workList})
    for (int i = 0; i < set->GetCount(); ++i) set->GetAt(i)->Draw(vp);
  DrawRubberBox(pDC);
}

void CNcSelectCommand::OnMouseMove(UINT, int x, int y) {
  mousePixel = POINT{x, y};
  if (step == 1) view->InvalidateView();
}

int CNcSelectCommand::OnCancel() {
  Unhighlight();
  return CNcCommand::OnCancel();
}

// The snapshots must be taken before ClearAll, which deletes the work list's entities and empties
// the selection.
int CNcSelectCommand::OnDone() {
  CNcUndoRecord* record = NewRecord();
  for (int i = 0; i < selection.GetCount(); ++i) record->AddBefore(selection.GetAt(i)->MakeUndoSnapshot(1));
  for (int i = 0; i < workList.GetCount(); ++i) record->AddAfter(workList.GetAt(i)->MakeUndoSnapshot(1));
  ClearAll();
  Commit(record);
  return CNcCommand::OnDone();
}

// Takes one entity at most: the first that is accepted and that Add takes with a result of 0 or
// more. A 0 from here makes SelectAt open the box.
int CNcSelectCommand::PickAtPoint(const CAcGePoint2d& point, CAcDbSelectionSet& selectionSet) {
  CAcDbEntityArray picked;
  view->Database()->PickAt(point, aperture, picked);
  for (INT_PTR i = 0; i < picked.GetSize(); ++i)
    if (Accepts(picked[i]) && selectionSet.Add(picked[i]) >= 0) return 1;
  return 0;
}

int CNcSelectCommand::PickInWindow(const CAcGePoint2d& corner1, const CAcGePoint2d& corner2,
                                   CAcDbSelectionSet& selectionSet) {
  CAcDbEntityArray found;
  // The direction of the drag chooses the mode: from x 10 to x 4 is crossing, from 4 to 10 is
  // window, and equal x counts as crossing.
  if (corner1.x >= corner2.x) view->Database()->SelectCrossing(corner1, corner2, found);
  else view->Database()->SelectWindow(corner1, corner2, found);
  for (INT_PTR i = 0; i < found.GetSize(); ++i)
    if (Accepts(found[i])) selectionSet.Add(found[i]);
  return 1;
}

void CNcSelectCommand::Unhighlight() { selection.SetHighlightAll(0); }

void CNcSelectCommand::ClearAll() {
  Unhighlight();
  workList.DeleteAll();
  selection.RemoveAll();
}

CAcGePoint2d CNcSelectCommand::ClickPoint(int x, int y) const {
  double sx = 0, sy = 0;
  if (view->GetSnapPoint(sx, sy)) return CAcGePoint2d(sx, sy);
  POINT p{x, y};
  return ViewToWorld(p);
}

void CNcSelectCommand::HideCursorAndSetMode(int mode) {
  ::SetCursor(nullptr);  // hidden until the mouse next moves, then shown in the new mode
  view->SetCursorMode(mode);
}

void CNcSelectCommand::SelectAt(const CAcGePoint2d& point, bool cursorModes) {
  if (step == 1) {
    PickInWindow(windowCorner, point, selection);
    step = 0;
    if (cursorModes) HideCursorAndSetMode(9);
  } else if (!PickAtPoint(point, selection)) {
    step = 1;
    windowCorner = point;
    if (cursorModes) HideCursorAndSetMode(2);
  }
  selection.SetHighlightAll(1);
  view->InvalidateView();
}

// Nothing in this class sets pressPixel, so the box starts at pixel 0,0 unless the derived command
// stores the press there.
void CNcSelectCommand::DrawRubberBox(CDC* pDC) const {
  if (step != 1 || pDC == nullptr) return;
  CPen pen(mousePixel.x < pressPixel.x ? PS_DOT : PS_SOLID, 1, RGB(255, 255, 255));
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(pressPixel.x, pressPixel.y);
  pDC->LineTo(mousePixel.x, pressPixel.y);
  pDC->LineTo(mousePixel.x, mousePixel.y);
  pDC->LineTo(pressPixel.x, mousePixel.y);
  pDC->LineTo(pressPixel.x, pressPixel.y);
  // The old pen goes back before the local one is destroyed, since GDI must not lose a pen still
  // selected.
  pDC->SelectObject(old);
}

int CNcSelectCommand::TakeKeptSelection(const CNcSelectionArray* kept) {
  if (kept == nullptr) return 0;
  SelectIds(*kept);
  return selection.GetCount() > 0 ? 1 : 0;
}

// Adds to what the selection already holds, and Accepts is not asked.
void CNcSelectCommand::SelectIds(const CNcSelectionArray& ids) {
  CAcDbDatabase* db = view->Database();
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) selection.Add(db->FindById(ids[i]));
  selection.SetHighlightAll(1);
}

CNcUndoRecord* CNcSelectCommand::NewRecord() const { return new CNcUndoRecord(document, view); }

// Takes over the record, so callers must not touch it afterwards: it is deleted when empty, owned
// by the undo manager, or deleted after being applied when there is no manager.
void CNcSelectCommand::Commit(CNcUndoRecord* record) const {
  if (record->GetAfterCount() == 0 && record->GetBeforeCount() == 0) {
    delete record;
    return;
  }
  record->Redo();
  if (CNcUndoManager* undo = view->UndoManager()) undo->Add(record);
  else delete record;
}
