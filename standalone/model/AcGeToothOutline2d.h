// Shared part of the gear and rack curves: an outline of owned lines and arcs that behaves as
// one curve, and a list of owned marker points.
#pragma once
#include "standalone/model/AcGeCurve2d.h"

class CAcGeToothOutline2d : public CAcGeCurve2d {
  DECLARE_DYNAMIC(CAcGeToothOutline2d)
public:
  ~CAcGeToothOutline2d() override;

  // The box is never computed: it stays cleared or as loaded.
  BOOL UpdateExtents() override;
  void TranslateBy(const CAcGeVector2d& v) override;
  // An outline cannot be scaled.
  void ScaleBy(double baseX, double baseY, double factor) override;
  void Mirror(CAcGeCurve2d& axis) override;
  void RotateBy(const CAcGePoint2d& centre, double angle) override;
  BOOL IsClosed() override;
  BOOL TrimEndAt(double t) override;
  BOOL TrimStartAt(double t) override;
  BOOL Reverse() override;
  BOOL GetStartParam(double& t) override;
  // The sum of the members' end parameters; fails, storing 0, for an empty outline.
  BOOL GetEndParam(double& t) override;
  BOOL GetStartPoint(CAcGePoint2d& pt) override;
  BOOL GetEndPoint(CAcGePoint2d& pt) override;
  BOOL GetPointAtParam(double t, CAcGePoint2d& pt) override;
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  BOOL GetDistAtParam(double t, double& dist) override;
  BOOL GetParamAtDist(double dist, double& t) override;
  BOOL GetDistAtPoint(const CAcGePoint2d& pt, double& dist) override;
  BOOL GetPointAtDist(double dist, CAcGePoint2d& pt) override;
  // The marker points, in order.
  void GetGripPoints(CAcGePoint2dArray& pts) override;
  BOOL GetOffsetCurve(double distance, CAcGeCurve2d*& pCurve) override;
  BOOL GetArea(double& area) override;
  // Answers 1 and stores nothing.
  BOOL GetLength(double& length) override;
  // The smallest distance among the members that answer.
  BOOL GetDistanceTo(double x, double y, double& dist) override;
  BOOL GetTangentPoints(const CAcGePoint2d& outside, CAcGePoint2dArray& pts) override;
  int GetSegmentCount() override;

  int GetCurveCount() const { return static_cast<int>(m_outline.GetCount()); }
  // Null for an index outside 0 .. count - 1.
  CAcGeCurve2d* GetCurveAt(int index) const;
  // The curves in order, for a walk that visits each once.
  const CTypedPtrList<CObList, CAcGeCurve2d*>& Curves() const { return m_outline; }
  int GetMarkerCount() const { return static_cast<int>(m_markers.GetSize()); }
  const CAcGePoint2d& GetMarkerAt(int index) const { return *m_markers[index]; }
  // Appends a copy of a line or an arc (other kinds are not taken); the outline owns it.
  void AddOutlineCopy(const CAcGeCurve2d& curve);
  void AddMarker(const CAcGePoint2d& pt) { m_markers.Add(new CAcGePoint2d(pt)); }
  // Deletes every outline curve and marker point.
  void ClearOutline();

protected:
  CAcGeToothOutline2d();
  // Copies the outline curves and marker points of the other outline (after clearing this one).
  void CopyOutlineFrom(const CAcGeToothOutline2d& o);
  // Files the curve count and the curves as tagged objects, then the marker count and images.
  void SerializeOutline(CArchive& ar);

  CTypedPtrList<CObList, CAcGeCurve2d*> m_outline;
  CTypedPtrArray<CPtrArray, CAcGePoint2d*> m_markers;
};
