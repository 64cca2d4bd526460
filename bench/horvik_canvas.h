// A 1200 x 900 picture in memory that a Horvik viewport paints into, fitted to the extents given,
// for the display benchmarks.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/NcViewport.h"

class BenchCanvas {
public:
  BenchCanvas(CNcViewport& vp, double maxX, double minX, double maxY, double minY) : m_vp(vp) {
    m_dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateCompatibleBitmap(&m_dc, 1200, 900);
    m_old = m_dc.SelectObject(&m_bitmap);
    m_vp.OnSize(RECT{0, 0, 1200, 900});
    m_vp.ZoomAll(maxX, minX, maxY, minY);
    m_vp.SetDC(&m_dc);
  }
  ~BenchCanvas() {
    m_vp.SetDC(nullptr);
    m_dc.SelectObject(m_old);
  }
  BenchCanvas(const BenchCanvas&) = delete;
  BenchCanvas& operator=(const BenchCanvas&) = delete;

private:
  CNcViewport& m_vp;
  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_old = nullptr;
};
