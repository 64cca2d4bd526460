// The five-motor task: a plane task in which every path runs from its own threading point with no
// move between paths, and its rotary-step file (.pa5) telling the controller at which step of the
// task each rotary step comes, how long and how fast it is.
#pragma once
#include <vector>

#include "plugin/taskio/PlaneTaskWriter.h"

#pragma pack(push, 1)
struct tagPa5FileHeader {
  int64_t m_nTaskTime;  // last-write time of the task file, seconds since 1970 UTC
  DWORD m_dwTaskSize;   // task file size, low 32 bits
  INT m_nCount;         // rotary-step records that follow
};
struct tagPa5StepRecord {
  INT m_nStep;          // task step counter where the next path begins
  INT m_nLength;        // step length, micrometres, truncated toward zero
  INT m_nSpeed;         // step speed x 1000, truncated toward zero
  INT m_nZero;
};
#pragma pack(pop)
static_assert(sizeof(tagPa5FileHeader) == 16);
static_assert(offsetof(tagPa5FileHeader, m_dwTaskSize) == 8);
static_assert(offsetof(tagPa5FileHeader, m_nCount) == 12);
static_assert(sizeof(tagPa5StepRecord) == 16);
static_assert(offsetof(tagPa5StepRecord, m_nLength) == 4);
static_assert(offsetof(tagPa5StepRecord, m_nSpeed) == 8);

// One rotary step: before path k + 1 for entry k.
struct Motor5Step {
  double doLength = 5.0;  // mm
  double doSpeed = 2.0;   // kHz per second
};

// The rotary-step file beside a task file: its name with the extension ".pa5".
CString Pa5FileName(LPCTSTR taskFile);

// Writes the task file (kept as .bak before) and then its .pa5 beside it; steps[k] belongs before
// path k + 1 (entries beyond the paths are not used, missing ones write the defaults). Null
// paths are left out. With no path nothing is written or moved. stepPositions receives the step
// counter where each path after the first begins.
TaskWriteResult WriteMotor5TaskFiles(LPCTSTR taskFile, const CPathPtrArray& paths,
                                     const std::vector<Motor5Step>& steps,
                                     const std::function<void(CAcDbPath*)>& onPathWritten = {},
                                     std::vector<INT>* stepPositions = nullptr);
