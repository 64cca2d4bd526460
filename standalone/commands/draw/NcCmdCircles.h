// The circle commands: CIRCLE (centre, then radius or diameter), CIRCLE2P (two ends of a diameter)
// and CIRCLE3P (three points on the circle). Each makes one circle entity as one undo step.
#pragma once
#include "standalone/commands/draw/NcDrawCommand.h"
#include "standalone/model/AcDbArc.h"

// The shared frame: the circle under construction and its XOR preview with the rubber line.
class CNcCircleCommand : public CNcDrawCommand {
public:
  CNcCircleCommand(CNcDoc* pDocument, CNcCommandView* pView, NcText firstPrompt);
  int IsSelfDrawing() override { return 1; }
  void DrawRubber(CDC* pDC) override;

protected:
  CAcDbCircle* Circle() { return static_cast<CAcDbCircle*>(currentEntity); }
  void SetCircle(const CAcGeCircle2d& circle);
  // The circle becomes the command's one new entity; commit and end.
  void Finish();
  // The preview circle on the diameter from the point to the mouse, while they are apart.
  void PreviewDiameter(const CAcGePoint2d& from, const CAcGePoint2d& mouse);
  INT showCircle = 0;
};

class CNcCmdCircle : public CNcCircleCommand {
public:
  CNcCmdCircle(CNcDoc* pDocument, CNcCommandView* pView);
  void Draw(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;

  CAcGePoint2d centerPoint;
  double radius;

protected:
  int PointStep() const override { return step == 1; }
  void OnPoint(const CAcGePoint2d& point) override;
  // Radius step: a number is the radius, empty goes to the diameter; diameter step: a number is
  // the diameter, empty goes back to the radius.
  void OnText(const CString& text) override;
  // A radius below the point tolerance is refused; any other makes the circle.
  void TakeRadius(double value);
};

class CNcCmdCircle2P : public CNcCircleCommand {
public:
  CNcCmdCircle2P(CNcDoc* pDocument, CNcCommandView* pView);
  void Draw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;

  CAcGePoint2d firstPoint;
  CAcGePoint2d secondPoint;

protected:
  void OnPoint(const CAcGePoint2d& point) override;
  void OnText(const CString& text) override;
};

class CNcCmdCircle3P : public CNcCircleCommand {
public:
  CNcCmdCircle3P(CNcDoc* pDocument, CNcCommandView* pView);
  void Draw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;

  CAcGePoint2d firstPoint;
  CAcGePoint2d secondPoint;
  CAcGePoint2d thirdPoint;

protected:
  void OnPoint(const CAcGePoint2d& point) override;
  void OnText(const CString& text) override;
};
