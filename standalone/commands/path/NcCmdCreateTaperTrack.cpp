/*
 * Turns a picked path or taper track into an editable copy whose sync points follow the user's
 * clicks. While step is 0 a click goes to PickSource, which makes workTrack; after that clicks go
 * to EditAt, and the panel's ticks decide what they do. Until OnDone the drawing's own entity is
 * untouched but for the marker flag of a picked track. OnDone swaps source and copy through one
 * undo record, while OnCancel restores the flag and leaves the copy to the destructor.
 */
#include "standalone/commands/path/NcCmdCreateTaperTrack.h"

#include <cstdlib>

#include "standalone/framework/NcUndo.h"
#include "standalone/commands/path/NcDlgSyncPoint.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPathConic.h"

namespace {
constexpr int kPickPixels = 3;  // a click must lie this near the track
}

CNcCmdCreateTaperTrack::CNcCmdCreateTaperTrack(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcSelectCommand(pDocument, pView) {
  view->SetPrompt(g_pNcLangStrings->Text(NcText::TaperTrackSelect));
  step = 0;
  savedCursorMode = view->SetCursorMode(8);
  view->InvalidateView();
  view->SetKeyRouting(0);
  // The panel object exists from here on, but its window is created by PickSource once there is
  // something to edit.
  dialog = std::make_unique<CNcDlgSyncPoint>(this, AfxGetMainWnd());
}

CNcCmdCreateTaperTrack::~CNcCmdCreateTaperTrack() {
  dialog.reset();
  delete workTrack;
  view->SetKeyRouting(1);
}

void CNcCmdCreateTaperTrack::Draw(CDC*) {
  if (workTrack) workTrack->Draw(view->Viewport());
}

void CNcCmdCreateTaperTrack::OnMouseMove(UINT, int x, int y) {
  // Until PickSource has created the window there are no ticks to read. With no box ticked,
  // editMode keeps its last value.
  if (dialog && dialog->m_hWnd) {
    if (dialog->IsTicked(kNcSyncDelete)) editMode = 0;
    else if (dialog->IsTicked(kNcSyncInsert)) editMode = 1;
    else if (dialog->IsTicked(kNcSyncEdit)) editMode = 0;
  }
  mouse = POINT{x, y};
}

void CNcCmdCreateTaperTrack::OnLButtonDown(UINT, int x, int y) {
  const CAcGePoint2d p = ClickPoint(x, y);
  if (step == 0) PickSource(p);
  else EditAt(p, POINT{x, y});
}

void CNcCmdCreateTaperTrack::PickSource(const CAcGePoint2d& at) {
  CAcDbEntityArray picked;
  view->Database()->PickAt(at, kPickPixels, picked);
  // A taper process track is itself a path: it is looked for first.
  for (INT_PTR i = 0; i < picked.GetSize() && !sourceTrack; ++i)
    if (picked[i]->IsKindOf(RUNTIME_CLASS(CAcDbPathConic))) sourceTrack = static_cast<CAcDbPathConic*>(picked[i]);
  // Runs only when no track was hit, so a track wins over a plain path under the same click, and
  // at most one of the two sources is set.
  for (INT_PTR i = 0; i < picked.GetSize() && !sourceTrack && !sourcePath; ++i)
    if (picked[i]->IsKindOf(RUNTIME_CLASS(CAcDbPath))) sourcePath = static_cast<CAcDbPath*>(picked[i]);
  if (sourceTrack) {
    workTrack = new CAcDbPathConic(*sourceTrack);
    sourceTrack->m_bShowMarkers = 0;  // hidden while its copy is edited
  } else if (sourcePath) {
    workTrack = new CAcDbPathConic(*sourcePath);
  } else {
    // With nothing usable under the click step stays 0, and the next click tries again.
    return;
  }
  step = 1;
  view->InvalidateView();
  dialog->Create(CNcDlgSyncPoint::TemplateId(), AfxGetMainWnd());
  dialog->ShowWindow(SW_SHOW);
  view->SetCursorMode(1);
}

void CNcCmdCreateTaperTrack::EditAt(const CAcGePoint2d& at, POINT pixel) {
  double t = 0;
  CAcGePoint2d onTrack;
  if (!workTrack->GetGePath()->GetParamAtPoint(at, t) || !workTrack->GetGePath()->GetPointAtParam(t, onTrack)) return;
  const POINT screen = WorldToView(onTrack);
  // The click is compared with its point on the track in pixels, so the reach is the same at any
  // zoom. Each axis is tested alone: 3 across and 3 down passes, 4 across and 0 down does not.
  if (std::abs(screen.x - pixel.x) > kPickPixels || std::abs(screen.y - pixel.y) > kPickPixels) return;
  if (dialog->IsTicked(kNcSyncDelete)) {
    workTrack->RemoveSyncPointInView(t, *view->Viewport());
    view->InvalidateView();
  } else if (dialog->IsTicked(kNcSyncInsert)) {
    workTrack->AddSyncPoint(t);
    view->InvalidateView();
  } else if (dialog->IsTicked(kNcSyncEdit)) {
    workTrack->AddSyncPoint(t);
  }
}

int CNcCmdCreateTaperTrack::OnDone() {
  if (!workTrack) return 1;
  CAcDbEntity* source = sourceTrack ? static_cast<CAcDbEntity*>(sourceTrack) : sourcePath;
  if (sourceTrack) sourceTrack->m_bShowMarkers = 1;  // its state before the change, as it is restored
  workTrack->m_nId = view->Database()->NewId();
  CNcUndoRecord* record = NewRecord();
  // The flags mirror each other: the source is there before and gone after, the work track the
  // other way round, so undo and redo swap the two.
  record->AddBefore(source->MakeUndoSnapshot(1));
  record->AddAfter(source->MakeUndoSnapshot(0));
  record->AddBefore(workTrack->MakeUndoSnapshot(0));
  record->AddAfter(workTrack->MakeUndoSnapshot(1));
  // Dropped before the commit, which takes the source out of the drawing.
  sourceTrack = nullptr;
  sourcePath = nullptr;
  Commit(record);
  view->InvalidateView();
  return CNcCommand::OnDone();
}

int CNcCmdCreateTaperTrack::OnCancel() {
  if (sourceTrack) sourceTrack->m_bShowMarkers = 1;
  return CNcSelectCommand::OnCancel();
}
