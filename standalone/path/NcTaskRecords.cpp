/*
 * Turns pass records and drawing lengths into the raw records of the binary task file and frames a
 * whole file around them. The counts in the file header are known only after the body has run, so
 * the header is written twice at the same place, first with zeros and then with the totals.
 */
#include "standalone/path/NcTaskRecords.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "common/taskio/MicroMeter.h"
#include "platform/mfc/mfc.h"

// The shared conversion of both programs: held at the 32-bit range, a value that is not a number 0.
INT NcTaskMicrometres(double mm) { return MmToMicron(mm); }

namespace {
// Copies at most size - 1 characters of a NUL-padded field and ends them with NUL.
void CopyText(char* to, const char* from, size_t size) {
  // Stops one short of size: a 32-byte name keeps at most 31 characters, even when the source has
  // no NUL.
  size_t n = 0;
  while (n + 1 < size && from[n] != '\0') ++n;
  std::memcpy(to, from, n);
  to[n] = '\0';
}
}  // namespace

void NcFillPassHeader(const CTrackParam& param, tagTaskPassHeader& out) {
  // Clears the reserved fields and the tail of both texts, which go to the file as raw bytes.
  std::memset(&out, 0, sizeof out);
  std::memcpy(out.m_byParam, param.Bytes() + kNcPassCopyFrom, kNcPassCopyBytes);
  CopyText(out.m_szName, param.m_szName, sizeof out.m_szName);
  CopyText(out.m_szRemark, param.m_szRemark, sizeof out.m_szRemark);
}

tagTaskFileHeader NcMakeTaskFileHeader(INT kind, INT passHeaders, INT moveRecords) {
  tagTaskFileHeader h;
  std::memset(&h, 0, sizeof h);
  std::memcpy(h.m_szTag, ".tsk", 4);
  h.m_nKind = kind;
  h.m_nOne = 1;
  h.m_nPassHeaders = passHeaders;
  h.m_nMoveRecords = moveRecords;
  return h;
}

int NcWriteTaskFile(CFile& file, INT kind, int& headers, int& moves,
                    const std::function<int(CArchive& ar, int& headers, int& moves)>& body) {
  constexpr int kArchiveBuffer = 4096;
  headers = moves = 0;
  try {
    const DWORD start = file.GetPosition();
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    tagTaskFileHeader h = NcMakeTaskFileHeader(kind, 0, 0);
    ar.Write(&h, sizeof h);
    if (!body(ar, headers, moves)) {
      // Drops what is still buffered; closing would write it out.
      ar.Abort();
      return 0;
    }
    // Flushes the buffer, without which the end position below would fall short.
    ar.Close();
    const DWORD end = file.GetPosition();
    h = NcMakeTaskFileHeader(kind, headers, moves);
    file.Seek(static_cast<LONG>(start), CFile::begin);
    file.Write(&h, sizeof h);
    file.Seek(static_cast<LONG>(end), CFile::begin);
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  return 1;
}
