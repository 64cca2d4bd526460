/*
 * Holds the one tracking state that the view's paint and mouse code read, and draws it at the
 * cursor. A TrackingScope swaps the state in and puts the saved one back, so nested scopes must
 * end innermost first.
 */
#include "platform/cad/ed/HostTracking.h"

#include <cairo.h>

#include "platform/cad/ed/EdSysVar.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/cad/ed/ModelRender.h"

namespace kes::ed {
namespace {
Tracking g_tracking;
constexpr int kCrossHalf = 12;  // pixels of the point cross each side of the cursor
}  // namespace

const Tracking& CurrentTracking() { return g_tracking; }

TrackingScope::TrackingScope(const Tracking& t, bool keepOuter) : saved_(g_tracking) {
  // The outer state is saved even when it stays, so the destructor restores correctly in both
  // cases.
  if (!(keepOuter && g_tracking.kind != TrackKind::kNone)) g_tracking = t;
}
TrackingScope::~TrackingScope() { g_tracking = saved_; }

void DrawTracking(cairo_t* cr, int x, int y) {
  const Tracking& t = g_tracking;
  if (t.kind == TrackKind::kNone) return;
  cairo_save(cr);
  // The preview is drawn before the cross's colour, width and antialiasing are set, so these do
  // not reach it.
  if (t.preview) DrawPrimitivesInView(cr, *t.preview);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // A one-pixel line at 100.5 covers exactly pixel 100; at 100 it would straddle two.
  double cx = x + 0.5, cy = y + 0.5;
  CPoint base;
  ads_point world = {t.baseX, t.baseY, 0};
  acedCoordFromWorldToPixel(0, world, base);
  switch (t.kind) {
    case TrackKind::kPickBox: {
      int h = GetSysVarInt("PICKBOX", 3);
      cairo_rectangle(cr, cx - h, cy - h, 2 * h, 2 * h);
      break;
    }
    case TrackKind::kRubberLine:
      cairo_move_to(cr, base.x + 0.5, base.y + 0.5);
      cairo_line_to(cr, cx, cy);
      break;
    case TrackKind::kCorner:
      // Left of or above the base the sizes turn negative, which cairo accepts.
      cairo_rectangle(cr, base.x + 0.5, base.y + 0.5, x - base.x, y - base.y);
      break;
    default:
      break;
  }
  if (t.kind != TrackKind::kPickBox) {
    cairo_move_to(cr, cx - kCrossHalf, cy);
    cairo_line_to(cr, cx + kCrossHalf, cy);
    cairo_move_to(cr, cx, cy - kCrossHalf);
    cairo_line_to(cr, cx, cy + kCrossHalf);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}
}  // namespace kes::ed
