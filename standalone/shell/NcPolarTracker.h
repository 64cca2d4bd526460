// CNcPolarTracker: polar tracking from a command's base point. While the document's polar switch is
// on, the direction from the base to the mouse is rounded to a multiple of 15 or 22.5 degrees when
// it lies within 5 degrees of one, and a tracking point is kept on that ray: the mouse's foot on it,
// or a nearby crossing of the ray with a curve. Nothing draws or uses the tracking point yet.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2d.h"

struct NcSnapScene;

class CNcPolarTracker {
public:
  // Runs on a mouse event that snapped; snapFound says whether the object snap found a point.
  void Track(const NcSnapScene& scene, const CAcGePoint2d& base, POINT pixel, int snapFound);

  INT tracking = 0;           // 1 while the mouse direction was rounded
  double angleDegrees = 0;    // the rounded direction
  CAcGePoint2d alignedPoint;  // the mouse's world point moved onto the rounded direction
  CAcGePoint2d trackPoint;    // the mouse's foot on the ray, or the nearby crossing
  INT noSnapFound = 0;
};

// The direction rounded to a multiple of 15 degrees (tried first) or 22.5 degrees when it lies
// within 5 degrees of one; 0 when it is near neither.
int NcRoundPolarAngle(double degrees, double& rounded);
