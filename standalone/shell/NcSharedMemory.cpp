/*
 * Holds one static object that creates or opens a named, pagefile-backed mapping and keeps its
 * view until Release. Create and Open both drop what was held before, and both leave the two
 * members null on failure.
 */
#include "standalone/shell/NcSharedMemory.h"

#include <cstring>

namespace {
constexpr const char* kName = "NcSendCutTask";
CNcSharedMemory s_sharedMemory;
}  // namespace

CNcSharedMemory* const g_pNcSharedMemory = &s_sharedMemory;

int CNcSharedMemory::Create() {
  Release();
  m_hMapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, m_dwSize, kName);
  if (!m_hMapping) return 0;
  m_pData = static_cast<BYTE*>(MapViewOfFile(m_hMapping, FILE_MAP_ALL_ACCESS, 0, 0, m_dwSize));
  if (!m_pData) {
    CloseHandle(m_hMapping);
    m_hMapping = nullptr;
    return 0;
  }
  // CreateFileMapping also succeeds when the name already exists, so old contents may be present.
  std::memset(m_pData, 0, m_dwSize);
  return 1;
}

int CNcSharedMemory::Open() {
  Release();
  m_hMapping = OpenFileMapping(FILE_MAP_READ, FALSE, kName);
  if (!m_hMapping) return 0;
  m_pData = static_cast<BYTE*>(MapViewOfFile(m_hMapping, FILE_MAP_READ, 0, 0, m_dwSize));
  if (!m_pData) {
    CloseHandle(m_hMapping);
    m_hMapping = nullptr;
    return 0;
  }
  return 1;
}

// Each member is tested and then nulled, so repeated calls do nothing.
void CNcSharedMemory::Release() {
  if (m_pData) UnmapViewOfFile(m_pData);
  if (m_hMapping) CloseHandle(m_hMapping);
  m_pData = nullptr;
  m_hMapping = nullptr;
}
