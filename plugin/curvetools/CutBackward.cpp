// The small element edits of corner clearing: shortening a line or an arc at one end, and
// moving a line's start while its end stays.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/Intersection.h"

namespace {
const char kTooLong[] = "\nCCurveHelper::CutBackward_Line(...)截取长度过大!";
}

bool CCurveHelper::CutBackward_Line(CGeLine2d* line, double length, bool atEnd) {
  if (line == nullptr || line->m_nType != GE_KIND_LINE) return false;
  // A cut equal to the full length is still accepted.
  if (length > line->GetLength()) {
    acutPrintf(kTooLong);
    return false;
  }
  if (!atEnd) line->UpdateTangents();
  if (atEnd)
    line->TrimEndByLength(length);
  else
    line->TrimStartByLength(length);
  return true;
}

// Shortens the arc where the line from (qx, qy) to a guide point on the end tangent crosses it.
// `length` is thus measured along the tangent and not along the arc.
bool CCurveHelper::CutBackward_Line(CGeArc2d* arc, double length, double qx, double qy, bool atEnd) {
  if (arc == nullptr || arc->m_nType != GE_KIND_ARC) return false;
  arc->UpdateTangents();
  // The guide point lies `length` back along the tangent at the cut end.
  AcGePoint2d t;
  if (atEnd) {
    arc->GetEndPoint(t.x, t.y);
    t -= arc->m_vecEndTan * length;
  } else {
    arc->GetStartPoint(t.x, t.y);
    t += arc->m_vecStartTan * length;
  }
  CGeLine2d* guide = NewLine2d(AcGePoint2d(qx, qy), t);
  AcGePoint2d p1, p2;
  const int n = Intersection_ArcLine(p1, p2, arc, guide);
  delete guide;
  if (n != 1 && n != 2) {
    acutPrintf(kTooLong);
    return false;
  }
  // With two crossings, the one nearer the guide point is the cut.
  const AcGePoint2d x = (n == 1 || p1.distanceTo(t) < p2.distanceTo(t)) ? p1 : p2;
  const double angle = std::atan2(x.y - arc->m_ptCenter.y, x.x - arc->m_ptCenter.x);
  if (atEnd)
    arc->SetEndAngle(angle);
  else
    arc->SetStartAngle(angle);
  arc->UpdateTangents();
  return true;
}

void CCurveHelper::MoveLineStart(CGeLine2d* line, double x, double y) {
  if (line == nullptr || line->m_nType != GE_KIND_LINE) return;
  double ex, ey;
  // The end must be read before the start, length and direction are overwritten. With the end at
  // (10, 0) and a new start at (4, 8), the length is 10 and the direction (0.6, -0.8).
  line->GetEndPoint(ex, ey);
  double length = Distance2d(x, y, ex, ey);
  // This direction stays when start and end coincide, where none can be derived.
  AcGeVector2d dir(1.0, 0.0);
  if (length <= 0.00001)
    length = 0.0;
  else
    dir.set((ex - x) / length, (ey - y) / length);
  line->m_ptStart.set(x, y);
  line->m_dLength = length;
  line->m_vecDir = dir;
  line->m_vecStartTan = dir;
  line->m_vecEndTan = dir;
}
