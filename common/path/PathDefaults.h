// The default-parameter sections of VoskArx.INI: [DefaultHFParam_*] holds the full multi-pass set
// of a path kind, [DefaultHSParam] the single-cut set. Both are read into and written from a
// plain record of the multi-pass values, which each program's path copies in and out.
#pragma once
#include "common/path/TrackParam.h"

// The multi-pass values of a path that the default sections hold (names as in the sections).
struct CPathDefaults {
  static constexpr int kMaxCuts = 7;

  INT m_GY_nTimes = 0;
  CTrackParam m_GY_oTrackParam[kMaxCuts];
  bool m_GY_bPauseBeforeTaiJie = false;
  bool m_GY_bPauseAfterTaiJie = false;
  double m_GY_doTaiJie = 0.0;
  INT m_GY_nOffsetType = 0;
  double m_GY_doOffset = 0.0;
  double m_GY_doZoomOffset = 0.0;
  bool m_GY_bIsNeiKong = false;
  double m_GY_doOverCut = 0.0;
  INT m_GY_bTaiJieOneTime = 0;
  double m_GY_doOffsetOfTaiJie = 0.0;
  INT m_GY_nClearAngle = 0;
  double m_GY_doTaiJiePause = 0.0;
  INT m_bIsOpenShape = 0;
  INT m_nTechnicType = 0;
  INT m_nLeadPathType = 0;
  INT m_nLeadPath_Right = 0;
  double m_doLeadPath_Length = 0.0;
  double m_doLeadPath_Angle = 0.0;
  double m_doLeadPath_Radius = 0.0;
  INT m_nNewPathType = 0;
  bool m_bClockWise = false;
  bool m_bAddPath_ChangeTimes = false;
  double m_doLength_AddPath_ChangeTimes = 0.0;
  INT m_nType_DXDB = 0;
  bool m_bDisTipInPath = false;
};

// The full set's section of a path kind (0 origin, 1 closed, 2 open) and build; "" for another kind.
LPCTSTR DefaultHFParamSection(INT pathType, bool is3Bit);

// The readers leave every value whose key they do not read as it was, and answer FALSE when the
// stored last cut index names no record (it then reads as 0). The tab pause key is read and
// written only when withTabPause is set (OEM skin 2).
BOOL ReadDefaultHFParam(CPathDefaults& values, LPCTSTR section, LPCTSTR file, bool withTabPause);
BOOL WriteDefaultHFParam(const CPathDefaults& values, LPCTSTR section, LPCTSTR file, bool withTabPause);
BOOL ReadDefaultHSParam(CPathDefaults& values, LPCTSTR file);
void WriteDefaultHSParam(const CPathDefaults& values, LPCTSTR file);
