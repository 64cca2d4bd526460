/*
 * Reads and writes library records as raw memory images, and makes and checks the file header.
 */
#include "common/params/generator/HFParam.h"

#include <cstring>

namespace {
const BYTE kMagic[4] = {0x2E, 0x48, 0x46, 0x50};  // ".HFP"

// A short read returns false but may leave the record partly filled.
bool SerializeRaw(CArchive& ar, void* record, UINT size) {
  if (ar.IsLoading()) return ar.Read(record, size) == size;
  ar.Write(record, size);
  return true;
}
}  // namespace

// Zeroes the reserved bytes too, since the whole object is filed. This needs a class of plain data
// without virtual methods.
CHFParam::CHFParam() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

bool CHFParam::Serialize(CArchive& ar) { return SerializeRaw(ar, this, sizeof *this); }

CHFParam3BitMursel::CHFParam3BitMursel() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

bool CHFParam3BitMursel::Serialize(CArchive& ar) { return SerializeRaw(ar, this, sizeof *this); }

void InitHeader(tagHFPFileHeader& header) {
  std::memset(&header, 0, sizeof header);
  std::memcpy(header.m_byMagic, kMagic, sizeof kMagic);
  header.m_dwVersion = 1;
  header.m_nCount = 0;
}

bool IsLibraryHeaderValid(const tagHFPFileHeader& header) {
  return std::memcmp(header.m_byMagic, kMagic, sizeof kMagic) == 0 && header.m_dwVersion != 0;
}
