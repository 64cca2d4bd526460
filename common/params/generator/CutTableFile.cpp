/*
 * Moves cut records to and from a text table that people can edit. An export runs from the save
 * dialog through WriteCutTableFile, which writes the lines FormatCutTable makes. An import runs
 * from the open dialog through ReadCutTableFile to ParseCutTableLines and ends in a CCutTableRead.
 * Loading does not touch the records: the caller passes the result to ApplyCutTableRead
 * afterwards. Both directions stop at the same seven cuts.
 */
#include "common/params/generator/CutTableFile.h"

#include <cstdlib>

#include "platform/mfc/StdioFile.h"
#include "platform/mfc/ui/ui.h"
#include "platform/win/win32.h"

namespace {
constexpr int kMaxCuts = 7;
const char kRule[] = ";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;";
static_assert(sizeof kRule - 1 == 61, "the rule is 61 semicolons");

// The field after a comma: leading commas and white space dropped.
CString FieldText(const CString& text) {
  // The text still starts with its comma: ", 0.10" becomes "0.10". Blanks go first so that the
  // comma is in front, and again for those behind it.
  CString f = text;
  f.TrimLeft();
  f.TrimLeft(',');
  f.TrimLeft();
  return f;
}
}  // namespace

std::vector<CString> FormatCutTable(const CTrackParam* records, int nCuts) {
  std::vector<CString> lines = {
      kRule,
      ";;;;;;;;;; 分号后面是注释, 分号是英文状态下的分号  ;;;;;;;;;;",
      ";;;;;;;;;       Brennic Version 6.0   2015-03-10   ;;;;;;;;;;",
      kRule,
      ";工步, 余量, 跟踪, 加工限速, 放电码                         ",
  };
  for (int k = 0; k < nCuts && k < kMaxCuts; ++k) {
    const CTrackParam& r = records[k];
    CString line;
    // Offset 0.123, tracking 5, speed 100 and code 12 give "第1刀, 0.12,   5,      100,      12".
    // The offset keeps two decimals and the speed none, so an export read back may differ from the
    // records.
    line.Format("第%d刀, %.2f, %3d,   %6.f,      %d", k + 1, double{r.m_doOffset}, int(r.m_dwVFSpeed),
                double{r.m_doLimitSpeed}, int(r.m_dwSwitchCode));
    lines.push_back(line);
  }
  return lines;
}

BOOL WriteCutTableFile(LPCTSTR lpszPath, const CTrackParam* records, int nCuts) {
  // The result is not checked: often there is no such file, and Open decides whether the path can
  // be written.
  DeleteFile(lpszPath);
  CStdioFile file;
  if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite | CFile::typeText))
    return FALSE;
  BOOL ok = TRUE;
  try {
    for (const CString& line : FormatCutTable(records, nCuts)) file.WriteString(line + "\n");
    // Closing writes out what is still buffered and can throw too, so it belongs inside the try.
    file.Close();
  } catch (CFileException* e) {
    e->Delete();
    file.Abort();
    ok = FALSE;
  }
  return ok;
}

BOOL ParseCutTableLines(const std::vector<CString>& lines, CCutTableRead& result) {
  result = CCutTableRead{};
  int n = 0;
  for (const CString& raw : lines) {
    // Comments and blank lines count too, so the number matches the line in an editor.
    ++n;
    CString line = raw;
    line.Trim();
    line.MakeUpper();
    if (line.IsEmpty() || line[0] == ';') continue;
    int commas[4];
    int at = -1;
    for (int& c : commas) {
      c = line.Find(',', at + 1);
      // Find gives -1 for a missing comma and 0 for one that starts the line, where the cut label
      // should be. "第1刀, 0.10, 5, 100" has three commas and fails on the fourth search.
      if (c <= 0) {
        result.m_lines.clear();
        result.m_nBadLineNo = n;
        result.m_strBadLine = line;
        return FALSE;
      }
      at = c;
    }
    CCutTableLine v;
    v.m_doOffset = std::atof(FieldText(line.Mid(commas[0], commas[1] - commas[0])));
    v.m_nTracking = std::atoi(FieldText(line.Mid(commas[1], commas[2] - commas[1])));
    v.m_doLimitSpeed = std::atof(FieldText(line.Mid(commas[2], commas[3] - commas[2])));
    // The last field runs to the end of the line, and atoi stops at the first character that is no
    // digit, so "12 ;remark" gives 12. A field without a number reads as 0 and is not an error.
    v.m_nSwitchCode = std::atoi(FieldText(line.Mid(commas[3])));
    result.m_lines.push_back(v);
    if (int(result.m_lines.size()) == kMaxCuts) break;
  }
  // A table without data lines also ends here, with m_lines empty.
  return TRUE;
}

BOOL ReadCutTableFile(LPCTSTR lpszPath, CCutTableRead& result, BOOL& bOpened) {
  result = CCutTableRead{};
  CStdioFile file;
  bOpened = file.Open(lpszPath, CFile::modeRead | CFile::typeText);
  if (!bOpened) return FALSE;
  // Lines up to the seventh data line; the rest of the file is not read.
  std::vector<CString> lines;
  int data = 0;
  try {
    CString line;
    while (data < kMaxCuts && file.ReadString(line)) {
      lines.push_back(line);
      CString t = line;
      t.TrimLeft();
      // Has to count the same lines as data as ParseCutTableLines does, or the reading would stop
      // too early or too late.
      if (!t.IsEmpty() && t[0] != ';') ++data;
    }
    file.Close();
  } catch (CFileException* e) {
    e->Delete();
    file.Abort();
  }
  return ParseCutTableLines(lines, result);
}

void ApplyCutTableRead(const CCutTableRead& read, CTrackParam* records, int nCuts, BOOL keepZeroTracking) {
  // Lines match records by position; the cut label is not looked at. Records beyond the last line
  // keep their values.
  for (int k = 0; k < nCuts && k < int(read.m_lines.size()); ++k) {
    const CCutTableLine& v = read.m_lines[k];
    CTrackParam& r = records[k];
    r.m_doOffset = v.m_doOffset;
    r.m_doLimitSpeed = v.m_doLimitSpeed;
    r.m_dwSwitchCode = DWORD(v.m_nSwitchCode);
    // With keepZeroTracking a record at 5 stays at 5 when its line says 0.
    if (!(keepZeroTracking && v.m_nTracking == 0)) r.m_dwVFSpeed = DWORD(v.m_nTracking);
  }
}

void ReportCutTableError(const CString& errParamFileFormat, const CString& path, const CCutTableRead& read,
                         BOOL opened) {
  CString error;
  error.Format(errParamFileFormat, (LPCTSTR)path);
  AfxMessageBox(error);
  // A file that did not open has no malformed line to name.
  if (!opened) return;
  CString where;
  where.Format("LineNo(行号):%d,<%s>", read.m_nBadLineNo, (LPCTSTR)read.m_strBadLine);
  AfxMessageBox(where);
}

namespace {
constexpr const char* kTableFilter = "Txt File (*.txt)|*.txt|All Files (*.*)|*.*||";
}  // namespace

void SaveCutTableByDialog(const CTrackParam* records, int nCuts, CWnd* pParent) {
  CFileDialog dlg(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kTableFilter, pParent);
  if (dlg.DoModal() != IDOK) return;
  CString path = dlg.GetPathName();
  if (dlg.GetFileExt().IsEmpty()) path += ".txt";
  if (!WriteCutTableFile(path, records, nCuts)) AfxMessageBox("保存文件失败! Create File Err!");
}

BOOL LoadCutTableByDialog(CCutTableRead& read, const CString& errParamFileFormat, CWnd* pParent) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kTableFilter, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  const CString path = dlg.GetPathName();
  BOOL opened = FALSE;
  if (ReadCutTableFile(path, read, opened)) return TRUE;
  ReportCutTableError(errParamFileFormat, path, read, opened);
  return FALSE;
}
