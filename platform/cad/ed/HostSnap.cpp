#include "platform/cad/ed/HostSnap.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbCurve.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbEllipse.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcGeCircArc.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/EdSysVar.h"
#include "platform/cad/ed/HostWindows.h"

namespace kes::ed {
namespace {
int Osmode() { return GetSysVarInt("OSMODE", 0); }

struct Best {
  Snap snap;
  double dist = 0;
  void Offer(SnapKind kind, const AcGePoint3d& p, double x, double y, double aperture) {
    double d = std::hypot(p.x - x, p.y - y);
    if (d > aperture || (snap.kind != SnapKind::kNone && d >= dist)) return;
    snap = {kind, p.x, p.y};
    dist = d;
  }
};

// End and mid points of a curve: a polyline's vertices and the middle of each segment, else the
// curve's two ends and the middle of its length.
void SpecialPoints(const AcDbCurve* c, int mode, double x, double y, double aperture, Best& best) {
  double p0 = 0, p1 = 0;
  if (c->getStartParam(p0) != Acad::eOk || c->getEndParam(p1) != Acad::eOk) return;
  AcGePoint3d p;
  bool polyline = AcDbPolyline::cast(c) != nullptr;
  bool closed = c->isClosed();
  if (mode & kSnapEnd) {
    if (polyline) {
      for (double t = p0; t <= p1 + 1e-9; t += 1.0)
        if (c->getPointAtParam(t, p) == Acad::eOk) best.Offer(SnapKind::kEnd, p, x, y, aperture);
    } else if (!closed) {
      if (c->getStartPoint(p) == Acad::eOk) best.Offer(SnapKind::kEnd, p, x, y, aperture);
      if (c->getEndPoint(p) == Acad::eOk) best.Offer(SnapKind::kEnd, p, x, y, aperture);
    }
  }
  if (mode & kSnapMid) {
    std::vector<std::pair<double, double>> spans;
    if (polyline)
      for (double t = p0; t + 1.0 <= p1 + 1e-9; t += 1.0) spans.push_back({t, t + 1.0});
    else if (!closed)
      spans.push_back({p0, p1});
    for (auto [a, b] : spans) {
      double da = 0, db = 0;
      if (c->getDistAtParam(a, da) == Acad::eOk && c->getDistAtParam(b, db) == Acad::eOk &&
          c->getPointAtDist((da + db) / 2, p) == Acad::eOk)
        best.Offer(SnapKind::kMid, p, x, y, aperture);
    }
  }
  if (mode & kSnapCenter) {
    if (const AcDbArc* a = AcDbArc::cast(c)) best.Offer(SnapKind::kCenter, a->center(), x, y, aperture);
    if (const AcDbCircle* ci = AcDbCircle::cast(c)) best.Offer(SnapKind::kCenter, ci->center(), x, y, aperture);
    if (const AcDbEllipse* e = AcDbEllipse::cast(c)) best.Offer(SnapKind::kCenter, e->center(), x, y, aperture);
    // A polyline's arc segments (3d: in world coordinates).
    if (const AcDbPolyline* pl = AcDbPolyline::cast(c)) {
      AcGeCircArc3d arc;
      for (unsigned i = 0; i < pl->numVerts(); ++i)
        if (pl->segType(i) == AcDbPolyline::kArc && pl->getArcSegAt(i, arc) == Acad::eOk)
          best.Offer(SnapKind::kCenter, arc.center(), x, y, aperture);
    }
  }
}
}  // namespace

bool SnapsOn() {
  int mode = Osmode();
  return (mode & kSnapsOff) == 0 && (mode & (kSnapEnd | kSnapMid | kSnapCenter | kSnapIntersection | kSnapNearest)) != 0;
}

void ToggleSnaps() {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<int16_t>(Osmode() ^ kSnapsOff);
  acedSetVar("OSMODE", &rb);
  acutPrintf(SnapsOn() ? "\n<Osnap on>" : "\n<Osnap off>");
}

Snap FindSnap(double x, double y, double aperture) {
  Snap none;
  if (!SnapsOn() || !(aperture > 0)) return none;
  int mode = Osmode();
  AcDbDatabase* db = acdbHostApplicationServices()->kesPeekWorking();
  AcDbBlockTableRecord* ms = nullptr;
  if (db == nullptr || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return none;
  const AcGePoint3d at(x, y, 0);
  Best special, nearest;
  std::vector<AcDbObjectId> near;  // curves that pass within the aperture
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (const AcDbCurve* c = AcDbCurve::cast(ent)) {
      SpecialPoints(c, mode, x, y, aperture, special);
      AcGePoint3d on;
      if (c->getClosestPointTo(at, on) == Acad::eOk && std::hypot(on.x - x, on.y - y) <= aperture) {
        near.push_back(id);
        if (mode & kSnapNearest) nearest.Offer(SnapKind::kNearest, on, x, y, aperture);
      }
    }
    ent->close();
  }
  ms->close();
  if (mode & kSnapIntersection) {
    for (size_t i = 0; i < near.size(); ++i)
      for (size_t j = i + 1; j < near.size(); ++j) {
        AcDbCurve* a = nullptr;
        AcDbCurve* b = nullptr;
        if (acdbOpenObject(a, near[i], AcDb::kForRead) != Acad::eOk) continue;
        if (acdbOpenObject(b, near[j], AcDb::kForRead) == Acad::eOk) {
          AcGePoint3dArray pts;
          if (a->intersectWith(b, AcDb::kOnBothOperands, pts) == Acad::eOk)
            for (const AcGePoint3d& p : pts) special.Offer(SnapKind::kIntersection, p, x, y, aperture);
          b->close();
        }
        a->close();
      }
  }
  return special.snap.kind != SnapKind::kNone ? special.snap : nearest.snap;
}

Snap FindSnapAtPixel(int px, int py) {
  ads_point at;
  acedCoordFromPixelToWorld(CPoint(px, py), at);
  return FindSnap(at[0], at[1], GetSysVarInt("APERTURE", 10) * PixelSize());
}

std::string SnapText(const Snap& s) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.17g,%.17g", s.x + 0.0, s.y + 0.0);
  return buf;
}

const char* SnapName(SnapKind kind) {
  switch (kind) {
    case SnapKind::kEnd: return "Endpoint";
    case SnapKind::kMid: return "Midpoint";
    case SnapKind::kCenter: return "Center";
    case SnapKind::kIntersection: return "Intersection";
    case SnapKind::kNearest: return "Nearest";
    default: return "";
  }
}

void DrawSnapMarker(cairo_t* cr, SnapKind kind, double px, double py) {
  if (kind == SnapKind::kNone) return;
  constexpr double r = 5.5;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1.0, 0.85, 0.1);
  cairo_set_line_width(cr, 2.0);
  switch (kind) {
    case SnapKind::kEnd: cairo_rectangle(cr, px - r, py - r, 2 * r, 2 * r); break;
    case SnapKind::kMid:
      cairo_move_to(cr, px, py - r);
      cairo_line_to(cr, px + r, py + r);
      cairo_line_to(cr, px - r, py + r);
      cairo_close_path(cr);
      break;
    case SnapKind::kCenter: cairo_arc(cr, px, py, r, 0, 2 * M_PI); break;
    case SnapKind::kIntersection:
      cairo_move_to(cr, px - r, py - r);
      cairo_line_to(cr, px + r, py + r);
      cairo_move_to(cr, px + r, py - r);
      cairo_line_to(cr, px - r, py + r);
      break;
    default:  // nearest: an hourglass
      cairo_move_to(cr, px - r, py - r);
      cairo_line_to(cr, px + r, py - r);
      cairo_line_to(cr, px - r, py + r);
      cairo_line_to(cr, px + r, py + r);
      cairo_close_path(cr);
      break;
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}
}  // namespace kes::ed
