/*
 * Turns a tooth outline from a dialog into drawing entities. Run opens the dialog and passes the
 * result to AddOutline, which collects the new entities in an undo record; nothing reaches the
 * drawing until the destructor applies that record. The command object must therefore be destroyed
 * for the insertion to take place.
 */
#include "standalone/commands/draw/NcCmdGear.h"

#include "standalone/commands/draw/NcDlgGear.h"
#include "standalone/framework/NcCommandView.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbGear.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/NcViewport.h"

namespace {
// A new entity for an outline curve; null for a kind that has none.
CAcDbEntity* EntityOf(CAcGeCurve2d* curve) {
  // The runtime class selects the entity type, and the casts below rely on that check. The caller
  // receives a new object and has to pass it on.
  if (curve->IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) {
    auto* arc = new CAcDbArc();
    arc->SetGeArc(*static_cast<CAcGeArc2d*>(curve));
    return arc;
  }
  if (curve->IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) {
    CAcGePoint2d s, e;
    curve->GetStartPoint(s);
    curve->GetEndPoint(e);
    return new CAcDbLine(s, e);
  }
  if (curve->IsKindOf(RUNTIME_CLASS(CAcGeParamInvolute))) {
    auto* involute = new CAcDbInvolute();
    involute->SetGeInvolute(*static_cast<CAcGeParamInvolute*>(curve));
    return involute;
  }
  return nullptr;
}
}  // namespace

CNcGearInsert::CNcGearInsert(CNcDoc* pDocument, CNcCommandView* pView)
    : view(pView), record(new CNcUndoRecord(pDocument, pView)) {}

CNcGearInsert::~CNcGearInsert() {
  if (record->GetAfterCount() == 0) return;
  record->ApplyAfterPlain();
  // Ownership of the record moves to the undo manager. Without a manager it stays in the
  // unique_ptr and is freed with this object.
  if (CNcUndoManager* undo = view ? view->UndoManager() : nullptr) undo->Add(record.release());
}

void CNcGearInsert::AddOutline(const CAcGeToothOutline2d& outline) {
  const CNcViewport* vp = view ? view->Viewport() : nullptr;
  const auto& curves = outline.Curves();
  // GetNext returns the current curve and advances pos, so the loop header needs no step of its
  // own.
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
    CAcDbEntity* e = EntityOf(curves.GetNext(pos));
    if (!e) break;
    // Without a viewport the entity keeps its default colour.
    if (vp) e->m_nColor = vp->m_nCurrentColor;
    record->AddCreated(e);
  }
}

void CNcCmdGear::Run() {
  CNcDlgGear dlg(view ? view->Viewport() : nullptr, view ? view->ViewWindow() : nullptr);
  if (dlg.DoModal() != IDOK || !dlg.GetGearEntity()) return;
  AddOutline(dlg.GetGearEntity()->GetGear());
}

void CNcCmdGearRack::Run() {
  CNcDlgGearRack dlg(view ? view->ViewWindow() : nullptr);
  if (dlg.DoModal() != IDOK || !dlg.GetRack()) return;
  AddOutline(*dlg.GetRack());
}
