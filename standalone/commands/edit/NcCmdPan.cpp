/*
 * Pans the view by mouse drags: a press captures the mouse and goes from step 1 to step 2, moves
 * shift the viewport by the pixels since the last one, and the release returns to step 1 for
 * another drag, until a right click cancels.
 */
#include "standalone/commands/edit/NcCmdPan.h"

#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"

CNcCmdPan::CNcCmdPan(CNcDoc* pDocument, CNcCommandView* pView) : CNcCommand(pDocument, pView) {
  if (view == nullptr) return;
  view->SetPrompt(g_pNcLangStrings->Text(NcText::PanPrompt));
  step = 1;
  savedCursorMode = view->SetCursorMode(5);
}

CNcCmdPan::~CNcCmdPan() {
  if (view) view->SetCommandLinePrompt(g_pNcLangStrings->Text(NcText::CommandPrompt));
}

void CNcCmdPan::OnLButtonDown(UINT, int x, int y) {
  if (step != 1) return;
  view->SetCursorMode(6);
  // Capture keeps the moves and the release coming when the pointer leaves the window; otherwise
  // step could stay at 2.
  if (CWnd* w = view->ViewWindow()) w->SetCapture();
  lastPixel = currentPixel = POINT{x, y};
  step = 2;
}

void CNcCmdPan::OnMouseMove(UINT nFlags, int x, int y) {
  if (step != 2 || !(nFlags & MK_LBUTTON)) return;
  currentPixel = POINT{x, y};
  view->Viewport()->Pan(lastPixel, currentPixel);
  lastPixel = currentPixel;
  view->InvalidateView();
}

void CNcCmdPan::OnLButtonUp(UINT, int, int) {
  if (step != 2) return;
  ReleaseCapture();
  view->SetCursorMode(5);
  step = 1;
  view->UpdateAll();
}

void CNcCmdPan::OnRButtonDown(UINT, int, int) {
  ReleaseCapture();
  OnCancel();
}
