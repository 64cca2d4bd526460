/*
 * Sets up an offset node with neutral defaults and duplicates it in two ways: settings only, into
 * an existing node, or the entire record, into a new one.
 */
#include "plugin/geometry/offset/OffsetNode.h"

#include <cstring>

// The byte flag m_bIsLine and the padding get zero so that a filed image is reproducible.
COffsetNode::COffsetNode()
    : m_nIndex(0),
      m_bIsLine(0),
      m_bSameAngle(1),
      m_byPad{0, 0},
      m_dStartAngle(0.0),
      m_dEndAngle(0.0),
      m_nStartSide(1),
      m_nEndSide(1),
      m_dStartOffset(0.0),
      m_dEndOffset(0.0),
      m_dPosX(0.0),
      m_dPosY(0.0),
      m_dParam1(0.0),
      m_dParam2(1.0) {}

COffsetNode::~COffsetNode() {}

// Index, line flag and parameters also keep their values here; a null source changes nothing.
void COffsetNode::CopyParams(const COffsetNode* other) {
  if (other == nullptr) return;
  m_bSameAngle = other->m_bSameAngle;
  m_dStartAngle = other->m_dStartAngle;
  m_dEndAngle = other->m_dEndAngle;
  m_nStartSide = other->m_nStartSide;
  m_nEndSide = other->m_nEndSide;
}

COffsetNode* COffsetNode::Clone() const {
  COffsetNode* p = new COffsetNode();
  // The byte copy takes the padding too, so both nodes file identical images; a member owning
  // memory would end up shared.
  std::memcpy(static_cast<void*>(p), static_cast<const void*>(this), sizeof(COffsetNode));
  return p;
}
