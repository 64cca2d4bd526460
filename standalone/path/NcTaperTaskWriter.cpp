/*
 * Writes a list of taper paths to one task file in two walks over the list, the pass headers first
 * and then the moves, carrying running counts and one shared origin from path to path.
 */
#include "standalone/path/NcTaperTaskWriter.h"

#include "common/core/FileReplacement.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcTaskRecords.h"

CNcTaperTaskWriter::CNcTaperTaskWriter()
    : m_nPassHeaders(0), m_nMoveRecords(0), m_doOriginX(0.0), m_doOriginY(0.0), m_paths(10) {}

void CNcTaperTaskWriter::AddPath(CAcDbPath4AxisEx* pPath) {
  if (pPath != nullptr) m_paths.AddTail(pPath);
}

int CNcTaperTaskWriter::WriteTask(CFile& file) {
  // Gathered in locals so that a failed write leaves the members describing the last file written.
  int headers = 0, moves = 0;
  double ox = 0.0, oy = 0.0;
  const int ok = NcWriteTaskFile(file, kNcTaskKindXYUV, headers, moves, [&](CArchive& ar, int& nHeaders, int& nMoves) {
    for (POSITION pos = m_paths.GetHeadPosition(); pos;) m_paths.GetNext(pos)->WriteTaskHeaders(ar, nHeaders);
    for (POSITION pos = m_paths.GetHeadPosition(); pos;) {
      CAcDbPath4AxisEx* p = m_paths.GetNext(pos);
      // Tests the record count, not the list position: if the first path writes no records, the
      // second sets the origin afresh.
      if (nMoves == 0) {
        ox = p->m_ptLeadInLower.x;
        oy = p->m_ptLeadInLower.y;
      } else if (!p->WriteTaskLeadIn(ar, nMoves, ox, oy)) {
        return 0;
      }
      if (!p->WriteTaskSegments(ar, nMoves, ox, oy)) return 0;
    }
    return 1;
  });
  if (!ok) return 0;
  m_nPassHeaders = headers;
  m_nMoveRecords = moves;
  m_doOriginX = ox;
  m_doOriginY = oy;
  return 1;
}

BOOL CNcTaperTaskWriter::WriteFile(LPCTSTR fileName) {
  return WriteReplacingFile(fileName, true, [&](CFile& file) { return WriteTask(file); });
}
