// Where things are in the drawing: extents, picks, window and crossing selection.
#include <algorithm>
#include <cmath>
#include <vector>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbCurveGrid.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcViewport.h"

namespace {
// AcDbSetPathEdgeTest sets this and SelectRect::Crossed reads it. While it is null no taper or
// multi-pass path counts as crossed, so SelectCrossing takes none of them and SelectWindow judges
// a taper path by its start point alone.
AcDbPathEdgeTest g_pathEdgeTest = nullptr;

// Scale of a viewport that no document has changed: pixels per drawing unit.
constexpr double kDefaultScale = 10.0;
// Fixed distance of PickCurvesThroughPoint.
constexpr double kThroughPointTol = 0.001;

// Widen only grows the box, so the box needs a first position before it: a zeroed box that is
// widened straight away would keep the origin inside.
struct Box {
  double maxX, minX, maxY, minY;
  void Widen(const CAcGePoint2d& p) {
    maxX = std::max(maxX, p.x);
    minX = std::min(minX, p.x);
    maxY = std::max(maxY, p.y);
    minY = std::min(minY, p.y);
  }
  // Replaces the box instead of growing it. A distance of 0 shrinks it to the single point, ready
  // for Widen.
  void Around(const CAcGePoint2d& c, double d) {
    maxX = c.x + d;
    minX = c.x - d;
    maxY = c.y + d;
    minY = c.y - d;
  }
};

// The kinds whose extents come from three sampled points.
bool IsSampledForExtents(CAcDbEntity* e) {
  // Taper and multi-pass paths that are not sampled curves fail both tests, so GetExtents passes
  // over them.
  return e->IsKindOf(RUNTIME_CLASS(CAcDbSampledCurve)) ||
         (AcDbIsPath(e) && !AcDbIsTaperPath(e) && !AcDbIsMultiPassPath(e));
}

// The curve entity's points at its start, middle and end parameters (as many as answer).
int SamplePoints(CAcDbCurve* c, CAcGePoint2d pts[3]) {
  double s = 0.0, e = 0.0;
  c->GetStartParam(s);
  c->GetEndParam(e);
  // Parameters 0 and 8 are sampled at 0, 4 and 8. The count n moves on only after an answer, so
  // the answered points lie together at the front of pts and the next sample overwrites a failed
  // one; pts[0] is therefore the first point that answered, not necessarily the start.
  const double ts[3] = {s, (s + e) / 2.0, e};
  int n = 0;
  for (double t : ts)
    if (c->GetPointAtParam(t, pts[n])) n++;
  return n;
}

// The selection rectangle and its four edges.
struct SelectRect {
  double minX, maxX, minY, maxY;
  CAcGeLine2d edges[4];  // left, right, top, bottom
  // The corners may come in either order: (5, 1) and (2, 7) give x 2 to 5 and y 1 to 7. The edges
  // are built from these sorted values, so the direction of the drag has no influence.
  SelectRect(const CAcGePoint2d& a, const CAcGePoint2d& b)
      : minX(std::min(a.x, b.x)), maxX(std::max(a.x, b.x)), minY(std::min(a.y, b.y)), maxY(std::max(a.y, b.y)) {
    edges[0] = CAcGeLine2d(CAcGePoint2d(minX, minY), CAcGePoint2d(minX, maxY));
    edges[1] = CAcGeLine2d(CAcGePoint2d(maxX, minY), CAcGePoint2d(maxX, maxY));
    edges[2] = CAcGeLine2d(CAcGePoint2d(minX, maxY), CAcGePoint2d(maxX, maxY));
    edges[3] = CAcGeLine2d(CAcGePoint2d(minX, minY), CAcGePoint2d(maxX, minY));
  }
  // Points on the border count as inside.
  bool Inside(const CAcGePoint2d& p) const { return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY; }

  // Some edge meets the entity (stopping at the first that does).
  bool Crossed(CAcDbEntity* e) {
    for (CAcGeLine2d& edge : edges) {
      // These two kinds must go to the registered test before the cast below, because KindOf names
      // them without checking that they are curves. Other callers must pass a CAcDbCurve whose
      // GetGeCurve is not null, which KindOf ensures for Line and Curve.
      if (AcDbIsTaperPath(e) || AcDbIsMultiPassPath(e)) {
        if (g_pathEdgeTest != nullptr && g_pathEdgeTest(e, edge)) return true;
        continue;
      }
      CAcGeCurve2d* c = static_cast<CAcDbCurve*>(e)->GetGeCurve();
      // A new array for each edge, so its size tells about this edge alone.
      CAcGePoint2dArray pts;
      c->IntersectWith(edge, pts, AcGeDocTolerance());
      if (pts.GetSize() > 0) return true;
    }
    return false;
  }

  // One point can stand for the whole curve once Crossed has answered false: a connected curve
  // that meets no edge lies wholly inside or wholly outside. Without that earlier test the answer
  // says nothing about the rest of the curve.
  bool StartInside(CAcDbEntity* e) {
    CAcGePoint2d p0;
    return static_cast<CAcDbCurve*>(e)->GetGeCurve()->GetPointAtParam(0.0, p0) && Inside(p0);
  }
};

enum class SelectKind { Point, Line, TaperPath, MultiPassPath, Curve, None };

// The order of the tests matters. Taper and multi-pass paths are singled out before the general
// curve test, otherwise those derived from CAcDbCurve would end as Curve and miss the path edge
// test. Line comes after the check for a null curve, so a line reported as Line always has one.
SelectKind KindOf(CAcDbEntity* e) {
  if (e->IsKindOf(RUNTIME_CLASS(CAcDbPoint))) return SelectKind::Point;
  if (AcDbIsTaperPath(e)) return SelectKind::TaperPath;
  if (AcDbIsMultiPassPath(e)) return SelectKind::MultiPassPath;
  if (!e->IsKindOf(RUNTIME_CLASS(CAcDbCurve)) || static_cast<CAcDbCurve*>(e)->GetGeCurve() == nullptr)
    return SelectKind::None;
  if (e->IsKindOf(RUNTIME_CLASS(CAcDbLine))) return SelectKind::Line;
  return SelectKind::Curve;
}
// A box that holds the whole of a line, arc or circle entity; false for other kinds. Lets the
// point search skip most curves without the exact distance.
bool WholeCurveBox(CAcDbEntity* e, Box& box) {
  if (auto* line = dynamic_cast<CAcDbLine*>(e)) {
    // The box starts as the start point and is widened by the end: a line from (1, 5) to (4, 2)
    // gives x 1 to 4 and y 2 to 5.
    box.Around(line->GetStart(), 0.0);
    box.Widen(line->GetEnd());
    return true;
  }
  const CAcGePoint2d* centre = nullptr;
  double r = 0.0;
  if (auto* arc = dynamic_cast<CAcDbArc*>(e)) {
    // An arc gets the box of its full circle. That may be larger than the arc, which costs only an
    // extra exact distance; a box that is too small would lose hits.
    centre = &arc->GetGeArc().Center();
    r = arc->GetGeArc().GetRadius();
  } else if (auto* circle = dynamic_cast<CAcDbCircle*>(e)) {
    centre = &circle->GetGeCircle().Center();
    r = circle->GetGeCircle().GetRadius();
  } else {
    return false;
  }
  // With a negative radius the minimum would exceed the maximum and FartherThan would reject
  // points that lie on the curve, hence fabs.
  box.Around(*centre, std::fabs(r));
  return true;
}

// True only when the point is surely farther than d from everything in the box. With maxX 4 and d
// 0.001, an x of 4.002 is rejected and 4.0005 is kept. Points near a corner may pass although they
// are farther away, so the caller still needs the exact distance.
bool FartherThan(const Box& box, const CAcGePoint2d& p, double d) {
  return p.x < box.minX - d || p.x > box.maxX + d || p.y < box.minY - d || p.y > box.maxY + d;
}
}  // namespace

void AcDbSetPathEdgeTest(AcDbPathEdgeTest test) { g_pathEdgeTest = test; }

double CAcDbDatabase::ApertureToWorld(double pixels) const {
  // The fallback is set first and used as it stands when there is no viewport: 25 pixels become
  // 2.5 units.
  double world = pixels / kDefaultScale;
  if (m_pViewport != nullptr) m_pViewport->PixelsToWorld(pixels, world);
  return world;
}

void CAcDbDatabase::GetExtents(double& maxX, double& minX, double& maxY, double& minY) const {
  // This box is the answer for an empty drawing. It is also the starting box when the first entity
  // in the list adds no points, and later entities then only widen it.
  Box box{10.0, -10.0, 10.0, -10.0};
  bool first = true;
  // The flag first is cleared after the first entity, whatever its kind.
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr; first = false) {
    auto* e = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
    if (e->IsKindOf(RUNTIME_CLASS(CAcDbPoint))) {
      const CAcGePoint2d& p = static_cast<CAcDbPoint*>(e)->GetPoint();
      // The margin of 10 keeps a lone point from giving a box of no size: a first point at (100,
      // 50) gives x 90 to 110 and y 40 to 60. A second one at (200, 50) only moves maxX to 200.
      if (first) box.Around(p, 10.0);
      box.Widen(p);
    } else if (e->IsKindOf(RUNTIME_CLASS(CAcDbLine))) {
      auto* l = static_cast<CAcDbLine*>(e);
      if (first) box.Around(l->GetStart(), 10.0);
      box.Widen(l->GetStart());
      box.Widen(l->GetEnd());
    } else if (e->IsKindOf(RUNTIME_CLASS(CAcDbArc))) {
      // What is drawn of the arc: its ends and the quadrant points it passes. The box of its whole
      // circle would frame a flat arc of a huge radius as a dot in kilometres of nothing.
      CAcGeArc2d a = static_cast<CAcDbArc*>(e)->GetGeArc();
      CAcGeExtents2d ext;
      a.GetExtents(ext);
      CAcGePoint2d start;
      if (first && a.GetStartPoint(start)) box.Around(start, 10.0);
      box.Widen(CAcGePoint2d(ext.m_doMinX, ext.m_doMinY));
      box.Widen(CAcGePoint2d(ext.m_doMaxX, ext.m_doMaxY));
    } else if (e->IsKindOf(RUNTIME_CLASS(CAcDbCircle))) {
      const CAcGeCircle2d& c = static_cast<CAcDbCircle*>(e)->GetGeCircle();
      const double r = c.GetRadius();
      // The margin follows the size of the circle: radius 4 at the origin frames -12 to 12 on both
      // axes, so widening by the circle itself then adds nothing.
      if (first) box.Around(c.Center(), 3.0 * r);
      box.Widen(CAcGePoint2d(c.Center().x - r, c.Center().y - r));
      box.Widen(CAcGePoint2d(c.Center().x + r, c.Center().y + r));
    } else if (IsSampledForExtents(e)) {
      CAcGePoint2d pts[3];
      const int n = SamplePoints(static_cast<CAcDbCurve*>(e), pts);
      if (first && n > 0) box.Around(pts[0], 10.0);
      for (int i = 0; i < n; i++) box.Widen(pts[i]);
    }
  }
  maxX = box.maxX;
  minX = box.minX;
  maxY = box.maxY;
  minY = box.minY;
}

void CAcDbDatabase::PickAt(const CAcGePoint2d& pt, double aperturePixels, CAcDbEntityArray& out) const {
  const double aperture = ApertureToWorld(aperturePixels);
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) {
    auto* e = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
    double d = 0.0;
    // The return value must be tested first: d starts at 0, so an entity that cannot give a
    // distance would otherwise count as a hit at any point.
    if (e->GetDistanceTo(pt.x, pt.y, d) && d <= aperture) out.Add(e);
  }
}

void CAcDbDatabase::PickCurveAt(const CAcGePoint2d& pt, double aperturePixels, CAcDbEntityArray& out) const {
  const double aperture = ApertureToWorld(aperturePixels);
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) {
    auto* e = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
    if (!e->IsKindOf(RUNTIME_CLASS(CAcDbCurve)) || AcDbIsPath(e)) continue;
    double d = 0.0;
    if (e->GetDistanceTo(pt.x, pt.y, d) && d <= aperture) out.Add(e);
  }
}

// The tolerance is in drawing units, so unlike the other picks the result does not depend on the
// zoom.
void CAcDbDatabase::PickCurvesThroughPoint(const CAcGePoint2d& pt, CAcDbEntityArray& out) const {
  // The grid hands out, in drawing order, the curves whose boxes are near the point.
  std::vector<CAcDbEntity*> near;
  CurveGrid().QueryPoint(pt, near);
  for (CAcDbEntity* e : near) {
    Box box{};
    // The box is read only if WholeCurveBox filled it; kinds without a box go straight to the
    // exact distance.
    if (WholeCurveBox(e, box) && FartherThan(box, pt, kThroughPointTol)) continue;
    double d = 0.0;
    if (e->GetDistanceTo(pt.x, pt.y, d) && d <= kThroughPointTol) out.Add(e);
  }
}

void CAcDbDatabase::SelectWindow(const CAcGePoint2d& c1, const CAcGePoint2d& c2, CAcDbEntityArray& out) const {
  SelectRect rect(c1, c2);
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) {
    auto* e = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
    bool take = false;
    switch (KindOf(e)) {
      case SelectKind::Point:
        take = rect.Inside(static_cast<CAcDbPoint*>(e)->GetPoint());
        break;
      case SelectKind::Line:
        // The rectangle is convex, so a line with both ends inside lies inside as a whole and no
        // edge needs testing.
        take = rect.Inside(static_cast<CAcDbLine*>(e)->GetStart()) && rect.Inside(static_cast<CAcDbLine*>(e)->GetEnd());
        break;
      case SelectKind::TaperPath: {
        CAcGePoint2d s;
        // KindOf recognises a taper path without checking its base class, so the curve check must
        // stay ahead of Crossed and the cast.
        take = e->IsKindOf(RUNTIME_CLASS(CAcDbCurve)) && !rect.Crossed(e) &&
               static_cast<CAcDbCurve*>(e)->GetStartPoint(s) && rect.Inside(s);
        break;
      }
      case SelectKind::Curve:
        // Crossed has to be false before StartInside can speak for the whole curve.
        take = !rect.Crossed(e) && rect.StartInside(e);
        break;
      // A window selection never takes multi-pass paths.
      case SelectKind::MultiPassPath:
      case SelectKind::None:
        break;
    }
    if (take) out.Add(e);
  }
}

void CAcDbDatabase::SelectCrossing(const CAcGePoint2d& c1, const CAcGePoint2d& c2, CAcDbEntityArray& out) const {
  SelectRect rect(c1, c2);
  for (POSITION pos = m_entities.GetHeadPosition(); pos != nullptr;) {
    auto* e = static_cast<CAcDbEntity*>(m_entities.GetNext(pos));
    bool take = false;
    switch (KindOf(e)) {
      case SelectKind::Point:
        take = rect.Inside(static_cast<CAcDbPoint*>(e)->GetPoint());
        break;
      case SelectKind::TaperPath:
      case SelectKind::MultiPassPath:
        take = rect.Crossed(e);
        break;
      case SelectKind::Line:
      case SelectKind::Curve:
        // A curve wholly inside meets no edge, so its start point is what brings it in.
        take = rect.Crossed(e) || rect.StartInside(e);
        break;
      case SelectKind::None:
        break;
    }
    if (take) out.Add(e);
  }
}
