#include "standalone/path/NcDxfGuard.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
// A count group of an entity kind and the group it counts.
struct CountRule {
  const char* entity;
  long countCode;
  long itemCode;
};
const CountRule kRules[] = {
    {"LWPOLYLINE", 90, 10}, {"SPLINE", 72, 40}, {"SPLINE", 73, 10}, {"SPLINE", 74, 11}, {"LEADER", 76, 10},
};

struct Line {
  size_t begin, end;  // of the trimmed text
};

// A piece of the text to hand over in place of [from, to). A count's mend lies within its line's
// and takes the whole line's place: the count is what the entity holds however it was written.
struct Mend {
  size_t from, to;
  std::string with;
  bool count = false;
};

std::string_view View(const std::string& text, const Line& l) {
  return std::string_view(text).substr(l.begin, l.end - l.begin);
}

// The lines of the text; each line longer than the library reads gets its mend.
std::vector<Line> SplitLines(const std::string& text, std::vector<Mend>& mends) {
  std::vector<Line> lines;
  lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);  // no regrowth
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    size_t b = at, e = end;
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    lines.push_back({b, e});
    if (end - at > kNcDxfMaxLine) {
      // A number written long (padded with zeros or digits past a double's) is the same number
      // written short; any other value is a text, of which the part the library reads is kept.
      const std::string value = text.substr(b, e - b);
      char* stop = nullptr;
      const double v = value.empty() ? 0.0 : std::strtod(value.c_str(), &stop);
      std::string with;
      if (!value.empty() && *stop == '\0') {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        with = buf;
      } else {
        with = value.substr(0, kNcDxfMaxLine);
      }
      mends.push_back({at, end, std::move(with)});  // a carriage return at its end goes with it
    }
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

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// True when the block name is that of a paper space.
bool PaperBlock(std::string_view name) { return Upper(name).rfind("*PAPER_SPACE", 0) == 0; }

// True when the block name is that of the model space or a paper space.
bool SpaceBlock(std::string_view name) { return PaperBlock(name) || Upper(name).rfind("*MODEL_SPACE", 0) == 0; }

// True when the value is a number that is not finite (a value that is no number at all is not).
bool NotFinite(std::string_view value) {
  const std::string v(value);
  char* stop = nullptr;
  const double d = v.empty() ? 0.0 : std::strtod(v.c_str(), &stop);
  return !v.empty() && *stop == '\0' && !std::isfinite(d);
}

// The handles (upper case) of the block records of paper spaces.
std::unordered_set<std::string> PaperRecords(const std::string& text, const std::vector<Line>& lines) {
  std::unordered_set<std::string> handles;
  bool inRecord = false;
  std::string handle, name;
  for (size_t p = 0; p + 1 < lines.size(); p += 2) {
    const std::string_view code = View(text, lines[p]), value = View(text, lines[p + 1]);
    if (code == "0") {
      if (inRecord && PaperBlock(name) && !handle.empty()) handles.insert(handle);
      inRecord = value == "BLOCK_RECORD";
      handle.clear(), name.clear();
    } else if (inRecord && code == "5") {
      handle = Upper(value);
    } else if (inRecord && code == "2") {
      name = std::string(value);
    }
  }
  return handles;
}

// The group code as the library takes it from its line: the number a sign and digits begin, 0
// when there is none ("090" and "+90" are group 90).
long GroupCode(std::string_view code) {
  size_t i = 0;
  const bool negative = !code.empty() && code[0] == '-';
  if (!code.empty() && (code[0] == '-' || code[0] == '+')) ++i;
  long n = 0;
  for (; i < code.size() && code[i] >= '0' && code[i] <= '9'; ++i)
    n = n > 100000000 ? 100000000 : n * 10 + (code[i] - '0');  // past every code: stays past
  return negative ? -n : n;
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
  std::vector<Mend> mends;
  const std::vector<Line> lines = SplitLines(text, mends);
  const std::unordered_set<std::string> paperRecords = PaperRecords(text, lines);
  std::string_view entity;
  size_t entityStart = 0;
  INT classic = -1;  // vertices of the classic polyline being scanned, -1 outside one
  std::string_view section;
  bool inSpaceBlock = false;        // inside the definition of a space's block
  bool inPaperBlock = false;        // inside the definition of a paper space's block
  bool blockHeader = false;         // between BLOCK and its first entity: the name may come
  std::unordered_map<std::string_view, int32_t> kindIndex;
  size_t entityMark = SIZE_MAX;     // the mark of the entity being scanned
  auto mark = [&](std::string_view kind) {
    entityMark = SIZE_MAX;
    for (const ReportedKind& r : kReported)
      if (kind == r.name) {
        entityMark = scan.marks.size();
        scan.marks.push_back(-1 - static_cast<int32_t>(r.kind));
        return scan.paper.push_back(inPaperBlock);
      }
    for (const char* f : kFrame)
      if (kind == f) return;
    if ((section != "ENTITIES" && section != "BLOCKS") || (inSpaceBlock && !inPaperBlock) || !EntityName(kind)) return;
    auto [it, added] = kindIndex.try_emplace(kind, static_cast<int32_t>(scan.leftOutKinds.size()));
    if (added) scan.leftOutKinds.emplace_back(kind);
    entityMark = scan.marks.size();
    scan.marks.push_back(it->second);
    scan.paper.push_back(inPaperBlock);
  };
  // The entity's own groups that put it in paper space: 67 set, or an owner (330 outside the
  // braces of an application's group) that is a paper space's block record.
  auto inPaper = [&](size_t endPair) {
    int braces = 0;
    for (size_t p = entityStart; p < endPair && p + 1 < lines.size(); p += 2) {
      const std::string_view code = View(text, lines[p]), value = View(text, lines[p + 1]);
      if (code == "102") braces += !value.empty() && value[0] == '{' ? 1 : braces > 0 ? -1 : 0;
      else if (code == "67" && CountValue(value) == 1) return true;
      else if (code == "330" && braces == 0 && paperRecords.count(Upper(value)) != 0) return true;
    }
    return false;
  };
  auto closeEntity = [&](size_t endPair) {
    if (entityMark != SIZE_MAX && !scan.paper[entityMark] && inPaper(endPair)) scan.paper[entityMark] = true;
    for (const CountRule& r : kRules) {
      if (entity != r.entity) continue;
      long long items = 0;
      size_t countLine = 0;
      bool hasCount = false;
      for (size_t p = entityStart; p < endPair; p += 2) {
        const long code = GroupCode(View(text, lines[p]));
        if (code == r.itemCode) ++items;
        if (code == r.countCode && p + 1 < lines.size()) {
          countLine = p + 1;
          hasCount = true;
        }
      }
      if (!hasCount) continue;
      const long long announced = CountValue(View(text, lines[countLine]));
      if (announced < 0 || announced > items)
        mends.push_back({lines[countLine].begin, lines[countLine].end, std::to_string(items), true});
    }
  };
  size_t p = 0;
  for (; p + 1 < lines.size(); p += 2) {
    const std::string_view code = View(text, lines[p]);
    if ((code == "210" || code == "220" || code == "230") && NotFinite(View(text, lines[p + 1])))
      scan.badDirection = true;
    if (code == "2" && blockHeader) {
      inSpaceBlock = SpaceBlock(View(text, lines[p + 1]));
      inPaperBlock = PaperBlock(View(text, lines[p + 1]));
    }
    if (code == "2" && p >= 2 && View(text, lines[p - 2]) == "0" && View(text, lines[p - 1]) == "SECTION")
      section = View(text, lines[p + 1]);
    if (code != "0") continue;
    const std::string_view value = View(text, lines[p + 1]);
    blockHeader = value == "BLOCK";
    if (value == "BLOCK" || value == "ENDBLK" || value == "ENDSEC") inSpaceBlock = inPaperBlock = false;
    if (value == "ENDSEC") section = std::string_view();
    closeEntity(p);
    mark(value);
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
  std::stable_sort(mends.begin(), mends.end(), [](const Mend& a, const Mend& b) { return a.from < b.from; });
  std::string out;
  out.reserve(text.size() + 16 * mends.size());
  size_t copied = 0, lastWith = 0;  // where the last mend's text begins in out
  for (const Mend& m : mends) {
    if (m.from < copied) {
      // A count on a line written too long: the count replaces the line's number written short.
      if (m.count) out.replace(lastWith, std::string::npos, m.with);
      continue;
    }
    out.append(text, copied, m.from - copied);
    lastWith = out.size();
    out += m.with;
    copied = m.to;
  }
  out.append(text, copied, std::string::npos);
  return out;
}
