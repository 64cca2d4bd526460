/*
 * Publishes or reads a named block of shared memory: Create and Open hand a mapping handle to Map,
 * and Read and Write copy at the start of the mapped view until Close.
 */
#include "common/cards/MemShare.h"

#include <cstdio>
#include <cstring>

namespace {
void BlockName(int n, char (&name)[64]) { std::snprintf(name, sizeof name, "Brennic_MemShare_XYUV_%d", n); }
}  // namespace

CMemShare::CMemShare() : m_hMapping(nullptr), m_pView(nullptr) {}

CMemShare::~CMemShare() { Close(); }

// Takes over the handle: it is closed here when no view can be mapped, so both members are set
// together or stay null.
int CMemShare::Map(HANDLE mapping) {
  if (!mapping) return 0;
  LPVOID view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (!view) {
    CloseHandle(mapping);
    return 0;
  }
  m_hMapping = mapping;
  m_pView = view;
  return 1;
}

int CMemShare::Create(int n) {
  // An instance holds one block, so an earlier one is released first, even if the new one then
  // fails.
  Close();
  char name[64];
  BlockName(n, name);
  return Map(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlockSize, name));
}

int CMemShare::Open(int n) {
  Close();
  char name[64];
  BlockName(n, name);
  return Map(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name));
}

int CMemShare::Close() {
  if (!m_pView) return 0;
  UnmapViewOfFile(m_pView);
  CloseHandle(m_hMapping);
  m_pView = nullptr;
  m_hMapping = nullptr;
  return 1;
}

// A negative length would copy past the block: it is refused like an over-long one.
int CMemShare::Read(void* dst, int len) {
  if (!m_pView) return -2;
  if (!dst) return -1;
  if (len < 0 || len > kBlockSize) return 0;
  std::memcpy(dst, m_pView, static_cast<size_t>(len));
  return len;
}

int CMemShare::Write(const void* src, int len) {
  if (!m_pView) return -2;
  if (!src) return -1;
  if (len < 0 || len > kBlockSize) return 0;
  std::memcpy(m_pView, src, static_cast<size_t>(len));
  return len;
}
