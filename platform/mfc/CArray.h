// CArray: a growable array of elements of one type, indexed from 0.
// (No <algorithm>: this header is in most sources, and the two element shifts below are loops.)
#pragma once
#include <type_traits>
#include <utility>

#include "platform/mfc/CollHelpers.h"
#include "platform/mfc/Object.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  ~CArray() override { SetSize(0, -1); }

  int GetSize() const { return m_nSize; }
  int GetCount() const { return m_nSize; }
  BOOL IsEmpty() const { return m_nSize == 0; }
  int GetUpperBound() const { return m_nSize - 1; }
  // New elements are zero-filled and constructed; nGrowBy -1 keeps the current step. When the
  // storage must grow it grows by half its size at least (4 elements at least), or by the step
  // when that is larger, so n calls of Add move each element a bounded number of times.
  void SetSize(int nNewSize, int nGrowBy = -1);
  void FreeExtra();
  void RemoveAll() { SetSize(0, -1); }

  // An index outside 0..GetUpperBound() throws CInvalidArgException.
  const TYPE& GetAt(int nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& GetAt(int nIndex) { return m_pData[Checked(nIndex)]; }
  void SetAt(int nIndex, ARG_TYPE newElement) { m_pData[Checked(nIndex)] = newElement; }
  const TYPE& ElementAt(int nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& ElementAt(int nIndex) { return m_pData[Checked(nIndex)]; }
  const TYPE& operator[](int nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& operator[](int nIndex) { return m_pData[Checked(nIndex)]; }
  const TYPE* GetData() const { return m_pData; }
  TYPE* GetData() { return m_pData; }

  void SetAtGrow(int nIndex, ARG_TYPE newElement);
  int Add(ARG_TYPE newElement) {
    int nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }
  int Append(const CArray& src);
  void Copy(const CArray& src);

  void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1);
  void InsertAt(int nStartIndex, const CArray* pNewArray);
  void RemoveAt(int nIndex, int nCount = 1);

  // The element count (WriteCount) and the elements (SerializeElements).
  void Serialize(CArchive& ar) override;

 protected:
  int Checked(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nSize) AfxThrowInvalidArgException();
    return nIndex;
  }

  TYPE* m_pData = nullptr;
  int m_nSize = 0;
  int m_nMaxSize = 0;
  int m_nGrowBy = 0;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(int nNewSize, int nGrowBy) {
  using namespace kes_detail;
  if (nNewSize < 0) AfxThrowInvalidArgException();
  if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
  if (nNewSize == 0) {
    DestructElements(m_pData, m_nSize);
    FreeElements(m_pData);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
  } else if (m_pData == nullptr) {
    int nAlloc = nNewSize > m_nGrowBy ? nNewSize : m_nGrowBy;
    m_pData = AllocElements<TYPE>(nAlloc);
    ConstructElements(m_pData, nNewSize);
    m_nSize = nNewSize;
    m_nMaxSize = nAlloc;
  } else if (nNewSize <= m_nMaxSize) {
    if (nNewSize > m_nSize)
      ConstructElements(m_pData + m_nSize, nNewSize - m_nSize);
    else
      DestructElements(m_pData + nNewSize, m_nSize - nNewSize);
    m_nSize = nNewSize;
  } else {
    // A share of the size, never less than the caller's step; kept within the int range.
    long long nStep = m_nMaxSize / 2;
    if (nStep < 4) nStep = 4;
    if (nStep < m_nGrowBy) nStep = m_nGrowBy;
    long long nWant = static_cast<long long>(m_nMaxSize) + nStep;
    if (nWant > 0x7FFFFFFF) nWant = 0x7FFFFFFF;
    int nNewMax = nNewSize < nWant ? static_cast<int>(nWant) : nNewSize;
    if constexpr (KesBitwiseRelocatable<TYPE>::value) {
      m_pData = ReallocElements(m_pData, nNewMax);
      ConstructElements(m_pData + m_nSize, nNewSize - m_nSize);
    } else {
      TYPE* pNew = AllocElements<TYPE>(nNewMax);
      RelocateElements(pNew, m_pData, m_nSize);
      ConstructElements(pNew + m_nSize, nNewSize - m_nSize);
      FreeElements(m_pData);
      m_pData = pNew;
    }
    m_nSize = nNewSize;
    m_nMaxSize = nNewMax;
  }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra() {
  using namespace kes_detail;
  if (m_nSize == m_nMaxSize) return;
  TYPE* pNew = AllocElements<TYPE>(m_nSize);
  RelocateElements(pNew, m_pData, m_nSize);
  FreeElements(m_pData);
  m_pData = pNew;
  m_nMaxSize = m_nSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(int nIndex, ARG_TYPE newElement) {
  if (nIndex < 0) AfxThrowInvalidArgException();
  if (nIndex >= m_nSize) {
    TYPE value(newElement);  // newElement may refer into this array's storage
    SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(value);
  } else {
    m_pData[nIndex] = newElement;
  }
}

template <class TYPE, class ARG_TYPE>
int CArray<TYPE, ARG_TYPE>::Append(const CArray& src) {
  int nOldSize = m_nSize;
  if (this == &src) {
    for (int i = 0; i < nOldSize; i++) Add(TYPE(m_pData[i]));
    return nOldSize;
  }
  SetSize(m_nSize + src.m_nSize);
  for (int i = 0; i < src.m_nSize; i++) m_pData[nOldSize + i] = src.m_pData[i];
  return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src) {
  if (this == &src) return;
  SetSize(src.m_nSize);
  for (int i = 0; i < src.m_nSize; i++) m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nIndex, ARG_TYPE newElement, int nCount) {
  if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
  if (nCount == 0) return;
  TYPE value(newElement);  // newElement may refer into this array's storage
  if (nIndex >= m_nSize) {
    SetSize(nIndex + nCount, -1);
  } else {
    int nOldSize = m_nSize;
    SetSize(m_nSize + nCount, -1);
    for (int i = nOldSize - 1; i >= nIndex; i--) m_pData[i + nCount] = std::move(m_pData[i]);
  }
  for (int i = 0; i < nCount; i++) m_pData[nIndex + i] = value;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nStartIndex, const CArray* pNewArray) {
  if (pNewArray == nullptr || nStartIndex < 0) AfxThrowInvalidArgException();
  if (pNewArray->GetSize() == 0) return;
  CArray copy;
  copy.Copy(*pNewArray);  // the source may be this array
  InsertAt(nStartIndex, copy.m_pData[0], copy.GetSize());
  for (int i = 0; i < copy.GetSize(); i++) m_pData[nStartIndex + i] = copy.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(int nIndex, int nCount) {
  if (nIndex < 0 || nCount < 0 || nCount > m_nSize - nIndex) AfxThrowInvalidArgException();
  if (nCount == 0) return;
  for (int i = nIndex + nCount; i < m_nSize; i++) m_pData[i - nCount] = std::move(m_pData[i]);
  kes_detail::DestructElements(m_pData + m_nSize - nCount, nCount);
  m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD>(m_nSize));
  } else {
    DWORD nNewSize = ar.ReadCount();
    if (nNewSize > 0x7FFFFFFFu) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    SetSize(0);
    // Grow as the data arrives, so a corrupt count meets the end of the data first.
    for (DWORD n = 0; n < nNewSize;) {
      DWORD step = nNewSize - n < 4096 ? nNewSize - n : 4096;
      SetSize(static_cast<int>(n + step), -1);
      SerializeElements<TYPE>(ar, m_pData + n, static_cast<int>(step));
      n += step;
    }
    return;
  }
  SerializeElements<TYPE>(ar, m_pData, m_nSize);
}
