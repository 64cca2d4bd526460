// The spline entity: a NURBS curve (degree, knots, control points, optional weights) with its
// fit data when it was made through points. Its parameter is the knot parameter.
#pragma once
#include "platform/cad/AcDbCurve.h"
#include "platform/cad/KesNurbs.h"

class AcDbSpline : public AcDbCurve {
  KES_DECLARE_HOST_MEMBERS(AcDbSpline);

 public:
  AcDbSpline() = default;
  // Through fit points (a clamped interpolating spline of the degree).
  AcDbSpline(const AcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
  AcDbSpline(int degree, bool rational, bool closed, bool periodic, const AcGePoint3dArray& controlPoints,
             const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double controlPtTol = 0.0,
             double knotTol = 0.0);

  Acad::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                 AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots, AcGeDoubleArray& weights,
                                 double& controlPtTol, double& knotTol) const;
  Acad::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                 const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                                 const AcGeDoubleArray& weights, double controlPtTol = 0.0, double knotTol = 0.0);
  Acad::ErrorStatus setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
  int numFitPoints() const { return static_cast<int>(m_fit.size()); }
  Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& point) const;
  bool hasFitData() const { return !m_fit.empty(); }
  int numControlPoints() const { return static_cast<int>(m_nurbs.ctrl.size()); }
  Acad::ErrorStatus getControlPointAt(int index, AcGePoint3d& point) const;
  int degree() const { return m_nurbs.degree; }
  bool isRational() const { return !m_nurbs.weights.empty(); }

  bool isClosed() const override;
  bool isPeriodic() const override { return m_periodic; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& pt) const override;
  // A point within the on-curve tolerance of the point at a knot is at that knot's parameter
  // exactly, so a split there keeps the spans on either side whole (no sliver of the span
  // beyond, with its tangent, at the end of a piece).
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& pt, double& param) const override;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& d) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& d) const override;
  // Length integrated span by span, so the breaks between spans do not cost accuracy.
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  // The chord points the pieces would have, without making the pieces.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  using AcDbCurve::getFirstDeriv;
  using AcDbCurve::getSecondDeriv;
  Acad::ErrorStatus reverseCurve() override;

  bool worldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pick,
                                   const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& pts,
                                   AcDbIntArray& ids) const override;
  using AcDbEntity::getOsnapPoints;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& pts, AcDbIntArray& modes, AcDbIntArray& ids) const override;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  void kesPieces(std::vector<KesPiece>& out, bool extendStart, bool extendEnd) const override;
  AcDbCurve* kesSubCurve(double from, double to) const override;
  // Searched span by span, nearest box of control points first: a long spline has far more
  // spans than a search over its whole range samples.
  double kesNearestParam(const AcGePoint3d& p) const override;
  const KesNurbs& kesNurbs() const { return m_nurbs; }

 private:
  // Takes the curve and checks it once: every evaluation relies on the check.
  void setCurve(KesNurbs n);

  KesNurbs m_nurbs;
  bool m_valid = false;  // m_nurbs.valid() when the curve was set
  bool m_closed = false, m_periodic = false;
  double m_ctrlTol = 0.0, m_knotTol = 0.0, m_fitTol = 0.0;
  std::vector<AcGePoint3d> m_fit;
  AcGeVector3d m_startTan, m_endTan;
};
