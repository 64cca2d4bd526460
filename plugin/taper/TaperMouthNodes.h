// The track nodes of a taper pass with the mouths of the features its straight wire cannot enter
// bridged at both faces (common/path/TaperMouthBridge.h), for both taper engines of the module.
#pragma once
#include <utility>
#include <vector>

#include "common/path/TaperMouthBridge.h"
#include "plugin/path/AcDbTrack4Axis.h"

// The nodes bridged at the compensations of the lower and upper face, a mouth the pass's own path
// fits (path, twice its offset, where given) left to be gone down; the nodes a bridge gives way to
// are replaced by its own (upper points at height h). True when a mouth was bridged.
bool BridgeTrackNodes(const passclear::TaperMouthBridge& mouths, CTrack4AxisNodeList& nodes, double dLower,
                      double dUpper, double h, double path = 0);

// The nodes with the stretches of the face where the part is largest that stand nearer its
// contour than the pass's offset taken down the slot's middle (upper points at height h). True
// when one was.
bool PushDownSlotNodes(const passclear::TaperMouthBridge& mouths, CTrack4AxisNodeList& nodes, double offset, double h);

// The nodes where the face where the part is largest stands on one point while the other face goes
// into a feature closed there, that face going straight across it instead (upper points at height
// h), except where it stands on one of the points `kept`. True when nodes were left out.
bool FollowClosedFeatureNodes(const passclear::TaperMouthBridge& mouths, CTrack4AxisNodeList& nodes, double h,
                              const std::vector<std::pair<double, double>>& kept = {});
