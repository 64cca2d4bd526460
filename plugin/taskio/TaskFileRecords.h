// The records this module writes into the task file CN<n>.tsk and its wait-point file CN<n>.ZQA:
// the controller's file format (common/taskio/TaskFileLayout.h) with the helpers that start a
// header or clear a record. Little-endian, filed as raw bytes.
#pragma once
#include <cstddef>
#include <cstring>

#include "common/taskio/TaskFileLayout.h"
#include "platform/win/types.h"
#include "plugin/path/WaitPointNode.h"

// Record kinds of the task header.
enum : INT { kTskKindPlane = tskfile::kKindXY, kTskKindXYUV = tskfile::kKindXYUV };

#pragma pack(push, 1)

// 128-byte task file header at file offset 0.
struct tagTskFileHeader : tskfile::Header {
  // Every byte zero, then the magic and the constant word; kind 0 until the writer sets it.
  void Init() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    std::memcpy(m_szMagic, ".tsk", 4);
    m_nOne = 1;
  }
};

// 512-byte parameter record of one pass (or of the jumps between paths).
struct tagTskParamRecord : tskfile::ParamRecord {
  void Clear() { std::memset(static_cast<void*>(this), 0, sizeof *this); }
};

// 20-byte plane motion record (kind 1); jump records between paths are numbered -1, -2, ...
struct tagTskLineRecord : tskfile::LineXY {};

// 52-byte XYUV motion record (kind 2).
struct tagTskLine4AxisRecord : tskfile::LineXYUV {};

// 128-byte wait-point file header.
struct tagZqaFileHeader : tskfile::WaitHeader {
  // Every byte zero, then the magic.
  void Init() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    std::memcpy(m_szMagic, ".ZQA", 4);
  }
};

#pragma pack(pop)
static_assert(sizeof(tagTskFileHeader) == 128 && sizeof(tagTskParamRecord) == 512);
static_assert(sizeof(tagTskLineRecord) == 20 && sizeof(tagTskLine4AxisRecord) == 52);
static_assert(sizeof(tagZqaFileHeader) == 128);

// The wait-point node is filed as the format's wait-point record.
#define TSK_SAME_OFFSET(T, L, m) static_assert(offsetof(T, m) == offsetof(L, m))
static_assert(sizeof(tagFileWaitPointNode) == sizeof(tskfile::WaitPoint));
TSK_SAME_OFFSET(tagFileWaitPointNode, tskfile::WaitPoint, m_nX);
TSK_SAME_OFFSET(tagFileWaitPointNode, tskfile::WaitPoint, m_nY);
TSK_SAME_OFFSET(tagFileWaitPointNode, tskfile::WaitPoint, m_nReserved);
TSK_SAME_OFFSET(tagFileWaitPointNode, tskfile::WaitPoint, m_nWaitMs);
#undef TSK_SAME_OFFSET
