/*
 * Turns a click or a typed point into the reference point for later input. Both ways in meet in
 * Take, which stores the point and repaints, and the command then waits for the next one.
 */
#include "standalone/commands/inquiry/NcCmdBasePoint.h"

#include "standalone/commands/inquiry/NcInquiryPoint.h"
#include "standalone/model/NcLangStrings.h"

CNcCmdBasePoint::CNcCmdBasePoint(CNcDoc* pDocument, CNcCommandView* pView) : CNcCommand(pDocument, pView) {
  trackFlag = 1;
  view->SetPrompt(g_pNcLangStrings->Text(NcText::BasePointPrompt));
  savedCursorMode = view->SetCursorMode(2);
}

void CNcCmdBasePoint::Take(const CAcGePoint2d& point) {
  NcInquiryAcceptPoint(*this, point);
  view->InvalidateView();
}

void CNcCmdBasePoint::OnLButtonDown(UINT, int x, int y) { Take(NcInquiryClickPoint(*this, x, y)); }

int CNcCmdBasePoint::OnCommandText(CString text) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) {
    // The object is gone after this call, so no member may be touched before returning.
    OnCancel();  // ends (deletes) the command
    return 1;
  }
  CAcGePoint2d point;
  if (NcInquiryTypedPoint(text, point)) Take(point);
  return 1;
}
