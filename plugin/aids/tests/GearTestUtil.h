// Geometric checks of gear outlines shared by the builder and dialog tests.
#pragma once
#include <cmath>
#include <vector>

#include "platform/cad/cad.h"

namespace geartest {

constexpr double kPi = 3.141592653589793;

inline AcGePoint2d Vertex(const AcDbPolyline& pl, unsigned int i) {
  AcGePoint2d p;
  pl.getPointAt(i, p);
  return p;
}
inline double Bulge(const AcDbPolyline& pl, unsigned int i) {
  double b = 0.0;
  pl.getBulgeAt(i, b);
  return b;
}
inline double RadiusOf(const AcGePoint2d& p) { return std::hypot(p.x, p.y); }
// Polar angle measured from +Y, counter-clockwise.
inline double AngleFromY(const AcGePoint2d& p) { return std::atan2(-p.x, p.y); }
inline AcGePoint2d Rotated(const AcGePoint2d& p, double a) {
  return AcGePoint2d(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a));
}

// Unit tangent of segment i at its start (atStart) or end, from the chord turned by the bulge.
inline AcGeVector2d SegmentTangent(const AcDbPolyline& pl, unsigned int i, bool atStart) {
  const AcGeVector2d chord = Vertex(pl, i + 1) - Vertex(pl, i);
  const double half = 2.0 * std::atan(Bulge(pl, i));  // half the included angle
  const double turn = atStart ? -half : half;
  const AcGeVector2d u = chord / chord.length();
  return AcGeVector2d(u.x * std::cos(turn) - u.y * std::sin(turn), u.x * std::sin(turn) + u.y * std::cos(turn));
}

// The turn, in radians, at each inner vertex (between segment i-1 and segment i); segments of
// zero length are skipped.
inline std::vector<double> TurnsAtVertices(const AcDbPolyline& pl) {
  std::vector<double> turns;
  std::vector<unsigned int> segs;
  for (unsigned int i = 0; i + 1 < pl.numVerts(); ++i)
    if ((Vertex(pl, i + 1) - Vertex(pl, i)).length() > 1e-9) segs.push_back(i);
  for (size_t k = 1; k < segs.size(); ++k) {
    const AcGeVector2d a = SegmentTangent(pl, segs[k - 1], false);
    const AcGeVector2d b = SegmentTangent(pl, segs[k], true);
    turns.push_back(std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y)));
  }
  return turns;
}

}  // namespace geartest
