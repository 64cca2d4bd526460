// The iterator interface that the entity and segment iterators share: walk forwards or backwards,
// and ask whether the walk is done. Each iterator hands out its current item in its own type.
#pragma once
#include "platform/win/types.h"

class CNcIterator {
public:
  virtual ~CNcIterator() = default;
  virtual void First() = 0;
  // Next and Prev are only called while the iterator is not done.
  virtual void Next() = 0;
  virtual void Prev() = 0;
  virtual void Last() = 0;
  virtual BOOL IsDone() = 0;
};
