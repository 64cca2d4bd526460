#include "standalone/framework/NcParse.h"

#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "standalone/model/NcSettings.h"

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// The text without its surrounding blanks; false when nothing is left.
bool Trimmed(CString& text) {
  if (text.IsEmpty()) return false;
  text.Trim();
  return !text.IsEmpty();
}

// Two numbers by a scan pattern. Coordinates are read in double precision: a typed coordinate
// keeps every digit. A value that is not finite (nan, inf) is no coordinate.
bool ScanPair(const CString& text, const char* pattern, double& a, double& b) {
  if (std::sscanf((LPCTSTR)text, pattern, &a, &b) != 2) return false;
  return std::isfinite(a) && std::isfinite(b);
}

CAcGePoint2d LastPoint() { return CAcGePoint2d(g_pNcSettings->m_doLastPointX, g_pNcSettings->m_doLastPointY); }

// Leading "0" characters off.
std::string StripLeadingZeros(const std::string& s) {
  size_t i = s.find_first_not_of('0');
  return i == std::string::npos ? std::string() : s.substr(i);
}

// Trailing "0" characters off, then one trailing ".".
std::string StripFraction(std::string s) {
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

int ParsePointAbsolute(CString text, CAcGePoint2d& point) {
  if (!Trimmed(text) || text.GetLength() < 3) return 0;
  double x = 0, y = 0;
  if (!ScanPair(text, "%lf,%lf", x, y)) return 0;
  point = CAcGePoint2d(x, y);
  return 1;
}

int ParsePointRelative(CString text, CAcGePoint2d& point) {
  if (!Trimmed(text)) return 0;
  double dx = 0, dy = 0;
  if (!ScanPair(text, "@%lf,%lf", dx, dy)) return 0;
  CAcGePoint2d last = LastPoint();
  point = CAcGePoint2d(last.x + dx, last.y + dy);
  return 1;
}

int ParsePointPolar(CString text, CAcGePoint2d& point) {
  if (!Trimmed(text)) return 0;
  double d = 0, a = 0;
  if (!ScanPair(text, "@%lf<%lf", d, a)) return 0;
  a *= kDegreesToRadians;
  CAcGePoint2d last = LastPoint();
  point = CAcGePoint2d(last.x + d * std::cos(a), last.y + d * std::sin(a));
  return 1;
}

int ParseNumber(CString text, double& value) {
  if (!Trimmed(text)) return 0;
  std::string typed = (LPCTSTR)text;
  double v = std::strtod(typed.c_str(), nullptr);
  if (!std::isfinite(v)) return 0;
  value = v;
  // The value printed with six decimals and the input, both without padding zeros, must agree.
  char printed[400];
  std::snprintf(printed, sizeof printed, "%f", v);
  std::string canonical = StripFraction(StripLeadingZeros(printed));
  std::string input = StripLeadingZeros(typed);
  if (input.find('.') != std::string::npos) input = StripFraction(input);
  return canonical == input ? 1 : 0;
}

double DecimalOrZero(const CString& text) {
  std::string s = (LPCTSTR)text;
  const size_t end = s.find_first_not_of(" \t+-.0123456789eE");
  if (end != std::string::npos) s.erase(end);
  const double v = std::strtod(s.c_str(), nullptr);
  return std::isfinite(v) ? v : 0.0;
}

int ParseInteger(CString text, int& value) {
  if (!Trimmed(text)) return 0;
  // The leading whole number, held to the range of an int (a longer number cannot print back).
  long long v = std::strtoll((LPCTSTR)text, nullptr, 10);
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  char printed[16];
  std::snprintf(printed, sizeof printed, "%d", (int)v);
  if (text != printed) {
    value = 0;
    return 0;
  }
  value = (int)v;
  return 1;
}

int ParseYesNo(CString text, int& value) {
  if (!Trimmed(text)) return 0;
  text.MakeUpper();
  if (text == "Y") value = 1;
  else if (text == "N") value = 0;
  else return 0;
  return 1;
}
