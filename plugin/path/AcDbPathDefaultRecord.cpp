// The path's default settings in VoskArx.INI: the path copies its multi-pass values into the
// shared defaults record, which is read or written there, and copies them back after a read.
#include <cstring>

#include "common/path/PathDefaults.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"

namespace {

// The record arrays on both sides are indexed with the path's constant below, so the two must
// agree.
static_assert(CPathDefaults::kMaxCuts == CAcDbPath::kMaxCuts);

// Calls fn(path member, record member) for every value the record holds but the process records.
template <class Path, class Record, class Fn>
void ForEachDefaultValue(Path& path, Record& record, Fn fn) {
  // The path member comes first in both directions; the lambda decides which side is assigned. A
  // setting added to both classes must be listed here too, or it is copied neither way.
  fn(path.m_GY_nTimes, record.m_GY_nTimes);
  fn(path.m_GY_bPauseBeforeTaiJie, record.m_GY_bPauseBeforeTaiJie);
  fn(path.m_GY_bPauseAfterTaiJie, record.m_GY_bPauseAfterTaiJie);
  fn(path.m_GY_doTaiJie, record.m_GY_doTaiJie);
  fn(path.m_GY_nOffsetType, record.m_GY_nOffsetType);
  fn(path.m_GY_doOffset, record.m_GY_doOffset);
  fn(path.m_GY_doZoomOffset, record.m_GY_doZoomOffset);
  fn(path.m_GY_bIsNeiKong, record.m_GY_bIsNeiKong);
  fn(path.m_GY_doOverCut, record.m_GY_doOverCut);
  fn(path.m_GY_bTaiJieOneTime, record.m_GY_bTaiJieOneTime);
  fn(path.m_GY_doOffsetOfTaiJie, record.m_GY_doOffsetOfTaiJie);
  fn(path.m_GY_nClearAngle, record.m_GY_nClearAngle);
  fn(path.m_GY_doTaiJiePause, record.m_GY_doTaiJiePause);
  fn(path.m_bIsOpenShape, record.m_bIsOpenShape);
  fn(path.m_nTechnicType, record.m_nTechnicType);
  fn(path.m_nLeadPathType, record.m_nLeadPathType);
  fn(path.m_nLeadPath_Right, record.m_nLeadPath_Right);
  fn(path.m_doLeadPath_Length, record.m_doLeadPath_Length);
  fn(path.m_doLeadPath_Angle, record.m_doLeadPath_Angle);
  fn(path.m_doLeadPath_Radius, record.m_doLeadPath_Radius);
  fn(path.m_nNewPathType, record.m_nNewPathType);
  fn(path.m_bClockWise, record.m_bClockWise);
  fn(path.m_bAddPath_ChangeTimes, record.m_bAddPath_ChangeTimes);
  fn(path.m_doLength_AddPath_ChangeTimes, record.m_doLength_AddPath_ChangeTimes);
  fn(path.m_nType_DXDB, record.m_nType_DXDB);
  fn(path.m_bDisTipInPath, record.m_bDisTipInPath);
}

// The process records are copied as raw bytes: their assignment would mark the copy as version 1.
CPathDefaults DefaultsOf(const CAcDbPath& path) {
  // The record starts from the path's present values, so whatever a read leaves untouched goes
  // back to the path unchanged.
  CPathDefaults record;
  ForEachDefaultValue(path, record, [](const auto& from, auto& to) { to = from; });
  for (int k = 0; k < CAcDbPath::kMaxCuts; ++k)
    std::memcpy(record.m_GY_oTrackParam[k].Bytes(), path.TrackParam(k).Bytes(), sizeof(CTrackParam));
  return record;
}

void TakeDefaults(CAcDbPath& path, const CPathDefaults& record) {
  // Same list as in DefaultsOf with the assignment turned round: here the first argument is the
  // target.
  ForEachDefaultValue(path, record, [](auto& to, const auto& from) { to = from; });
  for (int k = 0; k < CAcDbPath::kMaxCuts; ++k)
    std::memcpy(path.TrackParam(k).Bytes(), record.m_GY_oTrackParam[k].Bytes(), sizeof(CTrackParam));
}

// Without a global settings object the skin counts as not 2.
bool OemSkinIs2() { return g_pGlobalParam && g_pGlobalParam->m_dwOemSkin == 2; }

}  // namespace

CString GetVoskArxIniPath() {
  CString path;
  // The cast gives both branches of the conditional one pointer type, which is what %s takes.
  path.Format(_T("%s\\VoskArx.INI"), g_pLangStrings ? static_cast<LPCTSTR>(g_pLangStrings->m_strArxPath) : _T("."));
  return path;
}

CString CAcDbPath::GetDefaultSectionName() const { return CString(DefaultHFParamSection(m_nNewPathType, m_bIs3Bit)); }

BOOL CAcDbPath::ReadDefaultHFParam() {
  CPathDefaults record = DefaultsOf(*this);
  // The leading :: selects the free function; the bare name would find this member. The section is
  // worked out before TakeDefaults can overwrite m_nNewPathType.
  const BOOL ok = ::ReadDefaultHFParam(record, GetDefaultSectionName(), GetVoskArxIniPath(), OemSkinIs2());
  // Copied back whatever ok says, so a FALSE result does not mean that the path was left alone.
  TakeDefaults(*this, record);
  return ok;
}

void CAcDbPath::WriteDefaultHFParam() {
  ::WriteDefaultHFParam(DefaultsOf(*this), GetDefaultSectionName(), GetVoskArxIniPath(), OemSkinIs2());
}

BOOL CAcDbPath::ReadDefaultHSParam() {
  CPathDefaults record = DefaultsOf(*this);
  // Neither a section name nor the OEM skin is passed for this set, unlike the HF one.
  const BOOL ok = ::ReadDefaultHSParam(record, GetVoskArxIniPath());
  TakeDefaults(*this, record);
  return ok;
}

// Works on a temporary record, so the path itself is not changed.
void CAcDbPath::WriteDefaultHSParam() { ::WriteDefaultHSParam(DefaultsOf(*this), GetVoskArxIniPath()); }
