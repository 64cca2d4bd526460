// The full circle of the planar kernel (kind 3). Start and end are the top point, the middle the
// bottom point; operations meaningful only for open elements are inert and report failure.
#pragma once
#include "plugin/geometry/GeEnt2d.h"

// Overrides each pure operation of the base, so a circle can stand in an element list beside other
// kinds. The base's SetStartAngle and SetEndAngle are not overridden and report false.
// IntersectWith has no case for this kind and answers -1 when a circle is the partner. Clone,
// CloneReverse and a successful GetOffsetCopy return new objects that the caller must delete or
// hand to an owning list.
class CGeCircle2d : public CGeEnt2d {
 public:
  CGeCircle2d();
  ~CGeCircle2d() override;

  CGeEnt2d* Clone() override;
  CGeEnt2d* CloneReverse() override;
  void AddToPline(AcDbPolyline* pl) override;
  void UpdateData() override;
  void GetDescription(CString& text) override;
  int Reserved_Query(int32_t a, int32_t b) override;
  void DumpToDebugger() override;
  bool IsDegenerate() override;
  bool UpdateTangents() override;
  CGeEnt2d* GetOffsetCopy(double dist, double extra) override;
  AcDbPolyline* ToPline() override;
  void GetStartPoint(double& x, double& y) override;
  void GetMidPoint(double& x, double& y) override;
  void GetEndPoint(double& x, double& y) override;
  bool IsPtOnEnt(double x, double y) override;
  bool IsPtNearEnd(double x, double y) override;
  bool IsPtNearStart(double x, double y) override;
  double GetLength() override;
  bool SetStartPt(double x, double y) override;
  bool TrimStartByLength(double d) override;
  bool SetEndPt(double x, double y) override;
  bool TrimEndByLength(double d) override;
  bool TrimEndByLength2(double d) override;
  void Move(double dx, double dy) override;
  bool GetEndVertex(double& x, double& y, double& bulge) override;
  bool GetStartVertex(double& x, double& y, double& bulge) override;
  int IntersectWithLine(CGeEnt2d* line, double* x, double* y) override;
  int IntersectWithArc(CGeEnt2d* arc, double* x, double* y) override;
  void Reverse() override;
  void GetStartTangent(double& x, double& y) override;
  void GetEndTangent(double& x, double& y) override;
  bool ResetStartPt(double x, double y) override;
  bool ResetEndPt(double x, double y) override;
  void GetPtAtParam(double& x, double& y, double t) override;
  void GetTangentAtParam(double& dx, double& dy, double t) override;
  void GetPtBulgeAtParam(double& x, double& y, double& bulge, double t) override;
  void GetPtTangentBulgeAtParam(double& x, double& y, double& dx, double& dy, double& bulge, double t) override;
  void GetClosestPoint(double px, double py, double& x, double& y) override;
  void SaveGeometry() override;
  double GetSweepAngle() override;
  bool IsPtOnEntClosest(double px, double py, double& x, double& y, double tol) override;
  bool IsPtOnEntDef(double px, double py) override;
  bool IsPtOnEntEx(double px, double py, double& x, double& y, uint8_t& inside, double& ax, double& ay, double tol) override;
  void CalcExtents() override;

  // The start point is this centre raised by the radius and the middle point is lowered by it, so
  // Move shifts them all by changing the centre alone.
  AcGePoint2d m_ptCenter;
  // Starts at 1.0. GetOffsetCopy refuses results below 0.001, but nothing checks a value assigned
  // directly.
  double m_dRadius;
  // Set to 0 on construction and not carried over by Clone.
  uint8_t m_bFlag;
  // Holds a centre of use only after SaveGeometry. Later changes to m_ptCenter leave it alone, and
  // Clone does not copy it.
  AcGePoint2d m_ptSaveCenter;
  double m_dSaveRadius;
};
