// The layout table of the DB15 switch groups.
#pragma once
#include "common/procdb/SwitchWord.h"

struct SwitchGroupLayout {
  INT tagSwitchGroups::*value;
  INT max;       // range 0..max
  int position;  // first character in the switch text
  int bits;      // value bits, each one text character
  int wordBit[4];
};
extern const SwitchGroupLayout kSwitchGroups[9];
