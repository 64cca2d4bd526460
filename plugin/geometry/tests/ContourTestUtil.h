// Contour builders and the shared geometric check of offset results; geometry only, so the
// libraries above it use them too.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/geometry/GeLine2d.h"

namespace offtest {
constexpr double kPi = 3.14159265358979323846;

// One vertex of a contour outline: the point and the bulge of the segment that starts there.
struct Vtx {
  double x, y, bulge;
};

// Owns a contour list and deletes its elements.
struct Contour {
  CGeEnt2dList list;
  Contour() = default;
  Contour(const Contour&) = delete;
  ~Contour() { DeleteEntListAll(list); }
  int Count() const { return list.GetCount(); }
  CGeEnt2d* At(int i) {
    POSITION pos = list.GetHeadPosition();
    for (int k = 0; k < i; ++k) list.GetNext(pos);
    return list.GetAt(pos);
  }
  std::vector<CGeEnt2d*> Items() {
    std::vector<CGeEnt2d*> v;
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr) v.push_back(list.GetNext(pos));
    return v;
  }
};

inline CGeLine2d* NewLine(double x1, double y1, double x2, double y2, int id) {
  CGeLine2d* l = new CGeLine2d();
  l->SetPoints(x1, y1, x2, y2);
  l->m_nID = id;
  return l;
}

// The arc from P to Q with the given (non-zero) bulge.
inline CGeArc2d* NewBulgeArc(double px, double py, double qx, double qy, double bulge, int id) {
  const double c = std::hypot(qx - px, qy - py);
  const double sweep = 4.0 * std::atan(std::fabs(bulge));
  const double r = c / (2.0 * std::sin(sweep / 2));
  const double ux = (qx - px) / c, uy = (qy - py) / c;
  const double k = r * std::cos(sweep / 2);  // centre distance from the chord middle, signed below
  const double mx = (px + qx) / 2, my = (py + qy) / 2;
  // Counter-clockwise travel has its centre to the left of the chord.
  const double s = bulge > 0 ? 1.0 : -1.0;
  const double cx = mx - uy * k * s, cy = my + ux * k * s;
  CGeArc2d* a = new CGeArc2d();
  a->m_ptCenter.set(cx, cy);
  a->m_dRadius = r;
  const double ap = std::atan2(py - cy, px - cx), aq = std::atan2(qy - cy, qx - cx);
  a->m_bDir = bulge > 0 ? 1 : 0;
  double a1 = bulge > 0 ? ap : aq, a2 = bulge > 0 ? aq : ap;
  if (a2 < a1) a2 += 2 * kPi;
  a->m_dAngle1 = a1;
  a->m_dAngle2 = a2;
  a->m_nID = id;
  a->UpdateTangents();
  return a;
}

// Appends the outline's segments with ids 10000, 10100, ...; closed joins the last vertex to the
// first.
inline void Build(Contour& c, const std::vector<Vtx>& v, bool closed, int firstId = 10000) {
  const size_t n = v.size();
  const size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    const Vtx& p = v[i];
    const Vtx& q = v[(i + 1) % n];
    const int id = firstId + 100 * (int)i;
    if (p.bulge == 0.0) {
      c.list.AddTail(NewLine(p.x, p.y, q.x, q.y, id));
    } else {
      c.list.AddTail(NewBulgeArc(p.x, p.y, q.x, q.y, p.bulge, id));
    }
  }
}

inline void Clone(CGeEnt2dList& from, Contour& to) { AppendEntClones(from, to.list); }

// ---- independent geometry of the checks ----
struct Pt {
  double x, y;
};
inline Pt StartPt(CGeEnt2d* e) {
  Pt p;
  e->GetStartPoint(p.x, p.y);
  return p;
}
inline Pt EndPt(CGeEnt2d* e) {
  Pt p;
  e->GetEndPoint(p.x, p.y);
  return p;
}
inline double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Counter-clockwise angular range [a1, a2] of an arc, a2 - a1 in (0, 2pi].
inline void ArcRange(const CGeArc2d* a, double& a1, double& a2) {
  a1 = a->m_dAngle1;
  a2 = a->m_dAngle2;
  while (a2 < a1) a2 += 2 * kPi;
  while (a2 - a1 > 2 * kPi + 1e-9) a2 -= 2 * kPi;
}

inline double DistToElement(Pt p, CGeEnt2d* e) {
  if (const CGeArc2d* a = dynamic_cast<const CGeArc2d*>(e)) {
    double a1, a2;
    ArcRange(a, a1, a2);
    double th = std::atan2(p.y - a->m_ptCenter.y, p.x - a->m_ptCenter.x);
    while (th < a1) th += 2 * kPi;
    const double dc = std::hypot(p.x - a->m_ptCenter.x, p.y - a->m_ptCenter.y);
    if (th <= a2 + 1e-9) return std::fabs(dc - a->m_dRadius);
    Pt s{a->m_ptCenter.x + a->m_dRadius * std::cos(a1), a->m_ptCenter.y + a->m_dRadius * std::sin(a1)};
    Pt t{a->m_ptCenter.x + a->m_dRadius * std::cos(a2), a->m_ptCenter.y + a->m_dRadius * std::sin(a2)};
    return std::min(Dist(p, s), Dist(p, t));
  }
  Pt s = StartPt(e), t = EndPt(e);
  const double vx = t.x - s.x, vy = t.y - s.y, l2 = vx * vx + vy * vy;
  double u = l2 > 0 ? ((p.x - s.x) * vx + (p.y - s.y) * vy) / l2 : 0.0;
  u = std::clamp(u, 0.0, 1.0);
  return Dist(p, Pt{s.x + u * vx, s.y + u * vy});
}

inline double DistToContour(Pt p, const std::vector<CGeEnt2d*>& base) {
  double d = 1e300;
  for (CGeEnt2d* e : base) d = std::min(d, DistToElement(p, e));
  return d;
}

// Points along an element, ends included.
inline std::vector<Pt> Samples(CGeEnt2d* e, int n = 16) {
  std::vector<Pt> v;
  if (const CGeArc2d* a = dynamic_cast<const CGeArc2d*>(e)) {
    double a1, a2;
    ArcRange(a, a1, a2);
    for (int i = 0; i <= n; ++i) {
      const double t = a1 + (a2 - a1) * i / n;
      v.push_back(Pt{a->m_ptCenter.x + a->m_dRadius * std::cos(t), a->m_ptCenter.y + a->m_dRadius * std::sin(t)});
    }
    return v;
  }
  Pt s = StartPt(e), t = EndPt(e);
  for (int i = 0; i <= n; ++i) v.push_back(Pt{s.x + (t.x - s.x) * i / n, s.y + (t.y - s.y) * i / n});
  return v;
}

inline bool IsPlaceholder(CGeEnt2d* e) {
  return e->m_bOffsetFailed || e->m_bCollapsed || e->m_bIsPoint;
}

struct CheckOptions {
  double dMin = 0.0;  // smallest and largest offset of the base elements
  double dMax = 0.0;
  bool closed = true;    // the result must close
  double tol = 1e-4;     // distance tolerance
  double joinTol = 1e-3; // gap allowed between neighbours
  bool skipMovedArcs = false;  // arcs moved as corners keep their radius, not their distance
};

// Distance from a point to the carrier of an element: its infinite line or its full circle.
inline double DistToCarrier(Pt p, CGeEnt2d* e) {
  if (const CGeArc2d* a = dynamic_cast<const CGeArc2d*>(e))
    return std::fabs(std::hypot(p.x - a->m_ptCenter.x, p.y - a->m_ptCenter.y) - a->m_dRadius);
  Pt s = StartPt(e), t = EndPt(e);
  const double l = Dist(s, t);
  return std::fabs((t.x - s.x) * (p.y - s.y) - (t.y - s.y) * (p.x - s.x)) / l;
}

// The offset property of a result: every base element lies on the offset of its own original
// element (at the offset distance from that element's carrier), no point of any element comes
// nearer to the original contour than the offset (corner fills and guides lie outside it),
// neighbours join, and the result closes when the original did. Placeholders of failed or
// collapsed elements only have to join.
inline ::testing::AssertionResult CheckOffset(CGeEnt2dList& original, CGeEnt2dList& result, const CheckOptions& o) {
  std::vector<CGeEnt2d*> base;
  POSITION pos = original.GetHeadPosition();
  while (pos != nullptr) base.push_back(original.GetNext(pos));
  auto originalOf = [&](int id) -> CGeEnt2d* {
    for (CGeEnt2d* e : base)
      if (e->m_nID == id) return e;
    return nullptr;
  };
  std::vector<CGeEnt2d*> res;
  pos = result.GetHeadPosition();
  while (pos != nullptr) res.push_back(result.GetNext(pos));
  if (res.empty()) return ::testing::AssertionFailure() << "empty result";
  for (size_t i = 0; i < res.size(); ++i) {
    CGeEnt2d* e = res[i];
    if (i + 1 < res.size() || o.closed) {
      CGeEnt2d* n = res[(i + 1) % res.size()];
      const double gap = Dist(EndPt(e), StartPt(n));
      if (gap > o.joinTol)
        return ::testing::AssertionFailure() << "gap " << gap << " after element " << i << " (id " << e->m_nID << ")";
    }
    if (IsPlaceholder(e)) continue;
    const bool isBase = e->m_nID % 100 == 0;
    if (o.skipMovedArcs && e->m_nType == GE_KIND_ARC && isBase) continue;
    CGeEnt2d* own = isBase ? originalOf(e->m_nID) : nullptr;
    if (isBase && own == nullptr) return ::testing::AssertionFailure() << "no original element with id " << e->m_nID;
    for (const Pt& p : Samples(e)) {
      const double d = DistToContour(p, base);
      if (d < o.dMin - o.tol)
        return ::testing::AssertionFailure()
               << "element " << i << " (id " << e->m_nID << ") at (" << p.x << "," << p.y << ") is " << d
               << " from the original, nearer than " << o.dMin;
      if (own == nullptr) continue;
      const double dc = DistToCarrier(p, own);
      if (dc < o.dMin - o.tol || dc > o.dMax + o.tol)
        return ::testing::AssertionFailure()
               << "base element " << i << " (id " << e->m_nID << ") at (" << p.x << "," << p.y << ") is " << dc
               << " from its original's carrier, not within [" << o.dMin << ", " << o.dMax << "]";
    }
  }
  return ::testing::AssertionSuccess();
}

inline CheckOptions Single(double d, bool closed = true) {
  CheckOptions o;
  o.dMin = o.dMax = d;
  o.closed = closed;
  return o;
}
}  // namespace offtest
