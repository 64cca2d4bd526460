// The desktop driver's menu bar above the main window, its pop-up menus (override-redirect
// windows of their own) and the toolbar buttons: a click runs a button's command, resting on one
// shows its fly-by text and then its tooltip.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/mfc/ui/CmdUI.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/DocView.h"
#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/Gdi.h"
#include "platform/mfc/ui/Menu.h"
#include "platform/mfc/ui/ToolBar.h"
#include "platform/mfc/ui/ToolTip.h"
#include "platform/mfc/ui/WindowData.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/X11DriverImpl.h"
// The X headers come last: their macros (None, Status, Bool ...) would clash with names above.
#include <X11/Xutil.h>
#include <cairo-xlib.h>

namespace kes::ui {
using namespace x11;
namespace {
// A menu item's text as shown: the mnemonic's '&' and the accelerator after a tab go.
std::string ShownMenuText(const CString& text) {
  std::string t(text.GetString());
  if (size_t tab = t.find('\t'); tab != std::string::npos) t.erase(tab);
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && i + 1 < t.size()) ++i;
    else if (t[i] == '&') continue;
    out += t[i];
  }
  return out;
}

ResolvedFont MenuFont() {
  LOGFONT lf{};
  lf.lfHeight = -12;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "DejaVu Sans");
  return ResolveFont(lf);
}

// The command of the toolbar button at pt of the bar, 0 for none.
UINT ButtonAt(CToolBar* bar, POINT pt) {
  UINT hit = 0;
  int count = bar->GetCount();
  for (int i = 0; i < count; ++i) {
    RECT r{};
    bar->GetItemRect(i, &r);
    if (!(bar->GetButtonStyle(i) & TBBS_SEPARATOR) && pt.x >= r.left && pt.x < r.right && pt.y >= r.top &&
        pt.y < r.bottom)
      hit = bar->GetItemID(i);
  }
  return hit;
}
}  // namespace

HMENU X11Driver::Impl::BarMenu() {
  if (barMenu) return barMenu();
  auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(main));
  CMenu* menu = frame ? frame->GetMenu() : nullptr;
  return menu ? menu->m_hMenu : nullptr;
}

void X11Driver::Impl::DrawMenuBar(cairo_t* cr, int width) {
  cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
  cairo_rectangle(cr, 0, 0, width, kMenuBarHeight);
  cairo_fill(cr);
  titles.clear();
  CMenu* menu = CMenu::FromHandle(BarMenu());
  if (!menu) return;
  ResolvedFont font = MenuFont();
  int x = 2;
  UINT n = menu->GetMenuItemCount();
  for (UINT i = 0; i < n && n != (UINT)-1; ++i) {
    CString text;
    menu->GetMenuString(i, text, MF_BYPOSITION);
    std::string shown = ShownMenuText(text);
    int w = static_cast<int>(MeasureText(font, shown)) + 2 * kTitlePad;
    if (static_cast<int>(i) == openTitle && !popups.empty()) {
      cairo_set_source_rgb(cr, 0.2, 0.4, 0.75);
      cairo_rectangle(cr, x, 1, w, kMenuBarHeight - 2);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
    } else {
      cairo_set_source_rgb(cr, 0, 0, 0);
    }
    ShowText(cr, font, x + kTitlePad, kMenuBarHeight - 6, shown);
    titles.emplace_back(x, x + w);
    x += w;
  }
}

void X11Driver::Impl::Choose(UINT id) {
  if (id == 0 || id == (UINT)-1) return;
  if (choose) choose(id);
  else Command(id);
}

void X11Driver::Impl::Command(UINT id) {
  if (self->ViewEvents()) {
    Input in{InputKind::Command, {}};
    in.id = static_cast<int>(id);
    inputs.push_back(in);
  } else if (CWnd* w = CWnd::FromHandlePermanent(main)) {
    w->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    PumpPostedMessages();
  }
}

// A press on the menu bar at x: the title there opens its pop-up (or runs its command).
void X11Driver::Impl::ClickMenuBar(int x) {
  bool wasOpen = !popups.empty();
  int was = openTitle;
  ClosePopups();
  StripDirty();
  CMenu* menu = CMenu::FromHandle(BarMenu());
  if (!menu) return;
  for (size_t i = 0; i < titles.size(); ++i) {
    if (x < titles[i].first || x >= titles[i].second) continue;
    if (wasOpen && was == static_cast<int>(i)) return;  // a second press closes it
    if (CMenu* sub = menu->GetSubMenu(static_cast<int>(i))) {
      if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(main)); frame && !barMenu)
        frame->UpdateMenuStates();
      int rx = 0, ry = 0;
      Window child = 0;
      XTranslateCoordinates(dpy, wins[main].win, DefaultRootWindow(dpy), 0, 0, &rx, &ry, &child);
      openTitle = static_cast<int>(i);
      CString title;
      menu->GetMenuString(static_cast<UINT>(i), title, MF_BYPOSITION);
      OpenPopup(sub->m_hMenu, rx + titles[i].first, ry + kMenuBarHeight, ShownMenuText(title));
    } else if (!(menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))) {
      Choose(menu->GetMenuItemID(static_cast<int>(i)));
    }
    return;
  }
}

// A pop-up menu at (rootX, rootY) on the screen, named after the title or item it hangs from.
void X11Driver::Impl::OpenPopup(HMENU menu, int rootX, int rootY, const std::string& name) {
  XPopup p;
  p.menu = menu;
  {
    // Measured (and the item rectangles taken) on a scratch picture: measuring draws nothing
    // that is kept, so one pixel does (a picture of the screen's size took half a second to
    // make and clear on a loaded machine, long enough for a quick click to miss the menu).
    CBitmap scratch;
    CDC dc;
    scratch.CreateCompatibleBitmap(nullptr, 1, 1);
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&scratch);
    CSize size = DrawPopupMenu(menu, CWnd::FromHandlePermanent(main), &dc, -1, &p.rects);
    dc.SelectObject(old);
    p.width = std::max(1, static_cast<int>(size.cx));
    p.height = std::max(1, static_cast<int>(size.cy));
  }
  int screen = DefaultScreen(dpy);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = WhitePixel(dpy, screen);
  p.win = XCreateWindow(dpy, RootWindow(dpy, screen), rootX, rootY, p.width, p.height, 0, CopyFromParent, InputOutput,
                        CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XSelectInput(dpy, p.win, ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask);
  // Other clients (a window manager, the user's tools) find the open menus by their class.
  XClassHint cls{const_cast<char*>("menu"), const_cast<char*>("KesWindow")};
  Xutf8SetWMProperties(dpy, p.win, name.c_str(), name.c_str(), nullptr, 0, nullptr, nullptr, &cls);
  p.xs = cairo_xlib_surface_create(dpy, p.win, DefaultVisual(dpy, screen), p.width, p.height);
  XMapRaised(dpy, p.win);
  popups.push_back(p);
}

void X11Driver::Impl::PaintPopup(XPopup& p) {
  CBitmap bitmap;
  CDC dc;
  bitmap.CreateCompatibleBitmap(nullptr, p.width, p.height);
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  DrawPopupMenu(p.menu, CWnd::FromHandlePermanent(main), &dc, p.selected, &p.rects);
  if (cairo_surface_t* s = dc.GetSurface()) {
    cairo_surface_flush(s);
    cairo_t* xc = cairo_create(p.xs);
    cairo_set_source_surface(xc, s, 0, 0);
    cairo_paint(xc);
    cairo_destroy(xc);
    cairo_surface_flush(p.xs);
  }
  dc.SelectObject(old);
  p.dirty = false;
}

void X11Driver::Impl::ClosePopups(size_t from) {
  while (popups.size() > from) {
    XPopup& p = popups.back();
    if (p.xs) cairo_surface_destroy(p.xs);
    if (p.win) XDestroyWindow(dpy, p.win);
    popups.pop_back();
  }
  if (!popups.empty()) {
    popups.back().openItem = -1;
  } else if (openTitle >= 0) {
    openTitle = -1;
    StripDirty();
    MenuSelect(nullptr, -1);  // the menus closed: the frame shows its idle text again
  } else {
    StripDirty();
  }
}

// Tells the main frame the item under the pointer of an open menu (WM_MENUSELECT: its command id,
// or its position when it opens a sub-menu, with its flags and the menu), as a window's menu
// does; with no menu, that the menus have closed.
void X11Driver::Impl::MenuSelect(HMENU menu, int item) {
  CWnd* frame = CWnd::FromHandlePermanent(main);
  if (!frame) return;
  if (!menu) {
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  } else if (item < 0) {
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(menu));
  } else {
    CMenu* m = CMenu::FromHandle(menu);
    UINT state = m->GetMenuState(static_cast<UINT>(item), MF_BYPOSITION);
    bool popup = m->GetSubMenu(item) != nullptr;
    UINT id = popup ? static_cast<UINT>(item) : m->GetMenuItemID(item);
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(id, (state & 0xFFFF) | (popup ? MF_POPUP : 0) | MF_HILITE),
                       reinterpret_cast<LPARAM>(menu));
  }
  PumpPostedMessages();
}

void X11Driver::Impl::PopupEvent(size_t index, XEvent& ev) {
  XPopup& p = popups[index];
  if (ev.type == Expose) {
    p.dirty = true;
    return;
  }
  if (ev.type != MotionNotify && ev.type != ButtonRelease) return;
  int x = ev.type == MotionNotify ? ev.xmotion.x : ev.xbutton.x;
  int y = ev.type == MotionNotify ? ev.xmotion.y : ev.xbutton.y;
  int item = -1;
  for (size_t i = 0; i < p.rects.size(); ++i)
    if (x >= p.rects[i].left && x < p.rects[i].right && y >= p.rects[i].top && y < p.rects[i].bottom) item = static_cast<int>(i);
  CMenu* menu = CMenu::FromHandle(p.menu);
  UINT state = item >= 0 && menu ? menu->GetMenuState(static_cast<UINT>(item), MF_BYPOSITION) : MF_SEPARATOR;
  bool usable = !(state & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
  auto openSub = [&](CMenu* sub) {
    // A sub-menu opens beside its item.
    ClosePopups(index + 1);
    XPopup& at = popups[index];
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(dpy, at.win, DefaultRootWindow(dpy), at.rects[item].right, at.rects[item].top, &rx, &ry, &child);
    CString text;
    menu->GetMenuString(static_cast<UINT>(item), text, MF_BYPOSITION);
    OpenPopup(sub->m_hMenu, rx, ry, ShownMenuText(text));
    popups[index].openItem = item;
  };
  if (ev.type == MotionNotify) {
    int sel = usable ? item : -1;
    if (sel != p.selected) {
      p.selected = sel;
      p.dirty = true;
      MenuSelect(p.menu, sel);
    }
    // Resting on an item with a sub-menu opens it; on another item, the one open closes.
    if (item >= 0 && item != p.openItem) {
      CMenu* sub = usable ? menu->GetSubMenu(item) : nullptr;
      if (sub) openSub(sub);
      else if (popups.size() > index + 1 && !(state & MF_SEPARATOR)) {
        ClosePopups(index + 1);
        popups[index].openItem = -1;
      }
    }
    return;
  }
  if (ev.xbutton.button != Button1 || !usable) return;
  if (CMenu* sub = menu->GetSubMenu(item)) {
    if (p.openItem != item) openSub(sub);
    return;
  }
  UINT id = menu->GetMenuItemID(item);
  ClosePopups();
  Choose(id);
}

// The pointer moved to pt of target: over a toolbar button its fly-by text goes to the status
// line (and its tooltip is due after the delay); off the buttons the status line shows the idle
// text again.
void X11Driver::Impl::HoverOver(HWND target, POINT pt) {
  auto* bar = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(target));
  UINT id = bar ? ButtonAt(bar, pt) : 0;
  if (id == hover.id && (id == 0 || target == hover.bar)) return;
  HideTip();
  CFrameWnd* frame = bar ? bar->GetDockingFrame() : dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(main));
  if (!frame && hover.bar && ::IsWindow(hover.bar))
    if (auto* was = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(hover.bar))) frame = was->GetDockingFrame();
  const bool had = hover.id != 0;
  hover = Hover{};
  if (id != 0) {
    hover.bar = target;
    hover.id = id;
    hover.since = Clock::now();
    hover.rootX = lastRootX;
    hover.rootY = lastRootY;
    if (frame) frame->SetMessageText(id);
  } else if (had && frame) {
    frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
  }
  PumpPostedMessages();
}

// The tooltip of the button under the pointer: the text its frame gives (TTN_NEEDTEXT) in a small
// window below and right of the pointer.
void X11Driver::Impl::ShowTip() {
  hover.tipDone = true;
  auto* bar = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(hover.bar));
  if (!bar) return;
  // The bar's frame gives the text; a bar without one (a program's own toolbar window) asks its
  // owner, and without an answer the command's string gives it.
  CWnd* owner = bar->GetDockingFrame();
  if (!owner) owner = CWnd::FromHandle(::GetParent(hover.bar));
  NMTTDISPINFO info{};
  info.hdr.hwndFrom = hover.bar;
  info.hdr.idFrom = hover.id;
  info.hdr.code = TTN_NEEDTEXT;
  if (owner) owner->SendMessage(WM_NOTIFY, hover.id, reinterpret_cast<LPARAM>(&info));
  std::string text = info.lpszText ? info.lpszText : info.szText;
  if (text.empty())
    if (const char* s = AfxFindStringResource(hover.id)) {
      const char* nl = std::strchr(s, '\n');
      if (nl) text = nl + 1;
    }
  if (text.empty()) return;
  ResolvedFont font = MenuFont();
  const int width = static_cast<int>(MeasureText(font, text)) + 10, height = 20;
  int screen = DefaultScreen(dpy);
  // Inside the work area: left of the pointer at its right edge, above the pointer at its bottom.
  const XRectangle area = WorkArea(dpy);
  int x = std::max<int>(area.x, std::min(hover.rootX + 12, area.x + area.width - width));
  int y = hover.rootY + 20;
  if (y + height > area.y + area.height) y = std::max<int>(area.y, hover.rootY - height - 4);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = WhitePixel(dpy, screen);
  tip = XCreateWindow(dpy, RootWindow(dpy, screen), x, y, width, height, 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel, &a);
  XClassHint cls{const_cast<char*>("tooltip"), const_cast<char*>("KesWindow")};
  Xutf8SetWMProperties(dpy, tip, text.c_str(), text.c_str(), nullptr, 0, nullptr, nullptr, &cls);
  XMapRaised(dpy, tip);
  // Drawn into an image first, as the windows are: text drawn straight onto the display would
  // leave the font's glyphs tied to the display's connection.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 1.0, 1.0, 0.88);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
  cairo_stroke(cr);
  ShowText(cr, font, 5, height - 6, text);
  cairo_destroy(cr);
  cairo_surface_t* xs = cairo_xlib_surface_create(dpy, tip, DefaultVisual(dpy, screen), width, height);
  cr = cairo_create(xs);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(xs);
  cairo_surface_destroy(xs);
  cairo_surface_destroy(image);
}

void X11Driver::Impl::HideTip() {
  if (tip) XDestroyWindow(dpy, tip);
  tip = 0;
}

// The left button on a toolbar: a click on a button (down and up on the same one) runs its
// command; elsewhere the bar takes the press as usual. True when the message was taken here.
bool X11Driver::Impl::ToolbarMouse(HWND target, UINT message, POINT pt) {
  auto* bar = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(target));
  if (!bar || (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK && message != WM_LBUTTONUP)) return false;
  UINT hit = ButtonAt(bar, pt);
  if (message == WM_LBUTTONUP) {
    if (toolbarDown != target) return false;
    toolbarDown = nullptr;
    if (hit != 0 && hit == toolbarButton) {
      CFrameWnd* frame = bar->GetDockingFrame();
      if (frame && QueryCommandState(frame, hit)) Command(hit);
    }
    return true;
  }
  if (hit == 0) return false;
  toolbarDown = target;
  toolbarButton = hit;
  return true;
}

}  // namespace kes::ui
