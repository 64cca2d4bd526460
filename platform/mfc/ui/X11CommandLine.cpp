// The desktop driver's command line beneath the main window: the last lines of output, the prompt
// and the text being typed (edited as an edit field is, with the lines sent before on the arrows),
// and the mouse on it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/mfc/ui/Clipboard.h"
#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/X11DriverImpl.h"

namespace kes::ui {
using namespace x11;
namespace {
ResolvedFont StripFont() {
  LOGFONT lf{};
  lf.lfHeight = -13;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "DejaVu Sans Mono");
  return ResolveFont(lf);
}
}  // namespace

void X11Driver::Impl::AddOutput(const std::string& text) {
  for (char ch : text) {
    if (ch == '\r') continue;
    if (ch == '\n') {
      lines.push_back(partial);
      partial.clear();
    } else {
      partial += ch;
    }
  }
  if (lines.size() > kKeptLines) lines.erase(lines.begin(), lines.end() - kKeptLines);
  StripDirty();
}

void X11Driver::Impl::DrawStrip(cairo_t* cr, int top, int width) {
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
  cairo_rectangle(cr, 0, top, width, kStripHeight);
  cairo_fill(cr);
  ResolvedFont font = StripFont();
  std::vector<std::string> shown(lines.end() - std::min<size_t>(lines.size(), kStripLines), lines.end());
  cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
  int y = top + 3 + kLineHeight - 5;
  for (const std::string& l : shown) {
    ShowText(cr, font, 6, y, l);
    y += kLineHeight;
  }
  y = top + 3 + kStripLines * kLineHeight + kLineHeight - 5;
  const std::string& text = typed.Text();
  double x0 = 6 + MeasureText(font, partial);
  if (typed.HasSelection()) {
    double a = x0 + MeasureText(font, text.substr(0, typed.SelStart()));
    double b = x0 + MeasureText(font, text.substr(0, typed.SelEnd()));
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.75);
    cairo_rectangle(cr, a, y - 12, b - a, 16);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  ShowText(cr, font, 6, y, partial + text);
  double cx = x0 + MeasureText(font, text.substr(0, typed.Caret()));
  cairo_rectangle(cr, cx, y - 11, 2, 14);
  cairo_fill(cr);
}

// The position in the typed text nearest a window x on the prompt line, measured as the line is
// drawn.
int X11Driver::Impl::CommandLinePositionAt(int x) {
  ResolvedFont font = StripFont();
  const std::string& text = typed.Text();
  double x0 = 6 + MeasureText(font, partial);
  int best = 0;
  double bestD = std::abs(x - x0);
  for (int i = typed.NextChar(0); i > 0; i = typed.NextChar(i)) {
    double d = std::abs(x - (x0 + MeasureText(font, text.substr(0, i))));
    if (d < bestD) {
      best = i;
      bestD = d;
    }
    if (i >= static_cast<int>(text.size())) break;
  }
  return best;
}

// The left button on the command line: a click places the caret, Shift+click and a drag select,
// a double click selects a word; the middle button puts the primary selection in.
void X11Driver::Impl::CommandLineMouse(const WindowMessage& m) {
  int x = GET_X_LPARAM(m.lParam);
  switch (m.message) {
    case WM_LBUTTONDOWN:
      typed.Press(CommandLinePositionAt(x), (m.wParam & MK_SHIFT) != 0);
      lineSelecting = true;
      break;
    case WM_LBUTTONDBLCLK:
      typed.SelectWordAt(CommandLinePositionAt(x));
      typed.ShareSelection();
      break;
    case WM_MOUSEMOVE:
      if (!lineSelecting || !(m.wParam & MK_LBUTTON)) return;
      typed.DragTo(CommandLinePositionAt(x));
      break;
    case WM_LBUTTONUP:
      if (!lineSelecting) return;
      lineSelecting = false;
      typed.ShareSelection();
      break;
    case WM_MBUTTONDOWN: {
      std::string text = ClipboardText(ClipboardKind::Primary);
      if (text.empty()) return;
      typed.Press(CommandLinePositionAt(x), false);
      typed.Replace(text);
      break;
    }
    default: return;
  }
  StripDirty();
}

void X11Driver::Impl::CommandLineChar(UINT ch) {
  const bool spaceEnter = ch == ' ' && !spaceEnters.empty() && typed.Text().empty() &&
                          lastPrompt.size() >= spaceEnters.size() &&
                          lastPrompt.compare(lastPrompt.size() - spaceEnters.size(), spaceEnters.size(), spaceEnters) == 0;
  if (ch == '\r' || ch == '\n' || spaceEnter) {
    std::string text = typed.Text();
    if (!text.empty()) history.push_back(text);
    historyPos = history.size();
    typed.SetText({});
    inputs.push_back(text.empty() ? Input{InputKind::Enter, {}} : Input{InputKind::Text, text});
  } else if (ch == 27) {
    typed.SetText({});
    inputs.push_back({InputKind::Esc, {}});
  } else {
    typed.Char(ch);  // text, Backspace, and the clipboard's Ctrl keys
    if (ch == 1) typed.ShareSelection();  // select-all offers the line as the primary selection
  }
  StripDirty();
}

void X11Driver::Impl::CommandLineKey(UINT vk) {
  // Keys the command line does not use (F3, and Ctrl with a letter other than the editing ones
  // A, C, V and X) go to the main window.
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const bool ctrlLetter = ctrl && vk >= 'A' && vk <= 'Z' && vk != 'A' && vk != 'C' && vk != 'V' && vk != 'X';
  if ((vk >= VK_F1 && vk <= VK_F12) || ctrlLetter) {
    ::SendMessage(main, WM_KEYDOWN, vk, 0);
    PumpPostedMessages();
    return;
  }
  if (vk == VK_UP || vk == VK_DOWN) {
    // Up and Down step through the lines entered before.
    if (history.empty()) return;
    if (vk == VK_UP && historyPos > 0) --historyPos;
    if (vk == VK_DOWN && historyPos < history.size()) ++historyPos;
    typed.SetText(historyPos < history.size() ? history[historyPos] : std::string());
  } else {
    typed.KeyDown(vk, (GetKeyState(VK_SHIFT) & 0x8000) != 0, ctrl);
  }
  StripDirty();
}

}  // namespace kes::ui
