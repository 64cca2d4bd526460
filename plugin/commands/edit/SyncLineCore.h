// The geometric core of the sync-line commands of different-contour taper paths: the two contours
// as planar elements, a picked point located on them, a record built from two located ends, and
// the records of one path put in order with the rejected ones dropped. No state of its own.
#pragma once
#include "platform/cad/AcDbLine.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/SyncLine.h"

namespace kessync {

// Where a point lies on one element.
enum class EntHit { kNone, kStart, kInside, kEnd };

// One located end of a sync line.
struct SyncEnd {
  bool upper = false;  // on the upper contour
  int entity = -1;     // index of the element that holds it
  double fraction = 0.0;
  double x = 0.0, y = 0.0, z = 0.0;
};

// Results of InsertSync_Sorted.
enum : int { kSyncNoPlace = 0, kSyncInserted = 1, kSyncDuplicate = 2, kSyncCrossing = 3 };

// One contour's lines and arcs as elements in its direction (the caller owns them); a polyline is
// refused with a message box and left out; lists of unequal length give nothing.
void Trans_ContourToEnt(const CCurvePtrList& curves, const CBoolPtrList& dirs, CGeEnt2dList& out);
// Fills both lists (the caller owns the elements) from the path's lower and upper contours.
void Trans_ContoursToEnt(const CAcDbPath4AxisNew& path, CGeEnt2dList& btm, CGeEnt2dList& top);
double GetEntListLength(const CGeEnt2dList& list);
// Where the point lies on the element, within tol; the distance from the element's start.
EntHit LocatePt_OnEnt(double x, double y, CGeEnt2d* e, double tol, double& distance);
// The element that holds the point and the distance along the contour; a point at a joint
// moves onto the next element, so x and y may change.
bool LocatePt_OnContour(double& x, double& y, const CGeEnt2dList& list, int& entity, double& distance);
// Locates the point (its height picks the contours to try); fills end on a hit.
bool LocatePt_OnSurfaces(double x, double y, double z, const CGeEnt2dList& btm, const CGeEnt2dList& top,
                         SyncEnd& end);
// A new record from the lower and the upper end; the caller owns it.
CSyncLine* NewSyncLine(const SyncEnd& lower, const SyncEnd& upper, bool closed);
// Offers the record to a list ordered by growing lower fraction; one of the results above.
int InsertSync_Sorted(CSyncLine* line, CSyncLinePtrList& list);
// Puts the records of one path in order; rejected records are deleted with their message.
void SortSync_List(CSyncLinePtrList& list);
// A display line of the record, from its lower end (z 0) to its upper end; the caller owns it.
AcDbLine* NewSyncDisplay(const CSyncLine& line);
// Sorts the records, moves them into the path in place of its own and rebuilds the path's
// display lines from them, one per record in record order. The path is open for writing.
void WriteSync_ToPath(CSyncLinePtrList& work, CAcDbPath4AxisNew& path);

}  // namespace kessync
