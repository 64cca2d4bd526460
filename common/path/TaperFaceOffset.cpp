/*
 * Widens an offset by the lean's cosine: 0.1 at 45 degrees gives about 0.1414.
 */
#include "common/path/TaperFaceOffset.h"

#include <cmath>

namespace passclear {

double TaperFaceOffset(double d, double angleDegrees) {
  const double c = std::cos(std::fabs(angleDegrees) * 3.14159265358979323846 / 180);
  return c > 0.5 ? d / c : d;
}

}  // namespace passclear
