/*
 * Turns the curves of one closed shape into an ordered chain of elements with a thread start point
 * and a cut-in point on the outline. With start holes on offer, the suitable hole nearest the
 * shape's centre is the start; if there is none, or its ray meets nothing, the rules without a
 * hole take over. Either way Finish cuts the chain at the cut-in, turns it to begin there and
 * moves it into the result. The chains hold raw pointers: a way out that does not reach Finish
 * must free the elements itself.
 */
#include "plugin/autoprog/AutoPathRules.h"

#include <cmath>
#include <vector>

#include "plugin/geometry/GeCircle2d.h"
#include "plugin/geometry/Intersection.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/trackgen/EntListUtils.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// A third of a turn to nine decimals: the arcs a whole circle is cut into.
constexpr double kThirdTurn = 2.094395102;
// Coordinates of a start hole this close to 0 are taken as 0.
constexpr double kSnapZero = 0.00001;
// Tolerance of the axis-parallel tests of rectangles.
constexpr double kAxisTol = 1e-6;

// One of eight lead directions, 45 degrees apart and counterclockwise from +x. The straight rays
// are 1414 long and the diagonals 1000 by 1000, so all reach about equally far; an outline beyond
// that gives no hit.
struct CodeRow {
  double rayX, rayY;  // ray offset
  int rectX, rectY;   // rectangle offset in half extents
};
// Rows in code order 0..7.
constexpr CodeRow kCodes[8] = {
    {+1414, 0, +1, 0},         {+1000, +1000, +1, +1}, {0, +1414, 0, +1},    {-1000, +1000, -1, +1},
    {-1414, 0, -1, 0},         {-1000, -1000, -1, -1}, {0, -1414, 0, -1},    {+1000, -1000, +1, -1},
};

// Codes outside 0 to 7 read as row 0, the +x direction.
const CodeRow& Row(int code) { return kCodes[code >= 0 && code < 8 ? code : 0]; }

AcGePoint2d StartOf(CGeEnt2d* e) {
  double x, y;
  e->GetStartPoint(x, y);
  return AcGePoint2d(x, y);
}

AcGePoint2d P2(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }
AcGePoint3d P3(const AcGePoint2d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

// Half extents from the start points of the first three elements.
void HalfExtents(const AcGePoint2d& p0, const AcGePoint2d& p1, const AcGePoint2d& p2, double& hx, double& hy) {
  // Two neighbouring sides of an axis-parallel rectangle are one horizontal and one vertical, so
  // the larger x step is the width and the larger y step the height, whichever comes first.
  // Corners (0,0), (40,0), (40,20) give 20 and 10.
  const double ax = std::fabs(p1.x - p0.x), bx = std::fabs(p2.x - p1.x);
  const double ay = std::fabs(p1.y - p0.y), by = std::fabs(p2.y - p1.y);
  hx = (bx > ax ? bx : ax) / 2.0;
  hy = (by > ay ? by : ay) / 2.0;
}
}  // namespace

// ---------------------------------------------------------------- lead codes

AcGePoint2d LeadCode::RayEnd(int code, const AcGePoint2d& from) {
  const CodeRow& r = Row(code);
  return AcGePoint2d(from.x + r.rayX, from.y + r.rayY);
}

double LeadCode::Angle(int code) { return code * kPi / 4.0; }

// Even codes give the middle of a side, odd ones a corner: with half extents 20 and 10, code 0
// gives (20,0) and code 1 gives (20,10).
AcGeVector2d LeadCode::RectOffset(int code, double hx, double hy) {
  const CodeRow& r = Row(code);
  return AcGeVector2d(r.rectX * hx, r.rectY * hy);
}

// ---------------------------------------------------------------- one shape, start holes first

bool CAutoPathRules::MakePath(const CurveList& curves, const BoolPtrList& dirs, Point3dList& holes,
                              AutoPathShape& out) const {
  // Files the holes for this call alone; a batch uses the other overload and files them once.
  CStartHoles filed(holes);
  return MakePath(curves, dirs, filed, out);
}

bool CAutoPathRules::MakePath(const CurveList& curves, const BoolPtrList& dirs, CStartHoles& holes,
                              AutoPathShape& out) const {
  if (curves.IsEmpty() || dirs.IsEmpty()) return false;
  if (holes.IsEmpty()) return MakePath_NoHole(curves, dirs, out);
  EntList chain;
  // BuildChain fails only with an empty chain, so there is nothing to free here.
  if (!BuildChain(curves, dirs, chain)) return false;
  double cx, cy;
  Calc_ShapeCentre(cx, cy, chain);
  const AcGePoint2d centre(cx, cy);
  // Points at the filed hole itself, not at a copy, because Take below needs that pointer.
  AcGePoint3d* hole = FindStartHole(holes, chain, centre);
  if (hole == nullptr) {
    // The rules without a hole build a chain of their own from the curves, so this one is freed
    // first.
    CCurveHelper::DeleteEntList(chain);
    return MakePath_NoHole(curves, dirs, out);
  }
  // Copied by value, so the start no longer depends on the hole once it is taken.
  const AcGePoint2d start = P2(*hole);
  AcGePoint2d cutIn;
  const int code = m_p.leadType;
  // Odd codes are the diagonals. A 45 degree ray misses the corner unless the rectangle is square:
  // from the centre of a 40 by 20 rectangle it leaves at (10,10), not at the corner (20,10).
  if (m_p.innerHole && (code % 2) == 1 && IsAxisRectangle(chain)) {
    // Corner rule: the corner of the rectangle in the lead direction.
    double hx, hy;
    POSITION pos = chain.GetHeadPosition();
    // Each initialiser is finished before the next starts, so the three points come in chain
    // order.
    const AcGePoint2d p0 = StartOf(chain.GetNext(pos)), p1 = StartOf(chain.GetNext(pos)), p2 = StartOf(chain.GetNext(pos));
    HalfExtents(p0, p1, p2, hx, hy);
    cutIn = centre + LeadCode::RectOffset(code, hx, hy);
  } else {
    // Ray rule from the hole in the code's own direction (not mirrored for outer shapes).
    CGeLine2d* ray = CCurveHelper::NewLine2d(start, LeadCode::RayEnd(code, start));
    Point2dList hits;
    IntersectRay(hits, ray, chain);
    delete ray;
    AcGePoint2d farthest;
    // The cut-in is the hit nearest the hole; the farthest one is not used here.
    if (!GetNearestFarthest(cutIn, farthest, start, hits)) {
      CCurveHelper::DeleteEntList(chain);
      return MakePath_NoHole(curves, dirs, out);
    }
  }
  // Reached only once a cut-in is known, so a shape that falls back to the other rules takes no
  // hole.
  holes.Take(hole);
  Finish(chain, start, cutIn, out);
  out.usedStartHole = true;
  return true;
}

// An inner shape looks for holes inside its outline, an outer one inside a copy grown by
// growDistance. Null means no candidate.
AcGePoint3d* CAutoPathRules::FindStartHole(const CStartHoles& holes, const EntList& chain,
                                           const AcGePoint2d& centre) const {
  std::vector<AcGePoint3d*> candidates;
  if (m_p.innerHole) {
    CollectHolesInShape(candidates, holes, chain);
  } else {
    EntList grown;
    // Grown as a copy, because the caller still needs the chain at its true size for the path.
    CCurveHelper::CopyList_Ent(chain, grown);
    // The side follows the turning direction: the left of travel is inside a counterclockwise
    // outline but outside a clockwise one.
    GrowShape(grown, m_p.growDistance, CCurveHelper::EntListIsClockwise(chain) ? -1 : +1);
    CollectHolesInShape(candidates, holes, grown);
    CCurveHelper::DeleteEntList(grown);
  }
  AcGePoint3d* hole = nullptr;
  double best = 0.0;
  for (AcGePoint3d* p : candidates) {
    const double d = std::hypot(p->x - centre.x, p->y - centre.y);
    // Strictly less, so of two holes equally far from the centre the first one stays.
    if (hole == nullptr || d < best) {
      hole = p;
      best = d;
    }
  }
  if (hole == nullptr) return nullptr;
  // Written through the pointer, so the filed hole changes too: an x of 0.000004 becomes 0.
  if (std::fabs(hole->x) <= kSnapZero) hole->x = 0.0;
  if (std::fabs(hole->y) <= kSnapZero) hole->y = 0.0;
  return hole;
}

void CAutoPathRules::CollectHolesInShape(std::vector<AcGePoint3d*>& out, const CStartHoles& holes,
                                         const EntList& chain) {
  out.clear();
  // The box around the chain (arcs and circles by their whole circle) passes over the holes far
  // away; a batch offers every shape all holes of the selection.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  // Widens the box by a point with a margin r. A circle of radius 5 about (10,0) contributes x 5
  // to 15 and y -5 to 5.
  auto take = [&](double x, double y, double r) {
    x0 = std::fmin(x0, x - r);
    y0 = std::fmin(y0, y - r);
    x1 = std::fmax(x1, x + r);
    y1 = std::fmax(y1, y + r);
  };
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = chain.GetNext(pos);
    if (e == nullptr) continue;
    if (e->m_nType == GE_KIND_ARC) {
      const CGeArc2d* a = static_cast<const CGeArc2d*>(e);
      // The whole circle may make the box larger than the arc needs, which only lets more holes
      // through to the exact test.
      take(a->m_ptCenter.x, a->m_ptCenter.y, a->m_dRadius);
    } else if (e->m_nType == GE_KIND_CIRCLE) {
      const CGeCircle2d* c = static_cast<const CGeCircle2d*>(e);
      take(c->m_ptCenter.x, c->m_ptCenter.y, c->m_dRadius);
    } else {
      double x, y;
      e->GetStartPoint(x, y);
      take(x, y, 0.0);
      e->GetEndPoint(x, y);
      take(x, y, 0.0);
    }
  }
  // Keeps a hole on the very edge of the box from being lost to rounding.
  constexpr double kBoxTol = 0.001;
  std::vector<AcGePoint3d*> near;
  holes.InBox(x0 - kBoxTol, y0 - kBoxTol, x1 + kBoxTol, y1 + kBoxTol, near);
  // The box only preselects; the exact inside test decides.
  for (AcGePoint3d* p : near)
    if (CCurveHelper::PtIsInsideEntList(p->x, p->y, chain)) out.push_back(p);
}

// A lone circle grows by its radius and ignores side; other chains are offset to that side.
void CAutoPathRules::GrowShape(EntList& chain, double distance, int side) {
  if (chain.GetCount() == 1 && chain.GetHead() != nullptr && chain.GetHead()->m_nType == GE_KIND_CIRCLE) {
    static_cast<CGeCircle2d*>(chain.GetHead())->m_dRadius += distance;
    return;
  }
  OffsetEntList(chain, distance, side);
}

// ---------------------------------------------------------------- rules without a start hole

bool CAutoPathRules::MakePath_NoHole(const CurveList& curves, const BoolPtrList& dirs, AutoPathShape& out) const {
  if (curves.IsEmpty() || dirs.IsEmpty()) return false;
  if (curves.GetCount() == 1) {
    AcDbCurve* only = curves.GetHead();
    // isA compares the exact class, so an object of a derived class goes through the chain rules
    // below.
    if (only != nullptr && (only->isA() == AcDbCircle::desc() || only->isA() == AcDbPolyline::desc()))
      return MakePath_Entity(only, out);
  }
  EntList chain;
  if (!BuildChain(curves, dirs, chain)) return false;
  if (IsAxisRectangle(chain)) return MakePath_Rectangle(chain, out);
  double cx, cy;
  Calc_ShapeCentre(cx, cy, chain);
  AcGePoint2d start, cutIn;
  // The ray met nothing, or gave no direction for an outer start; the chain was not handed over
  // and is freed here.
  if (!RayRuleNoHole(chain, AcGePoint2d(cx, cy), start, cutIn)) {
    CCurveHelper::DeleteEntList(chain);
    return false;
  }
  Finish(chain, start, cutIn, out);
  return true;
}

// The chain must have passed IsAxisRectangle: the rule reads three elements without checking for
// the end of the list. Finish leaves the chain empty, so the caller has nothing to free.
bool CAutoPathRules::MakePath_Rectangle(EntList& chain, AutoPathShape& out) const {
  double cx, cy;
  Calc_ShapeCentre(cx, cy, chain);
  AcGePoint2d start, cutIn;
  RectangleRule(chain, AcGePoint2d(cx, cy), start, cutIn);
  Finish(chain, start, cutIn, out);
  return true;
}

bool CAutoPathRules::MakePath_Entity(AcDbCurve* curve, AutoPathShape& out) const {
  if (curve == nullptr) return false;
  AcGePoint3d start, cutIn;
  EntList chain;
  if (curve->isA() == AcDbCircle::desc()) {
    const AcDbCircle* circle = static_cast<AcDbCircle*>(curve);
    if (!Calc_StartPt_Circle(circle, start, cutIn)) return false;
    // No direction is set for a circle here, since Finish cuts it into arcs that already run the
    // way m_p.clockwise asks.
    CCurveHelper::Trans_CurveToEnt_Single(chain, curve, true);
  } else if (curve->isA() == AcDbPolyline::desc()) {
    if (!Calc_StartPt_Polyline(static_cast<AcDbPolyline*>(curve), start, cutIn, chain)) {
      CCurveHelper::DeleteEntList(chain);
      return false;
    }
    CCurveHelper::SetEntListDir(chain, m_p.clockwise);
  } else {
    return false;
  }
  Finish(chain, P2(start), P2(cutIn), out);
  return true;
}

bool CAutoPathRules::Calc_StartPt_Circle(const AcDbCircle* circle, AcGePoint3d& start, AcGePoint3d& cutIn) const {
  const double r = circle->radius();
  // A radius equal to the limit is refused as well; a negative limit switches the test off.
  if (m_p.minCircleRadius >= 0.0 && r <= m_p.minCircleRadius) return false;
  const AcGePoint2d c = P2(circle->center());
  const double a = LeadCode::Angle(NoHoleCode());
  // Computed from the angle, without a ray, so the ray's length does not limit the radius. About
  // (10,0) with radius 5, an angle of 90 degrees gives (10,5).
  const AcGePoint2d e(c.x + r * std::cos(a), c.y + r * std::sin(a));
  cutIn = P3(e);
  start = P3(m_p.innerHole ? c : OuterStart(e, c));
  return true;
}

bool CAutoPathRules::Calc_StartPt_Polyline(AcDbPolyline* pline, AcGePoint3d& start, AcGePoint3d& cutIn,
                                           EntList& chain) const {
  // The chain may hold elements on the failures further down; the caller frees it whenever this
  // returns false.
  if (CCurveHelper::Trans_CurveToEnt_Single(chain, pline, true) == 0 || chain.IsEmpty()) return false;
  AcGePoint2d s, e;
  if (IsRectanglePolyline(pline)) {
    AcGePoint2d v[4];
    for (unsigned i = 0; i < 4; ++i) v[i] = kesgeo::PlineVertex(*pline, i);
    // Only four vertices are averaged. Counting the repeated fifth one of an open rectangle would
    // pull the centre towards the first corner.
    const AcGePoint2d c((v[0].x + v[1].x + v[2].x + v[3].x) / 4.0, (v[0].y + v[1].y + v[2].y + v[3].y) / 4.0);
    double hx, hy;
    HalfExtents(v[0], v[1], v[2], hx, hy);
    e = c + LeadCode::RectOffset(NoHoleCode(), hx, hy);
    s = m_p.innerHole ? c : OuterStart(e, c);
  } else {
    double cx, cy;
    Calc_ShapeCentre(cx, cy, chain);
    if (!RayRuleNoHole(chain, AcGePoint2d(cx, cy), s, e)) return false;
  }
  start = P3(s);
  cutIn = P3(e);
  return true;
}

// Takes two forms: a closed polyline of four vertices, or an open one of five whose last vertex
// lies within 0.001 of the first.
bool CAutoPathRules::IsRectanglePolyline(const AcDbPolyline* pline) {
  const unsigned n = pline->numVerts();
  AcGePoint2d v[5];
  if (n == 5) {
    v[0] = kesgeo::PlineVertex(*pline, 0);
    v[4] = kesgeo::PlineVertex(*pline, 4);
    if (pline->isClosed() || v[0].distanceTo(v[4]) > 0.001) return false;
  } else if (n != 4 || !pline->isClosed()) {
    return false;
  }
  for (unsigned i = 0; i < 4; ++i) {
    double bulge = kesgeo::PlineBulge(*pline, i);
    // One curved side is enough to rule the rectangle out.
    if (bulge != 0.0) return false;
    v[i] = kesgeo::PlineVertex(*pline, i);
  }
  auto eq = [](double a, double b) { return std::fabs(a - b) <= kAxisTol; };
  // The first side has to be horizontal: (0,0), (40,0), (40,20), (0,20) passes. Other outlines are
  // left to the ray rule.
  return eq(v[0].x, v[3].x) && eq(v[0].y, v[1].y) && eq(v[1].x, v[2].x) && eq(v[2].y, v[3].y);
}

bool CAutoPathRules::IsAxisRectangle(const EntList& chain) {
  if (!CCurveHelper::EntListIsRectangle(chain)) return false;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = chain.GetNext(pos);
    double sx, sy, ex, ey;
    e->GetStartPoint(sx, sy);
    e->GetEndPoint(ex, ey);
    // A side is slanted only when both its x and y steps exceed the tolerance.
    if (std::fabs(ex - sx) > kAxisTol && std::fabs(ey - sy) > kAxisTol) return false;
  }
  return true;
}

bool CAutoPathRules::RayRuleNoHole(const EntList& chain, const AcGePoint2d& centre, AcGePoint2d& start,
                                   AcGePoint2d& cutIn) const {
  CGeLine2d* ray = CCurveHelper::NewLine2d(centre, LeadCode::RayEnd(NoHoleCode(), centre));
  Point2dList hits;
  IntersectRay(hits, ray, chain);
  delete ray;
  AcGePoint2d nearest, farthest;
  // On an outline that the ray crosses at 10, 14 and 20 from the centre, an inner shape is cut
  // into at 10 and an outer one at 20, its outermost wall.
  if (!GetNearestFarthest(nearest, farthest, centre, hits)) return false;
  if (m_p.innerHole) {
    start = centre;
    cutIn = nearest;
    return true;
  }
  // A hit on the centre itself gives no direction in which to lay the lead.
  if (farthest.distanceTo(centre) <= 0.0) return false;
  cutIn = farthest;
  start = OuterStart(farthest, centre);
  return true;
}

void CAutoPathRules::RectangleRule(const EntList& chain, const AcGePoint2d& centre, AcGePoint2d& start,
                                   AcGePoint2d& cutIn) const {
  POSITION pos = chain.GetHeadPosition();
  const AcGePoint2d p0 = StartOf(chain.GetNext(pos)), p1 = StartOf(chain.GetNext(pos)), p2 = StartOf(chain.GetNext(pos));
  double hx, hy;
  HalfExtents(p0, p1, p2, hx, hy);
  cutIn = centre + LeadCode::RectOffset(NoHoleCode(), hx, hy);
  start = m_p.innerHole ? centre : OuterStart(cutIn, centre);
}

// Carries the line from the centre through the cut-in on by leadLength: centre (0,0), cut-in
// (20,0) and a lead of 3 give (23,0). When both points coincide there is no direction, and the
// cut-in itself is returned.
AcGePoint2d CAutoPathRules::OuterStart(const AcGePoint2d& cutIn, const AcGePoint2d& centre) const {
  const AcGeVector2d v = cutIn - centre;
  const double len = v.length();
  if (len <= 0.0) return cutIn;
  return cutIn + v * (m_p.leadLength / len);
}

// ---------------------------------------------------------------- chains

bool CAutoPathRules::BuildChain(const CurveList& curves, const BoolPtrList& dirs, EntList& chain) const {
  CCurveHelper::Trans_CurveListToEnt(chain, curves, dirs);
  if (chain.IsEmpty()) return false;
  // Merging comes before the direction is set, so the direction applies to the elements that
  // remain.
  CCurveHelper::MergeEntList(chain);
  CCurveHelper::SetEntListDir(chain, m_p.clockwise);
  return true;
}

// The mean of the elements' start points, not the centre of area, so a side made of many short
// elements draws it closer. A lone circle uses its own centre, as its single start point would not
// be the middle.
void CAutoPathRules::Calc_ShapeCentre(double& x, double& y, const EntList& chain) {
  x = y = 0.0;
  if (chain.IsEmpty()) return;
  if (chain.GetCount() == 1 && chain.GetHead() != nullptr && chain.GetHead()->m_nType == GE_KIND_CIRCLE) {
    const CGeCircle2d* c = static_cast<const CGeCircle2d*>(chain.GetHead());
    x = c->m_ptCenter.x;
    y = c->m_ptCenter.y;
    return;
  }
  int n = 0;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = chain.GetNext(pos);
    if (e == nullptr) continue;
    const AcGePoint2d s = StartOf(e);
    x += s.x;
    y += s.y;
    // Null elements are left out of the count as well as the sum.
    ++n;
  }
  if (n > 0) {
    x /= n;
    y /= n;
  }
}

void CAutoPathRules::IntersectRay(Point2dList& out, CGeLine2d* ray, const EntList& chain) {
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = chain.GetNext(pos);
    if (e == nullptr) continue;
    AcGePoint2d p1, p2;
    int n = 0;
    if (e->m_nType == GE_KIND_LINE) {
      // Any result other than a single crossing adds no point.
      n = Intersection_LineSegLineSeg(p1, ray, e) == 1 ? 1 : 0;
    } else if (e->m_nType == GE_KIND_ARC) {
      n = Intersection_ArcLineSeg(p1, p2, e, ray);
    } else if (e->m_nType == GE_KIND_CIRCLE) {
      const CGeCircle2d* c = static_cast<const CGeCircle2d*>(e);
      n = Intersection_CircleLineSeg(p1, p2, c->m_ptCenter, c->m_dRadius, ray);
    }
    // Hits are appended in chain order, not by distance; GetNearestFarthest sorts out which one
    // counts.
    if (n == 1 || n == 2) out.AddTail(p1);
    if (n == 2) out.AddTail(p2);
  }
}

bool CAutoPathRules::GetNearestFarthest(AcGePoint2d& nearest, AcGePoint2d& farthest, const AcGePoint2d& from,
                                        const Point2dList& points) {
  if (points.IsEmpty()) return false;
  double dn = 0.0, df = 0.0;
  // The first point sets both results, so a single hit is nearest and farthest at once.
  bool first = true;
  for (POSITION pos = points.GetHeadPosition(); pos != nullptr;) {
    const AcGePoint2d p = points.GetNext(pos);
    const double d = p.distanceTo(from);
    if (first || d < dn) {
      nearest = p;
      dn = d;
    }
    if (first || d > df) {
      farthest = p;
      df = d;
    }
    first = false;
  }
  return true;
}

void CAutoPathRules::SplitEntAtPt(const AcGePoint2d& pt, EntList& chain) {
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) {
    const POSITION here = pos;
    CGeEnt2d* e = chain.GetNext(pos);
    int where = 0;
    if (e == nullptr || !CCurveHelper::PtIsOnEnt(pt.x, pt.y, e, where)) continue;
    // At an end point the chain already has a joint, so only a hit within the element splits it.
    if (where == 2) {
      // The reset forms keep an arc's angles in one turn.
      CGeEnt2d* head = e->Clone();
      // The clone keeps the first part and goes in before the original, which keeps the rest: a
      // line from 0 to 10 split at 4 becomes 0 to 4, then 4 to 10.
      head->ResetEndPt(pt.x, pt.y);
      e->ResetStartPt(pt.x, pt.y);
      chain.InsertBefore(here, head);
    }
    // Stops at the first element touched, so at most one is split.
    return;
  }
}

void CAutoPathRules::SplitEntAtPt_Circle(const AcGePoint2d& pt, EntList& chain, bool clockwise) {
  if (chain.GetCount() != 1 || chain.GetHead() == nullptr || chain.GetHead()->m_nType != GE_KIND_CIRCLE) {
    SplitEntAtPt(pt, chain);
    return;
  }
  // RemoveHead leaves the circle to this method, which deletes it once centre and radius are
  // copied.
  CGeCircle2d* circle = static_cast<CGeCircle2d*>(chain.RemoveHead());
  const AcGePoint2d c = circle->m_ptCenter;
  const double r = circle->m_dRadius;
  delete circle;
  const double a = std::atan2(pt.y - c.y, pt.x - c.x);
  // The angles are given in rising order both ways and the last argument sets the travel. For a =
  // 0 the clockwise path goes 0 to -120, on to 120 and back to 0 degrees.
  if (clockwise) {
    chain.AddTail(CCurveHelper::NewArc2d(c, r, a - kThirdTurn, a, false));
    chain.AddTail(CCurveHelper::NewArc2d(c, r, a + kThirdTurn, a + 2.0 * kThirdTurn, false));
    chain.AddTail(CCurveHelper::NewArc2d(c, r, a, a + kThirdTurn, false));
  } else {
    chain.AddTail(CCurveHelper::NewArc2d(c, r, a, a + kThirdTurn, true));
    chain.AddTail(CCurveHelper::NewArc2d(c, r, a + kThirdTurn, a + 2.0 * kThirdTurn, true));
    // Measured back from a, so the last arc ends exactly at the cut-in; three rounded thirds fall
    // short of a full turn by about 1e-9.
    chain.AddTail(CCurveHelper::NewArc2d(c, r, a - kThirdTurn, a, true));
  }
}

// Turns the closed chain, without changing its cyclic order, until the element holding pt is at
// the head. The original tail marks one full round, so a point on no element cannot loop for ever.
void CAutoPathRules::MakePtStart(const AcGePoint2d& pt, EntList& chain) {
  if (chain.IsEmpty()) return;
  CGeEnt2d* last = chain.GetTail();
  CGeEnt2d* first = nullptr;
  int where = 0;
  for (;;) {
    first = chain.GetHead();
    if (first == last) break;
    if (first != nullptr && CCurveHelper::PtIsOnEnt(pt.x, pt.y, first, where)) break;
    chain.AddTail(chain.RemoveHead());
  }
  where = 0;
  // Tested again because the loop stops at the original tail without testing it.
  if (first == nullptr || !CCurveHelper::PtIsOnEnt(pt.x, pt.y, first, where)) return;
  if (where == 3) {
    // The point is the head's end, so the next element is the one that starts there.
    chain.AddTail(chain.RemoveHead());
  } else if (where == 2) {
    AfxMessageBox(_T("CCmdCreateAutoPath::MakePtStart(...) 出现中点！"));
  }
}

// The split must come first: MakePtStart can only turn the chain to a joint between elements.
void CAutoPathRules::Finish(EntList& chain, const AcGePoint2d& start, const AcGePoint2d& cutIn,
                            AutoPathShape& out) const {
  SplitEntAtPt_Circle(cutIn, chain, m_p.clockwise);
  MakePtStart(cutIn, chain);
  // Frees what an earlier shape left in out before the new elements move in.
  CCurveHelper::DeleteEntList(out.chain);
  CCurveHelper::MoveList_Ent(chain, out.chain);
  out.ptStart = P3(start);
  out.ptCutIn = P3(cutIn);
}
