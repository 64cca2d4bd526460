// The frame of every binary task writer that writes no wait-point file: the file written whole
// under a temporary name through a 64 KB archive, its header written first and again at the end
// with the counts the body filled in, and put in place with the previous file kept as ".bak".
#pragma once
#include <functional>

#include "common/core/FileReplacement.h"
#include "plugin/taskio/PlaneTaskWriter.h"
#include "plugin/taskio/TaskFileRecords.h"

enum class TaskBody {
  eDone,     // everything written
  eStopped,  // a part could not be written: the file keeps what was written before it
  eFailed,   // nothing usable: the previous file stays
};

// The header starts initialised with the record kind and one parameter record; the body writes
// the records after it and sets the header's counts. eTaskWritten, eTaskStopped (committed all the
// same) or eTaskFileError (the failed-task-file text printed, the previous file as it was).
TaskWriteResult WriteTaskFileFrame(LPCTSTR file, INT kind,
                                   const std::function<TaskBody(CArchive&, tagTskFileHeader&)>& body);

// A task writer's failure text, then the line naming the file that could not be saved (counted
// as a failed save).
void ReportTaskFileFailure(const CString& text, CFileReplacement& file);
