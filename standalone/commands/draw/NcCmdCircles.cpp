/*
 * Builds one circle interactively, from clicked points or typed numbers. The shared base keeps the
 * circle in currentEntity; mouse previews and accepted input both write its geometry through
 * SetCircle, and Finish hands it over and ends the command. The step member decides how the next
 * click, text or mouse move is read, so a handler that accepts input sets step before it shows the
 * next prompt. Finish leads to the deletion of the command, so it has to be the last thing a
 * handler does.
 */
#include "standalone/commands/draw/NcCmdCircles.h"

#include "standalone/framework/NcParse.h"
#include "standalone/model/AcGeTolerance.h"

// ---- shared frame ----

CNcCircleCommand::CNcCircleCommand(CNcDoc* pDocument, CNcCommandView* pView, NcText firstPrompt)
    : CNcDrawCommand(pDocument, pView) {
  currentEntity = new CAcDbCircle();
  step = 1;
  ShowPrompt(firstPrompt);
}

void CNcCircleCommand::DrawRubber(CDC* pDC) {
  std::vector<CAcDbEntity*> shown;
  // Until the first SetCircle the entity has no geometry worth showing, so the preview then
  // consists of the rubber line alone.
  if (showCircle) shown.push_back(currentEntity);
  XorPreview(pDC, shown, true);
}

void CNcCircleCommand::SetCircle(const CAcGeCircle2d& circle) {
  Circle()->SetGeCircle(circle);
  showCircle = 1;
}

void CNcCircleCommand::Finish() {
  AddNew(currentEntity);
  // AddNew has taken the entity over; the pointer is cleared so that the command no longer refers
  // to it while it is being torn down.
  currentEntity = nullptr;
  OnDone();  // deletes this object
}

void CNcCircleCommand::PreviewDiameter(const CAcGePoint2d& from, const CAcGePoint2d& mouse) {
  // Two coinciding points give no diameter. Below the tolerance the previous preview circle is
  // simply kept.
  if (from.DistanceTo(mouse) > AcGePointTol()) SetCircle(CAcGeCircle2d(from, mouse));
}

// ---- CIRCLE ----

CNcCmdCircle::CNcCmdCircle(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcCircleCommand(pDocument, pView, NcText::CircleCenter), radius(0) {}

void CNcCmdCircle::OnPoint(const CAcGePoint2d& point) {
  centerPoint = point;
  step = 2;
  ShowPrompt(NcText::CircleRadius);
}

void CNcCmdCircle::TakeRadius(double value) {
  // A circle of no size (or a negative one) is no drawing: refused like CIRCLE2P's equal points,
  // and the step asks again.
  if (value < AcGePointTol()) {
    ShowPrompt(step == 2 ? NcText::CircleRadius : NcText::CircleDiameter);
    return;
  }
  radius = value;
  SetCircle(CAcGeCircle2d(centerPoint, radius));
  Finish();
}

void CNcCmdCircle::OnText(const CString& text) {
  if (step == 1) {
    TakeLastPointIfEmpty(text);
    return;
  }
  if (text.IsEmpty()) {
    // Empty input toggles between steps 2 and 3, so the user can switch as often as wanted; the
    // centre is kept.
    step = step == 2 ? 3 : 2;
    ShowPrompt(step == 2 ? NcText::CircleRadius : NcText::CircleDiameter);
    return;
  }
  double value = 0;
  if (!ParseNumber(text, value)) {  // no number ("nan", a word): the step asks again
    ShowPrompt(step == 2 ? NcText::CircleRadius : NcText::CircleDiameter);
    return;
  }
  work[0] = value;  // the number slot of the work area
  // Both steps end in a radius: typing 10 in step 2 gives radius 10, in step 3 it gives radius 5.
  TakeRadius(step == 2 ? work[0] : work[0] * 0.5);
}

void CNcCmdCircle::OnLButtonDown(UINT nFlags, int x, int y) {
  // Only in the radius step does a click mean a distance; otherwise the base handler gets it, and
  // PointStep lets it count as a point only in step 1.
  if (step != 2) {
    CNcDrawCommand::OnLButtonDown(nFlags, x, y);
    return;
  }
  POINT pixel{x, y};
  // With the centre at (0,0), a click at (3,4) gives radius 5. A click on the centre itself is
  // refused in TakeRadius, and the step stays open.
  TakeRadius(centerPoint.DistanceTo(TakeClickPoint(pixel, true)));
}

void CNcCmdCircle::OnMouseMove(UINT, int x, int y) {
  if (step != 2 && step != 3) return;
  POINT pixel{x, y};
  cursorPixel = pixel;
  radius = centerPoint.DistanceTo(ViewToWorld(pixel));
  SetCircle(CAcGeCircle2d(centerPoint, radius));
  UpdateRubber();
}

void CNcCmdCircle::Draw(CDC* pDC) {
  if (step == 2) RedrawRubber(pDC);
}

void CNcCmdCircle::OnRButtonDown(UINT, int, int) { EndQuietly(); }

// ---- CIRCLE2P ----

CNcCmdCircle2P::CNcCmdCircle2P(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcCircleCommand(pDocument, pView, NcText::Circle2PFirst) {}

void CNcCmdCircle2P::OnPoint(const CAcGePoint2d& point) {
  if (step == 1) {
    firstPoint = point;
    step = 2;
    ShowPrompt(NcText::Circle2PSecond);
    return;
  }
  secondPoint = point;
  // A second point on top of the first is ignored without changing step, so the command goes on
  // waiting for a usable one.
  if (firstPoint.DistanceTo(secondPoint) <= AcGePointTol()) return;
  // The points are the ends of a diameter: (0,0) and (4,0) give centre (2,0) and radius 2.
  SetCircle(CAcGeCircle2d(firstPoint, secondPoint));
  Finish();
}

void CNcCmdCircle2P::OnText(const CString& text) {
  if (step == 1) TakeLastPointIfEmpty(text);
  else if (text.IsEmpty()) OnCancel();  // deletes this object
}

void CNcCmdCircle2P::OnMouseMove(UINT, int x, int y) {
  if (step != 2) return;
  POINT pixel{x, y};
  cursorPixel = pixel;
  PreviewDiameter(firstPoint, ViewToWorld(pixel));
  UpdateRubber();
}

void CNcCmdCircle2P::Draw(CDC* pDC) {
  if (step == 2) RedrawRubber(pDC);
}

// ---- CIRCLE3P ----

CNcCmdCircle3P::CNcCmdCircle3P(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcCircleCommand(pDocument, pView, NcText::Circle3PFirst) {}

void CNcCmdCircle3P::OnPoint(const CAcGePoint2d& point) {
  switch (step) {
    case 1:
      firstPoint = point;
      step = 2;
      ShowPrompt(NcText::Circle3PSecond);
      return;
    case 2:
      secondPoint = point;
      step = 3;
      ShowPrompt(NcText::Circle3PThird);
      return;
    default:
      thirdPoint = point;
      SetCircle(CAcGeCircle2d(firstPoint, secondPoint, thirdPoint));
      Finish();
      return;
  }
}

void CNcCmdCircle3P::OnText(const CString& text) {
  if (step == 1) TakeLastPointIfEmpty(text);
}

void CNcCmdCircle3P::OnMouseMove(UINT, int x, int y) {
  if (step < 2) return;
  POINT pixel{x, y};
  cursorPixel = pixel;
  CAcGePoint2d mouse = ViewToWorld(pixel);
  // One fixed point and the mouse do not determine a three-point circle, so step 2 previews them
  // as a diameter. In step 3 the circle passes through both fixed points and the mouse.
  if (step == 2) PreviewDiameter(firstPoint, mouse);
  else SetCircle(CAcGeCircle2d(firstPoint, secondPoint, mouse));
  UpdateRubber();
}

void CNcCmdCircle3P::Draw(CDC* pDC) {
  if (step >= 2) RedrawRubber(pDC);
}
