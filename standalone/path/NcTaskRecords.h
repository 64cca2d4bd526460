// The records of the binary task file as this program writes them: the file header, the pass
// header and the XY move record. Little-endian, written as raw bytes; each is checked against the
// controller's file format (common/taskio/TaskFileLayout.h).
#pragma once
#include <cstddef>
#include <functional>

#include "common/path/TrackParam.h"
#include "common/taskio/TaskFileLayout.h"
#include "platform/win/types.h"

// Record kinds of the file header.
constexpr INT kNcTaskKindXY = tskfile::kKindXY;      // multi-pass files: XY move records
constexpr INT kNcTaskKindXYUV = tskfile::kKindXYUV;  // taper files: XYUV move records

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

// Each field where the file format has it, under this program's name for it.
#define NC_SAME_OFFSET(T, m, L, lm) static_assert(offsetof(T, m) == offsetof(L, lm))
static_assert(sizeof(tagTaskFileHeader) == sizeof(tskfile::Header));
NC_SAME_OFFSET(tagTaskFileHeader, m_nKind, tskfile::Header, m_nKind);
NC_SAME_OFFSET(tagTaskFileHeader, m_nOne, tskfile::Header, m_nOne);
NC_SAME_OFFSET(tagTaskFileHeader, m_nZero1, tskfile::Header, m_nZero12);
NC_SAME_OFFSET(tagTaskFileHeader, m_nZero2, tskfile::Header, m_nZero16);
NC_SAME_OFFSET(tagTaskFileHeader, m_nPassHeaders, tskfile::Header, m_nParamCount);
NC_SAME_OFFSET(tagTaskFileHeader, m_nZero3, tskfile::Header, m_nZero24);
NC_SAME_OFFSET(tagTaskFileHeader, m_nMoveRecords, tskfile::Header, m_nLineCount);
NC_SAME_OFFSET(tagTaskFileHeader, m_byZero, tskfile::Header, m_doLength);  // no length: zero

static_assert(sizeof(tagTaskPassHeader) == sizeof(tskfile::ParamRecord));
NC_SAME_OFFSET(tagTaskPassHeader, m_nZero1, tskfile::ParamRecord, m_nZero0);
NC_SAME_OFFSET(tagTaskPassHeader, m_nZero2, tskfile::ParamRecord, m_nZero4);
NC_SAME_OFFSET(tagTaskPassHeader, m_byParam, tskfile::ParamRecord, m_dwPulseWidth);
NC_SAME_OFFSET(tagTaskPassHeader, m_szName, tskfile::ParamRecord, m_szName);
NC_SAME_OFFSET(tagTaskPassHeader, m_szRemark, tskfile::ParamRecord, m_szRemark);
NC_SAME_OFFSET(tagTaskPassHeader, m_byZero, tskfile::ParamRecord, m_byZero244);
static_assert(kNcPassNameSize == sizeof(tskfile::ParamRecord::m_szName));
static_assert(kNcPassRemarkSize == sizeof(tskfile::ParamRecord::m_szRemark));
// The copied process words end where the pass name begins, in the process record and in the file.
static_assert(kNcPassCopyFrom + kNcPassCopyBytes == offsetof(CTrackParam, m_szName));
static_assert(offsetof(tskfile::ParamRecord, m_dwPulseWidth) + kNcPassCopyBytes ==
              offsetof(tskfile::ParamRecord, m_szName));

static_assert(sizeof(tagTaskMoveXY) == sizeof(tskfile::LineXY));
NC_SAME_OFFSET(tagTaskMoveXY, m_nVertex, tskfile::LineXY, m_nSegment);
NC_SAME_OFFSET(tagTaskMoveXY, m_nHeader, tskfile::LineXY, m_nParamIndex);
NC_SAME_OFFSET(tagTaskMoveXY, m_nX, tskfile::LineXY, m_nX);
NC_SAME_OFFSET(tagTaskMoveXY, m_nY, tskfile::LineXY, m_nY);
NC_SAME_OFFSET(tagTaskMoveXY, m_byFirst, tskfile::LineXY, m_byFirst);
NC_SAME_OFFSET(tagTaskMoveXY, m_byLastPass, tskfile::LineXY, m_byEnd);
NC_SAME_OFFSET(tagTaskMoveXY, m_byPause, tskfile::LineXY, m_byPause);
NC_SAME_OFFSET(tagTaskMoveXY, m_byZero, tskfile::LineXY, m_byZero);

static_assert(sizeof(tagTaskMoveXYUV) == sizeof(tskfile::LineXYUV));
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nHeader, tskfile::LineXYUV, m_nParamIndex);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nZero1, tskfile::LineXYUV, m_nElement);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nLowerX, tskfile::LineXYUV, m_nLowerX);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nLowerY, tskfile::LineXYUV, m_nLowerY);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nZero2, tskfile::LineXYUV, m_nZero16);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nUpperX, tskfile::LineXYUV, m_nUpperX);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nUpperY, tskfile::LineXYUV, m_nUpperY);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nHeight, tskfile::LineXYUV, m_nHeight);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nX, tskfile::LineXYUV, m_nX);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nY, tskfile::LineXYUV, m_nY);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nU, tskfile::LineXYUV, m_nU);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_nV, tskfile::LineXYUV, m_nV);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_byFirst, tskfile::LineXYUV, m_byFirst);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_byLastPass, tskfile::LineXYUV, m_byEnd);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_byPause, tskfile::LineXYUV, m_byPause);
NC_SAME_OFFSET(tagTaskMoveXYUV, m_byZero, tskfile::LineXYUV, m_byZero);
#undef NC_SAME_OFFSET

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
