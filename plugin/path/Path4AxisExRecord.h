// The fixed header of a taper path's drawing record (4064 bytes, filed in one piece): the
// version, the reserved values, the guide geometry, the pass and tab settings, the four points
// and the seven process records. Zero areas are written zero and ignored on reading.
#pragma once
#include <cstddef>

#include "common/path/TrackParam.h"
#include "platform/win/types.h"

#pragma pack(push, 1)
struct tagPath4AxisExHeader {
  DWORD m_dwVersion;
  BYTE m_byZero4[4];
  double m_doReserved[13];
  double m_zd_doH1;
  double m_zd_doH2;
  double m_zd_doh;
  double m_zd_doR1;
  double m_zd_doR2;
  double m_zd_doAngle;
  INT m_zd_n4AxisType;
  INT m_GY_nTimes;
  BYTE m_GY_bPauseBeforeTaiJie;
  BYTE m_GY_bPauseAfterTaiJie;
  BYTE m_byZero170[6];
  double m_GY_doTaiJie;
  INT m_GY_nOffsetType;
  BYTE m_byZero188[4];
  double m_GY_doOffset;
  double m_doPoints[8];  // start lower, start upper, end lower, end upper; x then y each
  BYTE m_GY_bIsNeiKong;
  BYTE m_byZero265[3];
  INT m_zd_nMachineType;
  INT m_zd_nAngleOrRadius;
  INT m_zd_nTopIsBaseLevel;
  BYTE m_byZero280[240];
  BYTE m_byTrackParam[7][sizeof(CTrackParam)];
  BYTE m_byZero4062[2];
};
#pragma pack(pop)
static_assert(sizeof(tagPath4AxisExHeader) == 4064);
static_assert(offsetof(tagPath4AxisExHeader, m_doReserved) == 8);
static_assert(offsetof(tagPath4AxisExHeader, m_zd_doH1) == 112);
static_assert(offsetof(tagPath4AxisExHeader, m_zd_doAngle) == 152);
static_assert(offsetof(tagPath4AxisExHeader, m_zd_n4AxisType) == 160);
static_assert(offsetof(tagPath4AxisExHeader, m_GY_nTimes) == 164);
static_assert(offsetof(tagPath4AxisExHeader, m_GY_bPauseBeforeTaiJie) == 168);
static_assert(offsetof(tagPath4AxisExHeader, m_GY_doTaiJie) == 176);
static_assert(offsetof(tagPath4AxisExHeader, m_GY_nOffsetType) == 184);
static_assert(offsetof(tagPath4AxisExHeader, m_GY_doOffset) == 192);
static_assert(offsetof(tagPath4AxisExHeader, m_doPoints) == 200);
static_assert(offsetof(tagPath4AxisExHeader, m_GY_bIsNeiKong) == 264);
static_assert(offsetof(tagPath4AxisExHeader, m_zd_nMachineType) == 268);
static_assert(offsetof(tagPath4AxisExHeader, m_zd_nTopIsBaseLevel) == 276);
static_assert(offsetof(tagPath4AxisExHeader, m_byZero280) == 280);
static_assert(offsetof(tagPath4AxisExHeader, m_byTrackParam) == 520);
static_assert(offsetof(tagPath4AxisExHeader, m_byZero4062) == 4062);
