// A line of the legacy builder, with its implicit equation A*x + B*y + C = 0. The cached
// directions and equation follow the end points; all three coefficients zero means "not yet
// computed", and an operation that needs them computes them first.
#pragma once
#include "plugin/legacy/Entity.h"

class CEntLine2d : public CEntity {
 public:
  CEntLine2d() { m_nType = ENT_LINE; }
  CEntLine2d(double x1, double y1, double x2, double y2);
  CEntLine2d(const CPoint2d& start, const CPoint2d& end);

  void CalcEquation();
  void Set(const CPoint2d& start, const CPoint2d& end);
  // The equation A*x + B*y + C = 0 through p; end points untouched.
  void SetEquation(double a, double b, const CPoint2d& p);
  // The equation of the line through p along n; end points untouched (construction lines).
  void SetDirectionThrough(const CVector2d& n, const CPoint2d& p);
  // Gives `line` the equation of the perpendicular to this line through p.
  void GetPerpendicular(CEntLine2d& line, const CPoint2d& p);
  // Direction angle reduced to [0, pi).
  double GetInclination();
  bool IsParallel(CEntLine2d& other);
  double DistanceTo(const CPoint2d& p);
  void GetFoot(const CPoint2d& p, CPoint2d& foot);
  bool IsPointOn(const CPoint2d& p);

  void GetStartTangent(CVector2d& v) const { v = m_ptEnd - m_ptStart; }
  void GetEndTangent(CVector2d& v) const { v = m_ptEnd - m_ptStart; }
  void CalcStartTangent() { GetStartTangent(m_vtStart); }
  void CalcEndTangent() { GetEndTangent(m_vtEnd); }
  // Clears the cached directions and equation after an end point has moved.
  void ClearCache();
  void SetStart(const CPoint2d& p) { m_ptStart = p; ClearCache(); }
  void SetEnd(const CPoint2d& p) { m_ptEnd = p; ClearCache(); }
  bool HasEquation() const { return m_doA != 0.0 || m_doB != 0.0 || m_doC != 0.0; }
  void EnsureEquation() { if (!HasEquation()) CalcEquation(); }

  void Move(double dx, double dy) override;
  void Reverse() override;
  void GetStartPoint(CPoint2d& pt) const override { pt = m_ptStart; }
  void GetEndPoint(CPoint2d& pt) const override { pt = m_ptEnd; }

  CPoint2d m_ptStart, m_ptEnd;
  CVector2d m_vtStart, m_vtEnd;
  double m_doA = 0.0, m_doB = 0.0, m_doC = 0.0;
};
