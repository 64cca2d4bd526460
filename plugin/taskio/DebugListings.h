// Diagnostic listings of lists and records, written to the debugger output only.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/path/AcDbPath4AxisNode.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/path/NodeRecords.h"
#include "plugin/path/SyncLine.h"
#include "plugin/taskio/SortNode.h"

typedef CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*> CTrack4AxisList;

// The elements of a chain, each by its own listing.
void DumpEntList(const CGeEnt2dList& list);
// One element by its own listing; nothing for null.
void DumpEnt(CGeEnt2d* element);
// Taper passes: a list of them, the passes of a taper path, and one pass with its node texts run
// together.
void DumpTrack4AxisList(const CTrack4AxisList& list);
void DumpPathTrack4AxisList(const CTrack4AxisList& list);
void DumpTrack4Axis(const CAcDbTrack4Axis* track);
void DumpTrack4AxisNodeList(const CTrack4AxisNodeList& list);
void DumpPath4AxisNodeList(const CPath4AxisNodeList& list);

void DumpPoint2dList(const CList<AcGePoint2d*, AcGePoint2d*>& list);
void DumpPoint2d(const AcGePoint2d& pt);
void DumpPoint3dList(const CList<AcGePoint3d*, AcGePoint3d*>& list);
void DumpPoint3d(const AcGePoint3d& pt);
void DumpDoubleList(const CList<double, double>& list);
void DumpIntList(const CList<int, int>& list);
void DumpBoolList(const CList<bool*, bool*>& list);
void DumpVector3dList(const CList<AcGeVector3d*, AcGeVector3d*>& list);
void DumpTimeWaitList(const CList<CNode_TimeWait*, CNode_TimeWait*>& list);
// The sync lines of a path: a line break, the count and one line per sync line (its lower end,
// its upper end and the two stored parameters) when there are any, a closing line break.
void DumpSyncLineList(const CList<CSyncLine*, CSyncLine*>& list);
// An order-node list when not empty: a line break, the count, each node's position, x and y.
void DumpSortNodes(const SortNodeList& list);
