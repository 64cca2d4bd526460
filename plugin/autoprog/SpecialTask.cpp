/*
 * Turns lists of X, Y, W points into task files and passes them to a card or a chosen file. Both
 * writers go through WriteTskFile, which builds the file under a temporary name and commits it
 * once it is complete; they differ only in whether the points are held in one list or written in
 * batches as they are made. DeliverSpecialTask picks the path, calls the writer it was given and
 * goes on only if that succeeds. The remaining functions serve the dialogs: settings access,
 * parameter editing and rounding of turns.
 */
#include "plugin/autoprog/SpecialTask.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/cards/CardStatus.h"
#include "common/core/FileReplacement.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum.h"
#include "platform/mfc/ui/Dialog.h"
#include "plugin/core/GlobalParam.h"
#include "platform/win/win32.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/LangStrings.h"
#include "plugin/send/CmdSendTask2.h"
#include "common/taskio/MicroMeter.h"
#include "plugin/taskio/TaskFileRecords.h"
#include "plugin/taskio/TrackWriters.h"

namespace {

// Other programs may read the file while it is being written, but not write to it.
constexpr UINT kWriteFlags = CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite;
constexpr int kArchiveBuffer = 65536;

// The parameter record: the pass writer's fields without any channel recoding, then the name.
void BuildParamRecord(const CTrackParam& param, const char* name, tagTskParamRecord& rec) {
  // The pause flag is set on a copy, so the caller's record keeps its own value.
  CTrackParam copy(param);
  copy.m_byPauseAtEnd = 1;
  BuildTskParamRecord(copy, 0, rec);
  // Clearing the field and copying at most its size less one keeps the name zero-terminated; a
  // longer name is cut.
  std::memset(rec.m_szName, 0, sizeof rec.m_szName);
  std::strncpy(rec.m_szName, name, sizeof rec.m_szName - 1);
}

// The record of one point: both guides on the point, W as the U axis, marked as a first record.
void BuildPointRecord(double px, double py, double pw, tagTskLine4AxisRecord& rec) {
  // Fields not set below are written as zero.
  std::memset(static_cast<void*>(&rec), 0, sizeof rec);
  rec.m_byFirst = 1;
  const INT x = MmToMicron(px), y = MmToMicron(py);
  rec.m_nLowerX = rec.m_nUpperX = rec.m_nX = x;
  rec.m_nLowerY = rec.m_nUpperY = rec.m_nY = y;
  rec.m_nU = MmToMicron(pw);
}

void WritePoints(CArchive& ar, const CTskPointList& points) {
  tagTskLine4AxisRecord rec;
  const size_t n = points.Count();
  for (size_t i = 0; i < n; ++i) {
    BuildPointRecord(points.x[i], points.y[i], points.w[i], rec);
    ar.Write(&rec, sizeof rec);
  }
}

}  // namespace

namespace {

// The file under its temporary name: header, parameter record, the points writePoints writes
// (it gives their count, or -1 when the header cannot hold it), the header again with the count.
bool WriteTskFile(LPCTSTR file, const CTrackParam& param, const char* name,
                  const std::function<long long(CArchive&)>& writePoints) {
  // Each failure path reports through the replacement and returns before Commit.
  CFileReplacement replacement(file);
  CFile out;
  if (!out.Open(replacement.TempName(), kWriteFlags)) {
    replacement.ReportFailure();
    return false;
  }
  tagTskFileHeader header;
  header.Init();
  header.m_nKind = kTskKindXYUV;
  header.m_nParamCount = 1;
  try {
    CArchive ar(&out, CArchive::store, kArchiveBuffer);
    // The line count is not known yet; this header holds the place and is overwritten once the
    // points are out.
    ar.Write(&header, sizeof header);
    tagTskParamRecord rec;
    BuildParamRecord(param, name, rec);
    ar.Write(&rec, sizeof rec);
    const long long count = writePoints(ar);
    if (count < 0 || count > tskfile::kMaxLineCount) {
      // Both are aborted rather than closed, since the file is being given up and nothing more
      // needs to reach it.
      ar.Abort();
      out.Abort();
      replacement.ReportFailure(EFBIG);
      return false;
    }
    // Closing the archive flushes its buffer. It must come before the seek, or buffered records
    // would land at the start of the file, where the header goes.
    ar.Close();
    header.m_nLineCount = static_cast<INT>(count);
    header.m_nParamCount = 1;
    out.SeekToBegin();
    out.Write(&header, sizeof header);
    out.Close();
  } catch (CException* e) {
    // errno is read first, because deleting the exception and aborting the file may change it.
    const int err = errno;
    e->Delete();
    out.Abort();
    replacement.ReportFailure(err);
    return false;
  }
  return replacement.Commit(true) != FALSE;
}

}  // namespace

bool WriteSpecialTsk(LPCTSTR file, const CTskPointList& points, const CTrackParam& param, const char* name) {
  return WriteTskFile(file, param, name, [&](CArchive& ar) {
    WritePoints(ar, points);
    return static_cast<long long>(points.Count());
  });
}

bool WriteSpecialTskAsMade(LPCTSTR file, const std::function<void(CTskPointList&)>& make, const CTrackParam& param,
                           const char* name) {
  return WriteTskFile(file, param, name, [&](CArchive& ar) {
    CTskPointList buffer;
    buffer.m_nBatch = kTskPointBatch;
    // The sink writes through the archive that WriteTskFile opened, so the list must not outlive
    // this call.
    buffer.m_sink = [&](const CTskPointList& points) { WritePoints(ar, points); };
    make(buffer);
    // Hands over the points left in the last, partly filled batch; the total is read only after
    // that.
    buffer.Pass();
    return static_cast<long long>(buffer.m_nPassed);
  });
}

// Writes at the file's current position and touches no header, so the caller must see to the place
// and the line count.
void WriteSpecialTskPoint(CFile& file, double x, double y, double w) {
  tagTskLine4AxisRecord rec;
  BuildPointRecord(x, y, w, rec);
  file.Write(&rec, sizeof rec);
}

void DeliverSpecialTask(INT target, const CString& chosenFile, const std::function<bool(LPCTSTR)>& write) {
  if (target == kTargetFile) {
    if (!write(chosenFile)) return;
    // For C:\jobs\a.tsk the folder C:\jobs is opened; a name without a backslash gives an empty
    // folder text.
    const int slash = chosenFile.ReverseFind('\\');
    OpenFolderInShell(slash >= 0 ? chosenFile.Left(slash) : CString());
    return;
  }
  // The result is not looked at because the folder usually exists already; if it cannot be made,
  // the write below fails.
  CreateDirectory(g_pLangStrings->m_strDataPath + "\\Work", nullptr);
  CString file;
  // Target 1 gives Work\CN1.tsk and target 0 gives Work\CN0.tsk, each replaced by the next task
  // for that target.
  file.Format("%s\\Work\\CN%d.tsk", (LPCTSTR)g_pLangStrings->m_strDataPath, target);
  if (!write(file)) return;
  // The host window stays as it is: no minimising for these tasks.
  HandOverTask(target, PluginTexts(), {}, ControllerProgram::QuorlanTaper);
}

void EditSpecialTaskParamDatabase(CTrackParam& record, const char* oneCutMessage) {
  CDlgDataBaseEdit_Dorum dlg(CDlgDataBaseEdit_Dorum::TemplateFor(g_pGlobalParam->m_dwLanguageID),
                             PluginDialogSettings(), PluginTexts(), nullptr);
  dlg.m_oTrackParam[0] = record;
  dlg.m_nTimes = 1;
  if (dlg.DoModal() != IDOK) return;
  // Other numbers of cuts bring up the message, but the first cut is still taken over.
  if (dlg.m_nTimes != 1) AfxMessageBox(oneCutMessage);
  record = dlg.m_oTrackParam[0];
}

// Rounds up to whole turns but forgives 0.0001 of a turn, so that rounding noise does not add one:
// 2.00005 gives 2, while 2.3 gives 3. Without the first test 2.00005 would become 3.
double RoundUp_Turns(double x) {
  const double b = std::trunc(x);
  if (std::fabs(x - b) <= 0.0001) return b;
  if (std::fabs(x - b - 1.0) <= 0.0001) return b + 1.0;
  return std::ceil(x);
}

CString SpecialTaskIniFile() {
  CString file;
  file.Format("%s\\VoskArx.INI", (LPCTSTR)g_pLangStrings->m_strArxPath);
  return file;
}

double ReadIniDouble(LPCTSTR section, LPCTSTR key, LPCTSTR def, LPCTSTR file) {
  char text[128] = {};
  GetPrivateProfileString(section, key, def, text, sizeof text, file);
  // A missing key yields def, and text that does not start with a number yields 0.
  return std::atof(text);
}

void WriteIniDouble(LPCTSTR section, LPCTSTR key, double value, LPCTSTR file) {
  CString text;
  // Six decimals are kept, so 6.28318531 is stored as 6.283185 and read back as that.
  text.Format("%f", value);
  WritePrivateProfileString(section, key, text, file);
}

void WriteIniInt(LPCTSTR section, LPCTSTR key, INT value, LPCTSTR file) {
  CString text;
  text.Format("%d", value);
  WritePrivateProfileString(section, key, text, file);
}
