#include "plugin/taper/TaperCircleJoins.h"

#include <cmath>
#include <vector>

#include "common/path/CircleCrossings.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/geometry/GeLine2d.h"

namespace {

// Points this near are one; directions whose unit cross product is below kTangent run alike.
constexpr double kSame = 1e-6;
constexpr double kTangent = 1e-6;

bool IsLine(const CGeEnt2d* e) { return e != nullptr && e->m_nType == GE_KIND_LINE; }
bool IsArc(const CGeEnt2d* e) { return e != nullptr && e->m_nType == GE_KIND_ARC; }

// The unit tangent of travel of the arc at its point p.
AcGeVector2d ArcTangentAt(const CGeArc2d* a, const AcGePoint2d& p) {
  const AcGeVector2d r = (p - a->m_ptCenter) / a->m_dRadius;
  return a->m_bDir ? AcGeVector2d(-r.y, r.x) : AcGeVector2d(r.y, -r.x);
}

// Whether the piece from a to b runs along t (a unit vector) in its direction.
bool RunsAlong(const AcGePoint2d& a, const AcGePoint2d& b, const AcGeVector2d& t) {
  const AcGeVector2d v = b - a;
  const double len = v.length();
  if (!(len > kSame)) return false;
  return std::fabs(v.x * t.y - v.y * t.x) <= kTangent * len && v.x * t.x + v.y * t.y > 0.0;
}

// Where the unbounded line through p along u crosses the arc's circle, nearest `near`.
bool CircleCrossingNear(const AcGePoint2d& p, const AcGeVector2d& u, const CGeArc2d* a, const AcGePoint2d& near,
                        AcGePoint2d& out) {
  passclear::CrossingPoint x[2];
  const int n = passclear::LineCircleCrossings(p.x, p.y, u.x, u.y, a->m_ptCenter.x, a->m_ptCenter.y, a->m_dRadius, 0.0, x);
  if (n == 0) return false;
  out = AcGePoint2d(x[0].x, x[0].y);
  if (n > 1 && near.distanceTo(AcGePoint2d(x[1].x, x[1].y)) < near.distanceTo(out)) out = AcGePoint2d(x[1].x, x[1].y);
  return true;
}

// The line before the piece g and the arc after it: joined on the arc's circle.
bool JoinLineToArc(CGeLine2d* line, CGeEnt2d* g, CGeArc2d* arc) {
  const AcGePoint2d gs = EntStartPoint(g), ge = EntEndPoint(g);
  if (EntEndPoint(line).distanceTo(gs) > kSame || EntStartPoint(arc).distanceTo(ge) > kSame) return false;
  if (!RunsAlong(gs, ge, ArcTangentAt(arc, ge))) return false;
  AcGePoint2d x;
  if (!CircleCrossingNear(line->m_ptStart, line->m_vecDir, arc, gs, x)) return false;
  // The line keeps its way.
  const double along = (x - line->m_ptStart).dotProduct(line->m_vecDir);
  if (along < -kSame) return false;
  if (along <= kSame) x = line->m_ptStart;
  line->SetPoints(line->m_ptStart.x, line->m_ptStart.y, x.x, x.y);
  arc->SetStartAngle(std::atan2(x.y - arc->m_ptCenter.y, x.x - arc->m_ptCenter.x));
  arc->UpdateTangents();
  return true;
}

// The arc before the piece g and the line after it: joined on the arc's circle.
bool JoinArcToLine(CGeArc2d* arc, CGeEnt2d* g, CGeLine2d* line) {
  const AcGePoint2d gs = EntStartPoint(g), ge = EntEndPoint(g);
  if (EntEndPoint(arc).distanceTo(gs) > kSame || EntStartPoint(line).distanceTo(ge) > kSame) return false;
  if (!RunsAlong(gs, ge, ArcTangentAt(arc, gs))) return false;
  AcGePoint2d x;
  if (!CircleCrossingNear(line->m_ptStart, line->m_vecDir, arc, ge, x)) return false;
  const AcGePoint2d end = EntEndPoint(line);
  const double along = (end - x).dotProduct(line->m_vecDir);
  if (along < -kSame) return false;
  if (along <= kSame) x = end;
  line->SetPoints(x.x, x.y, end.x, end.y);
  arc->SetEndAngle(std::atan2(x.y - arc->m_ptCenter.y, x.x - arc->m_ptCenter.x));
  arc->UpdateTangents();
  return true;
}

}  // namespace

void JoinLinesToArcsOnCircles(CGeEnt2dList& list, bool closed) {
  std::vector<CGeEnt2d*> ents;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) ents.push_back(list.GetNext(pos));
  const size_t n = ents.size();
  if (n < 3) return;
  std::vector<bool> gone(n, false);
  for (size_t i = 0; i < n; ++i) {
    if (!closed && (i == 0 || i + 1 == n)) continue;
    CGeEnt2d* g = ents[i];
    CGeEnt2d* before = ents[(i + n - 1) % n];
    CGeEnt2d* after = ents[(i + 1) % n];
    if (!IsLine(g) || g->m_nID % 100 == 0 || gone[(i + n - 1) % n] || gone[(i + 1) % n]) continue;
    bool joined = false;
    if (IsLine(before) && IsArc(after))
      joined = JoinLineToArc(static_cast<CGeLine2d*>(before), g, static_cast<CGeArc2d*>(after));
    else if (IsArc(before) && IsLine(after))
      joined = JoinArcToLine(static_cast<CGeArc2d*>(before), g, static_cast<CGeLine2d*>(after));
    gone[i] = joined;
  }
  list.RemoveAll();
  for (size_t i = 0; i < n; ++i) {
    if (gone[i]) {
      delete ents[i];
    } else {
      list.AddTail(ents[i]);
    }
  }
}
