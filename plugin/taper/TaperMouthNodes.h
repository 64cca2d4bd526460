// The track nodes of a taper pass with the mouths of the features its straight wire cannot enter
// bridged at both faces (common/path/TaperMouthBridge.h), for both taper engines of the module.
#pragma once
#include "common/path/TaperMouthBridge.h"
#include "plugin/path/AcDbTrack4Axis.h"

// The nodes bridged at the compensations of the lower and upper face; the nodes a bridge gives
// way to are replaced by its own (upper points at height h). True when a mouth was bridged.
bool BridgeTrackNodes(const passclear::TaperMouthBridge& mouths, CTrack4AxisNodeList& nodes, double dLower,
                      double dUpper, double h);
