/*
 * Gives a task file its common frame: a header, the records the caller's body writes, then the
 * header again with its final counts. Everything goes to a temporary file that replaces the real
 * one only at the end. Failures take one path that reports the reason and returns eTaskFileError.
 */
#include "plugin/taskio/TaskFileFrame.h"

#include <cerrno>

#include "common/core/FileReplacement.h"
#include "common/core/TaskPairLock.h"
#include "platform/cad/cad.h"
#include "platform/win/file_failures.h"
#include "plugin/core/LangStrings.h"

namespace {
constexpr UINT kWriteFlags = CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite;
constexpr int kArchiveBuffer = 65536;

TaskWriteResult Failed(CFileReplacement& replacement) {
  ReportTaskFileFailure(g_pLangStrings->m_strErrCreateTaskFile, replacement);
  return eTaskFileError;
}
}  // namespace

void ReportTaskFileFailure(const CString& text, CFileReplacement& file) {
  // Takes errno first, before formatting or printing can change it.
  file.ReportFailure(errno);
  acutPrintf("%s", kes::SaveFailureText((LPCTSTR)text, (LPCTSTR)file.FileName(), file.Reason()).c_str());
}

TaskWriteResult WriteTaskFileFrame(LPCTSTR file, INT kind,
                                   const std::function<TaskBody(CArchive&, tagTskFileHeader&)>& body) {
  CFileReplacement replacement(file);
  CFile task;
  if (!task.Open(replacement.TempName(), kWriteFlags)) return Failed(replacement);
  tagTskFileHeader header;
  header.Init();
  header.m_nKind = kind;
  header.m_nParamCount = 1;
  TaskBody outcome = TaskBody::eFailed;
  try {
    CArchive ar(&task, CArchive::store, kArchiveBuffer);
    // Reserves the header's place; the body fills in the counts later.
    ar.Write(&header, sizeof header);
    outcome = body(ar, header);
    // Flushes the buffered records before the seek; otherwise they could land over the header.
    ar.Close();
    if (outcome != TaskBody::eFailed) {
      task.SeekToBegin();
      task.Write(&header, sizeof header);
      task.Close();
    }
  } catch (CException* e) {
    e->Delete();
    outcome = TaskBody::eFailed;
  }
  if (outcome == TaskBody::eFailed) {
    task.Abort();
    return Failed(replacement);
  }
  // Not while a sender puts a task and its wait points in place.
  const CTaskPairLock pair(file);
  // The lock lives until return, so it covers the whole replacement.
  if (!pair.IsHeld() || !replacement.Commit(true)) return Failed(replacement);
  return outcome == TaskBody::eStopped ? eTaskStopped : eTaskWritten;
}
