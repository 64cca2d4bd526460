// The plane send command's file writers: the task file CN<n>.tsk with its wait-point file, and
// the 3B program, for a list of 2-axis paths in sending order.
#pragma once
#include <functional>

#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbPath.h"

typedef CArray<CAcDbPath*, CAcDbPath*> CPathPtrArray;

enum TaskWriteResult {
  eTaskWritten = 0,         // every file written completely
  eTaskNothingToWrite = 1,  // no path or no pass: nothing moved away, nothing written
  eTaskFileError = 2,       // a file could not be backed up, created or written (message printed)
  eTaskStatusError = 3,     // the task file is complete, its status could not be read; the
                            // wait-point file keeps its provisional header
  eTaskStopped = 4,         // a path could not be led in: the file holds the paths before it
};

struct PlaneTaskOptions {
  int nSelected = 0;         // paths the user picked; more than one writes the jump record
  BOOL bMerge = FALSE;       // merge the paths: no jump parameter record, no pauses at jumps
  BOOL bNoPause = FALSE;     // no pause at jumps
  double doJumpSpeed = 0.0;  // jump speed, steps per second
  // A fixed origin (the wire alignment point): the first path gets its jump record as well.
  bool bHasOrigin = false;
  double doOriginX = 0.0, doOriginY = 0.0;
  LPCTSTR stepFormat = "TskStepPointer: %d\n";  // printed after each path
  // Called after each path is written (the send command removes its highlight and closes it).
  std::function<void(CAcDbPath*)> onPathWritten;
};

// The wait-point file's name: the task file's name with its last three characters "ZQA".
CString WaitPointFileName(LPCTSTR taskFile);

// Every writer below writes its file whole under a temporary name, keeps the previous file as
// "<file>.bak" and only then renames the new one into place: on any failure the previous file
// stays as it was.
// Writes the task file and its wait-point file for the paths, in order. The first path's
// threading point is the origin; null entries are left out.
TaskWriteResult WritePlaneTaskFiles(LPCTSTR taskFile, const CPathPtrArray& paths, const PlaneTaskOptions& options);

// Writes the 3B program of the paths, in order, with a pause, the jump and a pause between two
// paths.
// With an origin (the wire alignment point), the first path gets its jump too, and the pause line
// in front of each jump is left out.
TaskWriteResult Write3BProgram(LPCTSTR file, const CPathPtrArray& paths,
                               const std::function<void(CAcDbPath*)>& onPathWritten = {},
                               const AcGePoint2d* origin = nullptr);

// The ISO text task of the paths: block numbers from 1000, the first path's threading point as
// origin, before every later path M85, M00, the jump G01 and M00, the program end M02.
TaskWriteResult WriteIsoProgram(LPCTSTR file, const CPathPtrArray& paths,
                                const std::function<void(CAcDbPath*)>& onPathWritten = {});
