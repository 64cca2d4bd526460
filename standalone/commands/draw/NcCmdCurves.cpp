/*
 * Creates curves either from two clicked corners or from a modal dialog. The ellipse command
 * tracks a rectangle with an inverting preview and, on the second corner, stores two half ellipses
 * that share one centre and one pair of axes. The dialog commands have no point steps: Start runs
 * the dialog and then ends the command, which deletes the object.
 */
#include "standalone/commands/draw/NcCmdCurves.h"

#include <cmath>

#include "standalone/commands/draw/NcDlgDrawCurves.h"
#include "standalone/commands/draw/NcDlgText.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcLangStrings.h"

// ---- ELLIPSE ----

CNcCmdEllipse::CNcCmdEllipse(CNcDoc* pDocument, CNcCommandView* pView) : CNcDrawCommand(pDocument, pView) {
  currentEntity = new CAcDbEllipse();
  step = 1;
  firstDraw = 1;
  ShowPrompt(NcText::EllipseFirst);
}

void CNcCmdEllipse::Draw(CDC* pDC) {
  if (step != 0) RedrawRubber(pDC);
}

void CNcCmdEllipse::DrawRubber(CDC* pDC) {
  if (!pDC) return;
  // R2_NOT inverts the pixels, so drawing the same outline twice restores the screen. The old
  // outline is therefore drawn again from the erase corners before the new one, and firstDraw
  // skips that when nothing has been drawn yet.
  int oldRop = pDC->SetROP2(R2_NOT);
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  auto outline = [&](const CAcGePoint2d& a, const CAcGePoint2d& b) {
    POINT p = WorldToView(a), q = WorldToView(b);
    pDC->Ellipse(p.x, p.y, q.x, q.y);
  };
  if (!firstDraw) outline(eraseCorner1, eraseCorner2);
  outline(firstCorner, secondCorner);
  eraseCorner1 = firstCorner;
  eraseCorner2 = secondCorner;
  firstDraw = 0;
  if (oldBrush) pDC->SelectObject(oldBrush);
  pDC->SetROP2(oldRop);
}

void CNcCmdEllipse::OnMouseMove(UINT, int x, int y) {
  if (step != 2) return;
  POINT pixel{x, y};
  secondCorner = ViewToWorld(pixel);
  UpdateRubber();
}

void CNcCmdEllipse::OnPoint(const CAcGePoint2d& point) {
  if (step == 1) {
    firstCorner = point;
    // Both corners start equal, so a redraw before the first mouse move shows an empty outline
    // instead of using an unset corner.
    secondCorner = firstCorner;
    step = 2;
    ShowPrompt(NcText::EllipseSecond);
    return;
  }
  secondCorner = point;
  CAcGeParamEllipse curve;
  curve.SetRotation(0.0);
  // Corners (0,0) and (10,4) give centre (5,2) and half axes 5 and 2. The absolute values below
  // make the order of the two clicks irrelevant.
  curve.SetOrigin(CAcGePoint2d((firstCorner.x + secondCorner.x) / 2, (firstCorner.y + secondCorner.y) / 2));
  curve.m_doA = std::fabs(secondCorner.x - firstCorner.x) / 2;
  curve.m_doB = std::fabs(secondCorner.y - firstCorner.y) / 2;
  curve.SetRange(0.0, kAcGePi);
  curve.UpdateExtents();
  auto* first = static_cast<CAcDbEllipse*>(currentEntity);
  first->SetGeEllipse(curve);
  // The same curve is used again for the second half, so the halves meet at parameters 0 and pi.
  // The extents are recomputed after each change of range, because a half covers a different box.
  curve.SetRange(kAcGePi, kAcGe2Pi);
  curve.UpdateExtents();
  auto* second = new CAcDbEllipse();
  second->SetGeEllipse(curve);
  // From here the first half is held by the local pointer and passed to AddNew, so the command
  // must not keep it as its own.
  currentEntity = nullptr;
  AddNew(first);
  AddNew(second);
  OnDone();  // deletes this object
}

void CNcCmdEllipse::OnText(const CString& text) {
  if (step == 1) TakeLastPointIfEmpty(text);
  else if (step == 2 && text.IsEmpty()) OnCancel();  // deletes this object
}

// ---- the dialog commands ----

CNcDialogCommand::CNcDialogCommand(CNcDoc* pDocument, CNcCommandView* pView) : CNcDrawCommand(pDocument, pView) {
  if (view) view->SetCursorMode(savedCursorMode);
}

CNcCmdParabola::CNcCmdParabola(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcCurveDialogCommand(pDocument, pView) {
  Start();
}

CNcCmdHyperbola::CNcCmdHyperbola(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcCurveDialogCommand(pDocument, pView) {
  Start();
}

CNcCmdText::CNcCmdText(CNcDoc* pDocument, CNcCommandView* pView) : CNcDialogCommand(pDocument, pView) { step = 0; }

int CNcCmdText::Start() {
  {
    // The inner block destroys the dialog, which was built from this command's document and view,
    // before OnCancel deletes the command.
    CNcDlgText dlg(g_pNcLangStrings->TemplateOf(kNcTextDialogZh, kNcTextDialogEn), document, view, view->ViewWindow());
    dlg.DoModal();
  }
  return OnCancel();  // deletes this object
}
