// The circular segment of radius 5 whose chord lies at y = -3, and the same part moved outwards by
// m at a face of a taper (its chord down by m, its arc's radius grown by m): the faces of a taper
// path cut round it or inside it, fed to the checks of both programs as built, moved into the
// part, or fallen to one point.
#pragma once
#include <algorithm>
#include <cmath>

namespace segfaces {

constexpr double kR = 5, kDepth = 3;
constexpr double kPi = 3.14159265358979323846;

struct Pt {
  double x = 0, y = 0;
};

inline double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where the segment's part moved outwards by m has its corners: at x = -CornerX(m) and CornerX(m),
// y = -kDepth - m.
inline double CornerX(double m) { return std::sqrt((kR + m) * (kR + m) - (kDepth + m) * (kDepth + m)); }

// The point of the segment's part moved outwards by m nearest q.
inline Pt NearestOnMoved(double m, Pt q) {
  const double cx = CornerX(m), y = -kDepth - m, r = kR + m;
  const Pt onChord{std::clamp(q.x, -cx, cx), y};
  // The arc runs from the right corner counter-clockwise over the top to the left one.
  const double a0 = std::atan2(y, cx), a = std::atan2(q.y, q.x);
  const bool overArc = !(a < a0 && a > -kPi - a0);
  const Pt onArc = overArc ? Pt{r * std::cos(a), r * std::sin(a)} : (q.x > 0 ? Pt{cx, y} : Pt{-cx, y});
  return Dist(q, onChord) <= Dist(q, onArc) ? onChord : onArc;
}

// A point moved by `by` towards p.
inline Pt Towards(Pt q, Pt p, double by) {
  const double len = Dist(q, p);
  return len > 0 ? Pt{q.x + (p.x - q.x) * by / len, q.y + (p.y - q.y) * by / len} : q;
}

// Where the part moved outwards by m has its chord's and arc's offsets by c meet on the left: the
// one point an offset of the part narrowed below the compensation's reach falls to.
inline Pt Fallen(double m, double c) { return Pt{-CornerX(m + c), -kDepth - m - c}; }

// How a face is altered.
enum class Fault { None, UpperInto, LowerInto, UpperFallen };

// A face's node altered so: moved 5 micrometres towards the part at that face (the segment moved
// outwards by faceMove there), or fallen to the point above.
inline Pt Altered(Fault f, bool upper, Pt q, double faceMove, double c) {
  if (f == Fault::UpperFallen && upper) return Fallen(faceMove, c);
  if ((f == Fault::UpperInto && upper) || (f == Fault::LowerInto && !upper))
    return Towards(q, NearestOnMoved(faceMove, q), 0.005);
  return q;
}

// How far the part moves outwards from the lower face to the upper, seen from a path's walls at
// the upper face: they lie on the segment moved by the lean one way or the other (but for a few
// beside its corners).
struct UpperWalls {
  int walls = 0, on[2] = {0, 0};  // the walls, and those on the segment moved by +lean and -lean
  void Add(Pt u, double lean) {
    ++walls;
    for (int k = 0; k < 2; ++k) on[k] += Dist(u, NearestOnMoved(k ? -lean : lean, u)) < 0.001;
  }
  double Move(double lean) const { return on[0] > on[1] ? lean : -lean; }
};

// How a table row's segment is drawn: cut outside, or as a hole (the wire inside), each
// counter-clockwise from the middle of its chord.
enum class Drawn { FromChordMiddle, HoleFromChordMiddle };

// The rows both programs' checks are fed: the passes as built, one face moved 5 micrometres into
// the part there, or the upper face of a part narrowing upwards fallen to one point.
struct FaceRow {
  const char* name;
  Drawn drawn;
  double angle;  // 0: the angle that narrows the part upwards
  Fault fault;
};

constexpr double kRowAngle = 3;

inline const FaceRow kFaceRows[] = {
    {"from the chord's middle, 3 degrees, as built", Drawn::FromChordMiddle, kRowAngle, Fault::None},
    {"from the chord's middle, -3 degrees, as built", Drawn::FromChordMiddle, -kRowAngle, Fault::None},
    {"from the chord's middle, 3 degrees, upper face 5 um in", Drawn::FromChordMiddle, kRowAngle, Fault::UpperInto},
    {"from the chord's middle, 3 degrees, lower face 5 um in", Drawn::FromChordMiddle, kRowAngle, Fault::LowerInto},
    {"from the chord's middle, -3 degrees, upper face 5 um in", Drawn::FromChordMiddle, -kRowAngle, Fault::UpperInto},
    {"from the chord's middle, -3 degrees, lower face 5 um in", Drawn::FromChordMiddle, -kRowAngle, Fault::LowerInto},
    {"from the chord's middle, narrowing, upper face fallen", Drawn::FromChordMiddle, 0, Fault::UpperFallen},
    {"a hole, 3 degrees, as built", Drawn::HoleFromChordMiddle, kRowAngle, Fault::None},
    {"a hole, -3 degrees, as built", Drawn::HoleFromChordMiddle, -kRowAngle, Fault::None},
    {"a hole, 3 degrees, upper face 5 um in", Drawn::HoleFromChordMiddle, kRowAngle, Fault::UpperInto},
    {"a hole, -3 degrees, upper face 5 um in", Drawn::HoleFromChordMiddle, -kRowAngle, Fault::UpperInto},
    {"a hole, -3 degrees, lower face 5 um in", Drawn::HoleFromChordMiddle, -kRowAngle, Fault::LowerInto},
};

}  // namespace segfaces
