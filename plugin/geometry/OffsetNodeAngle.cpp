/*
 * Starts a node with a single angle of 0 and size 1, zeroing the pad fields because they are filed
 * too.
 */
#include "plugin/geometry/OffsetNodeAngle.h"

#include <type_traits>

static_assert(std::is_trivially_copyable_v<COffsetNode_Angle>, "copied and filed as raw bytes");

COffsetNode_Angle::COffsetNode_Angle()
    : m_nID(0),
      m_nPad1(0),
      m_dPosX(0.0),
      m_dPosY(0.0),
      m_nSameAngle(1),
      m_nPad2(0),
      m_dStartAngle(0.0),
      m_dEndAngle(0.0),
      m_dSize(1.0) {}
