// Internal to the stand-in: NURBS evaluation, knot insertion, splitting and interpolation.
#pragma once
#include <vector>

#include "platform/cad/AcGe3d.h"

struct KesNurbs {
  int degree = 3;
  std::vector<AcGePoint3d> ctrl;
  std::vector<double> knots;
  std::vector<double> weights;  // empty: all 1

  bool valid() const;
  double startParam() const { return knots[degree]; }
  double endParam() const { return knots[knots.size() - degree - 1]; }
  // Point and derivatives (up to order 2) at u.
  void eval(double u, AcGePoint3d& p, AcGeVector3d* d1 = nullptr, AcGeVector3d* d2 = nullptr) const;
  // Inserts u once.
  void insertKnot(double u);
  // The curve between a and b (start <= a < b <= end) as a clamped NURBS.
  KesNurbs segment(double a, double b) const;
  // Joins b after a (a's end must be b's start); b's parameters are shifted to follow a's.
  static KesNurbs join(const KesNurbs& a, const KesNurbs& b);
  // The clamped curve of the degree (at most the number of points less one) through the points
  // (chord-length parameters, averaged knots); false when it cannot be made (too few points,
  // repeated points, a degree above 15 left after that limit).
  static bool interpolate(const std::vector<AcGePoint3d>& pts, int degree, KesNurbs& out);
};
