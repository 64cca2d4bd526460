// An arc of the legacy builder: direction code 2 clockwise, 3 counter-clockwise; a stored
// radius of 0 means "use the mean radius of the end points".
#pragma once
#include "plugin/legacy/Entity.h"

enum : int { ARC_CW = 2, ARC_CCW = 3 };

class CEntArc2d : public CEntity {
 public:
  CEntArc2d() { m_nType = ENT_ARC; }
  CEntArc2d(const CPoint2d& center, const CPoint2d& start, const CPoint2d& end);

  double GetMeanRadius() const;
  // The stored radius, or the mean radius when none is stored.
  double GetRadius() const { return m_doRadius != 0.0 ? m_doRadius : GetMeanRadius(); }
  void CalcAngles();
  // tan(sweep/4), positive for counter-clockwise.
  double GetBulge() const;
  // Tangent in the direction of travel at p, as long as the radius.
  void GetTangentAt(const CPoint2d& p, CVector2d& v) const;
  void GetStartTangent(CVector2d& v) const { GetTangentAt(m_ptStart, v); }
  void GetEndTangent(CVector2d& v) const { GetTangentAt(m_ptEnd, v); }
  void CalcStartTangent() { GetStartTangent(m_vtStart); }
  void CalcEndTangent() { GetEndTangent(m_vtEnd); }
  // Angle travelled from the start to p in the arc's direction, in [0, 2pi).
  double GetSweepTo(const CPoint2d& p) const;
  bool IsPointOn(const CPoint2d& p) const;
  // Moves an end point and recomputes the angles.
  void SetStart(const CPoint2d& p) { m_ptStart = p; CalcAngles(); }
  void SetEnd(const CPoint2d& p) { m_ptEnd = p; CalcAngles(); }

  static CPoint2d CalcArcCenter(const CPoint2d& p1, const CPoint2d& p2, double bulge);
  static double GetMeanDistance(const CPoint2d& center, const CPoint2d& p1, const CPoint2d& p2);
  // The centre turned about p by +90 degrees (code 2) or -90 degrees (code 3), minus p; other
  // codes leave the centre where it is.
  static CVector2d TurnedRadius(const CPoint2d& center, const CPoint2d& p, int dir);

  void Move(double dx, double dy) override;
  void Reverse() override;
  void GetStartPoint(CPoint2d& pt) const override { pt = m_ptStart; }
  void GetEndPoint(CPoint2d& pt) const override { pt = m_ptEnd; }

  int m_nDir = ARC_CCW;
  CPoint2d m_ptCenter;
  double m_doRadius = 0.0;
  double m_doBulge = 0.0;
  double m_doStartAngle = 0.0, m_doEndAngle = 0.0;
  CPoint2d m_ptStart, m_ptEnd;
  CVector2d m_vtStart, m_vtEnd;
};
