// CSortNodeArray: the node list of the array sorts. When the nodes lie in rows (or columns), it
// visits them row by row (or column by column) in a snake order starting in one corner.
#pragma once
#include "plugin/taskio/SortNode.h"

class CSortNodeArray : public SortNodeList {
 public:
  // Copies the pointers that are not null, in order; m_nCount keeps the source's count.
  explicit CSortNodeArray(const SortNodeList& source);

  // True when the nodes form rows (grouped by y) or columns (by x) of two nodes or more on
  // average; false for an empty list.
  bool IsRowArray() const;
  bool IsColumnArray() const;
  // The snake orders. m_nSortType: 0 columns from the upper left, 1 rows from the upper left,
  // 2 rows from the upper right, 3 columns from the upper right, 4 columns from the lower left,
  // 5 rows from the lower left, 6 rows from the lower right, 7 columns from the lower right.
  // SortByRows does nothing unless the nodes form rows; other types sort as 1 (rows) or 7
  // (columns).
  // More than 100 rows or columns: not an array, the order stays.
  void SortByRows();
  void SortByColumns();
  // Types 0, 3, 4, 7 by columns, the others by rows; a type outside 0..7 changes nothing.
  void Sort();
  // Empties the list and appends the nodes in their present order.
  void GetResult(SortNodeList& list) const;

  INT m_nCount;
  INT m_nSortType;
};
