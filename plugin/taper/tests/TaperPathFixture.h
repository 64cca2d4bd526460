// Newer taper paths for the tests and the benchmark: curve chains with their flags, a path of a
// kind, and the closed rounded rectangle (optionally with many small teeth on its long sides).
#pragma once
#include <cmath>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/path/AcDbPath4AxisNew.h"

namespace taperfix {

// A curve list with its flags, deleted at the end unless moved away.
struct Curves {
  CCurvePtrList curves;
  CBoolPtrList flags;
  Curves() = default;
  Curves(const Curves&) = delete;
  ~Curves() {
    CCurveHelper::DeleteCurveList(curves);
    DeleteList_Bool(flags);
  }
  Curves& Line(const AcGePoint2d& a, const AcGePoint2d& b, bool asDrawn = true) {
    curves.AddTail(new AcDbLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0)));
    flags.AddTail(new bool(asDrawn));
    return *this;
  }
  Curves& Arc(const AcGePoint2d& c, double r, double a1, double a2, bool asDrawn = true) {
    curves.AddTail(new AcDbArc(AcGePoint3d(c.x, c.y, 0), r, a1, a2));
    flags.AddTail(new bool(asDrawn));
    return *this;
  }
  // From a to b: a line for bulge 0, else the arc of that bulge (the tangent of a quarter of its
  // sweep, positive counter-clockwise).
  Curves& Bulged(const AcGePoint2d& a, const AcGePoint2d& b, double bulge) {
    if (bulge == 0) return Line(a, b);
    const double c = a.distanceTo(b), off = c / 2 * (1 - bulge * bulge) / (2 * bulge);
    const AcGePoint2d centre((a.x + b.x) / 2 - off * (b.y - a.y) / c, (a.y + b.y) / 2 + off * (b.x - a.x) / c);
    const double r = centre.distanceTo(a);
    const double ta = std::atan2(a.y - centre.y, a.x - centre.x), tb = std::atan2(b.y - centre.y, b.x - centre.x);
    return bulge > 0 ? Arc(centre, r, ta, tb) : Arc(centre, r, tb, ta, false);
  }
};

// A new path of the kind: one cut, no compensation, 2 degrees on a 20 mm plate.
inline CAcDbPath4AxisNew* NewPath(INT kind) {
  CAcDbPath4AxisNew* p = new CAcDbPath4AxisNew;
  p->m_nTaperType = kind;
  p->m_GY_nTimes = 0;
  p->m_GY_oTrackParam[0].m_doOffset = 0.0;
  p->m_GY_nOffsetType = 0;
  p->m_GY_doOffset = 0.0;
  p->m_GY_doTaiJie = 0.0;
  p->m_zd_doh = 20.0;
  p->m_zd_doAngle = 2.0;
  p->m_nBaseLevelType = 0;
  p->m_bClosed = true;
  p->m_bClockWise = false;
  return p;
}

// A closed counter-clockwise 40 x 20 rectangle with its upper right corner rounded (radius 5),
// drawn at mid height of a 20 mm plate, 2 degrees positive taper, three cuts of 0.03, 0.02 and
// 0.01 and 0.1 compensation outwards. With teeth > 0 the lower side carries that many notches
// of 1 x 1 every 2 mm (five lines each; the rectangle grows to hold them).
inline CAcDbPath4AxisNew* NewRoundedRectPath(int teeth = 0) {
  CAcDbPath4AxisNew* p = NewPath(kTaperPositive);
  p->m_GY_nTimes = 2;
  const double offsets[3] = {0.03, 0.02, 0.01};
  for (int i = 0; i < 3; ++i) p->m_GY_oTrackParam[i].m_doOffset = offsets[i];
  p->m_GY_nOffsetType = 2;
  p->m_GY_doOffset = 0.1;
  p->m_nBaseLevelType = 2;
  p->m_doBaseLevel_ToBottom = 10.0;
  const double w = teeth > 0 ? 2.0 * teeth + 10.0 : 40.0;
  Curves c;
  if (teeth > 0) {
    c.Line({0, 0}, {5, 0});
    double x = 5.0;
    for (int i = 0; i < teeth; ++i) {
      c.Line({x, 0}, {x + 0.5, 0}).Line({x + 0.5, 0}, {x + 0.5, 1}).Line({x + 0.5, 1}, {x + 1.5, 1});
      c.Line({x + 1.5, 1}, {x + 1.5, 0}).Line({x + 1.5, 0}, {x + 2, 0});
      x += 2.0;
    }
    c.Line({x, 0}, {w, 0});
  } else {
    c.Line({0, 0}, {w, 0});
  }
  c.Line({w, 0}, {w, 15}).Arc({w - 5, 15}, 5, 0.0, M_PI / 2).Line({w - 5, 20}, {0, 20}).Line({0, 20}, {0, 0});
  CCurveHelper::MoveList_Curve(c.curves, p->m_listCurve);
  CCurveHelper::MoveList_Bool(c.flags, p->m_listCurveDir);
  p->m_ptStartLower = p->m_ptStartUpper = p->m_ptEndLower = p->m_ptEndUpper = AcGePoint2d(0, 0);
  return p;
}

// A variable taper's records, one per element of the path's contour: `angle` degrees at both
// ends, to the side given (-1 left).
inline void AddOffsetNodes(CAcDbPath4AxisNew* p, double angle, int side = -1) {
  CGeEnt2dList ents;
  CCurveHelper::Trans_CurveListToEnt(ents, p->m_listCurve, p->m_listCurveDir);
  int k = 0;
  for (POSITION pos = ents.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = ents.GetNext(pos);
    COffsetNode* n = new COffsetNode;
    n->m_nIndex = k++;
    n->m_bIsLine = e->m_nType == GE_KIND_LINE ? 1 : 0;
    n->m_bSameAngle = 1;
    n->m_dStartAngle = n->m_dEndAngle = angle;
    n->m_nStartSide = n->m_nEndSide = side;
    e->GetMidPoint(n->m_dPosX, n->m_dPosY);
    p->m_listOffsetNode.AddTail(n);
  }
  DeleteList(ents);
}

// A node of the track with its wire from (lower) at the lower face to (upper) at the upper one,
// `height` above it, added at the track's end.
inline void AddWireNode(CAcDbTrack4Axis& track, const AcGePoint2d& lower, const AcGePoint2d& upper, double height) {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  n->m_ptLower = AcGePoint3d(lower.x, lower.y, 0);
  n->m_ptUpper = AcGePoint3d(upper.x, upper.y, height);
  track.m_listTrackPoint.AddTail(n);
}

}  // namespace taperfix
