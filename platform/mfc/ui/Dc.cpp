// CDC on cairo image surfaces.
#include "platform/mfc/ui/Dc.h"

#include <utility>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/GdiData.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/WindowData.h"

using kes::ui::Gdi;
using kes::ui::GdiData;
using kes::ui::GdiKind;

namespace kes::ui {
CDC* DcFromHandle(HDC hdc) { return CDC::FromHandle(hdc); }
}  // namespace kes::ui

namespace {

void SetColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// A COLORREF keeps red in its lowest byte while a cairo pixel keeps blue there, so the two change
// places: RGB(255, 0, 0) is 0x0000FF and becomes 0xFFFF0000. The top byte is set to full.
uint32_t ToPixel(COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
COLORREF FromPixel(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// The binary raster operation of (pen, destination), bit by bit.
uint32_t Rop2(int rop, uint32_t p, uint32_t d) {
  // The R2_ codes start at 1, and the code less one is a truth table of four bits. R2_COPYPEN is
  // 13, so the table is 12: the two rows with the pen bit set, which together give p. R2_XORPEN is
  // 7, table 6: the rows where pen and destination differ. The result's top byte means nothing, so
  // callers mask it off.
  uint32_t table = (uint32_t)(rop - 1) & 0xF, out = 0;
  if (table & 1) out |= ~p & ~d;
  if (table & 2) out |= ~p & d;
  if (table & 4) out |= p & ~d;
  if (table & 8) out |= p & d;
  return out;
}

// The ternary raster operation of (pattern, source, destination), bit by bit.
uint32_t Rop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d) {
  // Bits 16 to 23 of the operation code are a truth table of eight rows, numbered pattern * 4 +
  // source * 2 + destination. SRCCOPY has 0xCC there, rows 2, 3, 6 and 7: exactly those with the
  // source bit set, so the result is s.
  uint32_t table = (rop >> 16) & 0xFF, out = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(table & (1u << i))) continue;
    uint32_t m = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    out |= m;
  }
  return out;
}

// The 1 x 1 bitmap that a memory DC starts with. It is built once and shared by all of them until
// they select one of their own.
HBITMAP DefaultBitmap() {
  static HBITMAP h = [] {
    GdiData* d = kes::ui::NewGdi(GdiKind::Bitmap);
    d->bitmap = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    d->stock = true;
    return (HBITMAP)kes::ui::HandleOf(d);
  }();
  return h;
}

// A pen in device terms. The defaults, a solid black line one pixel wide, are what PenOf returns
// for a handle that is not a pen.
struct PenInfo {
  bool null = false;
  COLORREF color = 0;
  double width = 1;
  int style = PS_SOLID;
};

// A brush reduced to what the drawing code uses; white is the answer for a handle that is not a
// brush.
struct BrushInfo {
  bool null = false;
  COLORREF color = RGB(255, 255, 255);
};

std::string_view Text(LPCTSTR s, int n) {
  if (!s) return {};
  // A negative length means the text ends at its zero. The view does not own the characters, so
  // the caller's text must outlive it.
  return n < 0 ? std::string_view(s) : std::string_view(s, (size_t)n);
}

// Puts a pen, brush or font into its slot of the DC state; the one it replaces comes back.
template <class Obj, class Handle>
Obj* SwapInto(Handle& slot, Obj* obj) {
  // A null or unknown object is refused and the slot keeps its handle, so a failed selection does
  // not disturb later drawing.
  if (!obj || !Gdi(obj->m_hObject)) return nullptr;
  Handle old = slot;
  slot = (Handle)obj->m_hObject;
  return Obj::FromHandle(old);
}

}  // namespace

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::CDC() {
  // Stock objects fill the slots from the start, so a DC can draw before anything has been
  // selected.
  m_state.pen = (HPEN)GetStockObject(BLACK_PEN);
  m_state.brush = (HBRUSH)GetStockObject(WHITE_BRUSH);
  m_state.font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
}

CDC::~CDC() { DeleteDC(); }

// A DC handle is simply the address of its CDC object, as AttachSurface sets it. No table is
// involved, so a handle is good only as long as the object lives.
CDC* CDC::FromHandle(HDC hDC) { return reinterpret_cast<CDC*>(hDC); }

HDC CDC::GetSafeHdc() const {
  uintptr_t self = reinterpret_cast<uintptr_t>(this);
  // A compiler may assume that this is not null and drop the test below. Passing the address
  // through the empty asm hides where it came from, so the test stays.
  asm("" : "+r"(self));  // a null object is allowed
  return self ? reinterpret_cast<const CDC*>(self)->m_hDC : nullptr;
}

// Points the DC at another picture, or at none for null. The surface is borrowed, not owned. The
// cairo context is a new one, so a clip set earlier is gone, while the pen, colours and mapping in
// m_state live on. m_hDC is non-null exactly while a surface is attached.
void CDC::AttachSurface(cairo_surface_t* surface) {
  if (m_cr) cairo_destroy(m_cr);
  m_surface = surface;
  m_cr = surface ? cairo_create(surface) : nullptr;
  // Without smoothing each pixel is fully painted or not at all, which keeps exact colours for
  // GetPixel and for the raster operations.
  if (m_cr) cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
  m_hDC = m_hAttribDC = surface ? reinterpret_cast<HDC>(this) : nullptr;
}

namespace {
bool g_outOfGdi = false;
}
// Returns the former setting so that a caller can put it back. While it is set, CreateCompatibleDC
// fails.
bool kes::ui::SetOutOfGdiResources(bool out) { return std::exchange(g_outOfGdi, out); }

BOOL CDC::CreateCompatibleDC(CDC*) {
  // Lets an object be used again. It runs before the failure test, so a failed call leaves the DC
  // detached.
  DeleteDC();
  if (g_outOfGdi) return FALSE;
  // A non-null m_bitmap marks this as a memory DC, which the bitmap overload of SelectObject
  // checks for.
  m_bitmap = DefaultBitmap();
  AttachSurface(Gdi(m_bitmap)->bitmap);
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (m_cr) cairo_destroy(m_cr);
  m_cr = nullptr;
  m_surface = nullptr;
  // m_surface is borrowed and merely forgotten; only m_ownSurface is released here. The pointers
  // are cleared, so the destructor may call this again after an explicit call, which then returns
  // FALSE.
  if (m_ownSurface) cairo_surface_destroy(m_ownSurface);
  m_ownSurface = nullptr;
  BOOL had = m_hDC != nullptr;
  m_hDC = m_hAttribDC = nullptr;
  return had;
}

CWnd* CDC::GetWindow() const { return m_pWnd; }

// ---- Objects ----
CPen* CDC::SelectObject(CPen* pPen) { return SwapInto(m_state.pen, pPen); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return SwapInto(m_state.brush, pBrush); }
CFont* CDC::SelectObject(CFont* pFont) { return SwapInto(m_state.font, pFont); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  GdiData* d = pBitmap ? Gdi(pBitmap->m_hObject) : nullptr;
  if (!d || !d->bitmap || !m_bitmap) return nullptr;  // only memory DCs take bitmaps
  HBITMAP old = m_bitmap;
  m_bitmap = (HBITMAP)pBitmap->m_hObject;
  // Selecting a bitmap means drawing on its surface from now on. The context is created afresh, so
  // any clip has to be set again afterwards.
  AttachSurface(d->bitmap);
  return CBitmap::FromHandle(old);
}
int CDC::SelectObject(CRgn* pRgn) { return SelectClipRgn(pRgn); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  return CGdiObject::FromHandle(SelectObject(pObject ? pObject->m_hObject : nullptr));
}
// Sends an untyped handle to the overload for its kind and returns the previous object's handle,
// or null when the selection was refused. A region replaces nothing: its case returns the clip
// result code in the shape of a handle.
HGDIOBJ CDC::SelectObject(HGDIOBJ h) {
  GdiData* d = Gdi(h);
  if (!d) return nullptr;
  switch (d->kind) {
    case GdiKind::Pen: { CGdiObject* o = SelectObject(CPen::FromHandle((HPEN)h)); return o ? o->m_hObject : nullptr; }
    case GdiKind::Brush: { CGdiObject* o = SelectObject(CBrush::FromHandle((HBRUSH)h)); return o ? o->m_hObject : nullptr; }
    case GdiKind::Font: { CGdiObject* o = SelectObject(CFont::FromHandle((HFONT)h)); return o ? o->m_hObject : nullptr; }
    case GdiKind::Bitmap: { CGdiObject* o = SelectObject(CBitmap::FromHandle((HBITMAP)h)); return o ? o->m_hObject : nullptr; }
    case GdiKind::Region: return (HGDIOBJ)(intptr_t)SelectClipRgn(CRgn::FromHandle((HRGN)h));
  }
  return nullptr;
}
CGdiObject* CDC::SelectStockObject(int nIndex) { return CGdiObject::FromHandle(SelectObject(GetStockObject(nIndex))); }
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(m_state.pen); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle(m_state.brush); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(m_state.font); }
CBitmap* CDC::GetCurrentBitmap() const { return CBitmap::FromHandle(m_bitmap); }

// ---- Attributes ----
COLORREF CDC::SetTextColor(COLORREF c) { COLORREF o = m_state.textColor; m_state.textColor = c; return o; }
COLORREF CDC::SetBkColor(COLORREF c) { COLORREF o = m_state.bkColor; m_state.bkColor = c; return o; }
int CDC::SetBkMode(int m) { int o = m_state.bkMode; m_state.bkMode = m; return o; }
// A code outside the known range is ignored while the current one is still returned, so Rop2 gets
// codes from 1 to 16.
int CDC::SetROP2(int m) { int o = m_state.rop2; if (m >= R2_BLACK && m <= R2_WHITE) m_state.rop2 = m; return o; }
UINT CDC::SetTextAlign(UINT f) { UINT o = m_state.textAlign; m_state.textAlign = f; return o; }
int CDC::SetPolyFillMode(int m) { int o = m_state.polyFillMode; m_state.polyFillMode = m; return o; }
int CDC::SetMapMode(int m) {
  int o = m_state.mapMode;
  m_state.mapMode = m;
  // Leaving the two scalable modes resets the extents, so a later return to them starts at 1:1.
  // Switching between those two keeps the extents.
  if (m != MM_ISOTROPIC && m != MM_ANISOTROPIC) { m_state.vpExt = CSize(1, 1); m_state.winExt = CSize(1, 1); }
  return o;
}
CPoint CDC::SetViewportOrg(int x, int y) { CPoint o = m_state.vpOrg; m_state.vpOrg = CPoint(x, y); return o; }
CPoint CDC::OffsetViewportOrg(int dx, int dy) { CPoint o = m_state.vpOrg; m_state.vpOrg.Offset(dx, dy); return o; }
CPoint CDC::SetWindowOrg(int x, int y) { CPoint o = m_state.winOrg; m_state.winOrg = CPoint(x, y); return o; }
CPoint CDC::OffsetWindowOrg(int dx, int dy) { CPoint o = m_state.winOrg; m_state.winOrg.Offset(dx, dy); return o; }
CSize CDC::SetViewportExt(int cx, int cy) {
  CSize o = m_state.vpExt;
  // In the fixed modes the extent is ignored and just reported, since the scale comes from the
  // mode itself.
  if (m_state.mapMode == MM_ISOTROPIC || m_state.mapMode == MM_ANISOTROPIC) m_state.vpExt = CSize(cx, cy);
  return o;
}
CSize CDC::SetWindowExt(int cx, int cy) {
  CSize o = m_state.winExt;
  if (m_state.mapMode == MM_ISOTROPIC || m_state.mapMode == MM_ANISOTROPIC) m_state.winExt = CSize(cx, cy);
  return o;
}

// Device pixels per logical unit (96 dpi for the metric modes; y grows upward there).
double CDC::Sx() const {
  switch (m_state.mapMode) {
    // The fixed modes divide 96 pixels by the units in an inch: 254 tenths of a millimetre, 100
    // hundredths of an inch (0.96), 1440 twips.
    case MM_LOMETRIC: return 96.0 / 254.0;
    case MM_HIMETRIC: return 96.0 / 2540.0;
    case MM_LOENGLISH: return 0.96;
    case MM_HIENGLISH: return 0.096;
    case MM_TWIPS: return 96.0 / 1440.0;
    case MM_ISOTROPIC: case MM_ANISOTROPIC: {
      // An extent of zero would divide by zero, so the scale counts as 1 then.
      double sx = m_state.winExt.cx ? (double)m_state.vpExt.cx / m_state.winExt.cx : 1;
      if (m_state.mapMode == MM_ISOTROPIC) {
        double sy = m_state.winExt.cy ? (double)m_state.vpExt.cy / m_state.winExt.cy : 1;
        // Both axes take the smaller of the two magnitudes, each with its own sign. Viewport (200,
        // -100) over window (100, 100) gives raw scales 2 and -1, so Sx is 1 and Sy is -1.
        return std::copysign(std::min(std::abs(sx), std::abs(sy)), sx);
      }
      return sx;
    }
    default: return 1;
  }
}
double CDC::Sy() const {
  switch (m_state.mapMode) {
    case MM_ISOTROPIC: case MM_ANISOTROPIC: {
      double sy = m_state.winExt.cy ? (double)m_state.vpExt.cy / m_state.winExt.cy : 1;
      if (m_state.mapMode == MM_ISOTROPIC) {
        double sx = m_state.winExt.cx ? (double)m_state.vpExt.cx / m_state.winExt.cx : 1;
        return std::copysign(std::min(std::abs(sx), std::abs(sy)), sy);
      }
      return sy;
    }
    case MM_TEXT: return 1;
    // Same size as horizontally but pointing up: in MM_TWIPS a y of 1440 lies 96 pixels above the
    // origin.
    default: return -Sx();
  }
}
// Window origin off, scale, viewport origin on. In MM_TWIPS with the viewport origin at y = 200, a
// logical y of -1440 lands at 96 + 200 = 296. Fractions are kept, so callers that need whole
// pixels round for themselves.
void CDC::ToDevice(double x, double y, double& dx, double& dy) const {
  dx = (x - m_state.winOrg.x) * Sx() + m_state.vpOrg.x;
  dy = (y - m_state.winOrg.y) * Sy() + m_state.vpOrg.y;
}
void CDC::LPtoDP(LPPOINT p, int n) const {
  for (int i = 0; i < n; ++i) {
    double x, y;
    ToDevice(p[i].x, p[i].y, x, y);
    p[i].x = (LONG)std::lround(x);
    p[i].y = (LONG)std::lround(y);
  }
}
// A RECT is laid out as two points, top left and bottom right. With an axis turned around, the
// results come out swapped and need NormalizeRect.
void CDC::LPtoDP(LPRECT r) const { LPtoDP(reinterpret_cast<LPPOINT>(r), 2); }
void CDC::DPtoLP(LPPOINT p, int n) const {
  for (int i = 0; i < n; ++i) {
    // The steps of ToDevice undone in reverse order. Both directions round to whole numbers, so a
    // point need not come back exactly in a scaled mode.
    p[i].x = (LONG)std::lround((p[i].x - m_state.vpOrg.x) / Sx() + m_state.winOrg.x);
    p[i].y = (LONG)std::lround((p[i].y - m_state.vpOrg.y) / Sy() + m_state.winOrg.y);
  }
}
void CDC::DPtoLP(LPRECT r) const { DPtoLP(reinterpret_cast<LPPOINT>(r), 2); }

int CDC::GetDeviceCaps(int nIndex) const {
  // A DC without a picture answers as a 1024 x 768 screen.
  int w = m_surface ? cairo_image_surface_get_width(m_surface) : 1024;
  int h = m_surface ? cairo_image_surface_get_height(m_surface) : 768;
  switch (nIndex) {
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    case HORZRES: return w;
    case VERTRES: return h;
    // Pixels to millimetres at 96 per inch: 1024 pixels give 271.
    case HORZSIZE: return (int)std::lround(w * 25.4 / 96);
    case VERTSIZE: return (int)std::lround(h * 25.4 / 96);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
  }
}

// ---- Drawing with raster operations ----
template <typename Fn>
void CDC::WithRop(COLORREF color, Fn fn) {
  // Runs a drawing function under the current raster operation. fn gets the context to draw on,
  // which may be the picture's or a mask's, so it must draw on the one passed in and leave the
  // source colour alone; the colour is set here or applied per pixel below.
  if (!m_cr) return;
  int rop = m_state.rop2;
  if (rop == R2_NOP) return;
  // These four do not depend on what is already in the picture, so cairo can draw them directly in
  // one plain colour.
  if (rop == R2_COPYPEN || rop == R2_BLACK || rop == R2_WHITE || rop == R2_NOTCOPYPEN) {
    COLORREF c = rop == R2_BLACK ? 0 : rop == R2_WHITE ? RGB(255, 255, 255) : rop == R2_NOTCOPYPEN ? (~color & 0xFFFFFF) : color;
    SetColor(m_cr, c);
    fn(m_cr);
    return;
  }
  // Other operations combine with what is there: the shape becomes a mask, then pixels change.
  int w = cairo_image_surface_get_width(m_surface), h = cairo_image_surface_get_height(m_surface);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mcr = cairo_create(mask);
  cairo_set_antialias(mcr, CAIRO_ANTIALIAS_NONE);
  double x1, y1, x2, y2;
  // The mask's context is new and knows no clip, so the extents of the picture's clip are carried
  // over.
  cairo_clip_extents(m_cr, &x1, &y1, &x2, &y2);
  cairo_rectangle(mcr, x1, y1, x2 - x1, y2 - y1);
  cairo_clip(mcr);
  cairo_set_source_rgba(mcr, 0, 0, 0, 1);
  fn(mcr);
  cairo_destroy(mcr);
  // cairo may hold back drawing; both surfaces are flushed before their memory is read directly.
  cairo_surface_flush(mask);
  cairo_surface_flush(m_surface);
  unsigned char* mdata = cairo_image_surface_get_data(mask);
  unsigned char* ddata = cairo_image_surface_get_data(m_surface);
  int mstride = cairo_image_surface_get_stride(mask), dstride = cairo_image_surface_get_stride(m_surface);
  // The operation works on the three colour bytes alone; the top byte is left out here and set to
  // full again for each pixel written.
  uint32_t p = ToPixel(color) & 0xFFFFFF;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(ddata + y * dstride);
    for (int x = 0; x < w; ++x)
      if (mdata[y * mstride + x] >= 128) row[x] = 0xFF000000u | (Rop2(rop, p, row[x] & 0xFFFFFF) & 0xFFFFFF);
  }
  // Tells cairo that the pixels were changed behind its back, so it drops anything it had cached
  // of them.
  cairo_surface_mark_dirty(m_surface);
  cairo_surface_destroy(mask);
}

namespace {
PenInfo PenOf(HPEN h, double scale) {
  PenInfo p;
  GdiData* d = Gdi(h);
  if (!d || d->kind != GdiKind::Pen) return p;
  p.style = (int)(d->pen.lopnStyle & PS_STYLE_MASK);
  p.null = p.style == PS_NULL;
  p.color = d->pen.lopnColor;
  // Pen widths are logical and scale with the mapping: 30 twips become 2 pixels. A width of 0, or
  // one that shrinks below a pixel, still draws one pixel.
  p.width = std::max(1.0, d->pen.lopnWidth.x * std::abs(scale));
  return p;
}
BrushInfo BrushOf(HBRUSH h) {
  BrushInfo b;
  GdiData* d = Gdi(h);
  if (!d || d->kind != GdiKind::Brush) return b;
  // BS_NULL is the one style told apart; a brush of any other style fills with its plain colour.
  b.null = d->brush.lbStyle == BS_NULL;
  b.color = d->brush.lbColor;
  return b;
}
void ApplyPen(cairo_t* cr, const PenInfo& p) {
  cairo_set_line_width(cr, p.width);
  // As in GDI, dash styles apply to thin pens alone; a wider pen is drawn solid, with round ends
  // and joins.
  bool thin = p.width <= 1.0;
  cairo_set_line_cap(cr, thin ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, thin ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
  // Lengths in device pixels, drawn and skipped in turn.
  static const double dash[] = {18, 6}, dot[] = {3, 3}, dashdot[] = {9, 6, 3, 6}, dashdotdot[] = {9, 3, 3, 3, 3, 3};
  switch (thin ? p.style : PS_SOLID) {
    case PS_DASH: cairo_set_dash(cr, dash, 2, 0); break;
    case PS_DOT: cairo_set_dash(cr, dot, 2, 0); break;
    case PS_DASHDOT: cairo_set_dash(cr, dashdot, 4, 0); break;
    case PS_DASHDOTDOT: cairo_set_dash(cr, dashdotdot, 6, 0); break;
    default: cairo_set_dash(cr, nullptr, 0, 0); break;
  }
}
}  // namespace

// ---- Lines and shapes ----
CPoint CDC::MoveTo(int x, int y) {
  CPoint o = m_state.pos;
  m_state.pos = CPoint(x, y);
  return o;
}

BOOL CDC::LineTo(int x, int y) {
  CPoint from = m_state.pos;
  // The position moves even when nothing is drawn, so a null pen or a missing picture does not
  // derail the lines that follow.
  m_state.pos = CPoint(x, y);
  if (!m_cr) return FALSE;
  PenInfo pen = PenOf(m_state.pen, Sx());
  if (pen.null) return TRUE;
  double x0, y0, x1, y1;
  ToDevice(from.x, from.y, x0, y0);
  ToDevice(x, y, x1, y1);
  WithRop(pen.color, [&](cairo_t* cr) {
    ApplyPen(cr, pen);
    // Whole coordinates are the borders between pixels. Half a pixel more puts the line on pixel
    // centres; a line one pixel wide would otherwise straddle two rows or columns.
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_stroke(cr);
  });
  return TRUE;
}

BOOL CDC::Polyline(const POINT* pts, int n) {
  if (!m_cr || !pts || n < 2) return FALSE;
  PenInfo pen = PenOf(m_state.pen, Sx());
  if (pen.null) return TRUE;
  WithRop(pen.color, [&](cairo_t* cr) {
    ApplyPen(cr, pen);
    for (int i = 0; i < n; ++i) {
      double x, y;
      ToDevice(pts[i].x, pts[i].y, x, y);
      if (i == 0) cairo_move_to(cr, x + 0.5, y + 0.5);
      else cairo_line_to(cr, x + 0.5, y + 0.5);
    }
    cairo_stroke(cr);
  });
  return TRUE;
}

BOOL CDC::PolylineTo(const POINT* pts, int n) {
  if (!pts || n < 1) return FALSE;
  // The line starts at the current position, which is put in front of the given points and then
  // moved to the last of them before drawing. Polyline itself neither uses nor moves the position.
  std::vector<POINT> all{m_state.pos};
  all.insert(all.end(), pts, pts + n);
  m_state.pos = pts[n - 1];
  return Polyline(all.data(), (int)all.size());
}

BOOL CDC::PolyBezier(const POINT* pts, int n) {
  // One starting point and three more per curve: 4, 7 or 10 points are valid, 5 or 6 are not.
  if (!m_cr || !pts || n < 4 || (n - 1) % 3 != 0) return FALSE;
  PenInfo pen = PenOf(m_state.pen, Sx());
  if (pen.null) return TRUE;
  WithRop(pen.color, [&](cairo_t* cr) {
    ApplyPen(cr, pen);
    double x, y, a, b, c, d;
    ToDevice(pts[0].x, pts[0].y, x, y);
    cairo_move_to(cr, x + 0.5, y + 0.5);
    // Each curve takes two control points and an end point, and starts where the one before ended.
    for (int i = 1; i + 2 < n; i += 3) {
      ToDevice(pts[i].x, pts[i].y, a, b);
      ToDevice(pts[i + 1].x, pts[i + 1].y, c, d);
      ToDevice(pts[i + 2].x, pts[i + 2].y, x, y);
      cairo_curve_to(cr, a + 0.5, b + 0.5, c + 0.5, d + 0.5, x + 0.5, y + 0.5);
    }
    cairo_stroke(cr);
  });
  return TRUE;
}

// Fills a closed shape with the current brush, then frames it with the current pen. The path
// function builds the shape; its flag says whether it is for the outline (pixel centres).
void CDC::ShapeFillAndFrame(const std::function<void(cairo_t*, bool)>& path) {
  if (!m_cr) return;
  BrushInfo brush = BrushOf(m_state.brush);
  PenInfo pen = PenOf(m_state.pen, Sx());
  // The brush comes first so that the outline lies on top of the fill. path can be called twice,
  // so it must build the whole shape anew each time without side effects. Both passes go through
  // WithRop, so the raster operation applies to the fill as well.
  if (!brush.null)
    WithRop(brush.color, [&](cairo_t* cr) {
      cairo_set_fill_rule(cr, m_state.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
      path(cr, false);
      cairo_fill(cr);
    });
  if (!pen.null)
    WithRop(pen.color, [&](cairo_t* cr) {
      ApplyPen(cr, pen);
      path(cr, true);
      cairo_stroke(cr);
    });
}

BOOL CDC::Polygon(const POINT* pts, int n) {
  if (!m_cr || !pts || n < 2) return FALSE;
  // One polygon is a poly-polygon of one ring.
  INT count = n;
  return PolyPolygon(pts, &count, 1);
}

BOOL CDC::PolyPolygon(const POINT* pts, const INT* counts, int n) {
  if (!m_cr || !pts || !counts || n <= 0) return FALSE;
  ShapeFillAndFrame([&](cairo_t* cr, bool) {
    const POINT* p = pts;
    // All rings go into one path, so the fill rule works across them: under the even-odd rule a
    // ring inside another leaves a hole.
    for (int k = 0; k < n; ++k) {
      for (int i = 0; i < counts[k]; ++i) {
        double x, y;
        ToDevice(p[i].x, p[i].y, x, y);
        if (i == 0) cairo_move_to(cr, x + 0.5, y + 0.5);
        else cairo_line_to(cr, x + 0.5, y + 0.5);
      }
      cairo_close_path(cr);
      // The points of all rings follow each other in one array, so the next ring begins after this
      // one's count.
      p += counts[k];
    }
  });
  return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
  if (!m_cr) return FALSE;
  double a, b, c, d;
  ToDevice(x1, y1, a, b);
  ToDevice(x2, y2, c, d);
  // The corners may come in any order, and a turned axis swaps them, so they are sorted before
  // rounding.
  CRect r((int)std::lround(std::min(a, c)), (int)std::lround(std::min(b, d)), (int)std::lround(std::max(a, c)),
          (int)std::lround(std::max(b, d)));
  ShapeFillAndFrame([&](cairo_t* cr, bool outline) {
    // Right and bottom are exclusive. For (0, 0)-(10, 10) the outline runs from 0.5 to 9.5 and
    // covers pixels 0 to 9, the same ones the fill covers.
    if (outline) cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1);
    else cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
  });
  return TRUE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  if (!m_cr) return FALSE;
  double a, b, c, d;
  ToDevice(x1, y1, a, b);
  ToDevice(x2, y2, c, d);
  // One less in each direction, because the right and bottom edges are exclusive and the path runs
  // through pixel centres.
  double l = std::min(a, c), t = std::min(b, d), w = std::abs(c - a) - 1, h = std::abs(d - b) - 1;
  // x3 and y3 are the diameters of the corner ellipse. Half a side is the largest radius used, so
  // neighbouring corners cannot overlap.
  double rx = std::min(std::abs(x3 * Sx()) / 2, w / 2), ry = std::min(std::abs(y3 * Sy()) / 2, h / 2);
  ShapeFillAndFrame([&](cairo_t* cr, bool) {
    double L = l + 0.5, T = t + 0.5;
    cairo_new_sub_path(cr);
    // A quarter of a unit circle, stretched to the two radii. The scale is undone before
    // returning, since a pen stroked under it would be stretched as well. A radius of 0 would make
    // the matrix impossible to invert and put cairo into an error state, hence the 0.01.
    auto corner = [&](double cx, double cy, double a0) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
      cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
      cairo_restore(cr);
    };
    // Clockwise on the screen from the top right corner. cairo_arc joins each quarter to the end
    // of the one before with a straight line, which gives the sides.
    corner(L + w - rx, T + ry, -M_PI / 2);
    corner(L + w - rx, T + h - ry, 0);
    corner(L + rx, T + h - ry, M_PI / 2);
    corner(L + rx, T + ry, M_PI);
    cairo_close_path(cr);
  });
  return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
  if (!m_cr) return FALSE;
  double a, b, c, d;
  ToDevice(x1, y1, a, b);
  ToDevice(x2, y2, c, d);
  double cx = (a + c) / 2, cy = (b + d) / 2, rx = std::abs(c - a) / 2, ry = std::abs(d - b) / 2;
  ShapeFillAndFrame([&](cairo_t* cr, bool outline) {
    // The outline is drawn half a pixel further in, so that a thin pen stays within the filled
    // area.
    double k = outline ? 0.5 : 0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx - k, 0.01), std::max(ry - k, 0.01));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
  });
  return TRUE;
}

namespace {
// The arc of the ellipse in (a,b)-(c,d), counter-clockwise on the screen from the radial
// through s to the radial through e; kind 0 arc, 1 pie, 2 chord.
void ArcPath(cairo_t* cr, double a, double b, double c, double d, double sx, double sy, double ex, double ey,
             int kind, double inset) {
  double cx = (a + c) / 2, cy = (b + d) / 2;
  double rx = std::max(std::abs(c - a) / 2 - inset, 0.01), ry = std::max(std::abs(d - b) / 2 - inset, 0.01);
  // Dividing by the radii turns the ellipse into a unit circle, so the angles fit the scaled
  // context below rather than the screen.
  double a1 = std::atan2((sy - cy) / ry, (sx - cx) / rx), a2 = std::atan2((ey - cy) / ry, (ex - cx) / rx);
  // From the right (0) to the top (-90 degrees) the angle already decreases and a quarter is
  // drawn. From the right to the bottom (90) it becomes -270, the long way over the top and the
  // left. Equal radials give the full ellipse.
  if (a2 >= a1) a2 -= 2 * M_PI;  // counter-clockwise on the screen: decreasing angle with y down
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // A pie starts at the centre, so the arc is joined to it and closing the path returns there. A
  // chord starts on the arc, and closing joins its two ends.
  if (kind == 1) cairo_move_to(cr, 0, 0);
  else cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 0, 0, 1, a1, a2);
  if (kind != 0) cairo_close_path(cr);
  cairo_restore(cr);
}
}  // namespace

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (!m_cr) return FALSE;
  PenInfo pen = PenOf(m_state.pen, Sx());
  // An arc is open and has no fill, so without a pen there is nothing to draw.
  if (pen.null) return TRUE;
  double a, b, c, d, sx, sy, ex, ey;
  ToDevice(x1, y1, a, b);
  ToDevice(x2, y2, c, d);
  ToDevice(x3, y3, sx, sy);
  ToDevice(x4, y4, ex, ey);
  // A flipped y axis (metric modes) turns the screen direction around.
  bool flip = (Sx() < 0) != (Sy() < 0);
  WithRop(pen.color, [&](cairo_t* cr) {
    ApplyPen(cr, pen);
    // Swapping the two radials draws the complementary direction.
    if (flip) ArcPath(cr, a, b, c, d, ex, ey, sx, sy, 0, 0.5);
    else ArcPath(cr, a, b, c, d, sx, sy, ex, ey, 0, 0.5);
    cairo_stroke(cr);
  });
  return TRUE;
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ClosedArc(1, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ClosedArc(2, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::ClosedArc(int kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (!m_cr) return FALSE;
  double a, b, c, d, sx, sy, ex, ey;
  ToDevice(x1, y1, a, b);
  ToDevice(x2, y2, c, d);
  ToDevice(x3, y3, sx, sy);
  ToDevice(x4, y4, ex, ey);
  ShapeFillAndFrame([&](cairo_t* cr, bool outline) { ArcPath(cr, a, b, c, d, sx, sy, ex, ey, kind, outline ? 0.5 : 0); });
  return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c) {
  if (!m_surface) return CLR_INVALID;
  double dx, dy;
  ToDevice(x, y, dx, dy);
  // Rounds down rather than toward zero, so -0.5 becomes -1 and is refused instead of landing in
  // column 0. GetPixel maps the same way, so both reach the same pixel.
  int px = (int)std::floor(dx), py = (int)std::floor(dy);
  int w = cairo_image_surface_get_width(m_surface), h = cairo_image_surface_get_height(m_surface);
  if (px < 0 || py < 0 || px >= w || py >= h) return CLR_INVALID;
  cairo_surface_flush(m_surface);
  auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface) + py * cairo_image_surface_get_stride(m_surface));
  row[px] = ToPixel(c);
  cairo_surface_mark_dirty(m_surface);
  return c;
}

COLORREF CDC::GetPixel(int x, int y) const {
  if (!m_surface) return CLR_INVALID;
  double dx, dy;
  ToDevice(x, y, dx, dy);
  int px = (int)std::floor(dx), py = (int)std::floor(dy);
  int w = cairo_image_surface_get_width(m_surface), h = cairo_image_surface_get_height(m_surface);
  if (px < 0 || py < 0 || px >= w || py >= h) return CLR_INVALID;
  cairo_surface_flush(m_surface);
  auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface) + py * cairo_image_surface_get_stride(m_surface));
  return FromPixel(row[px]);
}

// ---- Filling ----
namespace {
// A logical rectangle in whole device pixels, with left below right and top above bottom even when
// the mapping turns an axis around.
CRect DeviceRect(const CDC* dc, LPCRECT r) {
  CRect d(r);
  dc->LPtoDP(&d);
  d.NormalizeRect();
  return d;
}
}  // namespace

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  m_state.bkColor = clr;  // as the library does: the fill goes through the background colour
  // By now the background colour has changed, even if nothing is drawn; DrawEdge saves and
  // restores it for that reason.
  if (!m_cr || !lpRect) return;
  CRect d = DeviceRect(this, lpRect);
  cairo_save(m_cr);
  cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
  SetColor(m_cr, clr);
  cairo_rectangle(m_cr, d.left, d.top, d.Width(), d.Height());
  cairo_fill(m_cr);
  cairo_restore(m_cr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  CRect r(x, y, x + cx, y + cy);
  FillSolidRect(&r, clr);
}

// Uses the brush passed in, not the selected one, and plain painting regardless of the raster
// operation.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  if (!m_cr || !lpRect || !pBrush) return;
  BrushInfo b = BrushOf((HBRUSH)pBrush->m_hObject);
  if (b.null) return;
  CRect d = DeviceRect(this, lpRect);
  cairo_save(m_cr);
  SetColor(m_cr, b.color);
  cairo_rectangle(m_cr, d.left, d.top, d.Width(), d.Height());
  cairo_fill(m_cr);
  cairo_restore(m_cr);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  if (!m_cr || !lpRect || !pBrush) return;
  BrushInfo b = BrushOf((HBRUSH)pBrush->m_hObject);
  if (b.null) return;
  CRect d = DeviceRect(this, lpRect);
  cairo_save(m_cr);
  SetColor(m_cr, b.color);
  cairo_set_line_width(m_cr, 1);
  // Inset like the outline of Rectangle, so the one-pixel frame lies within the right and bottom
  // edges.
  cairo_rectangle(m_cr, d.left + 0.5, d.top + 0.5, d.Width() - 1, d.Height() - 1);
  cairo_stroke(m_cr);
  cairo_restore(m_cr);
}

void CDC::InvertRect(LPCRECT lpRect) {
  if (!m_cr || !lpRect) return;
  CRect d = DeviceRect(this, lpRect);
  int saved = m_state.rop2;
  // R2_NOT ignores the pen, so the colour passed below does not matter. Inverting the same
  // rectangle twice brings the picture back.
  m_state.rop2 = R2_NOT;
  WithRop(0, [&](cairo_t* cr) {
    cairo_rectangle(cr, d.left, d.top, d.Width(), d.Height());
    cairo_fill(cr);
  });
  m_state.rop2 = saved;
}

void CDC::Draw3dRect(LPCRECT r, COLORREF tl, COLORREF br) {
  Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, tl, br);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br) {
  // The top and left strips stop one unit short, which leaves the top right and bottom left
  // corners to the second colour.
  FillSolidRect(x, y, cx - 1, 1, tl);
  FillSolidRect(x, y, 1, cy - 1, tl);
  // A negative width reaches back from the far edge: with x = 0 and cx = 10 the strip runs from 10
  // to 9 and is sorted to column 9.
  FillSolidRect(x + cx, y, -1, cy, br);
  FillSolidRect(x, y + cy, cx, -1, br);
}

BOOL CDC::DrawEdge(LPRECT r, UINT nEdge, UINT) {
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  // Draw3dRect fills through the background colour, which the caller must find unchanged.
  COLORREF saved = m_state.bkColor;
  // Raised edges are light at the top left and dark at the bottom right; otherwise the two colours
  // change places.
  if (nEdge & (BDR_RAISEDOUTER | BDR_RAISEDINNER)) Draw3dRect(r, light, dark);
  else Draw3dRect(r, dark, light);
  m_state.bkColor = saved;
  return TRUE;
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
  if (!m_cr || !lpRect) return;
  CRect d = DeviceRect(this, lpRect);
  int saved = m_state.rop2;
  // XOR with white inverts every second pixel of the frame, so drawing the same rectangle again
  // removes it.
  m_state.rop2 = R2_XORPEN;
  WithRop(RGB(255, 255, 255), [&](cairo_t* cr) {
    static const double dot[] = {1, 1};
    cairo_set_line_width(cr, 1);
    cairo_set_dash(cr, dot, 2, 0);
    cairo_rectangle(cr, d.left + 0.5, d.top + 0.5, d.Width() - 1, d.Height() - 1);
    cairo_stroke(cr);
  });
  m_state.rop2 = saved;
}

namespace {
cairo_surface_t* DeviceMask(const CDC* dc, CRgn* pRgn, int w, int h, double dx, double dy, double sx, double sy) {
  GdiData* d = pRgn ? Gdi(pRgn->m_hObject) : nullptr;
  // Null for a missing or unknown region, which callers report as failure. Otherwise the caller
  // owns the mask and must destroy it.
  if (!d || !d->rgn) return nullptr;
  (void)dc;
  return kes::ui::RgnMask(*d->rgn, w, h, dx, dy, sx, sy);
}
}  // namespace

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
  if (!m_cr || !pBrush) return FALSE;
  BrushInfo b = BrushOf((HBRUSH)pBrush->m_hObject);
  int w = cairo_image_surface_get_width(m_surface), h = cairo_image_surface_get_height(m_surface);
  double ox, oy;
  // Where the logical origin falls, together with the two scales, is the whole mapping that the
  // region needs to become device pixels.
  ToDevice(0, 0, ox, oy);
  cairo_surface_t* mask = DeviceMask(this, pRgn, w, h, ox, oy, Sx(), Sy());
  if (!mask) return FALSE;
  if (!b.null) {
    SetColor(m_cr, b.color);
    // Paints the colour wherever the mask is set; the clip still applies. A null brush paints
    // nothing yet counts as success.
    cairo_mask_surface(m_cr, mask, 0, 0);
  }
  cairo_surface_destroy(mask);
  return TRUE;
}

BOOL CDC::PaintRgn(CRgn* pRgn) { return FillRgn(pRgn, CBrush::FromHandle(m_state.brush)); }

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
  if (!m_cr || !pBrush) return FALSE;
  int w = cairo_image_surface_get_width(m_surface), h = cairo_image_surface_get_height(m_surface);
  double ox, oy;
  ToDevice(0, 0, ox, oy);
  cairo_surface_t* mask = DeviceMask(this, pRgn, w, h, ox, oy, Sx(), Sy());
  if (!mask) return FALSE;
  cairo_surface_flush(mask);
  const unsigned char* m = cairo_image_surface_get_data(mask);
  int ms = cairo_image_surface_get_stride(mask);
  // Positions off the picture count as outside the region, so a region cut off by the border gets
  // a frame along it.
  auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && m[y * ms + x] >= 128; };
  COLORREF c = BrushOf((HBRUSH)pBrush->m_hObject).color;
  cairo_surface_flush(m_surface);
  unsigned char* data = cairo_image_surface_get_data(m_surface);
  int ds = cairo_image_surface_get_stride(m_surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!in(x, y)) continue;
      bool edge = false;
      // A pixel belongs to the frame when the region ends within nWidth pixels sideways or nHeight
      // up or down. With nWidth 2 and columns 10 to 19, those are 10, 11, 18 and 19. The frame
      // thus lies inside the region, and testing the mask rather than the picture keeps finished
      // pixels from affecting the next ones.
      for (int k = 1; k <= std::max(nWidth, nHeight) && !edge; ++k)
        edge = (k <= nWidth && (!in(x - k, y) || !in(x + k, y))) || (k <= nHeight && (!in(x, y - k) || !in(x, y + k)));
      if (edge) reinterpret_cast<uint32_t*>(data + y * ds)[x] = ToPixel(c);
    }
  cairo_surface_mark_dirty(m_surface);
  cairo_surface_destroy(mask);
  return TRUE;
}

BOOL CDC::InvertRgn(CRgn* pRgn) {
  if (!m_cr) return FALSE;
  int w = cairo_image_surface_get_width(m_surface), h = cairo_image_surface_get_height(m_surface);
  double ox, oy;
  ToDevice(0, 0, ox, oy);
  cairo_surface_t* mask = DeviceMask(this, pRgn, w, h, ox, oy, Sx(), Sy());
  if (!mask) return FALSE;
  cairo_surface_flush(mask);
  cairo_surface_flush(m_surface);
  const unsigned char* m = cairo_image_surface_get_data(mask);
  unsigned char* data = cairo_image_surface_get_data(m_surface);
  int ms = cairo_image_surface_get_stride(mask), ds = cairo_image_surface_get_stride(m_surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (m[y * ms + x] >= 128) {
        uint32_t& p = reinterpret_cast<uint32_t*>(data + y * ds)[x];
        // Flips the three colour bytes and keeps the top byte full.
        p = 0xFF000000u | (~p & 0xFFFFFF);
      }
  cairo_surface_mark_dirty(m_surface);
  cairo_surface_destroy(mask);
  return TRUE;
}

// ---- Pictures ----
void CDC::ApplyRop3(int x, int y, int w, int h, cairo_surface_t* src, int sx, int sy, DWORD rop) {
  // Everything here is in device pixels and unscaled: (x, y) and (sx, sy) are the top left
  // corners, and w and h apply to both pictures.
  int dw = cairo_image_surface_get_width(m_surface), dh = cairo_image_surface_get_height(m_surface);
  int swid = src ? cairo_image_surface_get_width(src) : 0, shei = src ? cairo_image_surface_get_height(src) : 0;
  cairo_surface_flush(m_surface);
  if (src) cairo_surface_flush(src);
  // The source is read completely first: it may be this very surface.
  std::vector<uint32_t> s((size_t)std::max(w, 0) * std::max(h, 0), 0);
  if (src)
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        // Positions beyond the source keep the 0 from the vector's initial fill and so enter the
        // operation as black.
        int px = sx + i, py = sy + j;
        if (px >= 0 && py >= 0 && px < swid && py < shei)
          s[(size_t)j * w + i] = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(src) + py * cairo_image_surface_get_stride(src))[px];
      }
  // The pattern is the plain colour of the selected brush, the same for every pixel.
  uint32_t pat = ToPixel(BrushOf(m_state.brush).color) & 0xFFFFFF;
  unsigned char* data = cairo_image_surface_get_data(m_surface);
  int ds = cairo_image_surface_get_stride(m_surface);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int px = x + i, py = y + j;
      // The part off the destination is skipped, but its source pixel keeps its place, so the
      // visible rest does not shift.
      if (px < 0 || py < 0 || px >= dw || py >= dh) continue;
      uint32_t& d = reinterpret_cast<uint32_t*>(data + py * ds)[px];
      d = 0xFF000000u | (Rop3(rop, pat, s[(size_t)j * w + i] & 0xFFFFFF, d & 0xFFFFFF) & 0xFFFFFF);
    }
  cairo_surface_mark_dirty(m_surface);
}

namespace {
bool IsMonoBitmap(HBITMAP h) {
  kes::ui::GdiData* d = h ? kes::ui::Gdi(h) : nullptr;
  return d && d->mono;
}

// A copy of a source picture in the colours a transfer between a monochrome and a colour bitmap
// gives: 0 bits become the destination's text colour and 1 bits its background colour; into a
// monochrome destination a colour source gives 1 where it has the source's background colour.
// Null when no conversion is needed.
cairo_surface_t* ConvertForTransfer(cairo_surface_t* src, bool srcMono, COLORREF srcBk, bool dstMono, COLORREF dstText,
                                    COLORREF dstBk) {
  if (srcMono == dstMono) return nullptr;
  // The surface's byte order without the top byte, to compare with pixels masked the same way.
  auto rgb = [](COLORREF c) { return (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 | GetBValue(c); };
  int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(src);
  const unsigned char* sp = cairo_image_surface_get_data(src);
  unsigned char* dp = cairo_image_surface_get_data(out);
  int ss = cairo_image_surface_get_stride(src), ds = cairo_image_surface_get_stride(out);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      uint32_t p = reinterpret_cast<const uint32_t*>(sp + yy * ss)[xx] & 0xFFFFFF;
      // In a monochrome source any colour other than black counts as a 1 bit. In the other
      // direction, with a white source background, white pixels become 1 and all others 0.
      uint32_t q = srcMono ? (p ? rgb(dstBk) : rgb(dstText)) : (p == rgb(srcBk) ? 0xFFFFFFu : 0u);
      reinterpret_cast<uint32_t*>(dp + yy * ds)[xx] = q;
    }
  cairo_surface_mark_dirty(out);
  return out;
}
}  // namespace

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  if (!m_cr) return FALSE;
  CRect d(x, y, x + nWidth, y + nHeight);
  LPtoDP(&d);
  d.NormalizeRect();
  // The source matters when two rows of the truth table that differ in the source bit alone give
  // different results; shifting by 2 lines them up. SRCCOPY (0xCC) differs in every such pair,
  // PATCOPY (0xF0) in none and therefore works without a source DC.
  bool usesSource = (((dwRop >> 2) ^ dwRop) & 0x330000) != 0;
  if (usesSource && (!pSrcDC || !pSrcDC->m_surface)) return FALSE;
  CPoint s(xSrc, ySrc);
  // The source corner goes through the source DC's own mapping. The size comes from the
  // destination, so nothing is scaled here.
  if (usesSource) pSrcDC->LPtoDP(&s);
  cairo_surface_t* converted =
      usesSource ? ConvertForTransfer(pSrcDC->m_surface, IsMonoBitmap(pSrcDC->m_bitmap), pSrcDC->GetBkColor(),
                                      IsMonoBitmap(m_bitmap), GetTextColor(), GetBkColor())
                 : nullptr;
  // Frees the converted picture on either return below; with no conversion it does nothing.
  struct Release {
    cairo_surface_t* s;
    ~Release() { if (s) cairo_surface_destroy(s); }
  } release{converted};
  cairo_surface_t* source = converted ? converted : usesSource ? pSrcDC->m_surface : nullptr;
  if (dwRop == SRCCOPY) {
    cairo_surface_t* src = source;
    cairo_surface_t* copy = nullptr;
    if (src == m_surface) {  // overlapping copy within one picture: go through a copy
      copy = cairo_surface_create_similar_image(src, CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(src),
                                                cairo_image_surface_get_height(src));
      cairo_t* c = cairo_create(copy);
      cairo_set_source_surface(c, src, 0, 0);
      cairo_paint(c);
      cairo_destroy(c);
      src = copy;
    }
    cairo_save(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    // Places the source so that its point s falls on the destination's corner: s = (5, 5) and a
    // corner at (100, 50) give an offset of (95, 45).
    cairo_set_source_surface(m_cr, src, d.left - s.x, d.top - s.y);
    // Takes pixels unmixed. It has to follow the line above, since the filter belongs to the
    // pattern created there.
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(m_cr, d.left, d.top, d.Width(), d.Height());
    cairo_fill(m_cr);
    cairo_restore(m_cr);
    if (copy) cairo_surface_destroy(copy);
    return TRUE;
  }
  ApplyRop3(d.left, d.top, d.Width(), d.Height(), source, s.x, s.y, dwRop);
  return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
  if (!m_cr || !pSrcDC || !pSrcDC->m_surface || nSrcWidth == 0 || nSrcHeight == 0) return FALSE;
  CRect d(x, y, x + nWidth, y + nHeight);
  LPtoDP(&d);
  CRect sr(xSrc, ySrc, xSrc + nSrcWidth, ySrc + nSrcHeight);
  pSrcDC->LPtoDP(&sr);
  // Scale the source part into a picture of the destination's size, then copy it.
  int w = std::abs(d.Width()), h = std::abs(d.Height());
  // A destination that shrinks to nothing counts as done; cairo has no use for an empty picture.
  if (w == 0 || h == 0) return TRUE;
  cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* c = cairo_create(tmp);
  // A negative width mirrors the picture: for -40 over a source width of 20 the scale is -2, and
  // starting at 40 puts the source's left edge at the right. Heights work the same way.
  cairo_translate(c, d.Width() < 0 ? w : 0, d.Height() < 0 ? h : 0);
  cairo_scale(c, (double)d.Width() / sr.Width(), (double)d.Height() / sr.Height());
  cairo_set_source_surface(c, pSrcDC->m_surface, -sr.left, -sr.top);
  cairo_pattern_set_filter(cairo_get_source(c), m_stretchMode == 4 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_paint(c);
  cairo_destroy(c);
  // A throwaway DC that lets BitBlt read the scaled picture like any other source.
  CDC tmpDC;
  tmpDC.AttachSurface(tmp);
  CRect nd = d;
  nd.NormalizeRect();
  // The destination rectangle is in device units already.
  State saved = m_state;
  // Without this BitBlt would map the rectangle a second time. The colours in the state stay,
  // since BitBlt may need them for a monochrome transfer.
  m_state.mapMode = MM_TEXT;
  m_state.vpOrg = m_state.winOrg = CPoint();
  BitBlt(nd.left, nd.top, w, h, &tmpDC, 0, 0, dwRop);
  m_state = saved;
  // The DC merely borrows the picture, so it lets go before the picture is destroyed.
  tmpDC.AttachSurface(nullptr);
  cairo_surface_destroy(tmp);
  return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  if (!m_cr) return FALSE;
  CRect d(x, y, x + nWidth, y + nHeight);
  LPtoDP(&d);
  d.NormalizeRect();
  // With no source the source bits are all 0; the operation is expected to use the brush and the
  // destination alone.
  ApplyRop3(d.left, d.top, d.Width(), d.Height(), nullptr, 0, 0, dwRop);
  return TRUE;
}

// ---- Text ----
const kes::ui::ResolvedFont& CDC::Font() const {
  GdiData* d = Gdi(m_state.font);
  LOGFONT lf = d && d->kind == GdiKind::Font ? d->font : kes::ui::DefaultDialogFont();
  double scale = std::abs(Sy());
  // Finding a font is repeated only when something changed. The handle alone is not enough, as it
  // could later stand for another font, so the description is compared too. The reference returned
  // is good until a later call with another font or scale replaces the cached one.
  if (!m_fontCache || m_fontCacheHandle != m_state.font || m_fontCacheScale != scale ||
      std::memcmp(&m_fontCacheLf, &lf, sizeof lf) != 0) {
    LOGFONT scaled = lf;
    scaled.lfHeight = (LONG)std::lround(lf.lfHeight * scale);
    // A LOGFONT height of 0 asks for the default size, so a tiny font rounded to 0 would come out
    // large. One pixel is kept, with the sign that tells character height from cell height.
    if (lf.lfHeight != 0 && scaled.lfHeight == 0) scaled.lfHeight = lf.lfHeight < 0 ? -1 : 1;
    m_fontCache = std::make_shared<kes::ui::ResolvedFont>(kes::ui::ResolveFont(scaled));
    m_fontCacheHandle = m_state.font;
    m_fontCacheLf = lf;
    m_fontCacheScale = scale;
  }
  return *m_fontCache;
}

CSize CDC::GetTextExtent(LPCTSTR s, int n) const {
  const kes::ui::ResolvedFont& f = Font();
  double w = kes::ui::MeasureText(f, Text(s, n));
  // Measured in device pixels, then divided by the scales to give logical units. The height is
  // that of the font and does not depend on the text.
  return CSize((int)std::lround(w / std::abs(Sx())), (int)std::lround((f.ascent + f.descent) / std::abs(Sy())));
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const {
  if (!tm) return FALSE;
  const kes::ui::ResolvedFont& f = Font();
  GdiData* d = Gdi(m_state.font);
  LOGFONT lf = d && d->kind == GdiKind::Font ? d->font : kes::ui::DefaultDialogFont();
  *tm = TEXTMETRIC{};
  double sy = std::abs(Sy()), sx = std::abs(Sx());
  tm->tmAscent = (LONG)std::lround(f.ascent / sy);
  tm->tmHeight = (LONG)std::lround((f.ascent + f.descent) / sy);
  // Taken as a difference rather than rounded separately, so that ascent and descent add up to the
  // height.
  tm->tmDescent = tm->tmHeight - tm->tmAscent;
  tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - (LONG)std::lround(f.em / sy));
  // The widths of "x" and "W" stand for the average and the widest character.
  tm->tmAveCharWidth = (LONG)std::lround(kes::ui::MeasureText(f, "x") / sx);
  tm->tmMaxCharWidth = (LONG)std::lround(kes::ui::MeasureText(f, "W") / sx);
  tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm->tmItalic = lf.lfItalic;
  tm->tmUnderlined = lf.lfUnderline;
  tm->tmStruckOut = lf.lfStrikeOut;
  tm->tmCharSet = lf.lfCharSet;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmPitchAndFamily = VARIABLE_PITCH | 0x06;  // TMPF_VECTOR | TMPF_TRUETYPE
  return TRUE;
}

BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT buffer) const {
  if (!buffer || last < first) return FALSE;
  const kes::ui::ResolvedFont& f = Font();
  // last is included, so the buffer needs last - first + 1 entries. Each code is measured as a
  // text of one byte.
  for (UINT c = first; c <= last; ++c) {
    char s[2] = {(char)c, 0};
    buffer[c - first] = (int)std::lround(kes::ui::MeasureText(f, s) / std::abs(Sx()));
  }
  return TRUE;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR s, int n) { return ExtTextOut(x, y, 0, nullptr, s, n < 0 ? (UINT)std::strlen(s ? s : "") : (UINT)n, nullptr); }

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR s, UINT n, LPINT) {
  if (!m_cr) return FALSE;
  // Comes before the test for empty text, so a call without text still fills the rectangle.
  if (lpRect && (nOptions & ETO_OPAQUE)) {
    COLORREF bk = m_state.bkColor;
    FillSolidRect(lpRect, bk);
  }
  std::string_view text = Text(s, (int)n);
  if (text.empty()) return TRUE;
  const kes::ui::ResolvedFont& f = Font();
  // In this mode the x and y passed in are ignored: the text starts at the current position, which
  // is moved to its end below.
  if (m_state.textAlign & TA_UPDATECP) { x = m_state.pos.x; y = m_state.pos.y; }
  double dx, dy;
  ToDevice(x, y, dx, dy);
  double width = kes::ui::MeasureText(f, text);
  // Each mask cuts out a whole field, because TA_CENTER (6) contains the bit of TA_RIGHT (2), and
  // TA_BASELINE (24) that of TA_BOTTOM (8). Testing single bits would confuse them.
  UINT h = m_state.textAlign & 6, v = m_state.textAlign & 24;
  double left = h == TA_CENTER ? dx - width / 2 : h == TA_RIGHT ? dx - width : dx;
  // ShowText wants the baseline: the point given is the baseline itself, the bottom of the cell
  // (go up by the descent) or its top (go down by the ascent).
  double baseline = v == TA_BASELINE ? dy : v == TA_BOTTOM ? dy - f.descent : dy + f.ascent;
  cairo_save(m_cr);
  // This clip lies between save and restore, so it ends with this call.
  if (lpRect && (nOptions & ETO_CLIPPED)) {
    CRect c = DeviceRect(this, lpRect);
    cairo_rectangle(m_cr, c.left, c.top, c.Width(), c.Height());
    cairo_clip(m_cr);
  }
  // The box behind the text is upright, so rotated text goes without it. Rounding outward covers
  // every pixel the text touches.
  if (m_state.bkMode == OPAQUE && f.escapement == 0) {
    SetColor(m_cr, m_state.bkColor);
    cairo_rectangle(m_cr, std::floor(left), std::floor(baseline - f.ascent), std::ceil(width), std::ceil(f.ascent + f.descent));
    cairo_fill(m_cr);
  }
  SetColor(m_cr, m_state.textColor);
  kes::ui::ShowText(m_cr, f, left, baseline, text);
  cairo_restore(m_cr);
  if (m_state.textAlign & TA_UPDATECP) m_state.pos.x += (LONG)std::lround(width / std::abs(Sx()));
  return TRUE;
}

namespace {
// Removes the '&' prefix marks ("&&" stands for "&").
std::string StripPrefix(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // "&File" gives "File" and "A&&B" gives "A&B"; a single '&' at the end is dropped.
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') { out += '&'; ++i; }
      continue;
    }
    out += s[i];
  }
  return out;
}
}  // namespace

int CDC::DrawText(LPCTSTR s, int n, LPRECT lpRect, UINT fmt) {
  if (!lpRect) return 0;
  std::string text = (fmt & DT_NOPREFIX) ? std::string(Text(s, n)) : StripPrefix(Text(s, n));
  // The reference stays good through the calls below, since none of them changes the font or the
  // scale.
  const kes::ui::ResolvedFont& f = Font();
  double sx = std::abs(Sx());
  int lineH = GetTextExtent("X", 1).cy;
  CRect r(lpRect);
  int maxW = r.Width();
  // Split into lines: at line breaks, and (word break) where a line would run past the rectangle.
  std::vector<std::string> lines;
  if (fmt & DT_SINGLELINE) {
    std::string one;
    // Line breaks become spaces, and a single line is not wrapped even if DT_WORDBREAK is set too.
    for (char c : text) one += (c == '\r' || c == '\n') ? ' ' : c;
    lines.push_back(one);
  } else {
    size_t start = 0;
    // The equals sign matters: a text ending in a line break gets one more, empty line, and an
    // empty text counts as one line.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if ((fmt & DT_WORDBREAK) && maxW > 0) {
        // Works on whole characters, so that a break cannot cut a UTF-8 sequence in two; each is
        // encoded again below.
        std::u32string cps = kes::ui::DecodeUtf8(line);
        std::string cur, word;
        auto widthOf = [&](const std::string& t) { return kes::ui::MeasureText(f, t) / sx; };
        std::string built;
        size_t lastBreak = std::string::npos;
        for (char32_t c : cps) {
          std::string ch;
          if (c < 0x80) ch = (char)c;
          else {
            char buf[4];
            // The number of bytes in UTF-8. U+00E9 takes two: 0xC0 | 3 and 0x80 | 0x29, that is C3
            // A9.
            int k = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
            if (k == 2) { buf[0] = (char)(0xC0 | (c >> 6)); buf[1] = (char)(0x80 | (c & 0x3F)); }
            else if (k == 3) { buf[0] = (char)(0xE0 | (c >> 12)); buf[1] = (char)(0x80 | ((c >> 6) & 0x3F)); buf[2] = (char)(0x80 | (c & 0x3F)); }
            else { buf[0] = (char)(0xF0 | (c >> 18)); buf[1] = (char)(0x80 | ((c >> 12) & 0x3F)); buf[2] = (char)(0x80 | ((c >> 6) & 0x3F)); buf[3] = (char)(0x80 | (c & 0x3F)); }
            ch.assign(buf, k);
          }
          // Tested before the character is added. The first character of a line is taken whatever
          // its width, so even a very narrow rectangle makes progress.
          if (!built.empty() && widthOf(built + ch) > maxW) {
            // A space that no longer fits ends the line and is swallowed, so the next line does
            // not begin with it.
            if (c == ' ') { lines.push_back(built); built.clear(); lastBreak = std::string::npos; continue; }
            // Breaks at the last space and carries the begun word over. With room for 8 equal
            // characters, "hello world" overflows at the 'r': "hello" is finished and "wo" goes on
            // to the next line. Without a space, or at a character from U+2E80 up, the break falls
            // right before the character.
            if (lastBreak != std::string::npos && c < 0x2E80) {
              lines.push_back(built.substr(0, lastBreak));
              built = built.substr(lastBreak + 1);
            } else {
              lines.push_back(built);
              built.clear();
            }
            lastBreak = std::string::npos;
          }
          // The byte position the space is about to take in built; the substr calls above cut on
          // either side of it.
          if (c == ' ') lastBreak = built.size();
          built += ch;
        }
        lines.push_back(built);
      } else {
        lines.push_back(line);
      }
      if (end == text.size()) break;
      start = end + 1;
    }
  }
  int total = lineH * (int)lines.size();
  // Only measures: the left and top edges stay, right and bottom are moved to fit, and nothing is
  // drawn.
  if (fmt & DT_CALCRECT) {
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, GetTextExtent(l.c_str(), (int)l.size()).cx);
    lpRect->right = lpRect->left + widest;
    lpRect->bottom = lpRect->top + total;
    return total;
  }
  int y = r.top;
  // Vertical placement applies to a single line; several lines start at the top.
  if (fmt & DT_SINGLELINE) {
    if (fmt & DT_VCENTER) y = r.top + (r.Height() - lineH) / 2;
    else if (fmt & DT_BOTTOM) y = r.bottom - lineH;
  }
  // The lines are placed here, so TextOut must take x and y as the top left corner. A caller's
  // centring or use of the current position would move them again.
  UINT savedAlign = SetTextAlign(TA_LEFT | TA_TOP);
  if (!(fmt & DT_NOCLIP)) {
    // Saved after the alignment was changed, so RestoreDC leaves it at top left and the old value
    // is put back separately.
    SaveDC();
    IntersectClipRect(&r);
  }
  for (const auto& l : lines) {
    int w = GetTextExtent(l.c_str(), (int)l.size()).cx;
    int x = (fmt & DT_CENTER) ? r.left + (r.Width() - w) / 2 : (fmt & DT_RIGHT) ? r.right - w : r.left;
    TextOut(x, y, l.c_str(), (int)l.size());
    y += lineH;
  }
  if (!(fmt & DT_NOCLIP)) RestoreDC(-1);
  SetTextAlign(savedAlign);
  return total;
}

// ---- State and clipping ----
int CDC::SaveDC() {
  // m_saved and cairo's own stack grow together: the first holds the drawing state, the second the
  // clip. The selected bitmap is outside m_state and is not saved. The result is the level's
  // number, counted from 1.
  m_saved.push_back(m_state);
  if (m_cr) cairo_save(m_cr);
  return (int)m_saved.size();
}

BOOL CDC::RestoreDC(int nSavedDC) {
  // Negative numbers count back from the newest level: with three saved, -1 means 3 and -2 means
  // 2.
  int target = nSavedDC < 0 ? (int)m_saved.size() + nSavedDC + 1 : nSavedDC;
  if (target < 1 || target > (int)m_saved.size()) return FALSE;
  // Levels above the target are dropped as well, each with its cairo restore, so the two stacks
  // stay equally deep.
  while ((int)m_saved.size() >= target) {
    m_state = m_saved.back();
    m_saved.pop_back();
    if (m_cr) cairo_restore(m_cr);
  }
  return TRUE;
}

int CDC::SelectClipRgn(CRgn* pRgn) {
  if (!m_cr) return ERROR;
  // A region replaces the current clip, whereas IntersectClipRect narrows it. Null simply removes
  // it.
  cairo_reset_clip(m_cr);
  if (!pRgn) return SIMPLEREGION;
  GdiData* d = Gdi(pRgn->m_hObject);
  if (!d || !d->rgn) return ERROR;
  // The clip is in device units; the region's box is used for combined regions.
  const kes::ui::RgnNode& n = *d->rgn;
  // A plain region is clipped by its exact polygons, whose points are taken as device pixels
  // without mapping. Ellipses and combined regions use their bounding box.
  if (n.op == 0 && !n.ellipse) {
    for (const auto& poly : n.polygons)
      for (size_t i = 0; i < poly.size(); ++i) {
        if (i == 0) cairo_move_to(m_cr, poly[i].x, poly[i].y);
        else cairo_line_to(m_cr, poly[i].x, poly[i].y);
      }
    cairo_set_fill_rule(m_cr, n.fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  } else {
    CRect b = kes::ui::RgnBox(n);
    cairo_rectangle(m_cr, b.left, b.top, b.Width(), b.Height());
  }
  // cairo_clip also clears the path, so the region's outline does not leak into the next drawing.
  cairo_clip(m_cr);
  return COMPLEXREGION;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  if (!m_cr) return ERROR;
  CRect r(x1, y1, x2, y2);
  CRect d = DeviceRect(this, &r);
  cairo_rectangle(m_cr, d.left, d.top, d.Width(), d.Height());
  cairo_clip(m_cr);
  return SIMPLEREGION;
}

int CDC::GetClipBox(LPRECT lpRect) const {
  if (!m_cr || !lpRect) return ERROR;
  double x1, y1, x2, y2;
  cairo_clip_extents(m_cr, &x1, &y1, &x2, &y2);
  *lpRect = CRect((int)x1, (int)y1, (int)x2, (int)y2);
  // cairo reports device pixels, while callers expect the units they draw in.
  DPtoLP(lpRect);
  return SIMPLEREGION;
}

// ---- Window DCs ----
namespace {
void UseWindowFont(CDC* dc, HWND h) {
  // A window without a font of its own leaves the DC's default font selected.
  if (kes::ui::WindowData* w = kes::ui::Wd(h); w && w->font) dc->SelectObject(CFont::FromHandle(w->font));
}
}  // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(kes::ui::HwndOf(pWnd)) {
  m_pWnd = pWnd;
  AttachSurface(kes::ui::WindowSurface(m_hWnd));
  UseWindowFont(this, m_hWnd);
  // Valid only after AttachSurface, which sets m_hDC.
  m_ps.hdc = m_hDC;
  ::GetClientRect(m_hWnd, &m_ps.rcPaint);
  kes::ui::WindowData* w = kes::ui::Wd(m_hWnd);
  // The background is erased through the window's own handler, and only when something is waiting
  // to be painted. A result of 0 means the handler did not erase, which fErase passes on to the
  // painting code.
  if (w && w->invalid) m_ps.fErase = ::SendMessage(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(m_hDC), 0) == 0;
  // Looked up again because the handler may have destroyed the window in the meantime.
  if ((w = kes::ui::Wd(m_hWnd))) w->invalid = false;
}

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(kes::ui::HwndOf(pWnd)) {
  m_pWnd = pWnd;
  AttachSurface(kes::ui::WindowSurface(m_hWnd));
  UseWindowFont(this, m_hWnd);
}

void CClientDC::FollowWindow() {
  cairo_surface_t* now = kes::ui::WindowSurface(m_hWnd);
  // The window's surface can be another one than at construction; drawing on the old one would not
  // show. With no surface now, the DC stays as it is. Reattaching keeps colours and mapping but
  // drops the clip and selects the window's font again.
  if (now != nullptr && now != GetSurface()) {
    AttachSurface(now);
    UseWindowFont(this, m_hWnd);
  }
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(kes::ui::HwndOf(pWnd)) {
  m_pWnd = pWnd;
  // Draws on the surface of the window's frame, where CClientDC takes the one from WindowSurface.
  AttachSurface(kes::ui::WindowFrameSurface(m_hWnd));
  UseWindowFont(this, m_hWnd);
}
