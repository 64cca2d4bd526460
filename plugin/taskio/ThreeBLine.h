// Reading one 3B program line: the line filter, the scan of its three numbers, counting axis and
// segment code, and the segment it describes from the current pen position.
#pragma once
#include <string>

// A parsed line: the three numbers (micrometres, whole and unsigned), the counting axis (0 "GX",
// 1 "GY") and the segment code (1..4 "L1".."L4", 5..8 "NR1".."NR4", 9..12 "SR1".."SR4").
struct C3BParsed {
  double v1 = 0.0, v2 = 0.0, v3 = 0.0;
  int axis = 0;
  int code = 1;
};

// The text of a segment code ("" for 0 or out of range).
const char* Code3BText(int code);

// Trims white space at both ends and upper-cases ASCII letters.
std::string Normalise3BLine(const std::string& line);
// Whether a normalised, non-empty line is handed to the parser: it holds "DD" or three "B",
// has no "HALT" after its first character and no "D" at all.
bool Passes3BFilter(const std::string& line);
// The largest number a field holds (micrometres, a 32-bit whole number).
constexpr double k3BMaxField = 2147483647.0;
// The scan of a normalised line; false when it is invalid (a number missing, holding a sign or
// decimal point or beyond k3BMaxField, "G" not followed by "X" or "Y", an unknown code).
bool Parse3BLine(const std::string& line, C3BParsed& out);

// The segment a parsed line draws, in millimetres, from the current point (cx, cy).
struct C3BSegment {
  bool isArc = false;
  bool drawn = true;          // false for an arc that ends where it starts (nothing to draw)
  double x0 = 0, y0 = 0;      // start
  double x1 = 0, y1 = 0;      // end: the next current point
  double cx = 0, cy = 0, r = 0;
  double startAngle = 0, endAngle = 0;  // counter-clockwise from start to end angle
};
// False when the line describes no segment (arc radius below 0.0005, a walk leaving the circle,
// values too large to give a point).
bool Segment3B(const C3BParsed& p, double cx, double cy, C3BSegment& seg);

// One row of the arc walk: for each code, the direction the moving coordinate takes and the sign
// the other coordinate starts with, for counting along X and along Y.
struct C3BWalkRow {
  const char* code;
  bool gxUp;
  int gxYSign;
  bool gyUp;
  int gyXSign;
};
extern const C3BWalkRow k3BWalkTable[8];  // NR1..NR4, SR1..SR4
