// The straight segment of the planar kernel (kind 1).
#pragma once
#include <cstdint>

#include "plugin/geometry/GeEnt2d.h"

class CGeLine2d : public CGeEnt2d {
 public:
  CGeLine2d();
  ~CGeLine2d() override;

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
  bool SetStartAngle(double angle) override;
  bool SetEndAngle(double angle) override;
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
  void GetPtTangentBulgeAtParam(double& x, double& y, double& dx, double& dy, double& bulge,
                                double t) override;
  void GetClosestPoint(double px, double py, double& x, double& y) override;
  void SaveGeometry() override;
  double GetSweepAngle() override;
  bool IsPtOnEntClosest(double px, double py, double& x, double& y, double tol) override;
  bool IsPtOnEntDef(double px, double py) override;
  bool IsPtOnEntEx(double px, double py, double& x, double& y, uint8_t& inside, double& ax,
                   double& ay, double tol) override;
  void CalcExtents() override;

  CGeLine2d* SetPoints(double x1, double y1, double x2, double y2);
  bool SetStartPtOrMove(double x, double y);
  void CalcLineEquation();
  double GetDistToLine(double x, double y);
  double GetLineAngle();
  bool IsParallelTo(CGeLine2d* other);
  bool IsCollinearWith(CGeLine2d* other);
  void GetPerpFoot(const double* x, const double* y, double* fx, double* fy);
  CGeLine2d* SetByPtNormal(double a, double b, const double* pt);
  CGeLine2d* GetPerpLine(CGeLine2d* out, const double* pt);
  void SetBy2PtsEq(const double* p1, const double* p2);

  AcGePoint2d m_ptStart;
  AcGeVector2d m_vecDir;
  double m_dLength;
  AcGePoint2d m_ptEnd;
  double m_dA, m_dB, m_dC;
  AcGePoint2d m_ptSaveStart;
  AcGePoint2d m_ptSaveEnd;

 private:
  // S + |L|·D, the end the point queries use.
  AcGePoint2d AbsEnd() const;
  // S + L·D with the signed length, the end the polyline output uses.
  AcGePoint2d SignedEnd() const;
  // Shared body of SetStartPt and ResetStartPt.
  void MoveStartKeepEnd(double x, double y, bool snapDelta);
  // Shared body of SetEndPt and ResetEndPt.
  void MoveEndKeepStart(double x, double y, double minLength);

  // The bits of the last direction found to have length exactly 1: the tangents' normalisation
  // leaves that direction as it is, so it is not measured again while the direction keeps those
  // bits (whoever writes it). A zero vector is left as it is too, so the zero start is safe.
  uint64_t m_unitDirX = 0, m_unitDirY = 0;
};
