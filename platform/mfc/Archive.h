// CArchive: the class library's binary serialisation over a CFile, byte-compatible with the
// Windows programs (little-endian values, length-prefixed GBK strings, the persistent object
// format with class tags and back references). Truncated or corrupt data throws
// CArchiveException.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/mfc/CString.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/File.h"
#include "platform/mfc/Object.h"

class CDocument;

class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  // Tags of the persistent object format.
  static constexpr WORD wNullTag = 0;
  static constexpr WORD wNewClassTag = 0xFFFF;
  static constexpr WORD wClassTag = 0x8000;
  static constexpr WORD wBigObjectTag = 0x7FFF;
  static constexpr DWORD dwBigClassTag = 0x80000000u;
  static constexpr DWORD nMaxMapCount = 0x3FFFFFFEu;

  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  // Closes the archive (flushing a storing one) unless bNoFlushOnDelete; errors are dropped.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsByteSwapping() const { return FALSE; }
  BOOL IsBufferEmpty() const { return m_nBufCur == m_nBufMax; }
  CFile* GetFile() const { return m_pFile; }

  // Reads up to nMax bytes (fewer only at the end of the data).
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  void Flush();
  void Close();
  void Abort();

  // Text lines: "\r\n"-terminated, GBK on disk.
  void WriteString(const char* lpsz);
  char* ReadString(char* lpsz, UINT nMax);
  BOOL ReadString(CString& rString);

  // Element counts: WORD, or 0xFFFF and a DWORD.
  void WriteCount(DWORD dwCount);
  DWORD ReadCount();

  // Objects and classes.
  void WriteObject(const CObject* pOb);
  CObject* ReadObject(const CRuntimeClass* pClass);
  // For a reader that takes ownership of what it reads: the object must be new in the data (or
  // null). A back reference to an object read before is refused as badIndex, so that no object
  // is owned twice and none owns itself or its owner.
  CObject* ReadOwnedObject(const CRuntimeClass* pClass);
  void WriteClass(const CRuntimeClass* pClassRef);
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                           DWORD* pObTag = nullptr);
  void SerializeClass(const CRuntimeClass* pClassRef);
  // The schema of the object being read (then -1 until the next object).
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }
  // Enters an object in the reference table without writing it (so later references to it are
  // written as back references).
  void MapObject(const CObject* pOb);
  void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128) { (void)nHashSize; (void)nBlockSize; }
  void SetLoadParams(UINT nGrowBy = 1024) { (void)nGrowBy; }

  CArchive& operator<<(BYTE by) { return Put(&by, 1); }
  CArchive& operator<<(WORD w) { return Put(&w, 2); }
  CArchive& operator<<(LONG l) { return Put(&l, 4); }
  CArchive& operator<<(DWORD dw) { return Put(&dw, 4); }
  CArchive& operator<<(float f) { return Put(&f, 4); }
  CArchive& operator<<(double d) { return Put(&d, 8); }
  CArchive& operator<<(LONGLONG n) { return Put(&n, 8); }
  CArchive& operator<<(ULONGLONG n) { return Put(&n, 8); }
  CArchive& operator<<(short w) { return Put(&w, 2); }
  CArchive& operator<<(char ch) { return Put(&ch, 1); }
  CArchive& operator<<(signed char ch) { return Put(&ch, 1); }
  CArchive& operator<<(bool b) { return *this << BYTE(b ? 1 : 0); }
  CArchive& operator<<(const CString& s);
  // A C string goes as a CString; any other plain pointer is refused at compile time (it would
  // otherwise be written as a bool). CObject pointers use the object operators below.
  CArchive& operator<<(const char* psz) { return *this << CString(psz); }
  template <class T, std::enable_if_t<!std::is_base_of_v<CObject, T> && !std::is_same_v<std::remove_cv_t<T>, char>,
                                      int> = 0>
  CArchive& operator<<(T* p) = delete;

  CArchive& operator>>(BYTE& by) { return Get(&by, 1); }
  CArchive& operator>>(WORD& w) { return Get(&w, 2); }
  CArchive& operator>>(LONG& l) { return Get(&l, 4); }
  CArchive& operator>>(DWORD& dw) { return Get(&dw, 4); }
  CArchive& operator>>(float& f) { return Get(&f, 4); }
  CArchive& operator>>(double& d) { return Get(&d, 8); }
  CArchive& operator>>(LONGLONG& n) { return Get(&n, 8); }
  CArchive& operator>>(ULONGLONG& n) { return Get(&n, 8); }
  CArchive& operator>>(short& w) { return Get(&w, 2); }
  CArchive& operator>>(char& ch) { return Get(&ch, 1); }
  CArchive& operator>>(signed char& ch) { return Get(&ch, 1); }
  CArchive& operator>>(bool& b);
  CArchive& operator>>(CString& s);

  CDocument* m_pDocument = nullptr;
  CString m_strFileName;
  BOOL m_bForceFlat = TRUE;

 protected:
  CArchive& Put(const void* p, UINT n);
  CArchive& Get(void* p, UINT n);
  // Makes at least nNeeded bytes available in the load buffer, or throws endOfFile.
  void FillBuffer(UINT nNeeded);
  [[noreturn]] void Fail(int cause) const;
  CObject* ReadObjectImpl(const CRuntimeClass* pClassRefRequested, bool bOwned);
  void CheckCount() const;

  CFile* m_pFile;
  UINT m_nMode;
  // The buffer is left unfilled: an archive per small object (an undo image) would otherwise clear
  // a page it mostly never uses.
  std::unique_ptr<BYTE[]> m_buf;
  UINT m_nBufSize = 0;
  UINT m_nBufCur = 0;   // next byte to read or write
  UINT m_nBufMax = 0;   // end of the valid bytes (load) or of the buffer (store)
  BOOL m_bClosed = FALSE;

  // Reference tables: index 0 stands for null; classes and objects share the numbering.
  struct LoadEntry {
    void* p;
    bool isClass;
  };
  std::unordered_map<const void*, DWORD> m_storeMap;
  std::vector<LoadEntry> m_loadArray;
  std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;  // stored schemas that differ
  DWORD m_nMapCount = 1;
  UINT m_nObjectSchema = UINT(-1);

  friend struct CRuntimeClass;
};

// Objects through the archive (null pointers included).
inline CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}
inline CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}
inline CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}
