// The fixed parameter block of a newer taper path's drawing record (8168 bytes, filed in one
// piece): the older taper path's header up to its process records, then the builders' settings,
// the arrows, the attached paths' points and process records. Zero areas are written zero and
// ignored on reading.
#pragma once
#include <cstddef>

#include "plugin/path/Path4AxisExRecord.h"

#pragma pack(push, 1)
struct tagAcDbPath4AxisNewData {
  // Bytes 0 to 4061 of tagPath4AxisExHeader; its 13 values at offset 8 are the travel ranges and
  // wire angles here.
  BYTE m_byTaperHeader[4062];
  BYTE m_bArcOffset_SameAngle;
  BYTE m_bArcOffset_SameRadius;
  BYTE m_bArcOffset_Radius_All;
  BYTE m_bArcOffset_Radius_Part;
  BYTE m_byZero4066[6];
  double m_doThreshold_Delete;
  double m_doThreshold_SameRadius;
  INT m_nTaperType;
  INT m_nBaseLevelType;
  double m_doBaseLevel_ToBottom;
  BYTE m_bClosed;
  BYTE m_bClockWise;
  BYTE m_bDifferentContour_MatchByLength;
  BYTE m_bDifferentContour_BasePoint_Relative;
  BYTE m_byZero4108[4];
  double m_doDifferentContour_ReleaveTopX;
  double m_doDifferentContour_ReleaveTopY;
  BYTE m_bDifferentContour_Btm_ClockWise;
  BYTE m_bDifferentContour_Top_ClockWise;
  BYTE m_bSlantStart;
  BYTE m_bWholeCircle_Top;
  BYTE m_bWholeCircle_Btm;
  BYTE m_bWholeCircle;
  BYTE m_byZero4134[2];
  double m_ptArrow[3];
  double m_vecArrow[3];
  double m_ptArrowLower[3];
  double m_vecArrowLower[3];
  double m_ptArrowUpper[3];
  double m_vecArrowUpper[3];
  double m_ptAttachLower[7][3];
  double m_ptAttachUpper[7][3];
  BYTE m_byAttachTrackParam[7][sizeof(CTrackParam)];
  BYTE m_bSelect_BaseToTop;
  BYTE m_byZero8159;
  INT m_nRight_BaseToAnother;
  BYTE m_byZero8164[4];
};
#pragma pack(pop)
static_assert(sizeof(tagAcDbPath4AxisNewData) == 8168);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_bArcOffset_SameAngle) == 4062);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_doThreshold_Delete) == 4072);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_nTaperType) == 4088);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_doBaseLevel_ToBottom) == 4096);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_bClosed) == 4104);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_doDifferentContour_ReleaveTopX) == 4112);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_bDifferentContour_Btm_ClockWise) == 4128);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_ptArrow) == 4136);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_vecArrowUpper) == 4256);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_ptAttachLower) == 4280);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_ptAttachUpper) == 4448);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_byAttachTrackParam) == 4616);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_bSelect_BaseToTop) == 8158);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_nRight_BaseToAnother) == 8160);
static_assert(offsetof(tagAcDbPath4AxisNewData, m_byZero8164) == 8164);
