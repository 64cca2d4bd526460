// COffsetEx: sharp corners (rounded by an arc beyond the old corner), the pair-mode corners and
// the recovery of a corner point of the contour before the offset.
#include <cmath>

#include "platform/win/win32.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/geometry/Contiguity.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/GeVector2dEx.h"
#include "plugin/geometry/Intersection.h"
#include "plugin/geometry/offset/OffsetEx.h"

using kesgeo::kTwoPi;

namespace {
constexpr double kGuideLength = 1000.0;
constexpr double kStandInLength = 10.0;

AcGePoint2d Mid(const AcGePoint2d& p, const AcGePoint2d& q) { return AcGePoint2d((p.x + q.x) / 2, (p.y + q.y) / 2); }
AcGePoint2d FootOn(CGeLine2d* l, const AcGePoint2d& p) {
  double fx, fy;
  l->GetPerpFoot(&p.x, &p.y, &fx, &fy);
  return AcGePoint2d(fx, fy);
}
// The normalised half sum of ta and the reversed tb.
CGeVector2dEx BisectorOf(const AcGeVector2d& ta, const AcGeVector2d& tb) {
  CGeVector2dEx a(ta.x, ta.y), nb(-tb.x, -tb.y), w;
  a.Bisector(w, nb);
  return w;
}
const char* SharpRoutineName(bool aArc, bool bArc) {
  if (aArc && bArc) return "ListTrim_Sharp_ArcArc";
  if (aArc) return "ListTrim_Sharp_ArcLine";
  return "ListTrim_Sharp_LineArc";
}
// The arc's saved point at the given saved angle.
AcGePoint2d SavedPoint(const CGeArc2d* a, double t) {
  return AcGePoint2d(a->m_ptSaveCenter.x + a->m_dSaveRadius * std::cos(t),
                     a->m_ptSaveCenter.y + a->m_dSaveRadius * std::sin(t));
}
}  // namespace

void COffsetEx::SharpCorner(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d& c, double d,
                            bool aArc, bool bArc) {
  if (Judge_Contiguous(a, b)) return;
  a->UpdateTangents();
  b->UpdateTangents();
  const CGeVector2dEx ta(a->m_vecEndTan.x, a->m_vecEndTan.y);
  const AcGeVector2d tb = b->m_vecStartTan;
  // 1. The turn of the corner.
  int s = ta.SideOf(tb);
  if (s == 0 && bArc) {
    s = ta.SideOf(static_cast<CGeArc2d*>(b)->m_ptCenter - EntStartPoint(b));
  } else if (s == 0 && aArc) {
    const CGeVector2dEx ntb(-tb.x, -tb.y);
    s = -ntb.SideOf(static_cast<CGeArc2d*>(a)->m_ptCenter - EntEndPoint(a));
  }
  // 2. The bisector, pointing on beyond a corner that nearly turns back.
  const CGeVector2dEx w = BisectorOf(ta, tb);
  // 3. The centre of the rounding arc.
  const AcGePoint2d m = c + w * (d * m_doSharpAngleFactor);
  // 4. Guide lines stand in for arcs.
  CGeLine2d* h1 = aArc ? MakeLineByDir(EntEndPoint(a), ta, kGuideLength, a->m_nID + 1) : nullptr;
  CGeLine2d* h2 = bArc ? MakeLineByDir(EntStartPoint(b), -tb, kGuideLength, a->m_nID + 1) : nullptr;
  CGeLine2d* la = aArc ? h1 : static_cast<CGeLine2d*>(a);
  CGeLine2d* lb = bArc ? h2 : static_cast<CGeLine2d*>(b);
  // 5. The rounding arc's radius and touch points.
  const double radius = (aArc && !bArc) ? lb->GetDistToLine(m.x, m.y) : la->GetDistToLine(m.x, m.y);
  const AcGePoint2d f1 = FootOn(la, m), f2 = FootOn(lb, m);
  // 6. An arc against the turn: the normal corner instead.
  const int f = ta.SideOf(f2 - f1);
  if (s * f == -1) {
    delete h1;
    delete h2;
    if (!aArc && !bArc) {
      a->m_bJoinEnd = 1;
      b->m_bJoinStart = 1;
    }
    NormalCorner(a, b, added);
    return;
  }
  // 7. The rounding arc's direction.
  uint8_t dir = 1;
  if (!aArc && !bArc) {
    dir = f == 1 ? 0 : 1;
  } else if (f == 1) {
    dir = 0;
  } else if (f == 0) {
    CString msg;
    msg.Format("COffsetEx类%s()中求取辅助圆弧的方向发生错误！", SharpRoutineName(aArc, bArc));
    OutputDebugStringA(msg.GetString());
  }
  // 8. Its angles.
  double t1 = std::atan2(f1.y - m.y, f1.x - m.x), t2 = std::atan2(f2.y - m.y, f2.x - m.x);
  if (dir == 0) std::swap(t1, t2);
  if (t1 < 0.0) t1 += kTwoPi;
  if (t2 < 0.0) t2 += kTwoPi;
  if (t2 < t1) t1 -= kTwoPi;
  CGeArc2d* arc = new CGeArc2d();
  arc->m_ptCenter = m;
  arc->m_dRadius = radius;
  arc->m_dAngle1 = t1;
  arc->m_dAngle2 = t2;
  arc->m_bDir = dir;
  arc->UpdateTangents();
  // 9. Trimming and output in the order of travel.
  const int32_t id = a->m_nID;
  if (!aArc && !bArc) {
    a->ResetEndPt(f1.x, f1.y);
    b->ResetStartPt(f2.x, f2.y);
    arc->m_nID = id + 1;
    added.AddTail(arc);
  } else if (!aArc && bArc) {
    a->ResetEndPt(f1.x, f1.y);
    h2->ResetEndPt(f2.x, f2.y);
    h2->Reverse();
    arc->m_nID = id + 1;
    h2->m_nID = id + 2;
    added.AddTail(arc);
    added.AddTail(h2);
  } else if (aArc && !bArc) {
    b->ResetStartPt(f2.x, f2.y);
    h1->ResetEndPt(f1.x, f1.y);
    h1->m_nID = id + 1;
    arc->m_nID = id + 2;
    added.AddTail(h1);
    added.AddTail(arc);
  } else {
    h1->ResetEndPt(f1.x, f1.y);
    h2->ResetEndPt(f2.x, f2.y);
    h2->Reverse();
    h1->m_nID = id + 1;
    arc->m_nID = id + 2;
    h2->m_nID = id + 3;
    added.AddTail(h1);
    added.AddTail(arc);
    added.AddTail(h2);
  }
  m_bSharpArcAdded = 1;
}

void COffsetEx::ListTrim_Sharp_LineLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d& c,
                                        double d) {
  SharpCorner(a, b, added, c, d, false, false);
}
void COffsetEx::ListTrim_Sharp_LineArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d& c,
                                       double d) {
  SharpCorner(a, b, added, c, d, false, true);
}
void COffsetEx::ListTrim_Sharp_ArcLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d& c,
                                       double d) {
  SharpCorner(a, b, added, c, d, true, false);
}
void COffsetEx::ListTrim_Sharp_ArcArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d& c,
                                      double d) {
  SharpCorner(a, b, added, c, d, true, true);
}

// An arc takes part through a line of length 10 along its tangent at the corner, carrying the
// arc's saved point there.
void COffsetEx::PairCorner(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, bool aArc, bool bArc) {
  if (Judge_Contiguous(a, b)) return;
  a->UpdateTangents();
  b->UpdateTangents();
  CGeLine2d standA, standB;
  CGeLine2d* la = static_cast<CGeLine2d*>(a);
  CGeLine2d* lb = static_cast<CGeLine2d*>(b);
  if (aArc) {
    const CGeArc2d* arc = static_cast<CGeArc2d*>(a);
    const AcGeVector2d t = a->m_vecEndTan;
    const AcGePoint2d e = EntEndPoint(a);
    standA.m_ptStart = e - t * kStandInLength;
    standA.m_vecDir = t;
    standA.m_dLength = kStandInLength;
    standA.m_ptSaveEnd = SavedPoint(arc, arc->m_bDir ? arc->m_dSaveAngle2 : arc->m_dSaveAngle1);
    la = &standA;
  }
  if (bArc) {
    const CGeArc2d* arc = static_cast<CGeArc2d*>(b);
    standB.m_ptStart = EntStartPoint(b);
    standB.m_vecDir = b->m_vecStartTan;
    standB.m_dLength = kStandInLength;
    standB.m_ptSaveStart = SavedPoint(arc, arc->m_bDir ? arc->m_dSaveAngle1 : arc->m_dSaveAngle2);
    lb = &standB;
  }
  AcGePoint2d c;
  double d = 0.0;
  CalcPairCorner(la, lb, c, d);
  SharpCorner(a, b, added, c, d, aArc, bArc);
}

void COffsetEx::ListTrim_Pair_LineLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added) {
  PairCorner(a, b, added, false, false);
}
void COffsetEx::ListTrim_Pair_LineArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added) {
  PairCorner(a, b, added, false, true);
}
void COffsetEx::ListTrim_Pair_ArcLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added) {
  PairCorner(a, b, added, true, false);
}
void COffsetEx::ListTrim_Pair_ArcArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added) {
  PairCorner(a, b, added, true, true);
}

void COffsetEx::CalcPairCorner(CGeLine2d* a, CGeLine2d* b, AcGePoint2d& corner, double& d) {
  // 1. The corner before the offset, as saved.
  const AcGePoint2d p1 = a->m_ptSaveEnd, p2 = b->m_ptSaveStart;
  // 2. The offsets applied at the corner; the smaller counts.
  const double d1 = a->GetDistToLine(p1.x, p1.y), d2 = b->GetDistToLine(p2.x, p2.y);
  d = std::fmin(d1, d2);
  // 3. Both lines moved back by it.
  CGeLine2d* ca = static_cast<CGeLine2d*>(a->Clone());
  CGeLine2d* cb = static_cast<CGeLine2d*>(b->Clone());
  Offset_Line(ca, d, Judge_PtSideOfLine(a, p1.x, p1.y));
  Offset_Line(cb, d, Judge_PtSideOfLine(b, p2.x, p2.y));
  // 4. Their crossing projected onto the bisector, or the middle of the gap.
  AcGePoint2d x;
  const int s = Intersection_LineLine_Ent(x, ca, cb);
  if (s == 0 || s == GE_INTERSECT_SAME_CARRIER) {
    corner = Mid(EntEndPoint(ca), EntStartPoint(cb));
  } else {
    const CGeVector2dEx w = BisectorOf(a->m_vecDir, b->m_vecDir);
    const AcGePoint2d m0 = Mid(p1, p2);
    corner = x + w * (m0 - x).dotProduct(w);
  }
  // 5. The clones go.
  delete ca;
  delete cb;
}

// The two elements moved back onto the contour before the offset, then met or intersected.
void COffsetEx::CornerPointOf(CGeEnt2d* a, CGeEnt2d* b, AcGePoint2d& out) {
  CGeEnt2d* ca = a->Clone();
  CGeEnt2d* cb = b->Clone();
  // Moving clones back must not report arcs moved or flipped in this run.
  const uint8_t moved = m_bArcMoved, flipped = m_bArcFlipped;
  for (CGeEnt2d* e : {ca, cb}) {
    if (e->m_nType == GE_KIND_LINE) {
      Offset_Line(e, m_doDistance, -m_nSide);
    } else {
      Offset_Arc(e, m_doDistance, -m_nSide);
    }
  }
  m_bArcMoved = moved;
  m_bArcFlipped = flipped;
  const AcGePoint2d gapMid = Mid(EntEndPoint(ca), EntStartPoint(cb));
  out = gapMid;
  if (!Judge_Contiguous(ca, cb)) {
    AcGePoint2d p1, p2;
    int n = 0;
    const bool aArc = ca->m_nType == GE_KIND_ARC, bArc = cb->m_nType == GE_KIND_ARC;
    if (!aArc && !bArc) {
      n = Intersection_LineLine_Ent(p1, ca, cb);
    } else if (!aArc && bArc) {
      n = Intersection_ArcLine(p1, p2, cb, ca);
    } else if (aArc && !bArc) {
      n = Intersection_ArcLine(p1, p2, ca, cb);
    } else {
      n = Intersection_ArcArc(p1, p2, ca, cb);
    }
    if (n == 1) {
      out = p1;
    } else if (n == 2) {
      const AcGePoint2d s = EntStartPoint(ca);
      out = s.distanceTo(p1) <= s.distanceTo(p2) ? p1 : p2;
    }
  }
  delete ca;
  delete cb;
}

void COffsetEx::CornerPoint_LineLine(CGeEnt2d* a, CGeEnt2d* b, AcGePoint2d& out) { CornerPointOf(a, b, out); }
void COffsetEx::CornerPoint_LineArc(CGeEnt2d* a, CGeEnt2d* b, AcGePoint2d& out) { CornerPointOf(a, b, out); }
void COffsetEx::CornerPoint_ArcLine(CGeEnt2d* a, CGeEnt2d* b, AcGePoint2d& out) { CornerPointOf(a, b, out); }
void COffsetEx::CornerPoint_ArcArc(CGeEnt2d* a, CGeEnt2d* b, AcGePoint2d& out) { CornerPointOf(a, b, out); }
