// The records of the parameter library files: the file header and the two 512-byte generator
// records (ordinary generators, 3-bit generator). Records are filed as raw bytes.
#pragma once
#include <bit>
#include <cstddef>
#include "platform/mfc/mfc.h"

static_assert(std::endian::native == std::endian::little, "records are filed little-endian");

#pragma pack(push, 1)
// The 128-byte head of a library file: magic ".HFP", version, number of records.
struct tagHFPFileHeader {
  BYTE m_byMagic[4];
  DWORD m_dwVersion;
  INT m_nCount;
  BYTE m_byReserved[116];
};

// A library record of the ordinary generators. Bytes 0-83 hold the fields of bytes 2-85 of the
// cut record, in the same order and encodings; the remark follows.
class CHFParam {
 public:
  double m_doOffset;              // wire offset, mm
  DWORD m_dwPulseWidth;           // pulse width = (code + 1) x 0.25 us
  DWORD m_dwPulseInterval;        // shown as code + 1
  DWORD m_dwPulse_GroupWidth;     // shown as code + 1
  DWORD m_dwPulse_GroupInterval;  // shown as stored
  DWORD m_dwSilkSpeed;            // wire-speed choice 0..3
  BYTE m_byReserved1[8];
  double m_doLimitSpeed;
  DWORD m_dwVFSpeed;              // tracking
  DWORD m_dwHFChannelCode;        // power-tube mask
  DWORD m_dwHFVoltage;            // 0 low, else high
  BYTE m_byReserved2[4];
  INT m_nTime[6];                 // local time: year, month, day, hour, minute, second
  char m_szRemark[128];           // GBK, NUL-terminated
  BYTE m_byReserved3[300];

  CHFParam();
  // Loading: reads 512 bytes, true only when all arrived. Storing: writes them, true.
  bool Serialize(CArchive& ar);
};

// A library record of the 3-bit generator: the generator bytes of the cut record.
class CHFParam3BitMursel {
 public:
  double m_doOffset;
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
  BYTE m_byReserved1[3];
  double m_doLimitSpeed;
  DWORD m_dwVFSpeed;
  BYTE m_byReserved2[476];

  CHFParam3BitMursel();
  bool Serialize(CArchive& ar);
};
#pragma pack(pop)

static_assert(sizeof(tagHFPFileHeader) == 128);
static_assert(offsetof(tagHFPFileHeader, m_dwVersion) == 4);
static_assert(offsetof(tagHFPFileHeader, m_nCount) == 8);
static_assert(sizeof(CHFParam) == 512);
static_assert(offsetof(CHFParam, m_dwPulseWidth) == 8);
static_assert(offsetof(CHFParam, m_dwSilkSpeed) == 24);
static_assert(offsetof(CHFParam, m_doLimitSpeed) == 36);
static_assert(offsetof(CHFParam, m_dwVFSpeed) == 44);
static_assert(offsetof(CHFParam, m_dwHFVoltage) == 52);
static_assert(offsetof(CHFParam, m_nTime) == 60);
static_assert(offsetof(CHFParam, m_szRemark) == 84);
static_assert(offsetof(CHFParam, m_byReserved3) == 212);
static_assert(sizeof(CHFParam3BitMursel) == 512);
static_assert(offsetof(CHFParam3BitMursel, m_wPOn) == 8);
static_assert(offsetof(CHFParam3BitMursel, m_byMosfet) == 12);
static_assert(offsetof(CHFParam3BitMursel, m_byVoltage) == 20);
static_assert(offsetof(CHFParam3BitMursel, m_doLimitSpeed) == 24);
static_assert(offsetof(CHFParam3BitMursel, m_dwVFSpeed) == 32);

// All zero, magic ".HFP", version 1, count 0.
void InitHeader(tagHFPFileHeader& header);
// True for the magic and a non-zero version (any version above 0 reads like 1).
bool IsLibraryHeaderValid(const tagHFPFileHeader& header);
