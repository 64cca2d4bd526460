// A curve given by a list of points joined by straight pieces; point i sits at parameter i.
#pragma once
#include "standalone/model/AcGeCurve2d.h"

class CAcGeCurveParam2d : public CAcGeCurve2d {
  DECLARE_SERIAL(CAcGeCurveParam2d)
public:
  CAcGeCurveParam2d();
  CAcGeCurveParam2d(const CAcGeCurveParam2d& o);
  ~CAcGeCurveParam2d() override;

  // Box, tolerance, length, point count, then each point's 28-byte live image.
  void Serialize(CArchive& ar) override;
  CAcGeCurve2d* Clone() const override;
  BOOL UpdateExtents() override;
  void TranslateBy(const CAcGeVector2d& v) override;
  void ScaleBy(double baseX, double baseY, double factor) override;
  void Mirror(CAcGeCurve2d& axis) override;
  void RotateBy(const CAcGePoint2d& centre, double angle) override;
  BOOL TrimEndAt(double t) override;
  BOOL TrimStartAt(double t) override;
  BOOL Reverse() override;
  BOOL GetStartParam(double& t) override;
  BOOL GetEndParam(double& t) override;
  BOOL GetStartPoint(CAcGePoint2d& pt) override;
  BOOL GetEndPoint(CAcGePoint2d& pt) override;
  BOOL GetPointAtParam(double t, CAcGePoint2d& pt) override;
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  void GetGripPoints(CAcGePoint2dArray& pts) override;
  // The stored length field.
  BOOL GetLength(double& length) override;
  int GetSegmentCount() override;
  // Drops points that the tolerance allows to drop.
  virtual int ThinPoints();

  int GetPointCount() const { return static_cast<int>(m_points.GetCount()); }
  CAcGePoint2d* GetPointAt(int index) const;
  // Appends a heap copy of the point.
  void AddPoint(const CAcGePoint2d& pt) { m_points.AddTail(new CAcGePoint2d(pt)); }
  void RemoveAll();
  void SetTolerance(double tol) { m_doTolerance = tol; }
  double GetTolerance() const { return m_doTolerance; }
  void SetLength(double length) { m_doLength = length; }

protected:
  CTypedPtrList<CPtrList, CAcGePoint2d*> m_points;
  double m_doTolerance;  // deviation allowed by ThinPoints
  double m_doLength;     // filed and answered, never computed
};
