// The straight line entity. Its parameter is the distance from the start point.
#pragma once
#include "platform/cad/AcDbCurve.h"

// Holds the two end points, a normal and a thickness. The direction is worked out from the points
// on demand and not stored, so a change to either end leaves no other field to update.
class AcDbLine : public AcDbCurve {
  KES_DECLARE_HOST_MEMBERS(AcDbLine);

 public:
  AcDbLine() = default;
  // Sets only the ends. A caller working in a tilted plane must follow up with setNormal, as
  // AcDbPolyline::explode does for its straight segments.
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);

  // The assertion records a failure but does not stop the call, so the point comes back even when
  // the line is not open. The same holds for endPoint.
  AcGePoint3d startPoint() const { assertReadEnabled(); return m_start; }
  AcGePoint3d endPoint() const { assertReadEnabled(); return m_end; }
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& p);
  // Makes no open-state assertion, unlike startPoint, so reading it on a closed line does not add
  // to the failure count. thickness behaves the same way.
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double t);

  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& pt) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& pt) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& pt) const override;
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
  // A line encloses nothing, so the answer is zero with eOk, not an error.
  Acad::ErrorStatus getArea(double& area) const override { area = 0.0; return Acad::eOk; }
  Acad::ErrorStatus reverseCurve() override;

  bool worldDraw(AcGiWorldDraw* wd) override;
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
  AcDbCurve* kesSubCurve(double from, double to) const override;
  double kesNearestParam(const AcGePoint3d& p) const override;

 private:
  // Points from start to end: (0,0,0) to (3,4,0) gives (0.6,0.8,0). Swapping the ends turns its
  // sign.
  AcGeVector3d unitDir() const { return (m_end - m_start).normal(); }
  AcGePoint3d m_start, m_end;
  // Independent of the line's direction; moving an end does not change it.
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  double m_thickness = 0.0;
};
