// Release of owned pointer lists: every non-null item is deleted the way its type requires (a
// virtual destructor where the type has one) and the list is emptied; the list object stays
// usable. One template serves every item type of the plug-in; the named forms say which list a
// caller empties.
#pragma once
#include "platform/mfc/mfc.h"

template <class T>
void DeleteList(CList<T*, T*>& list) {
  if (list.IsEmpty()) return;
  for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
  list.RemoveAll();
}

inline void DeleteList_Bool(CList<bool*, bool*>& list) { DeleteList(list); }
inline void DeleteList_Double(CList<double*, double*>& list) { DeleteList(list); }
inline void DeleteList_Int(CList<int*, int*>& list) { DeleteList(list); }
