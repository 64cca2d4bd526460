/*
 * Draws rectangles and regular polygons as separate line entities. Both commands keep preview
 * lines of their own, recompute them from the current corner or radius on each mouse move, and add
 * copies to the drawing when the last input is accepted. The polygon first asks for side count,
 * type and centre, and the preview lines are allocated once the count is known.
 */
#include "standalone/commands/draw/NcCmdRectangle.h"

#include <cmath>

#include "standalone/framework/NcParse.h"
#include "standalone/model/NcLangStrings.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// The direction from a to b in 0..2pi.
double DirectionOf(const CAcGePoint2d& a, const CAcGePoint2d& b) {
  // atan2 returns -pi to pi, so negative angles are moved up by a full turn: straight down is
  // -pi/2 and becomes 3pi/2.
  double angle = std::atan2(b.y - a.y, b.x - a.x);
  return angle < 0 ? angle + 2 * kPi : angle;
}
}  // namespace

// ---- RECTANGLE ----

CNcCmdRectangle::CNcCmdRectangle(CNcDoc* pDocument, CNcCommandView* pView) : CNcDrawCommand(pDocument, pView) {
  step = 1;
  ShowPrompt(NcText::RectFirst);
}

void CNcCmdRectangle::SetSides() {
  const CAcGePoint2d c1(secondCorner.x, firstCorner.y), c3(firstCorner.x, secondCorner.y);
  // The first corner is repeated at the end, so side i always runs from corner i to i + 1 and the
  // fourth closes the outline. For (0,0) and (4,2) the path is (0,0), (4,0), (4,2), (0,2), (0,0).
  const CAcGePoint2d corners[5] = {firstCorner, c1, secondCorner, c3, firstCorner};
  for (int i = 0; i < 4; ++i) {
    sides[i].SetStartPoint(corners[i]);
    sides[i].SetEndPoint(corners[i + 1]);
  }
}

void CNcCmdRectangle::OnPoint(const CAcGePoint2d& point) {
  if (step == 1) {
    firstCorner = secondCorner = point;
    SetSides();
    step = 2;
    ShowPrompt(NcText::RectSecond);
    return;
  }
  secondCorner = point;
  SetSides();
  // The sides are members and die with the command, so the drawing gets copies on the heap.
  for (CAcDbLine& side : sides) AddNew(new CAcDbLine(side));
  OnDone();  // deletes this object
}

void CNcCmdRectangle::OnText(const CString& text) {
  if (step == 1) TakeLastPointIfEmpty(text);
}

void CNcCmdRectangle::Draw(CDC* pDC) {
  if (step == 2) RedrawRubber(pDC);
}

void CNcCmdRectangle::DrawRubber(CDC* pDC) {
  XorPreview(pDC, {&sides[0], &sides[1], &sides[2], &sides[3]}, false);
}

void CNcCmdRectangle::OnMouseMove(UINT, int x, int y) {
  if (step != 2) return;
  POINT pixel{x, y};
  secondCorner = ViewToWorld(pixel);
  cursorPixel = pixel;
  SetSides();
  UpdateRubber();
}

void CNcCmdRectangle::OnRButtonDown(UINT, int, int) {
  // The view has to be refreshed first, since OnCancel deletes this object.
  view->InvalidateView();
  OnCancel();  // deletes this object
}

// ---- NSIDES ----

CNcCmdNSides::CNcCmdNSides(CNcDoc* pDocument, CNcCommandView* pView)
    : CNcDrawCommand(pDocument, pView), sideCount(0), radius(0), inscribed(1), rotation(0) {
  trackFlag = 0;  // no snapping until the inscribed question is answered
  step = 0;
  ShowPrompt(NcText::PolygonSides);
}

void CNcCmdNSides::BuildPolygon() {
  const int n = sideCount;
  // The edges must match the side count; before the count is answered there is nothing to build.
  if (n < 3 || (int)edges.size() != n) return;
  const double alpha = 2 * kPi / n;
  // The given radius reaches the corners when inscribed and the middle of the sides otherwise. For
  // six sides and radius 10 the corners lie at 10 or at 10 / cos(30°), about 11.55.
  const double r = inscribed ? radius : radius / std::cos(kPi / n);
  // Half a side angle turns the circumscribed polygon so that the middle of a side, not a corner,
  // points along rotation.
  const double offset = inscribed ? 0 : alpha / 2;
  auto vertex = [&](int k) {
    double a = rotation + offset + k * alpha;
    return CAcGePoint2d(centerPoint.x + r * std::cos(a), centerPoint.y + r * std::sin(a));
  };
  for (int i = 0; i < n; ++i) {
    edges[i]->SetStartPoint(vertex(i));
    edges[i]->SetEndPoint(vertex(i + 1));
  }
}

void CNcCmdNSides::OnText(const CString& text) {
  switch (step) {
    case 0: {
      // Empty input skips the parser and keeps 5. Counts outside 3 to 48 are refused and the
      // question is repeated.
      int n = 5;
      if (!text.IsEmpty() && !ParseInteger(text, n)) return;  // not an integer: ignored
      if (n < 3 || n > 48) {
        ShowPrompt(NcText::PolygonSides);
        return;
      }
      sideCount = n;
      edges.clear();
      // One line per side is allocated here and reused by each preview, so BuildPolygon only moves
      // end points.
      for (int i = 0; i < n; ++i) edges.push_back(std::make_unique<CAcDbLine>());
      step = 1;
      ShowPrompt(NcText::PolygonInscribed);
      return;
    }
    case 1: {
      int yes = 1;
      if (!text.IsEmpty() && !ParseYesNo(text, yes)) return;
      inscribed = yes;
      trackFlag = 1;
      step = 2;
      ShowPrompt(NcText::PolygonCenter);
      return;
    }
    case 2:
      TakeLastPointIfEmpty(text);
      return;
    case 3: {
      double value = 0;
      // A typed radius keeps the rotation of the last mouse move, or 0 if there was none in this
      // step.
      if (ParseNumber(text, value)) TakeRadius(value);
      return;
    }
    default:
      return;
  }
}

void CNcCmdNSides::OnPoint(const CAcGePoint2d& point) {
  centerPoint = point;
  step = 3;
  ShowPrompt(NcText::PolygonRadius);
}

void CNcCmdNSides::OnLButtonDown(UINT nFlags, int x, int y) {
  if (step != 3) {
    CNcDrawCommand::OnLButtonDown(nFlags, x, y);
    return;
  }
  POINT pixel{x, y};
  CAcGePoint2d point = TakeClickPoint(pixel, false);
  // The rotation must be set before TakeRadius, which builds the final polygon from it.
  rotation = DirectionOf(centerPoint, point);
  TakeRadius(centerPoint.DistanceTo(point));
}

void CNcCmdNSides::TakeRadius(double value) {
  // A radius that is too small leaves step at 3, so another can be given straight away.
  if (value < kNcPolygonMinRadius) {
    AfxMessageBox(g_pNcLangStrings->Text(NcText::PolygonRadiusMin), MB_OK);
    return;
  }
  radius = value;
  BuildPolygon();
  // Leaving step 3 stops Draw from repainting the preview while the final lines are added.
  step = 0;
  for (const auto& edge : edges) AddNew(new CAcDbLine(*edge));
  OnDone();  // deletes this object
}

void CNcCmdNSides::Draw(CDC* pDC) {
  if (step == 3) RedrawRubber(pDC);
}

void CNcCmdNSides::DrawRubber(CDC* pDC) {
  std::vector<CAcDbEntity*> shown;
  for (const auto& edge : edges) shown.push_back(edge.get());
  XorPreview(pDC, shown, false);
}

void CNcCmdNSides::OnMouseMove(UINT, int x, int y) {
  if (step != 3) return;
  POINT pixel{x, y};
  CAcGePoint2d mouse = ViewToWorld(pixel);
  radius = centerPoint.DistanceTo(mouse);
  rotation = DirectionOf(centerPoint, mouse);
  cursorPixel = pixel;
  BuildPolygon();
  UpdateRubber();
}

void CNcCmdNSides::OnRButtonDown(UINT, int, int) {
  view->InvalidateView();
  OnCancel();  // deletes this object
}
