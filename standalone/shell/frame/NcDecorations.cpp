/*
 * Registers the frame's pictures under their ids and paints two decorations over the drawing: the
 * axes icon at the lower left and the scale bar at the lower right. The icon is loaded by id at
 * each Draw, so NcRegisterFrameBitmaps has to come first; if the load fails, nothing is drawn.
 * Both Draw methods place themselves from the client rectangle and put back the DC objects they
 * replace.
 */
#include "standalone/shell/frame/NcDecorations.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "standalone/model/NcViewport.h"
#include "standalone/shell/frame/res/NcPictures.h"

// For axes_icon this declares kNcPng_axes_icon and kNcPng_axes_icon_size, the names NC_ROW builds
// again below.
#define NC_PNG(name)                        \
  extern const unsigned char kNcPng_##name[]; \
  extern const size_t kNcPng_##name##_size;
NC_PNG(axes_icon)
NC_PNG(tip_bulb)
NC_PNG(pulse_table)
NC_PNG(explorer_close)
NC_PNG(bar_buttons)
#undef NC_PNG

void NcRegisterFrameBitmaps() {
  const struct {
    UINT id;
    const unsigned char* png;
    size_t size;
  } pictures[] = {
#define NC_ROW(id, name) {id, kNcPng_##name, kNcPng_##name##_size}
      NC_ROW(kNcBitmapAxesIcon, axes_icon),     NC_ROW(kNcBitmapTipHeading, tip_bulb),
      NC_ROW(kNcBitmapParamTable, pulse_table), NC_ROW(kNcBitmapExplorerClose, explorer_close),
      NC_ROW(kNcBitmapBarButtons, bar_buttons),
#undef NC_ROW
  };
  for (const auto& p : pictures) kes::ui::RegisterBitmapData(p.id, p.png, p.size);
  // The toolbar and menu images and the application icon are drawn from their steps.
  for (size_t i = 0; i < kNcPictureStripCount; ++i) kes::ui::RegisterPictureStrip(kNcPictureStrips[i]);
  kes::ui::RegisterPictureIcon(kNcAppIcon);
}

void CNcAxesIcon::Draw(CDC* pDC, const CRect& client) {
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(kNcBitmapAxesIcon)) return;
  BITMAP bm{};
  bitmap.GetBitmap(&bm);
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  CBitmap* old = mem.SelectObject(&bitmap);
  // Puts the bitmap's pixel (64, 64) 15 pixels from the left and bottom edges. The left is -49, so
  // the first 49 columns are clipped.
  pDC->BitBlt(15 - 64, client.bottom - 15 - 64, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
  mem.SelectObject(old);
}

// 75 pixels is half the bar's width of 150, so each end label gives the distance from the 0 in the
// middle.
CString CNcScaleBar::LengthLabel(const CNcViewport& viewport) {
  double half = 0;
  viewport.PixelsToWorld(75, half);
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", half);
  return text;
}

void CNcScaleBar::Draw(CDC* pDC, const CRect& client, const CNcViewport& viewport) {
  const int right = client.right, bottom = client.bottom;
  // In a client area of 800 x 600 the bar runs from x 630 to 780 and from y 580 to 585.
  const int left = right - 170, width = 150, top = bottom - 20, low = bottom - 15;
  // Seven fields, red first, cut at 1/10 .. 5/10 and 3/4 of the width.
  const int cuts[] = {0, width / 10, 2 * width / 10, 3 * width / 10, 4 * width / 10, 5 * width / 10, 3 * width / 4, width};
  // Whole-number division puts the cuts at 0, 15, 30, 45, 60, 75, 112 and 150, so the last two
  // fields are 37 and 38 wide.
  for (int i = 0; i + 1 < (int)std::size(cuts); ++i)
    pDC->FillSolidRect(left + cuts[i], top, cuts[i + 1] - cuts[i], low - top, i % 2 ? RGB(255, 255, 255) : RGB(255, 0, 0));

  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  CPen* oldPen = pDC->SelectObject(&blue);
  // The empty brush keeps Rectangle from painting over the coloured fields.
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  pDC->Rectangle(left, top, right - 20, low);
  // Rectangle leaves out its right edge, hence the -1: at width 800 the ticks stand at 630, 704
  // and 779, the last one on the frame line.
  const int ticks[] = {left, (left + right - 20) / 2 - 1, right - 20 - 1};
  for (int x : ticks) {
    pDC->MoveTo(x, top);
    pDC->LineTo(x, top - 5);
  }
  pDC->SelectObject(oldBrush);

  const CString length = LengthLabel(viewport);
  CFont font;
  font.CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
  CFont* oldFont = pDC->SelectObject(&font);
  COLORREF oldColor = pDC->SetTextColor(RGB(0, 255, 0));
  // The point given to TextOut is now the middle of the text's bottom edge, so each label sits
  // centred on its tick.
  UINT oldAlign = pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
  int oldMode = pDC->SetBkMode(TRANSPARENT);
  const char* labels[] = {(LPCTSTR)length, "0", (LPCTSTR)length};
  for (int i = 0; i < 3; ++i) pDC->TextOut(ticks[i], top - 5, labels[i], (int)std::strlen(labels[i]));
  pDC->SetBkMode(oldMode);
  pDC->SetTextAlign(oldAlign);
  pDC->SetTextColor(oldColor);
  // Font and pen leave the DC before their local objects are destroyed, since GDI objects must not
  // be deleted while selected.
  pDC->SelectObject(oldFont);
  pDC->SelectObject(oldPen);
}
