// The module-wide step counter of the 20-byte motion records: the wait-point file keys its
// records by it. Each sender resets it before its motion records.
#pragma once
#include "platform/win/types.h"

extern INT TskStepPointer;  // running sum of max(|dx|, |dy|) in micrometres
extern INT TskLastX;        // last written X, micrometres from the origin
extern INT TskLastY;        // last written Y

void ResetTskStepPointer();
// After a 20-byte record at (x, y): the counter grows by max(|dx|, |dy|), (x, y) becomes the last.
void AdvanceTskStepPointer(INT x, INT y);
