#include "standalone/model/AcDbScreenCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "standalone/model/AcGeCurve2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcViewport.h"

AcDbClipBounds AcDbViewClipBounds(const CNcViewport& vp) {
  const RECT& r = vp.m_rcClient;
  return AcDbClipBounds{2 * r.left - r.right, 2 * r.right - r.left, 2 * r.top - r.bottom, 2 * r.bottom - r.top};
}

namespace {
// A build in progress: up to kAcDbCacheRuns polylines in kAcDbCachePoints points.
struct SampledRuns {
  POINT pts[kAcDbCachePoints];
  int counts[kAcDbCacheRuns] = {};
  int run = 0;   // current run
  int used = 0;  // points used by all runs

  // Appends a visible clipped segment to the current run.
  void AppendSegment(const POINT& a, const POINT& b) {
    if (run >= kAcDbCacheRuns || used + 2 > kAcDbCachePoints) return;
    pts[used++] = a;
    pts[used++] = b;
    counts[run] += 2;
  }
  // Ends the current run when it holds points.
  void EndRun() {
    if (run < kAcDbCacheRuns && counts[run] != 0) run++;
  }
};
}  // namespace

CAcDbScreenCache& CAcDbScreenCache::operator=(const CAcDbScreenCache& o) {
  if (this == &o) return *this;
  if (o.m_nUsed > m_nCapacity) {
    m_pts.reset(new POINT[o.m_nUsed]);
    m_nCapacity = o.m_nUsed;
  }
  if (o.m_nUsed > 0) std::copy(o.m_pts.get(), o.m_pts.get() + o.m_nUsed, m_pts.get());
  std::copy(std::begin(o.m_counts), std::end(o.m_counts), m_counts);
  m_nRuns = o.m_nRuns;
  m_nUsed = o.m_nUsed;
  return *this;
}

void CAcDbScreenCache::Clear() {
  m_pts.reset();
  std::fill(std::begin(m_counts), std::end(m_counts), 0);
  m_nRuns = m_nUsed = m_nCapacity = 0;
}

void CAcDbScreenCache::BuildSampled(CAcGeCurve2d& curve, const CNcViewport& vp) {
  SampledRuns build;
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
        build.AppendSegment(a, b);
      else
        build.EndRun();
    }
    prev = cur;
  }
  // The buffer is kept when the new points fit, else made to the size they need.
  if (build.used > m_nCapacity) {
    m_pts.reset(new POINT[build.used]);
    m_nCapacity = static_cast<uint8_t>(build.used);
  }
  if (build.used > 0) std::copy(build.pts, build.pts + build.used, m_pts.get());
  int runs = 0;
  for (int i = 0; i < kAcDbCacheRuns; i++) {
    m_counts[i] = static_cast<uint8_t>(build.counts[i]);
    if (build.counts[i] != 0 && runs == i) runs++;
  }
  m_nRuns = static_cast<uint8_t>(runs);
  m_nUsed = static_cast<uint8_t>(build.used);
}

void CAcDbScreenCache::BuildSampledRound(CAcGeCurve2d& curve, const CAcGePoint2d& centre, double radius,
                                         const CNcViewport& vp) {
  const double r = std::fabs(radius);
  if (std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(r)) {
    // Every sample is centre + r (cos, sin), so its pixel lies between the pixels of the disc's
    // box corners (the rounded transform keeps order). A box wholly beyond one side of the clip
    // rectangle puts every sample there: the clipping would reject every chord.
    POINT a, b;
    vp.WorldToScreen(CAcGePoint2d(centre.x - r, centre.y - r), a);
    vp.WorldToScreen(CAcGePoint2d(centre.x + r, centre.y + r), b);
    const AcDbClipBounds cb = AcDbViewClipBounds(vp);
    if (std::max(a.x, b.x) < cb.xMin || std::min(a.x, b.x) > cb.xMax || std::max(a.y, b.y) < cb.yMin ||
        std::min(a.y, b.y) > cb.yMax) {
      // What a build keeping no point leaves: no runs, the buffer kept for the next build.
      std::fill(std::begin(m_counts), std::end(m_counts), 0);
      m_nRuns = m_nUsed = 0;
      return;
    }
  }
  BuildSampled(curve, vp);
}

void CAcDbScreenCache::Offset(int dx, int dy) {
  for (int i = 0; i < m_nUsed; i++) {
    m_pts[i].x += dx;
    m_pts[i].y += dy;
  }
}

const POINT* CAcDbScreenCache::GetRunPoints(int run) const {
  int off = 0;
  for (int i = 0; i < run; i++) off += m_counts[i];
  return m_pts.get() + off;
}

void CAcDbScreenCache::Draw(CDC* pDC, BOOL bWhiteLastPixel) const {
  if (pDC == nullptr) return;
  int off = 0;
  for (int i = 0; i < m_nRuns; i++) {
    const int n = m_counts[i];
    pDC->Polyline(m_pts.get() + off, n);
    if (bWhiteLastPixel) pDC->SetPixel(m_pts[off + n - 1].x, m_pts[off + n - 1].y, RGB(255, 255, 255));
    off += n;
  }
}
