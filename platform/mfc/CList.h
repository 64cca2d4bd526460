// CList: a doubly linked list. A POSITION is the address of its node, so it stays valid while
// other elements are added or removed. As in the class library, nodes come from blocks that the
// list keeps (a removed node is reused) and that go when the list becomes empty: one allocation
// per block instead of one per element, and the nodes of a list lie together in memory.
#pragma once
#include <new>
#include <type_traits>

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
  explicit CList(int nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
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
  CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value);
  void FreeNode(CNode* p);

  // A block of nodes: its header, then the nodes.
  struct CBlock {
    CBlock* pNext;
  };
  // Node storage is only raw memory here; nodes are built and destroyed in place.
  union CSlot {
    CSlot* pNextFree;
    alignas(CNode) unsigned char bytes[sizeof(CNode)];
  };
  // Raw memory for one node, and its return.
  void* AllocNodeSlot();
  void ReleaseNodeSlot(CNode* p);

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  int m_nCount = 0;
  int m_nBlockSize;
  CSlot* m_pFree = nullptr;
  CBlock* m_pBlocks = nullptr;
};

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value) {
  CNode* p = ::new (AllocNodeSlot()) CNode();
  p->data = value;
  p->pPrev = pPrev;
  p->pNext = pNext;
  m_nCount++;
  return p;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::FreeNode(CNode* p) {
  p->~CNode();
  ReleaseNodeSlot(p);
  m_nCount--;
  // An empty list gives its blocks back.
  if (m_nCount == 0) RemoveAll();
}

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every node is an allocation of its own, so that a POSITION used
// after its element was removed is caught.
template <class TYPE, class ARG_TYPE>
void* CList<TYPE, ARG_TYPE>::AllocNodeSlot() {
  return ::operator new(sizeof(CNode));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::ReleaseNodeSlot(CNode* p) {
  ::operator delete(static_cast<void*>(p));
}
#else
// A new block of nodes on the free list when it is empty: the list's block size, or as many as
// the list holds already (up to 4096), so that a long list needs few blocks.
template <class TYPE, class ARG_TYPE>
void* CList<TYPE, ARG_TYPE>::AllocNodeSlot() {
  if (m_pFree == nullptr) {
    int n = m_nCount > m_nBlockSize ? m_nCount : m_nBlockSize;
    if (n > 4096) n = 4096;
    const size_t header = (sizeof(CBlock) + alignof(CSlot) - 1) / alignof(CSlot) * alignof(CSlot);
    unsigned char* raw = static_cast<unsigned char*>(::operator new(header + sizeof(CSlot) * n));
    CBlock* block = reinterpret_cast<CBlock*>(raw);
    block->pNext = m_pBlocks;
    m_pBlocks = block;
    CSlot* slots = reinterpret_cast<CSlot*>(raw + header);
    // Handed out in address order.
    for (int i = n - 1; i >= 0; --i) {
      slots[i].pNextFree = m_pFree;
      m_pFree = &slots[i];
    }
  }
  CSlot* slot = m_pFree;
  m_pFree = slot->pNextFree;
  return slot->bytes;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::ReleaseNodeSlot(CNode* p) {
  CSlot* slot = reinterpret_cast<CSlot*>(p);
  slot->pNextFree = m_pFree;
  m_pFree = slot;
}
#endif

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
  [[maybe_unused]] CNode* p = m_pNodeHead;
  m_pNodeHead = m_pNodeTail = nullptr;
  // Pooled nodes of plain values need no walk: their blocks go below.
#if !defined(__SANITIZE_ADDRESS__)
  if constexpr (!std::is_trivially_destructible_v<CNode>)
#endif
  {
    while (p) {
      CNode* next = p->pNext;
      p->~CNode();
#if defined(__SANITIZE_ADDRESS__)
      ::operator delete(static_cast<void*>(p));
#endif
      p = next;
    }
  }
  m_nCount = 0;
  m_pFree = nullptr;
  while (m_pBlocks) {
    CBlock* next = m_pBlocks->pNext;
    ::operator delete(static_cast<void*>(m_pBlocks));
    m_pBlocks = next;
  }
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
  FreeNode(p);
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
