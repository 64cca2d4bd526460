// RECTANGLE draws the four sides of an axis-parallel rectangle from two corners; NSIDES a regular
// polygon from a side count, an inscribed or circumscribed choice, a centre and a radius. Each is
// one undo step.
#pragma once
#include <memory>
#include <vector>

#include "standalone/commands/draw/NcDrawCommand.h"
#include "standalone/model/AcDbLine.h"

class CNcCmdRectangle : public CNcDrawCommand {
public:
  CNcCmdRectangle(CNcDoc* pDocument, CNcCommandView* pView);
  int IsSelfDrawing() override { return 1; }
  void Draw(CDC* pDC) override;
  void DrawRubber(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;

  CAcGePoint2d firstCorner;
  CAcGePoint2d secondCorner;
  CAcDbLine sides[4];

protected:
  bool MovesPixelToSnap() const override { return false; }
  void OnPoint(const CAcGePoint2d& point) override;
  void OnText(const CString& text) override;
  // Side 1 along y1 to x2, side 2 up x2, side 3 back along y2, side 4 down x1.
  void SetSides();
};

// Polygon radii below this are refused with a message.
constexpr double kNcPolygonMinRadius = 0.1;

class CNcCmdNSides : public CNcDrawCommand {
public:
  CNcCmdNSides(CNcDoc* pDocument, CNcCommandView* pView);
  int IsSelfDrawing() override { return 1; }
  void Draw(CDC* pDC) override;
  void DrawRubber(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  // Vertex k at centre + R (cos, sin)(rotation + offset + k 2pi/n): R is the radius when inscribed,
  // radius / cos(pi/n) when circumscribed, where the offset of half a side angle also applies.
  void BuildPolygon();

  CAcGePoint2d centerPoint;
  INT sideCount;
  double radius;
  INT inscribed;
  double rotation;
  std::vector<std::unique_ptr<CAcDbLine>> edges;

protected:
  int PointStep() const override { return step == 2; }
  bool MovesPixelToSnap() const override { return false; }
  void OnPoint(const CAcGePoint2d& point) override;
  void OnText(const CString& text) override;
  // The radius step's value: at least 0.1 makes the polygon, else the message.
  void TakeRadius(double value);
};
