// One character of a TrueType font as straight segments in font units: the native outline
// (closed contours of lines and quadratic splines in 16.16 fixed point) flattened into closed
// polygons, each quadratic piece replaced by the two legs of its control polygon.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/mfc/mfc.h"

class CGlyphOutline {
 public:
  CGlyphOutline();

  int SetLogFont(LOGFONT lf);
  void SetChar(BYTE lead, BYTE trail);
  // 1 when the outline was read and parsed (a character without outline, a blank, gives 1 and no
  // segments), 0 when the font or the outline cannot be had.
  int Build(CDC* pDC);
  int GetSegmentCount() const { return m_nSegs; }
  // 0 (nothing written) for an index outside 0..count-1.
  int GetSegment(int i, int start[2], int end[2]) const;
  void GetExtents(int& maxX, int& minX, int& maxY, int& minY) const;

  // Parses a native outline buffer into the segments; returns the number of contours. A record
  // or polygon that runs past the buffer ends the parse (what came before is kept).
  int ParseNative(const BYTE* buffer, DWORD size);
  // The nearest integer of a 16.16 value, halves upward (2.5 -> 3, -2.5 -> -2).
  static int FixedToInt(int32_t v);
  // The middle of two 16.16 values, truncated toward zero.
  static int32_t FixedMid(int32_t a, int32_t b);

  LOGFONT m_lf;
  BYTE m_byLead = 0;
  BYTE m_byTrail = 0;
  int m_nSegs = 0;
  int m_nMaxX = 0;
  int m_nMinX = 1000;
  int m_nMaxY = 0;
  int m_nMinY = 1000;

 private:
  struct Pt {
    int x, y;
  };
  // Appends the two points of a quadratic piece; returns 2.
  int AddQSplinePiece(int32_t bx, int32_t by, int32_t cx, int32_t cy);
  void ResetExtents();

  // Growable: a CJK character easily needs more than a fixed table would hold.
  std::vector<Pt> m_points;   // working contour points while parsing
  std::vector<Pt> m_ptStart;  // segment starts
  std::vector<Pt> m_ptEnd;    // segment ends
};
