// CNcSharedMemory: the 2048-byte named memory "NcSendCutTask" that marks the running program for
// other processes. Nothing in the program reads or writes it.
#pragma once
#include "platform/win/win32.h"

constexpr DWORD kNcSharedMemorySize = 2048;

class CNcSharedMemory {
public:
  CNcSharedMemory() = default;
  ~CNcSharedMemory() { Release(); }
  CNcSharedMemory(const CNcSharedMemory&) = delete;
  CNcSharedMemory& operator=(const CNcSharedMemory&) = delete;

  // Creates (or takes over) the mapping read-write and zeroes it; 0 when it cannot be created or mapped.
  int Create();
  // Opens an existing mapping for reading; 0 on failure.
  int Open();
  // Unmaps and closes.
  void Release();
  BYTE* GetData() const { return m_pData; }

private:
  HANDLE m_hMapping = nullptr;
  BYTE* m_pData = nullptr;
  DWORD m_dwSize = kNcSharedMemorySize;
};

// The program's one instance.
extern CNcSharedMemory* const g_pNcSharedMemory;
