/*
 * Gives the point commands one way to read a point and one place to record it.
 */
#include "standalone/commands/inquiry/NcInquiryPoint.h"

#include "standalone/framework/NcCommand.h"
#include "standalone/framework/NcParse.h"
#include "standalone/model/NcSettings.h"

CAcGePoint2d NcInquiryClickPoint(CNcCommand& command, int x, int y) {
  double sx = 0, sy = 0;
  if (command.view->GetSnapPoint(sx, sy)) return CAcGePoint2d(sx, sy);
  return command.ViewToWorld(POINT{x, y});
}

int NcInquiryTypedPoint(const CString& text, CAcGePoint2d& point) {
  // Stops at the first parser that succeeds, so the order decides when a text could fit more than
  // one form.
  return ParsePointAbsolute(text, point) || ParsePointPolar(text, point) || ParsePointRelative(text, point);
}

void NcInquiryAcceptPoint(CNcCommand& command, const CAcGePoint2d& point) {
  command.SetLastPoint(point);
  g_pNcSettings->m_doLastPointX = point.x;
  g_pNcSettings->m_doLastPointY = point.y;
}
