/*
 * Measures a growing polyline and keeps a modeless readout up to date. Clicked and typed points
 * both go through AddPoint, which extends points and totalLength, while OnMouseMove only refreshes
 * the live segment from the last point to the cursor. Draw paints the fixed part from points and
 * the live segment from currentPoint.
 */
#include "standalone/commands/inquiry/NcCmdRule.h"

#include "standalone/commands/inquiry/NcDlgRuler.h"
#include "standalone/commands/inquiry/NcInquiryPoint.h"
#include "standalone/model/NcLangStrings.h"

namespace {
constexpr int kMarkPixels = 2;

void Mark(CDC* pDC, const POINT& p) {
  pDC->MoveTo(p.x - kMarkPixels, p.y - kMarkPixels);
  pDC->LineTo(p.x + kMarkPixels, p.y - kMarkPixels);
  pDC->LineTo(p.x + kMarkPixels, p.y + kMarkPixels);
  pDC->LineTo(p.x - kMarkPixels, p.y + kMarkPixels);
  pDC->LineTo(p.x - kMarkPixels, p.y - kMarkPixels);
}
}  // namespace

CNcCmdRule::CNcCmdRule(CNcDoc* pDocument, CNcCommandView* pView) : CNcCommand(pDocument, pView) {
  trackFlag = 1;
  step = 1;
  view->SetPrompt(g_pNcLangStrings->Text(NcText::RulerPoint));
  savedCursorMode = view->SetCursorMode(1);
  CWnd* main = AfxGetMainWnd();
  readout = std::make_unique<CNcDlgRuler>(main);
  // The window is created hidden, so AddPoint only has to show it. Focus then goes back to the
  // main window.
  readout->Create(readout->GetTemplateID(), main);
  readout->ShowWindow(SW_HIDE);
  if (main) main->SetFocus();
}

CNcCmdRule::~CNcCmdRule() {
  // The window has to be destroyed while the dialog object still exists; the unique_ptr frees that
  // object afterwards.
  if (readout && readout->m_hWnd) readout->DestroyWindow();
}

int CNcCmdRule::GetBasePoints(double& x, double& y) {
  if (points.GetSize() == 0) return CNcCommand::GetBasePoints(x, y);
  const CAcGePoint2d& last = points[points.GetSize() - 1];
  x = last.x;
  y = last.y;
  return 1;
}

void CNcCmdRule::Draw(CDC* pDC) {
  if (!pDC || points.GetSize() == 0) return;
  CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
  CPen* old = pDC->SelectObject(&pen);
  for (INT_PTR i = 0; i < points.GetSize(); ++i) Mark(pDC, WorldToView(points[i]));
  pDC->MoveTo(WorldToView(points[0]));
  for (INT_PTR i = 1; i < points.GetSize(); ++i) pDC->LineTo(WorldToView(points[i]).x, WorldToView(points[i]).y);
  const POINT cur = WorldToView(currentPoint);
  Mark(pDC, cur);
  pDC->MoveTo(WorldToView(points[points.GetSize() - 1]));
  pDC->LineTo(cur.x, cur.y);
  // The old pen goes back first, because a pen must not be destroyed while it is selected in a
  // device context.
  pDC->SelectObject(old);
}

void CNcCmdRule::OnMouseMove(UINT, int x, int y) {
  if (step != 1 || points.GetSize() == 0) return;
  currentPoint = ViewToWorld(POINT{x, y});
  const CAcGePoint2d& last = points[points.GetSize() - 1];
  segmentDistance = currentPoint.DistanceTo(last);
  // The total passed here covers fixed segments only; the live one is added when its end point is
  // accepted.
  readout->ShowValues(segmentDistance, totalLength, currentPoint.x - last.x, currentPoint.y - last.y);
  view->InvalidateView();
}

void CNcCmdRule::AddPoint(const CAcGePoint2d& point) {
  NcInquiryAcceptPoint(*this, point);
  double d = 0;
  // Measured before the new point is added, while the last entry is still the previous point. The
  // first point adds 0; (0,0), (3,4), (3,10) give 5, then 6, for a total of 11.
  if (points.GetSize() > 0) d = points[points.GetSize() - 1].DistanceTo(point);
  points.Add(point);
  currentPoint = point;
  view->SetPrompt(g_pNcLangStrings->Text(NcText::RulerPoint));
  totalLength += d;
  segmentDistance = 0;
  readout->ShowWindow(SW_SHOW);
  if (CWnd* parent = readout->GetParent()) parent->SetFocus();
  readout->ShowValues(0, totalLength, 0, 0);
  view->InvalidateView();
}

void CNcCmdRule::OnLButtonDown(UINT, int x, int y) {
  if (step == 1) AddPoint(NcInquiryClickPoint(*this, x, y));
}

int CNcCmdRule::OnCommandText(CString text) {
  CAcGePoint2d point;
  if (step == 1 && NcInquiryTypedPoint(text, point)) AddPoint(point);
  return 1;
}
