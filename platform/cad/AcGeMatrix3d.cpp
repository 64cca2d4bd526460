/*
 * Builds, combines, inverts and applies 4x4 transformations. The setters overwrite the whole
 * matrix and return it, and the static factories run them on a temporary. Axes sit in the first
 * three columns and translation in the fourth, a layout shared by the setters, getCoordSystem, the
 * scale tests and the point transform. In a product the right factor acts first. Determinant and
 * inverse share one elimination routine, invert4.
 */
#include "platform/cad/AcGeMatrix3d.h"

#include <cmath>
#include <utility>

#include "platform/cad/AcGeLinear.h"

const AcGeMatrix3d AcGeMatrix3d::kIdentity;

AcGeMatrix3d::AcGeMatrix3d() { setToIdentity(); }

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
  setToIdentity();
  entry[0][3] = v.x; entry[1][3] = v.y; entry[2][3] = v.z;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  // Starting from the identity fills the bottom row and makes it the result when the axis has zero
  // length.
  setToIdentity();
  AcGeVector3d u = axis.normal();
  if (u.isZeroLength()) return *this;
  double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  // Axis-angle rotation matrix, which needs the unit axis u. A quarter turn about Z has c = 0, s =
  // 1, t = 1, so X goes to Y; about center (1,0,0) the translation is then (1,0,0) - (0,1,0) =
  // (1,-1,0).
  double R[3][3] = {
      {t * u.x * u.x + c, t * u.x * u.y - s * u.z, t * u.x * u.z + s * u.y},
      {t * u.x * u.y + s * u.z, t * u.y * u.y + c, t * u.y * u.z - s * u.x},
      {t * u.x * u.z - s * u.y, t * u.y * u.z + s * u.x, t * u.z * u.z + c}};
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 3; ++k) entry[r][k] = R[r][k];
    // center - R * center
    entry[r][3] = center[r] - (R[r][0] * center.x + R[r][1] * center.y + R[r][2] * center.z);
  }
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double scale, const AcGePoint3d& center) {
  setToIdentity();
  for (int r = 0; r < 3; ++r) {
    entry[r][r] = scale;
    // Keeps center fixed: scale 2 about x = 3 stores -3, and 2 * 3 - 3 is 3 again.
    entry[r][3] = center[r] * (1.0 - scale);
  }
  return *this;
}

// Scaling by -1 negates all three axes, so handedness is reversed.
AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& pnt) { return setToScaling(-1.0, pnt); }

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane) {
  setToIdentity();
  AcGeVector3d n = plane.normal();
  AcGePoint3d o = plane.pointOnPlane();
  // d is the plane's offset along n, and the formula relies on n having unit length. For the plane
  // z = 5 the Z row gets -1 with translation 10, so z = 7 maps to 3.
  double d = o.asVector().dotProduct(n);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) entry[r][c] = (r == c ? 1.0 : 0.0) - 2.0 * n[r] * n[c];
    entry[r][3] = 2.0 * d * n[r];
  }
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d& line) {
  // A half turn is a rotation, so unlike the other two mirrorings it keeps handedness.
  return setToRotation(AcGe::kPi, line.direction(), line.pointOnLine());
}

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
  setToIdentity();
  for (int r = 0; r < 3; ++r) {
    // Axes are stored as given, without normalising or checking for right angles, so scaled or
    // skewed axes yield a scaled or skewed mapping.
    entry[r][0] = xAxis[r];
    entry[r][1] = yAxis[r];
    entry[r][2] = zAxis[r];
    entry[r][3] = origin[r];
  }
  return *this;
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
  for (int r = 0; r < 3; ++r) {
    xAxis[r] = entry[r][0];
    yAxis[r] = entry[r][1];
    zAxis[r] = entry[r][2];
    origin[r] = entry[r][3];
  }
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToAlign(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                              const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
  setCoordSystem(origin, xAxis, yAxis, zAxis);
  // A full inverse rather than a transpose, so the axes need not be orthonormal; axes found
  // singular end up as the identity.
  return invert();
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
  AcGeMatrix3d from, to;
  from.setToWorldToAlign(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
  // from is the right factor, so points first go into source coordinates and are then placed by
  // the target system.
  return setToProduct(to, from);
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) {
  AcGeVector3d n = normal.normal();
  AcGeVector3d ax = n.perpVector();
  AcGeVector3d ay = n.crossProduct(ax).normalize();
  return setCoordSystem(AcGePoint3d::kOrigin, ax, ay, n);
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
  setToPlaneToWorld(normal);
  // Transposing would move a translation into the bottom row, so this shortcut holds only while
  // setToPlaneToWorld uses the world origin.
  return transposeIt();  // orthonormal without translation
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) { return AcGeMatrix3d().setToTranslation(v); }
AcGeMatrix3d AcGeMatrix3d::rotation(double a, const AcGeVector3d& axis, const AcGePoint3d& c) {
  return AcGeMatrix3d().setToRotation(a, axis, c);
}
AcGeMatrix3d AcGeMatrix3d::scaling(double s, const AcGePoint3d& c) { return AcGeMatrix3d().setToScaling(s, c); }
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& p) { return AcGeMatrix3d().setToMirroring(p); }
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& p) { return AcGeMatrix3d().setToMirroring(p); }
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLine3d& l) { return AcGeMatrix3d().setToMirroring(l); }
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& n) { return AcGeMatrix3d().setToPlaneToWorld(n); }
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& n) { return AcGeMatrix3d().setToWorldToPlane(n); }
AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fo, const AcGeVector3d& fx, const AcGeVector3d& fy,
                                         const AcGeVector3d& fz, const AcGePoint3d& to, const AcGeVector3d& tx,
                                         const AcGeVector3d& ty, const AcGeVector3d& tz) {
  return AcGeMatrix3d().setToAlignCoordSys(fo, fx, fy, fz, to, tx, ty, tz);
}

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
  AcGeMatrix3d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += entry[i][k] * m.entry[k][j];
      r.entry[i][j] = s;
    }
  return r;
}

// The product is built in a separate matrix before assignment, so either operand may be this
// matrix.
AcGeMatrix3d& AcGeMatrix3d::preMultiplyBy(const AcGeMatrix3d& left) { return *this = left * *this; }
AcGeMatrix3d& AcGeMatrix3d::postMultiplyBy(const AcGeMatrix3d& right) { return *this = *this * right; }
AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b) { return *this = a * b; }

namespace {
// Gauss-Jordan inversion with partial pivoting; false when singular.
bool invert4(const double in[4][4], double out[4][4], double* detOut) {
  // The left half is reduced to the identity while the same row operations turn the right half
  // into the inverse.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? in[r][c] : (c - 4 == r ? 1.0 : 0.0);
  double det = 1.0;
  for (int col = 0; col < 4; ++col) {
    int piv = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
    // The largest entry left in the column is exactly zero, so no pivot exists; out is left
    // unwritten.
    if (a[piv][col] == 0.0) { if (detOut) *detOut = 0.0; return false; }
    if (piv != col) { for (int c = 0; c < 8; ++c) std::swap(a[piv][c], a[col][c]); det = -det; }
    double p = a[col][col];
    // Taken before the row is divided by the pivot. The determinant is the product of these
    // values, negated for each row swap: diag(2,3,1,1) gives 6.
    det *= p;
    for (int c = 0; c < 8; ++c) a[col][c] /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      double f = a[r][col];
      if (f != 0.0)
        for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  if (detOut) *detOut = det;
  if (out)
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) out[r][c] = a[r][c + 4];
  return true;
}
}  // namespace

double AcGeMatrix3d::det() const {
  double d = 0.0;
  // A null output asks for the determinant only; a singular matrix yields 0.
  invert4(entry, nullptr, &d);
  return d;
}

// Compares the determinant, which grows with the cube of a uniform scale, to an absolute limit: at
// the default 1e-12, scale 1e-5 gives 1e-15 and counts as singular.
bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const { return std::fabs(det()) < tol.equalVector(); }

AcGeMatrix3d AcGeMatrix3d::inverse() const {
  AcGeMatrix3d r;
  if (!invert4(entry, r.entry, nullptr)) r.setToIdentity();
  return r;
}

AcGeMatrix3d& AcGeMatrix3d::invert() { return *this = inverse(); }

AcGeMatrix3d& AcGeMatrix3d::transposeIt() {
  // Visiting only entries above the diagonal swaps each pair once; a full loop would swap them
  // back.
  for (int r = 0; r < 4; ++r)
    for (int c = r + 1; c < 4; ++c) std::swap(entry[r][c], entry[c][r]);
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const {
  AcGeMatrix3d m = *this;
  return m.transposeIt();
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
  // Translation entries are held to the vector tolerance too, and a difference equal to the
  // tolerance still passes.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector()) return false;
  return true;
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
  AcGeVector3d x(entry[0][0], entry[1][0], entry[2][0]);
  AcGeVector3d y(entry[0][1], entry[1][1], entry[2][1]);
  AcGeVector3d z(entry[0][2], entry[1][2], entry[2][2]);
  double lx = x.length();
  if (lx < tol.equalVector()) return false;
  // The limit is relative to the X length, and dot products get an extra lx because they grow with
  // its square; tol decides only whether the X column counts as zero.
  double eps = 1e-9 * lx;
  return std::fabs(y.length() - lx) < eps && std::fabs(z.length() - lx) < eps &&
         std::fabs(x.dotProduct(y)) < eps * lx && std::fabs(y.dotProduct(z)) < eps * lx &&
         std::fabs(x.dotProduct(z)) < eps * lx;
}

double AcGeMatrix3d::scale() const {
  return AcGeVector3d(entry[0][0], entry[1][0], entry[2][0]).length();
}

AcGePoint3d AcGeMatrix3d::transformPoint(const AcGePoint3d& p) const {
  AcGePoint3d r;
  for (int i = 0; i < 3; ++i) r[i] = entry[i][0] * p.x + entry[i][1] * p.y + entry[i][2] * p.z + entry[i][3];
  double w = entry[3][0] * p.x + entry[3][1] * p.y + entry[3][2] * p.z + entry[3][3];
  // With a bottom row of 0, 0, 0, 1, w is 1 and the division is skipped; w = 0 leaves the result
  // undivided.
  if (w != 1.0 && w != 0.0) { r.x /= w; r.y /= w; r.z /= w; }
  return r;
}

AcGeVector3d AcGeMatrix3d::transformVector(const AcGeVector3d& v) const {
  AcGeVector3d r;
  // The fourth column is left out because a direction has no position, so translations do not
  // affect it.
  for (int i = 0; i < 3; ++i) r[i] = entry[i][0] * v.x + entry[i][1] * v.y + entry[i][2] * v.z;
  return r;
}
