/*
 * Writes a plane task file for several paths and, beside it, a .pa5 file with one record for each
 * move between two paths. While the task is written, the step pointer is noted wherever a further
 * path begins; those positions then become the records. The second file also stores the task
 * file's time and size, so it can only be written once the task file is finished.
 */
#include "plugin/taskio/Motor5TaskWriter.h"

#include "common/core/FileReplacement.h"
#include "platform/win/file_failures.h"
#include "plugin/core/LangStrings.h"
#include "plugin/taskio/PathWriters.h"
#include "plugin/taskio/TaskFileFrame.h"
#include "plugin/taskio/TskStep.h"

namespace {

void Report(const CString& text) { acutPrintf("%s", (LPCTSTR)text); }

// The task's records; the step positions where paths 2, 3, ... begin.
TaskBody WriteTask(CArchive& ar, tagTskFileHeader& header, const std::vector<CAcDbPath*>& paths,
                   std::vector<INT>& positions, const std::function<void(CAcDbPath*)>& onPathWritten) {
  int counter = 0;
  for (CAcDbPath* path : paths) {
    WriteTaskHeaders(*path, ar, counter);
    header.m_doLength += path->GetTrackLength();
  }
  // The headers of all paths come first, and their total is stored before any segment is written.
  header.m_nParamCount = counter;
  ResetTskStepPointer();
  int segment = 0, count = 0;
  for (size_t j = 0; j < paths.size(); ++j) {
    CAcDbPath* path = paths[j];
    // Noted before the path's segments are written. Three paths give two positions, since the
    // first needs no move before it.
    if (j > 0) positions.push_back(TskStepPointer);
    // Each path from its own threading point, merged, never pausing at a jump: the rotary step is
    // the only move between two paths.
    WriteTaskSegments(*path, ar, segment, count, path->m_ptStart.x, path->m_ptStart.y, TRUE, FALSE);
    if (onPathWritten) onPathWritten(path);
  }
  header.m_nLineCount = count;
  return TaskBody::eDone;
}

// Converts to thousandths and cuts off the rest: 1.2345 gives 1234. The negated test also catches
// NaN, so anything that does not fit an INT gives 0.
INT Truncated(double v) {
  const double scaled = v * 1000.0;
  if (!(scaled > -2147483648.0 && scaled < 2147483648.0)) return 0;
  return static_cast<INT>(scaled);
}

}  // namespace

CString Pa5FileName(LPCTSTR taskFile) {
  CString name(taskFile);
  const int dot = name.ReverseFind('.');
  const int slash = name.ReverseFind('\\');
  // A dot counts as an extension only after the last backslash: C:\a.b\part becomes
  // C:\a.b\part.pa5.
  if (dot > slash) name = name.Left(dot);
  return name + ".pa5";
}

TaskWriteResult WriteMotor5TaskFiles(LPCTSTR taskFile, const CPathPtrArray& pathsIn,
                                     const std::vector<Motor5Step>& steps,
                                     const std::function<void(CAcDbPath*)>& onPathWritten,
                                     std::vector<INT>* stepPositions) {
  std::vector<CAcDbPath*> paths;
  // Null entries are dropped first, so positions are counted over the remaining paths.
  for (int k = 0; k < pathsIn.GetSize(); ++k)
    if (pathsIn[k]) paths.push_back(pathsIn[k]);
  if (paths.empty()) return eTaskNothingToWrite;

  std::vector<INT> positions;
  const TaskWriteResult task = WriteTaskFileFrame(taskFile, kTskKindPlane, [&](CArchive& ar, tagTskFileHeader& header) {
    return WriteTask(ar, header, paths, positions, onPathWritten);
  });
  if (task != eTaskWritten) return task;

  // Handed out as soon as the task file is written, so the caller has them even if the .pa5 file
  // then fails.
  if (stepPositions) *stepPositions = positions;
  CFileStatus status;
  if (!CFile::GetStatus(taskFile, status)) return eTaskStatusError;
  const int failuresBefore = kes::FileFailureCount();
  const BOOL written = WriteReplacingFile(Pa5FileName(taskFile), false, [&](CFile& out) {
    tagPa5FileHeader head{};
    head.m_nTaskTime = static_cast<int64_t>(status.m_mtime.GetTime());
    head.m_dwTaskSize = static_cast<DWORD>(status.m_size);
    head.m_nCount = static_cast<INT>(positions.size());
    out.Write(&head, sizeof head);
    for (size_t k = 0; k < positions.size(); ++k) {
      // A move without a given step gets a record with zero length and speed, which keeps the
      // record count equal to the positions.
      const Motor5Step step = k < steps.size() ? steps[k] : Motor5Step{};
      tagPa5StepRecord rec{};
      rec.m_nStep = positions[k];
      rec.m_nLength = Truncated(step.doLength);
      rec.m_nSpeed = Truncated(step.doSpeed);
      out.Write(&rec, sizeof rec);
    }
    return 1;
  });
  if (!written) {
    Report(kes::SaveFailureText((LPCTSTR)g_pLangStrings->m_strErrCreateTaskFile, failuresBefore).c_str());
    return eTaskFileError;
  }
  return eTaskWritten;
}
