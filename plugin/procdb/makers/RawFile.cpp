/*
 * Wraps one stdio stream whose size is measured once in Open, so Remaining does not see bytes
 * written later.
 */
#include "plugin/procdb/makers/RawFile.h"

#include <algorithm>

#include "platform/win/paths.h"

CRawFile::~CRawFile() { Close(); }

bool CRawFile::Open(const std::string& path, const char* mode) {
  Close();
  m_pFile = std::fopen(kes::MapPath(path).c_str(), mode);
  if (!m_pFile) return false;
  // The buffer has to be set before the first other operation on the stream, hence ahead of the
  // seeks.
  std::setvbuf(m_pFile, nullptr, _IOFBF, 1 << 16);  // a database is read and written in small pieces
  m_lSize = 0;
  if (std::fseek(m_pFile, 0, SEEK_END) == 0) m_lSize = std::max(0L, std::ftell(m_pFile));
  std::fseek(m_pFile, 0, SEEK_SET);
  return true;
}

void CRawFile::Close() {
  if (m_pFile) std::fclose(m_pFile);
  m_pFile = nullptr;
}

bool CRawFile::Close_Checked() {
  if (!m_pFile) return false;
  // The error flag must be read while the stream still exists; fclose then flushes the last
  // buffered bytes, so its result also counts.
  const bool ok = std::ferror(m_pFile) == 0;
  const bool closed = std::fclose(m_pFile) == 0;
  m_pFile = nullptr;
  return ok && closed;
}

bool CRawFile::Read(void* buffer, size_t length) {
  if (!m_pFile) return false;
  // A short read returns false but has still moved the position and may have filled part of the
  // buffer.
  return length == 0 || fread_unlocked(buffer, 1, length, m_pFile) == length;  // one thread per stream
}

bool CRawFile::Write(const void* buffer, size_t length) {
  if (!m_pFile) return false;
  return length == 0 || fwrite_unlocked(buffer, 1, length, m_pFile) == length;
}

int CRawFile::Seek(long offset, int origin) { return m_pFile ? std::fseek(m_pFile, offset, origin) : -1; }

long CRawFile::Tell() const { return m_pFile ? std::ftell(m_pFile) : 0; }

