#include "standalone/model/AcGeSegmentIterator.h"

#include "standalone/model/AcGePath2d.h"

CAcGeSegmentIterator::CAcGeSegmentIterator(CAcGePath2d* pPath)
    : m_pPath(pPath), m_nIndex(-1), m_nCount(-1), m_posMember(nullptr), m_nFirst(1) {}
CAcGeSegmentIterator::~CAcGeSegmentIterator() {}

// The path's count, read once: asking the path walks all its members.
int CAcGeSegmentIterator::SegmentCount() {
  if (m_nCount < 0) m_nCount = m_pPath->GetSegmentCount();
  return m_nCount;
}

void CAcGeSegmentIterator::First() { m_nIndex = SegmentCount() < 1 ? -1 : 0; }

void CAcGeSegmentIterator::Next() {
  ++m_nIndex;
  if (m_nIndex > SegmentCount()) m_nIndex = -1;
}

void CAcGeSegmentIterator::Prev() { --m_nIndex; }
// The path's last index would name its start record even when it has no segments.
void CAcGeSegmentIterator::Last() { m_nIndex = SegmentCount() < 1 ? -1 : SegmentCount(); }
BOOL CAcGeSegmentIterator::IsDone() { return m_nIndex == -1 ? 1 : 0; }

CAcGeSegment2d CAcGeSegmentIterator::Current() {
  m_seg = CAcGeSegment2d();
  if (m_nIndex > SegmentCount() || m_nIndex < 0) return m_seg;
  if (m_nIndex == 0) {
    m_pPath->GetStartSegment(m_seg);
    return m_seg;
  }
  // A step back past the member read last starts again at the head.
  if (m_posMember == nullptr || m_nIndex < m_nFirst) {
    m_posMember = m_pPath->Members().GetHeadPosition();
    m_nFirst = 1;
  }
  m_pPath->GetSegmentFrom(m_nIndex, m_posMember, m_nFirst, m_seg);
  return m_seg;
}
