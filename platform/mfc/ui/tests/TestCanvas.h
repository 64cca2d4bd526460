// A w x h bitmap filled with one colour and a DC on it, for tests that read drawn pixels.
#pragma once
#include "platform/mfc/mfc.h"

struct Canvas {
  CBitmap bm;
  CDC dc;
  Canvas(int w, int h, COLORREF fill) {
    bm.CreateCompatibleBitmap(nullptr, w, h);
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bm);
    dc.FillSolidRect(0, 0, w, h, fill);
  }
};
