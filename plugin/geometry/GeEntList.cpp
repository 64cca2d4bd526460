/*
 * Moves element pointers between contours without copying the elements, so ownership passes with
 * the pointer. AppendEntClones is the exception and creates new elements for the target to own.
 */
#include "plugin/geometry/GeEntList.h"

// The two lists must differ, as a list moved into itself would never become empty.
void MoveEntList(CGeEnt2dList& source, CGeEnt2dList& target) {
  while (!source.IsEmpty()) target.AddTail(source.RemoveHead());
}

void InsertEntList(CGeEnt2dList& target, CGeEnt2dList& source, POSITION pos) {
  while (!source.IsEmpty()) {
    CGeEnt2d* e = source.RemoveHead();
    if (pos != nullptr)
      target.InsertBefore(pos, e);
    else
      target.AddHead(e);
  }
}

void InsertEntListAfter(CGeEnt2dList& target, CGeEnt2dList& source, POSITION pos) {
  while (!source.IsEmpty()) {
    // The position stays fixed: A, B inserted after P give P, B, A.
    CGeEnt2d* e = source.RemoveHead();
    if (pos != nullptr)
      target.InsertAfter(pos, e);
    else
      target.AddTail(e);
  }
}

void MoveHeadEnts(CGeEnt2dList& source, CGeEnt2dList& target, int n) {
  for (int i = 0; i < n && !source.IsEmpty(); ++i) target.AddTail(source.RemoveHead());
}

void AppendEntClones(CGeEnt2dList& source, CGeEnt2dList& target) {
  POSITION pos = source.GetHeadPosition();
  while (pos != nullptr) {
    CGeEnt2d* e = source.GetNext(pos);
    if (e != nullptr) target.AddTail(e->Clone());
  }
}

void DeleteEntListAll(CGeEnt2dList& list) { DeleteList(list); }
