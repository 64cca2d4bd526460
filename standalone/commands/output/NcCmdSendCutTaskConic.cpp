#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/path/AcDbPathConic.h"

namespace {
// The conic preview's side of the command: its workpiece height and its two contours.
void PreviewSetHeight(double height) { (void)height; }
int PreviewOffer(CAcDbPathConic* path, bool asTop) {
  (void)path;
  (void)asTop;
  return 0;
}
}  // namespace

CNcCmdSendCutTaskConic::CNcCmdSendCutTaskConic(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcSendCommand(pDocument, pView, NcText::JobSelectPath, true),
      panel(this, pView ? pView->MainWindow() : nullptr) {
  PreviewSetHeight(panel.m_doHeight);
}

CNcCmdSendCutTaskConic::~CNcCmdSendCutTaskConic() {
  if (panel.GetSafeHwnd()) panel.DestroyWindow();
}

int CNcCmdSendCutTaskConic::Start() {
  panel.CreateAndShow(view ? view->ViewWindow() : nullptr);
  return 1;
}

void CNcCmdSendCutTaskConic::OnLButtonDown(UINT, int x, int y) {
  CAcDbPathConic* path = PickFirst<CAcDbPathConic>(x, y);
  if (path == nullptr || !panel.GetSafeHwnd()) return;
  bool taken = false;
  if (panel.BottomChecked() && PreviewOffer(path, false) == 1) {
    bottom = path;
    taken = true;
  } else if (panel.TopChecked() && PreviewOffer(path, true) == 1) {
    top = path;
    taken = true;
  }
  if (taken) panel.SwapSurfaces();
  view->InvalidateView();
}

void CNcCmdSendCutTaskConic::SetWorkpieceHeight(double height) { PreviewSetHeight(height); }

void CNcCmdSendCutTaskConic::SendFromPanel() {
  SendTask();
  OnDone();
}
