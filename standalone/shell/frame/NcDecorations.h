// The view's decorations: the coordinate-axes icon in the lower-left corner and the scale bar in
// the lower-right corner, drawn by the view's paint after the black background.
#pragma once
#include "platform/mfc/ui/ui.h"

class CNcViewport;

// Bitmap ids of the frame's pictures.
constexpr UINT kNcBitmapAxesIcon = 139;
constexpr UINT kNcBitmapTipHeading = 134;
constexpr UINT kNcBitmapParamTable = 188;
constexpr UINT kNcBitmapMenuArc = 135, kNcBitmapMenuCircle = 136, kNcBitmapMenuLine = 137;
constexpr UINT kNcBitmapExplorerClose = 132;  // 18 x 15 on magenta
constexpr UINT kNcBitmapBarButtons = 140;     // nine 10 x 10 on white
// Registers the pictures above (compiled into the program) for CBitmap::LoadBitmap, with the
// toolbar images (bitmaps of the toolbar resources' ids), the menu images and the application
// icon (res/NcPictures).
void NcRegisterFrameBitmaps();

class CNcAxesIcon {
public:
  // The icon centred on (15, bottom - 15): only its upper-right quarter lies in the view.
  // Nothing when bitmap 139 cannot be loaded.
  void Draw(CDC* pDC, const CRect& client);
};

class CNcScaleBar {
public:
  // The bar of 150 x 5 pixels ending 20 pixels from the right and the bottom, its three ticks and
  // labels: the world length of 75 pixels at both ends, "0" in the middle.
  void Draw(CDC* pDC, const CRect& client, const CNcViewport& viewport);
  // The outer labels' text: the world length of 75 pixels with three decimals.
  static CString LengthLabel(const CNcViewport& viewport);
};
