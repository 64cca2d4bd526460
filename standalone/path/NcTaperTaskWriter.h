// CNcTaperTaskWriter: the binary task file of taper paths (XYUV records): the file header, the
// pass headers of every path numbered over the file, then path after path its lead-in record and
// its move records. Until a move record is written, each path's lower lead-in point is the origin
// of the records and the path gets no lead-in record.
#pragma once
#include "platform/mfc/mfc.h"

class CAcDbPath4AxisEx;

class CNcTaperTaskWriter {
public:
  CNcTaperTaskWriter();
  CNcTaperTaskWriter(const CNcTaperTaskWriter&) = delete;
  CNcTaperTaskWriter& operator=(const CNcTaperTaskWriter&) = delete;

  void AddPath(CAcDbPath4AxisEx* pPath);
  int GetCount() const { return static_cast<int>(m_paths.GetCount()); }

  // The whole file from the current position of an open file; the header is written first and
  // again with its counts at the end. 1, or 0 when the file could not be written or a path could
  // not write its lead-in or its records (no workpiece height).
  int WriteTask(CFile& file);
  // The file under a temporary name, put in place once complete (the previous file kept as
  // "<name>.bak"); FALSE with the previous file untouched when it cannot be written.
  BOOL WriteFile(LPCTSTR fileName);

  INT m_nPassHeaders;  // counts of the last file written
  INT m_nMoveRecords;
  double m_doOriginX;  // origin of the records of the last file written
  double m_doOriginY;
  CTypedPtrList<CPtrList, CAcDbPath4AxisEx*> m_paths;  // not owned, in cutting order
};
