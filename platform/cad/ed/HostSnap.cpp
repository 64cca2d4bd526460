/*
 * Turns a cursor position into a snap point on the working drawing's curves, and supplies the
 * text, name and marker for it. FindSnap queries one shared index, refreshed on each call, first
 * for special points and then for curve pieces near the cursor. Every candidate passes through a
 * Best, which applies the aperture and settles ties. Crossings compete with the special points,
 * while plain points on curves are held apart as a fallback. OSMODE is read anew on each query, so
 * a change takes effect at once.
 */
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
#include "platform/cad/ed/EdSysVar.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/cad/ed/SnapIndex.h"

namespace kes::ed {
namespace {
int Osmode() { return GetSysVarInt("OSMODE", 0); }

// Work per query is bounded: at most this many curve pieces near the cursor are looked at, the
// nearest of them are intersected pair by pair, and this many special points are passed by.
constexpr size_t kMaxPieces = 256, kMaxCrossing = 32, kMaxPoints = 4096;

// When segment i yields no piece, its vertex i stands in as the closest point. The caller has
// already checked that pl is a polyline.
AcGePoint3d SegClosestPoint(const AcDbPolyline* pl, unsigned i, const AcGePoint3d& at) {
  KesPiece p;
  if (!PolylineSegPiece(pl, i, p)) {
    AcGePoint3d v;
    pl->getPointAt(i, v);
    return v;
  }
  return p.kind == KesPiece::kSeg ? AcGeLineSeg3d(p.a, p.b).closestPointTo(at) : p.arc.closestPointTo(at);
}

// The index of the working drawing, brought up to its changes.
const SnapIndex* CurrentIndex() {
  // Static, so the pointer returned stays good after the call and the index is kept from one query
  // to the next.
  static SnapIndex idx;
  AcDbDatabase* db = acdbHostApplicationServices()->kesPeekWorking();
  if (db == nullptr) return nullptr;
  idx.Update(db);
  return &idx;
}

// The kinds without a case give 0, so masking the mode with the result drops them.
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
  // The edge of the aperture counts as inside. With two points both 3 away and orders 7 and 4, the
  // one with order 4 wins whichever is offered first.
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
  // Both pointers are borrowed; curve may be used only until FindSnap closes the curves it opened.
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
    // The cast needs no null check, since FindSnap lets a segment through only when its curve is a
    // polyline. A segment without a piece leaves out empty.
    if (PolylineSegPiece(AcDbPolyline::cast(n.curve), static_cast<unsigned>(n.piece->seg), p)) out.push_back(p);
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
  // Flipping the single bit keeps the chosen kinds: 37 becomes 16421 and then 37 again.
  rb.resval.rint = static_cast<int16_t>(Osmode() ^ kSnapsOff);
  acedSetVar("OSMODE", &rb);
  acutPrintf(SnapsOn() ? "\n<Osnap on>" : "\n<Osnap off>");
}

Snap FindSnap(double x, double y, double aperture) {
  Snap none;
  // Written as a negated comparison so that a NaN aperture is turned away along with zero and
  // negative ones.
  if (!SnapsOn() || !(aperture > 0) || !std::isfinite(x) || !std::isfinite(y)) return none;
  const int mode = Osmode();
  const SnapIndex* idx = CurrentIndex();
  if (idx == nullptr) return none;
  const AcGePoint3d at(x, y, 0);
  Best special, nearest;

  // The nearest end, middle or centre of the kinds chosen.
  if (mode & (kSnapEnd | kSnapMid | kSnapCenter)) {
    // Stopping at the first point farther than the best is right only if NearPoints hands points
    // over nearest first.
    idx->NearPoints(x, y, aperture, kMaxPoints, [&](const SpecialPoint& p, double d2) {
      if (special.snap.kind != SnapKind::kNone && d2 > special.dist * special.dist) return false;
      if (mode & KindBit(p.kind)) special.Offer(p.kind, AcGePoint3d(p.x, p.y, 0), x, y, aperture, p.seq);
      return true;
    });
  }

  // The pieces that pass within the aperture, each curve opened once.
  if (!(mode & (kSnapNearest | kSnapIntersection))) return special.snap;
  std::vector<const Piece*> cands;
  idx->NearPieces(x, y, aperture, kMaxPieces, [&](const Piece& p) {
    cands.push_back(&p);
    return true;
  });
  // Puts the pieces of one entity side by side, which the loop below needs to open each curve
  // once. It also makes the index i a fixed tie-break for nearest points.
  std::sort(cands.begin(), cands.end(), [](const Piece* a, const Piece* b) {
    return a->entity != b->entity ? a->entity < b->entity : a->seg < b->seg;
  });
  std::vector<AcDbCurve*> opened;
  std::vector<NearPiece> near;
  AcDbCurve* curve = nullptr;
  for (size_t i = 0; i < cands.size(); ++i) {
    if (i == 0 || cands[i]->entity != cands[i - 1]->entity) {
      // Cleared first so that a failed open cannot leave the previous entity's curve in use for
      // these pieces.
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
    // Measured again on the curve itself, in x and y only.
    double d = std::hypot(on.x - x, on.y - y);
    if (!(d <= aperture) || !std::isfinite(on.x) || !std::isfinite(on.y)) continue;
    near.push_back({cands[i], curve, d, on});
    if (mode & kSnapNearest) nearest.Offer(SnapKind::kNearest, on, x, y, aperture, i);
  }

  // Where the nearest pieces of different curves cross.
  if (mode & kSnapIntersection) {
    // Equally near pieces keep their entity order, so the cut below is repeatable. 32 pieces make
    // at most 496 pairs.
    std::stable_sort(near.begin(), near.end(), [](const NearPiece& a, const NearPiece& b) { return a.dist < b.dist; });
    if (near.size() > kMaxCrossing) near.resize(kMaxCrossing);
    std::vector<std::vector<KesPiece>> pieces(near.size());
    for (size_t i = 0; i < near.size(); ++i) PiecesOf(near[i], pieces[i]);
    const uint64_t after = ~0ull >> 1;  // after every special point
    for (size_t i = 0; i < near.size(); ++i)
      for (size_t j = i + 1; j < near.size(); ++j) {
        // Keeps a polyline's own corners from being offered as intersections.
        if (near[i].piece->entity == near[j].piece->entity) continue;
        AcGePoint3dArray pts;
        kesIntersectPieces(pieces[i], pieces[j], pts);
        // The lower entity number fills the high half, so the pair 3 and 8 comes before 4 and 5
        // whichever piece was nearer.
        uint64_t order = after + (static_cast<uint64_t>(std::min(near[i].piece->entity, near[j].piece->entity)) << 32) +
                         std::max(near[i].piece->entity, near[j].piece->entity);
        for (const AcGePoint3d& p : pts) special.Offer(SnapKind::kIntersection, p, x, y, aperture, order);
      }
  }
  // No path returns between the first open and this loop; an early return added there would leave
  // curves open.
  for (AcDbCurve* c : opened) c->close();
  // A special point wins even when farther: with an aperture of 10, an end 8 away beats a curve
  // point 2 away.
  return special.snap.kind != SnapKind::kNone ? special.snap : nearest.snap;
}

Snap FindSnapAtPixel(int px, int py) {
  ads_point at;
  acedCoordFromPixelToWorld(CPoint(px, py), at);
  return FindSnap(at[0], at[1], GetSysVarInt("APERTURE", 10) * PixelSize());
}

std::string SnapText(const Snap& s) {
  char buf[96];
  // 17 significant digits bring a double back exactly, and adding 0.0 turns -0 into 0 so no "-0"
  // is written.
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

// The size is in pixels, so the marker does not grow with zoom. The cases only build a path,
// stroked once at the end; cairo_save does not cover the path, so cr should arrive with none
// pending.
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
