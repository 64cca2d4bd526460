/*
 * Scales copies of the picked curves about a base point while a panel stays open beside the
 * drawing. The constructor opens the panel and clicks fill the selection; PrepareWork copies it
 * into the work list, which OnDone scales and commits. PrepareWork must therefore run before
 * OnDone, or there is nothing to scale.
 */
#include "standalone/commands/edit/NcCmdScale.h"

#include "standalone/commands/edit/NcDlgScale.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcGeCurve2d.h"
#include "standalone/model/NcLangStrings.h"

CNcCmdScale::CNcCmdScale(CNcDoc* pDocument, CNcCommandView* pView) : CNcSelectCommand(pDocument, pView) {
  aperture = 2;
  view->SetPrompt(g_pNcLangStrings->Text(NcText::ScalePrompt));
  savedCursorMode = view->SetCursorMode(2);
  dialog = std::make_unique<CNcDlgScale>(this, AfxGetMainWnd());
  dialog->Create(dialog->GetTemplateID(), AfxGetMainWnd());
  dialog->ShowWindow(SW_SHOW);
  view->SetKeyRouting(0);
}

CNcCmdScale::~CNcCmdScale() {
  // The panel holds a pointer to this command, so it goes first, while the command is still whole.
  dialog.reset();
  view->SetKeyRouting(1);
}

void CNcCmdScale::OnLButtonDown(UINT, int x, int y) {
  pressPixel = POINT{x, y};
  if (step == 0 || step == 1) SelectAt(ClickPoint(x, y), false);
}

void CNcCmdScale::OnRButtonDown(UINT, int, int) {
  view->SetCommandLinePrompt(g_pNcLangStrings->Text(NcText::CommandPrompt));
  if (step == 0 && selection.GetCount() > 0) {
    step = 2;
    trackFlag = 1;
  }
}

int CNcCmdScale::PrepareWork() {
  selection.CloneAllInto(workList);
  return workList.GetCount() > 0 ? 1 : 0;
}

// Each curve weighs the same whatever its length: a line from (0, 0) to (10, 0) gives (5, 0), a
// circle about (1, 4) gives its centre, and the mean is (3, 2). Without a curve, centre is left
// untouched, so OnDone keeps the base point already set.
int CNcCmdScale::ShapesCentre(CAcGePoint2d& centre) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int i = 0; i < workList.GetCount(); ++i) {
    CAcDbEntity* e = workList.GetAt(i);
    if (!e->IsKindOf(RUNTIME_CLASS(CAcDbCurve))) continue;
    auto* curve = static_cast<CAcDbCurve*>(e);
    CAcGePoint2d p;
    if (e->IsKindOf(RUNTIME_CLASS(CAcDbCircle))) {
      p = static_cast<CAcDbCircle*>(e)->GetGeCircle().Center();
    } else {
      double t0 = 0, t1 = 0;
      curve->GetStartParam(t0);
      curve->GetEndParam(t1);
      if (e->IsKindOf(RUNTIME_CLASS(CAcDbArc))) {
        // The mean of start, middle and end lies inside the bulge: a half circle of radius 3 over
        // the origin gives (0, 1).
        CAcGePoint2d a, b, c;
        curve->GetPointAtParam(t0, a);
        curve->GetPointAtParam((t0 + t1) / 2, b);
        curve->GetPointAtParam(t1, c);
        p = CAcGePoint2d((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3);
      } else {
        curve->GetPointAtParam((t0 + t1) / 2, p);
      }
    }
    sx += p.x;
    sy += p.y;
    ++n;
  }
  if (n == 0) return 0;
  centre = CAcGePoint2d(sx / n, sy / n);
  return 1;
}

int CNcCmdScale::OnDone() {
  CAcGePoint2d base(baseX, baseY);
  if (centreOnShapes) ShapesCentre(base);
  baseX = base.x;
  baseY = base.y;
  for (int i = 0; i < workList.GetCount(); ++i) {
    CAcDbEntity* e = workList.GetAt(i);
    if (!e->IsKindOf(RUNTIME_CLASS(CAcDbCurve))) continue;
    if (CAcGeCurve2d* g = static_cast<CAcDbCurve*>(e)->GetGeCurve()) g->ScaleBy(baseX, baseY, factor);
  }
  return CNcSelectCommand::OnDone();  // the replacing commit, then the end
}
