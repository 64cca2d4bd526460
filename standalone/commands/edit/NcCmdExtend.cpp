/*
 * Stretches or shortens a line or arc by dragging one end of a work copy. The first click picks
 * the curve and makes the copy; each later press chooses the nearer end, and mouse moves with the
 * button down shift it. The original geometry stays untouched as the reference until a right click
 * commits.
 */
#include "standalone/commands/edit/NcCmdExtend.h"

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/NcLangStrings.h"

CNcCmdExtend::CNcCmdExtend(CNcDoc* pDocument, CNcCommandView* pView) : CNcSelectCommand(pDocument, pView) {
  view->SetPrompt(g_pNcLangStrings->Text(NcText::ExtendCurve));
  savedCursorMode = view->SetCursorMode(9);
  step = 0;
  trackFlag = 0;
}

void CNcCmdExtend::Draw(CDC*) {
  if (step != 1) return;
  for (int i = 0; i < workList.GetCount(); ++i) workList.GetAt(i)->Draw(view->Viewport());
}

void CNcCmdExtend::OnLButtonDown(UINT, int x, int y) {
  const CAcGePoint2d p = ClickPoint(x, y);
  if (step == 0) {
    if (!PickAtPoint(p, selection)) return;
    CAcDbEntity* e = selection.GetAt(0);
    if (!e->IsKindOf(RUNTIME_CLASS(CAcDbLine)) && !e->IsKindOf(RUNTIME_CLASS(CAcDbArc))) {
      ClearAll();
      return;
    }
    e->SetHighlight(1);
    CAcDbEntity* copy = e->Clone();
    copy->SetHighlight(1);
    workList.Add(copy);
    workCurve = static_cast<CAcDbCurve*>(copy)->GetGeCurve();
    pickedCurve = static_cast<CAcDbCurve*>(e)->GetGeCurve();
    step = 1;
    // The press that picks the curve must not drag it, so movement is ignored until the button has
    // been let go once.
    released = 0;
    view->InvalidateView();
    view->SetPrompt(g_pNcLangStrings->Text(NcText::ExtendPoint));
    return;
  }
  CAcGePoint2d s, e;
  workCurve->GetStartPoint(s);
  workCurve->GetEndPoint(e);
  // The end nearer the press is moved. On a line from (0,0) to (10,0), pressing at (2,1) picks the
  // start; a tie picks the end.
  moveStart = e.DistanceTo(p) > s.DistanceTo(p) ? 1 : 0;
}

void CNcCmdExtend::OnLButtonUp(UINT, int, int) { released = 1; }

void CNcCmdExtend::OnMouseMove(UINT nFlags, int x, int y) {
  mousePixel = POINT{x, y};
  if (step != 1 || !released || !(nFlags & MK_LBUTTON)) return;
  dragPoint = ClickPoint(x, y);
  if (auto* line = dynamic_cast<CAcGeLine2d*>(workCurve)) {
    // Projecting on the picked curve, not on the changing copy, keeps the line's direction from
    // drifting. A drag to (-3,4) on that line puts the start at (-3,0).
    const CAcGePoint2d foot = CAcGePoint2d::ProjectOnLine(dragPoint, *pickedCurve);
    if (moveStart) line->SetStartPoint(foot);
    else line->SetEndPoint(foot);
  } else if (auto* arc = dynamic_cast<CAcGeArc2d*>(workCurve)) {
    if (moveStart) arc->SetStartAngleFromPoint(dragPoint);
    else arc->SetEndAngleFromPoint(dragPoint);
  }
  workCurve->UpdateExtents();
  view->InvalidateView();
}

void CNcCmdExtend::OnRButtonDown(UINT, int, int) {
  // Both pointers refer to geometry owned elsewhere, so they are dropped before the commit.
  workCurve = pickedCurve = nullptr;
  OnDone();
}
