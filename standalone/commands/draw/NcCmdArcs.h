// The arc commands: ARC3P (three points on the arc), ARCSCE (start, centre, end), the start,
// centre and angle arc, and ARCSER (start, end and radius, with a direction the space bar flips).
// Each makes one arc entity (ARCSER's typed radius makes two) as one undo step.
#pragma once
#include "standalone/commands/draw/NcDrawCommand.h"
#include "standalone/model/AcDbArc.h"

// The shared frame of the arc commands: the arc under construction, the end without commit on
// the right button, and (for the self-drawing ones) the XOR arc and rubber line.
class CNcArcCommand : public CNcDrawCommand {
public:
  CNcArcCommand(CNcDoc* pDocument, CNcCommandView* pView, NcText firstPrompt);
  void DrawRubber(CDC* pDC) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;

protected:
  CAcDbArc* Arc() { return static_cast<CAcDbArc*>(currentEntity); }
  // The arc under construction becomes the command's one new entity; commit and end.
  void Finish();
  // 1 while the preview arc is part of the rubber band.
  INT showArc = 0;
};

class CNcCmdArc3P : public CNcArcCommand {
public:
  CNcCmdArc3P(CNcDoc* pDocument, CNcCommandView* pView);
  int IsSelfDrawing() override { return 1; }
  void Draw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;

  CAcGePoint2d firstPoint;
  CAcGePoint2d secondPoint;
  CAcGePoint2d thirdPoint;

protected:
  void OnPoint(const CAcGePoint2d& point) override;
};

// The arcs about a centre given after the start point (ARCSCE and the start, centre and angle
// arc): in the centre step the centre follows the mouse, in the last step the preview arc.
class CNcCentreArcCommand : public CNcArcCommand {
public:
  CNcCentreArcCommand(CNcDoc* pDocument, CNcCommandView* pView, NcText firstPrompt);
  int IsSelfDrawing() override { return 1; }
  void Draw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;

  CAcGePoint2d startPoint;
  CAcGePoint2d centerPoint;
  INT clockwise;

protected:
  // The preview arc for the mouse in the last step.
  virtual void PreviewTo(const CAcGePoint2d& mouse) = 0;
};

class CNcCmdArcSCE : public CNcCentreArcCommand {
public:
  CNcCmdArcSCE(CNcDoc* pDocument, CNcCommandView* pView);

  CAcGePoint2d endPoint;

protected:
  void OnPoint(const CAcGePoint2d& point) override;
  // In the end step any answer that is not a point flips the direction.
  void OnText(const CString& text) override;
  void PreviewTo(const CAcGePoint2d& mouse) override;
  // The arc from the start about the centre towards the end point (unchanged below the point tolerance).
  void SetArcToEnd();
};

class CNcCmdArcSCA : public CNcCentreArcCommand {
public:
  CNcCmdArcSCA(CNcDoc* pDocument, CNcCommandView* pView);
  void Draw(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;

  double sweepAngle;

protected:
  int PointStep() const override { return step == 1 || step == 2; }
  void OnPoint(const CAcGePoint2d& point) override;
  // The angle step: a number is the sweep in degrees; anything else flips the direction.
  void OnText(const CString& text) override;
  void PreviewTo(const CAcGePoint2d& mouse) override;
  // Centre, radius to the start point, from the start angle to the end angle, in the current direction.
  void SetArc(double endAngle);
};

class CNcCmdArcSER : public CNcArcCommand {
public:
  CNcCmdArcSER(CNcDoc* pDocument, CNcCommandView* pView);
  // The drawing, then the radius guide: a yellow line, the centre mark and the radius.
  void Draw(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;

  CAcGePoint2d startPoint;
  CAcGePoint2d endPoint;
  double radius;
  INT counterClockwise;

protected:
  int PointStep() const override { return step == 1 || step == 2; }
  void OnPoint(const CAcGePoint2d& point) override;
  // The radius step: a number makes both arcs of that radius; anything else flips the direction.
  void OnText(const CString& text) override;
  // The arc whose middle lies as far from the chord as the mouse; 0 outside 0.01 .. 10000.
  int ArcFromMouse(const CAcGePoint2d& mouse);
  void ShowRadiusPrompt();
};
