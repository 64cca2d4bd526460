// CCmdEditLeadPath (EditLeadPath): sets the special lead of one 2-axis path. The user picks the
// path, chooses shape and sizes in the lead dialog and points to the side the lead lies on; the
// path takes the values and its tracks are regenerated.
#pragma once
#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbPath.h"

// The direction the lead's side is measured against, from the contour's ends and end tangents:
// the start tangent of an open contour (ends 0.001 apart or more), the mean of the two tangents
// of a closed one.
void LeadReferenceDirection(double sx, double sy, double ex, double ey, double tx, double ty, double etx,
                            double ety, double& dx, double& dy);

class CCmdEditLeadPath {
 public:
  CCmdEditLeadPath();
  ~CCmdEditLeadPath();
  CCmdEditLeadPath(const CCmdEditLeadPath&) = delete;
  CCmdEditLeadPath& operator=(const CCmdEditLeadPath&) = delete;

  void RunCommand();

  CAcDbPath* m_pPath = nullptr;  // picked, open and highlighted
  CList<CAcDbPath*, CAcDbPath*> m_listPath;

 private:
  bool SelectPath();
  // The side the user points to: -1 left, +1 right; false on Esc or without contour elements.
  bool FindSide(int& side);
  void CloseAll();
};
