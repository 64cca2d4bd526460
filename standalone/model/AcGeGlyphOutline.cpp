/*
 * Turns one character of a font into straight segments with a bounding box. SetFont and SetChar
 * only store their input; LoadGlyph creates the font, fetches the native outline and hands it to
 * ConvertNative. That parses all contours into a temporary point list and writes segments only
 * once the whole buffer has parsed, so a bad buffer leaves none behind.
 */
#include "standalone/model/AcGeGlyphOutline.h"

#include <cstring>
#include <memory>
#include <new>

#include "common/core/LittleEndian.h"

namespace {
using kes::ReadI32;
using kes::ReadU16;
using kes::ReadU32;

// The working point list of one character, with its fixed capacity.
struct PointList {
  int32_t x[kAcGeGlyphMaxPoints];
  int32_t y[kAcGeGlyphMaxPoints];
  int count = 0;
  bool full = false;  // a point did not fit
  // A point past the limit is dropped and flagged, so the converter can add freely and test full
  // once per contour.
  void Add(int32_t px, int32_t py) {
    if (count >= kAcGeGlyphMaxPoints) {
      full = true;
      return;
    }
    x[count] = px;
    y[count] = py;
    ++count;
  }
};
}  // namespace

// Zeroing the raw bytes works only while the class has plain data members and no virtual
// functions.
void CAcGeGlyphOutline::Clear() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

int CAcGeGlyphOutline::SetFont(LOGFONT lf) {
  m_lf = lf;
  return 1;
}

void CAcGeGlyphOutline::SetChar(BYTE first, BYTE second) {
  m_byFirst = first;
  m_bySecond = second;
}

// A first byte of 0x41 gives 0x41 whatever the second is; 0xB0 with 0xA1 gives 0xB0A1.
UINT CAcGeGlyphOutline::CharCode() const {
  return (m_byFirst & 0x80) ? m_byFirst * 256u + m_bySecond : m_byFirst;
}

// The limits start crossed so that points can pull them apart. A glyph without segments keeps
// minimum 1000 and maximum 0, so check the segment count before using the box.
void CAcGeGlyphOutline::ResetBox() {
  m_nMinX = m_nMinY = 1000;
  m_nMaxX = m_nMaxY = 0;
}

int CAcGeGlyphOutline::LoadGlyph(CDC* pDC) {
  ResetBox();
  m_nSegCount = 0;
  CFont font;
  if (!pDC || !font.CreateFontIndirect(&m_lf)) {
    // This wipes the font and the character too, so both must be set again; the later failures
    // keep them.
    Clear();
    return 0;
  }
  CFont* previous = pDC->SelectObject(&font);
  MAT2 identity{};
  identity.eM11.value = 1;
  identity.eM22.value = 1;
  GLYPHMETRICS gm{};
  const UINT code = CharCode();
  int ok = 0;
  // The first call only asks for the size. Zero means a character without outline, such as a
  // space, and counts as success.
  const DWORD size = pDC->GetGlyphOutline(code, GGO_NATIVE, &gm, 0, nullptr, &identity);
  if (size != GDI_ERROR) {
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size ? size : 1]);
    if (buffer && (size == 0 || pDC->GetGlyphOutline(code, GGO_NATIVE, &gm, size, buffer.get(), &identity) != GDI_ERROR))
      ok = ConvertNative(buffer.get(), size);
  }
  // A font must not be deleted while it is selected, so the previous one goes back first.
  pDC->SelectObject(previous);
  font.DeleteObject();
  return ok;
}

int CAcGeGlyphOutline::ConvertNative(const BYTE* buffer, DWORD size) {
  ResetBox();
  m_nSegCount = 0;
  auto points = std::make_unique<PointList>();
  int contourPoints[kAcGeGlyphMaxContours];
  int contours = 0;
  constexpr DWORD kHeader = sizeof(TTPOLYGONHEADER);
  DWORD at = 0;
  while (buffer && at + kHeader <= size) {
    const DWORD cb = ReadU32(buffer + at);
    // cb must cover at least the header, which also guarantees that the loop advances, and must
    // not reach past the buffer.
    if (cb < kHeader || cb > size - at || ReadU32(buffer + at + 4) != TT_POLYGON_TYPE) return 0;
    if (contours == kAcGeGlyphMaxContours) return 0;  // more contours than the buffers hold
    const DWORD end = at + cb;
    const int first = points->count;
    DWORD rec = at + kHeader;
    while (rec + 4 <= end) {
      const WORD kind = ReadU16(buffer + rec);
      const DWORD n = ReadU16(buffer + rec + 2);
      // Dividing the remaining bytes avoids an overflow in 8 * n. A record of 3 points needs 4 +
      // 24 = 28 bytes.
      if (n > (end - rec - 4) / 8) return 0;  // a record that runs past its polygon
      const BYTE* pts = buffer + rec + 4;
      auto X = [&](DWORD i) { return ReadI32(pts + 8 * i); };
      auto Y = [&](DWORD i) { return ReadI32(pts + 8 * i + 4); };
      if (kind == TT_PRIM_LINE) {
        for (DWORD i = 0; i < n; ++i) points->Add(RoundFixed(X(i)), RoundFixed(Y(i)));
      } else if (kind == TT_PRIM_QSPLINE) {
        // The polyline through the control points and the on-curve midpoints between them.
        for (DWORD c = 0; c < n;) {
          // Control points P0 and P1 with end point P2 give P0, the middle of P0 and P1, P1, P2.
          const int32_t bx = X(c), by = Y(c);
          int32_t cx = bx, cy = by;  // a record of one point ends where it starts
          if (c + 2 == n) {
            cx = X(c + 1), cy = Y(c + 1);
            c += 2;
          } else {
            if (c + 1 < n) cx = MidFixed(bx, X(c + 1)), cy = MidFixed(by, Y(c + 1));
            c += 1;
          }
          points->Add(RoundFixed(bx), RoundFixed(by));
          points->Add(RoundFixed(cx), RoundFixed(cy));
        }
      }
      rec += 4 + 8 * n;
    }
    // The start point by the whole parts of its coordinates, then the first point again.
    points->Add(ReadI32(buffer + at + 8) >> 16, ReadI32(buffer + at + 12) >> 16);
    // Start S with line points A and B becomes A, B, S, A, which makes three segments. The test
    // keeps a full list from being read past its end.
    if (points->count > first) points->Add(points->x[first], points->y[first]);
    if (points->full) return 0;  // more points than the buffers hold
    contourPoints[contours++] = points->count - first;
    at = end;
  }
  int base = 0;
  for (int k = 0; k < contours; ++k) {
    const int n = contourPoints[k];
    // n points give n - 1 segments, and base then skips to the next contour, so no segment links
    // two contours.
    for (int j = 1; j < n; ++j) {
      if (m_nSegCount == kAcGeGlyphMaxSegments) {
        m_nSegCount = 0;
        ResetBox();
        return 0;
      }
      const int32_t ax = points->x[base + j - 1], ay = points->y[base + j - 1];
      const int32_t bx = points->x[base + j], by = points->y[base + j];
      m_ptStart[m_nSegCount][0] = ax, m_ptStart[m_nSegCount][1] = ay;
      m_ptEnd[m_nSegCount][0] = bx, m_ptEnd[m_nSegCount][1] = by;
      // Both limits are tested for each value, because the first one, say 300, has to replace both
      // 0 and 1000.
      for (int32_t x : {ax, bx}) {
        if (x > m_nMaxX) m_nMaxX = x;
        if (x < m_nMinX) m_nMinX = x;
      }
      for (int32_t y : {ay, by}) {
        if (y > m_nMaxY) m_nMaxY = y;
        if (y < m_nMinY) m_nMinY = y;
      }
      ++m_nSegCount;
    }
    base += n;
  }
  return 1;
}

int CAcGeGlyphOutline::GetSegment(int index, POINT& start, POINT& end) const {
  if (index < 0 || index >= m_nSegCount) return 0;
  start = POINT{m_ptStart[index][0], m_ptStart[index][1]};
  end = POINT{m_ptEnd[index][0], m_ptEnd[index][1]};
  return 1;
}

void CAcGeGlyphOutline::GetExtents(int& maxX, int& minX, int& maxY, int& minY) const {
  maxX = m_nMaxX, minX = m_nMinX, maxY = m_nMaxY, minY = m_nMinY;
}
