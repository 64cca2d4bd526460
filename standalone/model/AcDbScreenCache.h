// Screen geometry of the sampled curve entities: up to 32 polylines ("runs") in 100 screen
// points, built from 51 curve samples clipped against three times the view.
#pragma once
#include "platform/mfc/mfc.h"

class CAcGeCurve2d;
class CNcViewport;

constexpr int kAcDbCachePoints = 100;
constexpr int kAcDbCacheRuns = 32;
// Samples of the cached curves: t = j * 0.02 * (end - start), j = 0..50.
constexpr int kAcDbCacheSamples = 51;

// The clip rectangle: the view enlarged by its own width and height on every side.
struct AcDbClipBounds {
  int xMin, xMax, yMin, yMax;
};
AcDbClipBounds AcDbViewClipBounds(const CNcViewport& vp);

class CAcDbScreenCache {
public:
  CAcDbScreenCache() { Clear(); }
  void Clear();
  // The 51-sample build of the arc, circle and parametric entities.
  void BuildSampled(CAcGeCurve2d& curve, const CNcViewport& vp);
  // Appends a visible clipped segment to the current run.
  void AppendSegment(const POINT& a, const POINT& b);
  // Ends the current run when it holds points.
  void EndRun();
  void Offset(int dx, int dy);
  // Polyline per run with the selected pen; the run's last pixel set white when asked (Polyline
  // leaves it out).
  void Draw(CDC* pDC, BOOL bWhiteLastPixel) const;
  int RunCount() const;
  int GetRunLength(int run) const { return m_counts[run]; }
  const POINT* GetRunPoints(int run) const;

  POINT m_pts[kAcDbCachePoints];
  INT m_counts[kAcDbCacheRuns];

private:
  int m_nRun;   // current run
  int m_nUsed;  // points used by all runs
};
