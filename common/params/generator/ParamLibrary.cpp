#include "common/params/generator/ParamLibrary.h"

#include "common/core/FileReplacement.h"

namespace {
constexpr int kArchiveBuffer = 64 * 1024;

bool FileExists(LPCTSTR path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

void Tell(const CString& text) { AfxMessageBox(text, MB_OK); }
}  // namespace

void CParamLibraryFile::OpenLibrary(LPCTSTR path) {
  m_bCanRead = m_bCanWrite = 0;
  if (m_fileLib.m_hFile != CFile::hFileNull) m_fileLib.Close();
  UINT shared, exclusive;
  if (FileExists(path)) {
    shared = CFile::modeReadWrite | CFile::shareDenyWrite;
    exclusive = CFile::modeRead | CFile::shareExclusive;
  } else {
    shared = CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite;
    exclusive = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive;
  }
  if (m_fileLib.Open(path, shared | CFile::typeBinary)) {
    m_bCanRead = m_bCanWrite = 1;
  } else if (m_fileLib.Open(path, exclusive | CFile::typeBinary)) {
    m_bCanRead = 1;
  }
}

void CParamLibraryFile::ReadLibrary(LPCTSTR path, LPCTSTR updatePath, const CTextProvider& texts,
                                    const std::function<void(INT, ULONGLONG)>& expect,
                                    const std::function<bool(CArchive&)>& readRecord) {
  m_bKeepUnreadable = 0;
  // An update copy is a complete library: it replaces the file, which is kept as ".bak".
  // Put in place whole, so that a failed takeover leaves the library as it was.
  if (FileExists(updatePath)) {
    CFileReplacement takeover(path);
    if (!CopyFile(updatePath, takeover.TempName(), FALSE)) takeover.ReportFailure();
    else takeover.Commit(FileExists(path));
  }
  OpenLibrary(path);
  if (!m_bCanRead && !m_bCanWrite) return;

  bool headerRead = false;
  try {
    m_fileLib.SeekToBegin();
    CArchive ar(&m_fileLib, CArchive::load, kArchiveBuffer);
    tagHFPFileHeader header;
    if (ar.Read(&header, sizeof header) == sizeof header && IsLibraryHeaderValid(header)) {
      headerRead = true;
      const ULONGLONG length = m_fileLib.GetLength();
      if (header.m_nCount > 0) expect(header.m_nCount, length > sizeof header ? length - sizeof header : 0);
      for (INT i = 0; i < header.m_nCount; ++i)
        if (!readRecord(ar)) break;
    }
    ar.Close();
  } catch (CException* e) {
    e->Delete();
  }
  // Data under an unreadable header would be lost by the next save: keep it and say so.
  if (!headerRead && m_bCanWrite && m_fileLib.GetLength() > 0) {
    m_bKeepUnreadable = 1;
    CString text;
    text.Format(texts.Text(SharedText::ErrParamFile), path);
    Tell(text);
  }
}

BOOL CParamLibraryFile::WriteLibrary(LPCTSTR path, LPCTSTR updatePath, const CTextProvider& texts, INT count,
                                     const std::function<void(CArchive&)>& writeRecords) {
  if (!m_bCanWrite) {
    Tell(texts.Text(SharedText::LibraryReadOnly));
    return FALSE;
  }
  // While the library is replaced, the update copy holds the previous one whole (a copy put in
  // place by a rename); without it nothing is written.
  {
    CFileReplacement update(updatePath);
    if (!CopyFile(path, update.TempName(), FALSE)) {
      update.ReportFailure();
      return FALSE;
    }
    if (!update.Commit(false)) return FALSE;
  }
  // The new library is written beside the file and renamed over it; unreadable data is kept as
  // ".bak" on the way.
  const BOOL written = WriteReplacingFile(path, m_bKeepUnreadable != 0, [&](CFile& file) {
    try {
      CArchive ar(&file, CArchive::store, kArchiveBuffer);
      tagHFPFileHeader header;
      InitHeader(header);
      header.m_nCount = count;
      ar.Write(&header, sizeof header);
      writeRecords(ar);
      ar.Close();
      return 1;
    } catch (CException* e) {
      e->Delete();
      return 0;
    }
  });
  // The file stays open on the library as it now is, with the sharing chosen at the load. A
  // failure was reported by the writer.
  if (written) {
    OpenLibrary(path);
    m_bKeepUnreadable = 0;
  }
  // The library is whole either way: the previous one or the new one.
  DeleteFile(updatePath);
  return written;
}
