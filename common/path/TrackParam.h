// CTrackParam: the 506-byte process record of one cutting pass.
// The record is filed as raw bytes (INI structures, drawing files), so its layout is a file format.
#pragma once
#include <bit>
#include <cstddef>
#include "platform/win/types.h"

static_assert(std::endian::native == std::endian::little, "records are filed little-endian");

#pragma pack(push, 1)
class CTrackParam {
 public:
  BYTE m_byHFOn;                  // 1 = generator on for this pass
  BYTE m_byPauseAtEnd;            // 1 = pause when the pass ends
  double m_doOffset;              // pass offset, mm
  DWORD m_dwPulseWidth;
  DWORD m_dwPulseInterval;
  DWORD m_dwPulse_GroupWidth;
  DWORD m_dwPulse_GroupInterval;
  DWORD m_dwSilkSpeed;
  DWORD m_dwSilkForward;
  DWORD m_dwSilkBack;
  double m_doLimitSpeed;
  DWORD m_dwVFSpeed;
  DWORD m_dwHFChannelCode;        // power-tube mask, bit n = tube n+1
  DWORD m_dwHFVoltage;
  DWORD m_dwSwitchCode;
  union {
    DWORD m_dwReserved[6];        // copied into the task parameter record as it stands
    INT m_nTime[6];               // time stamp of the parameter library: year, month, day, h, min, s
  };
  char m_szName[32];              // pass label (GBK)
  char m_szRemark[128];           // remark (GBK)
  DWORD m_dwWaveMode;
  DWORD m_dwVersion;
  WORD m_wPOn;
  WORD m_wPOff;
  BYTE m_byMosfet;
  BYTE m_byICurrent;
  BYTE m_byWireSpeed;
  BYTE m_byGroupPOn;
  BYTE m_byGroupPOff;
  BYTE m_byGroupCount;
  BYTE m_byWaveType;
  BYTE m_byGroupStatus;
  BYTE m_byVoltage;
  BYTE m_byTmp1;
  BYTE m_byTmp2;
  BYTE m_byTmp3;
  DWORD m_dwBM0;
  DWORD m_dwBM1;
  DWORD m_dwBM_Cmd;
  DWORD m_dwVersion_KV;           // filing version of the track that embeds the record
  DWORD m_dwDryRun;               // 1 = dry run
  BYTE m_byReserved[216];

  CTrackParam();
  CTrackParam(const CTrackParam& other) = default;
  // Copies all bytes, then marks the copy as version 1.
  CTrackParam& operator=(const CTrackParam& other);

  // The constructor's values, except m_dwVersion_KV which becomes 0.
  void Reset();

  // Factory presets of pass 1 to 7.
  void SetCutDefaults_1();
  void SetCutDefaults_2();
  void SetCutDefaults_3();
  void SetCutDefaults_4();
  void SetCutDefaults_5();
  void SetCutDefaults_6();
  void SetCutDefaults_7();
  // Preset of pass k (1..7); other values change nothing and return FALSE.
  BOOL SetCutDefaults(int k);

  // Writes the record to the debugger output, one line per call.
  static void Dump(const CTrackParam& param);
  // The same lines, each preceded by "\r\n".
  static void DumpCrLf(const CTrackParam& param);

  // Raw image of the record as filed.
  const BYTE* Bytes() const { return reinterpret_cast<const BYTE*>(this); }
  BYTE* Bytes() { return reinterpret_cast<BYTE*>(this); }

 private:
  void SetDefaults();
};
#pragma pack(pop)

static_assert(sizeof(CTrackParam) == 506, "CTrackParam is a 506-byte file record");
static_assert(offsetof(CTrackParam, m_doOffset) == 2);
static_assert(offsetof(CTrackParam, m_dwPulseWidth) == 10);
static_assert(offsetof(CTrackParam, m_doLimitSpeed) == 38);
static_assert(offsetof(CTrackParam, m_dwVFSpeed) == 46);
static_assert(offsetof(CTrackParam, m_dwSwitchCode) == 58);
static_assert(offsetof(CTrackParam, m_dwReserved) == 62);
static_assert(offsetof(CTrackParam, m_nTime) == 62);
static_assert(offsetof(CTrackParam, m_szName) == 86);
static_assert(offsetof(CTrackParam, m_szRemark) == 118);
static_assert(offsetof(CTrackParam, m_dwWaveMode) == 246);
static_assert(offsetof(CTrackParam, m_dwVersion) == 250);
static_assert(offsetof(CTrackParam, m_wPOn) == 254);
static_assert(offsetof(CTrackParam, m_byMosfet) == 258);
static_assert(offsetof(CTrackParam, m_byTmp3) == 269);
static_assert(offsetof(CTrackParam, m_dwBM0) == 270);
static_assert(offsetof(CTrackParam, m_dwVersion_KV) == 282);
static_assert(offsetof(CTrackParam, m_dwDryRun) == 286);
static_assert(offsetof(CTrackParam, m_byReserved) == 290);

// Writes the check mark and the m_dwBM0 of three records to the debugger output.
void DumpTrackParamCheckMark(int mark, const CTrackParam& p1, const CTrackParam& p2, const CTrackParam& p3);

// How far the finishing cut of a path stands off its contour: the compensation and that cut's own
// offset, the cut's record the last of the path's cuts 0 to `times` (kept within the `count`
// records it has).
double FinishingCutOffset(double comp, const CTrackParam* params, int count, int times);
