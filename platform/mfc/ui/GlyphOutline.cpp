// CDC::GetGlyphOutline from FreeType: metrics, the native outline (lines and quadratic splines)
// and the Bézier outline, in the record layout of the system's outline buffers.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <cmath>
#include <cstring>
#include <vector>
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/Fonts.h"
#include "platform/win/codec.h"

namespace {

struct Pt {
  FT_Pos x, y;  // 26.6
};

// A character code of the byte-string interface: above 0xFF a lead and trail byte of code page 936.
uint32_t CodePoint(UINT ch) {
  if (ch < 0x80) return ch;
  if (ch > 0xFF && ch <= 0xFFFF) {
    char b[2] = {(char)(ch >> 8), (char)(ch & 0xFF)};
    std::u32string u = kes::ui::DecodeUtf8(kes::GbkToUtf8(std::string_view(b, 2)));
    return u.empty() ? ch : (uint32_t)u[0];
  }
  return ch;
}

int32_t ToFixed(FT_Pos v) { return (int32_t)(v * 1024); }  // 26.6 -> 16.16

class Writer {
 public:
  void Header(Pt start) {
    headerAt_ = buf_.size();
    Put32(0);
    Put32(TT_POLYGON_TYPE);
    Point(start);
  }
  void Record(WORD type, const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    Put16(type);
    Put16((WORD)pts.size());
    for (const Pt& p : pts) Point(p);
  }
  void EndPolygon() {
    uint32_t cb = (uint32_t)(buf_.size() - headerAt_);
    std::memcpy(&buf_[headerAt_], &cb, 4);
  }
  std::vector<uint8_t>& Bytes() { return buf_; }

 private:
  void Put16(WORD v) { buf_.insert(buf_.end(), (uint8_t*)&v, (uint8_t*)&v + 2); }
  void Put32(uint32_t v) { buf_.insert(buf_.end(), (uint8_t*)&v, (uint8_t*)&v + 4); }
  void Point(Pt p) {
    Put32((uint32_t)ToFixed(p.x));
    Put32((uint32_t)ToFixed(p.y));
  }
  std::vector<uint8_t> buf_;
  size_t headerAt_ = 0;
};

Pt Mid(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// One contour as native records (bezier=false) or as lines and cubic Béziers (bezier=true).
// A contour that ends with a line closes implicitly (its start point is not repeated); one that
// ends with a curve ends at its start point.
void WriteContour(Writer& w, const FT_Outline& o, int first, int last, bool bezier) {
  int n = last - first + 1;
  if (n < 2) return;
  auto tag = [&](int i) { return FT_CURVE_TAG(o.tags[first + ((i % n) + n) % n]); };
  auto pt = [&](int i) { const FT_Vector& v = o.points[first + ((i % n) + n) % n]; return Pt{v.x, v.y}; };
  // The start: the first on-curve point, else the middle of the first two control points.
  int startIdx = -1;
  for (int i = 0; i < n && startIdx < 0; ++i)
    if (tag(i) == FT_CURVE_TAG_ON) startIdx = i;
  Pt start;
  std::vector<std::pair<Pt, int>> seq;  // the points after the start, closing at the start
  if (startIdx >= 0) {
    start = pt(startIdx);
    for (int k = 1; k < n; ++k) seq.push_back({pt(startIdx + k), tag(startIdx + k)});
  } else {
    start = Mid(pt(0), pt(1));
    for (int k = 1; k <= n; ++k) seq.push_back({pt(k), tag(k)});
  }
  seq.push_back({start, FT_CURVE_TAG_ON});
  w.Header(start);
  Pt current = start;
  size_t i = 0;
  while (i < seq.size()) {
    if (seq[i].second == FT_CURVE_TAG_ON) {
      std::vector<Pt> line;
      while (i < seq.size() && seq[i].second == FT_CURVE_TAG_ON) line.push_back(seq[i++].first);
      if (i == seq.size()) line.pop_back();  // the closing line stays implicit
      if (!line.empty()) current = line.back();
      w.Record(TT_PRIM_LINE, line);
      continue;
    }
    std::vector<Pt> curve;
    while (i < seq.size() && seq[i].second != FT_CURVE_TAG_ON) curve.push_back(seq[i++].first);
    bool cubic = seq[i - 1].second == FT_CURVE_TAG_CUBIC;
    Pt end = seq[i++].first;  // the on-curve point that ends the spline
    if (!bezier) {
      curve.push_back(end);
      w.Record(cubic ? TT_PRIM_CSPLINE : TT_PRIM_QSPLINE, curve);
      current = end;
      continue;
    }
    std::vector<Pt> out;
    if (cubic) {
      out = curve;
      out.push_back(end);
    } else {
      // Each quadratic piece (p0, c, p1) becomes the cubic (p0 + 2/3 (c - p0), p1 + 2/3 (c - p1), p1).
      Pt p0 = current;
      for (size_t k = 0; k < curve.size(); ++k) {
        Pt c = curve[k];
        Pt p1 = k + 1 < curve.size() ? Mid(c, curve[k + 1]) : end;
        out.push_back({p0.x + (c.x - p0.x) * 2 / 3, p0.y + (c.y - p0.y) * 2 / 3});
        out.push_back({p1.x + (c.x - p1.x) * 2 / 3, p1.y + (c.y - p1.y) * 2 / 3});
        out.push_back(p1);
        p0 = p1;
      }
    }
    w.Record(TT_PRIM_CSPLINE, out);
    current = end;
  }
  w.EndPolygon();
}

}  // namespace

DWORD CDC::GetGlyphOutline(UINT nChar, UINT nFormat, LPGLYPHMETRICS lpgm, DWORD cbBuffer, LPVOID lpBuffer,
                           const MAT2* lpmat2) const {
  if (!lpmat2) return GDI_ERROR;
  UINT format = nFormat & ~(UINT)(GGO_GLYPH_INDEX | GGO_UNHINTED);
  const kes::ui::ResolvedFont& f = Font();
  FT_Face face = nullptr;
  FT_UInt index = 0;
  if (nFormat & GGO_GLYPH_INDEX) {
    face = f.primary.face;
    index = nChar;
  } else {
    uint32_t cp = CodePoint(nChar);
    face = kes::ui::FaceFor(f, cp).face;
    if (face) index = FT_Get_Char_Index(face, cp);
  }
  if (!face) return GDI_ERROR;
  // The face is shared with the text drawing, which keeps its own size on it: the outline is
  // loaded at a size of its own, and the drawing's comes back after.
  struct OwnSize {
    FT_Face face;
    FT_Size previous, own = nullptr;
    explicit OwnSize(FT_Face f) : face(f), previous(f->size) {
      if (FT_New_Size(face, &own) == 0) FT_Activate_Size(own);
      else own = nullptr;
    }
    ~OwnSize() {
      if (!own) return;
      FT_Activate_Size(previous);
      FT_Done_Size(own);
    }
  } size(face);
  if (!size.own) return GDI_ERROR;
  if (FT_Set_Char_Size(face, 0, (FT_F26Dot6)std::lround(f.em * 64), 72, 72) != 0) return GDI_ERROR;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return GDI_ERROR;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return GDI_ERROR;
  auto fx = [](FIXED v) { FT_Fixed r; std::memcpy(&r, &v, 4); return (FT_Fixed)(int32_t)r; };
  FT_Matrix m;
  m.xx = fx(lpmat2->eM11);
  m.xy = fx(lpmat2->eM21);
  m.yx = fx(lpmat2->eM12);
  m.yy = fx(lpmat2->eM22);
  FT_Outline_Transform(&slot->outline, &m);
  FT_Vector advance{slot->advance.x, 0};
  FT_Vector_Transform(&advance, &m);

  GLYPHMETRICS gm{};
  if (slot->outline.n_points > 0) {
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    long x0 = (long)std::floor(box.xMin / 64.0), x1 = (long)std::ceil(box.xMax / 64.0);
    long y0 = (long)std::floor(box.yMin / 64.0), y1 = (long)std::ceil(box.yMax / 64.0);
    gm.gmBlackBoxX = (UINT)std::max(1L, x1 - x0);
    gm.gmBlackBoxY = (UINT)std::max(1L, y1 - y0);
    gm.gmptGlyphOrigin = {(LONG)x0, (LONG)y1};
  } else {
    gm.gmBlackBoxX = gm.gmBlackBoxY = 1;  // a blank still reports a one-pixel box
  }
  gm.gmCellIncX = (SHORT)std::lround(advance.x / 64.0);
  gm.gmCellIncY = (SHORT)std::lround(advance.y / 64.0);
  if (lpgm) *lpgm = gm;

  if (format == GGO_METRICS) return 0;
  if (format != GGO_NATIVE && format != GGO_BEZIER) return GDI_ERROR;
  Writer w;
  int first = 0;
  for (int c = 0; c < slot->outline.n_contours; ++c) {
    int last = slot->outline.contours[c];
    WriteContour(w, slot->outline, first, last, format == GGO_BEZIER);
    first = last + 1;
  }
  std::vector<uint8_t>& bytes = w.Bytes();
  if (!lpBuffer || cbBuffer == 0) return (DWORD)bytes.size();
  if (cbBuffer < bytes.size()) return GDI_ERROR;
  std::memcpy(lpBuffer, bytes.data(), bytes.size());
  return (DWORD)bytes.size();
}
