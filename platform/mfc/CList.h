// CList: a doubly linked list. A POSITION is the address of its node, so it stays valid while
// other elements are added or removed.
#pragma once
#include "platform/mfc/CollHelpers.h"
#include "platform/mfc/Object.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 protected:
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  explicit CList(int nBlockSize = 10) { (void)nBlockSize; }
  ~CList() override { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  int GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // Head and tail; on an empty list these throw CInvalidArgException.
  TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
  const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
  TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
  const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }
  TYPE RemoveHead();
  TYPE RemoveTail();
  POSITION AddHead(ARG_TYPE newElement);
  POSITION AddTail(ARG_TYPE newElement);
  void AddHead(const CList* pNewList);
  void AddTail(const CList* pNewList);
  void RemoveAll();

  POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pNodeHead); }
  POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_pNodeTail); }
  // Returns the element at rPosition and moves rPosition on (null after the last one).
  TYPE& GetNext(POSITION& rPosition) {
    CNode* p = Node(rPosition);
    rPosition = reinterpret_cast<POSITION>(p->pNext);
    return p->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = reinterpret_cast<POSITION>(p->pNext);
    return p->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* p = Node(rPosition);
    rPosition = reinterpret_cast<POSITION>(p->pPrev);
    return p->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = reinterpret_cast<POSITION>(p->pPrev);
    return p->data;
  }
  TYPE& GetAt(POSITION position) { return Node(position)->data; }
  const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
  void RemoveAt(POSITION position);

  POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

  // The first element equal to searchValue after startAfter (from the head when null).
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
  // The position of the nIndex-th element from the head, or null.
  POSITION FindIndex(int nIndex) const;

  // The element count (WriteCount) and the elements in order (SerializeElements).
  void Serialize(CArchive& ar) override;

 protected:
  static CNode* Node(POSITION pos) {
    if (pos == nullptr || pos == BEFORE_START_POSITION) AfxThrowInvalidArgException();
    return reinterpret_cast<CNode*>(pos);
  }
  static CNode* NonEmpty(CNode* p) {
    if (p == nullptr) AfxThrowInvalidArgException();
    return p;
  }
  CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value) {
    CNode* p = new CNode();
    p->data = value;
    p->pPrev = pPrev;
    p->pNext = pNext;
    m_nCount++;
    return p;
  }

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  int m_nCount = 0;
};

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddHead(ARG_TYPE newElement) {
  CNode* p = NewNode(nullptr, m_pNodeHead, newElement);
  if (m_pNodeHead)
    m_pNodeHead->pPrev = p;
  else
    m_pNodeTail = p;
  m_pNodeHead = p;
  return reinterpret_cast<POSITION>(p);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddTail(ARG_TYPE newElement) {
  CNode* p = NewNode(m_pNodeTail, nullptr, newElement);
  if (m_pNodeTail)
    m_pNodeTail->pNext = p;
  else
    m_pNodeHead = p;
  m_pNodeTail = p;
  return reinterpret_cast<POSITION>(p);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(const CList* pNewList) {
  if (pNewList == nullptr) return;
  // Walk a snapshot of the count so adding a list to itself ends.
  POSITION pos = pNewList->GetTailPosition();
  for (int n = pNewList->GetCount(); n > 0 && pos; n--) AddHead(TYPE(pNewList->GetPrev(pos)));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(const CList* pNewList) {
  if (pNewList == nullptr) return;
  POSITION pos = pNewList->GetHeadPosition();
  for (int n = pNewList->GetCount(); n > 0 && pos; n--) AddTail(TYPE(pNewList->GetNext(pos)));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll() {
  CNode* p = m_pNodeHead;
  while (p) {
    CNode* next = p->pNext;
    delete p;
    p = next;
  }
  m_pNodeHead = m_pNodeTail = nullptr;
  m_nCount = 0;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead() {
  CNode* p = NonEmpty(m_pNodeHead);
  TYPE value(std::move(p->data));
  RemoveAt(reinterpret_cast<POSITION>(p));
  return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail() {
  CNode* p = NonEmpty(m_pNodeTail);
  TYPE value(std::move(p->data));
  RemoveAt(reinterpret_cast<POSITION>(p));
  return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position) {
  CNode* p = Node(position);
  if (p->pPrev)
    p->pPrev->pNext = p->pNext;
  else
    m_pNodeHead = p->pNext;
  if (p->pNext)
    p->pNext->pPrev = p->pPrev;
  else
    m_pNodeTail = p->pPrev;
  delete p;
  m_nCount--;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement) {
  if (position == nullptr) return AddHead(newElement);
  CNode* pOld = Node(position);
  CNode* p = NewNode(pOld->pPrev, pOld, newElement);
  if (pOld->pPrev)
    pOld->pPrev->pNext = p;
  else
    m_pNodeHead = p;
  pOld->pPrev = p;
  return reinterpret_cast<POSITION>(p);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement) {
  if (position == nullptr) return AddTail(newElement);
  CNode* pOld = Node(position);
  CNode* p = NewNode(pOld, pOld->pNext, newElement);
  if (pOld->pNext)
    pOld->pNext->pPrev = p;
  else
    m_pNodeTail = p;
  pOld->pNext = p;
  return reinterpret_cast<POSITION>(p);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const {
  using Arg = kes_detail::BareType<ARG_TYPE>;
  CNode* p = startAfter ? Node(startAfter)->pNext : m_pNodeHead;
  const Arg& value = searchValue;
  for (; p; p = p->pNext)
    if (CompareElements<TYPE, Arg>(&p->data, &value)) return reinterpret_cast<POSITION>(p);
  return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  CNode* p = m_pNodeHead;
  while (nIndex-- > 0) p = p->pNext;
  return reinterpret_cast<POSITION>(p);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD>(m_nCount));
    for (CNode* p = m_pNodeHead; p; p = p->pNext) SerializeElements<TYPE>(ar, &p->data, 1);
  } else {
    for (DWORD n = ar.ReadCount(); n > 0; n--) {
      CNode tmp{};
      SerializeElements<TYPE>(ar, &tmp.data, 1);
      AddTail(tmp.data);
    }
  }
}
