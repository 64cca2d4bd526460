// The taper angle of one contour edge, filed in the drawing as a raw 56-byte image.
#pragma once
#include <cstddef>
#include <cstdint>

class COffsetNode_Angle {
 public:
  COffsetNode_Angle();

  int32_t m_nID;          // id of the contour edge; lists are kept in ascending order
  int32_t m_nPad1;        // filed as 0, never read
  double m_dPosX;         // middle point of the edge
  double m_dPosY;
  int32_t m_nSameAngle;   // 1: one angle over the edge; 0: from m_dStartAngle to m_dEndAngle
  int32_t m_nPad2;        // filed as 0, never read
  double m_dStartAngle;
  double m_dEndAngle;
  double m_dSize;
};

static_assert(sizeof(COffsetNode_Angle) == 56, "filed image of the angle node");
static_assert(offsetof(COffsetNode_Angle, m_nID) == 0);
static_assert(offsetof(COffsetNode_Angle, m_dPosX) == 8);
static_assert(offsetof(COffsetNode_Angle, m_dPosY) == 16);
static_assert(offsetof(COffsetNode_Angle, m_nSameAngle) == 24);
static_assert(offsetof(COffsetNode_Angle, m_dStartAngle) == 32);
static_assert(offsetof(COffsetNode_Angle, m_dEndAngle) == 40);
static_assert(offsetof(COffsetNode_Angle, m_dSize) == 48);
