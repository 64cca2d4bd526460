/*
 * Turns handles into hexadecimal text and back, and defines the null id.
 */
#include "platform/cad/AcDbObjectId.h"

#include <cstdio>

const AcDbObjectId AcDbObjectId::kNull;

AcDbHandle::AcDbHandle(const char* hex) {
  uint64_t v = 0;
  int digits = 0;
  for (const char* p = hex; p && *p; ++p) {
    char c = *p;
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else { v = 0; digits = 0; break; }
    // Sixteen digits fill 64 bits, so a seventeenth gives the null handle. "1F" becomes 1, then
    // 1*16+15 = 31.
    if (++digits > 16) { v = 0; break; }
    v = v * 16 + static_cast<uint64_t>(d);
  }
  m_value = v;
}

void AcDbHandle::getIntoAsciiBuffer(char* buf) const {
  std::snprintf(buf, 17, "%llX", static_cast<unsigned long long>(m_value));
}
