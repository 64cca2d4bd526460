// The records this module writes into the task file CN<n>.tsk and its wait-point file CN<n>.ZQA.
// Little-endian, filed as raw bytes; each is checked against the controller's file format
// (common/taskio/TaskFileLayout.h).
#pragma once
#include <cstddef>
#include <cstring>

#include "common/taskio/TaskFileLayout.h"
#include "platform/win/types.h"
#include "plugin/path/WaitPointNode.h"

// Record kinds of the task header.
enum : INT { kTskKindPlane = tskfile::kKindXY, kTskKindXYUV = tskfile::kKindXYUV };

// Each field where the file format has it.
#define TSK_SAME_OFFSET(T, L, m) static_assert(offsetof(T, m) == offsetof(L, m))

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
static_assert(sizeof(tagTskFileHeader) == sizeof(tskfile::Header));
TSK_SAME_OFFSET(tagTskFileHeader, tskfile::Header, m_nKind);
TSK_SAME_OFFSET(tagTskFileHeader, tskfile::Header, m_nOne);
TSK_SAME_OFFSET(tagTskFileHeader, tskfile::Header, m_nParamCount);
TSK_SAME_OFFSET(tagTskFileHeader, tskfile::Header, m_nLineCount);
TSK_SAME_OFFSET(tagTskFileHeader, tskfile::Header, m_doLength);
TSK_SAME_OFFSET(tagTskFileHeader, tskfile::Header, m_byZero40);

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
static_assert(sizeof(tagTskParamRecord) == sizeof(tskfile::ParamRecord));
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwPulseWidth);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwPulseInterval);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwPulse_GroupWidth);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwPulse_GroupInterval);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwSilkForward);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwSilkBack);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_doLimitSpeed);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwSilkSpeed);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwVFSpeed);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwHFChannel);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwHFVoltage);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwSwitchCode);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwReserved);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_szName);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_szRemark);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_byZero244);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_wPOn);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_wPOff);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_byMosfet);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_byVoltage);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_byZero265);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwBM0);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwBM1);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_dwBM_Cmd);
TSK_SAME_OFFSET(tagTskParamRecord, tskfile::ParamRecord, m_byZero280);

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
static_assert(sizeof(tagTskLineRecord) == sizeof(tskfile::LineXY));
TSK_SAME_OFFSET(tagTskLineRecord, tskfile::LineXY, m_nParamIndex);
TSK_SAME_OFFSET(tagTskLineRecord, tskfile::LineXY, m_nX);
TSK_SAME_OFFSET(tagTskLineRecord, tskfile::LineXY, m_nY);
TSK_SAME_OFFSET(tagTskLineRecord, tskfile::LineXY, m_byFirst);
TSK_SAME_OFFSET(tagTskLineRecord, tskfile::LineXY, m_byEnd);
TSK_SAME_OFFSET(tagTskLineRecord, tskfile::LineXY, m_byPause);
TSK_SAME_OFFSET(tagTskLineRecord, tskfile::LineXY, m_byZero);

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
static_assert(sizeof(tagTskLine4AxisRecord) == sizeof(tskfile::LineXYUV));
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_nElement);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_nLowerX);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_nLowerY);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_nZero16);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_nUpperX);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_nUpperY);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_nHeight);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_nX);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_nY);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_nU);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_nV);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_byFirst);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_byEnd);
TSK_SAME_OFFSET(tagTskLine4AxisRecord, tskfile::LineXYUV, m_byPause);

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
static_assert(sizeof(tagZqaFileHeader) == sizeof(tskfile::WaitHeader));
TSK_SAME_OFFSET(tagZqaFileHeader, tskfile::WaitHeader, m_dwTaskTime);
TSK_SAME_OFFSET(tagZqaFileHeader, tskfile::WaitHeader, m_dwTaskSize);
TSK_SAME_OFFSET(tagZqaFileHeader, tskfile::WaitHeader, m_dwCount);
TSK_SAME_OFFSET(tagZqaFileHeader, tskfile::WaitHeader, m_byZero24);

#pragma pack(pop)

static_assert(sizeof(tagFileWaitPointNode) == sizeof(tskfile::WaitPoint));
TSK_SAME_OFFSET(tagFileWaitPointNode, tskfile::WaitPoint, m_nX);
TSK_SAME_OFFSET(tagFileWaitPointNode, tskfile::WaitPoint, m_nY);
TSK_SAME_OFFSET(tagFileWaitPointNode, tskfile::WaitPoint, m_nReserved);
TSK_SAME_OFFSET(tagFileWaitPointNode, tskfile::WaitPoint, m_nWaitMs);
#undef TSK_SAME_OFFSET
