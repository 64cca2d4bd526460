// Element helpers of the collection templates: comparison and hashing. Each may be specialised
// for a type, as system code written for the class library does.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/mfc/CString.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Exceptions.h"

template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  return *pElement1 == *pElement2;
}

UINT KesHashString(const char* key);

// Integers and pointers hash as their value shifted right by four (as on 32-bit Windows);
// strings hash by their characters. Other key types need a specialisation.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
  if constexpr (std::is_pointer_v<K>) {
    return static_cast<UINT>(reinterpret_cast<uintptr_t>(key) >> 4);
  } else if constexpr ((std::is_integral_v<K> || std::is_enum_v<K>) && sizeof(K) <= 4) {
    return static_cast<UINT>(static_cast<uint32_t>(key) >> 4);
  } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
    return static_cast<UINT>(static_cast<uint64_t>(key) >> 4);
  } else if constexpr (std::is_convertible_v<K, const char*>) {
    return KesHashString(static_cast<const char*>(key));  // CString keys in any form
  } else {
    static_assert(sizeof(K) == 0, "specialise HashKey for this key type");
    return 0;
  }
}
template <> inline UINT HashKey<const char*>(const char* key) { return KesHashString(key); }
template <> inline UINT HashKey<char*>(char* key) { return KesHashString(key); }
template <> inline UINT HashKey<const CString&>(const CString& key) { return KesHashString(key); }
template <> inline UINT HashKey<CString>(CString key) { return KesHashString(key); }

// Element serialisation of CArray, CList and CMap: plain types go byte for byte (the Windows
// layout); CString and CObject* go through the archive's own operators. Specialise it for a
// type with a layout of its own.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, int nCount) {
  static_assert(std::is_trivially_copyable_v<TYPE>, "specialise SerializeElements for this type");
  if (nCount <= 0) return;
  size_t nBytes = static_cast<size_t>(nCount) * sizeof(TYPE);
  if (ar.IsStoring()) {
    ar.Write(pElements, static_cast<UINT>(nBytes));
  } else if (ar.Read(pElements, static_cast<UINT>(nBytes)) != nBytes) {
    AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  }
}
template <>
inline void SerializeElements<CString>(CArchive& ar, CString* pElements, int nCount) {
  for (int i = 0; i < nCount; i++) {
    if (ar.IsStoring())
      ar << pElements[i];
    else
      ar >> pElements[i];
  }
}
template <>
inline void SerializeElements<CObject*>(CArchive& ar, CObject** pElements, int nCount) {
  for (int i = 0; i < nCount; i++) {
    if (ar.IsStoring())
      ar << pElements[i];
    else
      ar >> pElements[i];
  }
}

// Element types whose objects may be moved to other storage byte for byte: those copied as
// bytes, and CString (one pointer to its text, which never points back at the object).
template <class TYPE>
struct KesBitwiseRelocatable : std::is_trivially_copyable<TYPE> {};
template <>
struct KesBitwiseRelocatable<CString> : std::true_type {};

namespace kes_detail {
template <class T>
using BareType = std::remove_cv_t<std::remove_reference_t<T>>;

// Raw storage for n elements of TYPE; CMemoryException when there is none.
template <class TYPE>
TYPE* AllocElements(int n) {
  if (n <= 0) return nullptr;
  if (static_cast<size_t>(n) > SIZE_MAX / sizeof(TYPE)) AfxThrowMemoryException();
  void* p = std::malloc(static_cast<size_t>(n) * sizeof(TYPE));
  if (p == nullptr) AfxThrowMemoryException();
  return static_cast<TYPE*>(p);
}
// The storage of elements that move byte for byte, grown to n elements with its contents kept:
// the system may grow it in place or move a large block without copying it.
template <class TYPE>
TYPE* ReallocElements(TYPE* p, int n) {
  static_assert(KesBitwiseRelocatable<TYPE>::value);
  if (n <= 0 || static_cast<size_t>(n) > SIZE_MAX / sizeof(TYPE)) AfxThrowMemoryException();
  void* q = std::realloc(static_cast<void*>(p), static_cast<size_t>(n) * sizeof(TYPE));
  if (q == nullptr) AfxThrowMemoryException();
  return static_cast<TYPE*>(q);
}
template <class TYPE>
void FreeElements(TYPE* p) {
  std::free(static_cast<void*>(p));
}
// New elements start zero-filled, then their constructor runs (as the class library does).
template <class TYPE>
void ConstructElements(TYPE* p, int n) {
  if (n <= 0) return;
  std::memset(static_cast<void*>(p), 0, static_cast<size_t>(n) * sizeof(TYPE));
  if constexpr (!std::is_trivially_default_constructible_v<TYPE>) {
    for (int i = 0; i < n; i++) ::new (static_cast<void*>(p + i)) TYPE;
  }
}
template <class TYPE>
void DestructElements(TYPE* p, int n) {
  if constexpr (!std::is_trivially_destructible_v<TYPE>) {
    for (int i = 0; i < n; i++) p[i].~TYPE();
  }
}
// Moves n constructed elements into raw storage and ends the old ones.
template <class TYPE>
void RelocateElements(TYPE* dst, TYPE* src, int n) {
  if (n <= 0) return;
  if constexpr (KesBitwiseRelocatable<TYPE>::value) {
    std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), static_cast<size_t>(n) * sizeof(TYPE));
  } else {
    for (int i = 0; i < n; i++) {
      ::new (static_cast<void*>(dst + i)) TYPE(std::move(src[i]));
      src[i].~TYPE();
    }
  }
}
}  // namespace kes_detail
