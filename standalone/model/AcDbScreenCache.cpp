#include "standalone/model/AcDbScreenCache.h"

#include "standalone/model/AcGeCurve2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcViewport.h"

AcDbClipBounds AcDbViewClipBounds(const CNcViewport& vp) {
  const RECT& r = vp.m_rcClient;
  return AcDbClipBounds{2 * r.left - r.right, 2 * r.right - r.left, 2 * r.top - r.bottom, 2 * r.bottom - r.top};
}

void CAcDbScreenCache::Clear() {
  for (POINT& p : m_pts) p = POINT{0, 0};
  for (INT& c : m_counts) c = 0;
  m_nRun = 0;
  m_nUsed = 0;
}

void CAcDbScreenCache::AppendSegment(const POINT& a, const POINT& b) {
  if (m_nRun >= kAcDbCacheRuns || m_nUsed + 2 > kAcDbCachePoints) return;
  m_pts[m_nUsed++] = a;
  m_pts[m_nUsed++] = b;
  m_counts[m_nRun] += 2;
}

void CAcDbScreenCache::EndRun() {
  if (m_nRun < kAcDbCacheRuns && m_counts[m_nRun] != 0) m_nRun++;
}

void CAcDbScreenCache::BuildSampled(CAcGeCurve2d& curve, const CNcViewport& vp) {
  Clear();
  double s = 0.0, e = 0.0;
  curve.GetStartParam(s);
  curve.GetEndParam(e);
  const AcDbClipBounds cb = AcDbViewClipBounds(vp);
  POINT prev{0, 0};
  for (int j = 0; j < kAcDbCacheSamples; j++) {
    CAcGePoint2d p;
    curve.GetPointAtParam(j * 0.02 * (e - s), p);
    POINT cur;
    vp.WorldToScreen(p, cur);
    if (j >= 1) {
      POINT a = prev, b = cur;
      if (ClipScreenSegment(cb.xMin, cb.xMax, cb.yMin, cb.yMax, a, b))
        AppendSegment(a, b);
      else
        EndRun();
    }
    prev = cur;
  }
}

void CAcDbScreenCache::Offset(int dx, int dy) {
  for (int i = 0; i < m_nUsed; i++) {
    m_pts[i].x += dx;
    m_pts[i].y += dy;
  }
}

int CAcDbScreenCache::RunCount() const {
  int n = 0;
  while (n < kAcDbCacheRuns && m_counts[n] != 0) n++;
  return n;
}

const POINT* CAcDbScreenCache::GetRunPoints(int run) const {
  int off = 0;
  for (int i = 0; i < run; i++) off += m_counts[i];
  return m_pts + off;
}

void CAcDbScreenCache::Draw(CDC* pDC, BOOL bWhiteLastPixel) const {
  if (pDC == nullptr) return;
  int off = 0;
  for (int i = 0; i < kAcDbCacheRuns && m_counts[i] != 0; i++) {
    const int n = m_counts[i];
    if (off + n > kAcDbCachePoints) break;
    pDC->Polyline(m_pts + off, n);
    if (bWhiteLastPixel) pDC->SetPixel(m_pts[off + n - 1].x, m_pts[off + n - 1].y, RGB(255, 255, 255));
    off += n;
  }
}
