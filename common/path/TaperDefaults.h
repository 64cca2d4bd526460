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

constexpr const char* kTaperDefaultsSection = "DefaultHFParam4Axis";

// Every key is read, an absent one giving its default; a pass record that is absent or damaged
// is reset alone. The stand-alone program's copy of the section lacks the tab-cut and corner and
// plane keys: withPluginKeys clear leaves those members as they were. A last pass index that
// names no record reads as 0 and the read answers FALSE.
BOOL ReadDefaultHFParam4Axis(CTaperDefaults& values, LPCTSTR file, bool withPluginKeys = true);
void WriteDefaultHFParam4Axis(const CTaperDefaults& values, LPCTSTR file, bool withPluginKeys = true);
