// How a taper contour comes in: one pick, the touching curves chained with a travel direction
// each, the chain converted into planar kernel elements, closure, the centre point and the
// alignment of the two chains' starts. Picked curves are kept by id and opened while read.
#include <cmath>
#include <utility>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/win/debug.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/legacy/CmdKVLegacyTaper.h"
#include "plugin/legacy/GeEntPoints.h"
#include "plugin/legacy/LegacyConst.h"
#include "plugin/legacy/ModelSpaceScan.h"

namespace {

// Drops the height: the kernel elements are planar, so the z of a picked curve goes no further
// than this.
AcGePoint2d P2(const AcGePoint3d& p) { return {p.x, p.y}; }

using legacy::GeEndOf;
using legacy::GeStartOf;

// The travel start and end of a curve by its direction flag.
bool TravelEnds(AcDbObjectId id, bool dir, AcGePoint3d& s, AcGePoint3d& e) {
  // The curve is closed again before the points are used. A false result leaves s and e as the
  // caller had them.
  AcDbCurve* c = CCmdKVLegacyTaper::OpenCurve(id);
  if (c == nullptr) return false;
  c->getStartPoint(s);
  c->getEndPoint(e);
  c->close();
  if (!dir) std::swap(s, e);
  return true;
}

// The polyline's vertices and bulges.
void Vertices(const AcDbPolyline* pl, std::vector<AcGePoint2d>& v, std::vector<double>& b) {
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    AcGePoint2d p;
    double bulge = 0;
    p = kesgeo::PlineVertex(*pl, i);
    bulge = kesgeo::PlineBulge(*pl, i);
    v.push_back(p);
    // A segment that is not an arc is stored with bulge 0, so CurveToEnt can tell arcs from lines
    // by b[i] != 0 alone. Entry i describes the segment that leaves vertex i.
    b.push_back(pl->segType(i) == AcDbPolyline::kArc ? bulge : 0.0);
  }
}

// The kernel arc of a polyline arc segment s -> e with its bulge, travelled forward or back.
CGeArc2d* BulgeArc(int id, const AcGePoint2d& s, const AcGePoint2d& e, double bulge, bool forward) {
  // Needs s and e apart and a bulge other than 0, since the steps below divide by the chord c and
  // by the arc height h; CurveToEnt checks both first. Example: s (0,0), e (2,0), bulge 1 give c =
  // 2, h = 1, r = (1 + 1) / 2 = 1.
  const double c = s.distanceTo(e);
  const double h = std::fabs(bulge) * c / 2;
  const double r = (c * c / 4 + h * h) / (2 * h);
  const AcGeVector2d chord = (e - s) / c;
  AcGeVector2d left(-chord.y, chord.x);
  if (bulge < 0) left = -left;
  const AcGePoint2d mid(s.x + (e.x - s.x) / 2, s.y + (e.y - s.y) / 2);
  // r - h is signed. Above a half circle h exceeds r and the centre moves to the other side of the
  // chord: c = 2 with bulge 2 gives h = 2, r = 1.25 and r - h = -0.75.
  const AcGePoint2d ctr = mid + left * (r - h);
  auto angle = [&](const AcGePoint2d& p) {
    double a = std::atan2(p.y - ctr.y, p.x - ctr.x);
    if (a < 0) a += 2 * legacy::kPi;
    return a;
  };
  double a1 = angle(s), a2 = angle(e);
  // The angles are stored counterclockwise whatever the travel, so a clockwise segment swaps them.
  // If the arc passes angle 0, the start drops by a full turn to keep a1 below a2: the half circle
  // from (0,0) to (2,0) with bulge 1 runs from about -pi to 0.
  if (bulge < 0) std::swap(a1, a2);
  if (a2 < a1) a1 -= 2 * legacy::kPi;
  uint8_t dir = bulge >= 0 ? 1 : 0;
  // Travelling backwards flips the direction flag only; the angles stay the same.
  if (!forward) dir = dir ? 0 : 1;
  auto* arc = new CGeArc2d;
  CCmdKVLegacyTaper::Set_GeArc(arc, id, ctr, r, a1, a2, dir);
  return arc;
}

}  // namespace

// The curve comes back open for reading and the caller must close it. An entity that is no curve
// is closed here, and null is returned.
AcDbCurve* CCmdKVLegacyTaper::OpenCurve(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbCurve* c = AcDbCurve::cast(ent);
  if (c == nullptr) ent->close();
  return c;
}

bool CCmdKVLegacyTaper::Judge_IsCurveInList(AcDbObjectId id, const CCurveIdList& curves) {
  return curves.Find(id) != nullptr;
}

// Returns the code of acedSSGet, and id is written only when that is RTNORM. A pick whose id
// cannot be read still returns RTNORM but with a null id, so callers test both.
int CCmdKVLegacyTaper::PickOneEntity(AcDbObjectId& id) {
  ads_name ss = {0, 0};
  const int rc = acedSSGet(":S", nullptr, nullptr, nullptr, ss);
  if (rc != RTNORM) return rc;
  ads_name first = {0, 0};
  if (acedSSName(ss, 0, first) != RTNORM || acdbGetObjectId(id, first) != Acad::eOk) id = AcDbObjectId();
  acedSSFree(ss);
  return rc;
}

// False means the user cancelled. A pick that yields no curve returns true with both lists
// unchanged, so the caller has to look at the lists as well. curves and dirs grow in step: entry n
// of one belongs to entry n of the other.
bool CCmdKVLegacyTaper::SelectSurfaceCurves(CCurveIdList& curves, CCurveDirList& dirs) {
  AcDbObjectId id;
  const int rc = PickOneEntity(id);
  if (rc == RTCAN) return false;
  AcDbCurve* c = rc == RTNORM && !id.isNull() ? OpenCurve(id) : nullptr;
  if (c == nullptr) return true;
  c->highlight();
  const bool closed = c->isClosed();
  AcGePoint3d s, e;
  c->getStartPoint(s);
  c->getEndPoint(e);
  c->close();
  curves.AddTail(id);
  dirs.AddTail(true);
  if (closed) return true;
  // e is the free end of the chain and moves on with each curve found. With e at (10,0), a curve
  // drawn from (10,10) to (10,0) joins with flag false and e becomes (10,10). The loop ends when e
  // reaches s or nothing touches; it cannot run forever because a curve in the list is not taken
  // again.
  while (e.distanceTo(s) > 0.0005 && SearchTouchingCurve(e, curves, dirs, true)) {
  }
  // Still open after the forward search, so the chain is also extended from the start of the
  // picked curve, at the head of the lists.
  if (e.distanceTo(s) > 0.0005) {
    while (SearchTouchingCurve(s, curves, dirs, false) && s.distanceTo(e) > 0.0005) {
    }
  }
  return true;
}

// Takes the first curve in model space order that touches pt, so at a branch the drawing order
// decides. On success pt moves to the far end of that curve; otherwise pt and the lists stay as
// they were.
bool CCmdKVLegacyTaper::SearchTouchingCurve(AcGePoint3d& pt, CCurveIdList& curves, CCurveDirList& dirs,
                                            bool forward) {
  bool found = false;
  legacy::ForEachModelSpaceEntity([&](AcDbEntity* ent) {
    AcDbCurve* c = AcDbCurve::cast(ent);
    // Answering true carries on with the next entity. Without the list test, the curve that was
    // just added would touch pt with its own end and be found again.
    if (c == nullptr || Judge_IsCurveInList(ent->objectId(), curves)) return true;
    AcGePoint3d s, e;
    c->getStartPoint(s);
    c->getEndPoint(e);
    int at = 0;
    if (s.distanceTo(pt) < 0.0005) at = 1;
    // The end is tested last and wins if both ends touch pt.
    if (e.distanceTo(pt) < 0.0005) at = 2;
    if (at == 0) return true;
    if (forward) {
      curves.AddTail(ent->objectId());
      // At the tail, a curve that touches with its start is travelled as drawn.
      dirs.AddTail(at == 1);
    } else {
      curves.AddHead(ent->objectId());
      // At the head the rule is reversed: the curve has to arrive at pt, so it is travelled as
      // drawn when its end touches.
      dirs.AddHead(at == 2);
    }
    // The entity is not closed here; ForEachModelSpaceEntity does that after the visit.
    c->highlight();
    pt = at == 1 ? e : s;
    found = true;
    return false;
  });
  return found;
}

void CCmdKVLegacyTaper::Set_GeLine(CGeLine2d* line, int id, const AcGePoint2d& start, const AcGePoint2d& end) {
  line->m_nID = id;
  line->m_ptStart = start;
  line->m_ptEnd = end;
  line->m_dLength = start.distanceTo(end);
  // A line shorter than 1e-6 keeps the direction (1,0), which avoids dividing by a length near
  // zero.
  AcGeVector2d u(1, 0);
  if (line->m_dLength >= 1e-6) u = (end - start) / line->m_dLength;
  line->m_vecDir = u;
  line->m_vecStartTan = u;
  line->m_vecEndTan = u;
}

// Stores the angles as given, so the caller must already have brought a1 below a2. The tangents
// are updated last, once the fields are set.
void CCmdKVLegacyTaper::Set_GeArc(CGeArc2d* arc, int id, const AcGePoint2d& center, double radius, double a1,
                                  double a2, uint8_t dir) {
  arc->m_nID = id;
  arc->m_ptCenter = center;
  arc->m_dRadius = radius;
  arc->m_dAngle1 = a1;
  arc->m_dAngle2 = a2;
  arc->m_bDir = dir;
  arc->UpdateTangents();
}

// Appends new elements to ents with ids counting up from 1001; a skipped piece uses no number.
// False comes only from an empty dirs list, so true does not promise that anything was added.
bool CCmdKVLegacyTaper::CurveToEnt(const CCurveIdList& curves, const CCurveDirList& dirs, CGeEnt2dList& ents) {
  if (dirs.IsEmpty()) return false;
  int id = 1001;
  POSITION pd = dirs.GetHeadPosition();
  // Both positions advance before a curve that fails to open is skipped, which keeps curves and
  // flags paired.
  for (POSITION pc = curves.GetHeadPosition(); pc && pd;) {
    const AcDbObjectId cid = curves.GetNext(pc);
    const bool flag = dirs.GetNext(pd);
    AcDbCurve* c = OpenCurve(cid);
    if (c == nullptr) continue;
    // isA() gives the exact class, so objects of a derived class do not match these branches.
    AcRxClass* cls = c->isA();
    if (cls == AcDbLine::desc()) {
      AcGePoint3d s, e;
      c->getStartPoint(s);
      c->getEndPoint(e);
      if (!flag) std::swap(s, e);
      // Lines of 0.001 or less are dropped, as are arcs with a radius below 0.001 and polyline
      // segments shorter than 0.001.
      if (s.distanceTo(e) > 0.001) {
        auto* l = new CGeLine2d;
        Set_GeLine(l, id++, P2(s), P2(e));
        ents.AddTail(l);
      }
    } else if (cls == AcDbArc::desc()) {
      const AcDbArc* a = AcDbArc::cast(c);
      if (a->radius() >= 0.001) {
        double a1 = a->startAngle(), a2 = a->endAngle();
        bool f = flag;
        // An arc with its normal along -z has its angles measured in a mirrored system, where v
        // stands for pi - v in the plane; 3 pi - v keeps the result within 0 to 2 pi. The mirror
        // reverses the sense, so the ends swap and the flag flips. Angles 0 to pi/2 become pi/2 to
        // pi, travelled the other way.
        if (std::fabs(a->normal().z + 1.0) <= 1e-6) {
          auto mirror = [](double v) { return v > legacy::kPi ? 3 * legacy::kPi - v : legacy::kPi - v; };
          a1 = mirror(a1);
          a2 = mirror(a2);
          std::swap(a1, a2);
          f = !f;
        }
        // Keeps a1 below a2 for arcs across angle 0: 270 to 90 degrees becomes -90 to 90.
        if (a2 < a1) a1 -= 2 * legacy::kPi;
        auto* g = new CGeArc2d;
        Set_GeArc(g, id++, P2(a->center()), a->radius(), a1, a2, f ? 1 : 0);
        ents.AddTail(g);
      }
    } else if (cls == AcDbPolyline::desc()) {
      const AcDbPolyline* pl = AcDbPolyline::cast(c);
      std::vector<AcGePoint2d> v;
      std::vector<double> b;
      Vertices(pl, v, b);
      const size_t n = v.size();
      // A closed polyline whose last vertex repeats the first has no gap left to close.
      const bool closing = n > 1 && pl->closed() && v.front().distanceTo(v.back()) >= 0.0005;
      auto segment = [&](size_t i) {
        const AcGePoint2d &s = v[i], &e = v[i + 1];
        if (s.distanceTo(e) < 0.001) return;
        if (b[i] != 0.0) {
          ents.AddTail(BulgeArc(id++, s, e, b[i], flag));
        } else {
          auto* l = new CGeLine2d;
          if (flag) Set_GeLine(l, id++, s, e);
          else Set_GeLine(l, id++, e, s);
          ents.AddTail(l);
        }
      };
      auto closingLine = [&]() {
        auto* l = new CGeLine2d;
        if (flag) Set_GeLine(l, id++, v.back(), v.front());
        else Set_GeLine(l, id++, v.front(), v.back());
        ents.AddTail(l);
      };
      if (flag) {
        for (size_t i = 0; i + 1 < n; ++i) segment(i);
        if (closing) closingLine();
      } else {
        // Going backwards from the first vertex, the closing line is met first and the segments
        // follow from the last to the first. With four vertices the elements run v0-v3, v3-v2,
        // v2-v1, v1-v0.
        if (closing) closingLine();
        for (size_t i = n - 1; i-- > 0;) segment(i);
      }
    } else if (cls != AcDbCircle::desc()) {
      // A circle gets no message and adds no element.
      OutputDebugStringA("\n CCmdKVCreateTaper类的CurveToEnt(....)函数未检测到类别！！！");
    }
    c->close();
  }
  return true;
}

// Also works for a single element, whose own two ends are then compared.
bool CCmdKVLegacyTaper::Judge_IsEntListClosed(CGeEnt2dList& ents) {
  if (ents.IsEmpty()) return false;
  return GeStartOf(ents.GetHead()).distanceTo(GeEndOf(ents.GetTail())) < 0.0005;
}

// A single curve is judged by its type: a circle is closed, a line or arc is open. For several
// curves only the two outer ends in travel direction count; the joints between are not checked.
bool CCmdKVLegacyTaper::Judge_IsCurveListClosed(const CCurveIdList& curves, const CCurveDirList& dirs) {
  if (curves.IsEmpty()) return false;
  if (curves.GetCount() == 1) {
    AcDbCurve* c = OpenCurve(curves.GetHead());
    if (c == nullptr) return false;
    bool closed = false;
    AcRxClass* cls = c->isA();
    if (cls == AcDbCircle::desc()) {
      closed = true;
    } else if (cls == AcDbPolyline::desc()) {
      const AcDbPolyline* pl = AcDbPolyline::cast(c);
      closed = pl->closed();
      // A polyline without the closed flag still counts as closed when its first and last vertices
      // coincide.
      if (!closed && pl->numVerts() > 1)
        closed = kesgeo::PlineVertex(*pl, 0).distanceTo(kesgeo::PlineVertex(*pl, pl->numVerts() - 1)) < 0.0005;
    } else if (cls != AcDbLine::desc() && cls != AcDbArc::desc()) {
      OutputDebugStringA("CCmdKVCreateTaper类的CalcCGPoint()函数未检测到类别！！！");
    }
    c->close();
    return closed;
  }
  AcGePoint3d s0, e0, s1, e1;
  if (!TravelEnds(curves.GetHead(), dirs.GetHead(), s0, e0)) return false;
  if (!TravelEnds(curves.GetTail(), dirs.GetTail(), s1, e1)) return false;
  return s0.distanceTo(e1) < 0.0005;
}

// This is the mean of the nodes, not the centroid of the area. In a closed chain the first start
// equals the last end, so the ends alone cover each node once; an open chain adds its first start.
// Lines (0,0)-(6,0)-(6,6) give (4,2). An empty list leaves pt unchanged.
void CCmdKVLegacyTaper::CalcEntCGPoint(CGeEnt2dList& ents, bool closed, AcGePoint3d& pt) {
  if (ents.IsEmpty()) return;
  double x = 0, y = 0;
  int n = 0;
  if (!closed) {
    const AcGePoint2d s = GeStartOf(ents.GetHead());
    x += s.x;
    y += s.y;
    ++n;
  }
  for (POSITION pos = ents.GetHeadPosition(); pos; ++n) {
    const AcGePoint2d e = GeEndOf(ents.GetNext(pos));
    x += e.x;
    y += e.y;
  }
  pt.set(x / n, y / n, 0);
}

// The vertex order matters: the first side must be horizontal, as in (0,0), (10,0), (10,5), (0,5).
bool CCmdKVLegacyTaper::Judge_IsAxisRectangle(const AcDbPolyline* pl) {
  if (pl->numVerts() != 4) return false;
  AcGePoint2d p[4];
  for (unsigned i = 0; i < 4; ++i) {
    if (pl->segType(i) != AcDbPolyline::kLine) return false;
    p[i] = kesgeo::PlineVertex(*pl, i);
  }
  auto eq = [](double a, double b) { return std::fabs(a - b) <= 1e-6; };
  return eq(p[0].x, p[3].x) && eq(p[0].y, p[1].y) && eq(p[1].x, p[2].x) && eq(p[2].y, p[3].y);
}

void CCmdKVLegacyTaper::CalcCGPoint(const CCurveIdList& curves, const CCurveDirList&, AcGePoint3d& pt) {
  // Only a single curve is averaged; a chain of several leaves the point as it is.
  if (curves.GetCount() != 1) return;
  AcDbCurve* c = OpenCurve(curves.GetHead());
  if (c == nullptr) return;
  AcRxClass* cls = c->isA();
  AcGePoint3d s, e;
  c->getStartPoint(s);
  c->getEndPoint(e);
  if (cls == AcDbLine::desc() || cls == AcDbArc::desc()) {
    // For an arc this is the middle of its chord, not its centre.
    pt.set((s.x + e.x) / 2, (s.y + e.y) / 2, 0);
  } else if (cls == AcDbCircle::desc()) {
    pt = AcDbCircle::cast(c)->center();
  } else if (cls == AcDbPolyline::desc()) {
    const AcDbPolyline* pl = AcDbPolyline::cast(c);
    std::vector<AcGePoint2d> v;
    std::vector<double> b;
    Vertices(pl, v, b);
    // A repeated closing vertex would count twice and pull the mean towards it: (0,0), (6,0),
    // (0,6), (0,0) gives (2,2) after the drop instead of (1.5,1.5).
    if (!Judge_IsAxisRectangle(pl) && v.size() > 1 && v.back().distanceTo(v.front()) < 0.0005) v.pop_back();
    double x = 0, y = 0;
    for (const AcGePoint2d& p : v) {
      x += p.x;
      y += p.y;
    }
    if (!v.empty()) pt.set(x / v.size(), y / v.size(), 0);
  } else {
    OutputDebugStringA("CCmdKVCreateTaper类的CalcCGPoint()函数未检测到类别！！！");
  }
  c->close();
}

// Among the elements that the ray meets, the one whose start lies nearest to center wins. The
// result is a position in chain, or null if there is no hit or every start lies 10001 or more
// away.
POSITION CCmdKVLegacyTaper::Search_EntOnRay(CGeEnt2dList& chain, CGeLine2d& ray, const AcGePoint3d& center) {
  POSITION best = nullptr;
  double nearest = 10001.0;
  for (POSITION pos = chain.GetHeadPosition(); pos;) {
    const POSITION here = pos;
    CGeEnt2d* e = chain.GetNext(pos);
    double x[2] = {0, 0}, y[2] = {0, 0};
    const int n = e->IntersectWithLine(&ray, x, y);
    bool onRay = false;
    // A hit counts only if it lies on the ray itself as well.
    for (int i = 0; i < n && i < 2; ++i) onRay = onRay || ray.IsPtOnEnt(x[i], y[i]);
    if (!onRay) continue;
    const double d = GeStartOf(e).distanceTo(P2(center));
    if (d < nearest) {
      nearest = d;
      best = here;
    }
  }
  return best;
}

void CCmdKVLegacyTaper::Rotate_ToNode(CGeEnt2dList& chain, POSITION pos) {
  // pos must belong to this chain, or the loop below would never end. Its node is not removed on
  // the way, so the position stays valid.
  if (chain.GetCount() < 2 || pos == nullptr) return;
  while (chain.GetHeadPosition() != pos) chain.AddTail(chain.RemoveHead());
}

// Moves n elements from the front to the back: A B C with n = 1 becomes B C A. Zero or a negative
// n changes nothing.
void CCmdKVLegacyTaper::Rotate_ByCount(CGeEnt2dList& chain, int n) {
  if (chain.GetCount() < 2) return;
  for (int i = 0; i < n; ++i) chain.AddTail(chain.RemoveHead());
}

// Turns b so that it starts at the element facing the start of a. It fails if a chain is empty, if
// only one is closed, or if the ray misses b; the closure flags and centres may have been written
// by then.
bool CCmdKVLegacyTaper::Align_ChainStarts(CGeEnt2dList& a, CGeEnt2dList& b, uint8_t& closedA, uint8_t& closedB,
                                          AcGePoint3d& cgA, AcGePoint3d& cgB) {
  if (a.IsEmpty() || b.IsEmpty()) return false;
  closedA = Judge_IsEntListClosed(a) ? 1 : 0;
  closedB = Judge_IsEntListClosed(b) ? 1 : 0;
  if (closedA != closedB) return false;
  CalcEntCGPoint(a, closedA, cgA);
  CalcEntCGPoint(b, closedB, cgB);
  CGeLine2d ray;
  const AcGePoint2d from = P2(cgA);
  const AcGePoint2d to = GeStartOf(a.GetHead());
  const double len = from.distanceTo(to);
  // If the start of a falls on its centre there is no direction to take, so the ray runs along x.
  const AcGeVector2d u = len >= 1e-6 ? (to - from) / len : AcGeVector2d(1, 0);
  Set_GeLine(&ray, 0, from, from + u * 10000.0);
  const POSITION pos = Search_EntOnRay(b, ray, cgB);
  if (pos == nullptr) return false;
  // Only a closed chain can start elsewhere without breaking its order. An open b stays as it is,
  // though the ray must still have hit it.
  if (closedB) Rotate_ToNode(b, pos);
  return true;
}
