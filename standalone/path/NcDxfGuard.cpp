#include "standalone/path/NcDxfGuard.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A piece of the text to hand over in place of [from, to). A count's mend lies within its line's
// and takes the whole line's place: the count is what the entity holds however it was written.
struct Mend {
  size_t from, to;
  std::string with;
  bool count = false;
};

// Reads the text line by line in place, each line with the spaces std::isspace names cut from
// both ends (looked up once per text). No list of lines is made: a large drawing has millions.
class LineReader {
 public:
  explicit LineReader(const std::string& text) : m_data(text.data()), m_size(text.size()) {
    for (int c = 0; c < 256; ++c) m_space[c] = std::isspace(c) != 0;
  }
  // The next line, trimmed; false at the end of the text.
  bool Next(std::string_view& line) {
    if (m_at >= m_size) return false;
    const void* lf = std::memchr(m_data + m_at, '\n', m_size - m_at);
    m_from = m_at;
    m_to = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - m_data) : m_size;
    size_t b = m_from, e = m_to;
    while (b < e && Space(m_data[b])) ++b;
    while (e > b && Space(m_data[e - 1])) --e;
    line = std::string_view(m_data + b, e - b);
    m_at = m_to + 1;
    return true;
  }
  // The last line read as written, without its line feed.
  size_t From() const { return m_from; }
  size_t To() const { return m_to; }

 private:
  bool Space(char c) const { return m_space[static_cast<unsigned char>(c)]; }
  const char* m_data;
  size_t m_size, m_at = 0, m_from = 0, m_to = 0;
  bool m_space[256];
};

// The mend of the line just read when it is longer than the library reads.
void MendLong(const LineReader& reader, std::string_view line, std::vector<Mend>& mends) {
  if (reader.To() - reader.From() <= kNcDxfMaxLine) return;
  // A number written long (padded with zeros or digits past a double's) is the same number
  // written short; any other value is a text, of which the part the library reads is kept.
  const std::string value(line);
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
  mends.push_back({reader.From(), reader.To(), std::move(with)});  // a carriage return at its end goes with it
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
std::unordered_set<std::string> PaperRecords(const std::string& text) {
  std::unordered_set<std::string> handles;
  if (std::string_view(text).find("BLOCK_RECORD") == std::string_view::npos) return handles;  // no record
  bool inRecord = false;
  std::string handle, name;
  LineReader reader(text);
  for (std::string_view code, value; reader.Next(code) && reader.Next(value);) {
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

bool NcDxfGuardMend(const std::string& text, NcDxfScan& scan, std::string& mended) {
  scan = NcDxfScan();
  mended.clear();
  std::vector<Mend> mends;
  const std::unordered_set<std::string> paperRecords = PaperRecords(text);
  std::string_view entity;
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
  // What the entity's own groups (the pairs after its marker) tell, gathered as they are read.
  // Paper space: 67 set, or an owner (330 outside the braces of an application's group) that is a
  // paper space's block record. Per count rule of its kind: the count being read and the items
  // after it. The library sizes an array by every count it reads and fills it with the items that
  // follow, until the next count of that kind starts a new one: each count is held to the items
  // that follow it, before the next, so that what all of an entity's counts allocate together
  // stays within what it holds.
  struct RuleTally {
    long long items = 0;
    std::string_view count;
    bool hasCount = false;
  };
  constexpr size_t kRuleCount = sizeof kRules / sizeof kRules[0];
  RuleTally tally[kRuleCount];
  bool anyRule = false;  // some rule is of the entity's kind
  int braces = 0;
  bool ownPaper = false;
  // The count of rule i read so far, now that its items are known.
  auto settleCount = [&](size_t i) {
    RuleTally& t = tally[i];
    if (!t.hasCount) return;
    const long long announced = CountValue(t.count);
    if (announced < 0 || announced > t.items) {
      const size_t from = static_cast<size_t>(t.count.data() - text.data());
      mends.push_back({from, from + t.count.size(), std::to_string(t.items), true});
    }
  };
  auto openEntity = [&](std::string_view kind) {
    entity = kind;
    braces = 0;
    ownPaper = false;
    anyRule = false;
    for (size_t i = 0; i < kRuleCount; ++i) {
      tally[i] = RuleTally();
      anyRule = anyRule || kind == kRules[i].entity;
    }
  };
  auto entityPair = [&](std::string_view code, std::string_view value) {
    if (code == "102") braces += !value.empty() && value[0] == '{' ? 1 : braces > 0 ? -1 : 0;
    else if (code == "67" && CountValue(value) == 1) ownPaper = true;
    else if (code == "330" && braces == 0 && !ownPaper && !paperRecords.empty() && paperRecords.count(Upper(value)) != 0)
      ownPaper = true;
    if (!anyRule) return;
    const long group = GroupCode(code);
    for (size_t i = 0; i < kRuleCount; ++i) {
      if (entity != kRules[i].entity) continue;
      if (group == kRules[i].itemCode) ++tally[i].items;
      if (group == kRules[i].countCode) {
        settleCount(i);
        tally[i] = RuleTally();
        tally[i].count = value, tally[i].hasCount = true;
      }
    }
  };
  auto closeEntity = [&] {
    if (entityMark != SIZE_MAX && !scan.paper[entityMark] && ownPaper) scan.paper[entityMark] = true;
    for (size_t i = 0; i < kRuleCount && anyRule; ++i)
      if (entity == kRules[i].entity) settleCount(i);
  };
  openEntity(std::string_view());
  LineReader reader(text);
  std::string_view code, value, lastCode, lastValue;
  bool paired = false;  // a pair was read before this one
  for (; reader.Next(code); lastCode = code, lastValue = value, paired = true) {
    MendLong(reader, code, mends);
    if (!reader.Next(value)) break;  // a code without its value at the end
    MendLong(reader, value, mends);
    if ((code == "210" || code == "220" || code == "230") && NotFinite(value)) scan.badDirection = true;
    if (code == "2" && blockHeader) {
      inSpaceBlock = SpaceBlock(value);
      inPaperBlock = PaperBlock(value);
    }
    if (code == "2" && paired && lastCode == "0" && lastValue == "SECTION") section = value;
    if (code != "0") {
      entityPair(code, value);
      continue;
    }
    blockHeader = value == "BLOCK";
    if (value == "BLOCK" || value == "ENDBLK" || value == "ENDSEC") inSpaceBlock = inPaperBlock = false;
    if (value == "ENDSEC") section = std::string_view();
    closeEntity();
    mark(value);
    openEntity(value);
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
  closeEntity();
  if (classic >= 0) scan.polylineCounts.push_back(classic);
  if (mends.empty()) return false;
  std::stable_sort(mends.begin(), mends.end(), [](const Mend& a, const Mend& b) { return a.from < b.from; });
  std::string& out = mended;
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
  return true;
}

std::string NcDxfGuardText(const std::string& text, NcDxfScan& scan) {
  std::string mended;
  return NcDxfGuardMend(text, scan, mended) ? mended : text;
}
