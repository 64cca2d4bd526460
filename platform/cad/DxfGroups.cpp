// The group reader works on the text where it lies: a line is a view into it, a group a small
// record of its number or of where its text lies, so that a large drawing costs no string per
// line and less memory than its text.
#include "platform/cad/DxfGroups.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && isBlank(s[a])) ++a;
  if (a == b) return std::string_view();
  while (isBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// The line that starts at pos, without its LF and one CR before it; next is where the line after
// it starts (the text's size when none follows).
std::string_view lineAt(std::string_view text, size_t pos, size_t& next) {
  const void* nl = std::memchr(text.data() + pos, '\n', text.size() - pos);
  const size_t end = nl ? static_cast<size_t>(static_cast<const char*>(nl) - text.data()) : text.size();
  next = nl ? end + 1 : text.size();
  std::string_view l = text.substr(pos, end - pos);
  if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  return l;
}

// A view as a C string for strtol and strtod: on the stack when short.
class CText {
 public:
  explicit CText(std::string_view v) {
    if (v.size() < sizeof m_small) {
      if (!v.empty()) std::memcpy(m_small, v.data(), v.size());
      m_small[v.size()] = '\0';
      m_c = m_small;
    } else {
      m_big.assign(v);
      m_c = m_big.c_str();
    }
  }
  const char* c() const { return m_c; }

 private:
  char m_small[64];
  std::string m_big;
  const char* m_c;
};

// A whole number of at most nine digits, an optional minus before them: the usual group code and
// integer, read without a library call; false for anything else (read by the general way then).
bool shortWhole(std::string_view v, long& value) {
  size_t k = !v.empty() && v[0] == '-' ? 1 : 0;
  if (v.size() <= k || v.size() - k > 9) return false;
  long n = 0;
  for (size_t j = k; j < v.size(); ++j) {
    const unsigned d = static_cast<unsigned char>(v[j]) - '0';
    if (d > 9) return false;
    n = n * 10 + static_cast<long>(d);
  }
  value = k ? -n : n;
  return true;
}

// The whole text as a number: strtol and strtod's reading, nothing left over. The usual forms
// take a shorter road to the same value (from_chars rounds as strtod does); anything else, or
// what that road refuses, is read by strtol or strtod themselves.
bool wholeLong(std::string_view v, long& value, bool checkRange) {
  if (shortWhole(v, value)) return true;
  const CText t(v);
  char* end = nullptr;
  errno = 0;
  value = std::strtol(t.c(), &end, 10);
  return !v.empty() && *end == '\0' && (!checkRange || errno == 0);
}

bool wholeDouble(std::string_view v, double& value) {
  if (!v.empty()) {
    const char* last = v.data() + v.size();
    const auto r = std::from_chars(v.data(), last, value);
    if (r.ec == std::errc() && r.ptr == last) return std::isfinite(value);
  }
  const CText t(v);
  char* end = nullptr;
  value = std::strtod(t.c(), &end);
  return !v.empty() && *end == '\0' && std::isfinite(value);
}

// True for the group codes that start a point (x), whose y and z follow as code+10 and code+20.
bool isPointStart(int code) {
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 || (code >= 1010 && code <= 1013);
}

// The x group code of a y or z group and the axis (1 or 2) it gives; false for a code that
// gives no axis of a point.
bool axisOfPoint(int code, int& xCode, int& axis) {
  for (axis = 1; axis <= 2; ++axis) {
    xCode = code - 10 * axis;
    if (isPointStart(xCode)) return true;
  }
  return false;
}

// The points of one object (from its 0 group on) still waiting for a y or a z group, by the code
// of their x group, oldest first: old writers give an entity's groups as 10 11 20 21. Gathered
// only once an object has a group out of its place, so files in the usual order pay nothing.
class WaitingAxes {
 public:
  // A new object starts at group `first`.
  void startObject(size_t first) {
    m_first = first;
    if (m_gathered)
      for (std::vector<Queue>& list : m_waiting)
        for (Queue& q : list) {
          q.items.clear();
          q.next = 0;
        }
    m_gathered = false;
  }
  // The last group of out, a point, joined with the axes it has.
  void added(const std::vector<KesDxfReadGroup>& out) {
    if (m_gathered) waitFor(out.size() - 1, out.back().code, axesOf(out.back()));
  }
  // The oldest point of the x group xCode waiting for the axis (marked given now); false when
  // none waits.
  bool take(std::vector<KesDxfReadGroup>& out, int xCode, int axis, size_t& group) {
    if (!m_gathered) {
      m_gathered = true;
      for (size_t k = m_first; k < out.size(); ++k)
        if (isPointStart(out[k].code)) waitFor(k, out[k].code, axesOf(out[k]));
    }
    Queue& q = queue(xCode, axis);
    if (q.next == q.items.size()) return false;
    group = q.items[q.next++];
    out[group].ref |= 1u << axis;
    return true;
  }
  static uint32_t axesOf(const KesDxfReadGroup& g) { return static_cast<uint32_t>(g.ref & 7); }

 private:
  struct Queue {
    int xCode = 0;
    std::vector<size_t> items;
    size_t next = 0;
  };
  void waitFor(size_t group, int xCode, uint32_t axes) {
    for (int axis = 1; axis <= 2; ++axis)
      if (!(axes & (1u << axis))) queue(xCode, axis).items.push_back(group);
  }
  // An object uses a few point codes: a short list serves.
  Queue& queue(int xCode, int axis) {
    std::vector<Queue>& list = m_waiting[axis - 1];
    for (Queue& q : list)
      if (q.xCode == xCode) return q;
    list.push_back(Queue{xCode, {}, 0});
    return list.back();
  }
  std::vector<Queue> m_waiting[2];
  size_t m_first = 0;
  bool m_gathered = false;
};

}  // namespace

namespace {
constexpr uint64_t kShortLength = (uint64_t{1} << 24) - 1;  // a length this or longer is in longTexts
constexpr uint64_t kShortOffset = uint64_t{1} << 40;
}  // namespace

std::string_view KesDxfGroupList::textOf(size_t i) const {
  const uint64_t ref = groups[i].ref;
  if ((ref & kShortLength) != kShortLength) return text.substr(ref >> 24, ref & kShortLength);
  const auto& [at, len] = longTexts[ref >> 24];
  return text.substr(at, len);
}

void KesDxfGroupList::get(size_t i, KesDxfGroup& g) const {
  const KesDxfReadGroup& r = groups[i];
  g.code = r.code;
  g.line = r.line;
  switch (kesValueKindOf(r.code)) {
    case KesValueKind::kPoint: {
      const double* p = xyz.data() + (r.ref >> 3);
      g.real = p[0];
      for (int k = 0; k < 3; ++k) g.point[k] = p[k];
      break;
    }
    case KesValueKind::kReal:
      g.real = r.real;
      g.point[0] = r.real;
      break;
    case KesValueKind::kShort:
    case KesValueKind::kLong:
      g.integer = r.integer;
      break;
    default:
      g.text.assign(textOf(i));
      break;
  }
}

bool kesReadDxfGroups(std::string_view text, KesDxfGroupList& list, int& errorLine, std::string& errorText) {
  auto fail = [&](size_t line, std::string why) {
    errorLine = static_cast<int>(line);
    errorText = std::move(why);
    return false;
  };
  list.text = text;
  std::vector<KesDxfReadGroup>& out = list.groups;
  out.clear();
  list.xyz.clear();
  list.longTexts.clear();
  // A group takes two lines at least: room for that many, so that the list is never moved while
  // it grows (the room beyond what is used is never touched, so it costs no memory).
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  out.reserve(lines / 2 + 1);
  list.xyz.reserve(lines / 2 * 3 + 3);
  WaitingAxes waiting;
  size_t pos = 0;   // where line i starts
  size_t i = 0;     // the line's index (its number less one)
  while (pos < text.size()) {
    size_t valuePos = 0;
    const std::string_view codeText = trim(lineAt(text, pos, valuePos));
    if (codeText.empty() && valuePos == text.size()) break;  // a final empty line
    long code = 0;
    if (!wholeLong(codeText, code, true))
      return fail(i + 1, "group code expected, found \"" + std::string(codeText) + "\"");
    if (valuePos >= text.size()) return fail(i + 1, "value missing after group code " + std::string(codeText));
    KesDxfReadGroup g;
    g.code = static_cast<int>(code);
    g.line = static_cast<int>(i + 1);
    size_t after = 0;
    const std::string_view value = lineAt(text, valuePos, after);
    const KesValueKind kind = kesValueKindOf(g.code);
    const std::string_view v = trim(value);
    switch (kind) {
      case KesValueKind::kReal:
      case KesValueKind::kPoint: {
        double d = 0;
        if (!wholeDouble(v, d))
          return fail(i + 2, "number expected for group " + std::string(codeText) + ", found \"" + std::string(v) + "\"");
        g.real = d;
        break;
      }
      case KesValueKind::kShort:
      case KesValueKind::kLong: {
        // Some writers put a decimal point in integer groups; the whole part counts.
        long n = 0;
        if (shortWhole(v, n)) {
          g.integer = n;
          break;
        }
        double d = 0;
        if (!wholeDouble(v, d) || std::fabs(d) > 2147483647.0)
          return fail(i + 2, "integer expected for group " + std::string(codeText) + ", found \"" + std::string(v) + "\"");
        g.integer = static_cast<int64_t>(d);
        break;
      }
      default: {
        const std::string_view kept = (g.code == 0 || g.code == 2 || g.code == 8 || g.code == 5 || g.code == 100) ? v : value;
        const uint64_t at = kept.empty() ? 0 : static_cast<uint64_t>(kept.data() - text.data());  // an empty view may point nowhere
        if (kept.size() < kShortLength && at < kShortOffset) {
          g.ref = at << 24 | kept.size();
        } else {
          g.ref = static_cast<uint64_t>(list.longTexts.size()) << 24 | kShortLength;
          list.longTexts.emplace_back(at, kept.size());
        }
        break;
      }
    }
    i += 2;
    pos = after;
    if (g.code == 0) waiting.startObject(out.size());
    if (kind == KesValueKind::kPoint && !isPointStart(g.code)) {
      // A y or z group away from its x group: the oldest point of the object waiting for it.
      int xCode = 0, axis = 0;
      size_t at = 0;
      if (!axisOfPoint(g.code, xCode, axis) || !waiting.take(out, xCode, axis, at))
        return fail(static_cast<size_t>(g.line), "coordinate group " + std::string(codeText) + " without its x group");
      list.xyz[(out[at].ref >> 3) + static_cast<size_t>(axis)] = g.real;
      continue;
    }
    if (kind == KesValueKind::kPoint) {
      // Join the y and z groups that follow.
      const double x = g.real;
      double yzv[2] = {0, 0};
      int axis = 1;
      for (; axis <= 2 && pos < text.size(); ++axis) {
        size_t nextValuePos = 0;
        const std::string_view nextCode = trim(lineAt(text, pos, nextValuePos));
        long c2 = 0;
        if (!wholeLong(nextCode, c2, false) || c2 != g.code + 10 * axis) break;
        if (nextValuePos >= text.size()) return fail(i + 1, "value missing after group code " + std::string(nextCode));
        size_t nextAfter = 0;
        const std::string_view val = trim(lineAt(text, nextValuePos, nextAfter));
        if (!wholeDouble(val, yzv[axis - 1]))
          return fail(i + 2, "number expected for group " + std::string(nextCode) + ", found \"" + std::string(val) + "\"");
        i += 2;
        pos = nextAfter;
      }
      g.ref = static_cast<uint64_t>(list.xyz.size()) << 3 | (axis == 3 ? 6 : axis == 2 ? 2 : 0);
      list.xyz.push_back(x);
      list.xyz.push_back(yzv[0]);
      list.xyz.push_back(yzv[1]);
      out.push_back(g);
      waiting.added(out);
      continue;
    }
    out.push_back(g);
    if (g.code == 0 && list.textOf(out.size() - 1) == "EOF") break;
  }
  return true;
}

bool kesReadDxfGroups(std::string_view text, std::vector<KesDxfGroup>& out, int& errorLine, std::string& errorText) {
  KesDxfGroupList list;
  if (!kesReadDxfGroups(text, list, errorLine, errorText)) return false;
  const size_t base = out.size();
  out.resize(base + list.groups.size());
  for (size_t i = 0; i < list.groups.size(); ++i) list.get(i, out[base + i]);
  return true;
}
