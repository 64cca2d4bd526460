// Checks of a dialog template's layout: controls that overlap, static texts that do not fit.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/mfc/ui/Fonts.h"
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
bool Holds(const DlgItemTemplate& group, const Box& g, const Box& b) {
  return group.kind == DlgItemKind::GroupBox && g.left <= b.left && g.top <= b.top && b.right <= g.right &&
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
  const double lineHeight = std::ceil(font.ascent + font.descent);
  std::string out;
  for (size_t i = 0; i < t.count; ++i) {
    const DlgItemTemplate& c = t.items[i];
    if (!IsStaticText(c) || !c.caption || !Placed(c) || !Shown(c)) continue;
    const std::string text = Shown(c.caption);
    const int width = DluToPixels(c.x + c.cx, true) - DluToPixels(c.x, true);
    const int height = DluToPixels(c.y + c.cy, false) - DluToPixels(c.y, false);
    double widest = 0;
    int lines = 0;
    for (size_t start = 0; start <= text.size(); ++lines) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      widest = std::max(widest, MeasureText(font, std::string_view(text).substr(start, end - start)));
      start = end + 1;
    }
    std::string why;
    if (std::ceil(widest) > width)
      why = "is " + std::to_string(static_cast<int>(std::ceil(widest))) + " pixels wide in " + std::to_string(width);
    else if (lines * lineHeight > height)
      why = "takes " + std::to_string(static_cast<int>(lines * lineHeight)) + " pixels high in " + std::to_string(height);
    if (!why.empty()) out += Name(c) + " " + why + "\n";
  }
  return out;
}

}  // namespace kes::ui
