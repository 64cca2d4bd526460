#include "plugin/taskio/SortTypeTable.h"

const SortTypeRow kSortTypes[8] = {
    {false, false, false},  // 0 columns, leftmost first, top to bottom: upper left
    {true, true, true},     // 1 rows, top first, left to right: upper left
    {true, true, false},    // 2 rows, top first, right to left: upper right
    {false, true, false},   // 3 columns, rightmost first, top to bottom: upper right
    {false, false, true},   // 4 columns, leftmost first, bottom to top: lower left
    {true, false, true},    // 5 rows, bottom first, left to right: lower left
    {true, false, false},   // 6 rows, bottom first, right to left: lower right
    {false, true, true},    // 7 columns, rightmost first, bottom to top: lower right
};
