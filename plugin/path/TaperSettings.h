// What both taper path classes share over members of the same names: the walk over the settings
// of the default-parameter section and the copy of the fixed header of their drawing record.
#pragma once
#include <cstring>

#include "common/path/TaperDefaults.h"
#include "plugin/path/AcDbPath4AxisNode.h"
#include "plugin/path/Path4AxisExRecord.h"

// Calls fn(path member, record member) for every value of the section but the pass records: the
// values both programs' taper paths hold, then the keys only this program's copy holds.
template <class Path, class Record, class Fn>
void ForEachTaperDefault(Path& path, Record& record, Fn fn) {
  ForEachSharedTaperDefault(path, record, fn);
  fn(path.m_GY_bTaiJieOneTime, record.m_GY_bTaiJieOneTime);
  fn(path.m_GY_doOffsetOfTaiJie, record.m_GY_doOffsetOfTaiJie);
  fn(path.m_zd_nAngleOrRadius, record.m_zd_nAngleOrRadius);
  fn(path.m_zd_nTopIsBaseLevel, record.m_zd_nTopIsBaseLevel);
}

// The pass records as raw bytes: their assignment would mark the copy as version 1.
template <class To, class From>
void CopyPassRecords(To& to, const From& from) {
  for (int k = 0; k < 7; ++k)
    std::memcpy(to.m_GY_oTrackParam[k].Bytes(), from.m_GY_oTrackParam[k].Bytes(), sizeof(CTrackParam));
}

// The header fields but the version and the 13 values at offset 8 (each class has its own).
template <class Path>
void FillTaperHeader(const Path& p, tagPath4AxisExHeader& h) {
  h.m_zd_doH1 = p.m_zd_doH1;
  h.m_zd_doH2 = p.m_zd_doH2;
  h.m_zd_doh = p.m_zd_doh;
  h.m_zd_doR1 = p.m_zd_doR1;
  h.m_zd_doR2 = p.m_zd_doR2;
  h.m_zd_doAngle = p.m_zd_doAngle;
  h.m_zd_n4AxisType = p.m_zd_n4AxisType;
  h.m_GY_nTimes = p.m_GY_nTimes;
  h.m_GY_bPauseBeforeTaiJie = p.m_GY_bPauseBeforeTaiJie ? 1 : 0;
  h.m_GY_bPauseAfterTaiJie = p.m_GY_bPauseAfterTaiJie ? 1 : 0;
  h.m_GY_doTaiJie = p.m_GY_doTaiJie;
  h.m_GY_nOffsetType = p.m_GY_nOffsetType;
  h.m_GY_doOffset = p.m_GY_doOffset;
  const AcGePoint2d pts[4] = {p.m_ptStartLower, p.m_ptStartUpper, p.m_ptEndLower, p.m_ptEndUpper};
  for (int i = 0; i < 4; ++i) {
    h.m_doPoints[2 * i] = pts[i].x;
    h.m_doPoints[2 * i + 1] = pts[i].y;
  }
  h.m_GY_bIsNeiKong = p.m_GY_bIsNeiKong ? 1 : 0;
  h.m_zd_nMachineType = p.m_zd_nMachineType;
  h.m_zd_nAngleOrRadius = p.m_zd_nAngleOrRadius;
  h.m_zd_nTopIsBaseLevel = p.m_zd_nTopIsBaseLevel;
  for (int k = 0; k < 7; ++k) std::memcpy(h.m_byTrackParam[k], p.m_GY_oTrackParam[k].Bytes(), sizeof(CTrackParam));
}

template <class Path>
void TakeTaperHeader(Path& p, const tagPath4AxisExHeader& h) {
  p.m_zd_doH1 = h.m_zd_doH1;
  p.m_zd_doH2 = h.m_zd_doH2;
  p.m_zd_doh = h.m_zd_doh;
  p.m_zd_doR1 = h.m_zd_doR1;
  p.m_zd_doR2 = h.m_zd_doR2;
  p.m_zd_doAngle = h.m_zd_doAngle;
  p.m_zd_n4AxisType = h.m_zd_n4AxisType;
  p.m_GY_nTimes = h.m_GY_nTimes;
  p.m_GY_bPauseBeforeTaiJie = h.m_GY_bPauseBeforeTaiJie != 0;
  p.m_GY_bPauseAfterTaiJie = h.m_GY_bPauseAfterTaiJie != 0;
  p.m_GY_doTaiJie = h.m_GY_doTaiJie;
  p.m_GY_nOffsetType = h.m_GY_nOffsetType;
  p.m_GY_doOffset = h.m_GY_doOffset;
  AcGePoint2d* const pts[4] = {&p.m_ptStartLower, &p.m_ptStartUpper, &p.m_ptEndLower, &p.m_ptEndUpper};
  for (int i = 0; i < 4; ++i) *pts[i] = AcGePoint2d(h.m_doPoints[2 * i], h.m_doPoints[2 * i + 1]);
  p.m_GY_bIsNeiKong = h.m_GY_bIsNeiKong != 0;
  p.m_zd_nMachineType = h.m_zd_nMachineType;
  p.m_zd_nAngleOrRadius = h.m_zd_nAngleOrRadius;
  p.m_zd_nTopIsBaseLevel = h.m_zd_nTopIsBaseLevel;
  for (int k = 0; k < 7; ++k) std::memcpy(p.m_GY_oTrackParam[k].Bytes(), h.m_byTrackParam[k], sizeof(CTrackParam));
}

// The node chain to the debugger output: the count, then every node's lower and upper point.
void DumpTaperNodeList(const CPath4AxisNodeList& nodes);
