// The batch sections of VoskArx.INI on any file: the drop-hole dialog's three sections (the
// interactive and the automatic set), the batch taper section and the 2-axis batch section
// [AutoPath]. Whatever the file holds, the
// values read, written and read again stay as they were (counts, flags and pass records exactly,
// numbers to the six decimals the file keeps).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/FuzzFile.h"
#include "plugin/autoprog/CmdCreateAutoPath.h"
#include "plugin/autoprog/CmdCreateAutoPath4Axis.h"
#include "plugin/autoprog/DlgCmdCreateCountersinkEx.h"
#include "plugin/core/LangStrings.h"

namespace {
bool Close(double a, double b) {
  if (!std::isfinite(a) || std::fabs(a) > 1e12) return true;  // beyond what "%f" keeps usefully
  return std::fabs(a - b) <= 1e-6 * (1.0 + std::fabs(a));
}
// The members a new path takes from a template, and the machine geometry.
bool SameTemplate(const CAcDbPath4AxisNew& a, const CAcDbPath4AxisNew& b) {
  for (int k = 0; k < CAcDbPath4AxisNew::kMaxCuts; ++k)
    if (std::memcmp(a.m_GY_oTrackParam[k].Bytes(), b.m_GY_oTrackParam[k].Bytes(), sizeof(CTrackParam)) != 0)
      return false;
  for (double CAcDbPath4AxisNew::*m :
       {&CAcDbPath4AxisNew::m_GY_doTaiJie, &CAcDbPath4AxisNew::m_GY_doOffset, &CAcDbPath4AxisNew::m_GY_doOffsetOfTaiJie,
        &CAcDbPath4AxisNew::m_zd_doH1, &CAcDbPath4AxisNew::m_zd_doh, &CAcDbPath4AxisNew::m_zd_doAngle,
        &CAcDbPath4AxisNew::m_doThreshold_Delete, &CAcDbPath4AxisNew::m_doBaseLevel_ToBottom})
    if (!Close(a.*m, b.*m)) return false;
  for (INT CAcDbPath4AxisNew::*m : {&CAcDbPath4AxisNew::m_GY_nTimes, &CAcDbPath4AxisNew::m_GY_nOffsetType,
                                    &CAcDbPath4AxisNew::m_nTaperType, &CAcDbPath4AxisNew::m_nBaseLevelType,
                                    &CAcDbPath4AxisNew::m_nRight_BaseToAnother})
    if (a.*m != b.*m) return false;
  for (bool CAcDbPath4AxisNew::*m : {&CAcDbPath4AxisNew::m_GY_bPauseBeforeTaiJie, &CAcDbPath4AxisNew::m_GY_bIsNeiKong,
                                     &CAcDbPath4AxisNew::m_bArcOffset_Radius_Part, &CAcDbPath4AxisNew::m_bClosed,
                                     &CAcDbPath4AxisNew::m_bClockWise, &CAcDbPath4AxisNew::m_bWholeCircle})
    if (a.*m != b.*m) return false;
  return true;
}

void Dialog(bool automatic) {
  CAcDbPath4AxisNew s1, t1, s2, t2;
  CDlgCmdCreateCountersinkEx first, second;
  first.m_bAuto = second.m_bAuto = automatic ? 1 : 0;
  first.m_pPathStraight = &s1;
  first.m_pPathTaper = &t1;
  first.ReadSections();
  first.WriteSections();
  second.m_pPathStraight = &s2;
  second.m_pPathTaper = &t2;
  second.ReadSections();
  // The thickness is written as the taper part holds it and read back held to its field's range.
  const double h = t1.m_zd_doh >= 0.0 ? std::min(t1.m_zd_doh, CDlgCmdCreateCountersinkEx::kMaxHeight) : 0.0;
  if (!Close(h, second.m_doHeight) || !Close(first.m_doHeightStraight, second.m_doHeightStraight) ||
      !Close(first.m_doAngleTaper, second.m_doAngleTaper) || !Close(first.m_doR_StartHole, second.m_doR_StartHole))
    __builtin_trap();
  if (first.m_nPosCountersink != second.m_nPosCountersink || first.m_blPause != second.m_blPause ||
      first.m_bSameParam != second.m_bSameParam || first.m_bStraightFirst != second.m_bStraightFirst ||
      first.m_bClockWise != second.m_bClockWise || first.m_nLeadType != second.m_nLeadType)
    __builtin_trap();
  if (!SameTemplate(s1, s2) || !SameTemplate(t1, t2) || s1.m_nType_DXDB != s2.m_nType_DXDB) __builtin_trap();
  // Whatever the file says, the values read are within their fields' ranges.
  if (first.m_nPosCountersink < 0 || first.m_nPosCountersink > 1 || first.m_nLeadType < 0 || first.m_nLeadType > 7 ||
      !(first.m_doAngleTaper >= 0.0 && first.m_doAngleTaper <= CDlgCmdCreateCountersinkEx::kMaxAngle))
    __builtin_trap();
  for (const CAcDbPath4AxisNew* p : {&s1, &t1})
    if (p->m_GY_nTimes < 0 || p->m_GY_nTimes >= CAcDbPath4AxisNew::kMaxCuts || p->m_GY_nOffsetType < 0 ||
        p->m_GY_nOffsetType > 2 || p->m_nBaseLevelType < 0 || p->m_nBaseLevelType > 2)
      __builtin_trap();
}

void Batch(int taperType) {
  CCmdCreateAutoPath4Axis cmd;
  cmd.m_nTaperType = taperType;
  CAcDbPath4AxisNew a, b;
  double r1 = 0, l1 = 0, r2 = 0, l2 = 0;
  int c1 = 0, c2 = 0;
  cmd.ReadAutoPath4AxisParam(&a, r1, c1, l1);
  cmd.WriteAutoPath4AxisParam(&a, r1, c1, l1);
  cmd.ReadAutoPath4AxisParam(&b, r2, c2, l2);
  if (a.m_nTaperType != taperType || !SameTemplate(a, b) || c1 != c2 || !Close(r1, r2) || !Close(l1, l2))
    __builtin_trap();
}
std::string FileText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// [AutoPath]: what a read gives, written, read and written again, writes the same file.
void AutoPath(const std::string& ini) {
  CAcDbPath a, b;
  double r1 = 0, l1 = 0, r2 = 0, l2 = 0;
  int c1 = 0, c2 = 0;
  CCmdCreateAutoPath::ReadAutoPathParam(&a, r1, c1, l1);
  CCmdCreateAutoPath::WriteAutoPathParam(&a, r1, c1, l1);
  const std::string first = FileText(ini);
  CCmdCreateAutoPath::ReadAutoPathParam(&b, r2, c2, l2);
  CCmdCreateAutoPath::WriteAutoPathParam(&b, r2, c2, l2);
  if (c1 != c2 || !Close(r1, r2) || !Close(l1, l2) || FileText(ini) != first) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = kes::fuzz::WriteInputFileIn("taper_batch", "VoskArx.INI", data, size);
  g_pLangStrings->m_strArxPath = folder.c_str();
  Dialog(false);
  Dialog(true);
  Batch(1);
  Batch(2);
  AutoPath(folder + "/VoskArx.INI");
  return 0;
}
