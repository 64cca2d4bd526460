/*
 * Collects picked entities and erases them together on a right click, then stays active for
 * another round. A modeless panel decides through Accepts which kinds may be picked, and typed
 * keys are routed away from the command line while it is open. Nothing is changed until the right
 * click, which turns the selection into a single undo record.
 */
#include "standalone/commands/edit/NcCmdErase.h"

#include "standalone/commands/edit/NcDlgEraseFilter.h"
#include "standalone/commands/edit/NcEditPanels.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/NcLangStrings.h"

namespace {
// The kinds the panel filters, in the order they are tested, with the box of each.
struct KindBox {
  const CRuntimeClass* kind;  // null: the 2-axis path and its subclasses
  int box;
};
// The first matching row decides, so the order matters wherever an entity could match more than
// one row.
const KindBox kKinds[] = {
    {RUNTIME_CLASS(CAcDbPoint), kNcErasePoint},         {RUNTIME_CLASS(CAcDbArc), kNcEraseArc},
    {RUNTIME_CLASS(CAcDbLine), kNcEraseLine},           {RUNTIME_CLASS(CAcDbCircle), kNcEraseCircle},
    {RUNTIME_CLASS(CAcDbParabola), kNcEraseParabola},   {RUNTIME_CLASS(CAcDbInvolute), kNcEraseInvolute},
    {RUNTIME_CLASS(CAcDbHyperbola), kNcEraseHyperbola}, {RUNTIME_CLASS(CAcDbArchimedes), kNcEraseArchimedes},
    {RUNTIME_CLASS(CAcDbCycloid), kNcEraseCycloid},     {nullptr, kNcErasePath},
    {RUNTIME_CLASS(CAcDbEllipse), kNcEraseEllipse},
};
}  // namespace

CNcCmdErase::CNcCmdErase(CNcDoc* pDocument, CNcCommandView* pView) : CNcSelectCommand(pDocument, pView) {
  view->SetPrompt(g_pNcLangStrings->Text(NcText::EraseSelect));
  savedCursorMode = view->SetCursorMode(8);
  view->SetKeyRouting(0);
  dialog = std::make_unique<CNcDlgEraseFilter>(this, AfxGetMainWnd());
  dialog->Create(dialog->GetTemplateID(), AfxGetMainWnd());
  dialog->ShowWindow(SW_SHOW);
}

CNcCmdErase::~CNcCmdErase() {
  dialog.reset();
  // Undoes the SetKeyRouting(0) of the constructor, however the command ends.
  view->SetKeyRouting(1);
}

int CNcCmdErase::Accepts(CAcDbEntity* e) {
  // Tested ahead of the table, so these paths are accepted whatever the panel's boxes say.
  if (AcDbIsTaperPath(e) || AcDbIsMultiPassPath(e)) return 1;
  for (const KindBox& k : kKinds) {
    const bool is = k.kind ? e->IsKindOf(k.kind) : AcDbIsPath(e);
    // Once a kind matches, its box alone gives the answer; later rows are not tried. Without a
    // panel the entity is refused.
    if (is) return dialog ? dialog->IsTicked(k.box) : 0;
  }
  return 0;  // gears, racks and any other kind
}

void CNcCmdErase::OnLButtonDown(UINT, int x, int y) {
  pressPixel = POINT{x, y};
  SelectAt(ClickPoint(x, y), true);
}

void CNcCmdErase::OnRButtonDown(UINT, int, int) {
  view->SetCommandLinePrompt(g_pNcLangStrings->Text(NcText::CommandPrompt));
  if (selection.GetCount() == 0) {
    OnCancel();
    return;
  }
  CNcUndoRecord* record = NewRecord();
  for (int i = 0; i < selection.GetCount(); ++i) {
    // Present before and absent after is what makes this an erase. The snapshots must be taken
    // before ClearAll empties the selection.
    record->AddBefore(selection.GetAt(i)->MakeUndoSnapshot(1));
    record->AddAfter(selection.GetAt(i)->MakeUndoSnapshot(0));
  }
  ClearAll();
  Commit(record);
  view->SetPrompt(g_pNcLangStrings->Text(NcText::EraseSelect));
}

void CNcCmdErase::OnKeyDown(UINT nChar, UINT, UINT) {
  // Key 27 is Esc.
  if (nChar == 27) OnCancel();
}
