#include "common/params/generator/ParamLibrary.h"

namespace {
constexpr int kArchiveBuffer = 64 * 1024;

bool FileExists(LPCTSTR path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

CString BakPath(LPCTSTR path) { return CString(path) + ".bak"; }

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
                                    const std::function<bool(CArchive&)>& readRecord) {
  m_bKeepUnreadable = 0;
  // An update copy is a complete library: it replaces the file, which is kept as ".bak".
  if (FileExists(updatePath)) {
    CopyFile(path, BakPath(path), FALSE);
    DeleteFile(path);
    CopyFile(updatePath, path, FALSE);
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
  // Unreadable data is replaced only once its copy is safe.
  if (m_bKeepUnreadable && !CopyFile(path, BakPath(path), FALSE)) return FALSE;
  CopyFile(path, updatePath, FALSE);
  try {
    m_fileLib.SetLength(0);
    m_fileLib.SeekToBegin();
    CArchive ar(&m_fileLib, CArchive::store, kArchiveBuffer);
    tagHFPFileHeader header;
    InitHeader(header);
    header.m_nCount = count;
    ar.Write(&header, sizeof header);
    writeRecords(ar);
    ar.Close();
  } catch (CException* e) {
    // The previous library stays in the update copy; the next load restores it.
    e->Delete();
    return FALSE;
  }
  m_bKeepUnreadable = 0;
  DeleteFile(updatePath);
  return TRUE;
}
