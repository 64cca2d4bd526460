/*
 * Gives entities do-nothing defaults for the five operations and provides the list helpers that
 * free or hand over entities.
 */
#include "plugin/legacy/Entity.h"

void CEntity::Move(double, double) {}
void CEntity::Update() {}
void CEntity::Reverse() {}
void CEntity::GetStartPoint(CPoint2d&) const {}
void CEntity::GetEndPoint(CPoint2d&) const {}

namespace legacy {
void DeleteEntList(CEntList& list) {
  while (!list.IsEmpty()) delete list.RemoveHead();
}

// The two lists must differ, or the loop would never end.
void MoveEntList(CEntList& from, CEntList& to) {
  while (!from.IsEmpty()) to.AddTail(from.RemoveHead());
}
}  // namespace legacy

void CEntPoint2d::Move(double dx, double dy) {
  m_pt.x += dx;
  m_pt.y += dy;
}
