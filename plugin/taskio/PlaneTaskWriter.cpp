/*
 * Writes a list of plane paths as a task file with its wait-point file, as a 3B program or as an
 * ISO program. Each writer leaves out null paths, fills a temporary file and commits it only after
 * it has been closed, so a failed write returns before the commit. In the task file the parameter
 * records come before the motion records, and the header is written twice because its counts and
 * length are known only at the end. The wait-point header carries the time and size of the task
 * file, so the task has to be closed first.
 */
#include "plugin/taskio/PlaneTaskWriter.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "common/core/FileReplacement.h"
#include "common/core/TaskPairLock.h"
#include "platform/cad/cad.h"
#include "platform/win/win32.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/taskio/IsoHelper.h"
#include "common/taskio/MicroMeter.h"
#include "plugin/taskio/PathWriters.h"
#include "plugin/taskio/TaskFileFrame.h"
#include "plugin/taskio/TaskFileRecords.h"
#include "plugin/taskio/Track3B.h"
#include "plugin/taskio/TrackWriters.h"
#include "plugin/taskio/TskStep.h"

namespace {

constexpr UINT kWriteFlags = CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite;
constexpr int kArchiveBuffer = 65536;

typedef std::vector<CAcDbPath*> PathVector;

// The paths that are there, in order.
PathVector PresentPaths(const CPathPtrArray& paths) {
  PathVector out;
  for (int k = 0; k < paths.GetSize(); ++k)
    if (paths[k]) out.push_back(paths[k]);
  return out;
}

// Asked only for the task file; the 3B and ISO writers go on even when no path holds a pass.
bool AnyTrack(const PathVector& paths) {
  for (CAcDbPath* path : paths)
    if (!path->m_listTrack.IsEmpty()) return true;
  return false;
}

// Of a task and its wait points, the one whose write failed.
CFileReplacement& FailedOf(CException* e, CFileReplacement& task, CFileReplacement& wait) {
  // A file exception carries the name of its file, which is compared with the temporary name of
  // the wait points. Any other exception is put down to the task.
  auto* fe = dynamic_cast<CFileException*>(e);
  return fe != nullptr && fe->m_strFileName == wait.TempName() ? wait : task;
}

// Parameter records: the jump record when several paths are sent unmerged, then every pass.
void WriteParameterRecords(CArchive& ar, const PathVector& paths, const PlaneTaskOptions& options,
                           tagTskFileHeader& header) {
  int counter = 0;
  if (options.nSelected > 1 && !options.bMerge) {
    tagTskParamRecord jump;
    BuildJumpParamRecord(options.doJumpSpeed, jump);
    ar.Write(&jump, sizeof jump);
    // The jump record takes number 0, the parameter index that WriteMotionRecords gives its jump
    // records, so the passes count on from 1. The choice rests on nSelected from the options, not
    // on the number of paths present.
    counter = 1;
  }
  for (CAcDbPath* path : paths) {
    WriteTaskHeaders(*path, ar, counter);
    header.m_doLength += path->GetTrackLength();
    char line[96];
    std::snprintf(line, sizeof line, "\r\n    %d, %d, %d,", static_cast<int>(path->TrackParam(0).m_dwBM0),
                  static_cast<int>(path->TrackParam(1).m_dwBM0), static_cast<int>(path->TrackParam(2).m_dwBM0));
    OutputDebugString(line);
  }
  header.m_nParamCount = counter;
}

// Motion records of every path with a jump record before every path but the first, and the
// wait points each path collected.
void WriteMotionRecords(CArchive& ar, CArchive& arWait, const PathVector& paths, const PlaneTaskOptions& options,
                        tagTskFileHeader& header) {
  const DWORD oemSkin = g_pGlobalParam->m_dwOemSkin;
  const int noPauseAtSkip = g_pVFParam->m_dwNoPauseAtSkip;
  // The step pointer is global and would otherwise carry on from the previous task.
  ResetTskStepPointer();
  int jump = -1, segment = 0, count = 0;
  double originX = options.doOriginX, originY = options.doOriginY;
  for (CAcDbPath* path : paths) {
    // count stays 0 until a motion record is written. Without a given origin the first path's
    // start becomes the origin and needs no jump; if that path has no passes, the next one sets
    // the origin instead. With a given origin the first path gets a jump record too.
    if (count == 0 && !options.bHasOrigin) {
      originX = path->m_ptStart.x;
      originY = path->m_ptStart.y;
    } else {
      tagTskLineRecord rec{};
      // Jumps are numbered downward from -1, apart from the pass segments, which start at 0.
      // Without a given origin the third path's jump is -2.
      rec.m_nSegment = jump--;
      rec.m_nParamIndex = 0;
      rec.m_nX = MmToMicron(path->m_ptStart.x - originX);
      rec.m_nY = MmToMicron(path->m_ptStart.y - originY);
      SetJumpRecordMarks(rec, options.bMerge, options.bNoPause, oemSkin, noPauseAtSkip);
      ++count;
      ar.Write(&rec, sizeof rec);
      // The jump is a move as well, so it has to enter the step pointer before the path's own
      // segments and the step printed below.
      AdvanceTskStepPointer(rec.m_nX, rec.m_nY);
    }
    WriteTaskSegments(*path, ar, segment, count, originX, originY, options.bMerge, options.bNoPause);
    acutPrintf(options.stepFormat, TskStepPointer);
    WriteTaskWaitPoints(*path, arWait, 0);
    // Runs while the files still have their temporary names; a later failure does not take the
    // call back.
    if (options.onPathWritten) options.onPathWritten(path);
  }
  header.m_nLineCount = count;
}

}  // namespace

CString WaitPointFileName(LPCTSTR taskFile) {
  CString name(taskFile);
  const int len = name.GetLength();
  // The last three characters are replaced whatever they are: "part.tsk" gives "part.ZQA". A name
  // of fewer than three characters gives just "ZQA".
  return (len >= 3 ? name.Left(len - 3) : CString()) + "ZQA";
}

TaskWriteResult WritePlaneTaskFiles(LPCTSTR taskFile, const CPathPtrArray& pathsIn, const PlaneTaskOptions& options) {
  const PathVector paths = PresentPaths(pathsIn);
  // Nothing to send leaves the previous task where it is.
  if (paths.empty() || !AnyTrack(paths)) return eTaskNothingToWrite;

  const CString waitFile = WaitPointFileName(taskFile);
  CFileReplacement newTask(taskFile), newWait(waitFile);
  CFile task, wait;
  for (auto [file, replacement] : {std::pair{&task, &newTask}, std::pair{&wait, &newWait}})
    if (!file->Open(replacement->TempName(), kWriteFlags)) {
      ReportTaskFileFailure(g_pLangStrings->m_strErrCreateTaskFile, *replacement);
      return eTaskFileError;
    }

  // Provisional header: kind 1, one parameter record, no motion records, no length.
  tagTskFileHeader header;
  header.Init();
  header.m_nKind = kTskKindPlane;
  header.m_nParamCount = 1;
  try {
    CArchive ar(&task, CArchive::store, kArchiveBuffer);
    CArchive arWait(&wait, CArchive::store, kArchiveBuffer);
    ar.Write(&header, sizeof header);
    // Holds the place of the header so that the wait points start right behind it; the real values
    // are written over it below.
    tagZqaFileHeader zqa;
    zqa.Init();
    arWait.Write(&zqa, sizeof zqa);
    arWait.Flush();

    WriteParameterRecords(ar, paths, options, header);
    WriteMotionRecords(ar, arWait, paths, options, header);

    // Closing the archives empties their buffers into the files. This has to come before the seek,
    // or buffered records would land at the wrong position.
    ar.Close();
    arWait.Close();
    task.SeekToBegin();
    task.Write(&header, sizeof header);
    task.Close();
  } catch (CException* e) {
    // The exception has to be examined before Delete frees it.
    CFileReplacement& failed = FailedOf(e, newTask, newWait);
    e->Delete();
    // Unlike Close, Abort does not throw, so it can be used inside the handler.
    task.Abort();
    wait.Abort();
    ReportTaskFileFailure(g_pLangStrings->m_strErrCreateTaskFile, failed);
    return eTaskFileError;
  }

  CFileStatus status;
  if (!CFile::GetStatus(newTask.TempName(), status)) {
    wait.Abort();
    return eTaskStatusError;
  }
  try {
    tagZqaFileHeader zqa;
    zqa.Init();
    zqa.m_dwTaskTime = static_cast<DWORD>(status.m_mtime.GetTime());
    zqa.m_dwTaskSize = static_cast<DWORD>(status.m_size);
    // The count is worked out from the file length: what lies behind the header, divided by the
    // size of one node. This needs arWait closed, since points still in its buffer would not be
    // counted.
    zqa.m_dwCount = (wait.GetLength() - sizeof zqa) / sizeof(tagFileWaitPointNode);
    wait.SeekToBegin();
    wait.Write(&zqa, sizeof zqa);
    wait.Close();
  } catch (CException* e) {
    e->Delete();
    wait.Abort();
    ReportTaskFileFailure(g_pLangStrings->m_strErrCreateTaskFile, newWait);
    return eTaskFileError;
  }
  // Both files are whole: the task goes in place after its backup, then its wait points, with no
  // other sender's files put in place between the two.
  const CTaskPairLock pair(taskFile);
  // The order of the tests matters: without the lock nothing is put in place, and the wait points
  // are not committed when the task's commit fails.
  if (!pair.IsHeld() || !newTask.Commit(true) || !newWait.Commit(false)) {
    // If the task is already in place, the wait points failed; otherwise, also when the lock was
    // not held, the task is reported.
    ReportTaskFileFailure(g_pLangStrings->m_strErrCreateTaskFile, newTask.Committed() ? newWait : newTask);
    return eTaskFileError;
  }
  return eTaskWritten;
}

TaskWriteResult Write3BProgram(LPCTSTR file, const CPathPtrArray& pathsIn,
                               const std::function<void(CAcDbPath*)>& onPathWritten, const AcGePoint2d* origin) {
  const PathVector paths = PresentPaths(pathsIn);
  if (paths.empty()) return eTaskNothingToWrite;
  CFileReplacement replacement(file);
  CStdioFile out;
  if (!out.Open(replacement.TempName(), kWriteFlags)) {
    ReportTaskFileFailure(g_pLangStrings->m_strErrCreate3BFile, replacement);
    return eTaskFileError;
  }
  try {
    out.WriteString("Kestrova 3B\n");
    int number = 1;
    // The position reached so far, in micrometres. Each move is the distance from it to the
    // absolute target, so rounding does not add up: with origin 10, a start at 12 and runX 500, dx
    // is 1500 and runX becomes 2000.
    INT runX = 0, runY = 0;
    double originX = origin ? origin->x : 0.0, originY = origin ? origin->y : 0.0;
    for (CAcDbPath* path : paths) {
      const double tx = path->m_ptStart.x, ty = path->m_ptStart.y;
      // number is still 1 only before the first numbered line. A given origin always leads to the
      // move below, even for the first path.
      if (number == 1 && origin == nullptr) {
        originX = tx;
        originY = ty;
      } else {
        const INT dx = RoundMicron((tx - originX) * 1000.0 - runX);
        const INT dy = RoundMicron((ty - originY) * 1000.0 - runY);
        runX += dx;
        runY += dy;
        // Without a given origin the move has a pause on both sides; with one, only after it.
        if (origin == nullptr) Write3BPauseLine(out, number);
        Write3BSegmentLine(out, number, dx, dy, tx - originX, ty - originY);
        Write3BPauseLine(out, number);
      }
      Write3BText(*path, out, number, originX, originY, runX, runY);
      if (onPathWritten) onPathWritten(path);
    }
    Write3BEndLine(out, number);
    // Close writes out what is still buffered and can throw, so it belongs inside the try and
    // before the commit.
    out.Close();
  } catch (CException* e) {
    e->Delete();
    out.Abort();
    ReportTaskFileFailure(g_pLangStrings->m_strErrCreate3BFile, replacement);
    return eTaskFileError;
  }
  if (!replacement.Commit(true)) {
    ReportTaskFileFailure(g_pLangStrings->m_strErrCreate3BFile, replacement);
    return eTaskFileError;
  }
  return eTaskWritten;
}

TaskWriteResult WriteIsoProgram(LPCTSTR file, const CPathPtrArray& pathsIn,
                                const std::function<void(CAcDbPath*)>& onPathWritten) {
  const PathVector paths = PresentPaths(pathsIn);
  if (paths.empty()) return eTaskNothingToWrite;
  CFileReplacement replacement(file);
  CStdioFile out;
  if (!out.Open(replacement.TempName(), kWriteFlags)) {
    ReportTaskFileFailure(g_pLangStrings->m_strErrCreateTaskFile, replacement);
    return eTaskFileError;
  }
  try {
    CIsoHelper iso;
    int number = 1000;
    // The first path starts at the origin, so only the later paths need a move.
    const double originX = paths[0]->m_ptStart.x, originY = paths[0]->m_ptStart.y;
    for (size_t k = 0; k < paths.size(); ++k) {
      CAcDbPath* path = paths[k];
      if (k > 0) {
        out.WriteString(iso.M85(number++));
        // M00 stops the program before the move and again after it. Each further path takes four
        // numbers here before its own lines.
        out.WriteString(iso.M00(number++));
        out.WriteString(iso.G01(number++, path->m_ptStart.x - originX, path->m_ptStart.y - originY));
        out.WriteString(iso.M00(number++));
      }
      WriteIso(*path, out, number, originX, originY);
      if (onPathWritten) onPathWritten(path);
    }
    out.WriteString(iso.M02(number++));
    out.Close();
  } catch (CException* e) {
    e->Delete();
    out.Abort();
    ReportTaskFileFailure(g_pLangStrings->m_strErrCreateTaskFile, replacement);
    return eTaskFileError;
  }
  if (!replacement.Commit(true)) {
    ReportTaskFileFailure(g_pLangStrings->m_strErrCreateTaskFile, replacement);
    return eTaskFileError;
  }
  return eTaskWritten;
}
