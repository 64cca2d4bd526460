// The circular arc: constructions from three points, from start, end and bulge, and from start,
// centre and end, and its approximation under a tilt of the drawing.
#pragma once
#include "standalone/model/AcGeCurve2d.h"

class CAcGeArc2d;
// Arcs in an archived array file themselves one after the other.
template <>
void SerializeElements<CAcGeArc2d>(CArchive& ar, CAcGeArc2d* pElements, int nCount);
typedef CArray<CAcGeArc2d, const CAcGeArc2d&> CAcGeArc2dArray;

class CAcGeArc2d : public CAcGeCurve2d {
  DECLARE_SERIAL(CAcGeArc2d)
public:
  CAcGeArc2d();
  CAcGeArc2d(const CAcGeArc2d& o);
  CAcGeArc2d& operator=(const CAcGeArc2d& o);
  CAcGeArc2d(const CAcGePoint2d& centre, double radius, double startAngle, double endAngle, INT direction);
  // Through three points; collinear points give the full circle on start-end as diameter.
  CAcGeArc2d(const CAcGePoint2d& start, const CAcGePoint2d& mid, const CAcGePoint2d& end);
  // From start, end and bulge (positive: counter-clockwise, to the right of the travel).
  CAcGeArc2d(const CAcGePoint2d& start, const CAcGePoint2d& end, double bulge);

  // Box, then the 128-byte block: direction, radius, angles, centre image, zeros.
  void Serialize(CArchive& ar) override;
  BOOL UpdateExtents() override;
  CAcGeCurve2d* Clone() const override;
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
  // t clamped to [0, 1].
  BOOL GetPointAtParam(double t, CAcGePoint2d& pt) override;
  // Only the direction of the point from the centre counts; normalises the angles.
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  BOOL GetDistAtParam(double t, double& dist) override;
  BOOL GetParamAtDist(double dist, double& t) override;
  BOOL GetDistAtPoint(const CAcGePoint2d& pt, double& dist) override;
  BOOL GetPointAtDist(double dist, CAcGePoint2d& pt) override;
  void GetGripPoints(CAcGePoint2dArray& pts) override;
  BOOL GetLength(double& length) override;
  BOOL GetTangentPoints(const CAcGePoint2d& outside, CAcGePoint2dArray& pts) override;
  int GetSegmentCount() override;
  // Sweep angle, never negative.
  virtual BOOL GetSweepAngle(double& sweep);

  BOOL SetFromStartCenterEnd(const CAcGePoint2d& start, const CAcGePoint2d& centre,
                             const CAcGePoint2d& end, INT direction);
  void SetFromStartEndBulge(const CAcGePoint2d& start, const CAcGePoint2d& end, double bulge);
  void SetFromThreePoints(const CAcGePoint2d& start, const CAcGePoint2d& mid, const CAcGePoint2d& end);
  void SetCenter(const CAcGePoint2d& c) { m_ptCenter = c; }
  BOOL GetCenter(CAcGePoint2d& c) const { c = m_ptCenter; return 1; }
  const CAcGePoint2d& Center() const { return m_ptCenter; }
  void SetRadius(double r) { m_doRadius = r; }
  double GetRadius() const { return m_doRadius; }
  void SetStartAngle(double a);
  void SetEndAngle(double a);
  double GetStartAngle() const { return m_doStartAngle; }
  double GetEndAngle() const { return m_doEndAngle; }
  // Non-zero means clockwise; stored as given.
  void SetDirection(INT direction) { m_nDirection = direction; }
  INT GetDirection() const { return m_nDirection; }
  void SetStartAngleFromPoint(const CAcGePoint2d& pt);
  void SetEndAngleFromPoint(const CAcGePoint2d& pt);
  // Brings both angles into [0, 2*pi]; 2*pi itself stays.
  void NormalizeAngles();
  void GetPointAtAngle(double angle, CAcGePoint2d& pt) const;
  BOOL GetParamAtAngle(double angle, double& t) const;
  // The circle's points at 0, pi/2, pi and 3*pi/2, on the arc or not.
  void GetQuadrantPoints(CAcGePoint2dArray& pts) const;
  // Arcs approximating this arc when the drawing is turned by the angle about the x axis
  // (every y times cos) or the y axis (every x times cos).
  void FitRotateByX(CAcGeArc2dArray& arcs, double angle);
  void FitRotateByY(CAcGeArc2dArray& arcs, double angle);

  double Sweep() const;
  double SignedSweep() const { return m_nDirection ? -Sweep() : Sweep(); }

protected:
  void FitRotate(CAcGeArc2dArray& arcs, double angle, bool aboutX, int depth);

  INT m_nDirection;       // 1 clockwise, 0 counter-clockwise
  double m_doRadius;
  double m_doStartAngle;
  double m_doEndAngle;
  CAcGePoint2d m_ptCenter;
};

// Centre of the circle through three points; 0 when the points are collinear.
BOOL AcGeCentreOfThreePoints(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& p3,
                             CAcGePoint2d& centre);
// Appends the points where the tangents from p touch the circle; 0 for a point inside it.
BOOL AcGeCircleTangentPoints(const CAcGePoint2d& centre, double radius, const CAcGePoint2d& p,
                             CAcGePoint2dArray& pts);
