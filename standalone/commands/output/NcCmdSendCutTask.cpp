/*
 * Lists clicked paths in cutting order, draws the links between them and sends them as one task.
 * Start must choose a card before the panel appears; the panel then sets the link mode and starts
 * the sending, which checks clearance before it writes and delivers the file.
 */
#include "standalone/commands/output/NcSendCommands.h"

#include "standalone/model/AcGePath2d.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/NcPathClearance.h"

CNcCmdSendCutTask::CNcCmdSendCutTask(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcSendCommand(pDocument, pView, NcText::JobSelectPath, true),
      panel(this, pView ? pView->MainWindow() : nullptr) {
  writer.SetTemplate(&isoTemplate);
}

CNcCmdSendCutTask::~CNcCmdSendCutTask() {
  if (panel.GetSafeHwnd()) panel.DestroyWindow();
}

int CNcCmdSendCutTask::Start() {
  // Without a card the panel is never created, which is why the destructor tests its handle.
  if (!ChooseCard()) return 0;
  panel.CreateAndShow(view ? view->ViewWindow() : nullptr);
  panel.ShowCount(0);
  return 1;
}

void CNcCmdSendCutTask::OnLButtonDown(UINT, int x, int y) {
  CAcDbPath* path = PickFirst<CAcDbPath>(x, y);
  if (path == nullptr) return;
  path->m_bRapidLink = writer.m_bRapidDefault;
  writer.Toggle(path);
  if (panel.GetSafeHwnd()) panel.ShowCount(writer.GetCount());
  view->InvalidateView();
}

void CNcCmdSendCutTask::Draw(CDC* pDC) {
  if (pDC == nullptr) return;
  // The list is walked once, each path with the one before it.
  POSITION pos = writer.m_listPaths.GetHeadPosition();
  CAcDbPath* before = pos ? writer.m_listPaths.GetNext(pos) : nullptr;
  while (pos) {
    CAcGePath2d& prev = *before->GetGePath();
    CAcDbPath* next = writer.m_listPaths.GetNext(pos);
    // Moved on before the checks below, so a path without a usable point still counts as the
    // predecessor.
    before = next;
    CAcGePoint2d from, to;
    // A closed path ends where it began, so its link leaves from the start point.
    if (!(prev.IsClosed() ? prev.GetStartPoint(from) : prev.GetEndPoint(from))) continue;
    if (!next->GetGePath()->GetStartPoint(to)) continue;
    CPen pen(next->m_bRapidLink ? PS_DOT : PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = pDC->SelectObject(&pen);
    pDC->MoveTo(WorldToView(from));
    pDC->LineTo(WorldToView(to));
    // The pen must be deselected before it is destroyed at the end of this pass.
    pDC->SelectObject(old);
  }
}

void CNcCmdSendCutTask::SetJoinMode(int mode) {
  writer.m_bRapidDefault = mode;
  // The link into a path is kept on that path, so the newest link changes along with the default.
  if (CAcDbPath* last = writer.GetAt(writer.GetCount() - 1)) last->m_bRapidLink = mode;
  if (view) view->InvalidateView();
}

void CNcCmdSendCutTask::SendFromPanel(int merge) {
  writer.m_bContinuousCut = merge;
  SendTask();
  OnDone();
}

void CNcCmdSendCutTask::SendTask() {
  // The list is checked before any file is touched.
  if (!view || writer.GetCount() == 0) return;
  // A path whose wire would cut into its part is named, and nothing is written or handed over.
  if (!NcCheckListedClearance(writer)) return;
  // Delivery depends on the file having been written.
  if (WriteTask([this](LPCTSTR file) { return writer.WriteFile(file); })) DeliverTask();
}
