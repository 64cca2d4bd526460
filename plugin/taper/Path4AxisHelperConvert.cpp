// CAcDbPath4AxisHelper: host curves with direction flags to elements in the direction of travel
// and back, the height of the source curves, element numbering and the path's start data.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/ArcSeen.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"

// The two lists run in parallel, one flag to each curve. Null curves, polylines (after a message)
// and other kinds add no element, and the result is still true, so out can hold fewer elements
// than there are curves. A null flag counts as against the drawn direction.
bool CAcDbPath4AxisHelper::Trans_CurveToEnt(CGeEnt2dList& out, const CCurvePtrList& curves,
                                            const CBoolPtrList& flags) {
  if (curves.IsEmpty() || curves.GetCount() != flags.GetCount()) return false;
  POSITION fpos = flags.GetHeadPosition();
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* curve = curves.GetNext(pos);
    // The flag is taken before the null test on the curve, so a skipped curve uses up its flag and
    // the lists stay in step.
    const bool* flag = flags.GetNext(fpos);
    if (curve == nullptr) continue;
    const bool asDrawn = flag != nullptr && *flag;
    CGeEnt2d* e = nullptr;
    if (curve->isKindOf(AcDbLine::desc())) {
      Trans_LineToEnt(e, curve, asDrawn);
    } else if (curve->isKindOf(AcDbArc::desc())) {
      Trans_ArcToEnt(e, curve, asDrawn);
    } else if (curve->isKindOf(AcDbPolyline::desc())) {
      AfxMessageBox(kTaperCurvePolyline);
    }
    if (e != nullptr) out.AddTail(e);
  }
  return true;
}

// The heights are dropped. A line travelled against its drawing gets its ends swapped, as the
// element has no direction flag set here.
bool CAcDbPath4AxisHelper::Trans_LineToEnt(CGeEnt2d*& out, AcDbCurve* curve, bool flag) {
  out = nullptr;
  if (curve == nullptr || !curve->isKindOf(AcDbLine::desc())) return false;
  const AcDbLine* line = static_cast<AcDbLine*>(curve);
  const AcGePoint3d a = line->startPoint(), b = line->endPoint();
  const AcGePoint2d a2(a.x, a.y), b2(b.x, b.y);
  out = flag ? Make_Line2d(a2, b2) : Make_Line2d(b2, a2);
  return true;
}

bool CAcDbPath4AxisHelper::Trans_ArcToEnt(CGeEnt2d*& out, AcDbCurve* curve, bool flag) {
  out = nullptr;
  // Only the class AcDbArc itself passes, while the caller's isKindOf also lets derived classes
  // through; such a curve leaves out null and adds no element.
  if (curve == nullptr || curve->isA() != AcDbArc::desc()) return false;
  const AcDbArc* arc = static_cast<AcDbArc*>(curve);
  double a1 = 0.0, a2 = 0.0;
  // Drawn with its normal down: seen from above it runs the other way round.
  if (kesgeo::ArcSeenAngles(*arc, a1, a2)) flag = !flag;
  // Keeps angle 1 at or below angle 2, which the range tests on arc elements rely on. An arc from
  // 5.5 to 1.0 crosses zero and becomes -0.783 to 1.0, a sweep of 1.783.
  if (a1 > a2) a1 -= kesgeo::kTwoPi;
  CGeArc2d* e = new CGeArc2d();
  e->m_nID = 1000;
  e->m_ptCenter = AcGePoint2d(arc->center().x, arc->center().y);
  e->m_dRadius = arc->radius();
  e->m_dAngle1 = a1;
  e->m_dAngle2 = a2;
  // Travel is held in this flag alone; the angles stay counter-clockwise. An arc drawn with its
  // normal down and travelled as drawn gets 0 here, clockwise.
  e->m_bDir = flag ? 1 : 0;
  e->UpdateTangents();
  out = e;
  return true;
}

CGeEnt2d* CAcDbPath4AxisHelper::Make_Line2d(const AcGePoint2d& start, const AcGePoint2d& end) {
  return CCurveHelper::NewLine2d(start, end);
}

bool CAcDbPath4AxisHelper::Trans_EntListToCurve(CCurvePtrList& curves, CBoolPtrList& flags, double z,
                                                const CGeEnt2dList& list) {
  return CCurveHelper::Trans_EntToCurve(curves, flags, z, list);
}

// The flag is allocated only when there is a curve, and it then belongs to the caller. The result
// can be true with both left null, so callers must test the curve too.
bool CAcDbPath4AxisHelper::Trans_EntToCurve(AcDbCurve*& curve, bool*& flag, double z, CGeEnt2d* e) {
  flag = nullptr;
  bool asDrawn = true;
  if (!CCurveHelper::Trans_EntToCurve_Single(curve, asDrawn, z, e)) return false;
  if (curve != nullptr) flag = new bool(asDrawn);
  return true;
}

// Both ends of a line get the same height, so a sloping line becomes level. Curves other than
// plain lines and arcs keep their height.
void CAcDbPath4AxisHelper::Set_CurveListZ(CCurvePtrList& curves, double z) {
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
    AcDbCurve* c = curves.GetNext(pos);
    if (c == nullptr) continue;
    if (c->isA() == AcDbLine::desc()) {
      AcDbLine* line = static_cast<AcDbLine*>(c);
      AcGePoint3d a = line->startPoint(), b = line->endPoint();
      a.z = b.z = z;
      line->setStartPoint(a);
      line->setEndPoint(b);
    } else if (c->isA() == AcDbArc::desc()) {
      AcDbArc* arc = static_cast<AcDbArc*>(c);
      AcGePoint3d centre = arc->center();
      centre.z = z;
      arc->setCenter(centre);
    }
  }
}

void CAcDbPath4AxisHelper::Number_EntList(CGeEnt2dList& list) { CCurveHelper::NumberEntList(list); }

// The path takes its arrow from the first element's start point and start tangent, so the list
// must already be in the order of travel. The tangents are brought up to date before they are
// read. An empty list leaves the path's earlier arrow as it was.
void CAcDbPath4AxisHelper::Store_PathStartData(CGeEnt2dList& list, CAcDbPath4AxisNew* path) {
  if (path == nullptr || list.IsEmpty()) return;
  CGeEnt2d* first = list.GetHead();
  first->UpdateTangents();
  double x, y, tx, ty;
  first->GetStartPoint(x, y);
  first->GetStartTangent(tx, ty);
  const double z = path->m_nTaperType == kTaperDifferentContour ? 0.0 : path->m_doBaseLevel_ToBottom;
  path->m_ptArrow = AcGePoint3d(x, y, z);
  path->m_vecArrow = AcGeVector3d(tx, ty, 0.0);
}

// True means only that the polyline had two vertices or more; the outcome of the conversion itself
// is not looked at.
bool CAcDbPath4AxisHelper::Trans_PlineToEnt(CGeEnt2dList& out, AcDbPolyline* pline) {
  if (pline == nullptr || pline->numVerts() < 2) return false;
  CCurveHelper::Trans_CurveToEnt_Single(out, pline, true);
  return true;
}

CGeEnt2d* CAcDbPath4AxisHelper::Make_Arc2dFromBulge(double bulge, const AcGePoint2d& p1, const AcGePoint2d& p2) {
  return CCurveHelper::NewArc2dByBulge(bulge, p1, p2);
}

// The chain's start gets a vertex of its own first, then each element adds its part in list order.
// Inserting at numVerts() puts the new vertices behind those the polyline already has.
void CAcDbPath4AxisHelper::Append_EntListToPline(AcDbPolyline* pline, CGeEnt2dList& list) {
  if (pline == nullptr || list.IsEmpty()) return;
  double x, y;
  list.GetHead()->GetStartPoint(x, y);
  pline->addVertexAt(pline->numVerts(), AcGePoint2d(x, y), 0.0, -1.0, -1.0);
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e != nullptr) e->AddToPline(pline);
  }
}
