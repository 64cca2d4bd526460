// The presets of the newer taper path in VoskArx.INI: one section per taper kind and another
// five for 3-bit generator codes, read into and written from a plain record of the settings.
#pragma once
#include "common/path/TaperDefaults.h"

// The settings a preset holds: those of the older taper path's section and the builders' own.
struct CTaperNewDefaults : CTaperDefaults {
  bool m_bArcOffset_SameAngle = true;
  bool m_bArcOffset_SameRadius = false;
  bool m_bArcOffset_Radius_All = true;
  bool m_bArcOffset_Radius_Part = false;
  double m_doThreshold_Delete = 0.01;
  double m_doThreshold_SameRadius = 0.01;
  INT m_nBaseLevelType = 0;
  double m_doBaseLevel_ToBottom = 0.0;
  bool m_bClosed = true;
  bool m_bClockWise = true;
  bool m_bDifferentContour_MatchByLength = false;
  bool m_bDifferentContour_BasePoint_Relative = true;
  double m_doDifferentContour_ReleaveTopX = 0.0;
  double m_doDifferentContour_ReleaveTopY = 0.0;
  bool m_bDifferentContour_Btm_ClockWise = true;
  bool m_bDifferentContour_Top_ClockWise = true;
  bool m_bSlantStart = false;
  bool m_bWholeCircle_Top = false;
  bool m_bWholeCircle_Btm = false;
  bool m_bWholeCircle = false;
  bool m_bSelect_BaseToTop = true;
  INT m_nRight_BaseToAnother = 1;
  INT m_nType_DXDB = 0;
  bool m_bDisTipInPath = true;
  bool m_bIs3Bit = false;
  bool m_bDisplayPausePoint = true;
  double m_doR_DisplayPause = 0.05;
};

// The section of a taper kind (1 to 5) and 3-bit flag; null for a kind outside 1 to 5.
LPCTSTR TaperNewDefaultsSection(INT taperType, bool is3Bit);

// Every key is read, an absent one giving its default; a pass record that is absent or damaged is
// reset alone, keeping its m_dwVersion_KV. A last pass index that names no record reads as 0 and
// the read answers FALSE. "m_GY_bTaiJieIsOnTop" is read but never written.
BOOL ReadTaperNewDefaults(CTaperNewDefaults& values, LPCTSTR section, LPCTSTR file);
void WriteTaperNewDefaults(const CTaperNewDefaults& values, LPCTSTR section, LPCTSTR file);
