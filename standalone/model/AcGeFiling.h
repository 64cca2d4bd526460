// Helpers for the fixed-size blocks that the curve classes file: little-endian fields placed at
// fixed offsets of a zero-filled buffer.
#pragma once
#include <cstring>

#include "platform/mfc/mfc.h"

namespace acge {

template <typename T>
inline void PutField(BYTE* block, int offset, T value) {
  std::memcpy(block + offset, &value, sizeof(T));
}

template <typename T>
inline T GetField(const BYTE* block, int offset) {
  T value;
  std::memcpy(&value, block + offset, sizeof(T));
  return value;
}

// Reads exactly nBytes; a short read is the archive's end-of-file error.
void ReadBlock(CArchive& ar, void* block, UINT nBytes);

// Reads a signed 32-bit count; a negative count marks a corrupt archive.
int32_t ReadCount32(CArchive& ar);

}  // namespace acge
