// The fields the two taper path entities share under the same names: the process and taper
// settings the taper command reads, and the results it writes (node chain, passes, start and end
// points). The older method set builds a newer taper path through these alone.
#pragma once
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"

template <class From, class To>
void CopyTaperSettings(const From& f, To& t) {
  t.m_GY_nTimes = f.m_GY_nTimes;
  for (int i = 0; i < CAcDbPath4AxisEx::kMaxCuts; ++i) t.m_GY_oTrackParam[i] = f.m_GY_oTrackParam[i];
  t.m_GY_bPauseBeforeTaiJie = f.m_GY_bPauseBeforeTaiJie;
  t.m_GY_bPauseAfterTaiJie = f.m_GY_bPauseAfterTaiJie;
  t.m_GY_doTaiJie = f.m_GY_doTaiJie;
  t.m_GY_nOffsetType = f.m_GY_nOffsetType;
  t.m_GY_doOffset = f.m_GY_doOffset;
  t.m_GY_bTaiJieIsOnTop = f.m_GY_bTaiJieIsOnTop;
  t.m_GY_bIsNeiKong = f.m_GY_bIsNeiKong;
  t.m_GY_bTaiJieOneTime = f.m_GY_bTaiJieOneTime;
  t.m_GY_doOffsetOfTaiJie = f.m_GY_doOffsetOfTaiJie;
  t.m_zd_doH1 = f.m_zd_doH1;
  t.m_zd_doH2 = f.m_zd_doH2;
  t.m_zd_doh = f.m_zd_doh;
  t.m_zd_doR1 = f.m_zd_doR1;
  t.m_zd_doR2 = f.m_zd_doR2;
  t.m_zd_doAngle = f.m_zd_doAngle;
  t.m_zd_n4AxisType = f.m_zd_n4AxisType;
  t.m_zd_nMachineType = f.m_zd_nMachineType;
  t.m_zd_nAngleOrRadius = f.m_zd_nAngleOrRadius;
  t.m_zd_nTopIsBaseLevel = f.m_zd_nTopIsBaseLevel;
}

// The node chain and the passes move to the end of the target's lists; the points are copied.
template <class From, class To>
void MoveTaperResults(From& f, To& t) {
  while (!f.m_listNode.IsEmpty()) t.m_listNode.AddTail(f.m_listNode.RemoveHead());
  while (!f.m_listTrack.IsEmpty()) t.m_listTrack.AddTail(f.m_listTrack.RemoveHead());
  t.m_ptStartLower = f.m_ptStartLower;
  t.m_ptStartUpper = f.m_ptStartUpper;
  t.m_ptEndLower = f.m_ptEndLower;
  t.m_ptEndUpper = f.m_ptEndUpper;
}
