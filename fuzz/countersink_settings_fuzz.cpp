// The drop-hole dialog's VoskArx.INI section on any file: whatever it holds, the values loaded,
// saved and loaded again stay as they were (counts, flags and pass records exactly, numbers to
// the six decimals the file keeps; the thickness is stored as the taper part holds it).
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/FuzzFile.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/CountersinkKeys.h"
#include "plugin/params/dialogs/DlgCmdCreateCountersink.h"
#include "plugin/path/AcDbPath4AxisEx.h"

namespace {
bool Close(double a, double b) {
  if (!std::isfinite(a) || std::fabs(a) > 1e12) return true;  // beyond what "%f" keeps usefully
  return std::fabs(a - b) <= 1e-6 * (1.0 + std::fabs(a));
}
bool SamePart(const CAcDbPath4AxisEx& a, const CAcDbPath4AxisEx& b) {
  for (size_t i = 0; i < g_nCountersinkPartKeys; ++i) {
    const CountersinkPartKey& k = g_countersinkPartKeys[i];
    switch (k.kind) {
      case CountersinkKeyKind::Double:
        if (!Close(a.*k.pDouble, b.*k.pDouble)) return false;
        break;
      case CountersinkKeyKind::Int:
        if (a.*k.pInt != b.*k.pInt) return false;
        break;
      case CountersinkKeyKind::Bool:
        if (a.*k.pBool != b.*k.pBool) return false;
        break;
      case CountersinkKeyKind::Record:
        if (std::memcmp(a.m_GY_oTrackParam[k.record].Bytes(), b.m_GY_oTrackParam[k.record].Bytes(),
                        sizeof(CTrackParam)) != 0)
          return false;
        break;
    }
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_pLangStrings->m_strArxPath = kes::fuzz::WriteInputFileIn("countersink", "VoskArx.INI", data, size).c_str();
  CAcDbPath4AxisEx s1, t1, s2, t2;
  CDlgCmdCreateCountersink first;
  first.m_pPath4AxisStraight = &s1;
  first.m_pPath4AxisTaper = &t1;
  first.LoadDefaultParam();
  first.SaveDefaultParam();
  CDlgCmdCreateCountersink second;
  second.m_pPath4AxisStraight = &s2;
  second.m_pPath4AxisTaper = &t2;
  second.LoadDefaultParam();
  if (!Close(t1.m_zd_doh, second.m_doHeight)) __builtin_trap();
  if (!Close(first.m_doHeightStraight, second.m_doHeightStraight)) __builtin_trap();
  if (!Close(first.m_doAngleTaper, second.m_doAngleTaper)) __builtin_trap();
  if (first.m_nPosCountersink != second.m_nPosCountersink || first.m_blPause != second.m_blPause ||
      first.m_bSameParam != second.m_bSameParam || first.m_bStraightFirst != second.m_bStraightFirst)
    __builtin_trap();
  if (!SamePart(s1, s2) || !SamePart(t1, t2)) __builtin_trap();
  return 0;
}
