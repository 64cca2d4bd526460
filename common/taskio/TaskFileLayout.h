// The binary task file CN<n>.tsk and its wait-point file CN<n>.ZQA as the controller reads them,
// once for both programs: a 128-byte header, 512-byte parameter (pass) records, then 20-byte XY
// or 52-byte XYUV motion records; the wait-point file a 128-byte header and 32-byte records.
// Little-endian, filed as raw bytes. Each program fills the file through records of its own,
// named for what it writes there, and checks their sizes and offsets against these.
#pragma once
#include <bit>
#include <cstddef>

#include "platform/win/types.h"

static_assert(std::endian::native == std::endian::little, "task records are filed little-endian");

namespace tskfile {

// Record kinds of the header: which motion records follow the parameter records.
constexpr INT kKindXY = 1;    // 20-byte XY records
constexpr INT kKindXYUV = 2;  // 52-byte XYUV records

// The most motion records a file can hold: the header counts them, and a wait point steps
// through them, in a signed 32-bit word.
constexpr long long kMaxLineCount = 2147483647;

#pragma pack(push, 1)

// File header at offset 0, written first and rewritten when the counts are known.
struct Header {
  char m_szMagic[4];    // ".tsk"
  INT m_nKind;          // kKindXY or kKindXYUV
  INT m_nOne;           // always 1
  INT m_nZero12;
  INT m_nZero16;
  INT m_nParamCount;    // number of 512-byte parameter records
  INT m_nZero24;
  INT m_nLineCount;     // number of motion records (link and lead-in records included)
  double m_doLength;    // total track length in millimetres; 0.0 from writers that do not sum it
  BYTE m_byZero40[88];
};
static_assert(sizeof(Header) == 128);
static_assert(offsetof(Header, m_nKind) == 4);
static_assert(offsetof(Header, m_nOne) == 8);
static_assert(offsetof(Header, m_nZero12) == 12);
static_assert(offsetof(Header, m_nZero16) == 16);
static_assert(offsetof(Header, m_nParamCount) == 20);
static_assert(offsetof(Header, m_nZero24) == 24);
static_assert(offsetof(Header, m_nLineCount) == 28);
static_assert(offsetof(Header, m_doLength) == 32);
static_assert(offsetof(Header, m_byZero40) == 40);

// Parameter record of one pass (or of the jumps between paths). Bytes 8 to 83 hold the process
// words; the names are their order in the plug-in's record. The stand-alone program copies bytes
// 10 to 85 of the process record there unchanged, which puts the wire speed at 24, the forward and
// back times at 28 and 32 and the speed limit at 36; from 44 on both orders agree. It leaves
// every byte from 244 on zero.
struct ParamRecord {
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
  DWORD m_dwHFChannel;
  DWORD m_dwHFVoltage;
  DWORD m_dwSwitchCode;
  DWORD m_dwReserved[6];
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
};
static_assert(sizeof(ParamRecord) == 512);
static_assert(offsetof(ParamRecord, m_dwPulseWidth) == 8);
static_assert(offsetof(ParamRecord, m_dwSilkForward) == 24);
static_assert(offsetof(ParamRecord, m_doLimitSpeed) == 32);
static_assert(offsetof(ParamRecord, m_dwSilkSpeed) == 40);
static_assert(offsetof(ParamRecord, m_dwVFSpeed) == 44);
static_assert(offsetof(ParamRecord, m_dwHFChannel) == 48);
static_assert(offsetof(ParamRecord, m_dwSwitchCode) == 56);
static_assert(offsetof(ParamRecord, m_dwReserved) == 60);
static_assert(offsetof(ParamRecord, m_szName) == 84);
static_assert(offsetof(ParamRecord, m_szRemark) == 116);
static_assert(offsetof(ParamRecord, m_byZero244) == 244);
static_assert(offsetof(ParamRecord, m_wPOn) == 252);
static_assert(offsetof(ParamRecord, m_byMosfet) == 256);
static_assert(offsetof(ParamRecord, m_byVoltage) == 264);
static_assert(offsetof(ParamRecord, m_dwBM0) == 268);
static_assert(offsetof(ParamRecord, m_dwBM_Cmd) == 276);
static_assert(offsetof(ParamRecord, m_byZero280) == 280);

// XY motion record (kind 1); coordinates in micrometres from the task origin.
struct LineXY {
  INT m_nSegment;       // segment or vertex number; 0 or a negative jump number between paths
  INT m_nParamIndex;    // parameter record that applies
  INT m_nX;
  INT m_nY;
  BYTE m_byFirst;       // 1 on the first record of a pass
  BYTE m_byEnd;         // end mark on a pass's last vertex
  BYTE m_byPause;       // 1 = pause after this record
  BYTE m_byZero;
};
static_assert(sizeof(LineXY) == 20);
static_assert(offsetof(LineXY, m_nParamIndex) == 4);
static_assert(offsetof(LineXY, m_nX) == 8);
static_assert(offsetof(LineXY, m_nY) == 12);
static_assert(offsetof(LineXY, m_byFirst) == 16);
static_assert(offsetof(LineXY, m_byEnd) == 17);
static_assert(offsetof(LineXY, m_byPause) == 18);
static_assert(offsetof(LineXY, m_byZero) == 19);

// XYUV motion record (kind 2): lower and upper are the wire's points on the workpiece surfaces,
// X Y the lower guide, U V the upper guide relative to the lower one.
struct LineXYUV {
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
static_assert(sizeof(LineXYUV) == 52);
static_assert(offsetof(LineXYUV, m_nElement) == 4);
static_assert(offsetof(LineXYUV, m_nLowerX) == 8);
static_assert(offsetof(LineXYUV, m_nLowerY) == 12);
static_assert(offsetof(LineXYUV, m_nZero16) == 16);
static_assert(offsetof(LineXYUV, m_nUpperX) == 20);
static_assert(offsetof(LineXYUV, m_nUpperY) == 24);
static_assert(offsetof(LineXYUV, m_nHeight) == 28);
static_assert(offsetof(LineXYUV, m_nX) == 32);
static_assert(offsetof(LineXYUV, m_nY) == 36);
static_assert(offsetof(LineXYUV, m_nU) == 40);
static_assert(offsetof(LineXYUV, m_nV) == 44);
static_assert(offsetof(LineXYUV, m_byFirst) == 48);
static_assert(offsetof(LineXYUV, m_byEnd) == 49);
static_assert(offsetof(LineXYUV, m_byPause) == 50);
static_assert(offsetof(LineXYUV, m_byZero) == 51);

// Wait-point file header.
struct WaitHeader {
  char m_szMagic[4];    // ".ZQA"
  DWORD m_dwTaskTime;   // task file's modification time, seconds since 1970 UTC, low 32 bits
  DWORD m_dwZero8;
  DWORD m_dwTaskSize;   // task file's size in bytes, low 32 bits
  DWORD m_dwZero16;
  DWORD m_dwCount;      // number of wait-point records
  BYTE m_byZero24[104];
};
static_assert(sizeof(WaitHeader) == 128);
static_assert(offsetof(WaitHeader, m_dwTaskTime) == 4);
static_assert(offsetof(WaitHeader, m_dwTaskSize) == 12);
static_assert(offsetof(WaitHeader, m_dwCount) == 20);
static_assert(offsetof(WaitHeader, m_byZero24) == 24);

// Wait-point record.
struct WaitPoint {
  INT m_nStep;          // motion records counted up to the point
  INT m_nX;             // X of that record, micrometres from the origin
  INT m_nY;
  INT m_nReserved[4];   // 0
  INT m_nWaitMs;        // wait time in milliseconds
};
static_assert(sizeof(WaitPoint) == 32);
static_assert(offsetof(WaitPoint, m_nX) == 4);
static_assert(offsetof(WaitPoint, m_nY) == 8);
static_assert(offsetof(WaitPoint, m_nReserved) == 12);
static_assert(offsetof(WaitPoint, m_nWaitMs) == 28);

#pragma pack(pop)

}  // namespace tskfile
