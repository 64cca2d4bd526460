// CAcDbPath4AxisHelper: element chains broken at points along them, where a point lies on an
// element, the closed test of a curve chain and whole circles rebuilt at chosen fractions.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"

namespace {
// The angle of the point about the arc's centre brought into the arc's range.
double AngleInArc(const CGeArc2d* arc, double x, double y) {
  // atan2 gives -pi to pi while the arc's angles may lie a turn off, so one turn is taken off or
  // added. On an arc from 3.0 to 4.0 a point at 3.5 comes in as -2.783 and leaves as 3.5. The 1e-6
  // slack keeps a point at either end from jumping a turn. A point in the arc's gap comes out
  // above angle 2.
  double a = std::atan2(y - arc->m_ptCenter.y, x - arc->m_ptCenter.x);
  if (a > arc->m_dAngle2 + 1e-6) a -= kesgeo::kTwoPi;
  if (a < arc->m_dAngle1 - 1e-6) a += kesgeo::kTwoPi;
  return a;
}

// Moves the end (atEnd) or the start of the element to the point, keeping the other end.
void MoveEndTo(CGeEnt2d* e, const AcGePoint2d& pt, bool atEnd) {
  if (e->m_nType == GE_KIND_ARC) {
    CGeArc2d* arc = static_cast<CGeArc2d*>(e);
    // Centre and radius stay as they are, so a point slightly off the circle only gives its
    // direction; the new end lies on the circle.
    const double a = AngleInArc(arc, pt.x, pt.y);
    // Counter-clockwise travel ends at angle 2, clockwise travel at angle 1.
    if ((arc->m_bDir != 0) == atEnd)
      arc->m_dAngle2 = a;
    else
      arc->m_dAngle1 = a;
    arc->UpdateTangents();
    return;
  }
  if (e->m_nType == GE_KIND_LINE) {
    // Both ends are read before SetPoints rewrites the line, since the end that stays has to be
    // handed back to it.
    double sx, sy, ex, ey;
    e->GetStartPoint(sx, sy);
    e->GetEndPoint(ex, ey);
    CGeLine2d* line = static_cast<CGeLine2d*>(e);
    if (atEnd)
      line->SetPoints(sx, sy, pt.x, pt.y);
    else
      line->SetPoints(pt.x, pt.y, ex, ey);
  } else if (atEnd) {
    e->SetEndPt(pt.x, pt.y);
  } else {
    e->SetStartPt(pt.x, pt.y);
  }
  e->UpdateTangents();
}
}  // namespace

double CAcDbPath4AxisHelper::GetDist2d(const AcGePoint2d& a, const AcGePoint2d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

double CAcDbPath4AxisHelper::GetDist3d(const AcGePoint3d& a, const AcGePoint3d& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The points are compared index by index, so the same two points in swapped order do not count as
// the same pair.
bool CAcDbPath4AxisHelper::IsSamePoint3dPair(const AcGePoint3d a[2], const AcGePoint3d b[2]) {
  return GetDist3d(a[1], b[1]) <= 0.0001 && GetDist3d(a[0], b[0]) <= 0.0001;
}

// False for no element, for a point off it and for a point at its end, so a caller walking along
// the points can take false as the sign to stop at this element.
bool CAcDbPath4AxisHelper::IsPtBeforeEntEnd(CGeEnt2d* e, const AcGePoint2d& pt) {
  if (e == nullptr || !e->IsPtOnEnt(pt.x, pt.y)) return false;
  if (e->m_nType == GE_KIND_LINE) {
    double ex, ey;
    e->GetEndPoint(ex, ey);
    return std::hypot(pt.x - ex, pt.y - ey) > 0.001;
  }
  if (e->m_nType == GE_KIND_ARC) {
    const CGeArc2d* arc = static_cast<CGeArc2d*>(e);
    const double a = AngleInArc(arc, pt.x, pt.y);
    const double end = arc->m_bDir ? arc->m_dAngle2 : arc->m_dAngle1;
    // The arc's tolerance is an angle, 0.1 degree, so its length grows with the radius: about
    // 0.017 at radius 10 and 0.17 at radius 100, against the fixed 0.001 of a line.
    return std::fabs(a - end) > 0.00174533;
  }
  return true;
}

// The element itself is cut back to the first point, and the rest goes into pieces, which the
// caller then owns. The points must come in the order of travel. A line from 0 to 10 with points 3
// and 7 becomes 0 to 3, with pieces 3 to 7 and 7 to 10.
void CAcDbPath4AxisHelper::BreakEntAtPoints(CGeEnt2d* e, CPoint2dPtrList& points, CGeEnt2dList& pieces) {
  if (e == nullptr || points.IsEmpty()) return;
  // The copy is made before the first cut, because each piece needs the original end, which the
  // element is about to lose.
  CGeEnt2d* whole = e->Clone();
  CGeEnt2d* current = e;
  for (POSITION pos = points.GetHeadPosition(); pos != nullptr;) {
    const AcGePoint2d pt = *points.GetNext(pos);
    MoveEndTo(current, pt, true);
    CGeEnt2d* piece = whole->Clone();
    MoveEndTo(piece, pt, false);
    pieces.AddTail(piece);
    current = piece;
  }
  delete whole;
}

void CAcDbPath4AxisHelper::Calc_BreakEntByPyList(CGeEnt2dList& chain, CPoint2dPtrList& points) {
  if (chain.IsEmpty() || points.IsEmpty()) return;
  if (points.GetCount() < chain.GetCount()) AfxMessageBox(kTaperBreakFewPoints, MB_OK);
  POSITION ppos = points.GetHeadPosition();
  CPoint2dPtrList collected(10);
  for (POSITION epos = chain.GetHeadPosition(); epos != nullptr && ppos != nullptr;) {
    // GetNext moves epos past the element, so its own position is kept for the insertion. The
    // pieces go in before epos and are therefore not visited and broken again.
    POSITION at = epos;
    CGeEnt2d* e = chain.GetNext(epos);
    AcGePoint2d* pt = points.GetNext(ppos);
    while (pt != nullptr && IsPtBeforeEntEnd(e, *pt)) {
      collected.AddTail(pt);
      pt = ppos != nullptr ? points.GetNext(ppos) : nullptr;
    }
    // The first point not before the end is the element's end.
    CGeEnt2dList pieces(10);
    BreakEntAtPoints(e, collected, pieces);
    POSITION after = at;
    while (!pieces.IsEmpty()) after = chain.InsertAfter(after, pieces.RemoveHead());
    // The collected pointers still belong to the points list, so they are only dropped here, not
    // deleted.
    collected.RemoveAll();
    // The points ran out before this element's end was reached; the elements after it stay whole.
    if (pt == nullptr) break;
  }
}

// The return value tells whether the test could be made, and closed holds its answer. A true flag
// means the curve is travelled as drawn, so the start of travel is its start point, otherwise its
// end point; a null flag counts as false. The distance is taken in space, so a difference in
// height also leaves the chain open.
bool CAcDbPath4AxisHelper::IsCurveChainClosed(bool& closed, const CCurvePtrList& curves, const CBoolPtrList& flags) {
  closed = false;
  if (curves.IsEmpty() || curves.GetCount() != flags.GetCount()) return false;
  AcDbCurve* first = curves.GetHead();
  AcDbCurve* last = curves.GetTail();
  const bool* f1 = flags.GetHead();
  const bool* f2 = flags.GetTail();
  if (first == nullptr || last == nullptr) return false;
  AcGePoint3d a, b;
  if (f1 != nullptr && *f1)
    first->getStartPoint(a);
  else
    first->getEndPoint(a);
  if (f2 != nullptr && *f2)
    last->getEndPoint(b);
  else
    last->getStartPoint(b);
  closed = a.distanceTo(b) <= 0.001;
  return true;
}

// The code is 0 for off the element, 1 for the start of travel, 2 for between and 3 for the end.
// The ends are tested first, so a point within 0.0001 of one is not reported as between. An
// element marked as a point gives 3.
bool CAcDbPath4AxisHelper::Judge_PtOnEnt(double x, double y, CGeEnt2d* e, int& code) {
  code = 0;
  if (e == nullptr) return false;
  double sx, sy, ex, ey;
  e->GetStartPoint(sx, sy);
  e->GetEndPoint(ex, ey);
  if (e->m_bIsPoint) {
    if (std::hypot(x - sx, y - sy) > 0.0001) return false;
    code = 3;
    return true;
  }
  if (e->m_nType == GE_KIND_LINE) {
    if (std::hypot(x - sx, y - sy) <= 0.0001) {
      code = 1;
    } else if (std::hypot(x - ex, y - ey) <= 0.0001) {
      code = 3;
    } else if (static_cast<CGeLine2d*>(e)->GetDistToLine(x, y) <= 0.0001 && e->IsPtOnEnt(x, y)) {
      code = 2;
    } else {
      return false;
    }
    return true;
  }
  if (e->m_nType != GE_KIND_ARC) return false;
  const CGeArc2d* arc = static_cast<CGeArc2d*>(e);
  if (std::hypot(x - sx, y - sy) <= 0.0001) {
    code = 1;
    return true;
  }
  if (std::hypot(x - ex, y - ey) <= 0.0001) {
    code = 3;
    return true;
  }
  if (std::hypot(x - arc->m_ptCenter.x, y - arc->m_ptCenter.y) > arc->m_dRadius + 0.0001) return false;
  double a = std::atan2(y - arc->m_ptCenter.y, x - arc->m_ptCenter.x);
  const bool ccw = arc->m_bDir != 0;
  // The angle is tried as atan2 gives it and, when it lies below angle 1, a turn higher. On an arc
  // from 3.0 to 4.0 a point at 3.5 starts as -2.783, fails the first pass and becomes 3.5 for the
  // second. Clockwise travel starts at angle 2, hence the swapped codes.
  for (int pass = 0; pass < 2; ++pass) {
    if (std::fabs(a - arc->m_dAngle1) <= 1e-6) {
      code = ccw ? 1 : 3;
      return true;
    }
    if (std::fabs(a - arc->m_dAngle2) <= 1e-6) {
      code = ccw ? 3 : 1;
      return true;
    }
    if (a >= arc->m_dAngle1) break;
    a += kesgeo::kTwoPi;
  }
  if (a > arc->m_dAngle2) a -= kesgeo::kTwoPi;
  if (IsValueInRange(a, arc->m_dAngle1, arc->m_dAngle2, 1e-6)) {
    code = 2;
    return true;
  }
  code = 0;
  return false;
}

// Adds the share of the chain's length reached at the end of each element: lengths 2, 3 and 5 give
// 0.2, 0.5 and 1.0. The numbers are allocated here and the caller deletes them. A chain without
// length adds none.
void CAcDbPath4AxisHelper::Calc_ChainFractions(CGeEnt2dList& chain, CDoublePtrList& fractions) {
  double total = 0.0;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) total += chain.GetNext(pos)->GetLength();
  if (total <= 0.0) return;
  double sum = 0.0;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) {
    sum += chain.GetNext(pos)->GetLength();
    // The last fraction is set to exactly 1.0, so that rounding in the sum cannot leave the
    // rebuilt circle short of a full turn.
    fractions.AddTail(new double(pos == nullptr ? 1.0 : sum / total));
  }
}

void CAcDbPath4AxisHelper::Rebuild_WholeCircleArcs(const AcGePoint2d& centre, double radius, double start,
                                                   bool ccw, CDoublePtrList& fractions, CGeEnt2dList& chain,
                                                   CCurvePtrList& curves, CBoolPtrList& flags) {
  const double turn = ccw ? kesgeo::kTwoPi : -kesgeo::kTwoPi;
  double from = start;
  for (POSITION pos = fractions.GetHeadPosition(); pos != nullptr;) {
    // Each angle is reckoned from the start rather than from the arc before, so rounding does not
    // add up. The fractions must rise and end at 1.0 to close the circle: from angle 0, 0.25 and
    // 1.0 give a quarter and a three-quarter arc.
    const double to = start + *fractions.GetNext(pos) * turn;
    // The arc element's angles run counter-clockwise whatever its travel.
    chain.AddTail(ccw ? CCurveHelper::NewArc2d(centre, radius, from, to, true)
                      : CCurveHelper::NewArc2d(centre, radius, to, from, false));
    from = to;
  }
  CCurveHelper::Trans_EntToCurve(curves, flags, 0.0, chain);
}

namespace {
// Centre, radius, travel start angle and direction of the chain's first arc; false without one.
bool FirstArc(CGeEnt2dList& chain, AcGePoint2d& centre, double& radius, double& start, bool& ccw) {
  if (chain.IsEmpty() || chain.GetHead() == nullptr || chain.GetHead()->m_nType != GE_KIND_ARC) return false;
  const CGeArc2d* arc = static_cast<CGeArc2d*>(chain.GetHead());
  centre = arc->m_ptCenter;
  radius = arc->m_dRadius;
  ccw = arc->m_bDir != 0;
  start = ccw ? arc->m_dAngle1 : arc->m_dAngle2;
  return true;
}

void DeleteFace(CGeEnt2dList& chain, CCurvePtrList& curves, CBoolPtrList& flags) {
  DeleteList_Ent(chain);
  CCurveHelper::DeleteCurveList(curves);
  DeleteList_Bool(flags);
}
}  // namespace

// The start angle is taken from the old first arc, but the direction comes from the parameter, so
// the circle can be turned round here. The arc's data is copied out before the face is deleted,
// because the arc goes with it.
void CAcDbPath4AxisHelper::Rebuild_WholeCircleByFraction(CGeEnt2dList& chain, CCurvePtrList& curves,
                                                         CBoolPtrList& flags, CDoublePtrList& fractions,
                                                         bool clockwise) {
  AcGePoint2d centre;
  double radius, start;
  bool ccw;
  if (!FirstArc(chain, centre, radius, start, ccw)) return;
  DeleteFace(chain, curves, flags);
  Rebuild_WholeCircleArcs(centre, radius, start, !clockwise, fractions, chain, curves, flags);
}

// Cuts this circle at the same shares of its length as the other chain, so both faces get equally
// many elements ending at matching places. Its own start angle and direction are kept.
void CAcDbPath4AxisHelper::Rebuild_WholeCircleByChain(CGeEnt2dList& chain, CCurvePtrList& curves,
                                                      CBoolPtrList& flags, CGeEnt2dList& other) {
  AcGePoint2d centre;
  double radius, start;
  bool ccw;
  if (!FirstArc(chain, centre, radius, start, ccw)) return;
  CDoublePtrList fractions(10);
  Calc_ChainFractions(other, fractions);
  // Tested before anything is deleted, so another chain that is empty or has no length leaves this
  // face as it was.
  if (fractions.IsEmpty()) return;
  DeleteFace(chain, curves, flags);
  Rebuild_WholeCircleArcs(centre, radius, start, ccw, fractions, chain, curves, flags);
  DeleteList_Double(fractions);
}
