// RULE (RULER): measures a polyline of picked points. A floating readout shows the distance from
// the last point to the cursor, the total length and the distance in X and Y; it appears with the
// first point and lives as long as the command.
#pragma once
#include <memory>

#include "standalone/framework/NcCommand.h"
#include "standalone/model/AcGePoint2dArray.h"

class CNcDlgRuler;

class CNcCmdRule : public CNcCommand {
public:
  CNcCmdRule(CNcDoc* pDocument, CNcCommandView* pView);
  ~CNcCmdRule() override;

  // The last picked point (none before the first).
  int GetBasePoints(double& x, double& y) override;
  void Draw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT, int, int) override { OnDone(); }
  // A point is added; any other text is ignored. Returns 1.
  int OnCommandText(CString text) override;

  void AddPoint(const CAcGePoint2d& point);

  CAcGePoint2dArray points;
  CAcGePoint2d currentPoint;
  double segmentDistance = 0;
  double totalLength = 0;
  std::unique_ptr<CNcDlgRuler> readout;
};
