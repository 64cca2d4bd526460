// The kind-2 task writer of the taper senders: taper paths and plane paths in one task of 52-byte
// XYUV records, plane paths at the workpiece height of a taper path of the same selection.
#pragma once
#include <functional>

#include "platform/mfc/mfc.h"
#include "plugin/taskio/PlaneTaskWriter.h"

class AcDbEntity;

typedef CArray<AcDbEntity*, AcDbEntity*> CEntityPtrArray;

struct TaperTaskOptions {
  bool bJumpRecord = true;   // several paths unmerged: the jump parameter record comes first
  BOOL bMerge = FALSE;       // merged paths: no jump record, no pauses at the lead-ins
  double doJumpSpeed = 0.0;  // speed of the jump record, steps per second
  // A fixed origin (the wire alignment point): the first path is led in from it as well.
  bool bHasOrigin = false;
  double doOriginX = 0.0, doOriginY = 0.0;
  // A first newer taper path with different contours whose upper threading point lies away from
  // the lower one, and no slanted start, is led in from its own threading point.
  bool bLeadInOffsetStart = false;
  // Called after each path is written (the sender removes its highlight and closes it).
  std::function<void(AcDbEntity*)> onPathWritten;
};

// Writes the task for the paths in order: CAcDbPath4AxisEx, CAcDbPath4AxisNew and CAcDbPath
// entries are written, any other entry and null are left out. The first path that writes a record
// gives the origin (its lower threading point, or a plane path's threading point); every later
// path is brought in by its lead-in record. Plane paths take the height and lower guide radius of
// the taper path written last before them, or of the first taper path when none was (0 and 0
// without taper paths). Nothing is written when no path is left; a lead-in or pass whose guide
// positions cannot be computed fails the task and leaves the previous file alone.
TaskWriteResult WriteTaperTaskFile(LPCTSTR file, const CEntityPtrArray& paths, const TaperTaskOptions& options);

// The entity classes the taper senders take.
bool IsTaperPathEx(const AcDbObject* obj);
bool IsTaperPathNew(const AcDbObject* obj);
bool IsPlanePathEntity(const AcDbObject* obj);
bool IsAnySendablePath(const AcDbObject* obj);

class CAcDbPath4Axis;
typedef CArray<CAcDbPath4Axis*, CAcDbPath4Axis*> CPath4AxisPtrArray;

// The task of the first taper path design: one parameter record per path, the first path's upper
// threading point as origin, before every later path its lead-in record, then its records. A path
// whose lead-in cannot be made (workpiece height below 1) stops the task: the file keeps the
// paths before it, its header counting what was written, and the result is eTaskStopped.
TaskWriteResult WriteLegacyTaperTaskFile(LPCTSTR file, const CPath4AxisPtrArray& paths,
                                         const std::function<void(CAcDbPath4Axis*)>& onPathWritten = {});
