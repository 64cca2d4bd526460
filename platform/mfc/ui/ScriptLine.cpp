// Parsing of UI script lines.
#include "platform/mfc/ui/ScriptLine.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include "platform/mfc/ui/UiDriver.h"
#include "platform/mfc/ui/winuser.h"

namespace kes::ui {
namespace {

// The result is a view into the caller's buffer, so it is valid only as long as that text is.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Splits off the first blank-separated word; the rest keeps its inner spaces.
std::string_view NextWord(std::string_view& s) {
  // Taking a word from "set 5  a b" returns "set" and leaves "5  a b". An empty word means nothing
  // was left, and ToInt rejects it.
  s = Trim(s);
  size_t n = 0;
  while (n < s.size() && s[n] != ' ' && s[n] != '\t') ++n;
  std::string_view w = s.substr(0, n);
  s.remove_prefix(n);
  if (!s.empty()) s.remove_prefix(1);  // exactly one separator; text after it is kept as written
  return w;
}

// Accepts a word only if all of it is a decimal number in the int32 range; out is left alone on
// failure.
bool ToInt(std::string_view w, int& out) {
  if (w.empty() || w.size() > 20) return false;
  // strtoll needs a terminated string, which a string_view does not promise.
  std::string tmp(w);
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(tmp.c_str(), &end, 10);
  // The end check rejects "12x", and errno catches values too large even for long long.
  if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// The copy keeps raw and lineNo, so the driver can name the line when it reaches it. Parsing
// itself never stops at a bad line.
ScriptLine Bad(ScriptLine l, const char* why) {
  l.kind = LineKind::Bad;
  l.error = why;
  return l;
}

}  // namespace

// RunDialog relies on this to tell when the script has left a dialog. A new view kind has to be
// added here, or it would be tried as a dialog action and fail.
bool IsViewAction(LineKind k) {
  switch (k) {
    case LineKind::Command: case LineKind::RightClick: case LineKind::DoubleClick: case LineKind::Move:
    case LineKind::Press: case LineKind::Drag: case LineKind::Release: case LineKind::Wheel: case LineKind::Key:
      return true;
    default:
      return false;
  }
}

// Ignores case and returns 0 for an unknown name, which ParseScriptLine turns into a bad line.
unsigned KeyCodeOf(std::string_view name) {
  std::string n;
  for (char c : name) n += (char)std::toupper((unsigned char)c);
  // For letters and digits the Windows virtual key code equals the upper-case ASCII code.
  if (n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9'))) return (unsigned char)n[0];
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'F') {
    int f = std::atoi(n.c_str() + 1);
    // Comparing the number written back with the text rejects forms such as "F01" and "F1X", which
    // atoi would read as 1.
    if (f >= 1 && f <= 12 && std::to_string(f) == n.substr(1)) return VK_F1 + (unsigned)(f - 1);
  }
  static const struct { const char* name; unsigned vk; } kNames[] = {
      {"ENTER", VK_RETURN}, {"RETURN", VK_RETURN}, {"ESC", VK_ESCAPE}, {"ESCAPE", VK_ESCAPE}, {"SPACE", VK_SPACE},
      {"TAB", VK_TAB}, {"BACK", VK_BACK}, {"BACKSPACE", VK_BACK}, {"DEL", VK_DELETE}, {"DELETE", VK_DELETE},
      {"INSERT", VK_INSERT}, {"HOME", VK_HOME}, {"END", VK_END}, {"PGUP", VK_PRIOR}, {"PGDN", VK_NEXT},
      {"LEFT", VK_LEFT}, {"RIGHT", VK_RIGHT}, {"UP", VK_UP}, {"DOWN", VK_DOWN}, {"SHIFT", VK_SHIFT},
      {"CTRL", VK_CONTROL}};
  for (const auto& k : kNames)
    if (n == k.name) return k.vk;
  return 0;
}

// Finish uses this to find dialog lines that were never applied; a dialog kind missing here would
// go unreported.
bool IsDialogAction(LineKind k) {
  switch (k) {
    case LineKind::Set: case LineKind::Select: case LineKind::SelectText: case LineKind::Check:
    case LineKind::Uncheck: case LineKind::Click: case LineKind::ExpectDialog: case LineKind::Dialog:
      return true;
    default:
      return false;
  }
}

// Tries the special forms first and treats what remains without a leading % as typed text, trimmed
// at both ends. Text beginning with # or % therefore cannot be typed through a script. The raw
// line and its number are stored before any test, so each result can be traced back, bad ones
// included.
ScriptLine ParseScriptLine(std::string_view line, int lineNo) {
  ScriptLine l;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  l.raw = std::string(line);
  l.lineNo = lineNo;
  std::string_view t = Trim(line);
  if (t.empty()) { l.kind = LineKind::Enter; return l; }
  if (t.front() == '#') { l.kind = LineKind::Comment; return l; }
  if (t == "<enter>") { l.kind = LineKind::Enter; return l; }
  if (t == "<esc>") { l.kind = LineKind::Esc; return l; }
  if (t.front() != '%') { l.kind = LineKind::Text; l.text = std::string(t); return l; }

  std::string_view rest = t.substr(1);
  std::string_view verb = NextWord(rest);
  // Takes the id off the front of rest, so the code after it sees only what follows the id.
  auto needId = [&](ScriptLine& out) {
    std::string_view w = NextWord(rest);
    return ToInt(w, out.id);
  };
  if (verb == "set") {
    if (!needId(l)) return Bad(l, "%set needs a control id");
    l.kind = LineKind::Set;
    // May be empty: "%set 5" passes empty text for control 5.
    l.text = std::string(Trim(rest));
    return l;
  }
  if (verb == "select") {
    if (!needId(l)) return Bad(l, "%select needs a control id");
    std::string_view arg = Trim(rest);
    // The sign separates text from index: "%select 5 3" asks for index 3, "%select 5 =3" for the
    // item text "3". Blanks right after the sign are kept.
    if (!arg.empty() && arg.front() == '=') {
      l.kind = LineKind::SelectText;
      l.text = std::string(arg.substr(1));
      return l;
    }
    if (!ToInt(arg, l.number)) return Bad(l, "%select needs an item index or =text");
    l.kind = LineKind::Select;
    return l;
  }
  if (verb == "check" || verb == "uncheck" || verb == "click" || verb == "expect-dialog") {
    if (!needId(l)) return Bad(l, "a control or template id is missing");
    // Trailing text makes the line bad instead of being dropped, so a mistyped line shows up in
    // the log.
    if (!Trim(rest).empty()) return Bad(l, "unexpected text after the id");
    l.kind = verb == "check" ? LineKind::Check : verb == "uncheck" ? LineKind::Uncheck
           : verb == "click" ? LineKind::Click : LineKind::ExpectDialog;
    return l;
  }
  if (verb == "dialog" || verb == "command") {
    if (!needId(l)) return Bad(l, verb == "dialog" ? "%dialog needs a template id" : "%command needs a command id");
    if (!Trim(rest).empty()) return Bad(l, "unexpected text after the id");
    l.kind = verb == "dialog" ? LineKind::Dialog : LineKind::Command;
    return l;
  }
  static const struct { const char* verb; LineKind kind; } kPointVerbs[] = {
      {"rclick", LineKind::RightClick}, {"dblclick", LineKind::DoubleClick}, {"move", LineKind::Move},
      {"press", LineKind::Press}, {"drag", LineKind::Drag}, {"release", LineKind::Release}};
  for (const auto& pv : kPointVerbs) {
    if (verb != pv.verb) continue;
    // ParsePoint also delivers a z, which view input has no use for.
    double z = 0;
    if (!ParsePoint(std::string(Trim(rest)), l.x, l.y, z)) return Bad(l, "a point x,y is missing");
    l.kind = pv.kind;
    l.hasPoint = true;
    return l;
  }
  if (verb == "wheel") {
    if (!ToInt(NextWord(rest), l.number)) return Bad(l, "%wheel needs a delta (120 a notch)");
    std::string_view at = Trim(rest);
    double z = 0;
    // The point is optional, but if present it must parse. "%wheel -120" leaves hasPoint false,
    // "%wheel -120 5,7" sets it.
    if (!at.empty() && !ParsePoint(std::string(at), l.x, l.y, z)) return Bad(l, "the point after the delta is not x,y");
    l.hasPoint = !at.empty();
    l.kind = LineKind::Wheel;
    return l;
  }
  if (verb == "key") {
    std::string_view name = Trim(rest);
    l.key = KeyCodeOf(name);
    if (l.key == 0) return Bad(l, "unknown key name");
    l.text = std::string(name);
    l.kind = LineKind::Key;
    return l;
  }
  if (verb == "answer") {
    std::string_view a = Trim(rest);
    // The match is exact, so "Yes" is rejected.
    if (a != "yes" && a != "no" && a != "ok" && a != "cancel")
      return Bad(l, "%answer takes yes, no, ok or cancel");
    l.kind = LineKind::Answer;
    l.text = std::string(a);
    return l;
  }
  if (verb == "file") {
    // The whole remainder is the path, so blanks inside it need no quotes.
    std::string_view p = Trim(rest);
    if (p.empty()) return Bad(l, "%file needs a path or <cancel>");
    if (p == "<cancel>") { l.kind = LineKind::FileCancel; return l; }
    l.kind = LineKind::File;
    l.text = std::string(p);
    return l;
  }
  if (verb == "wait") {
    std::string_view w = Trim(rest);
    // Negative times are refused because the driver casts the number to uint32_t, where -1 would
    // become 4294967295 milliseconds.
    if (!ToInt(w, l.number) || l.number < 0) return Bad(l, "%wait needs milliseconds");
    l.kind = LineKind::Wait;
    return l;
  }
  // A misspelt verb becomes a bad line, not typed text, so it fails the run and does not reach the
  // program as input.
  return Bad(l, "unknown % line");
}

}  // namespace kes::ui
