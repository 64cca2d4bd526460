// The wire of a taper path between its faces: where it comes nearer the part than the compensation
// at some height (a feature cut at one face and gone across at the other), the path is named as
// one whose wire would cut into its part.
#pragma once
#include <vector>

#include "common/path/PassClearance.h"
#include "common/path/TaperWireClearance.h"

class CAcDbPath4AxisEx;

// The passes of the taper path (the moves from and to the placement point aside) between their
// faces, against the lower contour of its nodes, at the distance d (set first) the finishing cut
// was built at, the compensation and that cut's own allowance: the first place of the drawing where the wire comes too near, its distance half the width of the
// wire's side there where the part is widest (given in width). Without a compensation (d set to 0)
// the wire runs on the part's wall round a closed contour (the part inside an outline, outside an
// inner hole) and may not enter the part. The part's lean is told by its walls (the path's node
// pairs) where they lean by the taper's own: each face and the wire between are held to the part
// at their height whatever lean the passes show. Fault::None for an open contour without a
// compensation, for a taper of another kind than one angle all round, or where neither the walls
// nor the passes tell the lean.
passclear::Finding NcCheckTaperWire(CAcDbPath4AxisEx& path, double& d, double* width = nullptr);

// The message box of a finding of the wire between the faces at the compensation d: the width of
// the wire's side and the wire path's width where that side is narrower than the path, else the
// place where the wire runs into the part.
void NcTellTaperWire(const passclear::Finding& f, double d, double width);

// The nodes of the taper path's passes in runs that the moves from and to the placement point
// break.
std::vector<std::vector<passclear::WireNode>> NcTaperWireRuns(CAcDbPath4AxisEx& path);
