// Named file mappings, events and mutexes shared between processes (POSIX shared memory). Creating a
// name that exists opens the existing object and sets ERROR_ALREADY_EXISTS. Names are
// case-sensitive; a "Global\\" or "Local\\" prefix is ignored. Waiting is WaitForSingleObject
// (handles.h).
#pragma once
#include "platform/win/files.h"
#include "platform/win/handles.h"

#define PAGE_READONLY 0x02u
#define PAGE_READWRITE 0x04u
#define PAGE_WRITECOPY 0x08u
#define FILE_MAP_COPY 0x0001u
#define FILE_MAP_WRITE 0x0002u
#define FILE_MAP_READ 0x0004u
#define FILE_MAP_ALL_ACCESS 0x000F001Fu
#define SYNCHRONIZE 0x00100000u
#define EVENT_MODIFY_STATE 0x0002u
#define EVENT_ALL_ACCESS 0x001F0003u

// file INVALID_HANDLE_VALUE: shared memory of maxSizeHigh:maxSizeLow bytes, zero-filled, named
// or anonymous. A file handle maps that file (size 0: its current size); its name is not shared.
HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES sa, DWORD protect, DWORD maxSizeHigh,
                         DWORD maxSizeLow, LPCSTR name);
// NULL with ERROR_FILE_NOT_FOUND when no mapping has the name.
HANDLE OpenFileMapping(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
// bytes 0 maps from the offset to the end. The view stays valid after CloseHandle.
LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow,
                     SIZE_T bytes);
BOOL UnmapViewOfFile(LPCVOID baseAddress);
BOOL FlushViewOfFile(LPCVOID baseAddress, SIZE_T bytes);

// Manual-reset events stay signalled until ResetEvent; auto-reset events release one wait and
// reset themselves.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES sa, BOOL manualReset, BOOL initialState, LPCSTR name);
HANDLE OpenEvent(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Named mutexes are shared between processes (a name's holder in one process keeps out every
// other handle, in any process or thread); a thread may wait on a mutex it holds again and lets
// go after as many ReleaseMutex calls. A holder that exits or closes its handle lets go.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES sa, BOOL initialOwner, LPCSTR name);
BOOL ReleaseMutex(HANDLE mutex);

inline constexpr auto& CreateFileMappingA = CreateFileMapping;
inline constexpr auto& OpenFileMappingA = OpenFileMapping;
inline constexpr auto& CreateEventA = CreateEvent;
inline constexpr auto& OpenEventA = OpenEvent;
inline constexpr auto& CreateMutexA = CreateMutex;
