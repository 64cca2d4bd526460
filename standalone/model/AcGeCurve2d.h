// Root of the stand-alone program's planar curves: one contract of virtual operations.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2d.h"
#include "standalone/model/AcGePoint2dArray.h"
#include "standalone/model/AcGeTolerance.h"

// Every curve runs from parameter 0 at its start to 1 at its end unless its class counts
// otherwise (chained path, spline, point-list curve). Operations that can fail return 0 and leave
// their out-values as they were unless told otherwise.
class CAcGeCurve2d : public CObject {
  // DECLARE_SERIAL also gives the extraction operator that reads one class-tagged object
  // and checks that it is a curve.
  DECLARE_SERIAL(CAcGeCurve2d)
public:
  CAcGeCurve2d();
  ~CAcGeCurve2d() override;

  // Files the 32-byte box; derived classes file their own block after it.
  void Serialize(CArchive& ar) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

  virtual BOOL UpdateExtents();
  // A new heap copy of the same class (null from the base); the caller owns it.
  virtual CAcGeCurve2d* Clone() const;
  // Refreshes the cached box, then copies it out.
  BOOL GetExtents(CAcGeExtents2d& ext);
  virtual void TranslateBy(const CAcGeVector2d& v);
  virtual void ScaleBy(double baseX, double baseY, double factor);
  // Reflects about the infinite line through the axis curve's start and end points.
  virtual void Mirror(CAcGeCurve2d& axis);
  virtual void RotateBy(const CAcGePoint2d& centre, double angle);
  // Appends the intersection points with the other curve (dispatch by class pair).
  void IntersectWith(CAcGeCurve2d& other, CAcGePoint2dArray& pts, const CAcGeTolerance& tol);
  BOOL IsStartPoint(const CAcGePoint2d& pt);
  BOOL IsEndPoint(const CAcGePoint2d& pt);
  // The curve point at the point's parameter lies closer than 0.002.
  BOOL IsOnCurve(const CAcGePoint2d& pt);
  virtual BOOL IsClosed();
  virtual BOOL ReservedQuery();
  virtual BOOL TrimEndAt(double t);
  virtual BOOL TrimStartAt(double t);
  virtual BOOL Reverse();
  virtual BOOL GetStartParam(double& t);
  virtual BOOL GetEndParam(double& t);
  virtual BOOL GetStartPoint(CAcGePoint2d& pt);
  virtual BOOL GetEndPoint(CAcGePoint2d& pt);
  virtual BOOL GetPointAtParam(double t, CAcGePoint2d& pt);
  virtual BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t);
  virtual BOOL GetDistAtParam(double t, double& dist);
  virtual BOOL GetParamAtDist(double dist, double& t);
  virtual BOOL GetDistAtPoint(const CAcGePoint2d& pt, double& dist);
  virtual BOOL GetPointAtDist(double dist, CAcGePoint2d& pt);
  virtual void GetGripPoints(CAcGePoint2dArray& pts);
  virtual BOOL ReservedDistanceOp(double value, CAcGeCurve2d*& pCurve);
  virtual BOOL GetOffsetCurve(double distance, CAcGeCurve2d*& pCurve);
  virtual BOOL ReservedValueQuery(double& value);
  virtual BOOL GetArea(double& area);
  virtual BOOL GetAreaContribution(double& value);
  virtual BOOL GetLength(double& length);
  virtual BOOL GetDistanceTo(double x, double y, double& dist);
  virtual BOOL GetTangentPoints(const CAcGePoint2d& outside, CAcGePoint2dArray& pts);
  // Number of elementary segments (straight segments and arcs) handed out for NC output.
  virtual int GetSegmentCount();

  // Direction in [0, 2*pi) taken from the points at t -/+ 0.000001.
  BOOL GetTangentAngleAt(double t, double& angle);
  // The kind name of lines, arcs, circles and the parametric kinds; empty for the others.
  CString GetKindName() const;

  const CAcGeExtents2d& CachedExtents() const { return m_extents; }

protected:
  CAcGeExtents2d m_extents;  // cached box, trustworthy only after GetExtents
};
