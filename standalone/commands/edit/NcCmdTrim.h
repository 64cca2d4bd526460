// TRIM: the cutting edges are picked (any entities, closed with a right click), then every pick
// on a curve cuts away its part between the edges around the pick, one undo step each. The
// crossing points come from the drawing's intersection table; the pieces left act as edges too.
#pragma once
#include <initializer_list>

#include "standalone/commands/edit/NcSelectCommand.h"

class CAcDbCurve;
class CAcDbCircle;
class CAcDbIntersectArray;

class CNcCmdTrim : public CNcSelectCommand {
public:
  CNcCmdTrim(CNcDoc* pDocument, CNcCommandView* pView);

  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  int OnCancel() override;

  // The curve under the point cut at the edges around it; 1 when the drawing changed.
  int TrimAt(const CAcGePoint2d& point);

protected:
  // Every record of the table for the pairs (edge, curve), edges in selection order.
  void CollectIntersections(const CAcDbEntity* curve, CAcDbIntersectArray& out) const;
  int TrimCurve(CAcDbCurve* curve, const CAcGePoint2d& point, const CAcDbIntersectArray& records);
  int TrimCircle(CAcDbCircle* circle, const CAcGePoint2d& point, const CAcDbIntersectArray& records);
  // Removes the curve and adds the pieces as one undo step; the pieces become edges.
  void Replace(CAcDbEntity* curve, std::initializer_list<CAcDbEntity*> pieces);
};
