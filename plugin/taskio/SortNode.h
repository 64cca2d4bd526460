// CSortNode: one path in a cutting-order plan, held by pointer in node lists; created, owned and
// freed by the code that builds the list. The sorters read only the index and the point.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

struct CSortNode {
  INT m_nIndex = 0;      // position in the list given to the planner (its matrix index)
  INT m_nID = 0;         // the caller's own number (its path index)
  double m_doX = 0.0;    // the point the order is planned on (the threading point)
  double m_doY = 0.0;
  double m_doX2 = 0.0;   // a second point carried for the caller
  double m_doY2 = 0.0;
  INT m_nKind = 1;       // the caller's kind code (1 plane path, 2 taper path)
  void* m_pEntity = nullptr;
  AcDbObjectId m_idObject;
  CString m_strName;     // label of the diagnostic listings
};

using SortNodeList = CList<CSortNode*, CSortNode*>;

// Writes a node list to the debugger output: its count, then each node's position, x and y.
void DumpSortNodeList(const SortNodeList& list);
