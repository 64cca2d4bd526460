/*
 * Answers projection, distance, containment, parallelism and crossing queries for linear entities,
 * first in the plane and then in space with the same structure. The distance chain runs from
 * paramOf through the clamping in closestPointTo to distanceTo and isOn, so a change to the
 * clamping reaches them all. Crossings solve for one parameter on each entity and then test both
 * with paramInBounds.
 */
#include "platform/cad/AcGeLinear.h"

#include <cmath>

const AcGeLine2d AcGeLine2d::kXAxis(AcGePoint2d(0, 0), AcGeVector2d(1, 0));
const AcGeLine2d AcGeLine2d::kYAxis(AcGePoint2d(0, 0), AcGeVector2d(0, 1));

namespace {
// A parameter is inside [lo, hi] when the point it names is within distTol of the range (len is |dir|).
bool inRange(double t, double len, bool lower, bool upper, double distTol) {
  // Parameters count multiples of the vector, so the distance tolerance is divided by its length:
  // 1e-10 on a vector of length 2 gives a slack of 5e-11. A zero-length vector gets none.
  double slack = len > 0.0 ? distTol / len : 0.0;
  if (lower && t < -slack) return false;
  if (upper && t > 1.0 + slack) return false;
  return true;
}
}  // namespace

double AcGeLinearEnt2d::paramOf(const AcGePoint2d& p) const {
  // Dividing by the squared length gives vector multiples, not distance: with vector (4,0), a
  // point 2 along it gives 0.5. A zero vector gives 0, which names the base point.
  double l2 = m_dir.lengthSqrd();
  return l2 > 0.0 ? (p - m_point).dotProduct(m_dir) / l2 : 0.0;
}

bool AcGeLinearEnt2d::paramInBounds(double t, const AcGeTol& tol) const {
  return inRange(t, m_dir.length(), m_kind != kLine, m_kind == kSegment, tol.equalPoint());
}

AcGePoint2d AcGeLinearEnt2d::closestPointTo(const AcGePoint2d& p, const AcGeTol&) const {
  double t = paramOf(p);
  if (m_kind != kLine && t < 0.0) t = 0.0;
  if (m_kind == kSegment && t > 1.0) t = 1.0;
  return evalPoint(t);
}

double AcGeLinearEnt2d::distanceTo(const AcGePoint2d& p, const AcGeTol& tol) const {
  return p.distanceTo(closestPointTo(p, tol));
}

bool AcGeLinearEnt2d::isOn(const AcGePoint2d& p, const AcGeTol& tol) const {
  return distanceTo(p, tol) < tol.equalPoint();
}

bool AcGeLinearEnt2d::isParallelTo(const AcGeLinearEnt2d& o, const AcGeTol& tol) const {
  return m_dir.isParallelTo(o.m_dir, tol);
}

bool AcGeLinearEnt2d::isPerpendicularTo(const AcGeLinearEnt2d& o, const AcGeTol& tol) const {
  return m_dir.isPerpendicularTo(o.m_dir, tol);
}

bool AcGeLinearEnt2d::isColinearTo(const AcGeLinearEnt2d& o, const AcGeTol& tol) const {
  if (!isParallelTo(o, tol)) return false;
  // Testing against the carrying line ignores the bounds of both, so disjoint segments on one line
  // count as colinear.
  AcGeLine2d l(m_point, m_dir);
  return l.isOn(o.m_point, tol);
}

bool AcGeLinearEnt2d::intersectWith(const AcGeLinearEnt2d& o, AcGePoint2d& pnt, const AcGeTol& tol) const {
  double den = m_dir.crossProduct(o.m_dir);
  double la = m_dir.length(), lb = o.m_dir.length();
  if (la == 0.0 || lb == 0.0) return false;
  // The quotient is the sine of the angle between the vectors, so their lengths do not affect the
  // test.
  if (std::fabs(den) / (la * lb) < tol.equalVector()) return false;  // parallel or coincident
  AcGeVector2d w = o.m_point - m_point;
  // Crossing m_point + t * m_dir = o.m_point + u * o.m_dir with either vector removes one unknown.
  // For (0,0) + t(2,0) and (1,-1) + u(0,2), den is 4 and w is (1,-1), so t = u = 0.5 and the point
  // is (1,0).
  double t = w.crossProduct(o.m_dir) / den;
  double u = w.crossProduct(m_dir) / den;
  if (!paramInBounds(t, tol) || !o.paramInBounds(u, tol)) return false;
  pnt = evalPoint(t);
  return true;
}

void AcGeLinearEnt2d::getLine(AcGeLine2d& line) const { line.set(m_point, m_dir); }

double AcGeLinearEnt3d::paramOf(const AcGePoint3d& p) const {
  double l2 = m_dir.lengthSqrd();
  return l2 > 0.0 ? (p - m_point).dotProduct(m_dir) / l2 : 0.0;
}

bool AcGeLinearEnt3d::paramInBounds(double t, const AcGeTol& tol) const {
  return inRange(t, m_dir.length(), m_kind != kLine, m_kind == kSegment, tol.equalPoint());
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& p, const AcGeTol&) const {
  double t = paramOf(p);
  if (m_kind != kLine && t < 0.0) t = 0.0;
  if (m_kind == kSegment && t > 1.0) t = 1.0;
  return evalPoint(t);
}

double AcGeLinearEnt3d::distanceTo(const AcGePoint3d& p, const AcGeTol& tol) const {
  return p.distanceTo(closestPointTo(p, tol));
}

bool AcGeLinearEnt3d::isOn(const AcGePoint3d& p, const AcGeTol& tol) const {
  return distanceTo(p, tol) < tol.equalPoint();
}

bool AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& o, const AcGeTol& tol) const {
  return m_dir.isParallelTo(o.m_dir, tol);
}

bool AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& o, const AcGeTol& tol) const {
  if (!isParallelTo(o, tol)) return false;
  return AcGeLine3d(m_point, m_dir).isOn(o.m_point, tol);
}

bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& o, AcGePoint3d& pnt, const AcGeTol& tol) const {
  // Closest points of the two carrying lines, then check they coincide and lie within bounds.
  AcGeVector3d d1 = m_dir, d2 = o.m_dir, r = m_point - o.m_point;
  double a = d1.dotProduct(d1), b = d1.dotProduct(d2), c = d2.dotProduct(d2);
  double d = d1.dotProduct(r), e = d2.dotProduct(r);
  if (a == 0.0 || c == 0.0) return false;
  if (d1.crossProduct(d2).length() / std::sqrt(a * c) < tol.equalVector()) return false;
  // den equals the squared length of the cross product, so the parallel test above keeps it away
  // from zero.
  double den = a * c - b * b;
  double t = (b * e - c * d) / den;
  double u = (a * e - b * d) / den;
  AcGePoint3d p1 = evalPoint(t), p2 = o.evalPoint(u);
  // Rounding grows with the size of the coordinates; allow for it beside the point tolerance.
  double slack = tol.equalPoint() + 1e-13 * (1.0 + p1.asVector().length());
  // Skew lines have distinct closest points and fail here; pnt is written only on success.
  if (p1.distanceTo(p2) >= slack) return false;
  if (!paramInBounds(t, tol) || !o.paramInBounds(u, tol)) return false;
  pnt = p1;
  return true;
}
