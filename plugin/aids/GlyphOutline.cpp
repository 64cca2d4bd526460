/*
 * Reads one character's native outline from GDI and flattens it into line segments with their
 * extents. The caller sets the font and the character, then calls Build, which fetches the buffer
 * and passes it to ParseNative. The parser first gathers the points of the contours in m_points,
 * then pairs neighbours into the segment arrays that GetSegment reads.
 */
#include "plugin/aids/GlyphOutline.h"

#include <cstring>
#include <memory>

#include "common/core/LittleEndian.h"

namespace {
using kes::ReadI32;
using kes::ReadU16;
using kes::ReadU32;
}  // namespace

CGlyphOutline::CGlyphOutline() { std::memset(&m_lf, 0, sizeof m_lf); }

int CGlyphOutline::SetLogFont(LOGFONT lf) {
  m_lf = lf;
  return 1;
}

void CGlyphOutline::SetChar(BYTE lead, BYTE trail) {
  m_byLead = lead;
  m_byTrail = trail;
}

void CGlyphOutline::ResetExtents() {
  m_nMaxX = 0, m_nMinX = 1000, m_nMaxY = 0, m_nMinY = 1000;
}

int CGlyphOutline::Build(CDC* pDC) {
  // ParseNative only widens the extents, so they must be reset before each build. A blank
  // character leaves these starting values in place.
  ResetExtents();
  m_nSegs = 0;
  m_ptStart.clear(), m_ptEnd.clear();
  if (pDC == nullptr) return 0;
  // A lead byte from 0x80 up forms a double-byte code with the trail: 0xB0 and 0xA1 give 0xB0A1.
  // Below 0x80 the trail byte is ignored.
  const UINT code = m_byLead >= 0x80 ? m_byLead * 256u + m_byTrail : m_byLead;
  CFont font;
  if (!font.CreateFontIndirect(&m_lf)) {
    *this = CGlyphOutline();
    // The assignment above also clears the font description and the character, so both must be set
    // again before another Build.
    return 0;
  }
  CFont* previous = pDC->SelectObject(&font);
  MAT2 identity{};
  identity.eM11.value = 1;
  identity.eM22.value = 1;
  GLYPHMETRICS gm{};
  // A null buffer asks for the size in bytes; the second call below fetches the data.
  const DWORD size = pDC->GetGlyphOutline(code, GGO_NATIVE, &gm, 0, nullptr, &identity);
  int ok = 0;
  if (size != GDI_ERROR) {
    std::unique_ptr<BYTE[]> buffer(size ? new (std::nothrow) BYTE[size] : nullptr);
    if (size == 0) {
      ok = 1;  // no outline (a blank): nothing to parse
    } else if (buffer && pDC->GetGlyphOutline(code, GGO_NATIVE, &gm, size, buffer.get(), &identity) != GDI_ERROR) {
      ParseNative(buffer.get(), size);
      ok = 1;
    }
  }
  // GDI does not delete a font that is still selected, so the previous one goes back first.
  pDC->SelectObject(previous);
  font.DeleteObject();
  return ok;
}

// The shift rounds down and bit 15, the half, adds one: -2.5 shifts to -3 and becomes -2.
int CGlyphOutline::FixedToInt(int32_t v) { return (v >> 16) + ((v >> 15) & 1); }

int32_t CGlyphOutline::FixedMid(int32_t a, int32_t b) {
  // The sum is formed in 64 bits because two large 16.16 values can overflow 32.
  return static_cast<int32_t>((static_cast<int64_t>(a) + b) / 2);
}

int CGlyphOutline::AddQSplinePiece(int32_t bx, int32_t by, int32_t cx, int32_t cy) {
  m_points.push_back({FixedToInt(bx), FixedToInt(by)});
  m_points.push_back({FixedToInt(cx), FixedToInt(cy)});
  return 2;
}

int CGlyphOutline::ParseNative(const BYTE* buffer, DWORD size) {
  m_points.clear();
  std::vector<int> counts;  // points of each contour
  constexpr DWORD kHeader = sizeof(TTPOLYGONHEADER);
  DWORD at = 0;
  // Pass 1: the points of every contour, closed by its start point and its first point.
  while (buffer != nullptr && at + kHeader <= size) {
    const DWORD cb = ReadU32(buffer + at);
    // Comparing cb with size - at avoids the wraparound that at + cb could have. A length below
    // the header size would also keep the loop from advancing properly.
    if (cb < kHeader || cb > size - at || ReadU32(buffer + at + 4) != TT_POLYGON_TYPE) break;
    const DWORD end = at + cb;
    const size_t first = m_points.size();
    int k = 0;
    DWORD rec = at + kHeader;
    while (rec + 4 <= end) {
      const WORD type = ReadU16(buffer + rec);
      const DWORD n = ReadU16(buffer + rec + 2);
      if (rec + 4 + 8 * n > end) break;  // a record that runs past its polygon
      const BYTE* pts = buffer + rec + 4;
      auto X = [&](DWORD i) { return ReadI32(pts + 8 * i); };
      auto Y = [&](DWORD i) { return ReadI32(pts + 8 * i + 4); };
      if (type == TT_PRIM_LINE) {
        for (DWORD i = 0; i < n; ++i) m_points.push_back({FixedToInt(X(i)), FixedToInt(Y(i))});
        k += static_cast<int>(n);
      } else if (type == TT_PRIM_QSPLINE) {
        DWORD i = 0;
        // Each control point yields itself and an end: the midpoint to the next control point, or
        // the record's last point. Points P0, P1, P2 become P0, mid(P0,P1), P1, P2.
        while (i < n) {
          const int32_t bx = X(i), by = Y(i);
          ++i;
          int32_t cx, cy;
          if (i == n - 1) {
            cx = X(i), cy = Y(i);
            ++i;
          } else if (i < n) {
            cx = FixedMid(X(i - 1), X(i)), cy = FixedMid(Y(i - 1), Y(i));
          } else {
            cx = bx, cy = by;  // a record of one point: the piece ends where it starts
          }
          k += AddQSplinePiece(bx, by, cx, cy);
        }
      }
      rec += 4 + 8 * n;
    }
    // The start point by its whole parts (rounded down), then the contour's first point again.
    m_points.push_back({ReadI32(buffer + at + 8) >> 16, ReadI32(buffer + at + 12) >> 16});
    // The start point comes last but one rather than first. For start S and line points A and B
    // the list is A, B, S, A, giving the closed segments AB, BS and SA.
    m_points.push_back(m_points[first]);
    counts.push_back(k + 2);
    at = end;
  }
  // Pass 2: consecutive points of each contour become segments.
  m_nSegs = 0;
  m_ptStart.clear(), m_ptEnd.clear();
  size_t base = 0;
  for (int k : counts) {
    // Pairs are formed inside one contour only, so no segment joins the end of a contour to the
    // start of the next.
    for (int j = 1; j < k; ++j) {
      const Pt a = m_points[base + j - 1], b = m_points[base + j];
      m_ptStart.push_back(a);
      m_ptEnd.push_back(b);
      for (const Pt& p : {a, b}) {
        if (p.x > m_nMaxX) m_nMaxX = p.x;
        if (p.x < m_nMinX) m_nMinX = p.x;
        if (p.y > m_nMaxY) m_nMaxY = p.y;
        if (p.y < m_nMinY) m_nMinY = p.y;
      }
      ++m_nSegs;
    }
    base += static_cast<size_t>(k);
  }
  m_points.clear();
  return static_cast<int>(counts.size());
}

int CGlyphOutline::GetSegment(int i, int start[2], int end[2]) const {
  if (i < 0 || i >= m_nSegs) return 0;
  start[0] = m_ptStart[i].x, start[1] = m_ptStart[i].y;
  end[0] = m_ptEnd[i].x, end[1] = m_ptEnd[i].y;
  return 1;
}

void CGlyphOutline::GetExtents(int& maxX, int& minX, int& maxY, int& minY) const {
  maxX = m_nMaxX, minX = m_nMinX, maxY = m_nMaxY, minY = m_nMinY;
}
