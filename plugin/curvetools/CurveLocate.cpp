// Point location on elements, element chains and host curves, with the small distance and
// direction helpers the shape builders use.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/ArcSeen.h"
#include "plugin/curvetools/EntParam.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/PlineSeen.h"

namespace {
// Finds whether a point lies on an element, a chain or a host curve, and where. PtIsOnEnt_Tol is
// the core: it tries the start, the end and then the interior, and reports these as where 1, 3 and
// 2. The chain locators call it element by element, while host curves are either measured directly
// or turned into a temporary chain that is deleted before the return. The tests on elements work
// in XY. This constant is the tolerance passed on by the variants that take none.
constexpr double kOnTol = 0.0001;

// A point of the arc's circle lies within its angular range (angles as stored, counter-clockwise
// from s to e), with the ends matched to 1e-6.
bool AngleOnArc(double a, double s, double e) {
  // A range across the zero direction is unrolled: s = 5.5, e = 0.5 becomes 5.5 to about 6.783.
  if (e < s) e += kesgeo::kTwoPi;
  if (std::fabs(e - s) - kesgeo::kTwoPi > 1e-6) e -= kesgeo::kTwoPi;
  auto atEnd = [&](double v) { return std::fabs(v - s) < 1e-6 || std::fabs(v - e) < 1e-6; };
  if (atEnd(a)) return true;
  if (a < s) {
    a += kesgeo::kTwoPi;
    if (atEnd(a)) return true;
  }
  if (a > e) a -= kesgeo::kTwoPi;
  return s - 1e-6 < a && a < e + 1e-6;
}

// Shared walk of the two entity locators.
bool LocateOnEntity(const AcGePoint3d& pt, AcGePoint3d* out, int& index, int& where, double& bulge1,
                    double& bulge2, AcDbEntity* entity, bool carryEnd) {
  // The outputs are reset first, so they are defined even if nothing is found.
  index = 0;
  where = 0;
  bulge1 = 0.0;
  bulge2 = 0.0;
  // An entity that is no curve leaves this chain empty, and the search ends with false.
  CCurveHelper::EntList chain;
  if (entity != nullptr && entity->isKindOf(AcDbCurve::desc()))
    CCurveHelper::Trans_CurveToEnt_Single(chain, static_cast<AcDbCurve*>(entity), true);
  bool found = false;
  int i = 0;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr && !found; ++i) {
    CGeEnt2d* e = chain.GetNext(pos);
    double ox = 0.0, oy = 0.0;
    int w = 0;
    if (!CCurveHelper::PtIsOnEnt_Point(pt.x, pt.y, ox, oy, e, w)) continue;
    found = true;
    index = i;
    where = w;
    // Only x and y are written; out keeps its old z.
    if (out != nullptr) {
      out->x = ox;
      out->y = oy;
    }
    // Inside an element the point would split it in two. Both parts are made on clones, so the
    // chain stays as it is, and GetEndVertex supplies the bulge of each part. At an end point both
    // bulges remain 0.
    if (w == 2) {
      const double t = EntParamAtPoint(e, ox, oy);
      CGeEnt2d* first = e->Clone();
      CGeEnt2d* second = e->Clone();
      EntMoveEndToParam(first, t);
      EntMoveStartToParam(second, t);
      double x, y;
      first->GetEndVertex(x, y, bulge1);
      second->GetEndVertex(x, y, bulge2);
      delete first;
      delete second;
    } else if (w == 3 && carryEnd) {
      index = i + 1;
      where = 1;
    }
  }
  CCurveHelper::DeleteEntList(chain);
  return found;
}
}  // namespace

double CCurveHelper::Distance3d(double x1, double y1, double z1, double x2, double y2, double z2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
}

double CCurveHelper::Distance2d(double x1, double y1, double x2, double y2) { return kesgeo::Dist(x1, y1, x2, y2); }

// The sign is opposite to that of the cross product: a = (1,0) and b = (0,1), a left turn, give c
// = 1 and the result -1. Values within tol count as parallel and give 0.
int CCurveHelper::CrossSign(double ax, double ay, double bx, double by, double tol) {
  const double c = ax * by - ay * bx;
  if (c >= -tol && c <= tol) return 0;
  return c > tol ? -1 : 1;
}

// Side 1 lies to the right of the direction and side -1 to the left: from (0,0) along (1,0) with
// dist 2, side 1 gives (0,-2). The direction must have length 1 for dist to be a true distance.
// Any other side leaves the outputs unchanged.
void CCurveHelper::OffsetPtByNormal(double& outX, double& outY, double x, double y, double dx, double dy,
                                    double dist, int side) {
  if (side == 1) {
    outX = x + dist * dy;
    outY = y - dist * dx;
  } else if (side == -1) {
    outX = x - dist * dy;
    outY = y + dist * dx;
  }
}

void CCurveHelper::PtAlongDir(double& outX, double& outY, double x, double y, double dx, double dy, double t) {
  outX = x + t * dx;
  outY = y + t * dy;
}

bool CCurveHelper::PtIsOnEnt_Tol(double x, double y, double& outX, double& outY, const CGeEnt2d* element,
                                 double tol, double& param, int& where) {
  outX = outY = 0.0;
  param = 0.0;
  where = 0;
  if (element == nullptr) return false;
  CGeEnt2d* e = const_cast<CGeEnt2d*>(element);
  double sx, sy, ex, ey;
  e->GetStartPoint(sx, sy);
  // The ends are tested before the interior, so a point within tol of an end gets that end's exact
  // coordinates. If both ends are near, the start wins.
  if (kesgeo::Dist(x, y, sx, sy) <= tol) {
    where = 1;
    outX = sx;
    outY = sy;
    return true;
  }
  e->GetEndPoint(ex, ey);
  if (kesgeo::Dist(x, y, ex, ey) <= tol) {
    where = 3;
    outX = ex;
    outY = ey;
    param = 1.0;
    return true;
  }
  if (!e->IsPtOnEntClosest(x, y, outX, outY, tol)) return false;
  where = 2;
  // The fraction of the length up to the projected point (an element without length gives 0).
  param = EntParamAtPoint(e, outX, outY);
  return true;
}

bool CCurveHelper::PtIsOnEnt(double x, double y, const CGeEnt2d* element, int& where) {
  double ox, oy, param;
  return PtIsOnEnt_Tol(x, y, ox, oy, element, kOnTol, param, where);
}

bool CCurveHelper::PtIsOnEnt_Point(double x, double y, double& outX, double& outY, const CGeEnt2d* element,
                                   int& where) {
  double param;
  return PtIsOnEnt_Tol(x, y, outX, outY, element, kOnTol, param, where);
}

bool CCurveHelper::PtIsOnEnt_Param(double x, double y, double& outX, double& outY, const CGeEnt2d* element,
                                   double& param) {
  // With a null element the outputs stay untouched here, whereas PtIsOnEnt_Tol would set them to
  // 0.
  if (element == nullptr) return false;
  int where;
  return PtIsOnEnt_Tol(x, y, outX, outY, element, kOnTol, param, where);
}

// length is added to, not reset, so the caller sets its starting value. From 0, with elements 10
// and 4 long and the point halfway along the second, it becomes 10 + 2 = 12, with index 1 and
// param 0.5. A null or empty chain returns before any output is written.
bool CCurveHelper::LocatePtOnEntList_Tol(double x, double y, double& outX, double& outY, CGeEnt2d*& outElement,
                                         int& index, double& length, double& param, const EntList* chain,
                                         double tol) {
  if (chain == nullptr || chain->IsEmpty()) return false;
  outX = outY = 0.0;
  outElement = nullptr;
  index = 0;
  param = 0.0;
  int i = 0;
  for (POSITION pos = chain->GetHeadPosition(); pos != nullptr; ++i) {
    CGeEnt2d* e = chain->GetNext(pos);
    if (e == nullptr) continue;
    int where = 0;
    if (PtIsOnEnt_Tol(x, y, outX, outY, e, tol, param, where)) {
      outElement = e;
      index = i;
      length += e->GetLength() * param;
      return true;
    }
    length += e->GetLength();
  }
  // A miss clears everything, including the length the caller brought in. Index 0 is also a valid
  // hit, so go by the return value or the null element.
  outX = outY = 0.0;
  outElement = nullptr;
  index = 0;
  param = 0.0;
  length = 0.0;
  return false;
}

// param is the fraction along the element found, not along the whole chain.
bool CCurveHelper::LocatePtOnEntList(double x, double y, double& outX, double& outY, CGeEnt2d*& outElement,
                                     int& index, double& param, const EntList* chain) {
  double length = 0.0;
  return LocatePtOnEntList_Tol(x, y, outX, outY, outElement, index, length, param, chain, kOnTol);
}

bool CCurveHelper::PtIsOnEntList(double x, double y, const EntList* chain) {
  double ox, oy, param;
  CGeEnt2d* e = nullptr;
  int index;
  return LocatePtOnEntList(x, y, ox, oy, e, index, param, chain);
}

bool CCurveHelper::PtIsOnCurve(const AcGePoint3d& pt, AcDbCurve* curve) {
  if (curve == nullptr) return false;
  AcRxClass* cls = curve->isA();
  if (cls == AcDbLine::desc()) {
    const AcDbLine* line = static_cast<AcDbLine*>(curve);
    const AcGePoint3d a = line->startPoint(), b = line->endPoint();
    const double da = pt.distanceTo(a), db = pt.distanceTo(b);
    if (da <= kOnTol || db <= kOnTol) return true;
    return std::fabs(da + db - a.distanceTo(b)) <= 0.00001;
  }
  if (cls == AcDbArc::desc()) {
    const AcDbArc* arc = static_cast<AcDbArc*>(curve);
    const AcGePoint3d c = arc->center();
    const double dx = kesgeo::SnapBelow(pt.x - c.x, 1e-6);
    const double dy = kesgeo::SnapBelow(pt.y - c.y, 1e-6);
    // This must come before the angle test, which sees only a direction and not the distance from
    // the centre.
    if (std::fabs(std::sqrt(dx * dx + dy * dy) - arc->radius()) > kOnTol) return false;
    AcGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    if (pt.distanceTo(s) <= kOnTol || pt.distanceTo(e) <= kOnTol) return true;
    // An arc drawn about −Z runs clockwise seen from above: its range is the mirrored one.
    double sa = 0.0, ea = 0.0;
    kesgeo::ArcSeenAngles(*arc, sa, ea);
    return AngleOnArc(std::atan2(dy, dx), sa, ea);
  }
  if (cls == AcDbPolyline::desc()) return PtIsOnEntity(pt, curve);
  return false;
}

bool CCurveHelper::PtIsOnCurveList(const AcGePoint3d& pt, const CurveList& curves) {
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
    if (PtIsOnCurve(pt, curves.GetNext(pos))) return true;
  }
  return false;
}

// The first hit in list order is returned with its position, ready for RemoveAt. Both outputs are
// null after a miss.
bool CCurveHelper::FindCurveAtPt(const AcGePoint3d& pt, AcDbCurve*& outCurve, POSITION& outPos,
                                 const CurveList& curves) {
  outCurve = nullptr;
  outPos = nullptr;
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
    POSITION at = pos;
    AcDbCurve* c = curves.GetNext(pos);
    if (PtIsOnCurve(pt, c)) {
      outCurve = c;
      outPos = at;
      return true;
    }
  }
  return false;
}

// The curve is tested through its elements in XY, so the height of pt plays no part.
bool CCurveHelper::PtIsOnEntity(const AcGePoint3d& pt, AcDbEntity* entity) {
  if (entity == nullptr || !entity->isKindOf(AcDbCurve::desc())) return false;
  EntList chain;
  Trans_CurveToEnt_Single(chain, static_cast<AcDbCurve*>(entity), true);
  bool on = false;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr && !on;) {
    CGeEnt2d* e = chain.GetNext(pos);
    if (e != nullptr && e->IsPtOnEntDef(pt.x, pt.y)) on = true;
  }
  DeleteEntList(chain);
  return on;
}

bool CCurveHelper::LocatePtOnEntity(const AcGePoint3d& pt, AcGePoint3d& out, int& index, int& where,
                                    double& bulge1, double& bulge2, AcDbEntity* entity) {
  return LocateOnEntity(pt, &out, index, where, bulge1, bulge2, entity, true);
}

// Leaves a point at an element's end as where 3 with that element's own index, and gives no
// projected point.
bool CCurveHelper::LocatePtOnEntity_Plain(const AcGePoint3d& pt, int& index, int& where, double& bulge1,
                                          double& bulge2, AcDbEntity* entity) {
  return LocateOnEntity(pt, nullptr, index, where, bulge1, bulge2, entity, false);
}

// Starts at vertex first, with a negative value taken as 0. Passing the last index plus 1
// continues to the next match, which is useful when a polyline visits a point twice. On a miss
// index is unchanged.
bool CCurveHelper::FindPlineVertexFrom(const AcGePoint3d& pt, int& index, int first, AcDbPolyline* pline) {
  if (pline == nullptr) return false;
  const int n = static_cast<int>(pline->numVerts());
  if (n == 0 || first >= n) return false;
  for (int i = std::max(first, 0); i < n; ++i) {
    AcGePoint2d v = kesgeo::PlineVertex(*pline, static_cast<unsigned int>(i));
    if (kesgeo::Dist(v.x, v.y, pt.x, pt.y) <= 0.001) {
      index = i;
      return true;
    }
  }
  return false;
}

// The Z of 0 has no influence, since the vertices are compared in XY.
bool CCurveHelper::FindPlineVertex(double x, double y, int& index, AcDbPolyline* pline) {
  return FindPlineVertexFrom(AcGePoint3d(x, y, 0.0), index, 0, pline);
}
