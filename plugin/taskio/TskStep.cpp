/*
 * Accumulates the larger axis move of each record in shared globals, so a reset must come before
 * each new run of records.
 */
#include "plugin/taskio/TskStep.h"

#include <cstdlib>

INT TskStepPointer = 0;
INT TskLastX = 0;
INT TskLastY = 0;

void ResetTskStepPointer() {
  TskStepPointer = 0;
  TskLastX = 0;
  TskLastY = 0;
}

void AdvanceTskStepPointer(INT x, INT y) {
  // Differences in 64 bits: two far-apart 32-bit coordinates must not overflow.
  const int64_t dx = std::llabs(static_cast<int64_t>(x) - TskLastX);
  const int64_t dy = std::llabs(static_cast<int64_t>(y) - TskLastY);
  // A move from (0, 0) to (300, -400) adds 400.
  TskStepPointer = static_cast<INT>(static_cast<int64_t>(TskStepPointer) + (dx > dy ? dx : dy));
  TskLastX = x;
  TskLastY = y;
}
