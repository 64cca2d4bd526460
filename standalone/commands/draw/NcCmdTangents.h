// The tangent commands: TCIRCLE (a circle touching two picked lines, arcs or circles, its radius
// typed or chosen by the mouse, stored as two half arcs) and TLINE (a line touching two picked
// circles or arcs, the inner or outer tangent by the sides of the picks).
#pragma once
#include "standalone/commands/draw/NcDrawCommand.h"
#include "standalone/model/AcGeArc2d.h"

class CAcDbLine;

class CNcCmdTCircle : public CNcDrawCommand {
public:
  CNcCmdTCircle(CNcDoc* pDocument, CNcCommandView* pView);
  // Clears the highlight of both picked entities.
  ~CNcCmdTCircle() override;

  int GetTrackFlag() override { return 0; }
  int IsSelfDrawing() override { return 1; }
  void Draw(CDC* pDC) override;
  void DrawRubber(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT, int, int) override {}
  int OnCommandText(CString text) override;
  // Two counter-clockwise half arcs of the solution as one undo record; the command ends.
  int OnDone() override;

  // The solution for the current reference point: 1 with centre (and radius unless typed) set.
  int Solve();

  CAcDbEntity* firstEntity = nullptr;   // in the drawing, not owned
  CAcDbEntity* secondEntity = nullptr;  // in the drawing, not owned
  CAcGePoint2d referencePoint;
  CAcGePoint2d centerPoint;
  double radius = 0;
  INT radiusGiven = 0;
  INT solutionValid = 0;
  INT lineArcInside = 0;
  INT firstArcInside = 0;
  INT secondArcInside = 0;
  INT drawnPixel[3] = {0, 0, 0};  // centre x, y and radius of the outline drawn last

private:
  int SolveLineLine();
  int SolveLineArc(CAcDbEntity* line, CAcDbEntity* arc);
  int SolveArcArc();
  // The nearer of the candidates to the reference point becomes the centre.
  int TakeNearest(const double xs[2], const double ys[2], int n);
  void Commit();
};

class CNcCmdTLine : public CNcDrawCommand {
public:
  CNcCmdTLine(CNcDoc* pDocument, CNcCommandView* pView);
  // Deletes the tangent line while the command still owns it.
  ~CNcCmdTLine() override;

  int GetTrackFlag() override { return 0; }
  int IsSelfDrawing() override { return 0; }
  void Draw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT, int, int) override { OnCancel(); }
  // Typed answers are refused: the prompt is shown again.
  int OnCommandText(CString) override { return 0; }

  // The tangent line of the two arcs nearest to the two picks; 1 when there is one.
  int ComputeTangent();

  CAcGePoint2d firstPick;
  INT lineValid = 0;
  CAcDbLine* tangentLine;  // owned until the commit
  POINT startPixel{0, 0};
  POINT endPixel{0, 0};
  CAcGeArc2d firstArc;  // a copy: the arc's own geometry, or the full arc of a circle
  POINT firstPickPixel{0, 0};
  CAcGePoint2d secondPick;
  CAcGeArc2d secondArc;

private:
  // The arc or circle under the pixel as an arc; 0 when there is none.
  int PickArc(const POINT& pixel, CAcGeArc2d& arc, CAcGePoint2d& at);
};
