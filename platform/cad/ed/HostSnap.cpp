#include "platform/cad/ed/HostSnap.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbCurve.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbEllipse.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcGeCircArc.h"
#include "platform/cad/AcGeLinear.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/KesCurveKernel.h"
#include "platform/cad/ed/BoxTree.h"
#include "platform/cad/ed/EdSysVar.h"
#include "platform/cad/ed/HostWindows.h"

namespace kes::ed {
namespace {
int Osmode() { return GetSysVarInt("OSMODE", 0); }

// Work per query is bounded: at most this many curve pieces near the cursor are looked at, the
// nearest of them are intersected pair by pair, and this many special points are passed by.
constexpr size_t kMaxPieces = 256, kMaxCrossing = 32, kMaxPoints = 4096;

// A special point (end, middle, centre) of a curve; seq is the order the drawing offers it in,
// which settles ties (the earlier curve, and a curve's ends before its middles before its centres).
struct SpecialPoint {
  double x, y;
  SnapKind kind;
  uint32_t seq;
};
// A curve piece: a polyline's segment, or a whole curve of another kind (seg < 0).
struct Piece {
  AcDbObjectId id;
  uint32_t entity;  // order in model space
  int32_t seg;
};

// What the running snaps look up, built from model space once per change of the drawing.
struct SnapIndex {
  const AcDbDatabase* db = nullptr;
  unsigned long long stamp = ~0ull;
  std::vector<SpecialPoint> points;
  BoxTree pointTree;
  std::vector<Piece> pieces;
  BoxTree pieceTree;
};

Box2d BoxOf(const AcDbExtents& e) {
  return {e.minPoint().x, e.minPoint().y, e.maxPoint().x, e.maxPoint().y};
}

void AddPoint(std::vector<SpecialPoint>& out, SnapKind kind, const AcGePoint3d& p) {
  if (std::isfinite(p.x) && std::isfinite(p.y))
    out.push_back({p.x, p.y, kind, static_cast<uint32_t>(out.size())});
}

// A polyline's segments one by one, without walking it: their number, segment i as a piece (false
// for a segment of no length), and its point nearest to a world point.
unsigned SegCount(const AcDbPolyline* pl) {
  const unsigned n = pl->numVerts();
  return n < 2 ? 0 : pl->closed() ? n : n - 1;
}

bool SegPiece(const AcDbPolyline* pl, unsigned i, KesPiece& p) {
  switch (pl->segType(i)) {
    case AcDbPolyline::kLine: {
      AcGeLineSeg3d ln;
      if (pl->getLineSegAt(i, ln) != Acad::eOk) return false;
      p.kind = KesPiece::kSeg;
      p.a = ln.startPoint();
      p.b = ln.endPoint();
      return true;
    }
    case AcDbPolyline::kArc:
      p.kind = KesPiece::kArc;
      return pl->getArcSegAt(i, p.arc) == Acad::eOk;
    default:
      return false;
  }
}

AcGePoint3d SegClosestPoint(const AcDbPolyline* pl, unsigned i, const AcGePoint3d& at) {
  KesPiece p;
  if (!SegPiece(pl, i, p)) {
    AcGePoint3d v;
    pl->getPointAt(i, v);
    return v;
  }
  return p.kind == KesPiece::kSeg ? AcGeLineSeg3d(p.a, p.b).closestPointTo(at) : p.arc.closestPointTo(at);
}

// A polyline's special points and pieces, segment by segment: its vertices, the middle of each
// segment and the centre of each arc segment.
void IndexPolyline(const AcDbPolyline* pl, AcDbObjectId id, uint32_t entity, SnapIndex& idx,
                   std::vector<Box2d>& boxes) {
  const unsigned n = pl->numVerts(), segs = SegCount(pl);
  AcGePoint3d p;
  for (unsigned i = 0; i < n; ++i)
    if (pl->getPointAt(i, p) == Acad::eOk) AddPoint(idx.points, SnapKind::kEnd, p);
  if (pl->closed() && n > 0 && pl->getPointAt(0u, p) == Acad::eOk) AddPoint(idx.points, SnapKind::kEnd, p);
  for (unsigned i = 0; i < segs; ++i)
    if (pl->getPointAtParam(i + 0.5, p) == Acad::eOk) AddPoint(idx.points, SnapKind::kMid, p);
  AcGeCircArc3d arc;
  for (unsigned i = 0; i < n; ++i)
    if (pl->segType(i) == AcDbPolyline::kArc && pl->getArcSegAt(i, arc) == Acad::eOk)
      AddPoint(idx.points, SnapKind::kCenter, arc.center());
  std::vector<KesPiece> one(1);
  for (unsigned i = 0; i < segs; ++i) {
    AcDbExtents e;
    if (SegPiece(pl, i, one[0])) {
      kesAddPieceExtents(one, e);
    } else if (pl->getPointAt(i, p) == Acad::eOk) {
      e.addPoint(p);  // a segment of no length: its vertex
    }
    if (e.isEmpty()) continue;
    idx.pieces.push_back({id, entity, static_cast<int32_t>(i)});
    boxes.push_back(BoxOf(e));
  }
}

// Another curve's special points: its two ends and the middle of its length when it is open,
// and the centre of an arc, circle or ellipse; the curve is one piece.
void IndexCurve(const AcDbCurve* c, AcDbObjectId id, uint32_t entity, SnapIndex& idx, std::vector<Box2d>& boxes) {
  double p0 = 0, p1 = 0;
  AcGePoint3d p;
  if (!c->isClosed()) {
    if (c->getStartPoint(p) == Acad::eOk) AddPoint(idx.points, SnapKind::kEnd, p);
    if (c->getEndPoint(p) == Acad::eOk) AddPoint(idx.points, SnapKind::kEnd, p);
    double da = 0, db = 0;
    if (c->getStartParam(p0) == Acad::eOk && c->getEndParam(p1) == Acad::eOk && c->getDistAtParam(p0, da) == Acad::eOk && c->getDistAtParam(p1, db) == Acad::eOk &&
        c->getPointAtDist((da + db) / 2, p) == Acad::eOk)
      AddPoint(idx.points, SnapKind::kMid, p);
  }
  if (const AcDbArc* a = AcDbArc::cast(c)) AddPoint(idx.points, SnapKind::kCenter, a->center());
  if (const AcDbCircle* ci = AcDbCircle::cast(c)) AddPoint(idx.points, SnapKind::kCenter, ci->center());
  if (const AcDbEllipse* e = AcDbEllipse::cast(c)) AddPoint(idx.points, SnapKind::kCenter, e->center());
  AcDbExtents e;
  if (c->getGeomExtents(e) != Acad::eOk || e.isEmpty()) return;
  idx.pieces.push_back({id, entity, -1});
  boxes.push_back(BoxOf(e));
}

// The index of the working drawing as it is now: the one kept while nothing changed.
const SnapIndex* CurrentIndex() {
  static SnapIndex idx;
  AcDbDatabase* db = acdbHostApplicationServices()->kesPeekWorking();
  if (db == nullptr) return nullptr;
  if (idx.db == db && idx.stamp == kesEditStamp()) return &idx;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return nullptr;
  idx = SnapIndex();
  idx.db = db;
  idx.stamp = kesEditStamp();
  std::vector<Box2d> pieceBoxes;
  uint32_t entity = 0;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (const AcDbPolyline* pl = AcDbPolyline::cast(ent))
      IndexPolyline(pl, id, entity, idx, pieceBoxes);
    else if (const AcDbCurve* c = AcDbCurve::cast(ent))
      IndexCurve(c, id, entity, idx, pieceBoxes);
    ent->close();
    ++entity;
  }
  ms->close();
  std::vector<Box2d> pointBoxes;
  pointBoxes.reserve(idx.points.size());
  for (const SpecialPoint& p : idx.points) pointBoxes.push_back({p.x, p.y, p.x, p.y});
  idx.pointTree.Build(pointBoxes);
  idx.pieceTree.Build(pieceBoxes);
  return &idx;
}

int KindBit(SnapKind k) {
  switch (k) {
    case SnapKind::kEnd: return kSnapEnd;
    case SnapKind::kMid: return kSnapMid;
    case SnapKind::kCenter: return kSnapCenter;
    default: return 0;
  }
}

// The best offer so far: the nearest, and among equally near ones the first in the drawing's order.
struct Best {
  Snap snap;
  double dist = 0;
  uint64_t order = 0;
  bool Offer(SnapKind kind, const AcGePoint3d& p, double x, double y, double aperture, uint64_t at) {
    double d = std::hypot(p.x - x, p.y - y);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !(d <= aperture)) return false;
    if (snap.kind != SnapKind::kNone && (d > dist || (d == dist && at >= order))) return false;
    snap = {kind, p.x, p.y};
    dist = d;
    order = at;
    return true;
  }
};

// A candidate piece near the cursor, opened for the query.
struct NearPiece {
  const Piece* piece;
  const AcDbCurve* curve;
  double dist;
  AcGePoint3d on;
};

// The pieces of one candidate: a polyline's segment, or the whole curve's.
void PiecesOf(const NearPiece& n, std::vector<KesPiece>& out) {
  out.clear();
  if (n.piece->seg >= 0) {
    KesPiece p;
    if (SegPiece(AcDbPolyline::cast(n.curve), static_cast<unsigned>(n.piece->seg), p)) out.push_back(p);
  } else {
    n.curve->kesPieces(out, false, false);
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
  if (!SnapsOn() || !(aperture > 0) || !std::isfinite(x) || !std::isfinite(y)) return none;
  const int mode = Osmode();
  const SnapIndex* idx = CurrentIndex();
  if (idx == nullptr) return none;
  const AcGePoint3d at(x, y, 0);
  Best special, nearest;

  // The nearest end, middle or centre of the kinds chosen.
  if (mode & (kSnapEnd | kSnapMid | kSnapCenter)) {
    idx->pointTree.Nearest(x, y, aperture, kMaxPoints, [&](uint32_t i, double d2) {
      if (special.snap.kind != SnapKind::kNone && d2 > special.dist * special.dist) return false;
      const SpecialPoint& p = idx->points[i];
      if (mode & KindBit(p.kind)) special.Offer(p.kind, AcGePoint3d(p.x, p.y, 0), x, y, aperture, p.seq);
      return true;
    });
  }

  // The pieces that pass within the aperture, each curve opened once.
  if (!(mode & (kSnapNearest | kSnapIntersection))) return special.snap;
  std::vector<const Piece*> cands;
  idx->pieceTree.Nearest(x, y, aperture, kMaxPieces, [&](uint32_t i, double) {
    cands.push_back(&idx->pieces[i]);
    return true;
  });
  std::sort(cands.begin(), cands.end(), [](const Piece* a, const Piece* b) {
    return a->entity != b->entity ? a->entity < b->entity : a->seg < b->seg;
  });
  std::vector<AcDbCurve*> opened;
  std::vector<NearPiece> near;
  AcDbCurve* curve = nullptr;
  for (size_t i = 0; i < cands.size(); ++i) {
    if (i == 0 || cands[i]->entity != cands[i - 1]->entity) {
      curve = nullptr;
      if (acdbOpenObject(curve, cands[i]->id, AcDb::kForRead) == Acad::eOk) opened.push_back(curve);
    }
    if (curve == nullptr) continue;
    AcGePoint3d on;
    if (cands[i]->seg >= 0) {
      const AcDbPolyline* pl = AcDbPolyline::cast(curve);
      if (pl == nullptr) continue;
      on = SegClosestPoint(pl, static_cast<unsigned>(cands[i]->seg), at);
    } else if (curve->getClosestPointTo(at, on) != Acad::eOk) {
      continue;
    }
    double d = std::hypot(on.x - x, on.y - y);
    if (!(d <= aperture) || !std::isfinite(on.x) || !std::isfinite(on.y)) continue;
    near.push_back({cands[i], curve, d, on});
    if (mode & kSnapNearest) nearest.Offer(SnapKind::kNearest, on, x, y, aperture, i);
  }

  // Where the nearest pieces of different curves cross.
  if (mode & kSnapIntersection) {
    std::stable_sort(near.begin(), near.end(), [](const NearPiece& a, const NearPiece& b) { return a.dist < b.dist; });
    if (near.size() > kMaxCrossing) near.resize(kMaxCrossing);
    std::vector<std::vector<KesPiece>> pieces(near.size());
    for (size_t i = 0; i < near.size(); ++i) PiecesOf(near[i], pieces[i]);
    const uint64_t after = ~0ull >> 1;  // after every special point
    for (size_t i = 0; i < near.size(); ++i)
      for (size_t j = i + 1; j < near.size(); ++j) {
        if (near[i].piece->entity == near[j].piece->entity) continue;
        AcGePoint3dArray pts;
        kesIntersectPieces(pieces[i], pieces[j], pts);
        uint64_t order = after + (static_cast<uint64_t>(std::min(near[i].piece->entity, near[j].piece->entity)) << 32) +
                         std::max(near[i].piece->entity, near[j].piece->entity);
        for (const AcGePoint3d& p : pts) special.Offer(SnapKind::kIntersection, p, x, y, aperture, order);
      }
  }
  for (AcDbCurve* c : opened) c->close();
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
