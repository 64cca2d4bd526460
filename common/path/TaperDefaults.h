// The taper path's default-parameter section [DefaultHFParam4Axis] of VoskArx.INI: read into and
// written from a plain record of the taper settings, which each program's taper path copies in
// and out.
#pragma once
#include "common/path/TrackParam.h"

// The taper settings the section holds (names as in the section).
struct CTaperDefaults {
  static constexpr int kMaxCuts = 7;

  INT m_GY_nTimes = 0;
  CTrackParam m_GY_oTrackParam[kMaxCuts];
  bool m_GY_bPauseBeforeTaiJie = false;
  bool m_GY_bPauseAfterTaiJie = false;
  double m_GY_doTaiJie = 0.0;
  INT m_GY_nOffsetType = 0;
  double m_GY_doOffset = 0.0;
  bool m_GY_bIsNeiKong = false;
  bool m_GY_bTaiJieOneTime = false;
  double m_GY_doOffsetOfTaiJie = 0.0;
  bool m_GY_bTaiJieIsOnTop = false;
  double m_zd_doH1 = 0.0;
  double m_zd_doH2 = 0.0;
  double m_zd_doh = 0.0;
  double m_zd_doR1 = 0.0;
  double m_zd_doR2 = 0.0;
  double m_zd_doAngle = 0.0;
  INT m_zd_n4AxisType = 0;
  INT m_zd_nMachineType = 0;
  INT m_zd_nAngleOrRadius = 0;
  INT m_zd_nTopIsBaseLevel = 0;
};

// Calls fn(path member, record member) for every value of the section that both programs' taper
// paths hold, the pass records aside; each program copies its path's values in and out with it.
template <class Path, class Record, class Fn>
void ForEachSharedTaperDefault(Path& path, Record& record, Fn fn) {
  fn(path.m_GY_nTimes, record.m_GY_nTimes);
  fn(path.m_GY_bPauseBeforeTaiJie, record.m_GY_bPauseBeforeTaiJie);
  fn(path.m_GY_bPauseAfterTaiJie, record.m_GY_bPauseAfterTaiJie);
  fn(path.m_GY_doTaiJie, record.m_GY_doTaiJie);
  fn(path.m_GY_nOffsetType, record.m_GY_nOffsetType);
  fn(path.m_GY_doOffset, record.m_GY_doOffset);
  fn(path.m_GY_bIsNeiKong, record.m_GY_bIsNeiKong);
  fn(path.m_GY_bTaiJieIsOnTop, record.m_GY_bTaiJieIsOnTop);
  fn(path.m_zd_doH1, record.m_zd_doH1);
  fn(path.m_zd_doH2, record.m_zd_doH2);
  fn(path.m_zd_doh, record.m_zd_doh);
  fn(path.m_zd_doR1, record.m_zd_doR1);
  fn(path.m_zd_doR2, record.m_zd_doR2);
  fn(path.m_zd_doAngle, record.m_zd_doAngle);
  fn(path.m_zd_n4AxisType, record.m_zd_n4AxisType);
  fn(path.m_zd_nMachineType, record.m_zd_nMachineType);
}

constexpr const char* kTaperDefaultsSection = "DefaultHFParam4Axis";

// Every key is read, an absent one giving its default; a pass record that is absent or damaged
// is reset alone. The stand-alone program's copy of the section lacks the tab-cut and corner and
// plane keys: withPluginKeys clear leaves those members as they were. A last pass index that
// names no record reads as 0 and the read answers FALSE.
BOOL ReadDefaultHFParam4Axis(CTaperDefaults& values, LPCTSTR file, bool withPluginKeys = true);
void WriteDefaultHFParam4Axis(const CTaperDefaults& values, LPCTSTR file, bool withPluginKeys = true);
