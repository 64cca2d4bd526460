// CTime (a moment, in seconds since 1970 UTC, shown in local time) and CTimeSpan.
#pragma once
#include <ctime>

#include "platform/mfc/CString.h"

// A signed count of seconds. The getters split it with integer division, which truncates toward
// zero, so the parts of a negative span are zero or negative: -90 seconds gives GetMinutes() -1
// and GetSeconds() -30.
class CTimeSpan {
 public:
  CTimeSpan() = default;
  CTimeSpan(int64_t time) : m_timeSpan(time) {}
  // The parts are not range-checked and simply add up, so 90 minutes is as good as 1 hour 30. Days
  // widen to 64 bits before the first multiplication, which keeps the whole sum in 64 bits: 1 day,
  // 2 hours, 3 minutes, 4 seconds is ((24 + 2) * 60 + 3) * 60 + 4 = 93784.
  CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
      : m_timeSpan(((int64_t(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs) {}

  int64_t GetDays() const { return m_timeSpan / (24 * 3600); }
  int64_t GetTotalHours() const { return m_timeSpan / 3600; }
  // What is left after whole days: 93784 seconds are 26 total hours and 1 day, so 26 - 24 = 2.
  LONG GetHours() const { return LONG(GetTotalHours() - GetDays() * 24); }
  int64_t GetTotalMinutes() const { return m_timeSpan / 60; }
  LONG GetMinutes() const { return LONG(GetTotalMinutes() - GetTotalHours() * 60); }
  int64_t GetTotalSeconds() const { return m_timeSpan; }
  LONG GetSeconds() const { return LONG(GetTotalSeconds() - GetTotalMinutes() * 60); }
  int64_t GetTimeSpan() const { return m_timeSpan; }
  // %D days, %H hours, %M minutes, %S seconds, %% a percent sign.
  CString Format(const char* pFormat) const;

  CTimeSpan operator+(CTimeSpan s) const { return CTimeSpan(m_timeSpan + s.m_timeSpan); }
  CTimeSpan operator-(CTimeSpan s) const { return CTimeSpan(m_timeSpan - s.m_timeSpan); }
  CTimeSpan& operator+=(CTimeSpan s) { m_timeSpan += s.m_timeSpan; return *this; }
  CTimeSpan& operator-=(CTimeSpan s) { m_timeSpan -= s.m_timeSpan; return *this; }
  bool operator==(CTimeSpan s) const { return m_timeSpan == s.m_timeSpan; }
  bool operator!=(CTimeSpan s) const { return m_timeSpan != s.m_timeSpan; }
  bool operator<(CTimeSpan s) const { return m_timeSpan < s.m_timeSpan; }
  bool operator>(CTimeSpan s) const { return m_timeSpan > s.m_timeSpan; }
  bool operator<=(CTimeSpan s) const { return m_timeSpan <= s.m_timeSpan; }
  bool operator>=(CTimeSpan s) const { return m_timeSpan >= s.m_timeSpan; }

 private:
  int64_t m_timeSpan = 0;
};

// Comparison and arithmetic work on the raw second count and ignore the time zone. Adding one day
// therefore adds exactly 86400 seconds, and the local hour can differ across a summer-time change.
class CTime {
 public:
  static CTime GetCurrentTime();

  CTime() = default;
  CTime(int64_t time) : m_time(time) {}
  // A local date and time; nDST -1 lets the system decide summer time.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
  CTime(const SYSTEMTIME& st, int nDST = -1);
  CTime(const FILETIME& ft, int nDST = -1);

  int64_t GetTime() const { return m_time; }
  struct tm* GetLocalTm(struct tm* ptm) const;
  struct tm* GetGmtTm(struct tm* ptm) const;
  BOOL GetAsSystemTime(SYSTEMTIME& st) const;

  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday

  // strftime conversions in local time (FormatGmt: UTC); the '#' flag drops leading zeros.
  CString Format(const char* pFormat) const;
  CString FormatGmt(const char* pFormat) const;

  // A bare integer converts to both CTime and CTimeSpan, so t - 60 is ambiguous and does not
  // compile; write t - CTimeSpan(60).
  CTimeSpan operator-(CTime t) const { return CTimeSpan(m_time - t.m_time); }
  CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
  CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
  CTime& operator+=(CTimeSpan s) { m_time += s.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan s) { m_time -= s.GetTimeSpan(); return *this; }
  bool operator==(CTime t) const { return m_time == t.m_time; }
  bool operator!=(CTime t) const { return m_time != t.m_time; }
  bool operator<(CTime t) const { return m_time < t.m_time; }
  bool operator>(CTime t) const { return m_time > t.m_time; }
  bool operator<=(CTime t) const { return m_time <= t.m_time; }
  bool operator>=(CTime t) const { return m_time >= t.m_time; }

 private:
  // Zero is the start of 1970, and CFile::SetStatus takes it to mean that no time was given.
  int64_t m_time = 0;
};
