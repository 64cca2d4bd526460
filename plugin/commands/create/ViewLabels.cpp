/*
 * Builds coloured labels for sync points and paints them in view pixels, with helpers converting
 * between pixels and drawing units. Nothing is kept between calls, so results hold only for the
 * current view.
 */
#include "plugin/commands/create/ViewLabels.h"

#include <cmath>

CPoint WorldToPixel(double x, double y) {
  ads_point w = {x, y, 0.0};
  CPoint px;
  acedCoordFromWorldToPixel(0, w, px);
  return px;
}

// Subtracting two converted points cancels the view's origin: where 1000 pixels show 100 units, 15
// pixels give 1.5.
double PixelSpanToWorld(int dx, int dy) {
  ads_point a = {0, 0, 0}, b = {0, 0, 0};
  acedCoordFromPixelToWorld(CPoint(0, 0), a);
  acedCoordFromPixelToWorld(CPoint(dx, dy), b);
  return std::hypot(b[0] - a[0], b[1] - a[1]);
}

void DrawLabelBoxes(CDC& dc, CPoint anchor, const std::vector<LabelBox>& boxes) {
  int x = anchor.x;
  for (const LabelBox& b : boxes) {
    const CSize size = dc.GetTextExtent(b.text);
    dc.FillSolidRect(x, anchor.y, size.cx + 1, size.cy, b.boxColour);
    dc.SetBkColor(b.boxColour);
    dc.SetTextColor(b.textColour);
    dc.TextOut(x, anchor.y, b.text);
    x += size.cx + 1;
  }
}

std::vector<LabelBox> SynPointLabel(const tagAcDbPathSynPoint& point, int index) {
  const double front = point.m_doValue40, back = point.m_doValue48;
  CString f, i, k;
  f.Format("%.1f", front);
  i.Format("%d", index);
  k.Format("%.1f", back);
  // Tested on the unrounded angles, so 0.02 still gets three boxes although it prints as 0.0.
  if (std::fabs(front) > 0.001 || std::fabs(back) > 0.001)
    return {{f, RGB(0, 255, 0), RGB(0, 0, 0)}, {i, RGB(255, 0, 0), RGB(0, 0, 255)}, {k, RGB(0, 255, 0), RGB(0, 0, 0)}};
  return {{i, RGB(255, 0, 0), RGB(0, 100, 255)}};
}
