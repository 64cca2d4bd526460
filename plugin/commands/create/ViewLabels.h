// Picking feedback the picking commands paint on the drawing view's transient layer: text labels
// on filled boxes, and the conversions between drawing units and view pixels they share.
#pragma once
#include <vector>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/path/AcDbPath.h"

struct LabelBox {
  CString text;
  COLORREF textColour;
  COLORREF boxColour;
};

// The pixel of a drawing point in the current view.
CPoint WorldToPixel(double x, double y);
// The drawing distance between view pixels (0,0) and (dx,dy) at the current zoom.
double PixelSpanToWorld(int dx, int dy);
// Boxes of (text width + 1) x text height drawn left to right from the anchor, each with its text.
void DrawLabelBoxes(CDC& dc, CPoint anchor, const std::vector<LabelBox>& boxes);
// The label of sync point `index`: front angle, index and back angle in three boxes when either
// angle is above 0.001 in size, else the index alone.
std::vector<LabelBox> SynPointLabel(const tagAcDbPathSynPoint& point, int index);
