// COffsetNode: the offset record of one element of a taper contour (pair mode). Filed by the
// taper path entity as its raw 80-byte image, padding included.
#pragma once
#include <cstddef>
#include <cstdint>

class COffsetNode {
 public:
  COffsetNode();
  ~COffsetNode();

  // Copies the angle and side settings of other (not the distances or the position).
  void CopyParams(const COffsetNode* other);
  // A new node with every field copied; the caller owns it.
  COffsetNode* Clone() const;

  int32_t m_nIndex;      // ordinal of the element in its contour
  uint8_t m_bIsLine;     // 1 when the element is a line
  uint8_t m_bSameAngle;  // one taper angle at both ends
  uint8_t m_byPad[2];
  double m_dStartAngle;
  double m_dEndAngle;
  int32_t m_nStartSide;  // +1 right, -1 left
  int32_t m_nEndSide;
  double m_dStartOffset;
  double m_dEndOffset;
  double m_dPosX;  // middle point of the element
  double m_dPosY;
  double m_dParam1;
  double m_dParam2;
};

static_assert(sizeof(COffsetNode) == 80, "filed image of the offset node");
static_assert(offsetof(COffsetNode, m_nIndex) == 0);
static_assert(offsetof(COffsetNode, m_bIsLine) == 4);
static_assert(offsetof(COffsetNode, m_bSameAngle) == 5);
static_assert(offsetof(COffsetNode, m_dStartAngle) == 8);
static_assert(offsetof(COffsetNode, m_dEndAngle) == 16);
static_assert(offsetof(COffsetNode, m_nStartSide) == 24);
static_assert(offsetof(COffsetNode, m_nEndSide) == 28);
static_assert(offsetof(COffsetNode, m_dStartOffset) == 32);
static_assert(offsetof(COffsetNode, m_dEndOffset) == 40);
static_assert(offsetof(COffsetNode, m_dPosX) == 48);
static_assert(offsetof(COffsetNode, m_dPosY) == 56);
static_assert(offsetof(COffsetNode, m_dParam1) == 64);
static_assert(offsetof(COffsetNode, m_dParam2) == 72);
