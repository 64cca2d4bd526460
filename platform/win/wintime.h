// Clocks and waits: Sleep, tick count, performance counter, local and UTC time.
#pragma once
#include "platform/win/types.h"

void Sleep(DWORD milliseconds);
// Milliseconds since the system started (wraps after 49.7 days, as on Windows).
DWORD GetTickCount();
ULONGLONG GetTickCount64();
// A monotonic counter in nanoseconds; the frequency is 1e9.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(FILETIME* time);
