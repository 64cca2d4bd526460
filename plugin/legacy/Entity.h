// The legacy builder's entity base and its point entity. A contour is a list of CEntity* in
// the order of travel; lines and arcs are the kinds the builder processes.
#pragma once
#include "platform/mfc/CList.h"
#include "plugin/legacy/Vec2d.h"

// Kind codes.
enum : int { ENT_LINE = 1, ENT_CIRCLE = 3, ENT_ARC = 5, ENT_PLINE = 6 };

class CEntity {
 public:
  CEntity() = default;

  // The five operations, in their slot order; the base does nothing and leaves outputs alone.
  virtual void Move(double dx, double dy);
  virtual void Update();
  virtual void Reverse();
  virtual void GetStartPoint(CPoint2d& pt) const;
  virtual void GetEndPoint(CPoint2d& pt) const;
  // Declared after the five so that their order stays; deleting through the base frees the
  // whole entity.
  virtual ~CEntity() = default;

  int m_nType = ENT_LINE;
  int m_nAux[3] = {0, 1, 0};  // kept as constructed; nothing reads them
};

using CEntList = CList<CEntity*, CEntity*>;

namespace legacy {
// Deletes every entity of the list and empties it.
void DeleteEntList(CEntList& list);
// Moves every entity of `from`, in order, to the end of `to`.
void MoveEntList(CEntList& from, CEntList& to);
// The entity's start and end point (the origin for a kind without points).
inline CPoint2d StartPointOf(const CEntity* e) {
  CPoint2d p;
  e->GetStartPoint(p);
  return p;
}
inline CPoint2d EndPointOf(const CEntity* e) {
  CPoint2d p;
  e->GetEndPoint(p);
  return p;
}
}  // namespace legacy

// A point entity; its kind code stays that of the base.
class CEntPoint2d : public CEntity {
 public:
  CEntPoint2d() = default;
  void Move(double dx, double dy) override;

  CPoint2d m_pt;
};
