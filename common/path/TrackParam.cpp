/*
 * Fills, copies and prints the raw process record of one cutting pass. Construction and Reset go
 * through SetDefaults, the numbered presets through SetCutDefaults, and both zero the whole record
 * before setting fields, so nothing of its former contents survives. The dumps share one table of
 * field offsets: FormatLine reads each value out of the record's bytes and DumpWith sends the text
 * to the debugger. The last function works out a distance from an array of records and changes
 * nothing.
 */
#include "common/path/TrackParam.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win/debug.h"
#include "platform/win/win32.h"
#include "common/path/TrackParamPresets.h"

CTrackParam::CTrackParam() { SetDefaults(); }

// Self-assignment skips the copy but still sets the version to 1. The defaulted copy constructor
// keeps the source's m_dwVersion, so a copy-constructed record and an assigned one can differ
// there.
CTrackParam& CTrackParam::operator=(const CTrackParam& other) {
  if (this != &other) std::memcpy(Bytes(), other.Bytes(), sizeof(CTrackParam));
  m_dwVersion = 1;
  return *this;
}

void CTrackParam::SetDefaults() {
  // Clears the label, remark and reserved bytes too, as they are filed with the rest; a field not
  // set below stays 0.
  std::memset(Bytes(), 0, sizeof(CTrackParam));
  m_byHFOn = 0;
  m_byPauseAtEnd = 1;
  m_doOffset = 0.0;
  m_dwPulseWidth = 200;
  m_dwPulseInterval = 7;
  m_dwVersion = 1;
  m_wPOn = 30;
  m_wPOff = 8;
  m_byMosfet = 3;
  m_byICurrent = 3;
  m_byWireSpeed = 2;
  m_dwVersion_KV = 1;
  m_dwDryRun = 0;
}

void CTrackParam::Reset() {
  SetDefaults();
  m_dwVersion_KV = 0;
}

BOOL CTrackParam::SetCutDefaults(int k) {
  // Tested before the memset, so a refused k leaves the record untouched and the index k - 1 stays
  // within 0 to 6.
  if (k < 1 || k > 7) return FALSE;
  const TrackParamPreset& p = g_TrackParamPresets[k - 1];
  // Leaves m_dwVersion_KV at 0, where SetDefaults makes it 1, and wipes the label and remark, so a
  // caller must set those after the preset.
  std::memset(Bytes(), 0, sizeof(CTrackParam));
  m_byHFOn = 1;
  m_byPauseAtEnd = 0;
  m_dwVersion = 1;
  m_wPOff = 8;
  m_byMosfet = 3;
  m_byICurrent = 3;
  // The pass number itself goes into both fields, while the row gives the values after them: k = 2
  // stores 2 and 2, then offset 0.02 and pulse width code 47.
  m_dwSwitchCode = static_cast<DWORD>(k);
  m_byWireSpeed = static_cast<BYTE>(k);
  m_doOffset = p.offset;
  m_dwPulseWidth = p.pulseWidthCode;
  m_dwPulseInterval = p.intervalCode;
  m_dwPulse_GroupWidth = p.groupWidthCode;
  m_dwPulse_GroupInterval = p.groupIntervalCode;
  m_dwSilkSpeed = p.silkSpeed;
  m_dwHFChannelCode = p.channelMask;
  m_wPOn = p.pOn;
  return TRUE;
}

void CTrackParam::SetCutDefaults_1() { SetCutDefaults(1); }
void CTrackParam::SetCutDefaults_2() { SetCutDefaults(2); }
void CTrackParam::SetCutDefaults_3() { SetCutDefaults(3); }
void CTrackParam::SetCutDefaults_4() { SetCutDefaults(4); }
void CTrackParam::SetCutDefaults_5() { SetCutDefaults(5); }
void CTrackParam::SetCutDefaults_6() { SetCutDefaults(6); }
void CTrackParam::SetCutDefaults_7() { SetCutDefaults(7); }

namespace {

enum class DumpKind { Byte, Word, Dword, Double };

// One dumped numeric line: its format and where the value lies in the record.
struct DumpLine {
  const char* format;
  size_t offset;
  DumpKind kind;
};

#define KES_TP(field) offsetof(CTrackParam, field)
// The kind must match the field's width, and the format its kind: a one-byte field listed as Dword
// would print its three neighbours with it. The label, remark, reserved bytes and m_dwDryRun have
// no line, so a dump does not show them.
const DumpLine kDumpLines[] = {
    {"     m_doOffset              = %.3f", KES_TP(m_doOffset), DumpKind::Double},
    {"     m_dwPulseWidth          = %d", KES_TP(m_dwPulseWidth), DumpKind::Dword},
    {"     m_dwPulseInterval       = %d", KES_TP(m_dwPulseInterval), DumpKind::Dword},
    {"     m_dwPulse_GroupWidth    = %d", KES_TP(m_dwPulse_GroupWidth), DumpKind::Dword},
    {"     m_dwPulse_GroupInterval = %d", KES_TP(m_dwPulse_GroupInterval), DumpKind::Dword},
    {"     m_dwSilkSpeed           = %d", KES_TP(m_dwSilkSpeed), DumpKind::Dword},
    {"     m_dwSilkForward         = %d", KES_TP(m_dwSilkForward), DumpKind::Dword},
    {"     m_dwSilkBack            = %d", KES_TP(m_dwSilkBack), DumpKind::Dword},
    {"     m_doLimitSpeed          = %.3f", KES_TP(m_doLimitSpeed), DumpKind::Double},
    {"     m_dwVFSpeed             = %d", KES_TP(m_dwVFSpeed), DumpKind::Dword},
    {"     m_dwHFChannelCode       = %d", KES_TP(m_dwHFChannelCode), DumpKind::Dword},
    {"     m_dwHFVoltage           = %d", KES_TP(m_dwHFVoltage), DumpKind::Dword},
    {"     m_dwSwitchCode          = %d", KES_TP(m_dwSwitchCode), DumpKind::Dword},
    {"     m_dwWaveMode            = %d", KES_TP(m_dwWaveMode), DumpKind::Dword},
    {"     m_dwVersion             = %d", KES_TP(m_dwVersion), DumpKind::Dword},
    {"     m_wPOn          = %d", KES_TP(m_wPOn), DumpKind::Word},
    {"     m_wPOff         = %d", KES_TP(m_wPOff), DumpKind::Word},
    {"     m_byMosfet      = %d", KES_TP(m_byMosfet), DumpKind::Byte},
    {"     m_byICurrent    = %d", KES_TP(m_byICurrent), DumpKind::Byte},
    {"     m_byWireSpeed   = %d", KES_TP(m_byWireSpeed), DumpKind::Byte},
    {"     m_byGroupPOn    = %d", KES_TP(m_byGroupPOn), DumpKind::Byte},
    {"     m_byGroupPOff   = %d", KES_TP(m_byGroupPOff), DumpKind::Byte},
    {"     m_byGroupCount  = %d", KES_TP(m_byGroupCount), DumpKind::Byte},
    {"     m_byWaveType    = %d", KES_TP(m_byWaveType), DumpKind::Byte},
    {"     m_byGroupStatus = %d", KES_TP(m_byGroupStatus), DumpKind::Byte},
    {"     m_byVoltage     = %d", KES_TP(m_byVoltage), DumpKind::Byte},
    {"     m_byTmp1        = %d", KES_TP(m_byTmp1), DumpKind::Byte},
    {"     m_byTmp2        = %d", KES_TP(m_byTmp2), DumpKind::Byte},
    {"     m_byTmp3        = %d", KES_TP(m_byTmp3), DumpKind::Byte},
    {"     m_dwBM0         = %d", KES_TP(m_dwBM0), DumpKind::Dword},
    {"     m_dwBM1         = %d", KES_TP(m_dwBM1), DumpKind::Dword},
    {"     m_dwBM_Cmd      = %d", KES_TP(m_dwBM_Cmd), DumpKind::Dword},
    {"     m_dwVersion_KV  = %d", KES_TP(m_dwVersion_KV), DumpKind::Dword},
};
#undef KES_TP

// The record is packed, so fields can lie unaligned (m_doOffset starts at byte 2); memcpy into a
// local reads them without a misaligned access. Integers are passed as int to suit %d, so a DWORD
// of 0xFFFFFFFF prints as -1.
std::string FormatLine(const CTrackParam& param, const DumpLine& line) {
  const BYTE* at = param.Bytes() + line.offset;
  char buf[128];
  switch (line.kind) {
    case DumpKind::Byte:
      std::snprintf(buf, sizeof buf, line.format, static_cast<int>(*at));
      break;
    case DumpKind::Word: {
      WORD v;
      std::memcpy(&v, at, sizeof v);
      std::snprintf(buf, sizeof buf, line.format, static_cast<int>(v));
      break;
    }
    case DumpKind::Dword: {
      DWORD v;
      std::memcpy(&v, at, sizeof v);
      std::snprintf(buf, sizeof buf, line.format, static_cast<int>(v));
      break;
    }
    case DumpKind::Double: {
      double v;
      std::memcpy(&v, at, sizeof v);
      std::snprintf(buf, sizeof buf, line.format, v);
      break;
    }
  }
  return buf;
}

void DumpWith(const CTrackParam& param, const char* prefix) {
  auto out = [prefix](const std::string& text) { OutputDebugStringA((std::string(prefix) + text).c_str()); };
  out(param.m_byHFOn ? "     当前轨迹开高频" : "     当前轨迹不开高频");
  out(param.m_byPauseAtEnd ? "     加工结束暂停" : "     加工结束不暂停");
  for (const DumpLine& line : kDumpLines) out(FormatLine(param, line));
}

}  // namespace

void CTrackParam::Dump(const CTrackParam& param) { DumpWith(param, ""); }
void CTrackParam::DumpCrLf(const CTrackParam& param) { DumpWith(param, "\r\n"); }

void DumpTrackParamCheckMark(int mark, const CTrackParam& p1, const CTrackParam& p2, const CTrackParam& p3) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "\r\n检测标记: %d", mark);
  OutputDebugStringA(buf);
  std::snprintf(buf, sizeof buf, "\r\n    %d, %d, %d,", static_cast<int>(p1.m_dwBM0), static_cast<int>(p2.m_dwBM0),
                static_cast<int>(p3.m_dwBM0));
  OutputDebugStringA(buf);
}

// Both parts count by size, whatever their sign: comp -0.1 with an offset of 0.02 gives 0.12. With
// count 3, a times of 5 reads record 2 and a times of -1 reads record 0. The count must be at
// least 1.
double FinishingCutOffset(double comp, const CTrackParam* params, int count, int times) {
  const int last = times < 0 ? 0 : (times >= count ? count - 1 : times);
  return std::fabs(comp) + std::fabs(double{params[last].m_doOffset});
}
