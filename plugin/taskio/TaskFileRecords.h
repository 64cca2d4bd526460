// Fixed byte layouts of the task file CN<n>.tsk and its wait-point file CN<n>.ZQA.
// Little-endian, filed as raw bytes; the offsets are the controller's file format.
#pragma once
#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/win/types.h"
#include "plugin/path/WaitPointNode.h"

static_assert(std::endian::native == std::endian::little, "task records are filed little-endian");

// Record kinds of the task header.
enum : INT { kTskKindPlane = 1, kTskKindXYUV = 2 };

#pragma pack(push, 1)

// 128-byte task file header at file offset 0.
struct tagTskFileHeader {
  char m_szMagic[4];    // ".tsk"
  INT m_nKind;          // 1 = 20-byte plane records, 2 = 52-byte XYUV records
  INT m_nOne;           // always 1
  INT m_nZero12;
  INT m_nZero16;
  INT m_nParamCount;    // number of 512-byte parameter records
  INT m_nZero24;
  INT m_nLineCount;     // number of motion records
  double m_doLength;    // total track length in millimetres, 0.0 when not computed
  BYTE m_byZero40[88];

  // Every byte zero, then the magic and the constant word; kind 0 until the writer sets it.
  void Init() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    std::memcpy(m_szMagic, ".tsk", 4);
    m_nOne = 1;
  }
};
static_assert(sizeof(tagTskFileHeader) == 128);
static_assert(offsetof(tagTskFileHeader, m_nKind) == 4);
static_assert(offsetof(tagTskFileHeader, m_nOne) == 8);
static_assert(offsetof(tagTskFileHeader, m_nParamCount) == 20);
static_assert(offsetof(tagTskFileHeader, m_nLineCount) == 28);
static_assert(offsetof(tagTskFileHeader, m_doLength) == 32);
static_assert(offsetof(tagTskFileHeader, m_byZero40) == 40);

// 512-byte parameter record of one pass (or of the jumps between paths).
struct tagTskParamRecord {
  INT m_nZero0;
  INT m_nZero4;
  DWORD m_dwPulseWidth;
  DWORD m_dwPulseInterval;
  DWORD m_dwPulse_GroupWidth;
  DWORD m_dwPulse_GroupInterval;
  DWORD m_dwSilkForward;
  DWORD m_dwSilkBack;
  double m_doLimitSpeed;
  DWORD m_dwSilkSpeed;
  DWORD m_dwVFSpeed;
  DWORD m_dwHFChannel;      // generator channel, recoded for one machine skin
  DWORD m_dwHFVoltage;
  DWORD m_dwSwitchCode;
  DWORD m_dwReserved[6];    // copied unchanged from the process record
  char m_szName[32];        // pass label, at most 31 bytes, zero-padded
  char m_szRemark[128];     // remark, at most 127 bytes, zero-padded
  BYTE m_byZero244[8];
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
  BYTE m_byZero265[3];
  DWORD m_dwBM0;
  DWORD m_dwBM1;
  DWORD m_dwBM_Cmd;
  BYTE m_byZero280[232];

  void Clear() { std::memset(static_cast<void*>(this), 0, sizeof *this); }
};
static_assert(sizeof(tagTskParamRecord) == 512);
static_assert(offsetof(tagTskParamRecord, m_dwPulseWidth) == 8);
static_assert(offsetof(tagTskParamRecord, m_dwSilkForward) == 24);
static_assert(offsetof(tagTskParamRecord, m_doLimitSpeed) == 32);
static_assert(offsetof(tagTskParamRecord, m_dwSilkSpeed) == 40);
static_assert(offsetof(tagTskParamRecord, m_dwHFChannel) == 48);
static_assert(offsetof(tagTskParamRecord, m_dwSwitchCode) == 56);
static_assert(offsetof(tagTskParamRecord, m_dwReserved) == 60);
static_assert(offsetof(tagTskParamRecord, m_szName) == 84);
static_assert(offsetof(tagTskParamRecord, m_szRemark) == 116);
static_assert(offsetof(tagTskParamRecord, m_byZero244) == 244);
static_assert(offsetof(tagTskParamRecord, m_wPOn) == 252);
static_assert(offsetof(tagTskParamRecord, m_byMosfet) == 256);
static_assert(offsetof(tagTskParamRecord, m_byVoltage) == 264);
static_assert(offsetof(tagTskParamRecord, m_dwBM0) == 268);
static_assert(offsetof(tagTskParamRecord, m_dwBM_Cmd) == 276);
static_assert(offsetof(tagTskParamRecord, m_byZero280) == 280);

// 20-byte plane motion record (kind 1).
struct tagTskLineRecord {
  INT m_nSegment;       // segment number; jump records between paths -1, -2, ...
  INT m_nParamIndex;    // parameter record that applies
  INT m_nX;             // micrometres from the origin
  INT m_nY;
  BYTE m_byFirst;       // 1 on the first record of a pass
  BYTE m_byEnd;         // end mark on a pass's last vertex
  BYTE m_byPause;       // 1 = pause after this record
  BYTE m_byZero;
};
static_assert(sizeof(tagTskLineRecord) == 20);
static_assert(offsetof(tagTskLineRecord, m_nParamIndex) == 4);
static_assert(offsetof(tagTskLineRecord, m_nX) == 8);
static_assert(offsetof(tagTskLineRecord, m_nY) == 12);
static_assert(offsetof(tagTskLineRecord, m_byFirst) == 16);
static_assert(offsetof(tagTskLineRecord, m_byEnd) == 17);
static_assert(offsetof(tagTskLineRecord, m_byPause) == 18);

// 52-byte XYUV motion record (kind 2); lower and upper are the wire's points on the workpiece
// surfaces, X Y the lower guide, U V the upper guide relative to the lower one.
struct tagTskLine4AxisRecord {
  INT m_nParamIndex;
  INT m_nElement;
  INT m_nLowerX;
  INT m_nLowerY;
  INT m_nZero16;
  INT m_nUpperX;
  INT m_nUpperY;
  INT m_nHeight;
  INT m_nX;
  INT m_nY;
  INT m_nU;
  INT m_nV;
  BYTE m_byFirst;
  BYTE m_byEnd;
  BYTE m_byPause;
  BYTE m_byZero;
};
static_assert(sizeof(tagTskLine4AxisRecord) == 52);
static_assert(offsetof(tagTskLine4AxisRecord, m_nElement) == 4);
static_assert(offsetof(tagTskLine4AxisRecord, m_nLowerX) == 8);
static_assert(offsetof(tagTskLine4AxisRecord, m_nZero16) == 16);
static_assert(offsetof(tagTskLine4AxisRecord, m_nUpperX) == 20);
static_assert(offsetof(tagTskLine4AxisRecord, m_nHeight) == 28);
static_assert(offsetof(tagTskLine4AxisRecord, m_nX) == 32);
static_assert(offsetof(tagTskLine4AxisRecord, m_nU) == 40);
static_assert(offsetof(tagTskLine4AxisRecord, m_byFirst) == 48);
static_assert(offsetof(tagTskLine4AxisRecord, m_byPause) == 50);

// 128-byte wait-point file header.
struct tagZqaFileHeader {
  char m_szMagic[4];    // ".ZQA"
  DWORD m_dwTaskTime;   // task file's modification time, seconds since 1970 UTC, low 32 bits
  DWORD m_dwZero8;
  DWORD m_dwTaskSize;   // task file's size in bytes, low 32 bits
  DWORD m_dwZero16;
  DWORD m_dwCount;      // number of 32-byte wait-point records
  BYTE m_byZero24[104];

  // Every byte zero, then the magic.
  void Init() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    std::memcpy(m_szMagic, ".ZQA", 4);
  }
};
static_assert(sizeof(tagZqaFileHeader) == 128);
static_assert(offsetof(tagZqaFileHeader, m_dwTaskTime) == 4);
static_assert(offsetof(tagZqaFileHeader, m_dwTaskSize) == 12);
static_assert(offsetof(tagZqaFileHeader, m_dwCount) == 20);
static_assert(offsetof(tagZqaFileHeader, m_byZero24) == 24);

#pragma pack(pop)

static_assert(sizeof(tagFileWaitPointNode) == 32);
static_assert(offsetof(tagFileWaitPointNode, m_nWaitMs) == 28);
