// One character of a TrueType font as straight segments in the font's integer units, with their
// bounding box. The native outline (contours of lines and quadratic splines in 16.16 fixed point)
// is flattened by replacing each spline with the polyline through its control points; every
// contour is closed through its start point back to its first point. The text command converts
// its text character by character through this record.
#pragma once
#include <cstdint>

#include "platform/mfc/mfc.h"

// The record's fixed limits: the working buffers of one character and the segment arrays.
constexpr int kAcGeGlyphMaxContours = 50;
constexpr int kAcGeGlyphMaxPoints = 500;
constexpr int kAcGeGlyphMaxSegments = 1000;

class CAcGeGlyphOutline {
public:
  CAcGeGlyphOutline() { Clear(); }

  // Zeroes the whole record.
  void Clear();
  // Copies the font description; returns 1.
  int SetFont(LOGFONT lf);
  // The character: one byte (high bit clear; the second is ignored) or the two bytes of a
  // double-byte character.
  void SetChar(BYTE first, BYTE second);
  // The character code the outline is asked for.
  UINT CharCode() const;
  // Reads the character's native outline through the device context and converts it: 1 when it
  // was read and converted (a character without outline gives no segments), 0 otherwise.
  int LoadGlyph(CDC* pDC);
  // Converts a native outline buffer into the segments: 1, or 0 when the buffer does not parse or
  // the glyph exceeds the record's limits (then it holds no segments).
  int ConvertNative(const BYTE* buffer, DWORD size);

  int GetSegmentCount() const { return m_nSegCount; }
  // 1 and the segment, or 0 for an index outside 0..count-1.
  int GetSegment(int index, POINT& start, POINT& end) const;
  void GetExtents(int& maxX, int& minX, int& maxY, int& minY) const;

  // Nearest integer of a 16.16 value, halves upwards.
  static int RoundFixed(int32_t v) { return (v >> 16) + ((v >> 15) & 1); }
  // Middle of two 16.16 values, towards zero.
  static int32_t MidFixed(int32_t a, int32_t b) { return static_cast<int32_t>((static_cast<int64_t>(a) + b) / 2); }

  LOGFONT m_lf;
  BYTE m_byFirst;
  BYTE m_bySecond;
  int32_t m_nSegCount;
  int32_t m_ptStart[kAcGeGlyphMaxSegments][2];
  int32_t m_ptEnd[kAcGeGlyphMaxSegments][2];
  int32_t m_nMaxX;
  int32_t m_nMinX;
  int32_t m_nMaxY;
  int32_t m_nMinY;

private:
  void ResetBox();
};
