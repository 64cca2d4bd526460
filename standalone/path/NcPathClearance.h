// Whether a compensated closed wire path can be cut without cutting into its part. The program
// writes the drawn contour and leaves the compensation to the controller; before it writes, it
// makes the compensated copy itself (the multi-pass builder's offset, one pass) and holds it to the
// drawn contour: a part narrower than the wire's path, an entry whose compensated point lies
// nearer another element than the compensation, or a contour that touches itself is named, and
// nothing is written.
#pragma once
#include <vector>

#include "common/path/PassClearance.h"
#include "platform/mfc/mfc.h"

class CAcDbPath;
class CNcTaskList;

// The drawn contour of the path (its members after the lead-in) and the wire's path at the
// compensation, in millimetres. False when the path has no compensation that is written
// (no side, under the smallest compensation word) or is not closed.
bool NcCompensatedContour(CAcDbPath& path, std::vector<passclear::Piece>& contour,
                          std::vector<passclear::Piece>& wire, double& d);

// The first place where the path's wire would come nearer the drawn contour than its compensation
// (or run over itself); Fault::None when it keeps its distance or has no compensation.
passclear::Finding NcCheckPathClearance(CAcDbPath& path, double& d);

// Every listed path checked; FALSE, after a message box naming the place and the width, when the
// wire of one of them would cut into its part.
BOOL NcCheckListedClearance(const CNcTaskList& list);
