// The 32-byte wait-point record of a task's companion file; a pass track collects them.
#pragma once
#include <cstddef>
#include "platform/win/types.h"

struct tagFileWaitPointNode {
  INT m_nStep;         // step counter after the motion record at the point
  INT m_nX;            // X of that record, micrometres from the origin
  INT m_nY;            // Y of that record
  INT m_nReserved[4];  // 0
  INT m_nWaitMs;       // wait time in milliseconds
};
static_assert(sizeof(tagFileWaitPointNode) == 32);
static_assert(offsetof(tagFileWaitPointNode, m_nReserved) == 12);
static_assert(offsetof(tagFileWaitPointNode, m_nWaitMs) == 28);
