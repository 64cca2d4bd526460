/*
 * Each clicked conic path is offered to the view's preview as the bottom or top contour, as the
 * panel's choice has it, and once one is taken the panel flips to the other surface. The
 * destructor takes down both panel and preview.
 */
#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/path/AcDbPathConic.h"

CNcCmdSendCutTaskConic::CNcCmdSendCutTaskConic(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcSendCommand(pDocument, pView, NcText::JobSelectPath, true),
      panel(this, pView ? pView->MainWindow() : nullptr) {
  if (view) view->SetConicHeight(panel.m_doHeight);
}

CNcCmdSendCutTaskConic::~CNcCmdSendCutTaskConic() {
  if (panel.GetSafeHwnd()) panel.DestroyWindow();
  if (view) view->HideConicPreview();
}

int CNcCmdSendCutTaskConic::Start() {
  panel.CreateAndShow(view ? view->ViewWindow() : nullptr);
  return 1;
}

void CNcCmdSendCutTaskConic::OnLButtonDown(UINT, int x, int y) {
  CAcDbPathConic* path = PickFirst<CAcDbPathConic>(x, y);
  // A non-null path implies a view, since PickFirst returns null without one, so view is used
  // unchecked below.
  if (path == nullptr || !panel.GetSafeHwnd()) return;
  bool taken = false;
  if (panel.BottomChecked() && view->OfferConicContour(path, false) == 1) {
    bottom = path;
    taken = true;
  } else if (panel.TopChecked() && view->OfferConicContour(path, true) == 1) {
    top = path;
    taken = true;
  }
  if (taken) panel.SwapSurfaces();
  view->InvalidateView();
}

void CNcCmdSendCutTaskConic::SetWorkpieceHeight(double height) {
  if (view) view->SetConicHeight(height);
}

void CNcCmdSendCutTaskConic::SendFromPanel() {
  SendTask();
  OnDone();
}
