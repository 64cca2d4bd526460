// Geometric tolerance and the global geometry context.
//
// The host's defaults are kept: two points are equal when closer than 1e-10, two vectors are
// equal (or a vector is zero) when their difference is shorter than 1e-12. Every AcGe query that
// takes a tolerance defaults to AcGeContext::gTol.
#pragma once

class AcGeTol {
 public:
  AcGeTol() = default;
  double equalPoint() const { return m_point; }
  double equalVector() const { return m_vector; }
  void setEqualPoint(double v) { m_point = v; }
  void setEqualVector(double v) { m_vector = v; }

 private:
  double m_point = 1e-10;
  double m_vector = 1e-12;
};

struct AcGeContext {
  // The tolerance every query uses when none is passed.
  static AcGeTol gTol;
};

namespace AcGe {
constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = kPi * 2;
constexpr double kTol = 1e-10;

enum ErrorCondition {
  kOk = 0,
  k0This,
  k0Arg1,
  k0Arg2,
  kPerpendicularArg1Arg2,
  kEqualArg1Arg2,
  kEqualArg1Arg3,
  kEqualArg2Arg3,
  kLinearlyDependentArg1Arg2Arg3,
  kArg1TooBig,
  kArg1OnThis,
  kArg1InsideThis,
  kNonCoplanarGeometry,
  kDegenerateGeometry,
  kSingularPoint,
};
}  // namespace AcGe
