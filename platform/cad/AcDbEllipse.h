// The ellipse entity. Its parameter is the angle parameter p of
// centre + cos(p) * majorAxis + sin(p) * minorAxis, from the start to the end parameter.
#pragma once
#include "platform/cad/AcDbCurve.h"

// set() establishes what the other methods rely on: a unit normal, a major axis perpendicular to
// it, a ratio above 0 and at most 1, and an end parameter above the start by at most one turn.
class AcDbEllipse : public AcDbCurve {
  KES_DECLARE_HOST_MEMBERS(AcDbEllipse);

 public:
  AcDbEllipse() = default;
  // Angles are geometric angles from the major axis; they become parameters.
  AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
              double radiusRatio, double startAngle = 0.0, double endAngle = AcGe::kTwoPi);
  // Returns eInvalidInput and changes nothing when the axes or ratio do not fit. Equal angles give
  // the full ellipse.
  Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                        double radiusRatio, double startAngle = 0.0, double endAngle = AcGe::kTwoPi);

  AcGePoint3d center() const { assertReadEnabled(); return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& c);
  AcGeVector3d normal() const { return m_normal; }
  AcGeVector3d majorAxis() const { return m_major; }
  // Right-handed about the normal: with normal Z, major axis (10,0,0) and ratio 0.5 it is (0,5,0).
  AcGeVector3d minorAxis() const { return m_normal.crossProduct(m_major) * m_ratio; }
  double radiusRatio() const { return m_ratio; }
  Acad::ErrorStatus setRadiusRatio(double r);
  double startAngle() const;
  double endAngle() const;
  // The start is folded into one turn from 0 and the end is shifted to follow it, so read both
  // back after a call.
  Acad::ErrorStatus setStartParam(double p);
  Acad::ErrorStatus setEndParam(double p);
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;

  bool isClosed() const override;
  // Only a full turn repeats; an arc has two ends.
  bool isPeriodic() const override { return isClosed(); }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& pt) const override;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& d) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& d) const override;
  using AcDbCurve::getFirstDeriv;
  using AcDbCurve::getSecondDeriv;
  Acad::ErrorStatus getArea(double& area) const override;

  bool worldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pick,
                                   const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& pts,
                                   AcDbIntArray& ids) const override;
  using AcDbEntity::getOsnapPoints;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& pts, AcDbIntArray& modes, AcDbIntArray& ids) const override;
  // Indices follow the order of getGripPoints. The centre grip moves the ellipse; the axis grips
  // leave it unchanged.
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Takes parameters, not angles, and returns a newly allocated ellipse.
  AcDbCurve* kesSubCurve(double from, double to) const override;

 private:
  AcGePoint3d m_center;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  AcGeVector3d m_major = AcGeVector3d::kXAxis;
  // The defaults describe a full circle. Once ordered, the start lies within one turn from 0, so
  // the end can reach nearly 4*pi.
  double m_ratio = 1.0, m_startParam = 0.0, m_endParam = AcGe::kTwoPi;
};
