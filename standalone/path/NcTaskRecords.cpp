#include "standalone/path/NcTaskRecords.h"

#include <cmath>
#include <limits>

INT NcTaskMicrometres(double mm) {
  const double v = mm * 1000.0;
  // Coordinates beyond the record's range are held at its ends.
  if (!(v > std::numeric_limits<INT>::min())) return std::isnan(v) ? 0 : std::numeric_limits<INT>::min();
  if (!(v < std::numeric_limits<INT>::max())) return std::numeric_limits<INT>::max();
  return static_cast<INT>(v > 0.0 ? std::floor(v + 0.5) : v < 0.0 ? std::ceil(v - 0.5) : 0.0);
}
