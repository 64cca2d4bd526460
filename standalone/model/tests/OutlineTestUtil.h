// Geometric checks of gear and rack outlines shared by the tests.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "standalone/model/AcGeToothOutline2d.h"

// The outline's curves form one closed loop: every end point meets exactly one end point of
// another curve (directions may differ) and a walk from the first curve visits every curve.
inline bool OutlineIsClosedLoop(CAcGeToothOutline2d& outline, double eps) {
  const int n = outline.GetCurveCount();
  if (n < 2) return false;
  std::vector<CAcGePoint2d> ends(2 * n);
  for (int i = 0; i < n; i++) {
    outline.GetCurveAt(i)->GetStartPoint(ends[2 * i]);
    outline.GetCurveAt(i)->GetEndPoint(ends[2 * i + 1]);
  }
  std::vector<int> mate(2 * n, -1);
  for (int a = 0; a < 2 * n; a++) {
    for (int b = 0; b < 2 * n; b++) {
      if (b / 2 == a / 2 || ends[a].DistanceTo(ends[b]) > eps) continue;
      if (mate[a] != -1) return false;  // three ends in one place
      mate[a] = b;
    }
    if (mate[a] == -1) return false;  // an open end
  }
  std::vector<bool> seen(n, false);
  int end = 1, visited = 0;
  for (int cur = 0; !seen[cur];) {
    seen[cur] = true;
    visited++;
    const int other = mate[end];
    cur = other / 2;
    end = (other % 2 == 0) ? other + 1 : other - 1;  // leave through the far end
  }
  return visited == n;
}

// Points of every curve at a few parameters, for range checks.
inline std::vector<CAcGePoint2d> SampleOutline(CAcGeToothOutline2d& outline, int perCurve) {
  std::vector<CAcGePoint2d> pts;
  for (int i = 0; i < outline.GetCurveCount(); i++) {
    CAcGeCurve2d* c = outline.GetCurveAt(i);
    double s = 0.0, e = 0.0;
    c->GetStartParam(s);
    c->GetEndParam(e);
    for (int j = 0; j <= perCurve; j++) {
      CAcGePoint2d p;
      if (c->GetPointAtParam(s + (e - s) * j / perCurve, p)) pts.push_back(p);
    }
  }
  return pts;
}

// Where the outline meets a curve, with points closer than eps merged.
inline std::vector<CAcGePoint2d> OutlineHits(CAcGeToothOutline2d& outline, CAcGeCurve2d& other, double eps) {
  std::vector<CAcGePoint2d> hits;
  for (int i = 0; i < outline.GetCurveCount(); i++) {
    CAcGePoint2dArray pts;
    outline.GetCurveAt(i)->IntersectWith(other, pts, AcGeDocTolerance());
    for (int k = 0; k < pts.GetSize(); k++) {
      bool dup = false;
      for (const CAcGePoint2d& h : hits) dup = dup || h.DistanceTo(pts[k]) < eps;
      if (!dup) hits.push_back(pts[k]);
    }
  }
  return hits;
}
