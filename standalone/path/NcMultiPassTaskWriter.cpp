/*
 * Writes the paths in two sweeps over the list, because the headers of all passes come before the
 * first move record. The running move count is shared by the paths and decides whether a path sets
 * the origin or is reached by a link record.
 */
#include "standalone/path/NcMultiPassTaskWriter.h"

#include <cstring>

#include "common/core/FileReplacement.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcTaskRecords.h"

CNcMultiPassTaskWriter::CNcMultiPassTaskWriter() : m_bNoPause(0), m_nPassHeaders(0), m_nMoveRecords(0), m_paths(10) {}

void CNcMultiPassTaskWriter::AddPath(CAcDbPathNTimes* pPath) {
  if (pPath != nullptr) m_paths.AddTail(pPath);
}

int CNcMultiPassTaskWriter::WriteTask(CFile& file) {
  int headers = 0, moves = 0;
  const int ok = NcWriteTaskFile(file, kNcTaskKindXY, headers, moves, [&](CArchive& ar, int& nHeaders, int& nMoves) {
    for (POSITION pos = m_paths.GetHeadPosition(); pos;) m_paths.GetNext(pos)->WriteTaskHeaders(ar, nHeaders);
    double ox = 0.0, oy = 0.0;
    for (POSITION pos = m_paths.GetHeadPosition(); pos;) {
      CAcDbPathNTimes* p = m_paths.GetNext(pos);
      // A path that adds no records leaves the count at 0, so the next one sets the origin again
      // and gets no link.
      if (nMoves == 0) {
        // Until a record is written, each path's start is the origin of the move records.
        ox = p->m_ptStart.x;
        oy = p->m_ptStart.y;
      } else {
        tagTaskMoveXY link;
        std::memset(&link, 0, sizeof link);
        link.m_nX = NcTaskMicrometres(p->m_ptStart.x - ox);
        link.m_nY = NcTaskMicrometres(p->m_ptStart.y - oy);
        link.m_byPause = m_bNoPause ? 0 : 1;
        ar.Write(&link, sizeof link);
        ++nMoves;
      }
      p->WriteTaskSegments(ar, nMoves, ox, oy, 0);
    }
    return 1;
  });
  // A failed write leaves the counts of the last good file in place.
  if (!ok) return 0;
  m_nPassHeaders = headers;
  m_nMoveRecords = moves;
  return 1;
}

BOOL CNcMultiPassTaskWriter::WriteFile(LPCTSTR fileName) {
  return WriteReplacingFile(fileName, true, [&](CFile& file) { return WriteTask(file); });
}
