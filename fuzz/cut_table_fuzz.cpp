// The cut-table text file reader on any file: it keeps at most seven data lines, keeps none when
// it names a malformed line, and what it read, written out and read again, gives the same lines
// up to the export's rounding.
#include <cmath>
#include <string>

#include "common/params/generator/CutTableFile.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = kes::fuzz::WriteInputFile(data, size, ".txt");
  CCutTableRead read;
  BOOL opened = FALSE;
  const BOOL ok = ReadCutTableFile(path.c_str(), read, opened);
  if (!opened || read.m_lines.size() > 7) __builtin_trap();
  if (!ok && (!read.m_lines.empty() || read.m_nBadLineNo <= 0)) __builtin_trap();
  if (!ok) return 0;
  CTrackParam records[7];
  for (size_t k = 0; k < read.m_lines.size(); ++k) {
    const CCutTableLine& v = read.m_lines[k];
    // Values the export cannot write back as they are (out of its fields' reach) end the check.
    if (!std::isfinite(v.m_doOffset) || !std::isfinite(v.m_doLimitSpeed) || std::fabs(v.m_doOffset) > 1e6 ||
        std::fabs(v.m_doLimitSpeed) > 1e6 || v.m_nTracking < 0 || v.m_nSwitchCode < 0)
      return 0;
    records[k].m_doOffset = v.m_doOffset;
    records[k].m_dwVFSpeed = DWORD(v.m_nTracking);
    records[k].m_doLimitSpeed = v.m_doLimitSpeed;
    records[k].m_dwSwitchCode = DWORD(v.m_nSwitchCode);
  }
  const int n = int(read.m_lines.size());
  if (!WriteCutTableFile(path.c_str(), records, n)) return 0;
  CCutTableRead again;
  if (!ReadCutTableFile(path.c_str(), again, opened) || int(again.m_lines.size()) != n) __builtin_trap();
  for (int k = 0; k < n; ++k) {
    const CCutTableLine &a = read.m_lines[k], &b = again.m_lines[k];
    if (std::fabs(a.m_doOffset - b.m_doOffset) > 0.0051 || std::fabs(a.m_doLimitSpeed - b.m_doLimitSpeed) > 0.51 ||
        a.m_nTracking != b.m_nTracking || a.m_nSwitchCode != b.m_nSwitchCode)
      __builtin_trap();
  }
  return 0;
}
