// What the crosscheck tests share: points and drawn contours of lines and bulged arcs with the
// distance to them, running a program through the shell, and reading the moves of Horvik's NC
// program.
#pragma once
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace crosscheck {

namespace fs = std::filesystem;

inline constexpr double kPi = 3.14159265358979323846;
// Records and program words are whole micrometres.
inline constexpr double kTol = 0.002;

struct Pt {
  double x, y;
};
// A vertex as the user sees the drawing (from above), with the bulge of the segment from it.
struct Vertex {
  double x, y, bulge;
};

// ---------------------------------------------------------------- the drawn contour

// Distance from p to the segment from a to b with the bulge (counter-clockwise positive).
inline double DistanceToSegment(const Pt& p, const Vertex& a, const Vertex& b) {
  const double cx = b.x - a.x, cy = b.y - a.y, c = std::hypot(cx, cy);
  if (std::fabs(a.bulge) < 1e-12) {
    double t = ((p.x - a.x) * cx + (p.y - a.y) * cy) / (c * c);
    t = std::fmin(1.0, std::fmax(0.0, t));
    return std::hypot(p.x - (a.x + t * cx), p.y - (a.y + t * cy));
  }
  const double sweep = 4.0 * std::atan(a.bulge);
  const double r = c / (2.0 * std::sin(std::fabs(sweep) / 2.0));
  // The centre lies left of the chord for a counter-clockwise arc under half a turn.
  const double h = r * std::cos(sweep / 2.0) * (a.bulge > 0 ? 1.0 : -1.0);
  const double mx = (a.x + b.x) / 2.0 - h * cy / c, my = (a.y + b.y) / 2.0 + h * cx / c;
  const double a0 = std::atan2(a.y - my, a.x - mx);
  double at = std::atan2(p.y - my, p.x - mx) - a0;
  // Angle from the start in the arc's sense, within one turn.
  if (sweep < 0) at = -at;
  at = std::fmod(at + 4 * kPi, 2 * kPi);
  if (at <= std::fabs(sweep)) return std::fabs(std::hypot(p.x - mx, p.y - my) - r);
  return std::fmin(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
}

inline double DistanceToContour(const std::vector<Vertex>& c, const Pt& p) {
  double best = 1e300;
  for (size_t i = 0; i < c.size(); ++i) best = std::fmin(best, DistanceToSegment(p, c[i], c[(i + 1) % c.size()]));
  return best;
}

// The unit tangent of the segment from a (with its bulge) to b, at its start or its end.
inline Pt SegmentTangent(const Vertex& a, const Vertex& b, bool atEnd) {
  const double cx = b.x - a.x, cy = b.y - a.y, c = std::hypot(cx, cy);
  if (!(c > 0)) return {0, 0};
  // An arc leaves its start turned by half its sweep from the chord, the other way at its end.
  const double half = 2.0 * std::atan(a.bulge) * (atEnd ? 1.0 : -1.0);
  return {(cx * std::cos(half) - cy * std::sin(half)) / c, (cx * std::sin(half) + cy * std::cos(half)) / c};
}

// A corner of the drawn contour that the wire goes round outside: its point, the unit tangents
// arriving and leaving, and how far its mitre reaches (the compensation over the cosine of half
// the turn).
struct OuterCorner {
  Pt at, in, out;
  double mitre;
};

// The corners of the closed contour the wire goes round outside at compensation d, the wire on
// the right of the vertex order (left when right is false).
inline std::vector<OuterCorner> OuterCorners(const std::vector<Vertex>& c, bool right, double d) {
  std::vector<OuterCorner> out;
  const size_t n = c.size();
  for (size_t k = 0; k < n; ++k) {
    const Vertex& prev = c[(k + n - 1) % n];
    const Vertex& at = c[k];
    const Pt in = SegmentTangent(prev, at, true), leave = SegmentTangent(at, c[(k + 1) % n], false);
    const double cross = in.x * leave.y - in.y * leave.x, dot = in.x * leave.x + in.y * leave.y;
    // The wire on the right goes round a left turn outside.
    if ((right ? cross : -cross) <= 1e-9) continue;
    const double turn = std::atan2(std::fabs(cross), dot);
    out.push_back({{at.x, at.y}, in, leave, d / std::cos(turn / 2)});
  }
  return out;
}

// Whether p lies where the wire may turn one corner round or square and cut the same: within the
// mitre of exactly one outer corner (past the end of the piece arriving there, before the start
// of the one leaving, no farther from the corner than its mitre reaches, all within tol). Where
// the reaches of two corners meet (the mouth of a slot narrower than the wire's path), the way
// the wire turns decides what it cuts.
inline bool TurnsOneCorner(const std::vector<OuterCorner>& corners, const Pt& p, double tol) {
  int within = 0;
  for (const OuterCorner& k : corners) {
    const double dx = p.x - k.at.x, dy = p.y - k.at.y;
    if (dx * k.in.x + dy * k.in.y >= -tol && dx * k.out.x + dy * k.out.y <= tol && std::hypot(dx, dy) <= k.mitre + tol)
      ++within;
  }
  return within == 1;
}

// Twice the signed area of a closed point loop: positive counter-clockwise.
inline double Area2(const std::vector<Pt>& loop) {
  double a = 0.0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const Pt& p = loop[i];
    const Pt& q = loop[(i + 1) % loop.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

inline std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string Coord(const Pt& p) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f,%.6f\n", p.x, p.y);
  return text;
}

inline int Shell(const std::string& cmd) {
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Points along the arc about c from at (not taken) to end (taken), the way given; false when end
// does not lie on the arc's circle.
inline bool AppendArc(std::vector<Pt>& pts, const Pt& at, const Pt& c, const Pt& end, bool ccw) {
  const double r = std::hypot(at.x - c.x, at.y - c.y);
  if (std::fabs(std::hypot(end.x - c.x, end.y - c.y) - r) > kTol) return false;
  const double a0 = std::atan2(at.y - c.y, at.x - c.x);
  double sweep = std::atan2(end.y - c.y, end.x - c.x) - a0;
  if (ccw) {
    while (sweep <= 1e-12) sweep += 2 * kPi;
  } else {
    while (sweep >= -1e-12) sweep -= 2 * kPi;
  }
  // Steps of 10 um along the arc: their chords stay within a hair of it.
  const int n = 8 + static_cast<int>(std::fabs(sweep) * r / 0.01);
  for (int k = 1; k < n; ++k) {
    const double t = a0 + sweep * k / n;
    pts.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
  }
  pts.push_back(end);
  return true;
}

// Horvik's NC program: the side word and the moves with the compensation on (G41/G42 to G40),
// arcs sampled. Coordinates and centres in micrometres from the program's origin (the threading
// point), centres relative to the arc's start.
struct NcPass {
  int side = 0;  // 1 left, 2 right
  double d = 0;  // the compensation word, mm
  std::vector<Pt> contour;
};

inline double WordOf(const std::string& line, char letter, bool& found) {
  for (size_t at = line.find(letter); at != std::string::npos; at = line.find(letter, at + 1)) {
    if (at > 0 && line[at - 1] != ' ') continue;
    found = true;
    return std::atof(line.c_str() + at + 1);
  }
  found = false;
  return 0.0;
}

inline bool ReadNc(const std::string& text, const Pt& thread, NcPass& pass, std::string& why) {
  std::istringstream in(text);
  std::string line;
  Pt at = thread;
  bool on = false;
  while (std::getline(in, line)) {
    if (line.find("G41") != std::string::npos || line.find("G42") != std::string::npos) {
      pass.side = line.find("G41") != std::string::npos ? 1 : 2;
      bool has = false;
      pass.d = WordOf(line, 'D', has) / 1000.0;
      on = true;
    }
    const bool g1 = line.find("G01") != std::string::npos, g2 = line.find("G02") != std::string::npos,
               g3 = line.find("G03") != std::string::npos, g0 = line.find("G00") != std::string::npos;
    if (g0 || g1 || g2 || g3) {
      bool hx = false, hy = false, hi = false, hj = false;
      const double x = WordOf(line, 'X', hx), y = WordOf(line, 'Y', hy);
      const Pt end{hx ? thread.x + x / 1000.0 : at.x, hy ? thread.y + y / 1000.0 : at.y};
      if (on && pass.contour.empty()) {
        pass.contour.push_back(end);  // the lead-in's end: the entry point on the contour
      } else if (on && (g2 || g3)) {
        const Pt c{at.x + WordOf(line, 'I', hi) / 1000.0, at.y + WordOf(line, 'J', hj) / 1000.0};
        if (!AppendArc(pass.contour, at, c, end, g3)) {
          why = "arc end off its circle: " + line;
          return false;
        }
      } else if (on) {
        pass.contour.push_back(end);
      }
      at = end;
    }
    if (line.find("G40") != std::string::npos) on = false;
  }
  if (pass.side == 0 || pass.contour.size() < 3) {
    why = "no compensated moves";
    return false;
  }
  return true;
}

}  // namespace crosscheck
