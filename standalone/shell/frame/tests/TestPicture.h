// A picture of w x h pixels with a DC on it, for tests that check drawing by its pixels.
#pragma once
#include <functional>

#include "platform/mfc/ui/ui.h"

struct TestPicture {
  CBitmap bitmap;
  CDC dc;
  TestPicture(int w, int h, COLORREF fill = RGB(0, 0, 0)) {
    bitmap.CreateCompatibleBitmap(nullptr, w, h);
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, fill);
  }
  // The pixels inside a rectangle that pass a test.
  int CountIf(const CRect& r, const std::function<bool(COLORREF)>& f) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += f(dc.GetPixel(x, y));
    return n;
  }
  // The pixels of one colour inside a rectangle, and those of any other.
  int Count(const CRect& r, COLORREF c) const { return CountIf(r, [c](COLORREF p) { return p == c; }); }
  int NotOf(const CRect& r, COLORREF c) const { return CountIf(r, [c](COLORREF p) { return p != c; }); }
};
