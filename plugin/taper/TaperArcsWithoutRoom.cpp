#include "plugin/taper/TaperArcsWithoutRoom.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/geometry/GeLine2d.h"

namespace {

// Ends this near close a contour, as the offset takes it.
constexpr double kClosedTol = 0.0005;
// Lines whose directions' sine is below this are parallel: no corner between them.
constexpr double kParallel = 1e-9;
// The radius an element lost by the offset keeps.
constexpr double kLostRadius = 0.0001;

bool IsBase(const CGeEnt2d* e) { return e->m_nID % 100 == 0; }
bool IsLive(const CGeEnt2d* e) { return !e->m_bOffsetFailed && !e->m_bCollapsed && !e->m_bIsPoint; }
bool IsLiveLine(CGeEnt2d* e) { return e->m_nType == GE_KIND_LINE && IsLive(e) && e->GetLength() > 0; }

// Where the carriers of two lines cross; false when they are parallel.
bool Crossing(const CGeEnt2d* a, const CGeEnt2d* b, AcGePoint2d& at) {
  const CGeLine2d* la = static_cast<const CGeLine2d*>(a);
  const CGeLine2d* lb = static_cast<const CGeLine2d*>(b);
  const AcGeVector2d u = la->m_vecDir, v = lb->m_vecDir;
  const double den = u.x * v.y - u.y * v.x;
  if (std::fabs(den) < kParallel) return false;
  const AcGeVector2d w = lb->m_ptStart - la->m_ptStart;
  at = la->m_ptStart + u * ((w.x * v.y - w.y * v.x) / den);
  return true;
}

// Whether the lines before and after an arc cross inside its circle.
bool MeetInside(const CGeEnt2d* before, const CGeEnt2d* arc, const CGeEnt2d* after, AcGePoint2d& at) {
  const CGeArc2d* a = static_cast<const CGeArc2d*>(arc);
  return Crossing(before, after, at) && at.distanceTo(a->m_ptCenter) < a->m_dRadius;
}

}  // namespace

void Drop_ArcsWithoutRoom(const CGeEnt2dList& drawn, CGeEnt2dList& face) {
  std::unordered_map<int32_t, const CGeEnt2d*> drawnById;
  for (POSITION pos = drawn.GetHeadPosition(); pos != nullptr;) {
    const CGeEnt2d* e = drawn.GetNext(pos);
    if (IsBase(e)) drawnById[e->m_nID] = e;
  }
  std::vector<POSITION> base;
  for (POSITION pos = face.GetHeadPosition(); pos != nullptr; face.GetNext(pos))
    if (IsBase(face.GetAt(pos))) base.push_back(pos);
  const size_t n = base.size();
  if (n < 3) return;
  const bool closed = EntStartPoint(face.GetHead()).distanceTo(EntEndPoint(face.GetTail())) <= kClosedTol;
  for (size_t i = 0; i < n; ++i) {
    if ((i == 0 || i + 1 == n) && !closed) continue;
    const POSITION pp = base[(i + n - 1) % n], pa = base[i], pn = base[(i + 1) % n];
    CGeEnt2d* before = face.GetAt(pp);
    CGeEnt2d* arc = face.GetAt(pa);
    CGeEnt2d* after = face.GetAt(pn);
    if (arc->m_nType != GE_KIND_ARC || !IsLive(arc) || !IsLiveLine(before) || !IsLiveLine(after)) continue;
    const auto db = drawnById.find(before->m_nID), da = drawnById.find(arc->m_nID), dn = drawnById.find(after->m_nID);
    if (db == drawnById.end() || da == drawnById.end() || dn == drawnById.end()) continue;
    if (db->second->m_nType != GE_KIND_LINE || da->second->m_nType != GE_KIND_ARC ||
        dn->second->m_nType != GE_KIND_LINE)
      continue;
    AcGePoint2d corner, drawnCorner;
    if (!MeetInside(before, arc, after, corner)) continue;
    if (MeetInside(db->second, da->second, dn->second, drawnCorner)) continue;
    // Both lines still run to the corner: the one before from its start, the one after to its end.
    const CGeLine2d* lb = static_cast<const CGeLine2d*>(before);
    const CGeLine2d* ln = static_cast<const CGeLine2d*>(after);
    if ((corner - lb->m_ptStart).dotProduct(lb->m_vecDir) <= 0) continue;
    if ((EntEndPoint(after) - corner).dotProduct(ln->m_vecDir) <= 0) continue;
    // What the offset put between the lines goes, but the arc.
    POSITION pos = pp;
    face.GetNext(pos);
    if (pos == nullptr) pos = face.GetHeadPosition();
    while (pos != pn) {
      POSITION cur = pos;
      CGeEnt2d* e = face.GetNext(pos);
      if (pos == nullptr) pos = face.GetHeadPosition();
      if (e == arc) continue;
      face.RemoveAt(cur);
      delete e;
    }
    before->ResetEndPt(corner.x, corner.y);
    after->ResetStartPt(corner.x, corner.y);
    CGeArc2d* lost = static_cast<CGeArc2d*>(arc);
    lost->m_ptCenter = corner;
    lost->m_dRadius = kLostRadius;
    lost->m_bOffsetFailed = 1;
    lost->m_nInsertedBefore = lost->m_nInsertedAfter = 0;
    before->m_nInsertedAfter = 0;
    after->m_nInsertedBefore = 0;
  }
}
