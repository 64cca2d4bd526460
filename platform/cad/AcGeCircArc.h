// Circular arcs in the plane and in space. The parameter of a point is its angle, measured from
// the reference vector in the arc's own direction of travel (counter-clockwise about the normal,
// or clockwise for a clockwise planar arc), running from startAng() to endAng().
#pragma once
#include "platform/cad/AcGeLinear.h"

class AcGeCircArc2d {
 public:
  AcGeCircArc2d() = default;
  // A full circle.
  AcGeCircArc2d(const AcGePoint2d& center, double radius);
  AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAng, double endAng,
                const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
  // The arc through three points (from startPoint via pnt to endPoint).
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& pnt, const AcGePoint2d& endPoint);
  // The arc from startPoint to endPoint with a polyline bulge (tan of a quarter of the
  // included angle, negative for clockwise). A zero bulge gives a degenerate arc (radius 0).
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge, bool bulgeFlag = true);

  AcGeCircArc2d& set(const AcGePoint2d& center, double radius, double startAng, double endAng,
                     const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& pnt, const AcGePoint2d& endPoint);

  AcGePoint2d center() const { return m_center; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  bool isClockWise() const { return m_clockWise; }
  AcGeVector2d refVec() const { return m_refVec; }
  AcGePoint2d startPoint() const { return evalPoint(m_startAng); }
  AcGePoint2d endPoint() const { return evalPoint(m_endAng); }
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  double length() const { return m_radius * (m_endAng - m_startAng); }
  AcGeCircArc2d& setCenter(const AcGePoint2d& c) { m_center = c; return *this; }
  AcGeCircArc2d& setRadius(double r) { m_radius = r; return *this; }
  AcGeCircArc2d& setAngles(double startAng, double endAng);
  AcGeCircArc2d& setRefVec(const AcGeVector2d& v) { m_refVec = v.normal(); return *this; }

  AcGePoint2d evalPoint(double param) const;
  // Unit tangent in the direction of travel at a parameter.
  AcGeVector2d tangentAt(double param) const;
  // Parameter of the point's projection on the circle, within [startAng, startAng + 2pi).
  double paramOf(const AcGePoint2d& p) const;
  bool isOn(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  // True when the parameter (an angle) lies in the arc's sweep.
  bool isInSweep(double param, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGePoint2d closestPointTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;

  bool intersectWith(const AcGeLinearEnt2d& line, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;
  bool intersectWith(const AcGeCircArc2d& arc, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;

 private:
  // Angle of a direction from the reference vector in the arc's sense, in [0, 2pi).
  double angleOf(const AcGeVector2d& v) const;

  AcGePoint2d m_center;
  double m_radius = 0.0;
  double m_startAng = 0.0;
  double m_endAng = AcGe::kTwoPi;
  AcGeVector2d m_refVec = AcGeVector2d::kXAxis;
  bool m_clockWise = false;
};

class AcGeCircArc3d {
 public:
  AcGeCircArc3d() = default;
  AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                double radius, double startAng, double endAng);
  AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint);

  AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                     double radius, double startAng, double endAng);

  AcGePoint3d center() const { return m_center; }
  AcGeVector3d normal() const { return m_normal; }
  AcGeVector3d refVec() const { return m_refVec; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  AcGePoint3d startPoint() const { return evalPoint(m_startAng); }
  AcGePoint3d endPoint() const { return evalPoint(m_endAng); }
  double length() const { return m_radius * (m_endAng - m_startAng); }
  AcGePlane plane() const { return AcGePlane(m_center, m_normal); }

  AcGePoint3d evalPoint(double param) const;
  double paramOf(const AcGePoint3d& p) const;
  bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isInSweep(double param, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGePoint3d closestPointTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  // The arc in its own plane coordinates (reference vector along X, normal along Z).
  AcGeCircArc2d toPlanar() const;
  AcGePoint3d fromPlanar(const AcGePoint2d& p) const;
  AcGePoint2d toPlanar(const AcGePoint3d& p) const;

  // Intersections with a coplanar line, or the crossing of a line through the arc's plane.
  bool intersectWith(const AcGeLinearEnt3d& line, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;
  // Intersections with a coplanar arc.
  bool intersectWith(const AcGeCircArc3d& arc, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;

 private:
  AcGeVector3d yAxis() const { return m_normal.crossProduct(m_refVec); }

  AcGePoint3d m_center;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  AcGeVector3d m_refVec = AcGeVector3d::kXAxis;
  double m_radius = 0.0;
  double m_startAng = 0.0;
  double m_endAng = AcGe::kTwoPi;
};
