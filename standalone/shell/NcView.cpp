/*
 * Connects the drawing window to the running command. Mouse input updates the view cursor and the
 * coordinate readout, passes through ortho, snap and polar tracking in SnapMouse where a position
 * is being picked, and then reaches currentCommand; without a command, left clicks go to
 * idleSelect. The view owns currentCommand, and EndCommand may delete it during a handler, so it
 * has to be tested again after each call into it. OnDraw paints the whole scene off-screen, and
 * many of the small methods forward a command's requests to the document, the application or the
 * taper windows.
 */
#include "standalone/shell/NcView.h"

#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/shell/NcApp.h"
#include "standalone/shell/NcDoc.h"
#include "standalone/shell/NcEditCommand.h"
#include "standalone/shell/NcMainFrame.h"
#include "standalone/shell/frame/NcMemDC.h"
#include "standalone/shell/frame/NcTestCpuDlg.h"

IMPLEMENT_DYNCREATE(CNcView, CView)

BEGIN_MESSAGE_MAP(CNcView, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
  ON_WM_SETCURSOR()
  ON_WM_KEYDOWN()
  ON_COMMAND_RANGE(kNcFirstCommandId, kNcLastCommandId, OnCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(kNcFirstCommandId, kNcLastCommandId, OnUpdateCommandRange)
  ON_COMMAND(kNcTestCpuMenuItem, OnTestCpu)
END_MESSAGE_MAP()

CNcView::CNcView() : idleSelect(this) {
  if (CNcApp* app = NcGetApp()) app->view = this;
}

CNcView::~CNcView() {
  delete currentCommand;
  currentCommand = nullptr;
  // The registration is withdrawn only if it still names this view, so a view created later keeps
  // its own.
  if (CNcApp* app = NcGetApp(); app && app->view == this) app->view = nullptr;
}

CNcDoc* CNcView::GetNcDocument() const { return dynamic_cast<CNcDoc*>(m_pDocument); }

BOOL CNcView::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the view's painting from running over its child windows.
  cs.style |= WS_CLIPCHILDREN;
  return CView::PreCreateWindow(cs);
}

int CNcView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CView::OnCreate(lpcs) == -1) return -1;
  // After a successful CreateHidden the dialog is registered as current and lives until OnDestroy
  // deletes it. If creation fails, it is deleted here and none is registered.
  auto* view3D = new CNcDlgView3D;
  if (view3D->CreateHidden(this)) {
    CNcDlgView3D::SetCurrent(view3D);
  } else {
    delete view3D;
  }
  // Both taper windows are created hidden and shown later by ShowTaperWindows. The readout belongs
  // to the engine window, so it is null whenever that one is, and the methods using them test for
  // this.
  taperEngineWindow = CNcWndConic3D::CreatePreview(this);
  taperReadoutWindow = taperEngineWindow ? taperEngineWindow->GetBar() : nullptr;
  if (taperEngineWindow) taperEngineWindow->ShowWindow(SW_HIDE);
  if (taperReadoutWindow) taperReadoutWindow->ShowWindow(SW_HIDE);
  return 0;
}

void CNcView::OnDestroy() {
  CView::OnDestroy();
  // The current pointer is cleared before the dialog is destroyed, so a lookup during its
  // destruction finds none. The taper pointers are likewise nulled before DestroyPreview.
  if (CNcDlgView3D* view3D = CNcDlgView3D::Current()) {
    CNcDlgView3D::SetCurrent(nullptr);
    view3D->DestroyWindow();
    delete view3D;
  }
  taperEngineWindow = nullptr;
  taperReadoutWindow = nullptr;
  CNcWndConic3D::DestroyPreview();
  idleSelect.Clear();
}

void CNcView::ShowTaperWindows() {
  if (!taperEngineWindow || !taperReadoutWindow) return;
  // The engine window takes the upper right quarter and the readout sits at its lower left. For a
  // client area of 1000 by 800, left is 503, top is -3 and half is 400: the engine is 497 by 403,
  // and the readout starts at (506, 362) and ends 2 pixels above the middle.
  const int left = clientRect.left + clientRect.Width() / 2 + 3, top = clientRect.top - 3;
  const int half = clientRect.top + clientRect.Height() / 2;
  taperEngineWindow->MoveWindow(left, top, clientRect.right - left, half - top);
  taperReadoutWindow->MoveWindow(left + 3, half - 2 - 36, 300, 36);
  taperEngineWindow->ShowWindow(SW_SHOW);
  taperReadoutWindow->ShowWindow(SW_SHOW);
}

void CNcView::HideTaperWindows() {
  if (!taperEngineWindow || !taperReadoutWindow) return;
  // Contours are dropped on hiding, so the next showing does not start with those of the previous
  // command.
  taperEngineWindow->ClearContours();
  taperEngineWindow->ShowWindow(SW_HIDE);
  taperReadoutWindow->ShowWindow(SW_HIDE);
}

void CNcView::OnSize(UINT, int cx, int cy) {
  clientRect = CRect(0, 0, cx, cy);
  CNcDoc* doc = GetNcDocument();
  if (doc) {
    // The viewport must know the new size before the opened drawing is fitted to it.
    doc->viewport->OnSize(clientRect);
    doc->FitOpenedView();
    doc->UpdateAll();
  }
  clientWidth = cx;
  clientHeight = cy;
}

void CNcView::OnDraw(CDC* pTarget) {
  // Composed off-screen and copied when memDC goes; without a memory context nothing more is
  // drawn (the target then shows "Memory Error!").
  CNcMemDC memDC(pTarget);
  if (!memDC.IsValid()) return;
  CDC* pDC = &memDC;
  CNcDoc* doc = GetNcDocument();
  CRect rc;
  GetClientRect(&rc);
  if (doc) doc->EndOpenedView();
  // The viewport borrows the memory DC for this paint. It must be reset to null before returning,
  // because memDC is destroyed at the end of the function.
  if (doc) doc->viewport->SetDC(pDC);
  pDC->FillSolidRect(&rc, RGB(0, 0, 0));
  // The order is the stacking: each step paints over the earlier ones, so the snap marker lies
  // above the drawing and the command's own graphics.
  axesIcon.Draw(pDC, clientRect);
  if (doc) scaleBar.Draw(pDC, clientRect, *doc->viewport);
  if (doc) doc->DrawAll(pDC);
  if (currentCommand) currentCommand->Draw(pDC);
  else idleSelect.Draw(pDC);
  snapEngine.Draw(pDC);
  if (doc) DrawLastPoint(pDC, *doc->viewport);
  if (doc) doc->viewport->SetDC(nullptr);
}

// The reference point of relative input: a red cross 5 pixels each way, drawn over everything.
void CNcView::DrawLastPoint(CDC* pDC, const CNcViewport& viewport) {
  POINT p{};
  // The point is stored in world coordinates and converted at each paint, so the cross moves with
  // the drawing but keeps its pixel size at any zoom.
  viewport.WorldToScreen(CAcGePoint2d(g_pNcSettings->m_doLastPointX, g_pNcSettings->m_doLastPointY), p);
  CPen pen(PS_SOLID, 3, RGB(255, 0, 0));
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(p.x - 5, p.y);
  pDC->LineTo(p.x + 5, p.y);
  pDC->MoveTo(p.x, p.y - 5);
  pDC->LineTo(p.x, p.y + 5);
  pDC->SelectObject(old);
}

// ---- what a command reaches ----

void CNcView::EndCommand() {
  snapEngine.ClearFound();
  if (currentCommand) {
    CNcCommand* cmd = currentCommand;
    currentCommand = nullptr;
    delete cmd;
  } else {
    idleSelect.Clear();
  }
}

void CNcView::UpdateAll() {
  if (CNcDoc* doc = GetNcDocument()) doc->UpdateAll();
}

int CNcView::SetCursorMode(int mode) { return viewCursor.SetMode(mode); }

void CNcView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  viewCursor.LoadCursors();
}

BOOL CNcView::OnSetCursor(CWnd*, UINT, UINT) {
  viewCursor.ApplyCursor();
  return TRUE;
}

void CNcView::SnapMouse(POINT& pixel) {
  CNcDoc* doc = GetNcDocument();
  // Without a document or a tracking command the scene holds zeros or nulls, and the search then
  // just clears the last result.
  NcSnapScene scene{Database(), Viewport(), doc ? doc->osnapOn : 0,
                    currentCommand && currentCommand->GetTrackFlag() ? 1 : 0};
  double x = 0, y = 0;
  if (doc && currentCommand && currentCommand->GetBasePoints(x, y)) {
    // Ortho runs first and gets the caller's pixel, so snap, tracking and afterwards the command
    // all use the position it leaves. Tracking comes last because it needs to know whether the
    // snap found a point.
    ortho.Apply(doc->orthoOn, *doc->viewport, CAcGePoint2d(x, y), pixel);
    snapEngine.SnapFrom(scene, CAcGePoint2d(x, y), pixel);
    if (doc->polarOn) polarTracker.Track(scene, CAcGePoint2d(x, y), pixel, snapEngine.foundKind != 0);
  } else {
    snapEngine.Snap(scene, pixel);
  }
}

CAcDbDatabase* CNcView::Database() {
  CNcDoc* doc = GetNcDocument();
  return doc ? &doc->database : nullptr;
}

CNcViewport* CNcView::Viewport() {
  CNcDoc* doc = GetNcDocument();
  return doc ? doc->viewport : nullptr;
}

void CNcView::SetPrompt(const CString& text) {
  if (CNcApp* app = NcGetApp()) app->SetPrompt(text);
}

void CNcView::AppendToPrompt(const CString& text) {
  CNcApp* app = NcGetApp();
  if (app && app->commandLine) app->commandLine->AppendToPrompt(text);
}

void CNcView::SetCommandLinePrompt(const CString& text) {
  CNcApp* app = NcGetApp();
  if (app && app->commandLine) app->commandLine->SetPrompt(text);
}

CNcUndoManager* CNcView::UndoManager() {
  CNcDoc* doc = GetNcDocument();
  return doc ? &doc->undoManager : nullptr;
}

void CNcView::SetKeyRouting(int on) { g_nKeyRoutingOn = on; }

void CNcView::SavePrompt() {
  if (CNcApp* app = NcGetApp()) app->SavePrompt();
}

void CNcView::RestorePrompt() {
  if (CNcApp* app = NcGetApp()) app->RestorePrompt();
}

CWnd* CNcView::MainWindow() {
  CNcApp* app = NcGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

void CNcView::MinimiseMainWindow() {
  if (CWnd* main = MainWindow()) main->ShowWindow(SW_MINIMIZE);
}

void CNcView::SetConicHeight(double height) {
  if (taperEngineWindow) taperEngineWindow->SetWorkpieceHeight(height);
}

// Returns 0 without offering anything when the taper window is missing or the curve is not a path.
int CNcView::OfferConicContour(CAcDbCurve* path, bool upper) {
  auto* p = dynamic_cast<CAcDbPath*>(path);
  if (!taperEngineWindow || !p) return 0;
  return upper ? taperEngineWindow->SetUpperContour(p) : taperEngineWindow->SetLowerContour(p);
}

void CNcView::EnsureVisible(const CAcGePoint2d& point) {
  if (CNcDoc* doc = GetNcDocument()) doc->EnsureVisible(point);
}

CWnd* CNcView::CommandLine() {
  CNcApp* app = NcGetApp();
  return app ? app->commandLine : nullptr;
}

// ---- mouse, wheel and keys ----

void CNcView::ShowCoordinates(bool always) {
  CNcDoc* doc = GetNcDocument();
  auto* frame = dynamic_cast<CNcMainFrame*>(GetParentFrame());
  if (frame && doc && (always || doc->coordinateReadout)) frame->UpdateCoordinates();
}

void CNcView::OnMouseMove(UINT nFlags, CPoint point) {
  // The cursor is tracked before SnapMouse, so the readout follows the mouse itself and not the
  // adjusted position.
  viewCursor.TrackMouse(Viewport(), point);
  ShowCoordinates(false);
  if (!currentCommand) return;
  SnapMouse(point);
  // Compared with the marker of the previous move: when it appears, shifts or vanishes, the view
  // must be repainted even for a command that draws itself.
  bool markerMoved = snapEngine.markerX != lastMarkerX || snapEngine.markerY != lastMarkerY;
  lastMarkerX = snapEngine.markerX;
  lastMarkerY = snapEngine.markerY;
  currentCommand->OnMouseMove(nFlags, point.x, point.y);
  // The command is tested again because its handler may have ended it. Invalidate(FALSE) skips
  // erasing, since OnDraw fills the whole background anyway.
  if (currentCommand && (markerMoved || !currentCommand->IsSelfDrawing())) Invalidate(FALSE);
}

void CNcView::OnLButtonDown(UINT nFlags, CPoint point) {
  SetFocus();
  viewCursor.TrackMouse(Viewport(), point);
  ShowCoordinates(true);
  if (currentCommand) {
    SnapMouse(point);
    // Reset after the search has used the mode and before the command runs, so a mode set by the
    // command's handler stays for the next pick. The point already found is kept.
    snapEngine.SetMode(0);  // a one-shot snap mode serves one pick
    currentCommand->OnLButtonDown(nFlags, point.x, point.y);
  } else {
    idleSelect.OnLButtonDown(nFlags, point.x, point.y);
  }
}

void CNcView::OnLButtonUp(UINT nFlags, CPoint point) {
  if (currentCommand) currentCommand->OnLButtonUp(nFlags, point.x, point.y);
}

void CNcView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (currentCommand) currentCommand->OnLButtonDblClk(nFlags, point.x, point.y);
  else idleSelect.OnLButtonDblClk(nFlags, point.x, point.y);
}

// A right click is snapped like a left one but leaves the one-shot mode in place. A lastCommandId
// of 0 means there is nothing to repeat.
void CNcView::OnRButtonDown(UINT nFlags, CPoint point) {
  if (currentCommand) {
    SnapMouse(point);
    currentCommand->OnRButtonDown(nFlags, point.x, point.y);
  } else if (lastCommandId != 0) {
    OnCommandRange((UINT)lastCommandId);  // the last command again
  }
}

void CNcView::OnRButtonUp(UINT nFlags, CPoint point) {
  if (currentCommand) currentCommand->OnRButtonUp(nFlags, point.x, point.y);
}

void CNcView::OnRButtonDblClk(UINT nFlags, CPoint point) {
  if (currentCommand) currentCommand->OnRButtonDblClk(nFlags, point.x, point.y);
}

void CNcView::ZoomAbout(bool in, POINT cursor) {
  CNcDoc* doc = GetNcDocument();
  if (!doc) return;
  if (in) doc->viewport->ZoomIn(cursor);
  else doc->viewport->ZoomOut(cursor);
}

BOOL CNcView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  ScreenToClient(&pt);  // the wheel reports screen coordinates
  // The zoom comes before the command's handler, so the command already works with the new scale.
  // A zero delta still reaches the command but causes no zoom or repaint.
  if (zDelta < 0) ZoomAbout(false, pt);
  else if (zDelta > 0) ZoomAbout(true, pt);
  if (currentCommand) currentCommand->OnMouseWheel(nFlags, zDelta, pt.x, pt.y);
  if (zDelta != 0) {
    if (CNcDoc* doc = GetNcDocument()) doc->UpdateAll();
    Invalidate(FALSE);
  }
  return TRUE;
}

// Keys go to the running command alone; without one they are dropped here and not passed to the
// base class.
void CNcView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (currentCommand) currentCommand->OnKeyDown(nChar, nRepCnt, nFlags);
}
