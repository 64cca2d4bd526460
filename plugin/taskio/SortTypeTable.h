// The eight snake orders of the array sort, one row per sort type 0..7.
#pragma once

struct SortTypeRow {
  bool rows;            // groups are rows (by y); else columns (by x)
  bool largestFirst;    // groups taken largest key first (top row, rightmost column)
  bool ascendingFirst;  // the first group runs with rising x (rows) or rising y (columns)
};

extern const SortTypeRow kSortTypes[8];
