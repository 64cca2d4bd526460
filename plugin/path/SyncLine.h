// CSyncLine: one sync line of a path with different upper and lower contours, tying a point of
// the lower contour to a point of the upper one. A plain 72-byte record, filed whole.
#pragma once
#include <cstddef>

#include "platform/win/types.h"

#pragma pack(push, 1)
class CSyncLine {
 public:
  // Every field and the flag zero.
  CSyncLine();
  // A new record with the same values and flag; the caller owns it.
  CSyncLine* Clone() const;

  INT m_nIndex1;
  INT m_nIndex2;
  double m_doParam1;
  double m_doParam2;
  double m_ptUpper[2];  // x, y on the upper contour
  double m_ptLower[2];  // x, y on the lower contour (z = 0)
  double m_doUpperZ;
  BYTE m_bFlag;
  BYTE m_byReserved[7];
};
#pragma pack(pop)
static_assert(sizeof(CSyncLine) == 72);
static_assert(offsetof(CSyncLine, m_nIndex2) == 4);
static_assert(offsetof(CSyncLine, m_doParam1) == 8);
static_assert(offsetof(CSyncLine, m_doParam2) == 16);
static_assert(offsetof(CSyncLine, m_ptUpper) == 24);
static_assert(offsetof(CSyncLine, m_ptLower) == 40);
static_assert(offsetof(CSyncLine, m_doUpperZ) == 56);
static_assert(offsetof(CSyncLine, m_bFlag) == 64);
