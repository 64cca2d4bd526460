// CTime and CTimeSpan: conversions and formatting.
#include "platform/mfc/CTime.h"

#include <string>

namespace {

// Converts between the seconds count in m_time and calendar fields, and prints times and spans.
// Calendar constructors go through MakeLocal, and accessors such as GetYear go back through
// LocalTm on each call, so their results follow the process time zone. Local and GMT formatting
// both end in FormatTm, while CTimeSpan has its own small formatter. mktime normalizes
// out-of-range fields, so month 13 of 2023 becomes January 2024, and MakeLocal yields -1 when it
// fails.
int64_t MakeLocal(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  struct tm t = {};
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMin;
  t.tm_sec = nSec;
  t.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
  time_t v = mktime(&t);
  return v == time_t(-1) ? -1 : int64_t(v);
}

struct tm LocalTm(int64_t v) {
  struct tm t = {};
  time_t tt = static_cast<time_t>(v);
  localtime_r(&tt, &t);
  return t;
}

// strftime with the Windows '#' flag (no leading zeros) removed from the output.
CString FormatTm(const struct tm& t, const char* pFormat) {
  std::string out;
  for (const char* p = pFormat ? pFormat : ""; *p; ++p) {
    if (*p != '%' || p[1] == 0) {
      out += *p;
      continue;
    }
    bool noZero = false;
    ++p;
    if (*p == '#') {
      noZero = true;
      ++p;
      if (*p == 0) break;
    }
    char pattern[3] = {'%', *p, 0};
    char buf[128];
    // Runs one conversion at a time, so zeros can be trimmed from this piece alone. n is 0 when
    // the text does not fit, and the piece is then empty.
    size_t n = strftime(buf, sizeof buf, pattern, &t);
    std::string piece(buf, n);
    // %#d on the 5th gives 5; the last digit is kept, so %#H at midnight gives 0.
    if (noZero) {
      while (piece.size() > 1 && piece[0] == '0') piece.erase(0, 1);
    }
    out += piece;
  }
  return CString(out.c_str(), static_cast<int>(out.size()));
}

}  // namespace

CTime CTime::GetCurrentTime() { return CTime(static_cast<int64_t>(time(nullptr))); }

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(MakeLocal(nYear, nMonth, nDay, nHour, nMin, nSec, nDST)) {}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_time(MakeLocal(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)) {}

CTime::CTime(const FILETIME& ft, int) {
  uint64_t v = (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  // FILETIME counts 100 ns units from 1601 in UTC: the division gives whole seconds and the
  // subtraction moves the start to 1970, so 116444736000000000 becomes 0. The signed cast lets
  // earlier dates go negative.
  m_time = static_cast<int64_t>(v / 10000000u) - 11644473600LL;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
  if (ptm == nullptr) return nullptr;
  *ptm = LocalTm(m_time);
  return ptm;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
  if (ptm == nullptr) return nullptr;
  time_t tt = static_cast<time_t>(m_time);
  gmtime_r(&tt, ptm);
  return ptm;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  struct tm t = LocalTm(m_time);
  st.wYear = WORD(t.tm_year + 1900);
  st.wMonth = WORD(t.tm_mon + 1);
  // Sunday is 0 here but 1 in GetDayOfWeek.
  st.wDayOfWeek = WORD(t.tm_wday);
  st.wDay = WORD(t.tm_mday);
  st.wHour = WORD(t.tm_hour);
  st.wMinute = WORD(t.tm_min);
  st.wSecond = WORD(t.tm_sec);
  st.wMilliseconds = 0;
  return TRUE;
}

int CTime::GetYear() const { return LocalTm(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalTm(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalTm(m_time).tm_mday; }
int CTime::GetHour() const { return LocalTm(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalTm(m_time).tm_min; }
int CTime::GetSecond() const { return LocalTm(m_time).tm_sec; }
int CTime::GetDayOfWeek() const { return LocalTm(m_time).tm_wday + 1; }

CString CTime::Format(const char* pFormat) const { return FormatTm(LocalTm(m_time), pFormat); }

CString CTime::FormatGmt(const char* pFormat) const {
  struct tm t = {};
  GetGmtTm(&t);
  return FormatTm(t, pFormat);
}

CString CTimeSpan::Format(const char* pFormat) const {
  CString out;
  for (const char* p = pFormat ? pFormat : ""; *p; ++p) {
    if (*p != '%' || p[1] == 0) {
      out += *p;
      continue;
    }
    CString piece;
    switch (*++p) {
      case 'D': piece.Format("%lld", static_cast<long long>(GetDays())); break;
      case 'H': piece.Format("%02d", GetHours()); break;
      case 'M': piece.Format("%02d", GetMinutes()); break;
      case 'S': piece.Format("%02d", GetSeconds()); break;
      case '%': piece = "%"; break;
      // Unknown codes keep their percent sign; there is no '#' flag here, so %#H prints unchanged.
      default: piece = CString('%') + *p; break;
    }
    out += piece;
  }
  return out;
}
