// The cut-table text file of the 3-bit cut tables: per cut the offset, tracking, speed limit and
// discharge code, one line a cut after a comment header. On disk GBK with CR LF line ends; a line
// whose first non-blank character is ';' is a comment.
#pragma once
#include <vector>

#include "common/path/TrackParam.h"
#include "platform/mfc/mfc.h"

// One data line: the four fields after the cut label.
struct CCutTableLine {
  double m_doOffset = 0.0;
  int m_nTracking = 0;
  double m_doLimitSpeed = 0.0;
  int m_nSwitchCode = 0;
};

// What a read found: up to seven data lines, or the first line that is not one.
struct CCutTableRead {
  std::vector<CCutTableLine> m_lines;
  int m_nBadLineNo = 0;  // 1-based number of the malformed line (0: none)
  CString m_strBadLine;  // that line trimmed and upper-cased
};

// The export's lines (without line ends) for cuts 1..nCuts of records.
std::vector<CString> FormatCutTable(const CTrackParam* records, int nCuts);
// Writes the export to a new file (an existing one is replaced); FALSE when it cannot be created.
BOOL WriteCutTableFile(LPCTSTR lpszPath, const CTrackParam* records, int nCuts);

// Reads text lines (in memory) up to the seventh data line; FALSE at a malformed data line (fewer
// than four commas, or a comma first), with the line named in the result and no data kept.
BOOL ParseCutTableLines(const std::vector<CString>& lines, CCutTableRead& result);
// Reads the file: FALSE with bOpened FALSE when it cannot be opened, else as ParseCutTableLines.
BOOL ReadCutTableFile(LPCTSTR lpszPath, CCutTableRead& result, BOOL& bOpened);

// The export through a save dialog (".txt" added to a name without extension); a file that
// cannot be created is reported.
void SaveCutTableByDialog(const CTrackParam* records, int nCuts, CWnd* pParent);
// The import through an open dialog: TRUE with the data lines; FALSE when cancelled or when the
// file could not be read (then reported with the parameter-file message, errParamFileFormat).
BOOL LoadCutTableByDialog(CCutTableRead& read, const CString& errParamFileFormat, CWnd* pParent);

// An import's data lines into records 0..nCuts-1: offset, speed limit and code, and the tracking
// unless keepZeroTracking is set and the line's tracking is 0.
void ApplyCutTableRead(const CCutTableRead& read, CTrackParam* records, int nCuts, BOOL keepZeroTracking);
// The messages of a failed import: the parameter-file message with the path, then, for a file
// that opened, the malformed line.
void ReportCutTableError(const CString& errParamFileFormat, const CString& path, const CCutTableRead& read,
                         BOOL opened);
