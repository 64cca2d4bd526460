// The class library's ready-made collections of pointers, objects, numbers and strings.
#pragma once
#include "platform/mfc/CArray.h"
#include "platform/mfc/CList.h"
#include "platform/mfc/CMap.h"

// Publishes the template arguments as names, so code can declare variables of a map's own types.
// BASE_KEY is the type stored and BASE_ARG_KEY the type passed in: for string keys these are
// CString and const char*.
#define KES_DECLARE_MAP_TYPES(K, AK, V, AV) \
  typedef K BASE_KEY;                       \
  typedef AK BASE_ARG_KEY;                  \
  typedef V BASE_VALUE;                     \
  typedef AV BASE_ARG_VALUE;

// Holds bare addresses; whatever they point at stays the caller's to free.
class CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
 public:
  // Pointers cannot be stored: throws CNotSupportedException.
  void Serialize(CArchive& ar) override;
  explicit CPtrList(int nBlockSize = 10) : CList(nBlockSize) {}
};

// Serialises through the CObject* form of SerializeElements, which uses the archive's object
// operators instead of copying the pointers as bytes.
class CObList : public CList<CObject*, CObject*> {
  DECLARE_SERIAL(CObList)
 public:
  explicit CObList(int nBlockSize = 10) : CList(nBlockSize) {}
};

// Stores CString but takes const char*, so a search can pass a literal, and CompareElements
// compares the text and not the address.
class CStringList : public CList<CString, const char*> {
  DECLARE_SERIAL(CStringList)
 public:
  explicit CStringList(int nBlockSize = 10) : CList(nBlockSize) {}
};

class CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
 public:
  // Pointers cannot be stored: throws CNotSupportedException.
  void Serialize(CArchive& ar) override;
};

class CObArray : public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)
};

// Elements count as plain data for SerializeElements: n of them take n * 4 bytes in an archive.
class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)
};

// Has run-time class information only, so unlike CDWordArray it cannot be created by class from an
// archive.
class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)
};

class CWordArray : public CArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)
};

class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_SERIAL(CByteArray)
};

// CString is marked as relocatable byte for byte, so the helpers can move strings to larger
// storage without copying their text.
class CStringArray : public CArray<CString, const char*> {
  DECLARE_SERIAL(CStringArray)
};

// Keys match by address. HashKey drops the low four bits, so 0x1000 and 0x1008 both hash to 0x100
// and only CompareElements tells them apart.
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
  DECLARE_DYNAMIC(CMapPtrToPtr)
 public:
  // Pointers cannot be stored: throws CNotSupportedException.
  void Serialize(CArchive& ar) override;
  KES_DECLARE_MAP_TYPES(void*, void*, void*, void*)
  explicit CMapPtrToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
  DECLARE_DYNAMIC(CMapPtrToWord)
 public:
  // Pointers cannot be stored: throws CNotSupportedException.
  void Serialize(CArchive& ar) override;
  KES_DECLARE_MAP_TYPES(void*, void*, WORD, WORD)
  explicit CMapPtrToWord(int nBlockSize = 10) : CMap(nBlockSize) {}
};

// Sixteen neighbouring keys share a hash value: 0x20 to 0x2F all give 2.
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
  DECLARE_DYNAMIC(CMapWordToPtr)
 public:
  // Pointers cannot be stored: throws CNotSupportedException.
  void Serialize(CArchive& ar) override;
  KES_DECLARE_MAP_TYPES(WORD, WORD, void*, void*)
  explicit CMapWordToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
  DECLARE_SERIAL(CMapWordToOb)
 public:
  KES_DECLARE_MAP_TYPES(WORD, WORD, CObject*, CObject*)
  explicit CMapWordToOb(int nBlockSize = 10) : CMap(nBlockSize) {}
};

// Keys match by their characters, and case counts: "ab" hashes to 3299 but "Ab" to 2243.
class CMapStringToPtr : public CMap<CString, const char*, void*, void*> {
  DECLARE_DYNAMIC(CMapStringToPtr)
 public:
  // Pointers cannot be stored: throws CNotSupportedException.
  void Serialize(CArchive& ar) override;
  KES_DECLARE_MAP_TYPES(CString, const char*, void*, void*)
  explicit CMapStringToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

// The values are pointers, and destroying a pointer element does nothing to its object, so the
// caller still has to delete the objects.
class CMapStringToOb : public CMap<CString, const char*, CObject*, CObject*> {
  DECLARE_SERIAL(CMapStringToOb)
 public:
  KES_DECLARE_MAP_TYPES(CString, const char*, CObject*, CObject*)
  explicit CMapStringToOb(int nBlockSize = 10) : CMap(nBlockSize) {}
};

// Both key and value are held as CString, so the map does not depend on the buffers passed in.
class CMapStringToString : public CMap<CString, const char*, CString, const char*> {
  DECLARE_SERIAL(CMapStringToString)
 public:
  KES_DECLARE_MAP_TYPES(CString, const char*, CString, const char*)
  explicit CMapStringToString(int nBlockSize = 10) : CMap(nBlockSize) {}
};
