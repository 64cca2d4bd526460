// The circular arc of the planar kernel (kind 2): counter-clockwise sweep from m_dAngle1 to
// m_dAngle2 about m_ptCenter, travelled counter-clockwise (m_bDir 1) or clockwise (m_bDir 0).
#pragma once
#include <cstdint>

#include "plugin/geometry/GeEnt2d.h"
#include "plugin/geometry/GeVector2dEx.h"

class CGeArc2d : public CGeEnt2d {
 public:
  CGeArc2d();
  ~CGeArc2d() override;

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

  int Set3Pt(double x1, double y1, double x2, double y2, double x3, double y3);
  void GetOneThirdPt(double* x, double* y);
  void GetTwoThirdPt(double* x, double* y);
  void GetPtAtAngle(double* x, double* y, double angle);
  double GetPtAngle(double x, double y);
  void UpdateTanVectors();

  AcGePoint2d m_ptCenter;
  double m_dRadius;
  double m_dAngle1;
  double m_dAngle2;
  uint8_t m_bDir;
  CGeVector2dEx m_vecStart;
  CGeVector2dEx m_vecEnd;
  AcGePoint2d m_ptSaveCenter;
  double m_dSaveRadius;
  double m_dSaveAngle1, m_dSaveAngle2;

 private:
  double StartAngle() const { return m_bDir ? m_dAngle1 : m_dAngle2; }
  double EndAngle() const { return m_bDir ? m_dAngle2 : m_dAngle1; }
  // The point of the circle at an angle. The cosine and sine are kept for the last few angles
  // asked (the ends and the middle are asked many times between changes), found by the angle's
  // exact bits: a hit gives the very values the library computed, whatever was written to the
  // members meanwhile.
  AcGePoint2d PointAt(double angle) const;
  // The end point the tangents start from: the start (or end) point as GetStartPoint (or
  // GetEndPoint) gives it.
  AcGePoint2d EndPointAt(double angle) const;
  // The unit tangent of travel at an end point p: the vector from p to the centre normalised as
  // the host's normalize does, then turned a quarter turn.
  void TangentFromEnd(const AcGePoint2d& p, double& x, double& y) const;
  // A copy keeps the values: they depend on the angle alone.
  void CopyCosSin(const CGeArc2d& from);
  // Angle of travel at the fraction t (0 to 1) of the sweep.
  double AngleAtParam(double t) const;
  // The unit tangent of travel at a point of the circle.
  void TangentAtPoint(double px, double py, double angle, double& dx, double& dy) const;

  struct AngleCosSin {
    uint64_t bits;
    double c, s;
  };
  // The kept cosine and sine of an angle, computed and kept when not kept yet. The reference holds
  // only until the next look-up, which may put another angle into its slot.
  const AngleCosSin& CosSinAt(double angle) const;
  // Computes and keeps the cosine and sine of an angle not kept yet.
  const AngleCosSin& KeepCosSin(double angle, uint64_t bits) const;
  static constexpr int kCosSinSlots = 3;
  mutable AngleCosSin m_cosSin[kCosSinSlots] = {};
  mutable uint8_t m_nCosSin = 0;     // slots filled
  mutable uint8_t m_nCosSinNext = 0;  // slot replaced next once all are filled
};

// Brings an angle pair into order for the point-on tests (a1 below a2, sweep at most 2π).
void NormalizeAngles(double* a1, double* a2, bool dir);
