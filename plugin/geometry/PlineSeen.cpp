/*
 * Translates between a polyline's own plane and world x and y, for reading and for the way back.
 * With the normal along +z both directions pass coordinates through unconverted; a bulge changes
 * sign when the normal points down.
 */
#include "plugin/geometry/PlineSeen.h"

namespace kesgeo {
namespace {
// The host's own frame is the world's: vertices are read as they stand, bit for bit.
bool OwnFrameIsWorld(const AcDbPolyline& pl) { return pl.normal().isEqualTo(AcGeVector3d::kZAxis); }
}  // namespace

AcGePoint2d PlineVertex(const AcDbPolyline& pl, unsigned int i) {
  if (OwnFrameIsWorld(pl)) {
    AcGePoint2d p;
    pl.getPointAt(i, p);
    return p;
  }
  AcGePoint3d w;
  pl.getPointAt(i, w);
  return AcGePoint2d(w.x, w.y);
}

double PlineBulge(const AcDbPolyline& pl, unsigned int i) {
  double b = 0.0;
  pl.getBulgeAt(i, b);
  return pl.normal().z < 0.0 ? -b : b;
}

void PlineSegment(const AcDbPolyline& pl, unsigned int i, AcGePoint2d& from, AcGePoint2d& to, double& bulge) {
  const unsigned int n = pl.numVerts();
  from = PlineVertex(pl, i);
  to = PlineVertex(pl, i + 1 < n ? i + 1 : 0);
  bulge = PlineBulge(pl, i);
}

AcGePoint2d PlineOwnPoint(const AcDbPolyline& pl, const AcGePoint2d& seen) {
  if (OwnFrameIsWorld(pl)) return seen;
  // The seen point needs a world z before it can be rotated back, so it borrows that of the
  // plane's origin raised to the elevation: normal (0,0,-1) and elevation 5 give -5.
  const double z = (AcGeMatrix3d::planeToWorld(pl.normal()) * AcGePoint3d(0.0, 0.0, pl.elevation())).z;
  const AcGePoint3d own = AcGeMatrix3d::worldToPlane(pl.normal()) * AcGePoint3d(seen.x, seen.y, z);
  return AcGePoint2d(own.x, own.y);
}
}  // namespace kesgeo
