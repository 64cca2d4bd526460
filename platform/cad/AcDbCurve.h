// Curves: the host's parameterised curve queries. Each curve class answers them with its own
// parameter (a line's distance, an arc's angle, a polyline's vertex index plus fraction, ...).
#pragma once
#include <vector>

#include "platform/cad/AcDbEntity.h"

struct KesPiece;

class AcDbCurve : public AcDbEntity {
  KES_DECLARE_HOST_MEMBERS(AcDbCurve);

 public:
  virtual bool isClosed() const { return false; }
  virtual bool isPeriodic() const { return false; }
  virtual Acad::ErrorStatus getStartParam(double& param) const;
  virtual Acad::ErrorStatus getEndParam(double& param) const;
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& pt) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& pt) const;
  virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& pt) const;
  // Fails with eInvalidInput for a point that is not on the curve.
  virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& pt, double& param) const;
  virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& pt, double& dist) const;
  virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& pt) const;
  virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const;
  virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& pt, AcGeVector3d& firstDeriv) const;
  virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const;
  virtual Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& pt, AcGeVector3d& secDeriv) const;
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPnt, AcGePoint3d& pointOnCurve,
                                              bool extend = false) const;
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPnt, const AcGeVector3d& direction,
                                              AcGePoint3d& pointOnCurve, bool extend = false) const;
  // Pieces (new curves owned by the caller) between the given parameters, in curve order.
  virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const;
  virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const;
  // Offset curves (owned by the caller). A positive distance moves the curve to the right of
  // its direction of travel seen along its normal, so a counter-clockwise arc grows; negative
  // moves it to the left (toward the centre of a counter-clockwise arc).
  virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
  virtual Acad::ErrorStatus getArea(double& area) const;
  virtual Acad::ErrorStatus reverseCurve() { return Acad::eNotApplicable; }

  // Intersections with another entity; the Intersect option says which operands extend.
  virtual Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                          AcGePoint3dArray& points, int thisGsMarker = 0,
                                          int otherGsMarker = 0) const;
  virtual Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                          const AcGePlane& projPlane, AcGePoint3dArray& points,
                                          int thisGsMarker = 0, int otherGsMarker = 0) const;

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  void list() const override;

  // Internal to the stand-in. The curve as straight and circular pieces (chords for free-form
  // curves); extendStart/extendEnd extend the end pieces (a closed curve ignores them).
  virtual void kesPieces(std::vector<KesPiece>& out, bool extendStart, bool extendEnd) const;
  // A new curve of the same kind between two parameters (to may pass the end of a closed curve
  // and wrap), or null when the class cannot make one.
  virtual AcDbCurve* kesSubCurve(double from, double to) const;
  // Parameter of the point of the curve nearest to p (no extension).
  virtual double kesNearestParam(const AcGePoint3d& p) const;
};
