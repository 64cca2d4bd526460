// Contours as lists of owned element pointers, and the helpers that move elements between them.
#pragma once
#include "platform/cad/AcGe3d.h"
#include "platform/mfc/mfc.h"
#include "plugin/core/ListRelease.h"
#include "plugin/geometry/GeEnt2d.h"

// A contour: elements in the order of travel; the list's owner deletes them.
typedef CList<CGeEnt2d*, CGeEnt2d*> CGeEnt2dList;

// Appends every element of source, in order, to the tail of target; empties source.
void MoveEntList(CGeEnt2dList& source, CGeEnt2dList& target);
// Inserts the source block before pos (in order), or with pos null adds each element at the head
// (so the block arrives reversed); empties source.
void InsertEntList(CGeEnt2dList& target, CGeEnt2dList& source, POSITION pos);
// Inserts each element directly after pos (so the block arrives reversed), or with pos null
// appends in order; empties source.
void InsertEntListAfter(CGeEnt2dList& target, CGeEnt2dList& source, POSITION pos);
// Moves the first n elements of source (all when fewer) to the tail of target, in order.
void MoveHeadEnts(CGeEnt2dList& source, CGeEnt2dList& target, int n);
// Appends a clone of every element of source to target; source is unchanged.
void AppendEntClones(CGeEnt2dList& source, CGeEnt2dList& target);
// Deletes every non-null element, then empties the list.
void DeleteEntListAll(CGeEnt2dList& list);
// The list release family's name for an element list.
inline void DeleteList_Ent(CGeEnt2dList& list) { DeleteList(list); }
inline void DeleteList_Point2d(CList<AcGePoint2d*, AcGePoint2d*>& list) { DeleteList(list); }
inline void DeleteList_Point3d(CList<AcGePoint3d*, AcGePoint3d*>& list) { DeleteList(list); }
inline void DeleteList_Vector3d(CList<AcGeVector3d*, AcGeVector3d*>& list) { DeleteList(list); }
