/*
 * Answers the host's input calls from queued texts first and from the user interface driver after
 * that. The number, point and keyword calls take the pending conditions set by acedInitGet and
 * hand RunGet a parser, which is tried on each answer until one fits or the user leaves.
 * acedGetString reads a single answer without that loop. The queue, the pending conditions and the
 * last keyword are shared by all calls, so acedInitGet must come right before the call it is meant
 * for, and acedGetInput after a call that returned RTKWORD.
 */
#include "platform/cad/ed/EdInput.h"
#include "platform/cad/ed/HostTracking.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <sstream>

#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/EdSysVar.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/cad/ed/HostView.h"
#include "platform/cad/ed/EdText.h"
#include "platform/mfc/ui/UiDriver.h"

namespace kes::ed {
namespace {
// A function-local static is built on first use, so the queue is ready even for a caller that runs
// during static initialisation.
std::deque<std::string>& Queue() {
  static std::deque<std::string> q;
  return q;
}

struct InitGetState {
  int flags = 0;
  KeywordList keywords;
};
InitGetState g_next;
// Unlike the pending conditions, this stays until another keyword replaces it.
std::string g_lastKeyword;

// The conditions of acedInitGet apply to one call only.
InitGetState TakeInitGet() {
  InitGetState s = g_next;
  g_next = InitGetState();
  return s;
}

// The whole text must be a number: "12.5" passes and "12x" does not. The finite test also turns
// away "inf" and overflowing input such as "1e999".
bool ParseNumberText(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

constexpr double kPi = 3.14159265358979323846;

// The common loop of the input calls: Enter, Esc and keywords are handled here; parse turns a
// typed text into the value (true) or leaves a message for a retry (false).
int RunGet(const char* prompt, const InitGetState& st,
           const std::function<bool(const std::string&, std::string&)>& parse) {
  std::string p = prompt ? prompt : "";
  for (;;) {
    HostInput in = NextHostInput(p);
    if (in.kind == HostInput::kEsc) return RTCAN;
    std::string t = Trim(in.text);
    // An answer of blanks alone counts as Enter.
    if (in.kind == HostInput::kEnter || t.empty()) {
      if (st.flags & RSG_NONULL) {
        acutPrintf("\nRequires a value.");
        continue;
      }
      return RTNONE;
    }
    std::string why;
    // The value parser goes first, so a text that is both a valid value and a keyword is taken as
    // the value.
    if (parse(t, why)) return RTNORM;
    int k = st.keywords.Match(t);
    if (k >= 0) {
      g_lastKeyword = st.keywords.Result(k);
      return RTKWORD;
    }
    // With RSG_OTHER, text that fits nothing else is handed over as if it were a keyword, and the
    // caller fetches it with acedGetInput.
    if (st.flags & RSG_OTHER) {
      g_lastKeyword = t;
      return RTKWORD;
    }
    // An empty reason prints nothing, which lets a parser ask for a further answer silently.
    acutPrintf("%s", why.c_str());
  }
}

// RSG_NONEG refuses only values below 0, so 0 passes unless RSG_NOZERO is set too.
bool CheckSign(double v, int flags, std::string& why) {
  if ((flags & RSG_NOZERO) && v == 0.0) {
    why = "\nValue must be nonzero.";
    return false;
  }
  if ((flags & RSG_NONEG) && v < 0.0) {
    why = "\nValue must be positive.";
    return false;
  }
  return true;
}

// A point for a call with a base point: typed, or relative to the base.
bool PointFor(const std::string& t, std::string& why, ads_point out) {
  if (ParsePointInput(t, out)) return true;
  why = "\nInvalid point.";
  return false;
}

int GetPointImpl(const ads_point base, const char* prompt, ads_point result, bool corner = false) {
  if (result == nullptr) return RTERROR;
  InitGetState st = TakeInitGet();
  Tracking track;
  track.kind = base == nullptr ? TrackKind::kPoint : corner ? TrackKind::kCorner : TrackKind::kRubberLine;
  track.snaps = true;
  if (base != nullptr) {
    track.baseX = base[0];
    track.baseY = base[1];
  }
  // Lives until the function returns, so it spans the retries inside RunGet.
  TrackingScope tracking(track, base == nullptr);
  ads_point p = {0, 0, 0};
  int r = RunGet(prompt, st, [&](const std::string& t, std::string& why) { return PointFor(t, why, p); });
  // The caller's point is written on success only; after Esc, Enter or a keyword it keeps its old
  // content.
  if (r == RTNORM) {
    for (int i = 0; i < 3; ++i) result[i] = p[i];
    if (st.flags & RSG_2D) result[2] = 0.0;
    // Recorded after the RSG_2D step, so the last point has the same flattened z as the result.
    SetLastPoint(result);
  }
  return r;
}

// Distance or angle from a number or from points (the base and a picked point, or two picks).
int GetFromPoints(const ads_point base, const char* prompt, ads_real* result, bool angle) {
  if (result == nullptr) return RTERROR;
  InitGetState st = TakeInitGet();
  double value = 0;
  ads_point first = {0, 0, 0};
  bool haveFirst = false;
  Tracking track;
  track.kind = base == nullptr ? TrackKind::kPoint : TrackKind::kRubberLine;
  track.snaps = true;
  if (base != nullptr) {
    track.baseX = base[0];
    track.baseY = base[1];
  }
  TrackingScope tracking(track);
  int r = RunGet(prompt, st, [&](const std::string& t, std::string& why) {
    double v;
    if (ParseNumberText(t, v)) {
      // Angles are typed in degrees and returned in radians: 90 becomes about 1.5708. They skip
      // the sign check, so -90 is accepted and stays negative.
      value = angle ? v * kPi / 180.0 : v;
      return angle || CheckSign(value, st.flags, why);
    }
    ads_point p;
    if (!ParsePointInput(t, p)) {
      why = angle ? "\nRequires valid numeric angle or second point." : "\nRequires numeric distance or two points.";
      return false;
    }
    const double* from = base;
    if (from == nullptr) {
      // Without a base the first point is only remembered. Returning false with an empty reason
      // makes RunGet prompt again, and the next point completes the measurement.
      if (!haveFirst) {
        for (int i = 0; i < 3; ++i) first[i] = p[i];
        haveFirst = true;
        why = "";  // the second point comes next
        return false;
      }
      from = first;
    }
    // From (0, 0, 0) to (3, 4, 12) the distance is 13, or 5 with RSG_2D.
    double dx = p[0] - from[0], dy = p[1] - from[1], dz = (st.flags & RSG_2D) ? 0.0 : p[2] - from[2];
    value = angle ? std::atan2(dy, dx) : std::sqrt(dx * dx + dy * dy + dz * dz);
    // atan2 yields -pi to pi, and negative results are moved up a full turn: straight down becomes
    // 3*pi/2 instead of -pi/2.
    if (angle && value < 0) value += 2 * kPi;
    return angle || CheckSign(value, st.flags, why);
  });
  if (r == RTNORM) *result = value;
  return r;
}
}  // namespace

// Splits a blank-separated list at a lone "_": "Ja Nein _ Yes No" gives the local words Ja, Nein
// and the global words Yes, No, paired by position.
KeywordList KeywordList::Parse(const char* kwl) {
  KeywordList k;
  if (kwl == nullptr) return k;
  std::istringstream in(kwl);
  std::string word;
  bool afterUnderscore = false;
  while (in >> word) {
    if (word == "_") {
      afterUnderscore = true;
      continue;
    }
    (afterUnderscore ? k.global : k.local).push_back(word);
  }
  // Match returns one index for both lists, so they must be equally long. Without a "_" part, or
  // with unequal counts, the local words serve as global ones too.
  if (k.global.size() != k.local.size()) k.global = k.local;
  return k;
}

int KeywordList::Match(const std::string& text) const {
  std::string t = Trim(text);
  if (t.empty()) return -1;
  // A leading underscore selects the global words, which must be typed in full; abbreviations work
  // for local words only.
  if (t[0] == '_' && t.size() > 1) {
    for (size_t i = 0; i < global.size(); ++i)
      if (EqualNoCase(global[i], t.substr(1))) return static_cast<int>(i);
    return -1;
  }
  // Whole words are tried before abbreviations, so a keyword that is also the start of another can
  // still be chosen.
  for (size_t i = 0; i < local.size(); ++i)
    if (EqualNoCase(local[i], t)) return static_cast<int>(i);
  int found = -1;
  std::string up = Upper(t);
  for (size_t i = 0; i < local.size(); ++i) {
    // With the keywords Close and Copy, "cl" finds Close, while "c" fits both and gives -1.
    if (Upper(local[i]).compare(0, up.size(), up) == 0) {
      if (found >= 0) return -1;  // ambiguous
      found = static_cast<int>(i);
    }
  }
  return found;
}

HostInput NextHostInput(const std::string& prompt, bool acceptMove) {
  HostInput r;
  if (!Queue().empty()) {
    std::string t = Queue().front();
    Queue().pop_front();
    // An empty queued string stands for Enter.
    if (t.empty()) r.kind = HostInput::kEnter;
    else {
      r.kind = HostInput::kText;
      r.text = t;
    }
    return r;
  }
  // What the command changed so far shows while the user answers.
  RedrawIfChanged();
  for (;;) {
    kes::ui::Input in = kes::ui::Driver().NextInput(prompt);
    switch (in.kind) {
      case kes::ui::InputKind::Text: r.kind = in.text.empty() ? HostInput::kEnter : HostInput::kText; r.text = in.text; break;
      case kes::ui::InputKind::Enter: r.kind = HostInput::kEnter; break;
      case kes::ui::InputKind::Esc: r.kind = HostInput::kEsc; break;
      case kes::ui::InputKind::Mouse:
      case kes::ui::InputKind::Key:
      case kes::ui::InputKind::Command:
        // The command line answers no view action but cursor motion during a jig's drag.
        if (acceptMove && in.kind == kes::ui::InputKind::Mouse && in.mouse == kes::ui::MouseAction::Move && in.hasPoint) {
          r.kind = HostInput::kMove;
          r.x = in.x;
          r.y = in.y;
          return r;
        }
        // Continues the outer loop, not the switch: the input is dropped and the driver is asked
        // again.
        continue;
      // Any other kind of input is reported as Esc with ended set, so loops waiting for an answer
      // stop instead of asking forever.
      default: r.kind = HostInput::kEsc; r.ended = true; break;
    }
    // Reached only by answers from the driver; queued texts and cursor moves have returned before.
    kes::ui::NoteAnswer(r.kind == HostInput::kEsc);
    return r;
  }
}

void QueueHostInput(const std::vector<std::string>& items) {
  for (const auto& s : items) Queue().push_back(s);
}
void ClearQueuedHostInput() { Queue().clear(); }
// Hands over the pending items in order and leaves the queue empty, so they are not answered twice
// if the caller queues them again.
std::vector<std::string> TakeQueuedHostInput() {
  std::vector<std::string> v(Queue().begin(), Queue().end());
  Queue().clear();
  return v;
}
bool HasQueuedHostInput() { return !Queue().empty(); }

// Accepts coordinates or distance<angle, either of them after "@" to count from the last point.
// With the last point at (5, 5, 0), "@10<90" gives (5, 15, 0), while plain "10<90" starts from the
// origin and gives (0, 10, 0).
bool ParsePointInput(const std::string& text, ads_point out) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  ads_point base = {0, 0, 0};
  bool relative = t[0] == '@';
  if (relative) {
    GetLastPoint(base);
    t = Trim(t.substr(1));
    if (t.empty()) {  // "@" alone is the last point itself
      for (int i = 0; i < 3; ++i) out[i] = base[i];
      return true;
    }
  }
  size_t lt = t.find('<');
  if (lt != std::string::npos) {
    double d, a;
    if (!ParseNumberText(Trim(t.substr(0, lt)), d) || !ParseNumberText(Trim(t.substr(lt + 1)), a)) return false;
    a = a * kPi / 180.0;
    out[0] = base[0] + d * std::cos(a);
    out[1] = base[1] + d * std::sin(a);
    out[2] = base[2];
    return true;
  }
  double x, y, z;
  bool hasZ = false;
  if (!kes::ui::ParsePoint(t, x, y, z, &hasZ)) return false;
  out[0] = base[0] + x;
  out[1] = base[1] + y;
  // A missing z takes that of the base: 0 for absolute input, the last point's z for relative
  // input.
  out[2] = hasZ ? base[2] + z : base[2];
  return true;
}

void SetLastKeyword(const std::string& text) { g_lastKeyword = text; }
}  // namespace kes::ed

using namespace kes::ed;

// Replaces flags and keywords together, so a null list drops keywords still pending from an
// earlier call.
int acedInitGet(int val, const char* kwl) {
  g_next.flags = val;
  g_next.keywords = KeywordList::Parse(kwl);
  return RTNORM;
}

int acedGetPoint(const ads_point pt, const char* prompt, ads_point result) { return GetPointImpl(pt, prompt, result); }

int acedGetCorner(const ads_point pt, const char* prompt, ads_point result) {
  if (pt == nullptr) return RTERROR;  // a corner needs the other corner
  return GetPointImpl(pt, prompt, result, true);
}

int acedGetDist(const ads_point pt, const char* prompt, ads_real* result) {
  return GetFromPoints(pt, prompt, result, false);
}

int acedGetAngle(const ads_point pt, const char* prompt, ads_real* result) {
  return GetFromPoints(pt, prompt, result, true);
}

int acedGetOrient(const ads_point pt, const char* prompt, ads_real* result) {
  return GetFromPoints(pt, prompt, result, true);
}

int acedGetReal(const char* prompt, ads_real* result) {
  if (result == nullptr) return RTERROR;
  InitGetState st = TakeInitGet();
  double v = 0;
  int r = RunGet(prompt, st, [&](const std::string& t, std::string& why) {
    if (!ParseNumberText(t, v)) {
      why = "\nRequires numeric value.";
      return false;
    }
    return CheckSign(v, st.flags, why);
  });
  if (r == RTNORM) *result = v;
  return r;
}

int acedGetInt(const char* prompt, int* result) {
  if (result == nullptr) return RTERROR;
  InitGetState st = TakeInitGet();
  int64_t v = 0;
  int r = RunGet(prompt, st, [&](const std::string& t, std::string& why) {
    char* end = nullptr;
    v = std::strtoll(t.c_str(), &end, 10);
    // The value must fit 16 bits: 32767 passes, 32768 asks again. Longer digit strings make
    // strtoll saturate, which also falls outside the range.
    if (end == nullptr || *end != '\0' || v < -32768 || v > 32767) {
      why = "\nRequires an integer value.";
      return false;
    }
    return CheckSign(static_cast<double>(v), st.flags, why);
  });
  if (r == RTNORM) *result = static_cast<int>(v);
  return r;
}

int acedGetString(int cronly, const char* prompt, char* result, size_t bufLen) {
  if (result == nullptr || bufLen == 0) return RTERROR;
  // The conditions are not used here but must still be consumed, or they would apply to the next
  // input call.
  TakeInitGet();
  HostInput in = NextHostInput(prompt ? prompt : "");
  if (in.kind == HostInput::kEsc) return RTCAN;
  std::string t = in.kind == HostInput::kEnter ? std::string() : in.text;
  if (!cronly) {
    t = Trim(t);
    size_t sp = t.find_first_of(" \t");
    if (sp != std::string::npos) t.resize(sp);  // a blank ends the text
  }
  // Cuts the text to leave room for the terminator: a buffer of 4 receives "abc" from "abcdef".
  // Enter gives an empty string with RTNORM, not RTNONE.
  size_t n = t.size() < bufLen - 1 ? t.size() : bufLen - 1;
  if (n > kHostStringMax) n = kHostStringMax;
  t.copy(result, n);
  result[n] = '\0';
  return RTNORM;
}

int acedGetString(int cronly, const char* prompt, char* result) {
  return acedGetString(cronly, prompt, result, kHostStringMax + 1);
}

int acedGetKword(const char* prompt, char* result) {
  if (result == nullptr) return RTERROR;
  InitGetState st = TakeInitGet();
  std::string chosen;
  // Keywords are matched inside the parser, so a match returns RTNORM with the word in result,
  // rather than RTKWORD, and the stored last keyword is left alone.
  int r = RunGet(prompt, st, [&](const std::string& t, std::string& why) {
    int k = st.keywords.Match(t);
    if (k >= 0) {
      chosen = st.keywords.Result(k);
      return true;
    }
    if (st.flags & RSG_OTHER) {
      chosen = t;
      return true;
    }
    why = "\nInvalid option keyword.";
    return false;
  });
  if (r == RTNORM) CopyHostString(result, chosen);
  else if (r == RTNONE) result[0] = '\0';
  return r;
}

int acedGetInput(char* str) {
  if (str == nullptr) return RTERROR;
  // Reading does not clear the keyword, so a repeated call returns the same text.
  CopyHostString(str, g_lastKeyword);
  return RTNORM;
}

int acedPrompt(const char* str) {
  // Printed through "%s" so that percent signs in the text are not read as format codes.
  if (str) acutPrintf("%s", str);
  return RTNORM;
}
