// Small builders and geometric checks shared by the kernel's tests.
#pragma once
#include <cmath>
#include <memory>

#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"

namespace getest {
constexpr double kPi = 3.14159265358979323846;

inline std::unique_ptr<CGeLine2d> Line(double x1, double y1, double x2, double y2) {
  auto l = std::make_unique<CGeLine2d>();
  l->SetPoints(x1, y1, x2, y2);
  return l;
}

inline std::unique_ptr<CGeArc2d> Arc(double cx, double cy, double r, double a1, double a2, int dir) {
  auto a = std::make_unique<CGeArc2d>();
  a->m_ptCenter.set(cx, cy);
  a->m_dRadius = r;
  a->m_dAngle1 = a1;
  a->m_dAngle2 = a2;
  a->m_bDir = (uint8_t)dir;
  return a;
}

inline double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Distance of a point from the circle of centre (cx, cy) and radius r.
inline double OffCircle(double x, double y, double cx, double cy, double r) {
  return std::fabs(Dist(x, y, cx, cy) - r);
}
}  // namespace getest
