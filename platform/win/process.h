// Starting programs: WinExec, ShellExecute and CreateProcess. Command lines are split with the
// Windows rules and started with posix_spawn, never through a shell.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/handles.h"
#include "platform/win/showcmd.h"

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

#define STILL_ACTIVE 259u
#define CREATE_NO_WINDOW 0x08000000u
#define CREATE_NEW_CONSOLE 0x00000010u
#define DETACHED_PROCESS 0x00000008u
#define NORMAL_PRIORITY_CLASS 0x00000020u
#define STARTF_USESHOWWINDOW 0x00000001u

typedef struct _STARTUPINFO {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput, hStdOutput, hStdError;
} STARTUPINFO, *LPSTARTUPINFO, STARTUPINFOA;

typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
} PROCESS_INFORMATION, *LPPROCESS_INFORMATION;

// Above 31 on success; ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND / ERROR_BAD_FORMAT otherwise.
UINT WinExec(LPCSTR cmdLine, UINT showCmd);
// Above 32 on success, an SE_ERR_ value otherwise. A program is started with the parameters;
// a folder or document opens with xdg-open when present, else succeeds without effect.
HINSTANCE ShellExecute(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                       LPCSTR directory, INT showCmd);
// The process handle is waitable (WaitForSingleObject) and gives its exit code.
BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                   LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                   LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFO startupInfo,
                   LPPROCESS_INFORMATION processInformation);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
DWORD GetCurrentProcessId();

inline constexpr auto& ShellExecuteA = ShellExecute;
inline constexpr auto& CreateProcessA = CreateProcess;

namespace kes {
// Splits a command line as the Windows C runtime does: the program name ends at the closing
// quote or the first blank; in arguments 2n backslashes before '"' give n and toggle quoting,
// 2n+1 give n and a literal '"', "" inside quotes is a literal '"'.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// Receives the folders and documents the shell is asked to open, instead of xdg-open; an empty
// function restores xdg-open. Returns the previous hook.
using ShellOpenHook = std::function<void(const std::string& path)>;
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);
}  // namespace kes
