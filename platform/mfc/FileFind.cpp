// CFileFind over FindFirstFile/FindNextFile.
#include "platform/mfc/FileFind.h"

#include <cstring>

#include "platform/win/handles.h"

// Walks the matches of a pattern one entry ahead of the caller. FindFile stores the first match in
// m_next; FindNextFile copies m_next to m_found, which the match getters read, and then fetches
// the following entry. The getters therefore return empty, zero or FALSE until FindNextFile has
// run once after FindFile.
IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind() {
  std::memset(&m_found, 0, sizeof m_found);
  std::memset(&m_next, 0, sizeof m_next);
}

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close() {
  if (m_hContext != nullptr && m_hContext != INVALID_HANDLE_VALUE) ::FindClose(m_hContext);
  m_hContext = nullptr;
  m_bHaveFound = m_bHaveNext = FALSE;
}

BOOL CFileFind::FindFile(const char* pstrName, DWORD) {
  Close();
  CString pattern(pstrName ? pstrName : "*.*");
  if (pattern.IsEmpty()) pattern = "*.*";
  int i = pattern.GetLength() - 1;
  while (i >= 0 && pattern[i] != '\\' && pattern[i] != '/') i--;
  m_strRoot = i >= 0 ? pattern.Left(i) : CString();
  // For "\*.txt" i is 0 and Left(0) would lose the slash, so it is kept as the root;
  // "C:\dir\*.txt" gives "C:\dir", and "*.txt" an empty root.
  if (i == 0) m_strRoot = pattern.Left(1);  // a pattern in the root folder
  HANDLE h = ::FindFirstFile(pattern, &m_next);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  m_hContext = h;
  m_bHaveNext = TRUE;
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (!m_bHaveNext) return FALSE;
  m_found = m_next;
  m_bHaveFound = TRUE;
  // With three matches the calls return TRUE, TRUE, FALSE, and the third still fills m_found, so a
  // loop must handle the entry before it stops.
  m_bHaveNext = ::FindNextFile(m_hContext, &m_next) ? TRUE : FALSE;
  return m_bHaveNext;
}

ULONGLONG CFileFind::GetLength() const {
  if (!m_bHaveFound) return 0;
  // Widened before the shift, which would otherwise drop the high half: high 1, low 5 gives
  // 4294967301.
  return (ULONGLONG(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow;
}

CString CFileFind::GetFileName() const { return m_bHaveFound ? CString(m_found.cFileName) : CString(); }

CString CFileFind::GetFilePath() const {
  if (!m_bHaveFound) return CString();
  CString path = m_strRoot;
  if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\' && path[path.GetLength() - 1] != '/') path += '\\';
  return path + m_found.cFileName;
}

CString CFileFind::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  // A leading dot does not start an extension: ".profile" stays whole, while "a.tar.gz" gives
  // "a.tar".
  return dot > 0 ? name.Left(dot) : name;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
  if (!m_bHaveFound || pTimeStamp == nullptr) return FALSE;
  *pTimeStamp = m_found.ftLastWriteTime;
  return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
  if (!m_bHaveFound) return FALSE;
  refTime = CTime(m_found.ftLastWriteTime);
  return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const {
  if (!m_bHaveFound) return FALSE;
  refTime = CTime(m_found.ftCreationTime);
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const {
  if (!m_bHaveFound) return FALSE;
  refTime = CTime(m_found.ftLastAccessTime);
  return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
  return m_bHaveFound && (m_found.dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const {
  if (!m_bHaveFound || !IsDirectory()) return FALSE;
  return std::strcmp(m_found.cFileName, ".") == 0 || std::strcmp(m_found.cFileName, "..") == 0;
}
