// 4x4 affine transformation of points and vectors (column vectors: p' = M * p).
#pragma once
#include "platform/cad/AcGe3d.h"

class AcGeLine3d;

class AcGeMatrix3d {
 public:
  double entry[4][4];

  AcGeMatrix3d();  // identity
  static const AcGeMatrix3d kIdentity;

  AcGeMatrix3d& setToIdentity();
  AcGeMatrix3d& setToTranslation(const AcGeVector3d& v);
  AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                              const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToScaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  // Point reflection through a point.
  AcGeMatrix3d& setToMirroring(const AcGePoint3d& pnt);
  // Reflection in a plane.
  AcGeMatrix3d& setToMirroring(const AcGePlane& plane);
  // Reflection through a line (half turn about it).
  AcGeMatrix3d& setToMirroring(const AcGeLine3d& line);
  // Maps world coordinates to the system with this origin and axes.
  AcGeMatrix3d& setToWorldToAlign(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                  const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);
  // Maps the coordinate system (origin, axes) to the world.
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                               const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                      AcGeVector3d& zAxis) const;
  // Maps the first coordinate system onto the second.
  AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                   const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                   const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                   const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  // The object coordinate system of a plane with this normal (arbitrary-axis rule) to world.
  AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
  AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);

  static AcGeMatrix3d translation(const AcGeVector3d& v);
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                               const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d mirroring(const AcGePoint3d& pnt);
  static AcGeMatrix3d mirroring(const AcGePlane& plane);
  static AcGeMatrix3d mirroring(const AcGeLine3d& line);
  static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
  static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
  static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                    const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                    const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                    const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);

  AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
  AcGeMatrix3d& operator*=(const AcGeMatrix3d& m) { return postMultiplyBy(m); }
  AcGeMatrix3d& preMultiplyBy(const AcGeMatrix3d& left);    // this = left * this
  AcGeMatrix3d& postMultiplyBy(const AcGeMatrix3d& right);  // this = this * right
  AcGeMatrix3d& setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b);

  double det() const;
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
  // The inverse; a singular matrix gives the identity.
  AcGeMatrix3d inverse() const;
  AcGeMatrix3d& invert();
  AcGeMatrix3d& transposeIt();
  AcGeMatrix3d transpose() const;
  bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;
  bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m); }
  // True when the linear part keeps angles (rotation, reflection, uniform scale).
  bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // Uniform scale factor of the linear part (length of the transformed X axis).
  double scale() const;
  AcGeVector3d translation() const { return AcGeVector3d(entry[0][3], entry[1][3], entry[2][3]); }

  double operator()(int r, int c) const { return entry[r][c]; }
  double& operator()(int r, int c) { return entry[r][c]; }

  AcGePoint3d transformPoint(const AcGePoint3d& p) const;
  AcGeVector3d transformVector(const AcGeVector3d& v) const;
};

inline AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) { return m.transformPoint(p); }
inline AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) { return m.transformVector(v); }
