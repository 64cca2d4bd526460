// The straight segment, and the free segment functions: nearest point, line-line intersection
// with a position report and integer screen clipping.
#pragma once
#include "standalone/model/AcGeCurve2d.h"

class CAcGeLine2d : public CAcGeCurve2d {
  DECLARE_SERIAL(CAcGeLine2d)
public:
  CAcGeLine2d();
  CAcGeLine2d(const CAcGePoint2d& start, const CAcGePoint2d& end);
  CAcGeLine2d(const CAcGeLine2d& o);
  CAcGeLine2d& operator=(const CAcGeLine2d& o);

  // Box, then the 64-byte block: start image, end image, 8 zero bytes.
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
  // Accepts 0 <= t <= 1 + point tolerance, unclamped.
  BOOL GetPointAtParam(double t, CAcGePoint2d& pt) override;
  // The foot of the perpendicular as a distance ratio from the start (never negative).
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  void GetGripPoints(CAcGePoint2dArray& pts) override;
  // A parallel line to the right of the direction of travel.
  BOOL GetOffsetCurve(double distance, CAcGeCurve2d*& pCurve) override;
  BOOL GetLength(double& length) override;
  // Fails, storing twice the distance from the extension, when the foot lies beyond an end.
  BOOL GetDistanceTo(double x, double y, double& dist) override;
  int GetSegmentCount() override;

  CAcGeVector2d GetDirection() const { return m_ptEnd - m_ptStart; }
  void SetStartPoint(const CAcGePoint2d& pt) { m_ptStart = pt; }
  void SetEndPoint(const CAcGePoint2d& pt) { m_ptEnd = pt; }
  const CAcGePoint2d& StartPoint() const { return m_ptStart; }
  const CAcGePoint2d& EndPoint() const { return m_ptEnd; }

protected:
  CAcGePoint2d m_ptStart;
  CAcGePoint2d m_ptEnd;
};

// Nearest point of the segment a-b to p.
CAcGePoint2d ClosestPointOnSegment(const CAcGePoint2d& a, const CAcGePoint2d& b, const CAcGePoint2d& p);

// Clips the integer segment p-q to the rectangle in place; 1 when something of it is visible.
BOOL ClipScreenSegment(int xMin, int xMax, int yMin, int yMax, POINT& p, POINT& q);

// Position reports of Intersect_LineLineEx.
enum {
  kLineLineParallel = 0,  // no point
  kLineLineOnBoth = 1,
  kLineLineOnBOnly = 2,
  kLineLineOnAOnly = 3,
  kLineLineOnNeither = 4,
};
// Intersection of the infinite lines through A and B with where the point lies.
int Intersect_LineLineEx(const CAcGeLine2d& a, const CAcGeLine2d& b, CAcGePoint2d& pt,
                         const CAcGeTolerance& tol);
