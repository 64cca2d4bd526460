// The records of the binary task file as this program writes them: the file header, the pass
// header and the XY move record. Little-endian, written as raw bytes.
#pragma once
#include <cstddef>
#include <functional>

#include "common/path/TrackParam.h"
#include "platform/win/types.h"

// Record kinds of the file header.
constexpr INT kNcTaskKindXY = 1;    // multi-pass files: XY move records
constexpr INT kNcTaskKindXYUV = 2;  // taper files: XYUV move records

// Pass-record bytes copied into the pass header, and where they go.
constexpr int kNcPassCopyFrom = 10;   // m_dwPulseWidth
constexpr int kNcPassCopyBytes = 76;  // through the six words after m_dwSwitchCode
constexpr int kNcPassNameSize = 32;
constexpr int kNcPassRemarkSize = 128;

#pragma pack(push, 1)
struct tagTaskFileHeader {
  char m_szTag[4];       // ".tsk"
  INT m_nKind;           // kNcTaskKindXY or kNcTaskKindXYUV
  INT m_nOne;            // 1
  INT m_nZero1;
  INT m_nZero2;
  INT m_nPassHeaders;    // number of pass headers
  INT m_nZero3;
  INT m_nMoveRecords;    // number of move records, link records included
  BYTE m_byZero[96];
};

struct tagTaskPassHeader {
  INT m_nZero1;
  INT m_nZero2;
  BYTE m_byParam[kNcPassCopyBytes];     // pass-record bytes 10..85
  char m_szName[kNcPassNameSize];       // pass name, NUL-terminated
  char m_szRemark[kNcPassRemarkSize];   // second pass text, NUL-terminated
  BYTE m_byZero[268];
};

struct tagTaskMoveXY {
  INT m_nVertex;         // vertex index walked to (0 in a link record)
  INT m_nHeader;         // header record number of the pass (0 in a link record)
  INT m_nX;              // micrometres from the task origin
  INT m_nY;
  BYTE m_byFirst;        // 1 in the first record of a pass
  BYTE m_byLastPass;     // last pass of the path, on the last vertex
  BYTE m_byPause;        // pause, on the last vertex
  BYTE m_byZero;
};

struct tagTaskMoveXYUV {
  INT m_nHeader;         // header record number of the pass
  INT m_nZero1;
  INT m_nLowerX;         // lower wire point, micrometres from the task origin
  INT m_nLowerY;
  INT m_nZero2;
  INT m_nUpperX;         // upper wire point, micrometres from the task origin
  INT m_nUpperY;
  INT m_nHeight;         // workpiece height
  INT m_nX;              // lower guide from the task origin
  INT m_nY;
  INT m_nU;              // upper guide from the lower guide
  INT m_nV;
  BYTE m_byFirst;        // 1 in the first record of a pass
  BYTE m_byLastPass;     // last pass of the path, on the last record of the pass
  BYTE m_byPause;        // pause, on the last record of the pass
  BYTE m_byZero;
};
#pragma pack(pop)

static_assert(sizeof(tagTaskFileHeader) == 128);
static_assert(offsetof(tagTaskFileHeader, m_nKind) == 4);
static_assert(offsetof(tagTaskFileHeader, m_nPassHeaders) == 20);
static_assert(offsetof(tagTaskFileHeader, m_nMoveRecords) == 28);
static_assert(offsetof(tagTaskFileHeader, m_byZero) == 32);

static_assert(sizeof(tagTaskPassHeader) == 512);
static_assert(offsetof(tagTaskPassHeader, m_byParam) == 8);
static_assert(offsetof(tagTaskPassHeader, m_szName) == 84);
static_assert(offsetof(tagTaskPassHeader, m_szRemark) == 116);
static_assert(offsetof(tagTaskPassHeader, m_byZero) == 244);
static_assert(kNcPassCopyFrom + kNcPassCopyBytes == offsetof(CTrackParam, m_szName));

static_assert(sizeof(tagTaskMoveXY) == 20);
static_assert(offsetof(tagTaskMoveXY, m_nX) == 8);
static_assert(offsetof(tagTaskMoveXY, m_byFirst) == 16);
static_assert(offsetof(tagTaskMoveXY, m_byPause) == 18);

static_assert(sizeof(tagTaskMoveXYUV) == 52);
static_assert(offsetof(tagTaskMoveXYUV, m_nLowerX) == 8);
static_assert(offsetof(tagTaskMoveXYUV, m_nUpperX) == 20);
static_assert(offsetof(tagTaskMoveXYUV, m_nHeight) == 28);
static_assert(offsetof(tagTaskMoveXYUV, m_nX) == 32);
static_assert(offsetof(tagTaskMoveXYUV, m_nV) == 44);
static_assert(offsetof(tagTaskMoveXYUV, m_byFirst) == 48);
static_assert(offsetof(tagTaskMoveXYUV, m_byZero) == 51);

// A file header of this kind with the two counts.
tagTaskFileHeader NcMakeTaskFileHeader(INT kind, INT passHeaders, INT moveRecords);

// The pass header of a pass record: its bytes 10..85, its name and its second text.
void NcFillPassHeader(const CTrackParam& param, tagTaskPassHeader& out);

// Micrometres of a drawing length, rounded half away from zero.
INT NcTaskMicrometres(double mm);

class CFile;
class CArchive;

// A task file from the current position of an open file: the file header of this kind, what body
// writes (1 on success; it counts the pass headers and the move records), then the header again
// with the two counts. 1, or 0 when body answers 0 or the file cannot be written.
int NcWriteTaskFile(CFile& file, INT kind, int& headers, int& moves,
                    const std::function<int(CArchive& ar, int& headers, int& moves)>& body);
