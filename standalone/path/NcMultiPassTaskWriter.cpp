#include "standalone/path/NcMultiPassTaskWriter.h"

#include <cstring>

#include "common/core/FileReplacement.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcTaskRecords.h"

namespace {
constexpr int kArchiveBuffer = 4096;
}  // namespace

CNcMultiPassTaskWriter::CNcMultiPassTaskWriter() : m_bNoPause(0), m_nPassHeaders(0), m_nMoveRecords(0), m_paths(10) {}

void CNcMultiPassTaskWriter::AddPath(CAcDbPathNTimes* pPath) {
  if (pPath != nullptr) m_paths.AddTail(pPath);
}

int CNcMultiPassTaskWriter::WriteTask(CFile& file) {
  int headers = 0, moves = 0;
  try {
    const DWORD start = file.GetPosition();
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    tagTaskFileHeader h = NcMakeTaskFileHeader(kNcTaskKindXY, 0, 0);
    ar.Write(&h, sizeof h);
    for (POSITION pos = m_paths.GetHeadPosition(); pos;) m_paths.GetNext(pos)->WriteTaskHeaders(ar, headers);
    double ox = 0.0, oy = 0.0;
    for (POSITION pos = m_paths.GetHeadPosition(); pos;) {
      CAcDbPathNTimes* p = m_paths.GetNext(pos);
      if (moves == 0) {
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
        ++moves;
      }
      p->WriteTaskSegments(ar, moves, ox, oy, 0);
    }
    ar.Close();
    const DWORD end = file.GetPosition();
    h = NcMakeTaskFileHeader(kNcTaskKindXY, headers, moves);
    file.Seek(static_cast<LONG>(start), CFile::begin);
    file.Write(&h, sizeof h);
    file.Seek(static_cast<LONG>(end), CFile::begin);
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  m_nPassHeaders = headers;
  m_nMoveRecords = moves;
  return 1;
}

BOOL CNcMultiPassTaskWriter::WriteFile(LPCTSTR fileName) {
  return WriteReplacingFile(fileName, true, [&](CFile& file) { return WriteTask(file); });
}
