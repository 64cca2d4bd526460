// GDI objects.
#include "platform/mfc/ui/Gdi.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/GdiData.h"
#include "platform/mfc/ui/PictureSteps.h"

using kes::ui::Gdi;
using kes::ui::GdiData;
using kes::ui::GdiKind;
using kes::ui::RgnNode;

namespace kes::ui {
namespace {
// Holds every record made by NewGdi until DeleteObject removes it. As a function-local static it
// is built on first use, so GDI objects can be created while other static objects are still being
// initialised.
std::set<GdiData*>& Live() {
  static std::set<GdiData*> s;
  return s;
}
std::map<UINT, std::string>& BitmapFiles() {
  static std::map<UINT, std::string> m;
  return m;
}

// Builds a stock object on its first request and keeps it in the table, so an index gives the same
// handle from then on. The unused indexes 9 and 15 reach the default case and give null, as does
// an index outside the table.
GdiData* Stock(int i) {
  static GdiData* table[DEFAULT_GUI_FONT + 1] = {};
  if (i < 0 || i > DEFAULT_GUI_FONT) return nullptr;
  if (table[i]) return table[i];
  GdiData* d = nullptr;
  auto brush = [&](UINT style, COLORREF c) {
    d = NewGdi(GdiKind::Brush);
    d->brush = {style, c, 0};
  };
  auto pen = [&](UINT style, COLORREF c) {
    d = NewGdi(GdiKind::Pen);
    d->pen = {style, {1, 0}, c};
  };
  switch (i) {
    case WHITE_BRUSH: brush(BS_SOLID, RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: brush(BS_SOLID, RGB(192, 192, 192)); break;
    case GRAY_BRUSH: brush(BS_SOLID, RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: brush(BS_SOLID, RGB(64, 64, 64)); break;
    case BLACK_BRUSH: brush(BS_SOLID, RGB(0, 0, 0)); break;
    case NULL_BRUSH: brush(BS_NULL, 0); break;
    case WHITE_PEN: pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: pen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: pen(PS_NULL, 0); break;
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: case SYSTEM_FIXED_FONT:
      d = NewGdi(GdiKind::Font);
      d->font = DefaultDialogFont();
      // Only the face changes; height, weight and character set stay those of the dialog font.
      std::strcpy(d->font.lfFaceName, "DejaVu Sans Mono");
      break;
    case ANSI_VAR_FONT: case SYSTEM_FONT: case DEVICE_DEFAULT_FONT: case DEFAULT_GUI_FONT:
      d = NewGdi(GdiKind::Font);
      d->font = DefaultDialogFont();
      break;
    default: return nullptr;
  }
  // The mark makes DeleteObject leave the record alone; without it the table would keep a pointer
  // to freed memory.
  d->stock = true;
  table[i] = d;
  return d;
}
}  // namespace

// The record owns one reference to its surface, which goes with it.
GdiData::~GdiData() {
  if (bitmap) cairo_surface_destroy(bitmap);
}

GdiData* NewGdi(GdiKind kind) {
  auto* d = new GdiData;
  d->kind = kind;
  Live().insert(d);
  return d;
}

HGDIOBJ HandleOf(GdiData* d) { return reinterpret_cast<HGDIOBJ>(d); }

// Looks the pointer up in the live set before anything reads through it, so a null handle or a
// value that is not in the set gives null instead of a stray memory access.
GdiData* Gdi(HGDIOBJ h) {
  auto* d = reinterpret_cast<GdiData*>(h);
  return h && Live().count(d) ? d : nullptr;
}

LOGFONT DefaultDialogFont() {
  LOGFONT lf{};
  lf.lfHeight = -11;  // 8 points at 96 dpi
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "MS Shell Dlg");
  return lf;
}

void RegisterBitmapFile(UINT id, const char* path) { BitmapFiles()[id] = path ? path : ""; }

namespace {
// Serves both as the registered picture and as a read cursor: data points at the next byte and
// size counts the bytes left. It does not own the bytes.
struct PngBytes {
  const unsigned char* data;
  size_t size;
};
std::map<UINT, PngBytes>& BitmapData() {
  static std::map<UINT, PngBytes> m;
  return m;
}
// Reads a PNG held in memory for cairo.
cairo_status_t ReadPngBytes(void* closure, unsigned char* out, unsigned int length) {
  auto* p = static_cast<PngBytes*>(closure);
  // A request is met in full or not at all: with 8 bytes left and 10 asked for, nothing is copied
  // and cairo gets a read error.
  if (length > p->size) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, p->data, length);
  p->data += length;
  p->size -= length;
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

void RegisterBitmapData(UINT id, const unsigned char* png, size_t size) { BitmapData()[id] = {png, size}; }

// The caller owns the returned surface. A PNG that cannot be read comes back as a non-null surface
// in an error state, so the caller must check its status as well as test for null.
cairo_surface_t* LoadRegisteredBitmap(UINT id) {
  if (cairo_surface_t* drawn = RenderRegisteredPicture(id)) return drawn;
  if (auto d = BitmapData().find(id); d != BitmapData().end()) {
    // ReadPngBytes advances the cursor, so it works on a copy; the registered entry keeps pointing
    // at the start for the next load.
    PngBytes cursor = d->second;
    return cairo_image_surface_create_from_png_stream(ReadPngBytes, &cursor);
  }
  auto it = BitmapFiles().find(id);
  return it == BitmapFiles().end() ? nullptr : cairo_image_surface_create_from_png(it->second.c_str());
}

// ---- Regions ----
namespace {
// Adds the path of a leaf node (op 0) to the context, for the caller to fill or test. It draws
// nothing itself.
void LeafPath(cairo_t* cr, const RgnNode& r) {
  if (r.ellipse) {
    const CRect& e = r.ellipseRect;
    cairo_save(cr);
    // The ellipse is a unit circle moved and stretched: the box (10, 20, 30, 60) gives the centre
    // (20, 40) and the radii 10 and 20. The lower limit of 1 keeps a flat box from giving a zero
    // scale, which would put the context in an error state.
    cairo_translate(cr, (e.left + e.right) / 2.0, (e.top + e.bottom) / 2.0);
    cairo_scale(cr, std::max(e.Width(), 1) / 2.0, std::max(e.Height(), 1) / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    return;
  }
  for (const auto& poly : r.polygons) {
    // An empty polygon has no first point to move to.
    if (poly.empty()) continue;
    cairo_move_to(cr, poly[0].x, poly[0].y);
    for (size_t i = 1; i < poly.size(); ++i) cairo_line_to(cr, poly[i].x, poly[i].y);
    cairo_close_path(cr);
  }
  // The rule is used by the later fill or hit test, not by the path. It decides whether areas
  // where the polygons overlap are inside or are holes.
  cairo_set_fill_rule(cr, r.fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}
}  // namespace

// Walks the tree: a leaf is tested against its path, an inner node combines the answers of its two
// children by its op.
bool RgnContains(const RgnNode& r, double x, double y) {
  if (r.op == 0) {
    // The hit test needs a context but uses only the path, not the surface's extent, so one pixel
    // is enough.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    LeafPath(cr, r);
    // Tests the pixel's centre, so right and bottom edges are exclusive: in a rectangle from 0 to
    // 10, pixel 9 is tested at 9.5 and is inside, pixel 10 at 10.5 is outside.
    bool in = cairo_in_fill(cr, x + 0.5, y + 0.5);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return in;
  }
  // An absent child counts as containing no point.
  bool a = r.a && RgnContains(*r.a, x, y), b = r.b && RgnContains(*r.b, x, y);
  switch (r.op) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
  }
}

// Works from the children's boxes and not from their shapes, so the result encloses the region but
// may be larger than it. A difference, for example, keeps the whole box of its first operand.
CRect RgnBox(const RgnNode& r) {
  if (r.op == 0) {
    if (r.ellipse) return r.ellipseRect;
    CRect box;
    bool first = true;
    for (const auto& poly : r.polygons)
      for (const CPoint& p : poly) {
        // The first point starts the box. Growing it from the empty rectangle at the origin would
        // pull (0, 0) in: points from 10 to 20 would give a left edge of 0.
        if (first) { box = CRect(p.x, p.y, p.x, p.y); first = false; }
        box.left = std::min(box.left, p.x); box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x); box.bottom = std::max(box.bottom, p.y);
      }
    return box;
  }
  CRect a = r.a ? RgnBox(*r.a) : CRect(), b = r.b ? RgnBox(*r.b) : CRect(), out;
  switch (r.op) {
    case RGN_AND: out.IntersectRect(&a, &b); return out;
    case RGN_DIFF: return a;
    default: out.UnionRect(&a, &b); return out;
  }
}

// Renders the region as an alpha mask that the caller must destroy. A region coordinate x lands at
// dx + sx * x, and y likewise: with dx 5 and sx 2, x 10 lands at 25.
cairo_surface_t* RgnMask(const RgnNode& r, int width, int height, double dx, double dy, double sx, double sy) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(width, 1), std::max(height, 1));
  cairo_t* cr = cairo_create(s);
  // Without antialiasing a mask pixel is either fully set or clear, so the operators below act as
  // plain set operations. Soft edges would leave partly covered seams where two shapes meet.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (r.op == 0) {
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, sx, sy);
    LeafPath(cr, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
  } else {
    // Both children are rendered with the same size and transform, so they line up pixel for pixel
    // and can be painted at (0, 0).
    cairo_surface_t* a = r.a ? RgnMask(*r.a, width, height, dx, dy, sx, sy) : nullptr;
    cairo_surface_t* b = r.b ? RgnMask(*r.b, width, height, dx, dy, sx, sy) : nullptr;
    if (a) {
      cairo_set_source_surface(cr, a, 0, 0);
      cairo_paint(cr);
    }
    if (b) {
      // The target already holds a, and b is the source. For a pixel in a but not in b, IN clears
      // it, while DEST_OUT, XOR and OVER keep it; for a pixel in both, IN and OVER keep it, while
      // DEST_OUT and XOR clear it.
      cairo_operator_t op = r.op == RGN_AND ? CAIRO_OPERATOR_IN : r.op == RGN_DIFF ? CAIRO_OPERATOR_DEST_OUT
                          : r.op == RGN_XOR ? CAIRO_OPERATOR_XOR : CAIRO_OPERATOR_OVER;
      cairo_set_operator(cr, op);
      cairo_set_source_surface(cr, b, 0, 0);
      cairo_paint(cr);
    }
    if (a) cairo_surface_destroy(a);
    if (b) cairo_surface_destroy(b);
  }
  cairo_destroy(cr);
  return s;
}
}  // namespace kes::ui

// ---- Plain API ----
HGDIOBJ GetStockObject(int i) { return kes::ui::HandleOf(kes::ui::Stock(i)); }

// A stock object reports success but stays alive; a handle that is not live gives FALSE.
BOOL DeleteObject(HGDIOBJ h) {
  GdiData* d = Gdi(h);
  if (!d || d->stock) return d != nullptr;
  // Deleting the record also destroys its wrapper, whose destructor calls DeleteObject in turn.
  // Clearing the wrapper's handle first leaves that destructor nothing to do.
  if (d->temporary) d->temporary->m_hObject = nullptr;
  kes::ui::Live().erase(d);
  delete d;
  return TRUE;
}

// With a null buffer the result is the size needed; otherwise at most c bytes are copied and their
// number returned. A c of 28 on a font, for example, copies the fields before the face name.
// Regions have no record to copy and give 0.
int GetObject(HANDLE h, int c, LPVOID pv) {
  GdiData* d = Gdi(h);
  if (!d) return 0;
  const void* src = nullptr;
  int n = 0;
  BITMAP bm{};
  switch (d->kind) {
    case GdiKind::Pen: src = &d->pen; n = sizeof(LOGPEN); break;
    case GdiKind::Brush: src = &d->brush; n = sizeof(LOGBRUSH); break;
    case GdiKind::Font: src = &d->font; n = sizeof(LOGFONT); break;
    case GdiKind::Bitmap:
      // A bitmap stores no BITMAP record, so one is put together from the surface. Its bmBits
      // stays null.
      if (d->bitmap) {
        bm.bmWidth = cairo_image_surface_get_width(d->bitmap);
        bm.bmHeight = cairo_image_surface_get_height(d->bitmap);
        // Monochrome rows are reported as if packed in 16-bit words, although the surface holds 32
        // bits per pixel: a width of 17 gives ((17 + 15) / 16) * 2 = 4 bytes.
        bm.bmWidthBytes = d->mono ? ((bm.bmWidth + 15) / 16) * 2 : cairo_image_surface_get_stride(d->bitmap);
        bm.bmPlanes = 1;
        bm.bmBitsPixel = d->mono ? 1 : 32;
      }
      src = &bm;
      n = sizeof(BITMAP);
      break;
    default: return 0;
  }
  if (!pv) return n;
  n = std::min(n, c);
  std::memcpy(pv, src, n);
  return n;
}

HFONT CreateFontIndirect(const LOGFONT* lplf) {
  if (!lplf) return nullptr;
  GdiData* d = kes::ui::NewGdi(GdiKind::Font);
  d->font = *lplf;
  return kes::ui::HandleOf(d);
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  GdiData* d = kes::ui::NewGdi(GdiKind::Pen);
  d->pen = {(UINT)iStyle, {cWidth, 0}, color};
  return kes::ui::HandleOf(d);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  GdiData* d = kes::ui::NewGdi(GdiKind::Brush);
  d->brush = {BS_SOLID, color, 0};
  return kes::ui::HandleOf(d);
}

// Keeps one brush per colour index and shares it among callers. The colour is read once, at the
// first request for that index.
HBRUSH GetSysColorBrush(int nIndex) {
  static std::map<int, HBRUSH> brushes;
  auto it = brushes.find(nIndex);
  if (it != brushes.end()) return it->second;
  HBRUSH b = CreateSolidBrush(GetSysColor(nIndex));
  // Marked as stock so that a caller's DeleteObject cannot invalidate the handle kept in the map.
  Gdi(b)->stock = true;
  brushes[nIndex] = b;
  return b;
}

// ---- CGdiObject ----
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

HGDIOBJ CGdiObject::GetSafeHandle() const {
  uintptr_t self = reinterpret_cast<uintptr_t>(this);
  asm("" : "+r"(self));  // hide the pointer's origin from the optimiser: null is allowed
  return self ? reinterpret_cast<const CGdiObject*>(self)->m_hObject : nullptr;
}

// An object holds one handle at a time: while it has one, a second is refused and the first stays.
// Detach or delete before reusing the object.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (!hObject || m_hObject) return FALSE;
  m_hObject = hObject;
  return TRUE;
}

// Hands ownership to the caller; the destructor then has nothing to delete.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detaching first leaves this object empty whichever way the deletion goes, so a second call
  // just returns FALSE.
  HGDIOBJ h = Detach();
  GdiData* d = Gdi(h);
  if (d && d->temporary.get() == this) return TRUE;  // a temporary wrapper does not own the object
  return ::DeleteObject(h);
}

// The stock object is shared, so several wrappers may hold it; deleting one of them does not
// destroy it.
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }

namespace {
// Gives the record's own wrapper, made at the first call and returned again afterwards. The record
// owns it, so the pointer is valid only as long as the GDI object. T must match the record's kind,
// since the cast does not check it.
template <typename T>
T* Wrap(HGDIOBJ h) {
  GdiData* d = Gdi(h);
  if (!d) return nullptr;
  if (!d->temporary) {
    d->temporary = std::make_unique<T>();
    d->temporary->m_hObject = h;
  }
  return static_cast<T*>(d->temporary.get());
}
}  // namespace

// Picks the wrapper class by the record's kind, so the object returned has the right dynamic type
// even though the caller sees only the base class.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
  GdiData* d = Gdi(h);
  if (!d) return nullptr;
  switch (d->kind) {
    case GdiKind::Pen: return Wrap<CPen>(h);
    case GdiKind::Brush: return Wrap<CBrush>(h);
    case GdiKind::Font: return Wrap<CFont>(h);
    case GdiKind::Region: return Wrap<CRgn>(h);
    case GdiKind::Bitmap: return Wrap<CBitmap>(h);
  }
  return nullptr;
}

// ---- CPen ----
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int, const DWORD*) {
  // The mask drops the geometric and end cap flags and keeps the line style: 0x10201 becomes 1,
  // PS_DASH. The brush supplies only its colour, black if there is none, and the custom dash
  // lengths are not used.
  return CreatePen(nPenStyle & PS_STYLE_MASK, nWidth, pLogBrush ? pLogBrush->lbColor : 0);
}
// A pen's width is in the x member of its POINT; y is not used.
BOOL CPen::CreatePenIndirect(LPLOGPEN p) { return CreatePen((int)p->lopnStyle, p->lopnWidth.x, p->lopnColor); }
int CPen::GetLogPen(LOGPEN* p) const { return GetObject(sizeof(LOGPEN), p); }
CPen* CPen::FromHandle(HPEN h) { return Wrap<CPen>(h); }

// ---- CBrush ----
CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
CBrush::CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
  GdiData* d = kes::ui::NewGdi(GdiKind::Brush);
  d->brush = {BS_HATCHED, crColor, (ULONG_PTR)nIndex};
  return Attach(kes::ui::HandleOf(d));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb) {
  GdiData* d = kes::ui::NewGdi(GdiKind::Brush);
  d->brush = *lb;
  return Attach(kes::ui::HandleOf(d));
}
// Makes a separate brush that this object owns, unlike GetSysColorBrush, whose brushes are shared.
BOOL CBrush::CreateSysColorBrush(int nIndex) { return CreateSolidBrush(GetSysColor(nIndex)); }
int CBrush::GetLogBrush(LOGBRUSH* p) const { return GetObject(sizeof(LOGBRUSH), p); }
CBrush* CBrush::FromHandle(HBRUSH h) { return Wrap<CBrush>(h); }

// ---- CFont ----
BOOL CFont::CreateFontIndirect(const LOGFONT* lf) { return Attach(::CreateFontIndirect(lf)); }
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  // The zeroed record matters for the face name: strncpy copies at most LF_FACESIZE - 1
  // characters, so the last byte remains the terminator of a long name.
  LOGFONT lf{};
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfEscapement = nEscapement;
  lf.lfOrientation = nOrientation;
  lf.lfWeight = nWeight;
  lf.lfItalic = bItalic;
  lf.lfUnderline = bUnderline;
  lf.lfStrikeOut = cStrikeOut;
  lf.lfCharSet = nCharSet;
  lf.lfOutPrecision = nOutPrecision;
  lf.lfClipPrecision = nClipPrecision;
  lf.lfQuality = nQuality;
  lf.lfPitchAndFamily = nPitchAndFamily;
  if (lpszFacename) std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  LOGFONT lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  // Still in tenths of a point here; CreatePointFontIndirect converts it to pixels.
  lf.lfHeight = nPointSize;
  if (lpszFaceName) std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, pDC);
}
// A height of 80, that is 8 points, gives 80 * 96 / 720 = 10.67, rounded to 11 and stored as -11,
// the height DefaultDialogFont uses. The sign of the input does not matter, and the caller's
// record is left unchanged.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC*) {
  LOGFONT lf = *lpLogFont;
  // Tenths of a point to pixels at 96 dpi, as a character height (negative).
  lf.lfHeight = -(LONG)std::lround(std::abs(lf.lfHeight) * 96.0 / 720.0);
  return CreateFontIndirect(&lf);
}
int CFont::GetLogFont(LOGFONT* p) const { return GetObject(sizeof(LOGFONT), p); }
CFont* CFont::FromHandle(HFONT h) {
  if (!h) h = ::GetStockObject(DEFAULT_GUI_FONT);
  return Wrap<CFont>(h);
}

// ---- CRgn ----
namespace {
BOOL AttachRgn(CRgn* self, std::shared_ptr<RgnNode> node) {
  GdiData* d = kes::ui::NewGdi(GdiKind::Region);
  d->rgn = std::move(node);
  return self->Attach(kes::ui::HandleOf(d));
}
// Gives null for a null object, one without a live handle, or a record that has no region tree, so
// callers need a single test.
const RgnNode* NodeOf(const CRgn* r) {
  GdiData* d = r ? Gdi(r->m_hObject) : nullptr;
  return d && d->rgn ? d->rgn.get() : nullptr;
}
std::shared_ptr<RgnNode> RectNode(int x1, int y1, int x2, int y2) {
  auto n = std::make_shared<RgnNode>();
  n->polygons.push_back({CPoint(x1, y1), CPoint(x2, y1), CPoint(x2, y2), CPoint(x1, y2)});
  return n;
}
}  // namespace

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return AttachRgn(this, RectNode(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT r) { return CreateRectRgn(r->left, r->top, r->right, r->bottom); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  auto n = std::make_shared<RgnNode>();
  n->ellipse = true;
  n->ellipseRect = CRect(x1, y1, x2, y2);
  return AttachRgn(this, n);
}
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT r) { return CreateEllipticRgn(r->left, r->top, r->right, r->bottom); }
BOOL CRgn::CreatePolygonRgn(const POINT* pts, int n, int mode) {
  if (!pts || n < 3) return FALSE;
  auto node = std::make_shared<RgnNode>();
  node->fillMode = mode;
  node->polygons.emplace_back(pts, pts + n);
  return AttachRgn(this, node);
}
// The points of all polygons lie one after another in pts, and counts says how many belong to
// each: counts of 4 and 3 take points 0 to 3, then 4 to 6. The caller must make sure that the
// counts match the array.
BOOL CRgn::CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int n, int mode) {
  if (!pts || !counts || n <= 0) return FALSE;
  auto node = std::make_shared<RgnNode>();
  node->fillMode = mode;
  for (int i = 0; i < n; ++i) {
    node->polygons.emplace_back(pts, pts + counts[i]);
    pts += counts[i];
  }
  return AttachRgn(this, node);
}
// The target must already be a region, since its tree is replaced under the same handle. On ERROR
// it keeps its old shape. The second source is needed for every mode but RGN_COPY.
int CRgn::CombineRgn(const CRgn* r1, const CRgn* r2, int mode) {
  GdiData* d = Gdi(m_hObject);
  const RgnNode* a = NodeOf(r1);
  const RgnNode* b = NodeOf(r2);
  if (!d || d->kind != GdiKind::Region || !a || (mode != RGN_COPY && !b)) return ERROR;
  // Copies the top node only; its children are shared with the source. Because the new tree is
  // complete before the old one is released, the target may also be one of the sources.
  auto copy = [](const RgnNode* n) { return std::make_shared<RgnNode>(*n); };
  if (mode == RGN_COPY) {
    d->rgn = copy(a);
  } else {
    auto node = std::make_shared<RgnNode>();
    node->op = mode;
    node->a = copy(a);
    node->b = copy(b);
    d->rgn = node;
  }
  CRect box = kes::ui::RgnBox(*d->rgn);
  // Judged by the bounding box alone: a result with a non-empty box is reported as COMPLEXREGION,
  // even if it is a plain rectangle.
  return box.IsRectEmpty() ? NULLREGION : COMPLEXREGION;
}
int CRgn::CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }
BOOL CRgn::PtInRegion(int x, int y) const {
  const RgnNode* n = NodeOf(this);
  return n && kes::ui::RgnContains(*n, x, y);
}
BOOL CRgn::RectInRegion(LPCRECT r) const {
  const RgnNode* n = NodeOf(this);
  if (!n) return FALSE;
  CRect box = kes::ui::RgnBox(*n), out;
  return out.IntersectRect(&box, r);
}
int CRgn::GetRgnBox(LPRECT lpRect) const {
  const RgnNode* n = NodeOf(this);
  if (!n) return ERROR;
  *lpRect = kes::ui::RgnBox(*n);
  // A leaf with a single polygon of four points, as RectNode builds it, counts as simple.
  return CRect(lpRect).IsRectEmpty() ? NULLREGION : (n->op == 0 && !n->ellipse && n->polygons.size() == 1 &&
                                                     n->polygons[0].size() == 4) ? SIMPLEREGION : COMPLEXREGION;
}
// Moves a deep copy of the tree and not the tree itself. CombineRgn lets regions share child
// nodes, so shifting them in place would move the other regions too.
int CRgn::OffsetRgn(int x, int y) {
  GdiData* d = Gdi(m_hObject);
  if (!d || !d->rgn) return ERROR;
  // The std::function gives the lambda a name by which it can call itself for the children.
  std::function<std::shared_ptr<RgnNode>(const RgnNode&)> shift = [&](const RgnNode& n) {
    auto c = std::make_shared<RgnNode>(n);
    for (auto& poly : c->polygons)
      for (auto& p : poly) p.Offset(x, y);
    c->ellipseRect.OffsetRect(x, y);
    if (n.a) c->a = shift(*n.a);
    if (n.b) c->b = shift(*n.b);
    return c;
  };
  d->rgn = shift(*d->rgn);
  return COMPLEXREGION;
}
BOOL CRgn::EqualRgn(const CRgn* other) const {
  CRect a, b;
  GetRgnBox(&a);
  if (other) other->GetRgnBox(&b);
  return a == b;
}
// Replaces the shape but keeps the handle, so code that holds the handle sees the new rectangle.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
  if (GdiData* d = Gdi(m_hObject)) d->rgn = RectNode(x1, y1, x2, y2);
}
CRgn* CRgn::FromHandle(HRGN h) { return Wrap<CRgn>(h); }

// ---- CBitmap ----
BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0) return FALSE;
  GdiData* d = kes::ui::NewGdi(GdiKind::Bitmap);
  // Takes 32 bits per pixel whatever the device context; a new surface starts out black.
  d->bitmap = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight);
  return Attach(kes::ui::HandleOf(d));
}
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
  if (!CreateCompatibleBitmap(nullptr, nWidth, nHeight)) return FALSE;
  cairo_surface_t* s = Gdi(m_hObject)->bitmap;
  // Only a flag: the pixels are stored as 32 bits all the same, and GetObject uses it to report
  // one bit per pixel.
  Gdi(m_hObject)->mono = nPlanes == 1 && nBitcount == 1;
  if (lpBits && nBitcount == 32) {
    // Cairo must finish pending drawing before its pixels are written directly, and be told
    // afterwards that they changed.
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Copied row by row because the surface's stride may be larger than the packed source row.
    for (int y = 0; y < nHeight; ++y) std::memcpy(dst + y * stride, (const char*)lpBits + y * nWidth * 4, nWidth * 4);
    cairo_surface_mark_dirty(s);
  } else if (lpBits && nBitcount == 1) {
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int srcStride = ((nWidth + 15) / 16) * 2;  // monochrome rows are WORD aligned
    for (int y = 0; y < nHeight; ++y)
      for (int x = 0; x < nWidth; ++x) {
        // The highest bit is the leftmost pixel: x = 10 reads byte 1 with the mask 0x80 >> 2 =
        // 0x20. A set bit becomes white, a clear one black.
        bool on = ((const unsigned char*)lpBits)[y * srcStride + x / 8] & (0x80 >> (x % 8));
        reinterpret_cast<uint32_t*>(dst + y * stride)[x] = on ? 0xFFFFFF : 0;
      }
    cairo_surface_mark_dirty(s);
  }
  return TRUE;
}
BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  cairo_surface_t* s = kes::ui::LoadRegisteredBitmap(nIDResource);
  if (!s) return FALSE;
  // A failed PNG load also yields a surface, which must be released here because no record has
  // taken it over.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return FALSE;
  }
  GdiData* d = kes::ui::NewGdi(GdiKind::Bitmap);
  d->bitmap = s;
  return Attach(kes::ui::HandleOf(d));
}
BOOL CBitmap::LoadBitmap(LPCTSTR name) {
  // By the Windows convention a resource id can be passed as a pointer whose value is below
  // 0x10000. A real string is refused, as bitmaps are registered by number only.
  uintptr_t v = reinterpret_cast<uintptr_t>(name);
  return v < 0x10000 ? LoadBitmap((UINT)v) : FALSE;
}
BOOL CBitmap::LoadMappedBitmap(UINT nIDBitmap) {
  if (!LoadBitmap(nIDBitmap)) return FALSE;
  GdiData* d = kes::ui::Gdi(GetSafeHandle());
  cairo_surface_flush(d->bitmap);
  // A COLORREF has red in its lowest byte, cairo's pixel has blue there: pure red 0x0000FF becomes
  // 0xFF0000.
  auto rgb = [](COLORREF c) { return (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 | GetBValue(c); };
  const struct { uint32_t from; int to; } map[] = {
      {0x000000u, COLOR_BTNTEXT}, {0x808080u, COLOR_BTNSHADOW}, {0xC0C0C0u, COLOR_BTNFACE}, {0xFFFFFFu, COLOR_BTNHIGHLIGHT}};
  unsigned char* data = cairo_image_surface_get_data(d->bitmap);
  int stride = cairo_image_surface_get_stride(d->bitmap);
  for (int y = 0; y < cairo_image_surface_get_height(d->bitmap); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(d->bitmap); ++x) {
      uint32_t& px = reinterpret_cast<uint32_t*>(data + y * stride)[x];
      for (const auto& m : map)
        if ((px & 0xFFFFFFu) == m.from) {
          // The top byte is kept as it was. Leaving the loop at the first match stops a pixel from
          // being mapped twice, as when its new colour equals a later entry of the table.
          px = (px & 0xFF000000u) | rgb(GetSysColor(m.to));
          break;
        }
    }
  cairo_surface_mark_dirty(d->bitmap);
  return TRUE;
}
int CBitmap::GetBitmap(BITMAP* p) const { return GetObject(sizeof(BITMAP), p); }
// The size is in pixels; without a live bitmap the zeroed record stays as it is and gives (0, 0).
CSize CBitmap::GetBitmapDimension() const {
  BITMAP bm{};
  GetBitmap(&bm);
  return CSize(bm.bmWidth, bm.bmHeight);
}
CBitmap* CBitmap::FromHandle(HBITMAP h) { return Wrap<CBitmap>(h); }
