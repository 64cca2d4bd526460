// File and folder functions over the mapped Linux paths (see paths.h).
#pragma once
#include "platform/win/types.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u
#define FILE_READ_DATA 0x0001u
#define FILE_WRITE_DATA 0x0002u
#define FILE_APPEND_DATA 0x0004u
#define DELETE 0x00010000u

#define FILE_SHARE_READ 0x1u
#define FILE_SHARE_WRITE 0x2u
#define FILE_SHARE_DELETE 0x4u

#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u

#define FILE_ATTRIBUTE_READONLY 0x01u
#define FILE_ATTRIBUTE_HIDDEN 0x02u
#define FILE_ATTRIBUTE_SYSTEM 0x04u
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_ARCHIVE 0x20u
#define FILE_ATTRIBUTE_NORMAL 0x80u
#define FILE_ATTRIBUTE_TEMPORARY 0x100u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_OVERLAPPED 0x40000000u
#define FILE_FLAG_NO_BUFFERING 0x20000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u

#define FILE_BEGIN 0u
#define FILE_CURRENT 1u
#define FILE_END 2u
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

#define MOVEFILE_REPLACE_EXISTING 0x1u
#define MOVEFILE_COPY_ALLOWED 0x2u

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

typedef struct _OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;

typedef struct _WIN32_FIND_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATA, *LPWIN32_FIND_DATA, WIN32_FIND_DATAA;

// A path "\\\\.\\NAME" opens the device NAME from the device table (devices.h).
// Share modes are honoured between the handles of this process. A folder opens only with
// FILE_FLAG_BACKUP_SEMANTICS, and never for writing.
HANDLE CreateFile(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES sa,
                  DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE h, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE h, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE h, LONG distance, PLONG distanceHigh, DWORD moveMethod);
DWORD GetFileSize(HANDLE h, LPDWORD fileSizeHigh);
BOOL GetFileSizeEx(HANDLE h, LARGE_INTEGER* size);
BOOL SetEndOfFile(HANDLE h);
BOOL FlushFileBuffers(HANDLE h);
BOOL GetFileTime(HANDLE h, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);

BOOL DeleteFile(LPCSTR fileName);
// Fails with ERROR_ALREADY_EXISTS when the target exists; both files stay as they were.
BOOL MoveFile(LPCSTR existingName, LPCSTR newName);
BOOL MoveFileEx(LPCSTR existingName, LPCSTR newName, DWORD flags);
BOOL CopyFile(LPCSTR existingName, LPCSTR newName, BOOL failIfExists);
// An existing folder is not an error (TRUE, with ERROR_ALREADY_EXISTS as last error).
BOOL CreateDirectory(LPCSTR pathName, LPSECURITY_ATTRIBUTES sa);
BOOL RemoveDirectory(LPCSTR pathName);
DWORD GetFileAttributes(LPCSTR fileName);
BOOL SetFileAttributes(LPCSTR fileName, DWORD attributes);

// Wildcards * and ? compare case-insensitively; "*.*" matches every name. Entries come in
// name order, "." and ".." first as on Windows.
HANDLE FindFirstFile(LPCSTR fileName, LPWIN32_FIND_DATA findData);
BOOL FindNextFile(HANDLE h, LPWIN32_FIND_DATA findData);
BOOL FindClose(HANDLE h);

// The temporary folder ($TMPDIR or /tmp) with a trailing '/'. Returns the length copied, or the
// size needed (including the terminator) when the buffer is too small.
DWORD GetTempPath(DWORD bufferLength, LPSTR buffer);
DWORD GetCurrentDirectory(DWORD bufferLength, LPSTR buffer);
BOOL SetCurrentDirectory(LPCSTR pathName);

inline constexpr auto& CreateFileA = CreateFile;
inline constexpr auto& DeleteFileA = DeleteFile;
inline constexpr auto& MoveFileA = MoveFile;
inline constexpr auto& MoveFileExA = MoveFileEx;
inline constexpr auto& CopyFileA = CopyFile;
inline constexpr auto& CreateDirectoryA = CreateDirectory;
inline constexpr auto& RemoveDirectoryA = RemoveDirectory;
inline constexpr auto& GetFileAttributesA = GetFileAttributes;
inline constexpr auto& SetFileAttributesA = SetFileAttributes;
inline constexpr auto& FindFirstFileA = FindFirstFile;
inline constexpr auto& FindNextFileA = FindNextFile;
inline constexpr auto& GetTempPathA = GetTempPath;
inline constexpr auto& GetCurrentDirectoryA = GetCurrentDirectory;
inline constexpr auto& SetCurrentDirectoryA = SetCurrentDirectory;

namespace kes {
// FILETIME (100 ns since 1601) for a Unix time in seconds and nanoseconds.
FILETIME UnixToFileTime(int64_t seconds, int64_t nanoseconds);
// The descriptor behind a file handle from CreateFile, or -1.
int FileDescriptorOf(HANDLE h);
}  // namespace kes
