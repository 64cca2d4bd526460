// Geometric checks shared by the curve toolbox tests: distances from points to elements and
// chains, samples of host curves, and an owner that deletes a chain's elements.
#pragma once
#include <cmath>
#include <vector>

#include "plugin/curvetools/CurveHelper.h"

namespace curvetest {

constexpr double kPi = 3.14159265358979323846;

// Deletes the elements of a chain when the test ends.
struct ChainOwner {
  CCurveHelper::EntList list;
  ~ChainOwner() { CCurveHelper::DeleteEntList(list); }
};

// Deletes the curves and flags of a curve chain when the test ends.
struct CurvesOwner {
  CCurveHelper::CurveList curves;
  CCurveHelper::BoolPtrList flags;
  CCurveHelper::BoolArray array;
  ~CurvesOwner() {
    CCurveHelper::DeleteCurveList(curves);
    CCurveHelper::DeleteBoolList(flags);
  }
};

inline AcGePoint2d StartOf(CGeEnt2d* e) {
  double x, y;
  e->GetStartPoint(x, y);
  return AcGePoint2d(x, y);
}
inline AcGePoint2d EndOf(CGeEnt2d* e) {
  double x, y;
  e->GetEndPoint(x, y);
  return AcGePoint2d(x, y);
}

// Counter-clockwise sweep of an arc's stored angles, 0..2π.
inline double ArcSweep(const CGeArc2d* a) {
  double s = a->m_dAngle2 - a->m_dAngle1;
  while (s < 0.0) s += 2.0 * kPi;
  while (s > 2.0 * kPi) s -= 2.0 * kPi;
  return s;
}

// Distance from a point to the element as a point set (segment, arc range, circle).
inline double DistToEnt(CGeEnt2d* e, double x, double y) {
  if (e->m_nType == GE_KIND_LINE) {
    const AcGePoint2d s = StartOf(e), t = EndOf(e);
    const double vx = t.x - s.x, vy = t.y - s.y, l2 = vx * vx + vy * vy;
    double u = l2 > 0.0 ? ((x - s.x) * vx + (y - s.y) * vy) / l2 : 0.0;
    u = std::fmax(0.0, std::fmin(1.0, u));
    return std::hypot(x - (s.x + u * vx), y - (s.y + u * vy));
  }
  if (e->m_nType == GE_KIND_ARC) {
    const CGeArc2d* a = static_cast<const CGeArc2d*>(e);
    double th = std::atan2(y - a->m_ptCenter.y, x - a->m_ptCenter.x) - a->m_dAngle1;
    th = std::fmod(th, 2.0 * kPi);
    if (th < 0.0) th += 2.0 * kPi;
    if (th <= ArcSweep(a) + 1e-9)
      return std::fabs(std::hypot(x - a->m_ptCenter.x, y - a->m_ptCenter.y) - a->m_dRadius);
    const AcGePoint2d s = StartOf(e), t = EndOf(e);
    return std::fmin(std::hypot(x - s.x, y - s.y), std::hypot(x - t.x, y - t.y));
  }
  if (e->m_nType == GE_KIND_CIRCLE) {
    const CGeCircle2d* c = static_cast<const CGeCircle2d*>(e);
    return std::fabs(std::hypot(x - c->m_ptCenter.x, y - c->m_ptCenter.y) - c->m_dRadius);
  }
  return 1e300;
}

inline double DistToChain(const CCurveHelper::EntList& list, double x, double y) {
  double best = 1e300;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) best = std::fmin(best, DistToEnt(list.GetNext(pos), x, y));
  return best;
}

// n + 1 points evenly spaced in the curve's parameter.
inline std::vector<AcGePoint3d> SampleCurve(const AcDbCurve* c, int n) {
  double t0 = 0.0, t1 = 0.0;
  c->getStartParam(t0);
  c->getEndParam(t1);
  std::vector<AcGePoint3d> pts;
  for (int i = 0; i <= n; ++i) {
    AcGePoint3d p;
    c->getPointAtParam(t0 + (t1 - t0) * i / n, p);
    pts.push_back(p);
  }
  return pts;
}

inline double CurveLength(const AcDbCurve* c) {
  double t1 = 0.0, d = 0.0;
  c->getEndParam(t1);
  c->getDistAtParam(t1, d);
  return d;
}

inline double ChainLength(const CCurveHelper::EntList& list) {
  double sum = 0.0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e->m_nType == GE_KIND_CIRCLE)
      sum += 2.0 * kPi * static_cast<CGeCircle2d*>(e)->m_dRadius;
    else
      sum += std::fabs(e->GetLength());
  }
  return sum;
}

// Largest gap between one element's end and the next one's start.
inline double MaxJunctionGap(const CCurveHelper::EntList& list) {
  double gap = 0.0;
  CGeEnt2d* prev = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (prev != nullptr) gap = std::fmax(gap, EndOf(prev).distanceTo(StartOf(e)));
    prev = e;
  }
  return gap;
}

// A chain of lines through the points (closed back to the first when asked).
inline void Polygon(CCurveHelper::EntList& out, const std::vector<AcGePoint2d>& pts, bool close) {
  for (size_t i = 0; i + 1 < pts.size(); ++i) out.AddTail(CCurveHelper::NewLine2d(pts[i], pts[i + 1]));
  if (close) out.AddTail(CCurveHelper::NewLine2d(pts.back(), pts.front()));
}

// Signed area of the chain from points sampled along it (positive: counter-clockwise).
inline double SampledArea(const CCurveHelper::EntList& list) {
  std::vector<AcGePoint2d> pts;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = list.GetNext(pos);
    for (int i = 0; i < 32; ++i) {
      double x, y;
      e->GetPtAtParam(x, y, i / 32.0);
      pts.emplace_back(x, y);
    }
  }
  double a = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint2d& p = pts[i];
    const AcGePoint2d& q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2.0;
}

}  // namespace curvetest
