#include "common/core/TaskPairLock.h"

#include <cctype>
#include <cstdint>

#include "platform/win/paths.h"
#include "platform/win/win32.h"

CString CTaskPairLock::MutexName(LPCTSTR taskFile) {
  // The file as the file system sees it, in one case (names are found regardless of case); a
  // hash keeps the name short whatever the folder.
  uint64_t hash = 14695981039346656037ull;
  for (const char c : kes::MapPath(taskFile)) {
    const char folded = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    hash = (hash ^ static_cast<unsigned char>(folded)) * 1099511628211ull;
  }
  CString name;
  name.Format("Global\\KestrovaTaskPair.%016llx", static_cast<unsigned long long>(hash));
  return name;
}

CTaskPairLock::CTaskPairLock(LPCTSTR taskFile, DWORD timeoutMs) {
  m_hMutex = CreateMutex(nullptr, FALSE, MutexName(taskFile));
  m_bHeld = m_hMutex != nullptr && WaitForSingleObject(m_hMutex, timeoutMs) == WAIT_OBJECT_0;
}

CTaskPairLock::~CTaskPairLock() {
  if (m_bHeld) ReleaseMutex(m_hMutex);
  if (m_hMutex) CloseHandle(m_hMutex);
}
