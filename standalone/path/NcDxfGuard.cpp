#include "standalone/path/NcDxfGuard.h"

#include <cctype>
#include <string_view>
#include <unordered_map>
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

// The kinds the library reports to the import, and what else a drawing holds that the import
// needs no word about: the parts of polylines and of references, and the frame of the sections
// and block definitions.
struct ReportedKind {
  const char* name;
  NcDxfReported kind;
};
const ReportedKind kReported[] = {
    {"POINT", NcDxfReported::Point},       {"LINE", NcDxfReported::Line},
    {"ARC", NcDxfReported::Arc},           {"CIRCLE", NcDxfReported::Circle},
    {"LWPOLYLINE", NcDxfReported::Polyline}, {"POLYLINE", NcDxfReported::Polyline},
    {"INSERT", NcDxfReported::Insert},
};
const char* const kFrame[] = {"VERTEX", "SEQEND", "BLOCK", "ENDBLK", "SECTION", "ENDSEC", "EOF"};

// True when the text can name an entity kind: letters, digits and underscores, a letter among them
// (a text that is none is a value the pairs of a damaged file brought to a code's place).
bool EntityName(std::string_view kind) {
  bool letter = false;
  for (char c : kind) {
    if (std::isalpha(static_cast<unsigned char>(c))) letter = true;
    else if (!std::isdigit(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return letter;
}

// True when the block name is that of the model space or a paper space.
bool SpaceBlock(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.rfind("*MODEL_SPACE", 0) == 0 || upper.rfind("*PAPER_SPACE", 0) == 0;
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
  std::string_view section;
  bool inSpaceBlock = false;        // inside the definition of a space's block
  bool blockHeader = false;         // between BLOCK and its first entity: the name may come
  std::unordered_map<std::string_view, int32_t> kindIndex;
  auto mark = [&](std::string_view kind) {
    for (const ReportedKind& r : kReported)
      if (kind == r.name) return scan.marks.push_back(-1 - static_cast<int32_t>(r.kind));
    for (const char* f : kFrame)
      if (kind == f) return;
    if ((section != "ENTITIES" && section != "BLOCKS") || inSpaceBlock || !EntityName(kind)) return;
    auto [it, added] = kindIndex.try_emplace(kind, static_cast<int32_t>(scan.leftOutKinds.size()));
    if (added) scan.leftOutKinds.emplace_back(kind);
    scan.marks.push_back(it->second);
  };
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
    const std::string_view code = View(text, lines[p]);
    if (code == "2" && blockHeader) inSpaceBlock = SpaceBlock(View(text, lines[p + 1]));
    if (code == "2" && p >= 2 && View(text, lines[p - 2]) == "0" && View(text, lines[p - 1]) == "SECTION")
      section = View(text, lines[p + 1]);
    if (code != "0") continue;
    const std::string_view value = View(text, lines[p + 1]);
    blockHeader = value == "BLOCK";
    if (value == "BLOCK" || value == "ENDBLK" || value == "ENDSEC") inSpaceBlock = false;
    if (value == "ENDSEC") section = std::string_view();
    mark(value);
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
