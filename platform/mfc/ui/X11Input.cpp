// The desktop driver's routing of X events: to the pop-up menus, the menu bar, the command line
// and the model's windows; the mouse to the window under it (or the one that took the press), the
// keys to the command line, the program's own key routing, or the focused control of a dialog
// (Enter and Esc pressing its buttons, Tab and the arrows moving the focus). While a modal dialog
// is open the other windows take no input.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/DialogKeys.h"
#include "platform/mfc/ui/DocView.h"
#include "platform/mfc/ui/Mouse.h"
#include "platform/mfc/ui/WinApp.h"
#include "platform/mfc/ui/WindowData.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/X11DriverImpl.h"
#include "platform/win/codec.h"
// The X headers come last: their macros (None, Status, Bool ...) would clash with names above.
#include <X11/Xutil.h>

namespace kes::ui {
using namespace x11;
namespace {
// Offset of a window's client area inside its top-level window's picture.
POINT OffsetInTop(HWND h) {
  HWND top = h;
  for (WindowData* w = Wd(h); w && w->parent; w = Wd(w->parent)) top = w->parent;
  WindowData* tw = Wd(top);
  CPoint o = ClientOriginOnScreen(h);
  return tw ? POINT{o.x - tw->rect.left, o.y - tw->rect.top} : POINT{o.x, o.y};
}

bool IsDown(UINT m) { return m == WM_LBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_RBUTTONDOWN ||
                             m == WM_LBUTTONDBLCLK || m == WM_MBUTTONDBLCLK || m == WM_RBUTTONDBLCLK; }
bool IsUp(UINT m) { return m == WM_LBUTTONUP || m == WM_MBUTTONUP || m == WM_RBUTTONUP; }

// What GetKeyState tells of Shift, Ctrl and Alt follows the keyboard (the state an X event
// carries is the one before it; a modifier key's own press or release changes it).
void FollowModifiers(const XEvent& ev, KeySym sym) {
  unsigned state = ev.type == KeyPress || ev.type == KeyRelease ? ev.xkey.state : ev.xbutton.state;
  bool down = ev.type == KeyPress;
  bool shift = (state & ShiftMask) != 0, ctrl = (state & ControlMask) != 0, alt = (state & Mod1Mask) != 0;
  if (ev.type == KeyPress || ev.type == KeyRelease) {
    if (sym == XK_Shift_L || sym == XK_Shift_R) shift = down;
    if (sym == XK_Control_L || sym == XK_Control_R) ctrl = down;
    if (sym == XK_Alt_L || sym == XK_Alt_R) alt = down;
  }
  SetKeyState(VK_SHIFT, shift);
  SetKeyState(VK_CONTROL, ctrl);
  SetKeyState(VK_MENU, alt);
}
}  // namespace

void X11Driver::Impl::Mouse(HWND top, const WindowMessage& m) {
  WindowData* tw = Wd(top);
  if (!tw) return;
  POINT pt{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  if (top == main && strip && !capture && (pt.y >= tw->rect.Height() || lineSelecting)) {
    // The command line: its prompt line takes the mouse as an edit field does.
    if (pt.y >= tw->rect.Height() + kStripHeight - kLineHeight - 6 || lineSelecting) CommandLineMouse(m);
    return;
  }
  HWND target;
  if (capture && TopOf(capture) == top) {
    POINT o = OffsetInTop(capture);
    target = capture;
    pt.x -= o.x;
    pt.y -= o.y;
  } else {
    pt.x -= tw->nc.left;
    pt.y -= tw->nc.top;
    target = DeepestAt(top, pt);
  }
  if (m.message == WM_MOUSEMOVE && !capture) HoverOver(target, pt);
  else if (IsDown(m.message) && hover.id) {  // a press takes the tooltip away
    HideTip();
    hover.tipDone = true;
  }
  if (!::IsWindowEnabled(target)) return;
  WindowData* w = Wd(target);
  if (!w) return;
  if (!capture) {
    POINT o = OffsetInTop(target);
    if (RouteNonClient(target, m.message, POINT{tw->rect.left + o.x + pt.x, tw->rect.top + o.y + pt.y})) {
      PumpPostedMessages();
      return;
    }
    if (!(w = Wd(target))) return;
  }
  if (ToolbarMouse(target, m.message, pt)) {
    PumpPostedMessages();
    return;
  }
  LPARAM lp = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
  if (m.message == WM_MOUSEWHEEL) {
    POINT o = OffsetInTop(target);
    lp = MAKELPARAM(static_cast<WORD>(tw->rect.left + o.x + pt.x), static_cast<WORD>(tw->rect.top + o.y + pt.y));
  }
  if (w->kind == WndKind::ListBox && (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK)) {
    // A click chooses the item under it; a double click also tells the parent.
    int item = ListBoxItemAt(target, pt.y);
    if (item >= 0 && item != w->curSel) UserSelect(target, item, nullptr);
    if (item >= 0 && m.message == WM_LBUTTONDBLCLK && (w = Wd(target)) && (w->style & LBS_NOTIFY))
      ::SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(w->id, LBN_DBLCLK), reinterpret_cast<LPARAM>(target));
    if (!(w = Wd(target))) return;
  }
  if (IsDown(m.message)) {
    capture = target;
    if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK) {
      pressed = target;
      if (w->kind == WndKind::Edit || w->kind == WndKind::ComboBox || w->kind == WndKind::ListBox ||
          w->kind == WndKind::ListView || w->kind == WndKind::TreeView)
        ::SetFocus(target);
    }
  }
  ::SendMessage(target, m.message, m.wParam, lp);
  if (IsUp(m.message)) {
    capture = nullptr;
    // A button takes a click when the left button goes down and up on it.
    if (m.message == WM_LBUTTONUP && pressed == target && (w = Wd(target)) &&
        (w->kind == WndKind::Button || (w->kind == WndKind::Static && (w->style & SS_NOTIFY)))) {
      pressed = nullptr;
      UserClick(target, nullptr);
    }
    if (m.message == WM_LBUTTONUP) pressed = nullptr;
  }
  PumpPostedMessages();
}

void X11Driver::Impl::Key(HWND top, const WindowMessage& m) {
  if (m.wParam == VK_SHIFT && (m.message == WM_KEYDOWN || m.message == WM_KEYUP)) shift = m.message == WM_KEYDOWN;
  if (top == main && !strip) {
    // The program's own windows take the key as it routes key presses, with the characters it
    // made (text from the input method included) and the modifiers as they were.
    if (m.message == WM_KEYDOWN) {
      Input in{InputKind::Key, {}};
      in.key = static_cast<UINT>(m.wParam);
      in.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      in.ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
      inputs.push_back(in);
      keyInput = inputs.size();
    } else if (m.message == WM_CHAR) {
      if (keyInput == 0 || keyInput != inputs.size() || inputs.back().kind != InputKind::Key) {
        inputs.push_back(Input{InputKind::Key, {}});  // a character without a key (the input method's)
        keyInput = inputs.size();
      }
      AppendUtf8(inputs.back().typed, static_cast<UINT>(m.wParam));
    }
    return;
  }
  if (top == main) {
    if (m.message == WM_CHAR) CommandLineChar(static_cast<UINT>(m.wParam));
    else if (m.message == WM_KEYDOWN) CommandLineKey(static_cast<UINT>(m.wParam));
    return;
  }
  // A dialog: the focused control takes the key; Enter and Esc press the dialog's buttons.
  HWND focus = ::GetFocus();
  if (!focus || TopOf(focus) != top) focus = top;
  // A modeless dialog's key goes through the program's own key routing first, as the message loop
  // sends it: the program may take it (an accelerator) or re-address it to a window of the main
  // one (its command line), where the characters it makes follow it.
  if (!modal && IsModeless(top)) {
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      keyTaken = keyToMain = false;
      if (CWinApp* app = AfxGetApp()) {
        MSG msg{focus, m.message, m.wParam, m.lParam, 0, {0, 0}};
        keyTaken = app->PreTranslateMessage(&msg) != FALSE;
        keyToMain = !keyTaken && msg.hwnd != focus && TopOf(msg.hwnd) != top && main && ::IsWindow(main);
      }
    }
    if (keyTaken && m.message != WM_KEYUP && m.message != WM_SYSKEYUP) {
      PumpPostedMessages();
      return;
    }
    if (keyToMain) {
      Key(main, m);
      return;
    }
  }
  WindowData* fw = Wd(focus);
  bool multiLine = fw && fw->kind == WndKind::Edit && (fw->style & ES_MULTILINE);
  // A list or tree view opens its item on Enter (its key press did): the character is its own.
  bool itemView = fw && (fw->kind == WndKind::ListView || fw->kind == WndKind::TreeView);
  if (m.message == WM_CHAR && ((m.wParam == '\r' && !multiLine && !itemView) || m.wParam == 27)) {
    int id = m.wParam == 27 ? IDCANCEL : IDOK;
    if (m.wParam == '\r' && modal && ::IsWindow(top) && top == TopOf(focus)) id = modal->DefaultButton();
    ::SendMessage(top, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  } else if (DialogNavigationKey(top, focus, m.message, m.wParam, shift)) {
    // Tab, Space on a button, the arrows in a radio group, Alt and a caption's letter.
  } else if (m.message == WM_CHAR && m.wParam > ' ' && fw && fw->kind == WndKind::ComboBox &&
             (fw->style & 0x3u) == CBS_DROPDOWNLIST) {
    // A character typed at a drop list chooses the next item that begins with it.
    int n = static_cast<int>(fw->items.size());
    std::string typed;
    AppendUtf8(typed, static_cast<UINT>(m.wParam));
    for (int i = 1; i <= n; ++i) {
      int at = (std::max(fw->curSel, -1) + i) % n;
      const std::string& item = fw->items[at].text;
      if (item.size() >= typed.size() &&
          std::equal(typed.begin(), typed.end(), item.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          })) {
        if (at != fw->curSel) UserSelect(focus, at, nullptr);
        break;
      }
    }
  } else if (m.message == WM_KEYDOWN && (m.wParam == VK_UP || m.wParam == VK_DOWN) && fw &&
             (fw->kind == WndKind::ComboBox || fw->kind == WndKind::ListBox)) {
    // The arrows step through the items of a combo or list box, as a selection by the user.
    int next = fw->curSel + (m.wParam == VK_DOWN ? 1 : -1);
    if (next >= 0 && next < static_cast<int>(fw->items.size())) UserSelect(focus, next, nullptr);
  } else {
    ::SendMessage(focus, m.message, m.wParam, m.lParam);
  }
  PumpPostedMessages();
}

void X11Driver::Impl::Handle(XEvent& ev) {
  if (selections && selections->Handle(ev)) return;
  keyInput = 0;
  for (size_t i = 0; i < popups.size(); ++i)
    if (popups[i].win == ev.xany.window) {
      PopupEvent(i, ev);
      return;
    }
  HWND top = nullptr;
  for (auto& [h, x] : wins)
    if (x.win == ev.xany.window) top = h;
  if (!top) return;
  // A tool window takes no keys: when it has the keyboard all the same (given by another program),
  // what is typed is the open dialog's or the main window's.
  if (IsToolWindow(top) && (ev.type == KeyPress || ev.type == KeyRelease)) {
    HWND to = modal && wins.count(modal->Window()) ? modal->Window() : main;
    auto it = wins.find(to);
    if (it == wins.end()) return;
    ev.xkey.window = it->second.win;
    Handle(ev);
    return;
  }
  XWin& x = wins[top];
  if (ev.type == ButtonPress && !popups.empty()) {
    // A press beside the open menus closes them; on the menu bar it may open another.
    if (top == main && ev.xbutton.y < x.top && ev.xbutton.button == Button1) ClickMenuBar(ev.xbutton.x);
    else ClosePopups();
    return;
  }
  if (ev.type == ButtonPress && top == main && ev.xbutton.y < x.top) {
    if (ev.xbutton.button == Button1 && !modal) ClickMenuBar(ev.xbutton.x);
    return;
  }
  if (ev.type == MotionNotify) {
    lastRootX = ev.xmotion.x_root;
    lastRootY = ev.xmotion.y_root;
  }
  if (ev.type == LeaveNotify && ev.xcrossing.mode == NotifyNormal) {
    HoverOver(nullptr, POINT{0, 0});  // the pointer left the window: no button under it
    return;
  }
  KeySym sym = NoSymbol;
  std::string text;
  if (ev.type == KeyPress || ev.type == KeyRelease) {
    char buf[64] = {};
    int n = 0;
    if (x.ic && ev.type == KeyPress) {
      Status st = 0;
      n = Xutf8LookupString(x.ic, &ev.xkey, buf, sizeof buf - 1, &sym, &st);
      if (st == XBufferOverflow) n = 0;
    } else {
      n = XLookupString(&ev.xkey, buf, sizeof buf - 1, &sym, nullptr);
    }
    if (ev.type == KeyPress && n > 0) text.assign(buf, static_cast<size_t>(n));
    FollowModifiers(ev, sym);
  } else if (ev.type == ButtonPress || ev.type == ButtonRelease) {
    FollowModifiers(ev, NoSymbol);
  } else if (x.ic && (ev.type == FocusIn || ev.type == FocusOut)) {
    // The input method composes for the window that has the keyboard.
    if (ev.type == FocusIn) XSetICFocus(x.ic);
    else XUnsetICFocus(x.ic);
  }
  for (const WindowMessage& m : TranslateXEvent(ev, clicks, wmDelete, sym, text)) {
    // While a modal dialog is open the other windows take no input.
    bool input = m.message != WM_PAINT && m.message != WM_SIZE && m.message != WM_ACTIVATE;
    if (input && modal && top != modal->Window() && m.message != WM_CLOSE) continue;
    switch (m.message) {
      case WM_PAINT: x.dirty = true; break;
      case WM_SIZE:
        if (top == main) Resize(x, GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam));
        break;
      case WM_ACTIVATE: ::SendMessage(top, WM_ACTIVATE, m.wParam, 0); break;
      case WM_CLOSE:
        if (top != main) {
          ::SendMessage(top, WM_CLOSE, 0, 0);
        } else if (CWnd* w = CWnd::FromHandlePermanent(main); w && w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
          // A program's frame closes as it does on its own, asking first about unsaved work;
          // the run ends once it has gone.
          ::SendMessage(main, WM_CLOSE, 0, 0);
          if (!::IsWindow(main)) closed = true;
        } else {
          closed = true;
        }
        PumpPostedMessages();
        break;
      case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
        if (!popups.empty() && m.message == WM_CHAR && m.wParam == 27) ClosePopups();  // Esc closes the menus
        else if (popups.empty()) Key(top, m);
        break;
      default: {
        WindowMessage below = m;  // the model window lies under the menu bar
        if (x.top > 0)
          below.lParam = MAKELPARAM(static_cast<WORD>(GET_X_LPARAM(m.lParam)),
                                    static_cast<WORD>(GET_Y_LPARAM(m.lParam) - x.top));
        Mouse(top, below);
        // What a window drew at once through its own context (a command's rubber line) shows too.
        if (auto it = wins.find(top); it != wins.end()) it->second.dirty = true;
        break;
      }
    }
  }
  // A modal dialog takes the keyboard once it is shown: without a window manager nobody gives
  // it, and keys would go to the window under the pointer. So does a modeless one shown while no
  // modal dialog is open (a window shown is made the active one), its focus inside it.
  if (ev.type == MapNotify && modal && top == modal->Window()) TakeFocus(x.win);
  if (ev.type == MapNotify && !modal && IsModeless(top)) {
    TakeFocus(x.win);
    if (HWND f = ::GetFocus(); !f || TopOf(f) != top)
      if (CWnd* first = CWnd::FromHandle(top)->GetNextDlgTabItem(nullptr)) ::SetFocus(IntoRadioGroup(first->m_hWnd));
  }
  // Moved or resized (a resize may have put the model window back where it was made).
  if (ev.type == ConfigureNotify && top == main) FollowMain();
}

}  // namespace kes::ui
