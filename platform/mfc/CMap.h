// CMap: a hash map from keys to values with the class library's iteration order (buckets in
// order, newest first within a bucket).
#pragma once
#include "platform/mfc/CollHelpers.h"
#include "platform/mfc/Object.h"

// Keeps key and value pairs in an array of buckets, each a singly linked chain of separately
// allocated nodes. Lookups, insertions and removals hash the key, take the hash modulo the bucket
// count and walk that one chain. The bucket array is made on the first insertion, and its size
// stays fixed while the map holds elements, so chains grow longer instead of being redistributed.
// Nodes do not move, so a reference from operator[] lasts until its element is removed. Iteration
// passes a node address as the position, and serialization writes the pairs in that same bucket
// order.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 protected:
  struct CAssoc {
    CAssoc* pNext;
    // The full hash, kept so that a search can skip most unequal keys cheaply and GetNextAssoc can
    // find a node's bucket without hashing again.
    UINT nHashValue;
    KEY key;
    VALUE value;
  };

 public:
  explicit CMap(int nBlockSize = 10) { (void)nBlockSize; }
  ~CMap() override { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  int GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
  // The value of key, added (zero-filled, default-constructed) when missing.
  VALUE& operator[](ARG_KEY key);
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key);
  void RemoveAll();

  // A non-empty map returns a marker, not a node; GetNextAssoc looks for the first element when it
  // receives it.
  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

  UINT GetHashTableSize() const { return m_nHashTableSize; }
  // Sets the number of buckets; only before the first element is added.
  void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

  // The count (WriteCount), then each key and value (SerializeElements) in iteration order.
  void Serialize(CArchive& ar) override;

 protected:
  CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const;

  // Null until the first insertion or an InitHashTable call that allocates, and again after
  // RemoveAll.
  CAssoc** m_pHashTable = nullptr;
  UINT m_nHashTableSize = 17;
  int m_nCount = 0;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow) {
  // Changing the size with elements present would leave nodes in the wrong buckets, and a size of
  // 0 would break the modulo.
  if (m_nCount != 0 || nHashSize == 0) return;
  delete[] m_pHashTable;
  m_pHashTable = nullptr;
  if (bAllocNow) m_pHashTable = new CAssoc*[nHashSize]();
  // Recorded even when nothing is allocated, because operator[] later creates the table with this
  // size.
  m_nHashTableSize = nHashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll() {
  if (m_pHashTable) {
    for (UINT i = 0; i < m_nHashTableSize; i++) {
      CAssoc* p = m_pHashTable[i];
      while (p) {
        // The link must be read before its node is deleted.
        CAssoc* next = p->pNext;
        delete p;
        p = next;
      }
    }
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
  }
  m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(
    ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const {
  using Arg = kes_detail::BareType<ARG_KEY>;
  // Hash and bucket are set before the table is checked, since operator[] needs both to insert
  // into a map that has no table yet.
  nHashValue = HashKey<ARG_KEY>(key);
  nHashBucket = nHashValue % m_nHashTableSize;
  if (m_pHashTable == nullptr) return nullptr;
  const Arg& k = key;
  for (CAssoc* p = m_pHashTable[nHashBucket]; p; p = p->pNext)
    if (p->nHashValue == nHashValue && CompareElements<KEY, Arg>(&p->key, &k)) return p;
  return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const {
  UINT nBucket, nHash;
  CAssoc* p = GetAssocAt(key, nBucket, nHash);
  if (p == nullptr) return FALSE;
  rValue = p->value;
  return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key) {
  UINT nBucket, nHash;
  CAssoc* p = GetAssocAt(key, nBucket, nHash);
  if (p == nullptr) {
    // The table gets the size that nBucket was computed with, so the bucket index remains right.
    if (m_pHashTable == nullptr) InitHashTable(m_nHashTableSize);
    p = new CAssoc();
    p->nHashValue = nHash;
    p->key = key;
    // Linking at the head of the chain is what makes iteration newest first within a bucket.
    p->pNext = m_pHashTable[nBucket];
    m_pHashTable[nBucket] = p;
    m_nCount++;
  }
  return p->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key) {
  using Arg = kes_detail::BareType<ARG_KEY>;
  if (m_pHashTable == nullptr) return FALSE;
  UINT nHash = HashKey<ARG_KEY>(key);
  const Arg& k = key;
  // pp addresses the link that leads to the node, either the bucket itself or a predecessor's
  // pNext, so unlinking needs no special case for the first node.
  for (CAssoc** pp = &m_pHashTable[nHash % m_nHashTableSize]; *pp; pp = &(*pp)->pNext) {
    CAssoc* p = *pp;
    if (p->nHashValue == nHash && CompareElements<KEY, Arg>(&p->key, &k)) {
      *pp = p->pNext;
      delete p;
      m_nCount--;
      return TRUE;
    }
  }
  return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey,
                                                         VALUE& rValue) const {
  if (rNextPosition == nullptr || m_pHashTable == nullptr) AfxThrowInvalidArgException();
  CAssoc* pRet = reinterpret_cast<CAssoc*>(rNextPosition);
  if (rNextPosition == BEFORE_START_POSITION) {
    pRet = nullptr;
    for (UINT i = 0; i < m_nHashTableSize && pRet == nullptr; i++) pRet = m_pHashTable[i];
    if (pRet == nullptr) AfxThrowInvalidArgException();
  }
  // The following node is found before returning, so the caller may remove the element just
  // returned and continue. At the end of a chain the search resumes in the next bucket: with 17
  // buckets, hash 40 lies in bucket 6, so it goes on at 7.
  CAssoc* pNext = pRet->pNext;
  for (UINT i = pRet->nHashValue % m_nHashTableSize + 1; pNext == nullptr && i < m_nHashTableSize; i++)
    pNext = m_pHashTable[i];
  rNextPosition = reinterpret_cast<POSITION>(pNext);
  rKey = pRet->key;
  rValue = pRet->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD>(m_nCount));
    if (m_nCount == 0 || m_pHashTable == nullptr) return;
    for (UINT i = 0; i < m_nHashTableSize; i++) {
      for (CAssoc* p = m_pHashTable[i]; p; p = p->pNext) {
        SerializeElements<KEY>(ar, &p->key, 1);
        SerializeElements<VALUE>(ar, &p->value, 1);
      }
    }
  } else {
    // Loading adds to what the map already holds; a key that is present gets the loaded value.
    for (DWORD n = ar.ReadCount(); n > 0; n--) {
      CAssoc tmp{};
      SerializeElements<KEY>(ar, &tmp.key, 1);
      SerializeElements<VALUE>(ar, &tmp.value, 1);
      SetAt(tmp.key, tmp.value);
    }
  }
}
