// SCALE: the picked curves are enlarged or reduced about a base point by a factor, set in the
// scale panel; the panel's OK scales them as one undo step and ends the command.
#pragma once
#include <memory>

#include "standalone/commands/edit/NcSelectCommand.h"

class CNcDlgScale;

constexpr double kNcMinScaleFactor = 0.01;

class CNcCmdScale : public CNcSelectCommand {
public:
  CNcCmdScale(CNcDoc* pDocument, CNcCommandView* pView);
  // The panel closed and deleted, the key routing back on.
  ~CNcCmdScale() override;

  // Scales the work list about the base point (the shapes' centre when asked for) and commits the
  // copies in place of the selected entities; then the command ends.
  int OnDone() override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;

  // Copies of the selected entities into the work list; 1 when it is not empty.
  int PrepareWork();
  // The mean of one characteristic point per curve of the work list; 0 when it holds no curve.
  int ShapesCentre(CAcGePoint2d& centre);

  std::unique_ptr<CNcDlgScale> dialog;
  double baseX = 0;
  double baseY = 0;
  double factor = 1.0;
  int centreOnShapes = 1;
};
