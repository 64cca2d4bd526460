#include "standalone/model/AcGeSegmentIterator.h"

#include "standalone/model/AcGePath2d.h"

CAcGeSegmentIterator::CAcGeSegmentIterator(CAcGePath2d* pPath) : m_pPath(pPath), m_nIndex(-1) {}
CAcGeSegmentIterator::~CAcGeSegmentIterator() {}

void CAcGeSegmentIterator::First() { m_nIndex = m_pPath->GetFirstSegmentIndex(); }
void CAcGeSegmentIterator::Next() { m_pPath->GetNextSegmentIndex(m_nIndex); }
void CAcGeSegmentIterator::Prev() { m_pPath->GetPrevSegmentIndex(m_nIndex); }
// The path's last index would name its start record even when it has no segments.
void CAcGeSegmentIterator::Last() { m_nIndex = m_pPath->GetFirstSegmentIndex() == -1 ? -1 : m_pPath->GetLastSegmentIndex(); }
BOOL CAcGeSegmentIterator::IsDone() { return m_nIndex == -1 ? 1 : 0; }

CAcGeSegment2d CAcGeSegmentIterator::Current() {
  m_seg = CAcGeSegment2d();
  m_pPath->GetSegmentInfo(m_nIndex, m_seg);
  return m_seg;
}
