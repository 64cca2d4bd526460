// The chain of curves joined end to end through a picked curve, as the outline command follows
// it: at each joint the first curve of the drawing through the joint (other than the one just
// left) is taken when it starts or ends there. The chain holds oriented copies; the drawing's
// curves are never turned. A curve met a second time ends the search at that joint (the picked
// curve itself closes the chain).
#pragma once
#include <memory>
#include <unordered_set>
#include <vector>

#include "standalone/model/AcDbCurveGrid.h"
#include "standalone/model/AcDbEntity.h"

class CAcDbDatabase;

class CNcOutlineChain {
public:
  // Indexes the drawing's curves (paths left out) for the joint queries.
  explicit CNcOutlineChain(CAcDbDatabase* pDb);
  // Follows the chain through the picked curve; 1 when it came back to it (closed).
  int Search(CAcDbCurve* picked);

  // The drawing's members in chain order (not owned) and their copies, each running in the picked
  // curve's direction (owned).
  std::vector<CAcDbCurve*> members;
  std::vector<std::unique_ptr<CAcDbCurve>> copies;
  int closed = 0;

private:
  // The first curve of the drawing within 0.001 of the point other than the previous one.
  CAcDbCurve* NextThrough(const CAcGePoint2d& joint, const CAcDbCurve* previous);
  // One direction of the search from the picked curve; forward appends, backward collects the
  // curves met, each with whether its copy must be reversed.
  void Walk(CAcDbCurve* picked, bool forward, std::vector<std::pair<CAcDbCurve*, bool>>& found);

  CAcDbCurveGrid grid_;
  std::vector<CAcDbEntity*> candidates_;
  std::unordered_set<const CAcDbEntity*> seen_;  // the members so far
};
