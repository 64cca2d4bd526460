// LINE draws connected segments, each stored at once as its own undo step; POINT places point
// entities one after another, each its own undo step.
#pragma once
#include "standalone/commands/draw/NcDrawCommand.h"

class CAcDbLine;

class CNcCmdLine : public CNcDrawCommand {
public:
  CNcCmdLine(CNcDoc* pDocument, CNcCommandView* pView);
  // In the next-point step: the start of the segment under construction.
  int GetBasePoints(double& x, double& y) override;
  int IsSelfDrawing() override { return 1; }
  void Draw(CDC* pDC) override;
  void DrawRubber(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  // The view has zoomed: the anchor follows the last accepted point.
  int OnMouseWheel(UINT nFlags, short zDelta, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;

  CAcGePoint2d startPoint;
  CAcGePoint2d endPoint;

protected:
  void OnPoint(const CAcGePoint2d& point) override;
  void OnText(const CString& text) override;
  CAcDbLine* Segment();
};

class CNcCmdPoint : public CNcDrawCommand {
public:
  CNcCmdPoint(CNcDoc* pDocument, CNcCommandView* pView);
  // Always the system's last point.
  int GetBasePoints(double& x, double& y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;

protected:
  bool MovesPixelToSnap() const override { return false; }
  void OnPoint(const CAcGePoint2d& point) override;
};
