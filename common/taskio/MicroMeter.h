// Lengths in task, wait-point and 3B files of both programs are whole micrometres.
#pragma once
#include "platform/win/types.h"

// Rounds a value already in micrometres half away from zero (2.5 -> 3, -2.5 -> -3, 0 -> 0).
INT RoundMicron(double um);
// Millimetres to whole micrometres, rounded half away from zero: RoundMicron(mm * 1000).
INT MmToMicron(double mm);
// True when mm is a number whose whole micrometres a record's 32-bit integer holds as they are.
bool MmFitsMicron(double mm);
