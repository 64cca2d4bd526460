// CNcMultiPassTaskWriter: the binary task file of multi-pass paths: the file header, the pass
// headers of every path numbered over the file, then path after path its move records, with a
// link record to the start of every path after the first that writes records.
#pragma once
#include "platform/mfc/mfc.h"

class CAcDbPathNTimes;

class CNcMultiPassTaskWriter {
public:
  CNcMultiPassTaskWriter();
  CNcMultiPassTaskWriter(const CNcMultiPassTaskWriter&) = delete;
  CNcMultiPassTaskWriter& operator=(const CNcMultiPassTaskWriter&) = delete;

  void AddPath(CAcDbPathNTimes* pPath);
  int GetCount() const { return static_cast<int>(m_paths.GetCount()); }

  // The whole file from the current position of an open file; the header is written first and
  // again with its counts at the end. 1, or 0 when the file could not be written.
  int WriteTask(CFile& file);
  // The file under a temporary name, put in place once complete (the previous file kept as
  // "<name>.bak"); FALSE with the previous file untouched when it cannot be written.
  BOOL WriteFile(LPCTSTR fileName);

  INT m_bNoPause;       // non-zero: link records carry no pause
  INT m_nPassHeaders;   // counts of the last file written
  INT m_nMoveRecords;
  CTypedPtrList<CPtrList, CAcDbPathNTimes*> m_paths;  // not owned, in cutting order
};
