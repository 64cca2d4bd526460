/*
 * Turns tables of drawing steps into cairo surfaces, and those into BMP bytes or icons.
 * RenderPictureStrip walks the steps once, clipped to the current cell, and hands them to
 * DrawStep, which keeps the end of the last line between calls for a step that continues it. The
 * two registries map resource ids to strips by address, so registering draws nothing: a bitmap is
 * drawn anew for each request, while an icon is made once and kept.
 */
#include "platform/mfc/ui/PictureSteps.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/GdiData.h"
#include "platform/mfc/ui/Icon.h"

namespace kes::ui {
namespace {

// Built at the first call, so a registration running during another file's static initialisation
// still finds a constructed map.
std::map<UINT, const PictureStrip*>& Bitmaps() {
  static std::map<UINT, const PictureStrip*> m;
  return m;
}
std::map<UINT, const PictureStrip*>& Icons() {
  static std::map<UINT, const PictureStrip*> m;
  return m;
}

void Colour(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Pixel centre of a pixel coordinate.
double C(short v) { return v + 0.5; }

// Draws one step of a cell whose top-left pixel is at x0; `end` is where the last line ended.
void DrawStep(cairo_t* cr, const PictureStep& s, double x0, double& endX, double& endY) {
  Colour(cr, s.colour);
  cairo_new_path(cr);
  // Adds to the path without stroking, so that crosses can join two lines in one stroke. The end
  // is kept without x0, in cell coordinates; To adds x0 again when it continues from there.
  auto line = [&](double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x0 + x1, y1);
    cairo_line_to(cr, x0 + x2, y2);
    endX = x2;
    endY = y2;
  };
  switch (s.op) {
    case Draw::Line: line(C(s.a), C(s.b), C(s.c), C(s.d)); cairo_stroke(cr); break;
    case Draw::To: line(endX, endY, C(s.a), C(s.b)); cairo_stroke(cr); break;
    // The path runs through pixel centres, hence no + 1: a = 2, c = 5 goes from 2.5 to 5.5 and its
    // 1-pixel stroke covers pixels 2 to 5. Box fills up to pixel edges and needs the + 1.
    case Draw::Rect: cairo_rectangle(cr, x0 + C(s.a), C(s.b), s.c - s.a, s.d - s.b); cairo_stroke(cr); break;
    case Draw::Box: cairo_rectangle(cr, x0 + s.a, s.b, s.c - s.a + 1, s.d - s.b + 1); cairo_fill(cr); break;
    case Draw::Circle: cairo_arc(cr, x0 + C(s.a), C(s.b), s.c, 0, 2 * M_PI); cairo_stroke(cr); break;
    // The extra 0.4 takes in the pixels whose centres lie exactly the radius away.
    case Draw::Disc: cairo_arc(cr, x0 + C(s.a), C(s.b), s.c + 0.4, 0, 2 * M_PI); cairo_fill(cr); break;
    case Draw::Arc: {
      // Counter-clockwise on the screen is the negative direction of cairo's y-down angles.
      const double from = -s.d * M_PI / 180, to = -s.e * M_PI / 180;
      // From 0 to 90 degrees this ends above the centre: sin(-90 degrees) is -1, so endY is the
      // centre's y less the radius, where a following To starts.
      cairo_arc_negative(cr, x0 + C(s.a), C(s.b), s.c, from, to);
      endX = C(s.a) + s.c * std::cos(to);
      endY = C(s.b) + s.c * std::sin(to);
      cairo_stroke(cr);
      break;
    }
    case Draw::Ellipse:
      cairo_save(cr);
      cairo_translate(cr, x0 + C(s.a), C(s.b));
      // A half axis of 0 would make the matrix singular and put the cairo context into an error
      // state, hence at least 1.
      cairo_scale(cr, std::max<short>(s.c, 1), std::max<short>(s.d, 1));
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      // Restored before the stroke: the path keeps its ellipse shape, but the pen is no longer
      // scaled and draws an even width.
      cairo_restore(cr);
      cairo_stroke(cr);
      break;
    case Draw::Label: {
      if (!s.text) break;
      // Through the program's own font cache (fontconfig patterns freed at exit).
      LOGFONT lf{};
      lf.lfHeight = -(s.c > 0 ? s.c : 10);
      std::strcpy(lf.lfFaceName, "DejaVu Sans");
      ShowText(cr, ResolveFont(lf), x0 + s.a, s.b + 1, s.text);
      break;
    }
    case Draw::Triangle:
      cairo_move_to(cr, x0 + C(s.a), C(s.b));
      cairo_line_to(cr, x0 + C(s.c), C(s.d));
      cairo_line_to(cr, x0 + C(s.e), C(s.f));
      cairo_close_path(cr);
      // Keeps the path for the stroke, which adds the border pixels that a fill between pixel
      // centres can leave out.
      cairo_fill_preserve(cr);
      cairo_stroke(cr);
      break;
    case Draw::Cross:
      line(C(s.a - s.c), C(s.b), C(s.a + s.c), C(s.b));
      line(C(s.a), C(s.b - s.c), C(s.a), C(s.b + s.c));
      cairo_stroke(cr);
      break;
    case Draw::XMark:
      line(C(s.a - s.c), C(s.b - s.c), C(s.a + s.c), C(s.b + s.c));
      line(C(s.a - s.c), C(s.b + s.c), C(s.a + s.c), C(s.b - s.c));
      cairo_stroke(cr);
      break;
    case Draw::Dash: {
      const double dash[] = {2, 2};
      cairo_set_dash(cr, dash, 2, 0);
      // Square caps would lengthen each dash of a 1-pixel line by half a pixel at both ends,
      // giving 3 on and 1 off. Both settings are put back below because later steps share the
      // context.
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      line(C(s.a), C(s.b), C(s.c), C(s.d));
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
      break;
    }
    case Draw::Width: cairo_set_line_width(cr, s.a > 0 ? s.a : 1); break;
    case Draw::Next: break;
  }
}

// A bitmap object holding the surface (the object owns it).
HBITMAP BitmapOf(cairo_surface_t* s) {
  GdiData* d = NewGdi(GdiKind::Bitmap);
  d->bitmap = s;
  return (HBITMAP)HandleOf(d);
}
}  // namespace

int PictureCount(const PictureStrip& strip) {
  int n = strip.count > 0 ? 1 : 0;
  // A Next in last place opens no cell: Line, Next, Box, Next counts 2.
  for (size_t i = 0; i < strip.count; ++i)
    if (strip.steps[i].op == Draw::Next && i + 1 < strip.count) ++n;
  return n;
}

cairo_surface_t* RenderPictureStrip(const PictureStrip& strip) {
  const int cells = std::max(1, PictureCount(strip));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cells * strip.cellWidth, strip.cellHeight);
  cairo_t* cr = cairo_create(s);
  Colour(cr, strip.background);
  cairo_paint(cr);
  // Hard pixels, as a hand-drawn button bitmap has: no colour blends into the transparent one.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  int cell = 0;
  // Not reset between cells: a To that opens a cell starts from the previous cell's end point,
  // taken relative to the new cell.
  double endX = 0, endY = 0;
  auto startCell = [&] {
    // cairo_clip intersects with the clip in force, so without the reset the second cell's clip
    // would be empty.
    cairo_reset_clip(cr);
    cairo_rectangle(cr, cell * strip.cellWidth, 0, strip.cellWidth, strip.cellHeight);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
  };
  startCell();
  for (size_t i = 0; i < strip.count; ++i) {
    const PictureStep& step = strip.steps[i];
    if (step.op == Draw::Next) {
      ++cell;
      startCell();
      continue;
    }
    DrawStep(cr, step, cell * strip.cellWidth, endX, endY);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

std::string PictureStripBmp(const PictureStrip& strip) {
  cairo_surface_t* s = RenderPictureStrip(strip);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as 16. With 2
  // rows the size is 54 + 32 = 86, where 54 is the 14-byte file header plus the 40-byte info
  // header.
  const uint32_t row = ((uint32_t)w * 3 + 3) / 4 * 4, size = 54 + row * (uint32_t)h;
  std::string out(size, '\0');
  // Writes the low byte first whatever the host's byte order. Header fields not put below, and the
  // row padding, stay 0 from the string's construction.
  auto put = [&out](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = (char)((v >> (8 * i)) & 0xFF);
  };
  out[0] = 'B';
  out[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, (uint32_t)w, 4);
  put(22, (uint32_t)h, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, row * (uint32_t)h, 4);
  put(38, 3780, 4);  // 96 dots an inch
  put(42, 3780, 4);
  for (int y = 0; y < h; ++y) {
    const auto* px = reinterpret_cast<const uint32_t*>(data + (size_t)y * stride);
    size_t at = 54 + (size_t)row * (h - 1 - y);
    for (int x = 0; x < w; ++x) put(at + 3 * (size_t)x, px[x] & 0xFFFFFFu, 3);  // blue, green, red
  }
  cairo_surface_destroy(s);
  return out;
}

// Registering an id again replaces its strip.
void RegisterPictureStrip(const PictureStrip& strip) { Bitmaps()[strip.id] = &strip; }

void RegisterPictureIcon(const PictureStrip& strip) { Icons()[strip.id] = &strip; }

cairo_surface_t* RenderRegisteredPicture(UINT id) {
  auto it = Bitmaps().find(id);
  return it == Bitmaps().end() ? nullptr : RenderPictureStrip(*it->second);
}

HICON LoadRegisteredIcon(UINT id) {
  auto it = Icons().find(id);
  if (it == Icons().end()) return nullptr;
  // Made once and shared, as loaded icon resources are.
  static std::map<const PictureStrip*, HICON> loaded;
  // Keyed by the strip and not the id: two ids with one strip share an icon, and an id registered
  // anew with another strip gets that strip's icon.
  HICON& icon = loaded[it->second];
  if (!icon) icon = PictureStripIcon(*it->second);
  return icon;
}

HICON PictureStripIcon(const PictureStrip& strip) {
  HBITMAP bitmap = BitmapOf(RenderPictureStrip(strip));
  HICON icon = IconFromBitmapPart(bitmap, 0, 0, strip.cellWidth, strip.cellHeight, strip.background);
  DeleteObject(bitmap);
  return icon;
}

}  // namespace kes::ui
