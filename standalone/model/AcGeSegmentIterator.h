// Iterator over the segment indexes of a chained path, as the NC and task writers walk it.
#pragma once
#include "standalone/model/AcGeSegment2d.h"

class CAcGePath2d;

class CAcGeSegmentIterator {
public:
  explicit CAcGeSegmentIterator(CAcGePath2d* pPath);
  virtual ~CAcGeSegmentIterator();

  virtual void First();
  virtual void Next();
  virtual void Prev();
  virtual void Last();
  virtual BOOL IsDone();
  // The record of the current index; all zero when the path could not give it.
  virtual CAcGeSegment2d Current();

private:
  CAcGePath2d* m_pPath;
  int m_nIndex;
  CAcGeSegment2d m_seg;
};
