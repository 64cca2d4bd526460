// Screen geometry of the sampled curve entities: up to 32 polylines ("runs") in 100 screen
// points, built from 51 curve samples clipped against three times the view.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/mfc/mfc.h"

class CAcGeCurve2d;
class CNcViewport;
class CAcGePoint2d;

constexpr int kAcDbCachePoints = 100;
constexpr int kAcDbCacheRuns = 32;
// Samples of the cached curves: t = j * 0.02 * (end - start), j = 0..50.
constexpr int kAcDbCacheSamples = 51;

// The clip rectangle: the view enlarged by its own width and height on every side.
struct AcDbClipBounds {
  int xMin, xMax, yMin, yMax;
};
AcDbClipBounds AcDbViewClipBounds(const CNcViewport& vp);

// The points live in a heap buffer sized to what the last build kept (none while nothing of the
// curve is on screen), so the entities that hold a cache stay small.
class CAcDbScreenCache {
public:
  CAcDbScreenCache() = default;
  CAcDbScreenCache(const CAcDbScreenCache& o) { *this = o; }
  CAcDbScreenCache& operator=(const CAcDbScreenCache& o);
  void Clear();
  // The 51-sample build of the arc, circle and parametric entities.
  void BuildSampled(CAcGeCurve2d& curve, const CNcViewport& vp);
  // The same for an arc or circle of that centre and radius: one wholly beyond the clip rectangle
  // keeps nothing without being sampled (every chord would be clipped away).
  void BuildSampledRound(CAcGeCurve2d& curve, const CAcGePoint2d& centre, double radius, const CNcViewport& vp);
  void Offset(int dx, int dy);
  // Polyline per run with the selected pen; the run's last pixel set white when asked (Polyline
  // leaves it out).
  void Draw(CDC* pDC, BOOL bWhiteLastPixel) const;
  int RunCount() const { return m_nRuns; }
  int GetRunLength(int run) const { return m_counts[run]; }
  const POINT* GetRunPoints(int run) const;

private:
  std::unique_ptr<POINT[]> m_pts;
  uint8_t m_counts[kAcDbCacheRuns] = {};  // points per run, at most kAcDbCachePoints
  uint8_t m_nRuns = 0;
  uint8_t m_nUsed = 0;      // points used by all runs
  uint8_t m_nCapacity = 0;  // points the buffer holds
};
static_assert(kAcDbCachePoints <= 255, "run lengths and point counts are kept in bytes");
