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

// Curves that own member curves (a path, a tooth outline) nest at most this deep in a document:
// a path may hold an outline or a path whose members are plain curves.
constexpr int kMaxMemberNesting = 2;

// Held by a curve that owns members while it loads them. One nested deeper than
// kMaxMemberNesting makes the archive invalid (badClass): a crafted file cannot recurse without
// bound.
class MemberLoadScope {
public:
  explicit MemberLoadScope(CArchive& ar);
  ~MemberLoadScope();
  MemberLoadScope(const MemberLoadScope&) = delete;
  MemberLoadScope& operator=(const MemberLoadScope&) = delete;
};

}  // namespace acge
