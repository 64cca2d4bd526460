// The keys a dialog's own controls answer, as the dialog manager gives them: Tab and Shift+Tab
// through the tab stops (into a radio group at its checked button), Space presses a button or
// toggles a check box, the arrows move within a radio group and check the button reached, and
// Alt with a caption's "&" letter acts on that control.
#include <algorithm>
#include <cctype>

#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/DialogKeys.h"
#include "platform/mfc/ui/WindowData.h"

namespace kes::ui {
namespace {

bool Takes(HWND h) { return ::IsWindowVisible(h) && ::IsWindowEnabled(h); }

UINT ButtonType(const WindowData& w) { return w.style & BS_TYPEMASK; }

bool IsRadio(const WindowData& w) {
  UINT t = ButtonType(w);
  return w.kind == WndKind::Button && (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON);
}

// A button a key may press: any button but a group box.
bool IsPressable(const WindowData& w) { return w.kind == WndKind::Button && ButtonType(w) != BS_GROUPBOX; }

// The letter after a single '&' of a caption, upper case; 0 when it has none.
unsigned MnemonicOf(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<unsigned>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

// The tab stop after (before) the focused control; a control inside a radio group counts as the
// group's tab stop.
HWND NextTabStop(HWND top, HWND focus, bool back) {
  CWnd* dlg = CWnd::FromHandle(top);
  if (!dlg) return nullptr;
  HWND from = focus == top ? nullptr : focus;
  if (WindowData* fw = from ? Wd(from) : nullptr; fw && IsRadio(*fw) && !(fw->style & WS_TABSTOP)) {
    std::vector<HWND> group = RadioGroupOf(from);
    auto stop = std::find_if(group.begin(), group.end(), [](HWND r) { return Wd(r) && (Wd(r)->style & WS_TABSTOP); });
    if (stop != group.end()) from = *stop;
  }
  CWnd* next = dlg->GetNextDlgTabItem(from ? CWnd::FromHandle(from) : nullptr, back);
  return next ? IntoRadioGroup(next->m_hWnd) : nullptr;
}

void FocusByKey(HWND h) {
  ::SetFocus(h);
  // An edit reached so has its whole text selected, so what is typed replaces it.
  if (WindowData* w = Wd(h); w && IsEditField(*w)) ::SendMessage(h, EM_SETSEL, 0, -1);
}

// The next radio button of the group that takes the focus, forwards or backwards, wrapping.
HWND RadioNeighbour(HWND h, bool back) {
  std::vector<HWND> group = RadioGroupOf(h);
  size_t n = group.size(), at = std::find(group.begin(), group.end(), h) - group.begin();
  if (at >= n) return nullptr;
  for (size_t step = 1; step < n; ++step) {
    HWND r = group[back ? (at + n - step) % n : (at + step) % n];
    if (Takes(r)) return r;
  }
  return nullptr;
}

// The control whose caption has the letter, the search starting after the focused one; a label
// or group box hands the letter to the next tab stop after it.
bool ActOnMnemonic(HWND top, HWND focus, unsigned letter) {
  WindowData* t = Wd(top);
  if (!t) return false;
  const std::vector<HWND>& c = t->children;
  size_t n = c.size(), start = std::find(c.begin(), c.end(), focus) - c.begin();
  start = start < n ? start + 1 : 0;
  for (size_t k = 0; k < n; ++k) {
    HWND h = c[(start + k) % n];
    WindowData* w = Wd(h);
    if (!w || !Takes(h) || MnemonicOf(w->text) != letter) continue;
    if (w->kind == WndKind::Static || (w->kind == WndKind::Button && ButtonType(*w) == BS_GROUPBOX)) {
      size_t at = (start + k) % n;
      for (size_t j = at + 1; j < n; ++j)
        if (WindowData* after = Wd(c[j]); after && (after->style & WS_TABSTOP) && Takes(c[j])) {
          FocusByKey(IntoRadioGroup(c[j]));
          break;
        }
      return true;
    }
    if (IsPressable(*w)) return UserClick(h, nullptr);
    FocusByKey(h);
    return true;
  }
  return false;
}

}  // namespace

HWND IntoRadioGroup(HWND h) {
  WindowData* w = Wd(h);
  if (!w || !IsRadio(*w)) return h;
  // Shown and enabled by its own style: a dialog still being made is not shown yet.
  for (HWND r : RadioGroupOf(h))
    if (WindowData* rw = Wd(r); rw && rw->check == BST_CHECKED && (rw->style & WS_VISIBLE) && ::IsWindowEnabled(r)) return r;
  return h;
}

bool DialogNavigationKey(HWND top, HWND focus, UINT message, WPARAM key, bool shift) {
  if (message == WM_SYSKEYDOWN && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
    ActOnMnemonic(top, focus, static_cast<unsigned>(key));
    return true;  // an Alt letter no control has does nothing
  }
  if (message == WM_CHAR && key == '\t') {
    if (HWND next = NextTabStop(top, focus, shift)) FocusByKey(next);
    return true;
  }
  WindowData* fw = focus && focus != top ? Wd(focus) : nullptr;
  if (!fw || !IsPressable(*fw)) return false;
  if (message == WM_CHAR && key == ' ') {
    UserClick(focus, nullptr);
    return true;
  }
  if (message == WM_KEYDOWN && IsRadio(*fw) &&
      (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)) {
    if (HWND next = RadioNeighbour(focus, key == VK_LEFT || key == VK_UP)) {
      // An auto radio button reached by the arrows is checked, as a click checks it.
      if (WindowData* nw = Wd(next); nw && ButtonType(*nw) == BS_AUTORADIOBUTTON) UserClick(next, nullptr);
      else ::SetFocus(next);
    }
    return true;
  }
  return false;
}

}  // namespace kes::ui
