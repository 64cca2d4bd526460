#include "standalone/path/NcDxfGuard.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace {
// A count group of an entity kind and the group it counts.
struct CountRule {
  const char* entity;
  const char* countCode;
  const char* itemCode;
};
const CountRule kRules[] = {
    {"LWPOLYLINE", "90", "10"}, {"SPLINE", "72", "40"}, {"SPLINE", "73", "10"},
    {"SPLINE", "74", "11"},     {"LEADER", "76", "10"},
};

struct Line {
  size_t begin, end;  // of the trimmed text
};

std::string_view View(const std::string& text, const Line& l) {
  return std::string_view(text).substr(l.begin, l.end - l.begin);
}

std::vector<Line> SplitLines(const std::string& text, bool& tooLong) {
  std::vector<Line> lines;
  tooLong = false;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (end - at > kNcDxfMaxLine) tooLong = true;
    size_t b = at, e = end;
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    lines.push_back({b, e});
    at = end + 1;
  }
  return lines;
}

// The value as a count: digits only, at most nine of them; -1 otherwise.
long long CountValue(std::string_view v) {
  if (v.empty() || v.size() > 9) return -1;
  long long n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}
}  // namespace

std::string NcDxfGuardText(const std::string& text, NcDxfScan& scan) {
  scan = NcDxfScan();
  const std::vector<Line> lines = SplitLines(text, scan.lineTooLong);
  // (value line, new count) of every count to mend.
  std::vector<std::pair<size_t, long long>> mends;
  std::string_view entity;
  size_t entityStart = 0;
  INT classic = -1;  // vertices of the classic polyline being scanned, -1 outside one
  auto closeEntity = [&](size_t endPair) {
    for (const CountRule& r : kRules) {
      if (entity != r.entity) continue;
      long long items = 0;
      size_t countLine = 0;
      bool hasCount = false;
      for (size_t p = entityStart; p < endPair; p += 2) {
        const std::string_view code = View(text, lines[p]);
        if (code == r.itemCode) ++items;
        if (code == r.countCode && p + 1 < lines.size()) {
          countLine = p + 1;
          hasCount = true;
        }
      }
      if (!hasCount) continue;
      const long long announced = CountValue(View(text, lines[countLine]));
      if (announced < 0 || announced > items) mends.emplace_back(countLine, items);
    }
  };
  size_t p = 0;
  for (; p + 1 < lines.size(); p += 2) {
    if (View(text, lines[p]) != "0") continue;
    const std::string_view value = View(text, lines[p + 1]);
    closeEntity(p);
    entity = value;
    entityStart = p + 2;
    if (classic >= 0 && value == "VERTEX") {
      ++classic;
      continue;
    }
    if (classic >= 0) scan.polylineCounts.push_back(classic);
    classic = -1;
    if (value == "POLYLINE") classic = 0;
    else if (value == "LWPOLYLINE") scan.polylineCounts.push_back(-1);
    scan.ended = value == "EOF";
    if (value == "SECTION") scan.hasSection = true;
  }
  closeEntity(p);
  if (classic >= 0) scan.polylineCounts.push_back(classic);
  if (mends.empty()) return text;
  std::string out;
  out.reserve(text.size() + 16 * mends.size());
  size_t copied = 0;
  for (const auto& [line, count] : mends) {
    out.append(text, copied, lines[line].begin - copied);
    out += std::to_string(count);
    copied = lines[line].end;
  }
  out.append(text, copied, std::string::npos);
  return out;
}
