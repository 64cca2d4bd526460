// An arc as the host shows it, seen from above. The host keeps an arc's angles in its own plane:
// one drawn about (0,0,-1), as CAD programs write a mirrored arc, holds them mirrored and runs
// clockwise seen from above. Every reader of an arc's angles goes through here.
#pragma once
#include "platform/cad/cad.h"

namespace kesgeo {
// The arc's start and end angles seen from above, counter-clockwise from start to end. True where
// the arc was drawn about (0,0,-1): its own start is then the end seen from above.
bool ArcSeenAngles(const AcDbArc& arc, double& start, double& end);
}  // namespace kesgeo
