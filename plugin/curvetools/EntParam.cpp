// Element parameters and end moves by parameter.
#include "plugin/curvetools/EntParam.h"

#include <algorithm>
#include <cmath>

#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeTol.h"

namespace {
// The counter-clockwise sweep of the stored angles, 0..2π.
double ArcSweep(const CGeArc2d* arc) {
  // An arc from 350 to 10 degrees gives -340, and adding a full turn yields the sweep of 20. Only
  // one turn is corrected in either direction.
  double s = arc->m_dAngle2 - arc->m_dAngle1;
  if (s < 0.0) s += kesgeo::kTwoPi;
  if (s > kesgeo::kTwoPi) s -= kesgeo::kTwoPi;
  return s;
}
}  // namespace

double EntParamAtPoint(CGeEnt2d* e, double x, double y) {
  if (e == nullptr) return 0.0;
  if (e->m_nType == GE_KIND_ARC) {
    CGeArc2d* arc = static_cast<CGeArc2d*>(e);
    const double sweep = ArcSweep(arc);
    if (sweep < 1e-12) return 0.0;
    const double theta = std::atan2(y - arc->m_ptCenter.y, x - arc->m_ptCenter.x);
    const double a1 = arc->m_dAngle1;
    // Angles are stored counter-clockwise, so an arc run clockwise (m_bDir false) starts at its
    // upper angle.
    const double startAngle = arc->m_bDir ? a1 : a1 + sweep;
    double delta = arc->m_bDir ? theta - startAngle : startAngle - theta;
    delta = std::fmod(delta, kesgeo::kTwoPi);
    if (delta < 0.0) delta += kesgeo::kTwoPi;
    // Just before the start (within the tolerance) wraps round to almost a full turn.
    if (delta > sweep) delta = (delta - sweep < kesgeo::kTwoPi - delta) ? sweep : 0.0;
    return delta / sweep;
  }
  const double length = std::fabs(e->GetLength());
  if (length < 1e-12) return 0.0;
  double sx, sy;
  e->GetStartPoint(sx, sy);
  // For other elements the straight distance from the start is used, capped at 1 for points beyond
  // the length.
  return std::min(1.0, kesgeo::Dist(sx, sy, x, y) / length);
}

void EntMoveEndToParam(CGeEnt2d* e, double t) {
  if (e == nullptr) return;
  if (e->m_nType == GE_KIND_ARC) {
    CGeArc2d* arc = static_cast<CGeArc2d*>(e);
    const double sweep = ArcSweep(arc);
    // A clockwise arc ends at m_dAngle1, so that angle moves. For 0 to 90 degrees and t = 0.25 it
    // becomes 67.5, leaving the first quarter, 90 down to 67.5.
    if (arc->m_bDir)
      arc->m_dAngle2 = arc->m_dAngle1 + t * sweep;
    else
      arc->m_dAngle1 = arc->m_dAngle1 + (1.0 - t) * sweep;
    arc->UpdateTangents();
    return;
  }
  double x, y;
  e->GetPtAtParam(x, y, t);
  e->ResetEndPt(x, y);
}

void EntMoveStartToParam(CGeEnt2d* e, double t) {
  if (e == nullptr) return;
  if (e->m_nType == GE_KIND_ARC) {
    CGeArc2d* arc = static_cast<CGeArc2d*>(e);
    const double sweep = ArcSweep(arc);
    const double a1 = arc->m_dAngle1;
    if (arc->m_bDir) {
      arc->m_dAngle1 = a1 + t * sweep;
      // Rewritten from the old start and sweep, so the end stays in place and the angles keep
      // rising.
      arc->m_dAngle2 = a1 + sweep;
    } else {
      arc->m_dAngle2 = a1 + (1.0 - t) * sweep;
    }
    arc->UpdateTangents();
    return;
  }
  double x, y;
  e->GetPtAtParam(x, y, t);
  e->ResetStartPt(x, y);
}

CGeEnt2d* EntSplitAtParam(CGeEnt2d* e, double t) {
  // The copy must come before the first move, since t refers to the whole element. The caller owns
  // it, and e must not be null.
  CGeEnt2d* copy = e->Clone();
  EntMoveEndToParam(e, t);
  EntMoveStartToParam(copy, t);
  return copy;
}
