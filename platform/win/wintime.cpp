/*
 * Implements the Windows time and wait calls on the POSIX clocks. Tick counts and the performance
 * counter read the monotonic clock, so setting the system time does not make them jump; the
 * calendar calls read the realtime clock and differ only in how they convert it.
 */
#include "platform/win/wintime.h"

#include <ctime>

#include "platform/win/files.h"

namespace {

timespec Now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts;
}

// tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
void FillSystemTime(const tm& t, long nanoseconds, LPSYSTEMTIME out) {
  out->wYear = static_cast<WORD>(t.tm_year + 1900);
  out->wMonth = static_cast<WORD>(t.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  out->wDay = static_cast<WORD>(t.tm_mday);
  out->wHour = static_cast<WORD>(t.tm_hour);
  out->wMinute = static_cast<WORD>(t.tm_min);
  out->wSecond = static_cast<WORD>(t.tm_sec);
  out->wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
}

}  // namespace

void Sleep(DWORD milliseconds) {
  timespec req{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  // When a signal interrupts the wait, nanosleep stores the time left in req, so the next round
  // sleeps only the remainder.
  while (nanosleep(&req, &req) != 0) {
  }
}

ULONGLONG GetTickCount64() {
  timespec ts = Now(CLOCK_MONOTONIC);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000u + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000u;
}

// Keeps the low 32 bits: 4294967296 ms gives 0, so callers should compare ticks by unsigned
// subtraction.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64() & 0xFFFFFFFFu); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  timespec ts = Now(CLOCK_MONOTONIC);
  count->QuadPart = static_cast<LONGLONG>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = 1000000000LL;
  return TRUE;
}

void GetLocalTime(LPSYSTEMTIME time) {
  if (!time) return;
  timespec ts = Now(CLOCK_REALTIME);
  tm t{};
  localtime_r(&ts.tv_sec, &t);
  FillSystemTime(t, ts.tv_nsec, time);
}

void GetSystemTime(LPSYSTEMTIME time) {
  if (!time) return;
  timespec ts = Now(CLOCK_REALTIME);
  tm t{};
  gmtime_r(&ts.tv_sec, &t);
  FillSystemTime(t, ts.tv_nsec, time);
}

void GetSystemTimeAsFileTime(FILETIME* time) {
  if (!time) return;
  timespec ts = Now(CLOCK_REALTIME);
  *time = kes::UnixToFileTime(ts.tv_sec, ts.tv_nsec);
}
