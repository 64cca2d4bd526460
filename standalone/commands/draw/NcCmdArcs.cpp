/*
 * Builds arcs from clicks, mouse moves and typed answers. Each command is a small state machine on
 * step: OnPoint stores a point and moves on, mouse moves reshape the arc in currentEntity as a
 * preview, and the last answer commits it. Finish hands that arc over and ends the command, so no
 * member may be used after it. The commands about a centre share their mouse handling and differ
 * in how they build the arc, while ARCSER draws its own guide and can commit two arcs instead of
 * the previewed one.
 */
#include "standalone/commands/draw/NcCmdArcs.h"

#include <cmath>

#include "standalone/framework/NcParse.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeTolerance.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// The sagitta range in which ARCSER's mouse shapes the arc.
constexpr double kSerMinHeight = 0.01;
constexpr double kSerMaxHeight = 10000;

// The direction as an angle from 0 up to 2 pi. Straight down, atan2 gives -pi/2, which becomes 3
// pi/2.
double DirectionOf(const CAcGePoint2d& from, const CAcGePoint2d& to) {
  double a = std::atan2(to.y - from.y, to.x - from.x);
  return a < 0 ? a + 2 * kPi : a;
}

// The smallest distance between the points that define an arc.
double PickSeparation() { return AcGeDocTolerance().m_doPickSeparation; }
}  // namespace

// ---- shared frame ----

CNcArcCommand::CNcArcCommand(CNcDoc* pDocument, CNcCommandView* pView, NcText firstPrompt)
    : CNcDrawCommand(pDocument, pView) {
  currentEntity = new CAcDbArc();
  step = 1;
  ShowPrompt(firstPrompt);
}

// Until a mouse move has shaped the arc the list stays empty, so an arc without geometry is not
// drawn.
void CNcArcCommand::DrawRubber(CDC* pDC) {
  std::vector<CAcDbEntity*> shown;
  if (showArc) shown.push_back(currentEntity);
  XorPreview(pDC, shown, true);
}

void CNcArcCommand::OnRButtonDown(UINT, int, int) { EndQuietly(); }

void CNcArcCommand::Finish() {
  AddNew(currentEntity);
  // The entity has been handed to AddNew, so the command lets go of it before it is destroyed.
  currentEntity = nullptr;
  OnDone();  // deletes this object
}

// ---- ARC3P ----

CNcCmdArc3P::CNcCmdArc3P(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcArcCommand(pDocument, pView, NcText::Arc3PFirst) {}

void CNcCmdArc3P::OnPoint(const CAcGePoint2d& point) {
  switch (step) {
    case 1:
      firstPoint = point;
      step = 2;
      ShowPrompt(NcText::Arc3PSecond);
      return;
    case 2:
      secondPoint = point;
      // A second point too close to the first leaves the step and the prompt as they are, and the
      // next click tries again.
      if (firstPoint.DistanceTo(secondPoint) > PickSeparation()) {
        step = 3;
        ShowPrompt(NcText::Arc3PThird);
      }
      return;
    case 3:
      thirdPoint = point;
      if (secondPoint.DistanceTo(thirdPoint) <= PickSeparation()) return;
      {
        CAcGeArc2d arc;
        arc.SetFromThreePoints(firstPoint, secondPoint, thirdPoint);
        Arc()->SetGeArc(arc);
      }
      Finish();
      return;
    default:
      return;
  }
}

void CNcCmdArc3P::Draw(CDC* pDC) {
  if (step >= 2) RedrawRubber(pDC);
}

void CNcCmdArc3P::OnMouseMove(UINT, int x, int y) {
  if (step < 2) return;
  POINT pixel{x, y};
  CAcGePoint2d mouse = ViewToWorld(pixel);
  cursorPixel = pixel;
  if (step == 2) {
    secondPoint = thirdPoint = mouse;
  } else {
    thirdPoint = mouse;
    CAcGeArc2d arc;
    arc.SetFromThreePoints(firstPoint, secondPoint, thirdPoint);
    Arc()->SetGeArc(arc);
    // Set only once the entity holds an arc through the three points, so DrawRubber has something
    // to show.
    showArc = 1;
  }
  UpdateRubber();
}

// ---- arcs about a centre ----

CNcCentreArcCommand::CNcCentreArcCommand(CNcDoc* pDocument, CNcCommandView* pView, NcText firstPrompt)
    : CNcArcCommand(pDocument, pView, firstPrompt), clockwise(1) {}

void CNcCentreArcCommand::Draw(CDC* pDC) {
  if (step >= 2) RedrawRubber(pDC);
}

// In step 2 only the centre follows the mouse. In step 3 the derived class shapes the arc through
// PreviewTo, which must leave the result in the entity before the rubber band is updated.
void CNcCentreArcCommand::OnMouseMove(UINT, int x, int y) {
  if (step < 2) return;
  POINT pixel{x, y};
  cursorPixel = pixel;
  if (step == 2) {
    centerPoint = ViewToWorld(pixel);
  } else {
    PreviewTo(ViewToWorld(pixel));
    showArc = 1;
  }
  UpdateRubber();
}

// ---- ARCSCE ----

CNcCmdArcSCE::CNcCmdArcSCE(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcCentreArcCommand(pDocument, pView, NcText::ArcSceStart) {}

void CNcCmdArcSCE::PreviewTo(const CAcGePoint2d& mouse) {
  endPoint = mouse;
  SetArcToEnd();
}

void CNcCmdArcSCE::SetArcToEnd() {
  CAcGeArc2d arc = Arc()->GetGeArc();
  // Works on a copy and stores it only on success, so an end point that gives no arc leaves the
  // entity as it was.
  if (arc.SetFromStartCenterEnd(startPoint, centerPoint, endPoint, clockwise)) Arc()->SetGeArc(arc);
}

void CNcCmdArcSCE::OnPoint(const CAcGePoint2d& point) {
  switch (step) {
    case 1:
      startPoint = point;
      step = 2;
      ShowPrompt(NcText::ArcSceCenter);
      return;
    case 2:
      centerPoint = point;
      step = 3;
      ShowPrompt(NcText::ArcSceEnd);
      return;
    case 3:
      endPoint = point;
      SetArcToEnd();
      Finish();
      return;
    default:
      return;
  }
}

// The arc is rebuilt at once with the last end point, which in this step follows the mouse, so the
// flipped direction shows without a further move.
void CNcCmdArcSCE::OnText(const CString&) {
  if (step != 3) return;
  clockwise = clockwise ? 0 : 1;
  SetArcToEnd();
  view->InvalidateView();
}

// ---- start, centre and angle ----

CNcCmdArcSCA::CNcCmdArcSCA(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcCentreArcCommand(pDocument, pView, NcText::ArcScaStart), sweepAngle(kPi / 2) {}

void CNcCmdArcSCA::PreviewTo(const CAcGePoint2d& mouse) { SetArc(DirectionOf(centerPoint, mouse)); }

// The radius comes from the start point alone. The end is only a direction, so the distance of the
// mouse or click from the centre does not matter.
void CNcCmdArcSCA::SetArc(double endAngle) {
  double r = centerPoint.DistanceTo(startPoint);
  Arc()->SetGeArc(CAcGeArc2d(centerPoint, r, DirectionOf(centerPoint, startPoint), endAngle, clockwise));
}

void CNcCmdArcSCA::OnPoint(const CAcGePoint2d& point) {
  if (step == 1) {
    startPoint = point;
    step = 2;
    ShowPrompt(NcText::ArcScaCenter);
    return;
  }
  centerPoint = point;
  // A centre on the start point would give no radius and no start direction, so step 2 goes on
  // until the two are far enough apart.
  if (centerPoint.DistanceTo(startPoint) > PickSeparation()) {
    step = 3;
    ShowPrompt(NcText::ArcScaAngle);
  }
}

void CNcCmdArcSCA::OnText(const CString& text) {
  if (step != 3) return;
  double degrees = 0;
  if (!ParseNumber(text, degrees)) {
    clockwise = clockwise ? 0 : 1;
    return;
  }
  sweepAngle = degrees * kPi / 180.0;
  // The sweep is taken off the start direction, as clockwise angles decrease. With the start at 0
  // and 90 typed, the end angle is -pi/2, a quarter turn clockwise.
  SetArc(DirectionOf(centerPoint, startPoint) - sweepAngle);
  Finish();
}

// PointStep is false in the angle step, so the click is handled here: it fixes the end direction
// and commits the arc.
void CNcCmdArcSCA::OnLButtonDown(UINT nFlags, int x, int y) {
  if (step != 3) {
    CNcDrawCommand::OnLButtonDown(nFlags, x, y);
    return;
  }
  POINT pixel{x, y};
  CAcGePoint2d point = TakeClickPoint(pixel, true);
  SetArc(DirectionOf(centerPoint, point));
  Finish();
}

void CNcCmdArcSCA::Draw(CDC* pDC) {
  CNcDrawCommand::Draw(pDC);
  CNcCentreArcCommand::Draw(pDC);
}

// ---- ARCSER ----

CNcCmdArcSER::CNcCmdArcSER(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcArcCommand(pDocument, pView, NcText::ArcSerStart), radius(0), counterClockwise(1) {}

void CNcCmdArcSER::ShowRadiusPrompt() {
  ShowPrompt(counterClockwise ? NcText::ArcSerRadiusCcw : NcText::ArcSerRadiusCw);
}

void CNcCmdArcSER::OnPoint(const CAcGePoint2d& point) {
  if (step == 1) {
    startPoint = point;
    step = 2;
    ShowPrompt(NcText::ArcSerEnd);
    return;
  }
  endPoint = point;
  POINT s = WorldToView(startPoint), e = WorldToView(endPoint);
  // Until the mouse moves in the radius step, the guide line runs from the start point to the
  // middle of the chord.
  anchorPixel = POINT{(s.x + e.x) / 2, (s.y + e.y) / 2};
  cursorPixel = s;
  // The chord must have a length before step 3, because both ArcFromMouse and OnText divide by it.
  if (startPoint.DistanceTo(endPoint) > PickSeparation()) {
    step = 3;
    ShowRadiusPrompt();
  }
}

int CNcCmdArcSER::ArcFromMouse(const CAcGePoint2d& mouse) {
  const double h = mouse.DistanceTo(ClosestPointOnSegment(startPoint, endPoint, mouse));
  if (h < kSerMinHeight || h > kSerMaxHeight) return 0;
  // The bulge is the height over half the chord: chord 10 and height 5 give 1, a half circle, and
  // height 2 gives 0.4. The height has no sign, so the direction alone decides the side of the
  // arc, whichever side the mouse is on.
  double bulge = 2 * h / startPoint.DistanceTo(endPoint);
  if (!counterClockwise) bulge = -bulge;
  CAcGeArc2d arc;
  arc.SetFromStartEndBulge(startPoint, endPoint, bulge);
  Arc()->SetGeArc(arc);
  return 1;
}

void CNcCmdArcSER::OnText(const CString& text) {
  if (step != 3) return;
  double value = 0;
  if (!ParseNumber(text, value)) {
    counterClockwise = counterClockwise ? 0 : 1;
    ShowRadiusPrompt();
    return;
  }
  radius = value;
  // While the message box is open, step 4 keeps OnText and the mouse from reshaping the arc. A
  // refused radius goes back to step 3.
  step = 4;
  const double c = startPoint.DistanceTo(endPoint);
  // The squared distance from the chord's middle to the centre. It is negative when the radius is
  // shorter than half the chord: chord 10 and radius 4 give 16 - 25 = -9.
  const double e = radius * radius - c * c / 4;
  if (e < 0) {
    AfxMessageBox(g_pNcLangStrings->Text(NcText::ArcSerRadiusError), MB_OK);
    step = 3;
    ShowRadiusPrompt();
    return;
  }
  // The arc of at most half a turn, then the one of at least half a turn, both in the current direction.
  const double sign = counterClockwise ? 1 : -1;
  // Chord 6 and radius 5 give e = 16 and heights of 1 and 9, so the bulges are 1/3 and 3.
  for (double bulge : {(radius - std::sqrt(e)) * 2 / c, (radius + std::sqrt(e)) * 2 / c}) {
    CAcGeArc2d arc;
    arc.SetFromStartEndBulge(startPoint, endPoint, sign * bulge);
    auto* entity = new CAcDbArc();
    entity->SetGeArc(arc);
    AddNew(entity);
  }
  // The preview arc is not one of the two committed, so it is deleted here and Finish is not used.
  delete currentEntity;
  currentEntity = nullptr;
  OnDone();  // deletes this object
}

void CNcCmdArcSER::OnLButtonDown(UINT nFlags, int x, int y) {
  if (step != 3) {
    CNcDrawCommand::OnLButtonDown(nFlags, x, y);
    return;
  }
  POINT pixel{x, y};
  // A click outside the height range makes no arc, and the command stays in the radius step.
  if (ArcFromMouse(TakeClickPoint(pixel, true))) Finish();
}

void CNcCmdArcSER::OnMouseMove(UINT, int x, int y) {
  POINT pixel{x, y};
  cursorPixel = pixel;
  if (step == 2) anchorPixel = WorldToView(startPoint);
  // Outside the height range the radius and the centre mark keep their last values while the line
  // still follows the cursor.
  if (step != 3 || !ArcFromMouse(ViewToWorld(pixel))) return;
  radius = Arc()->GetGeArc().GetRadius();
  anchorPixel = WorldToView(Arc()->GetGeArc().Center());
  showArc = 1;
}

void CNcCmdArcSER::Draw(CDC* pDC) {
  CAcDbEntity* arc = currentEntity;
  // The entity is hidden from the base drawing for this one call and must be put back before any
  // return, or the command would lose it.
  if (!showArc) currentEntity = nullptr;  // nothing previewed yet
  CNcDrawCommand::Draw(pDC);
  currentEntity = arc;
  if (step < 2 || !pDC) return;
  CPen pen(PS_SOLID, 1, RGB(255, 255, 0));
  CPen* oldPen = pDC->SelectObject(&pen);
  pDC->MoveTo(cursorPixel);
  pDC->LineTo(anchorPixel);
  if (step == 3) {
    const int x = anchorPixel.x, y = anchorPixel.y;
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    // GDI leaves out the right and bottom edge and the last pixel of a line, so the uneven offsets
    // centre the circle and the cross on the anchor.
    pDC->Ellipse(x - 4, y - 4, x + 5, y + 5);
    pDC->MoveTo(x - 5, y);
    pDC->LineTo(x + 6, y);
    pDC->MoveTo(x, y - 5);
    pDC->LineTo(x, y + 6);
    CString text;
    text.Format("%.3f", radius);
    pDC->SetTextColor(RGB(255, 255, 0));
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(x, y, text, text.GetLength());
    if (oldBrush) pDC->SelectObject(oldBrush);
  }
  // The old pen goes back before the local one is destroyed, as a pen must not be deleted while
  // selected.
  pDC->SelectObject(oldPen);
}
