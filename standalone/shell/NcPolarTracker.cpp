/*
 * Rounds the direction from a base point to the mouse and keeps a point on the resulting ray.
 * Track turns the pixel into a world point and its angle, and NcRoundPolarAngle accepts or rejects
 * that angle. An accepted one first yields the mouse's foot on the ray, which a suitable curve
 * crossing then replaces. A rejected one leaves tracking at 0 and the two points as they were, so
 * read tracking first.
 */
#include "standalone/shell/NcPolarTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/shell/NcSnapEngine.h"
#include "standalone/model/NcViewport.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kTrackAperturePixels = 50;
}  // namespace

// The nearest multiple is floor(degrees / step + 0.5) * step. For 66, step 15 gives 60, which is 6
// off and fails, then 22.5 gives 67.5 and is taken. For 358 the multiple is 360, which fmod turns
// into 0. On failure rounded is not written.
int NcRoundPolarAngle(double degrees, double& rounded) {
  for (double step : {15.0, 22.5}) {
    double m = std::floor(degrees / step + 0.5) * step;
    if (std::fabs(degrees - m) <= 5.0) {
      rounded = std::fmod(m, 360.0);
      return 1;
    }
  }
  return 0;
}

void CNcPolarTracker::Track(const NcSnapScene& scene, const CAcGePoint2d& base, POINT pixel, int snapFound) {
  tracking = 0;
  noSnapFound = snapFound ? 0 : 1;
  if (!scene.viewport || !scene.database) return;
  const CAcGePoint2d w = scene.viewport->ScreenToWorld(pixel);
  double degrees = std::atan2(w.y - base.y, w.x - base.x) * 180.0 / kPi;
  if (degrees < 0) degrees += 360.0;
  if (!NcRoundPolarAngle(degrees, angleDegrees)) return;
  tracking = 1;
  const double dist = w.DistanceTo(base);
  const double rad = angleDegrees * kPi / 180.0;
  alignedPoint = CAcGePoint2d(base.x + dist * std::cos(rad), base.y + dist * std::sin(rad));

  // The ray runs far beyond the mouse: by 2000 over the larger pixel difference.
  POINT basePx{};
  scene.viewport->WorldToScreen(base, basePx);
  int span = std::max(std::abs(pixel.x - basePx.x), std::abs(pixel.y - basePx.y));
  // Integer division: a span of 300 pixels gives factor 6, so the ray reaches about 1800 pixels
  // from the base.
  int factor = span > 0 ? 2000 / span : 2000;
  CAcGePoint2d far(base.x + (alignedPoint.x - base.x) * factor, base.y + (alignedPoint.y - base.y) * factor);
  CAcGeLine2d ray(base, far);
  trackPoint = NcFootOnLine(base, far, w);
  const double rayDistance = w.DistanceTo(trackPoint);

  // Crossings with the curves near the mouse (at most 16, point entities left out).
  double aperture = 0;
  scene.viewport->PixelsToWorld(kTrackAperturePixels, aperture);
  const CAcDbEntityList& list = scene.database->GetEntityList();
  int looked = 0;
  // A crossing must beat ten times the mouse's distance from the ray: 0.3 off the ray allows
  // crossings less than 3 away.
  double bestDist = 10.0 * rayDistance;
  for (POSITION pos = list.GetHeadPosition(); pos && looked < kNcSnapMaxCandidates;) {
    auto* e = static_cast<CAcDbEntity*>(list.GetNext(pos));
    auto* curve = dynamic_cast<CAcDbCurve*>(e);
    double d = 0;
    if (!curve || dynamic_cast<CAcDbPoint*>(e) || !e->GetDistanceTo(w.x, w.y, d) || d > aperture) continue;
    ++looked;
    CAcGeCurve2d* geometry = curve->GetGeCurve();
    if (!geometry) continue;
    CAcGePoint2dArray crossings;
    ray.IntersectWith(*geometry, crossings, AcGeDocTolerance());
    for (int i = 0; i < crossings.GetSize(); ++i) {
      double dc = crossings[i].DistanceTo(w);
      if (dc < bestDist) {
        bestDist = dc;
        trackPoint = crossings[i];
      }
    }
  }
}
