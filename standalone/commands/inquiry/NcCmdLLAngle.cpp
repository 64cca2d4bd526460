/*
 * Collects two lines with two clicks and reports the angle between them. Both clicks feed the same
 * selection, where entry 0 is the first line and entry 1 the second, and step tells which click is
 * due. The end points are copied into firstLine and secondLine, and the message is worked out from
 * those copies.
 */
#include "standalone/commands/inquiry/NcCmdLLAngle.h"

#include <cmath>
#include <utility>

#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeIntersect.h"
#include "standalone/model/NcLangStrings.h"

namespace {
constexpr double kPiDegrees = 3.141592653589793;
constexpr double kAngleTol = 0.001;  // degrees
}  // namespace

CString NcTwoLinesMessage(const CAcGeLine2d& first, const CAcGeLine2d& second) {
  CAcGePoint2d s1 = first.StartPoint(), e1 = first.EndPoint();
  const CAcGePoint2d s2 = second.StartPoint(), e2 = second.EndPoint();
  double ix = 0, iy = 0;
  // Start-to-start crossing end-to-end: the lines run opposite ways.
  if (Intersect_SegmentSegment(s1.x, s1.y, s2.x, s2.y, e1.x, e1.y, e2.x, e2.y, ix, iy) > 0) std::swap(s1, e1);
  const CAcGeVector2d d1 = e1 - s1, d2 = e2 - s2;
  // Folds the angle into 0 to 180 degrees, so 270 becomes 90.
  double x = std::fabs(d1.AngleTo(d2)) * 180.0 / kPiDegrees;
  if (x >= 180) x = 360 - x;
  CString msg;
  if (x < kAngleTol) {
    msg = g_pNcLangStrings->Text(NcText::LinesParallel);
  } else if (std::fabs(x - 90) < kAngleTol) {
    msg = g_pNcLangStrings->Text(NcText::LinesPerpendicular);
  } else {
    // Two crossing lines make two angles that add up to 180: with x = 30 the message gets 150
    // first and 30 second, the larger always leading.
    const double other = 180 - x;
    msg.Format(g_pNcLangStrings->Text(NcText::LinesAngles), x > other ? x : other, x > other ? other : x);
  }
  return msg;
}

CNcCmdLLAngle::CNcCmdLLAngle(CNcDoc* pDocument, CNcCommandView* pView) : CNcSelectCommand(pDocument, pView) {
  trackFlag = 0;
  view->SetPrompt(g_pNcLangStrings->Text(NcText::LLAngleFirst));
  savedCursorMode = view->SetCursorMode(8);
  step = 1;
}

// The casts to CAcDbLine in OnLButtonDown rely on this filter.
int CNcCmdLLAngle::Accepts(CAcDbEntity* pEntity) { return pEntity->IsKindOf(RUNTIME_CLASS(CAcDbLine)) ? 1 : 0; }

void CNcCmdLLAngle::OnLButtonDown(UINT, int x, int y) {
  if (!PickAtPoint(ViewToWorld(POINT{x, y}), selection)) return;
  if (step == 1) {
    auto* line = static_cast<CAcDbLine*>(selection.GetAt(0));
    firstLine = CAcGeLine2d(line->GetStart(), line->GetEnd());
    selection.SetHighlightAll(1);
    view->InvalidateView();
    step = 2;
    view->SetPrompt(g_pNcLangStrings->Text(NcText::LLAngleSecond));
    return;
  }
  auto* line = static_cast<CAcDbLine*>(selection.GetAt(1));
  secondLine = CAcGeLine2d(line->GetStart(), line->GetEnd());
  // The highlight is cleared before the message box, which blocks until it is answered.
  Unhighlight();
  view->InvalidateView();
  AfxMessageBox(NcTwoLinesMessage(firstLine, secondLine), MB_OK);
  OnCancel();  // ends (deletes) the command
}

int CNcCmdLLAngle::OnCommandText(CString text) {
  text.Trim();
  if (text.IsEmpty()) OnCancel();  // ends (deletes) the command
  return 1;
}
