// Checks of a dialog template: controls that overlap, static texts and drop-list items that do not
// fit, radio groups that no key reaches.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/Gdi.h"
#include "platform/mfc/ui/TemplateCheck.h"
#include "platform/mfc/ui/Wnd.h"

namespace kes::ui {
namespace {
struct Box {
  int left, top, right, bottom;
};

bool Placed(const DlgItemTemplate& c) { return !(c.x == 0 && c.y == 0 && c.cx == 0 && c.cy == 0); }
// A style holding WS_CHILD is the item's complete style: without WS_VISIBLE it starts hidden.
bool Shown(const DlgItemTemplate& c) { return !(c.style & WS_CHILD) || (c.style & WS_VISIBLE); }
bool IsCombo(const DlgItemTemplate& c) { return c.kind == DlgItemKind::DropList || c.kind == DlgItemKind::DropDown; }
bool IsStaticText(const DlgItemTemplate& c) {
  return c.kind == DlgItemKind::Label || c.kind == DlgItemKind::LabelRight || c.kind == DlgItemKind::LabelCenter;
}

Box BoxOf(const DlgItemTemplate& c) {
  return {c.x, c.y, c.x + c.cx, c.y + (IsCombo(c) ? std::min<int>(c.cy, kClosedComboHeight) : c.cy)};
}

std::string Name(const DlgItemTemplate& c) {
  return "control " + std::to_string(c.id) + (c.caption ? std::string(" \"") + c.caption + "\"" : std::string()) + " at " +
         std::to_string(c.x) + "," + std::to_string(c.y) + " size " + std::to_string(c.cx) + "x" + std::to_string(c.cy);
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
// A group box, and a tab control, hold the controls that lie wholly inside them: the group's
// members, the tab's pages.
bool Holds(const DlgItemTemplate& group, const Box& g, const Box& b) {
  return (group.kind == DlgItemKind::GroupBox || group.kind == DlgItemKind::TabCtrl) && g.left <= b.left && g.top <= b.top && b.right <= g.right &&
         b.bottom <= g.bottom;
}

// A caption as shown: its '&' marks taken out ("&&" stands for '&').
std::string Shown(const char* caption) {
  std::string out;
  for (const char* p = caption; *p; ++p) {
    if (*p == '&' && p[1] != '&') continue;
    if (*p == '&') ++p;
    out += *p;
  }
  return out;
}

// A static text wraps its words onto further lines unless its style keeps each line whole.
bool Wraps(const DlgItemTemplate& c) {
  const DWORD type = StyleOfItem(c) & SS_TYPEMASK;
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
}

// Chinese, Japanese and Korean characters and their full-width signs: a line may break between
// any two of them.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// The code point that starts at byte `at` of a UTF-8 text, and the byte after it.
char32_t CodePointAt(std::string_view s, size_t at, size_t& next) {
  const auto b = static_cast<unsigned char>(s[at]);
  const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  next = std::min(s.size(), at + n);
  const std::u32string one = DecodeUtf8(s.substr(at, next - at));
  return one.empty() ? 0 : one[0];
}

struct TextLines {
  int lines = 0;
  std::string tooWide;  // the first piece that no line can hold (a word wider than the control)
  int tooWideBy = 0;    // its width in pixels
};

// A line's width without the spaces it ends with (they stay at the end of the line it breaks).
int LineWidth(const ResolvedFont& font, std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return static_cast<int>(std::ceil(MeasureText(font, line)));
}

// Lays a text out as the static control draws it in `width` pixels: a line at each line break,
// and, when it wraps, a further line wherever the next word would run past the width (a break
// after spaces, or between two CJK characters). A word wider than the width is not broken.
TextLines LayOut(const ResolvedFont& font, std::string_view text, int width, bool wraps) {
  TextLines out;
  auto finish = [&](std::string_view line) {
    ++out.lines;
    const int w = LineWidth(font, line);
    if (w > width && out.tooWide.empty()) {
      out.tooWide = std::string(line);
      out.tooWideBy = w;
    }
  };
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(start, end - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // Where the paragraph may break: before a character after spaces, or between two CJK ones.
    std::vector<size_t> breaks;
    char32_t previous = 0;
    for (size_t at = 0, next = 0; at < para.size(); at = next) {
      const char32_t c = CodePointAt(para, at, next);
      if (at > 0 && ((previous == ' ' && c != ' ') || (IsCjk(previous) && IsCjk(c)))) breaks.push_back(at);
      previous = c;
    }
    breaks.push_back(para.size());
    size_t lineStart = 0, lineEnd = wraps ? breaks.front() : para.size();
    for (size_t k = 1; wraps && k < breaks.size(); ++k) {
      if (LineWidth(font, para.substr(lineStart, breaks[k] - lineStart)) <= width) {
        lineEnd = breaks[k];
        continue;
      }
      finish(para.substr(lineStart, lineEnd - lineStart));
      lineStart = lineEnd;
      lineEnd = breaks[k];
    }
    finish(para.substr(lineStart, lineEnd - lineStart));
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}
}  // namespace

std::string OverlappingControls(const DlgTemplate& t) {
  std::string out;
  for (size_t i = 0; i < t.count; ++i) {
    const DlgItemTemplate& a = t.items[i];
    if (!Placed(a) || !Shown(a)) continue;
    const Box ba = BoxOf(a);
    for (size_t j = i + 1; j < t.count; ++j) {
      const DlgItemTemplate& b = t.items[j];
      if (!Placed(b) || !Shown(b)) continue;
      const Box bb = BoxOf(b);
      if (!Overlap(ba, bb) || Holds(a, ba, bb) || Holds(b, bb, ba)) continue;
      // Controls of one kind in one place are alternates the dialog shows one at a time.
      if (a.kind == b.kind && ba.left == bb.left && ba.top == bb.top && ba.right == bb.right && ba.bottom == bb.bottom)
        continue;
      out += Name(a) + " overlaps " + Name(b) + "\n";
    }
  }
  return out;
}

std::string StaticTextsNotFitting(const DlgTemplate& t) {
  const ResolvedFont font = ResolveFont(DefaultDialogFont());
  const int lineHeight = static_cast<int>(std::ceil(font.ascent + font.descent));
  std::string out;
  for (size_t i = 0; i < t.count; ++i) {
    const DlgItemTemplate& c = t.items[i];
    if (!IsStaticText(c) || !c.caption || !Placed(c) || !Shown(c)) continue;
    const int width = DluToPixels(c.x + c.cx, true) - DluToPixels(c.x, true);
    const int height = DluToPixels(c.y + c.cy, false) - DluToPixels(c.y, false);
    const TextLines laid = LayOut(font, Shown(c.caption), width, Wraps(c));
    std::string why;
    if (!laid.tooWide.empty())
      why = "has \"" + laid.tooWide + "\" " + std::to_string(laid.tooWideBy) + " pixels wide in " + std::to_string(width);
    else if (laid.lines * lineHeight > height)
      why = "takes " + std::to_string(laid.lines) + " lines, " + std::to_string(laid.lines * lineHeight) +
            " pixels high in " + std::to_string(height);
    if (!why.empty()) out += Name(c) + " " + why + "\n";
  }
  return out;
}

std::string DropListItemsNotFitting(const DlgTemplate& t) {
  const ResolvedFont font = ResolveFont(DefaultDialogFont());
  const int lineHeight = static_cast<int>(std::ceil(font.ascent + font.descent));
  std::string out;
  for (size_t i = 0; i < t.count; ++i) {
    const DlgItemTemplate& c = t.items[i];
    if (c.kind != DlgItemKind::DropList || !c.items || !Placed(c) || !Shown(c)) continue;
    // The closed box (the text's height and 8 high) shows its item from 3 pixels in up to the
    // arrow button, as wide as a scroll bar.
    const int width = DluToPixels(c.x + c.cx, true) - DluToPixels(c.x, true);
    const int height = std::min(DluToPixels(c.y + c.cy, false) - DluToPixels(c.y, false), lineHeight + 8);
    const int room = width - 3 - std::min(height, kComboArrowWidth);
    const std::string_view items(c.items);
    for (size_t start = 0; start <= items.size();) {
      size_t end = items.find('\n', start);
      if (end == std::string_view::npos) end = items.size();
      const std::string_view item = items.substr(start, end - start);
      const int w = LineWidth(font, item);
      if (!item.empty() && w > room)
        out += Name(c) + " has item \"" + std::string(item) + "\" " + std::to_string(w) + " pixels wide in " +
               std::to_string(room) + "\n";
      start = end + 1;
    }
  }
  return out;
}

std::string RadioGroupsNoKeyReaches(const DlgTemplate& t) {
  std::string out;
  auto isRadio = [](const DlgItemTemplate& c) {
    const DWORD style = StyleOfItem(c);
    const DWORD type = style & BS_TYPEMASK;
    return std::string(ClassOfKind(c.kind)) == "Button" && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
  };
  // A group runs from a control with WS_GROUP up to the next one; Tab enters it only at a radio
  // button with WS_TABSTOP (the arrows then move within it).
  for (size_t start = 0; start < t.count;) {
    size_t end = start + 1;
    while (end < t.count && !(StyleOfItem(t.items[end]) & WS_GROUP)) ++end;
    std::vector<const DlgItemTemplate*> radios;
    bool stop = false;
    for (size_t k = start; k < end; ++k)
      if (isRadio(t.items[k])) {
        radios.push_back(&t.items[k]);
        stop = stop || (StyleOfItem(t.items[k]) & WS_TABSTOP);
      }
    if (!radios.empty() && !stop) {
      out += "radio group";
      for (const DlgItemTemplate* r : radios)
        out += " " + std::to_string(r->id) + (r->caption ? std::string(" \"") + r->caption + "\"" : std::string());
      out += " has no tab stop\n";
    }
    start = end;
  }
  return out;
}

}  // namespace kes::ui
