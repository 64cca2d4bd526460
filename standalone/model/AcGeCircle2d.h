// The full circle; always counter-clockwise, its start angle fixing where parameter 0 lies.
#pragma once
#include "standalone/model/AcGeCurve2d.h"

class CAcGeArc2d;

class CAcGeCircle2d : public CAcGeCurve2d {
  DECLARE_SERIAL(CAcGeCircle2d)
public:
  CAcGeCircle2d();
  CAcGeCircle2d(const CAcGeCircle2d& o);
  CAcGeCircle2d& operator=(const CAcGeCircle2d& o);
  CAcGeCircle2d(const CAcGePoint2d& centre, double radius);
  // Through three points; collinear points give the circle on p1-p3 as diameter.
  CAcGeCircle2d(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& p3);
  // From the two ends of a diameter.
  CAcGeCircle2d(const CAcGePoint2d& a, const CAcGePoint2d& b);

  // Box, then the 128-byte block: zero word, radius, start angle, centre image, zeros.
  void Serialize(CArchive& ar) override;
  BOOL UpdateExtents() override;
  CAcGeCurve2d* Clone() const override;
  void TranslateBy(const CAcGeVector2d& v) override;
  void ScaleBy(double baseX, double baseY, double factor) override;
  void Mirror(CAcGeCurve2d& axis) override;
  void RotateBy(const CAcGePoint2d& centre, double angle) override;
  BOOL IsClosed() override;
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
  BOOL GetArea(double& area) override;
  BOOL GetLength(double& length) override;
  BOOL GetTangentPoints(const CAcGePoint2d& outside, CAcGePoint2dArray& pts) override;
  int GetSegmentCount() override;

  BOOL GetCenter(CAcGePoint2d& c) const { c = m_ptCenter; return 1; }
  void SetCenter(const CAcGePoint2d& c) { m_ptCenter = c; }
  const CAcGePoint2d& Center() const { return m_ptCenter; }
  double GetRadius() const { return m_doRadius; }
  void SetRadius(double r) { m_doRadius = r; }
  double GetStartAngle() const { return m_doStartAngle; }
  void SetStartAngle(double a) { m_doStartAngle = a; }
  // A new heap full arc (0 to 2*pi, counter-clockwise) on this circle; the caller owns it.
  CAcGeArc2d* ToArc() const;
  // Points at 0, pi/2, pi and 3*pi/2: right, top, left, bottom.
  void GetQuadrantPoints(CAcGePoint2dArray& pts) const;

protected:
  double m_doRadius;
  double m_doStartAngle;
  CAcGePoint2d m_ptCenter;
};
