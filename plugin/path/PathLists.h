// The list release family's names for the lists of path records, passes and taper nodes.
#pragma once
#include "plugin/core/ListRelease.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/geometry/OffsetNodeAngle.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/path/AcDbPath4AxisNode.h"
#include "plugin/path/AcDbTrack.h"
#include "plugin/path/NodeRecords.h"
#include "plugin/path/SyncLine.h"
#include "platform/cad/AcDbCurve.h"

// These wrappers add no logic of their own: each hands its list by reference to DeleteList, so the
// work is done on the caller's list and not on a copy. The element type in the signature is what
// tells them apart. Lists of different pointer types are unrelated classes in C++, so a list of
// another record type is rejected at compile time, even where the records share a base.
inline void DeleteList_Curve(CList<AcDbCurve*, AcDbCurve*>& list) { DeleteList(list); }
inline void DeleteList_SyncLine(CList<CSyncLine*, CSyncLine*>& list) { DeleteList(list); }
inline void DeleteList_OffsetNode(CList<COffsetNode*, COffsetNode*>& list) { DeleteList(list); }
inline void DeleteList_ClearAngle(CList<CNode_ClearAngle*, CNode_ClearAngle*>& list) { DeleteList(list); }
inline void DeleteList_Pause(CList<CNode_Pause*, CNode_Pause*>& list) { DeleteList(list); }
inline void DeleteList_WireChange(CList<CNode_WireChange*, CNode_WireChange*>& list) { DeleteList(list); }
inline void DeleteList_Graft(CList<CNode_Graft*, CNode_Graft*>& list) { DeleteList(list); }
inline void DeleteList_Track(CList<CAcDbTrack*, CAcDbTrack*>& list) { DeleteList(list); }
inline void DeleteList_PathNode(CList<CAcDbPath4AxisNode*, CAcDbPath4AxisNode*>& list) { DeleteList(list); }
inline void DeleteList_OffsetNodeAngle(CList<COffsetNode_Angle*, COffsetNode_Angle*>& list) { DeleteList(list); }
