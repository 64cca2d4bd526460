// The parameter library file as a library dialog holds it: the open file with its access flags,
// and the owned list of records in file order. One reader and one writer serve every record type.
//
// File: a 128-byte header (magic ".HFP", version, count) and count records of 512 bytes. A save
// writes the new library beside the file and renames it over it; meanwhile the previous content
// waits in the update copy (".001"). Whoever finds an update copy at a load takes it over,
// keeping the replaced library as ".bak".
#pragma once
#include <functional>
#include "common/core/TextProvider.h"
#include "common/params/generator/HFParam.h"
#include "platform/mfc/mfc.h"

class CParamLibraryFile {
 public:
  CParamLibraryFile() = default;
  CParamLibraryFile(const CParamLibraryFile&) = delete;
  CParamLibraryFile& operator=(const CParamLibraryFile&) = delete;

  CFile m_fileLib;       // open from the load until the owner goes
  BYTE m_bCanRead = 0;   // file open
  BYTE m_bCanWrite = 0;  // file open for writing
  // The file held data under a header that could not be read; the next save keeps it as ".bak".
  BYTE m_bKeepUnreadable = 0;

 protected:
  // Takes over the update copy, opens (or creates) the library with the sharing other openers
  // see, reads the header, tells expect the announced count (a positive one) and the bytes after
  // the header, and hands the archive to readRecord once per announced record until it reports a
  // short read. A library whose data cannot be read is reported to the user.
  void ReadLibrary(LPCTSTR path, LPCTSTR updatePath, const CTextProvider& texts,
                   const std::function<void(INT, ULONGLONG)>& expect, const std::function<bool(CArchive&)>& readRecord);
  // Replaces the file by header with count, then writeRecords, and opens the new one as the load
  // did. Refuses with the read-only message when the file is not open for writing. FALSE, with
  // the previous library in place and the failure told on the command line, when the update
  // copy, the ".bak" of unreadable data or the new library cannot be written whole.
  BOOL WriteLibrary(LPCTSTR path, LPCTSTR updatePath, const CTextProvider& texts, INT count,
                    const std::function<void(CArchive&)>& writeRecords);

 private:
  void OpenLibrary(LPCTSTR path);
};

template <class TRecord>
class CParamLibrary : public CParamLibraryFile {
 public:
  ~CParamLibrary() { RemoveAll(); }

  CTypedPtrArray<CPtrArray, TRecord*> m_listParam;  // owned, file order

  // The records go last first: the heap then keeps their room for the next load (the first ones
  // freed stay cached before it) instead of giving it back and faulting it in again each time.
  void RemoveAll() {
    for (int i = m_listParam.GetSize() - 1; i >= 0; --i) delete m_listParam[i];
    m_listParam.RemoveAll();
  }
  int GetCount() const { return static_cast<int>(m_listParam.GetSize()); }
  TRecord* GetAt(int index) const {
    return index >= 0 && index < m_listParam.GetSize() ? m_listParam[index] : nullptr;
  }
  void Append(TRecord* record) { m_listParam.Add(record); }
  void DeleteAt(int index) {
    if (index < 0 || index >= m_listParam.GetSize()) return;
    delete m_listParam[index];
    m_listParam.RemoveAt(index);
  }

  void LoadLibraryFile(LPCTSTR path, LPCTSTR updatePath, const CTextProvider& texts) {
    RemoveAll();
    int read = 0;
    ReadLibrary(
        path, updatePath, texts,
        // Room for the records the header announces, as many as the file's bytes can hold.
        [this](INT count, ULONGLONG bytes) {
          const ULONGLONG fit = bytes / sizeof(TRecord);
          m_listParam.SetSize(static_cast<int>(static_cast<ULONGLONG>(count) < fit ? count : fit));
        },
        [this, &read](CArchive& ar) {
          TRecord* record = new TRecord;
          if (!record->Serialize(ar)) {
            delete record;
            return false;
          }
          m_listParam.SetAtGrow(read++, record);
          return true;
        });
    m_listParam.SetSize(read);
  }

  BOOL SaveLibraryFile(LPCTSTR path, LPCTSTR updatePath, const CTextProvider& texts) {
    return WriteLibrary(path, updatePath, texts, GetCount(), [this](CArchive& ar) {
      for (int i = 0; i < m_listParam.GetSize(); ++i) m_listParam[i]->Serialize(ar);
    });
  }
};
