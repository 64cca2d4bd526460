// Iterator over the segment indexes of a chained path, as the NC and task writers walk it.
// It keeps the path's segment count and the member it last read, so that a walk over the whole
// path costs one pass over its members: the path must not change while it is walked.
#pragma once
#include "platform/mfc/AfxBase.h"
#include "standalone/model/AcGeSegment2d.h"
#include "standalone/model/NcIterator.h"

class CAcGePath2d;

class CAcGeSegmentIterator : public CNcIterator {
public:
  explicit CAcGeSegmentIterator(CAcGePath2d* pPath);
  ~CAcGeSegmentIterator() override;

  // First and Last give -1 (done) on a path without segments.
  void First() override;
  void Next() override;
  void Prev() override;
  void Last() override;
  BOOL IsDone() override;
  // The record of the current index, kept and copied out; all zero when the path could not give it.
  virtual CAcGeSegment2d Current();
  void Current(CAcGeSegment2d& out) { out = Current(); }

private:
  int SegmentCount();

  CAcGePath2d* m_pPath;
  int m_nIndex;
  CAcGeSegment2d m_seg;
  int m_nCount;         // the path's segment count, -1 until asked
  POSITION m_posMember;  // the member the last record came from, null to start at the head
  int m_nFirst;         // the index of that member's first segment
};
