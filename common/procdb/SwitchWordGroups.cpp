// The switch groups in the order of the switch text: range, first text position, word bits.
#include "common/procdb/SwitchWordGroups.h"

const SwitchGroupLayout kSwitchGroups[9] = {
    {&tagSwitchGroups::HP, 3, 0, 2, {0, 1}},
    {&tagSwitchGroups::L, 1, 3, 1, {2}},
    {&tagSwitchGroups::C, 1, 5, 1, {3}},
    {&tagSwitchGroups::FP, 3, 7, 2, {4, 5}},
    {&tagSwitchGroups::SV1, 15, 10, 4, {6, 8, 9, 10}},
    {&tagSwitchGroups::IP, 15, 15, 4, {11, 12, 13, 14}},
    {&tagSwitchGroups::FON, 7, 20, 3, {16, 17, 18}},
    {&tagSwitchGroups::Q, 1, 24, 1, {19}},
    {&tagSwitchGroups::TT, 3, 26, 2, {20, 21}},
};
