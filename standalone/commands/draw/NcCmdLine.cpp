/*
 * Places lines and points one after another until the user ends the command. Both commands commit
 * after each accepted point and stay active, so ending them does not take back what was already
 * stored. LINE keeps the segment under construction in currentEntity and chains each new one to
 * the end of the last.
 */
#include "standalone/commands/draw/NcCmdLine.h"

#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/NcSettings.h"

// ---- LINE ----

CNcCmdLine::CNcCmdLine(CNcDoc* pDocument, CNcCommandView* pView) : CNcDrawCommand(pDocument, pView) {
  currentEntity = new CAcDbLine();
  step = 1;
  ShowPrompt(NcText::LineFirst);
}

CAcDbLine* CNcCmdLine::Segment() { return static_cast<CAcDbLine*>(currentEntity); }

int CNcCmdLine::GetBasePoints(double& x, double& y) {
  if (step != 2) return CNcDrawCommand::GetBasePoints(x, y);
  x = startPoint.x;
  y = startPoint.y;
  return 1;
}

void CNcCmdLine::OnPoint(const CAcGePoint2d& point) {
  if (step == 1) {
    startPoint = endPoint = point;
    Segment()->SetStartPoint(point);
    // A segment of zero length stands in until the mouse moves, so both ends are defined from the
    // start of step 2.
    Segment()->SetEndPoint(point);
    step = 2;
    ShowPrompt(NcText::LineNext);
    return;
  }
  // Each segment is committed at once; the next one starts at its end.
  endPoint = point;
  Segment()->SetEndPoint(point);
  // The order matters: the finished segment is handed over and the pointer cleared before the
  // commit, and only then does a fresh line take its place as the next segment.
  AddNew(currentEntity);
  currentEntity = nullptr;
  CommitNew();
  currentEntity = new CAcDbLine(point, point);
  startPoint = point;
  // Nothing of the new segment is on screen yet, so the next preview must not try to erase an old
  // one.
  firstDraw = 1;
  ShowPrompt(NcText::LineNext);
}

void CNcCmdLine::OnText(const CString& text) {
  if (step == 1) TakeLastPointIfEmpty(text);
  else if (text.IsEmpty()) OnCancel();  // deletes this object; committed segments stay
}

void CNcCmdLine::Draw(CDC* pDC) {
  RedrawRubber(pDC);
}

void CNcCmdLine::DrawRubber(CDC* pDC) {
  // No entity is passed, because the rubber line from the start to the cursor already shows the
  // segment.
  if (step == 2) XorPreview(pDC, {}, true);
}

void CNcCmdLine::OnMouseMove(UINT, int x, int y) {
  if (step != 2) return;
  POINT pixel{x, y};
  endPoint = ViewToWorld(pixel);
  Segment()->SetEndPoint(endPoint);
  cursorPixel = pixel;
  UpdateRubber();
}

int CNcCmdLine::OnMouseWheel(UINT, short, int, int) {
  anchorPixel = WorldToView(GetLastPoint());
  return 1;
}

void CNcCmdLine::OnRButtonDown(UINT, int, int) { EndQuietly(); }

// ---- POINT ----

CNcCmdPoint::CNcCmdPoint(CNcDoc* pDocument, CNcCommandView* pView) : CNcDrawCommand(pDocument, pView) {
  step = 1;
  ShowPrompt(NcText::PointPrompt);
}

int CNcCmdPoint::GetBasePoints(double& x, double& y) {
  x = g_pNcSettings->m_doLastPointX;
  y = g_pNcSettings->m_doLastPointY;
  return 1;
}

void CNcCmdPoint::OnPoint(const CAcGePoint2d& point) {
  AddNew(new CAcDbPoint(point));
  CommitNew();
  // The step stays at 1, so the next click places another point.
  ShowPrompt(NcText::PointPrompt);
}

void CNcCmdPoint::OnRButtonDown(UINT, int, int) {
  CNcCommandView* v = view;
  v->EndCommand();  // deletes this object
}
