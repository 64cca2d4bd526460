// Circular arc and circle entities. An arc's parameter is its angle in its own plane (measured
// from the plane's X axis by the arbitrary-axis rule of its normal, counter-clockwise about the
// normal), from startAngle to endAngle; a circle's runs from 0 to 2pi.
#pragma once
#include "platform/cad/AcDbCurve.h"
#include "platform/cad/AcGeCircArc.h"

// Models circular arcs and full circles as database curves, each held as a centre, a radius, a
// unit normal and a thickness, with two angles more for the arc. Curve queries turn a parameter,
// which is an angle in radians, into points, derivatives and lengths, or go back from a point or
// length to the parameter. Both classes answer the same AcDbCurve interface, so callers can work
// through the base type. Block references read the centre, normal, radius and angles from here to
// build an ellipse when a transform would not keep the curve circular.
class AcDbArc : public AcDbCurve {
  KES_DECLARE_HOST_MEMBERS(AcDbArc);

 public:
  AcDbArc() = default;
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle, double endAngle);

  AcGePoint3d center() const { assertReadEnabled(); return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& c);
  double radius() const { assertReadEnabled(); return m_radius; }
  Acad::ErrorStatus setRadius(double r);
  double startAngle() const { assertReadEnabled(); return m_start; }
  Acad::ErrorStatus setStartAngle(double a);
  // May be smaller than the start angle when the arc crosses angle zero, so callers must unwrap
  // it. ConicThrough adds full turns until the end exceeds the start: 3pi/2 to pi/2 becomes 3pi/2
  // to 5pi/2, a half turn, and equal angles become a full turn.
  double endAngle() const { assertReadEnabled(); return m_end; }
  Acad::ErrorStatus setEndAngle(double a);
  // Fixes where angle zero lies as well as the direction of travel. With normal (0,0,-1) the
  // plane's X axis is (-1,0,0), so a radius of 2 about the origin puts angle 0 at (-2,0,0) and
  // pi/2 at (0,2,0).
  AcGeVector3d normal() const { assertReadEnabled(); return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double t);
  // The arc as a geometric arc (start at its start angle, end after the sweep).
  AcGeCircArc3d kesGeArc() const;

  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& pt) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& pt, double& param) const override;
  // Equal steps of the angle cover equal lengths: on a radius of 2, a quarter turn past the start
  // is a distance of pi.
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& d) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& d) const override;
  using AcDbCurve::getFirstDeriv;
  using AcDbCurve::getSecondDeriv;
  using AcDbCurve::getClosestPointTo;
  // The using lines above keep the base overloads callable on an AcDbArc, since an override hides
  // the others of its name. The default for extend comes from the static type of the call, so it
  // must agree with the base declaration.
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend = false) const override;
  Acad::ErrorStatus getOffsetCurves(double dist, AcDbVoidPtrArray& curves) const override;
  Acad::ErrorStatus getArea(double& area) const override;
  // Direction is tied to the normal, so swapping the angles would not reverse the arc but select
  // the rest of the circle: 0 to pi/2 would become pi/2 to 2pi.
  Acad::ErrorStatus reverseCurve() override { return Acad::eNotApplicable; }

  bool worldDraw(AcGiWorldDraw* wd) override;
  // One radius cannot describe a stretched arc. For a scale of (2,1,1) on a radius of 1 with a Z
  // normal, ConicThrough makes an ellipse of major axis (2,0,0) and ratio 0.5 instead.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pick,
                                   const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& pts,
                                   AcDbIntArray& ids) const override;
  using AcDbEntity::getOsnapPoints;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& pts, AcDbIntArray& modes, AcDbIntArray& ids) const override;
  // Indices refer to the order in which getGripPoints appends its points, so the two must change
  // together.
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  void list() const override;

  // The filer is a sequential stream: fields must be read in the order and types that dwgOutFields
  // writes.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  void kesPieces(std::vector<KesPiece>& out, bool extendStart, bool extendEnd) const override;
  AcDbCurve* kesSubCurve(double from, double to) const override;
  double kesNearestParam(const AcGePoint3d& p) const override;

 private:
  // Needed because m_end - m_start is negative for an arc across angle zero.
  double sweep() const;
  AcGePoint3d m_center;
  double m_radius = 0.0, m_start = 0.0, m_end = 0.0, m_thickness = 0.0;
  // Must stay unit length: ConicThrough crosses it with the radius-long X axis to get the Y axis,
  // and another length would distort the curve.
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};

class AcDbCircle : public AcDbCurve {
  KES_DECLARE_HOST_MEMBERS(AcDbCircle);

 public:
  AcDbCircle() = default;
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);

  AcGePoint3d center() const { assertReadEnabled(); return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& c);
  double radius() const { assertReadEnabled(); return m_radius; }
  Acad::ErrorStatus setRadius(double r);
  AcGeVector3d normal() const { assertReadEnabled(); return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double t);
  double circumference() const { return AcGe::kTwoPi * m_radius; }
  AcGeCircArc3d kesGeArc() const;

  // Parameters 0 and 2pi give the same point.
  bool isClosed() const override { return true; }
  bool isPeriodic() const override { return true; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& pt) const override;
  // The point on the plane's X axis matches both 0 and 2pi, so callers must allow for either end
  // of the range.
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& pt, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& d) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& d) const override;
  using AcDbCurve::getFirstDeriv;
  using AcDbCurve::getSecondDeriv;
  using AcDbCurve::getClosestPointTo;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend = false) const override;
  Acad::ErrorStatus getOffsetCurves(double dist, AcDbVoidPtrArray& curves) const override;
  Acad::ErrorStatus getArea(double& area) const override;

  bool worldDraw(AcGiWorldDraw* wd) override;
  // A block scale of (2,2,1) keeps a circle with a Z normal circular: UniformInPlane first
  // replaces the scale along the normal with 2.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pick,
                                   const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& pts,
                                   AcDbIntArray& ids) const override;
  using AcDbEntity::getOsnapPoints;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& pts, AcDbIntArray& modes, AcDbIntArray& ids) const override;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  void list() const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  void kesPieces(std::vector<KesPiece>& out, bool extendStart, bool extendEnd) const override;
  // Returns the base type because part of a circle is no longer a circle.
  AcDbCurve* kesSubCurve(double from, double to) const override;
  double kesNearestParam(const AcGePoint3d& p) const override;

 private:
  AcGePoint3d m_center;
  // With a zero radius EllipseThrough has no major axis and returns null, so AppendTransformed
  // falls back to a plain transformed copy.
  double m_radius = 0.0, m_thickness = 0.0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
