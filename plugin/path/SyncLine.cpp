/*
 * Zeroes and duplicates sync line records as raw bytes.
 */
#include "plugin/path/SyncLine.h"

#include <cstring>

CSyncLine::CSyncLine() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

CSyncLine* CSyncLine::Clone() const {
  CSyncLine* copy = new CSyncLine;
  // Copies 65 bytes; the 7 reserved ones stay zero.
  std::memcpy(static_cast<void*>(copy), this, offsetof(CSyncLine, m_bFlag) + 1);
  return copy;
}
