// The legacy builder's working copy of a contour: lines and arcs in the order of travel, handled
// as one entity. The polyline does not own its members: its destructor only empties the list,
// and whoever takes the members over frees them.
#pragma once
#include "plugin/legacy/Entity.h"

class CEntPline2d : public CEntity {
 public:
  CEntPline2d() { m_nType = ENT_PLINE; }
  ~CEntPline2d() override { m_lstEnt.RemoveAll(); }
  CEntPline2d(const CEntPline2d&) = delete;
  CEntPline2d& operator=(const CEntPline2d&) = delete;

  CEntList* GetList() { return &m_lstEnt; }
  // Appends deep copies of the list's lines and arcs (other kinds are skipped), then computes
  // every member's tangents.
  void CopyFrom(const CEntList& list);
  void CalcTangents();
  void AppendLine(const CPoint2d& p, const CPoint2d& q);
  // Appends an arc s -> e leaving s along t. False, with nothing appended, when t is parallel
  // to the chord (no arc does that).
  bool AppendArc(const CPoint2d& s, const CPoint2d& e, const CVector2d& t);
  // Centre of the arc s -> e that leaves s along t; false when t is parallel to the chord.
  static bool CalcCenterFromTangent(const CPoint2d& s, const CPoint2d& e, const CVector2d& t, CPoint2d& center);
  // 3 when the chord turns left of t, 2 when right, 1 when along it.
  static int GetArcDirection(const CVector2d& t, const CPoint2d& s, const CPoint2d& e);

  void Move(double dx, double dy) override;
  void Update() override;
  void Reverse() override;
  void GetStartPoint(CPoint2d& pt) const override;
  void GetEndPoint(CPoint2d& pt) const override;

  CEntList m_lstEnt;
  CVector2d m_vtCur;
  CPoint2d m_ptAux1, m_ptAux2;  // kept as constructed; nothing reads them
};

namespace legacy {
// Stored start / end direction of a line or an arc (computed first when still zero); a zero
// vector for any other kind.
CVector2d StartDirectionOf(CEntity* e);
CVector2d EndDirectionOf(CEntity* e);
// Recomputes and stores a line's or an arc's two tangents.
void CalcTangentsOf(CEntity* e);
}  // namespace legacy
