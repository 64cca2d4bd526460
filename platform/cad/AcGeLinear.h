// Straight geometry: infinite lines, rays and segments in the plane and in space.
// A linear entity is a point and a vector; points are point + t * vector. For a segment the
// vector runs from start to end (t in [0,1]); for a ray t >= 0; for a line t is unbounded.
#pragma once
#include "platform/cad/AcGe3d.h"

// Common base of the planar line, ray and segment, which differ in the kind tag passed to the
// protected constructor. There are no virtual functions; the shared queries read the tag to decide
// which ends to bound.
class AcGeLinearEnt2d {
 public:
  // A line has no bounded end, a ray is bounded at t = 0, and a segment at both 0 and 1.
  enum Kind { kLine, kRay, kSegment };

  // For a ray or segment this is the start; for a line it is just the point that has parameter 0.
  AcGePoint2d pointOnLine() const { return m_point; }
  // Unit direction.
  AcGeVector2d direction() const { return m_dir.normal(); }
  Kind kind() const { return m_kind; }
  // Parameters are not clamped, so a segment can be evaluated beyond its ends. From (1,1) with
  // vector (4,0), 0.25 gives (2,1) and 2 gives (9,1).
  AcGePoint2d evalPoint(double param) const { return m_point + m_dir * param; }
  // Parameter of the foot of the perpendicular from p (unbounded).
  double paramOf(const AcGePoint2d& p) const;
  // The projected parameter is clamped to the bounds, so the result can be an end point rather
  // than the foot of the perpendicular.
  AcGePoint2d closestPointTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  double distanceTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isOn(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGeLinearEnt2d& o, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeLinearEnt2d& o, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isColinearTo(const AcGeLinearEnt2d& o, const AcGeTol& tol = AcGeContext::gTol) const;
  // The single intersection point of two non-parallel linear entities within their bounds.
  bool intersectWith(const AcGeLinearEnt2d& o, AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
  // The infinite line that carries this entity.
  void getLine(class AcGeLine2d& line) const;
  // Whether a parameter lies within the bounds, allowing tol (as a distance) at the ends.
  bool paramInBounds(double t, const AcGeTol& tol = AcGeContext::gTol) const;

 protected:
  AcGeLinearEnt2d(Kind k, const AcGePoint2d& p, const AcGeVector2d& v) : m_point(p), m_dir(v), m_kind(k) {}
  AcGePoint2d m_point;
  // Kept at its given length, not normalised, because that length sets the parameter scale and,
  // for a segment, is the segment's length.
  AcGeVector2d m_dir;
  Kind m_kind;
};

// Unbounded line. Built from two points, it has p1 at parameter 0 and p2 at 1; built from a
// vector, one unit of parameter covers the vector's full length.
class AcGeLine2d : public AcGeLinearEnt2d {
 public:
  AcGeLine2d() : AcGeLinearEnt2d(kLine, AcGePoint2d::kOrigin, AcGeVector2d::kXAxis) {}
  AcGeLine2d(const AcGePoint2d& p, const AcGeVector2d& v) : AcGeLinearEnt2d(kLine, p, v) {}
  AcGeLine2d(const AcGePoint2d& p1, const AcGePoint2d& p2) : AcGeLinearEnt2d(kLine, p1, p2 - p1) {}
  // Replaces point and vector together; the kind stays as constructed.
  AcGeLine2d& set(const AcGePoint2d& p, const AcGeVector2d& v) { m_point = p; m_dir = v; return *this; }
  AcGeLine2d& set(const AcGePoint2d& p1, const AcGePoint2d& p2) { m_point = p1; m_dir = p2 - p1; return *this; }
  static const AcGeLine2d kXAxis;
  static const AcGeLine2d kYAxis;
};

// Bounded only at its start; a second point gives direction and parameter scale, not an end.
class AcGeRay2d : public AcGeLinearEnt2d {
 public:
  AcGeRay2d() : AcGeLinearEnt2d(kRay, AcGePoint2d::kOrigin, AcGeVector2d::kXAxis) {}
  AcGeRay2d(const AcGePoint2d& p, const AcGeVector2d& v) : AcGeLinearEnt2d(kRay, p, v) {}
  AcGeRay2d(const AcGePoint2d& p1, const AcGePoint2d& p2) : AcGeLinearEnt2d(kRay, p1, p2 - p1) {}
};

// Stores the start and the offset to the end, so the end is computed on request. Equal points give
// a zero vector, which makes every parameter name the start.
class AcGeLineSeg2d : public AcGeLinearEnt2d {
 public:
  AcGeLineSeg2d() : AcGeLinearEnt2d(kSegment, AcGePoint2d::kOrigin, AcGeVector2d::kXAxis) {}
  AcGeLineSeg2d(const AcGePoint2d& p1, const AcGePoint2d& p2) : AcGeLinearEnt2d(kSegment, p1, p2 - p1) {}
  AcGeLineSeg2d& set(const AcGePoint2d& p1, const AcGePoint2d& p2) { m_point = p1; m_dir = p2 - p1; return *this; }
  AcGePoint2d startPoint() const { return m_point; }
  AcGePoint2d endPoint() const { return m_point + m_dir; }
  AcGePoint2d midPoint() const { return m_point + m_dir * 0.5; }
  double length() const { return m_dir.length(); }
};

// Spatial counterpart with the same storage and bounds. Two lines in space can pass without
// meeting, so a crossing also needs a distance check.
class AcGeLinearEnt3d {
 public:
  enum Kind { kLine, kRay, kSegment };

  AcGePoint3d pointOnLine() const { return m_point; }
  AcGeVector3d direction() const { return m_dir.normal(); }
  Kind kind() const { return m_kind; }
  AcGePoint3d evalPoint(double param) const { return m_point + m_dir * param; }
  double paramOf(const AcGePoint3d& p) const;
  AcGePoint3d closestPointTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  double distanceTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGeLinearEnt3d& o, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isColinearTo(const AcGeLinearEnt3d& o, const AcGeTol& tol = AcGeContext::gTol) const;
  // The single point the two entities share (they must cross within tol.equalPoint()).
  bool intersectWith(const AcGeLinearEnt3d& o, AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
  bool paramInBounds(double t, const AcGeTol& tol = AcGeContext::gTol) const;

 protected:
  AcGeLinearEnt3d(Kind k, const AcGePoint3d& p, const AcGeVector3d& v) : m_point(p), m_dir(v), m_kind(k) {}
  AcGePoint3d m_point;
  AcGeVector3d m_dir;
  Kind m_kind;
};

class AcGeLine3d : public AcGeLinearEnt3d {
 public:
  AcGeLine3d() : AcGeLinearEnt3d(kLine, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis) {}
  AcGeLine3d(const AcGePoint3d& p, const AcGeVector3d& v) : AcGeLinearEnt3d(kLine, p, v) {}
  AcGeLine3d(const AcGePoint3d& p1, const AcGePoint3d& p2) : AcGeLinearEnt3d(kLine, p1, p2 - p1) {}
  AcGeLine3d& set(const AcGePoint3d& p, const AcGeVector3d& v) { m_point = p; m_dir = v; return *this; }
  AcGeLine3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2) { m_point = p1; m_dir = p2 - p1; return *this; }
};

// Bounded at parameter 0 only, and built from a point and a vector whose length is kept as the
// parameter scale.
class AcGeRay3d : public AcGeLinearEnt3d {
 public:
  AcGeRay3d() : AcGeLinearEnt3d(kRay, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis) {}
  AcGeRay3d(const AcGePoint3d& p, const AcGeVector3d& v) : AcGeLinearEnt3d(kRay, p, v) {}
};

// Moving the start with set() needs the end as well, since the stored vector is the difference of
// the two.
class AcGeLineSeg3d : public AcGeLinearEnt3d {
 public:
  AcGeLineSeg3d() : AcGeLinearEnt3d(kSegment, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis) {}
  AcGeLineSeg3d(const AcGePoint3d& p1, const AcGePoint3d& p2) : AcGeLinearEnt3d(kSegment, p1, p2 - p1) {}
  AcGeLineSeg3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2) { m_point = p1; m_dir = p2 - p1; return *this; }
  AcGePoint3d startPoint() const { return m_point; }
  AcGePoint3d endPoint() const { return m_point + m_dir; }
  AcGePoint3d midPoint() const { return m_point + m_dir * 0.5; }
  double length() const { return m_dir.length(); }
};
