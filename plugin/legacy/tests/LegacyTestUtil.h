// Small helpers of the legacy builder's tests: entity makers, a list that frees its entities,
// and the geometric checks (on an entity, continuity, tangency).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/EntPline2d.h"

namespace legtest {

struct EntOwner {
  CEntList list;
  EntOwner() = default;
  EntOwner(const EntOwner&) = delete;
  ~EntOwner() { legacy::DeleteEntList(list); }
  int Count() const { return list.GetCount(); }
  CEntity* At(int i) const { return list.GetAt(list.FindIndex(i)); }
};

inline CEntLine2d* Line(double x1, double y1, double x2, double y2) { return new CEntLine2d(x1, y1, x2, y2); }

// An arc about the centre with a radius, from one angle to another (degrees), its direction
// code, stored radius and tangents filled in.
inline CEntArc2d* Arc(CPoint2d c, double r, double fromDeg, double toDeg, int dir) {
  const double a = fromDeg * M_PI / 180, b = toDeg * M_PI / 180;
  auto* arc = new CEntArc2d(c, {c.x + r * std::cos(a), c.y + r * std::sin(a)}, {c.x + r * std::cos(b), c.y + r * std::sin(b)});
  arc->m_nDir = dir;
  arc->m_doRadius = r;
  arc->CalcAngles();
  arc->CalcStartTangent();
  arc->CalcEndTangent();
  return arc;
}

inline CPoint2d StartOf(const CEntity* e) { return legacy::StartPointOf(e); }
inline CPoint2d EndOf(const CEntity* e) { return legacy::EndPointOf(e); }

// A closed polygon of lines through the points, in order.
inline void Polygon(CEntList& list, std::initializer_list<CPoint2d> pts) {
  std::vector<CPoint2d> v(pts);
  for (size_t i = 0; i < v.size(); ++i) {
    const CPoint2d &a = v[i], &b = v[(i + 1) % v.size()];
    list.AddTail(new CEntLine2d(a, b));
  }
}

// Distance from a point to the segment a-b.
inline double DistToSegment(const CPoint2d& p, const CPoint2d& a, const CPoint2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return p.DistanceTo({a.x + t * dx, a.y + t * dy});
}
// Distance from a point to the infinite line through a along d.
inline double DistToLine(const CPoint2d& p, const CPoint2d& a, const CVector2d& d) {
  return std::fabs((p.x - a.x) * d.y - (p.y - a.y) * d.x) / d.Length();
}

// The largest gap between one element's end and the next one's start (and the last's end and
// the first's start when closed).
inline double MaxGap(const CEntList& list, bool closed) {
  double gap = 0;
  CEntity* prev = nullptr;
  CEntity* first = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CEntity* e = list.GetNext(pos);
    if (prev) gap = std::max(gap, EndOf(prev).DistanceTo(StartOf(e)));
    else first = e;
    prev = e;
  }
  if (closed && prev) gap = std::max(gap, EndOf(prev).DistanceTo(StartOf(first)));
  return gap;
}

// Unit direction of travel at the start / end of a line or an arc, worked out from its points.
inline CVector2d TrueStartDir(const CEntity* e) {
  if (e->m_nType == ENT_LINE) {
    auto* l = static_cast<const CEntLine2d*>(e);
    return (l->m_ptEnd - l->m_ptStart).Unit();
  }
  auto* a = static_cast<const CEntArc2d*>(e);
  const CVector2d r = a->m_ptStart - a->m_ptCenter;
  return (a->m_nDir == ARC_CCW ? r.TurnedLeft() : r.TurnedRight()).Unit();
}
inline CVector2d TrueEndDir(const CEntity* e) {
  if (e->m_nType == ENT_LINE) return TrueStartDir(e);
  auto* a = static_cast<const CEntArc2d*>(e);
  const CVector2d r = a->m_ptEnd - a->m_ptCenter;
  return (a->m_nDir == ARC_CCW ? r.TurnedLeft() : r.TurnedRight()).Unit();
}
// Angle between two unit directions, 0 when they agree.
inline double DirGap(const CVector2d& a, const CVector2d& b) {
  return std::atan2(std::fabs(a.x * b.y - a.y * b.x), a.x * b.x + a.y * b.y);
}

// An arc's end points lie on its circle.
inline double ArcRadiusError(const CEntArc2d& a) {
  return std::max(std::fabs(a.m_ptStart.DistanceTo(a.m_ptCenter) - a.m_doRadius),
                  std::fabs(a.m_ptEnd.DistanceTo(a.m_ptCenter) - a.m_doRadius));
}

}  // namespace legtest
