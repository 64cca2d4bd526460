// Small routines on the generator's pointer lists: whole-chain offsets with the corner-trimming
// engine, clones of element lists and the release of lists of owned items.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeEntList.h"

class CAcDbTrack4AxisNode;

// Numbers a chain 10000, 10100, 10200 ... in list order (empty entries use up a number).
void NumberEntList(CGeEnt2dList& list);

// Offsets the chain in place by d to side s (-1, 0, +1), corners trimmed, no element dropped for
// being short. The _Ex form also removes what the offset inserts between two kept elements, so
// the result runs element for element beside the source.
void OffsetEntList(CGeEnt2dList& list, double d, int s);
void OffsetEntList_Ex(CGeEnt2dList& list, double d, int s);

// Move the element's start or end to a point on it. An arc is cut by the point's angle, brought
// within its own sweep: the bare point setters store the angle as it comes, which on an arc past
// the half turn (where the angle wraps) leaves the rest of the circle instead of the part.
void SetStartAtPt(CGeEnt2d* e, const AcGePoint2d& p);
void SetEndAtPt(CGeEnt2d* e, const AcGePoint2d& p);

// Appends a clone of every non-null element of source to dest.
void CloneEntList(const CGeEnt2dList& source, CGeEnt2dList& dest);
// From pos on, appends clones of the next n non-null elements to dest; with advance, pos moves
// past the last entry visited (null at the end). The first argument is not read.
void CloneEntList_Head(const CGeEnt2dList* unused, POSITION& pos, int n, bool advance, const CGeEnt2dList& source,
                       CGeEnt2dList& dest);
typedef CList<double*, double*> CDoublePtrList;
// The same for a list of owned doubles: each copy is a new value.
void CopyDoubleList_Head(const CDoublePtrList* unused, POSITION& pos, int n, bool advance, const CDoublePtrList& source,
                         CDoublePtrList& dest);

// Each deletes the list's non-null items and empties it.
void FreeList_Ent(CGeEnt2dList& list);
void FreeList_Curve(CList<AcDbCurve*, AcDbCurve*>& list);
void FreeList_Track4AxisNode(CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& list);
void FreeList_Double(CDoublePtrList& list);
void FreeList_Point2d(CList<AcGePoint2d*, AcGePoint2d*>& list);
void FreeList_Point3d(CList<AcGePoint3d*, AcGePoint3d*>& list);
void FreeList_Bool(CList<bool*, bool*>& list);
