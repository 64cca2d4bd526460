/*
 * Turns the text of one 3B program line into a straight or arc segment. A line is trimmed and
 * upper-cased, then filtered, then scanned into a C3BParsed, from which Segment3B works out the
 * geometry at the current pen position. The scan knows upper-case letters only, so normalising has
 * to come first. Nothing is kept between calls: the end of one segment is the caller's start for
 * the next.
 */
#include "plugin/taskio/ThreeBLine.h"

#include <cmath>

namespace {

// The index is the segment code: 1 to 4 have two characters and 5 to 12 three, the lengths
// Parse3BLine compares.
const char* const kCodes[] = {"", "L1", "L2", "L3", "L4", "NR1", "NR2", "NR3", "NR4", "SR1", "SR2", "SR3", "SR4"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Signs of the start point in quadrant q (1..4), as seen from the centre.
void QuadrantSigns(int q, double& sx, double& sy) {
  sx = (q == 1 || q == 4) ? 1.0 : -1.0;
  sy = (q == 1 || q == 2) ? 1.0 : -1.0;
}

// The walk along one axis from m by j; false when it leaves the circle even after a reflection at
// both ends. A walk ending within 0.001 beyond the circle ends on it.
bool Walk(double m, double j, double r, bool up, int& sign, double& c) {
  // With r = 5, m = 3 and j = 4 upwards, c is first 7 and folds back to 3; the other coordinate
  // changes sign because the walk has passed the circle's extreme point.
  c = up ? m + j : m - j;
  if (up) {
    if (c > r) { c = 2.0 * r - c; sign = -sign; }
    if (c < -r) { c = -2.0 * r - c; sign = -sign; }
  } else {
    if (c < -r) { c = -2.0 * r - c; sign = -sign; }
    if (c > r) { c = 2.0 * r - c; sign = -sign; }
  }
  if (std::fabs(c) > r + 0.001) return false;
  if (c > r) c = r;
  if (c < -r) c = -r;
  return true;
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

bool LineSegment(const C3BParsed& p, double cx, double cy, C3BSegment& seg) {
  double x = p.v1, y = p.v2;
  const double j = p.v3;
  // The counted axis is scaled to 1 so that j multiplies the slope directly: 3, 4 and j = 8 along
  // Y give the step (6, 8). A counted value near zero becomes 1, which avoids dividing by zero and
  // lets 0, 0 describe a move along the axis.
  if (p.axis == 1) {
    if (std::fabs(y) < 0.001) y = 1.0;
    x /= y;
    y = 1.0;
  } else {
    if (std::fabs(x) < 0.001) x = 1.0;
    y /= x;
    x = 1.0;
  }
  if (p.code == 2 || p.code == 3) x = -x;
  if (p.code == 3 || p.code == 4) y = -y;
  seg.isArc = false;
  seg.x0 = cx;
  seg.y0 = cy;
  seg.x1 = cx + j * x;
  seg.y1 = cy + j * y;
  return Finite(seg.x1, seg.y1);
}

bool ArcSegment(const C3BParsed& p, double cx, double cy, C3BSegment& seg) {
  const double r = std::hypot(p.v1, p.v2);
  if (!(r >= 0.0005) || !std::isfinite(r)) return false;
  // Rows 0 to 3 are the NR codes and 4 to 7 the SR codes, so the remainder by 4 gives the start
  // quadrant: code 10 is row 5, quadrant 2.
  const int row = p.code - 5;
  double qx, qy;
  QuadrantSigns(row % 4 + 1, qx, qy);
  const double sx = qx * std::fabs(p.v1), sy = qy * std::fabs(p.v2);
  const C3BWalkRow& walk = k3BWalkTable[row];
  double ex, ey;
  if (p.axis == 0) {
    int sign = walk.gxYSign;
    double c;
    if (!Walk(sx, p.v3, r, walk.gxUp, sign, c)) return false;
    ex = c;
    ey = sign * std::sqrt(std::fmax(0.0, r * r - c * c));
  } else {
    int sign = walk.gyXSign;
    double c;
    if (!Walk(sy, p.v3, r, walk.gyUp, sign, c)) return false;
    ey = c;
    ex = sign * std::sqrt(std::fmax(0.0, r * r - c * c));
  }
  seg.isArc = true;
  seg.x0 = cx;
  seg.y0 = cy;
  seg.cx = cx - sx;
  seg.cy = cy - sy;
  seg.r = r;
  seg.x1 = seg.cx + ex;
  seg.y1 = seg.cy + ey;
  if (!Finite(seg.x1, seg.y1) || !Finite(seg.cx, seg.cy)) return false;
  seg.drawn = std::hypot(seg.x1 - cx, seg.y1 - cy) > 0.001;
  const double aS = std::atan2(sy, sx), aE = std::atan2(ey, ex);
  const bool ccw = p.code <= 8;
  // Angles are stored counter-clockwise, so a clockwise arc swaps them, while the start and end
  // points keep the direction of travel.
  seg.startAngle = ccw ? aS : aE;
  seg.endAngle = ccw ? aE : aS;
  return true;
}

}  // namespace

const char* Code3BText(int code) { return code >= 0 && code <= 12 ? kCodes[code] : ""; }

std::string Normalise3BLine(const std::string& line) {
  size_t b = 0, e = line.size();
  while (b < e && IsSpace(line[b])) ++b;
  while (e > b && IsSpace(line[e - 1])) --e;
  std::string out = line.substr(b, e - b);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool Passes3BFilter(const std::string& line) {
  size_t bs = 0;
  for (char c : line) bs += c == 'B';
  if (line.find("DD") == std::string::npos && bs < 3) return false;
  const size_t halt = line.find("HALT", 1);
  if (halt != std::string::npos) return false;
  return line.find('D') == std::string::npos;
}

bool Parse3BLine(const std::string& line, C3BParsed& out) {
  double v[3] = {0, 0, 0};
  bool read[3] = {false, false, false};
  int state = 0;
  size_t i = 0;
  for (; i < line.size() && state < 4; ++i) {
    const char c = line[i];
    // Text before the first B, such as a line number, is skipped. Later characters that match no
    // test below, spaces included, are ignored, so digits split by a space still form one number.
    if (state == 0) {
      if (c == 'B') state = 1;
      continue;
    }
    const int k = state - 1;
    if (c >= '0' && c <= '9') {
      v[k] = v[k] * 10.0 + (c - '0');
      read[k] = true;
      // The fields are whole micrometres as the writers write and the echo shows them: a number
      // beyond what they hold is no move of a program.
      if (v[k] > k3BMaxField) return false;
    } else if (c == '+' || c == '-' || c == '.') {
      return false;  // numbers are whole micrometres without sign
    } else if ((state < 3 && c == 'B') || (state == 3 && c == 'G')) {
      ++state;
    }
  }
  // i already stands one past the G, since the loop steps it before testing the state.
  if (state != 4 || i >= line.size()) return false;
  const char axis = line[i++];
  if (axis != 'X' && axis != 'Y') return false;
  while (i < line.size() && IsSpace(line[i])) ++i;
  const std::string rest = line.substr(i);
  int code = 0;
  for (int k = 1; k <= 4 && !code; ++k)
    if (rest.compare(0, 2, kCodes[k]) == 0) code = k;
  for (int k = 5; k <= 12 && !code; ++k)
    if (rest.compare(0, 3, kCodes[k]) == 0) code = k;
  if (!code || !read[0] || !read[1] || !read[2]) return false;
  out.v1 = v[0];
  out.v2 = v[1];
  out.v3 = v[2];
  out.axis = axis == 'X' ? 0 : 1;
  out.code = code;
  return true;
}

bool Segment3B(const C3BParsed& p, double cx, double cy, C3BSegment& seg) {
  if (p.code >= 1 && p.code <= 4) return LineSegment(p, cx, cy, seg);
  if (p.code >= 5 && p.code <= 12) return ArcSegment(p, cx, cy, seg);
  return false;
}
