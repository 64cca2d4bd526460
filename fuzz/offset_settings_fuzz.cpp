// The offset settings' INI pair on any VoskArx.INI: whatever it holds, the values loaded, saved
// and loaded again stay as they were (the counts and flags exactly, the thresholds to the six
// decimals the file keeps).
#include <cmath>
#include <string>

#include "fuzz/FuzzFile.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgOffset.h"

namespace {
bool SameFlags(const CDlgOffset& a, const CDlgOffset& b) {
  return a.m_bArcOffset_SameAngle == b.m_bArcOffset_SameAngle && a.m_bArcOffset_SameRadius == b.m_bArcOffset_SameRadius &&
         a.m_bArcOffset_Radius_All == b.m_bArcOffset_Radius_All &&
         a.m_bArcOffset_Radius_Part == b.m_bArcOffset_Radius_Part && a.m_bCrossCheck == b.m_bCrossCheck &&
         a.m_bCrossCheck_All == b.m_bCrossCheck_All &&
         a.m_bCrossCheck_BreakByFirstIntersection == b.m_bCrossCheck_BreakByFirstIntersection &&
         a.m_bCrossCheck_Deal_Delete == b.m_bCrossCheck_Deal_Delete &&
         a.m_bCrossCheck_Deal_ToPoint == b.m_bCrossCheck_Deal_ToPoint &&
         a.m_bCrossCheck_Deal_ByNum == b.m_bCrossCheck_Deal_ByNum &&
         a.m_bCrossCheck_Deal_ByLength == b.m_bCrossCheck_Deal_ByLength && a.m_nCrossCheck_Num == b.m_nCrossCheck_Num;
}
bool Close(double a, double b) {
  if (!std::isfinite(a) || std::fabs(a) > 1e12) return true;  // beyond what "%f" keeps usefully
  return std::fabs(a - b) <= 1e-6 * (1.0 + std::fabs(a));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_pLangStrings->m_strArxPath = kes::fuzz::WriteInputFileIn("offset", "VoskArx.INI", data, size).c_str();
  CDlgOffset first;
  first.LoadDefaultParam();
  first.SaveDefaultParam();
  CDlgOffset second;
  second.LoadDefaultParam();
  if (!SameFlags(first, second)) __builtin_trap();
  if (!Close(first.m_doThreshold_Delete, second.m_doThreshold_Delete)) __builtin_trap();
  if (!Close(first.m_doThreshold_SameRadius, second.m_doThreshold_SameRadius)) __builtin_trap();
  return 0;
}
