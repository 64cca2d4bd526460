// The desktop driver's X windows: each shown top-level window of the model gets one (framed here
// when no window manager frames it), named, placed and sized as the model has it, painted from
// the model's picture, and given the keyboard.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/Icon.h"
#include "platform/mfc/ui/SystemIcons.h"
#include "platform/mfc/ui/WindowData.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/X11DriverImpl.h"
// The X headers come last: their macros (None, Status, Bool ...) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

#include "platform/mfc/ui/XWindowFrame.h"
#include "platform/mfc/ui/XWindowManager.h"

namespace kes::ui {
namespace x11 {
bool NeedsPaint(HWND h) {
  WindowData* w = Wd(h);
  if (!w || !(w->style & WS_VISIBLE)) return false;
  if (w->invalid || !w->surface) return true;
  for (HWND c : w->children)
    if (NeedsPaint(c)) return true;
  return false;
}

HWND TopOf(HWND h) {
  WindowData* w = Wd(h);
  while (w && w->parent) w = Wd(w->parent);
  return w ? w->hwnd : nullptr;
}

// The part of the screen that windows may cover: the root's _NET_WORKAREA (of the first desktop)
// where a window manager or panel has set it, else the whole screen.
XRectangle WorkArea(Display* dpy) {
  int screen = DefaultScreen(dpy);
  XRectangle r{0, 0, static_cast<unsigned short>(DisplayWidth(dpy, screen)),
               static_cast<unsigned short>(DisplayHeight(dpy, screen))};
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, RootWindow(dpy, screen), XInternAtom(dpy, "_NET_WORKAREA", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && type == XA_CARDINAL && format == 32 && count >= 4) {
    const auto* v = reinterpret_cast<const long*>(data);  // 32-bit items come as longs
    if (v[2] > 0 && v[3] > 0) {
      r.x = static_cast<short>(v[0]);
      r.y = static_cast<short>(v[1]);
      r.width = static_cast<unsigned short>(v[2]);
      r.height = static_cast<unsigned short>(v[3]);
    }
  }
  if (data) XFree(data);
  return r;
}

// The frame a window manager has put round the window (left, right, top, bottom in
// _NET_FRAME_EXTENTS); false while it has told none.
bool FrameExtents(Display* dpy, Window win, long extents[4]) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool told = XGetWindowProperty(dpy, win, XInternAtom(dpy, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL,
                                 &type, &format, &count, &after, &data) == Success &&
              data && format == 32 && count == 4;
  if (told) std::copy_n(reinterpret_cast<const long*>(data), 4, extents);
  if (data) XFree(data);
  return told;
}

namespace {
// The code points of UTF-8 text as Latin-1 bytes; false when one lies beyond Latin-1 (or the
// text is not UTF-8).
bool ToLatin1(const std::string& text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
    } else {
      return false;
    }
  }
  return true;
}

// A top-level window's name for window managers: _NET_WM_NAME (and _NET_WM_ICON_NAME) as
// UTF-8, and WM_NAME (and WM_ICON_NAME) as the older rules have it: STRING (Latin-1) when
// every character is Latin-1, otherwise COMPOUND_TEXT.
void SetWindowName(Display* dpy, Window win, const std::string& name) {
  Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
  for (const char* prop : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"})
    XChangeProperty(dpy, win, XInternAtom(dpy, prop, False), utf8, 8, PropModeReplace, bytes, static_cast<int>(name.size()));
  XTextProperty tp{};
  std::string latin1;
  if (ToLatin1(name, latin1)) {
    tp.value = reinterpret_cast<unsigned char*>(latin1.data());
    tp.encoding = XInternAtom(dpy, "STRING", False);
    tp.format = 8;
    tp.nitems = latin1.size();
    XSetWMName(dpy, win, &tp);
    XSetWMIconName(dpy, win, &tp);
    return;
  }
  char* list[] = {const_cast<char*>(name.c_str())};
  if (Xutf8TextListToTextProperty(dpy, list, 1, XCompoundTextStyle, &tp) < Success || !tp.value) return;
  XSetWMName(dpy, win, &tp);
  XSetWMIconName(dpy, win, &tp);
  XFree(tp.value);
}

// What window managers and task lists read of a top-level window beside its name: the process
// (_NET_WM_PID with WM_CLIENT_MACHINE) and its icon (_NET_WM_ICON: width, height, ARGB pixels).
void SetWindowOwner(Display* dpy, Window win, HICON icon) {
  long pid = static_cast<long>(getpid());
  XChangeProperty(dpy, win, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
    XTextProperty tp{};
    char* list[] = {host};
    if (XStringListToTextProperty(list, 1, &tp)) {
      XSetWMClientMachine(dpy, win, &tp);
      XFree(tp.value);
    }
  }
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  if (!icon || !GetIconPixels(icon, w, h, argb) || w <= 0 || h <= 0) return;
  std::vector<long> prop;  // format 32 goes as longs
  prop.reserve(argb.size() + 2);
  prop.push_back(w);
  prop.push_back(h);
  for (uint32_t p : argb) prop.push_back(static_cast<long>(p));
  XChangeProperty(dpy, win, XInternAtom(dpy, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(prop.data()), static_cast<int>(prop.size()));
}
}  // namespace
}  // namespace x11

using namespace x11;

void X11Driver::Impl::Destroy(XWin& x) {
  if (x.back) cairo_surface_destroy(x.back);
  if (x.xs) cairo_surface_destroy(x.xs);
  if (x.ic) XDestroyIC(x.ic);
  if (x.win) XDestroyWindow(dpy, x.win);
  if (x.frame) XDestroyWindow(dpy, x.frame);
  x = XWin{};
}

// The main window's model rectangle follows its place on the screen (below the menu bar), so
// that windows placed by it (a panel at its lower right) land there on the screen.
void X11Driver::Impl::FollowMain() {
  auto it = wins.find(main);
  WindowData* w = Wd(main);
  if (it == wins.end() || !w) return;
  int rx = 0, ry = 0;
  Window child = 0;
  if (!XTranslateCoordinates(dpy, it->second.win, DefaultRootWindow(dpy), 0, it->second.top, &rx, &ry, &child)) return;
  if (rx == w->rect.left && ry == w->rect.top) return;
  CWnd::FromHandle(main)->MoveWindow(rx, ry, w->rect.Width(), w->rect.Height(), FALSE);
  PumpPostedMessages();
}

// The main X window took a new size: the model window below the menu bar and above the command
// line takes the rest.
void X11Driver::Impl::Resize(XWin& x, int width, int height) {
  WindowData* w = Wd(main);
  if (!w || (width == x.width && height == x.height)) return;
  int modelHeight = std::max(kMinMainHeight, height - x.top - StripHeight());
  x.width = std::max(1, width);
  x.height = height;
  cairo_xlib_surface_set_size(x.xs, x.width, x.height);
  if (width != w->rect.Width() || modelHeight != w->rect.Height())
    CWnd::FromHandle(main)->MoveWindow(w->rect.left, w->rect.top, x.width, modelHeight, TRUE);
  PumpPostedMessages();
  x.dirty = true;
}

// Gives every shown top-level window its X window and takes them from windows gone or hidden.
void X11Driver::Impl::Sync() {
  std::vector<HWND> shown;
  ended.erase(std::remove_if(ended.begin(), ended.end(), [](HWND h) { return !::IsWindowVisible(h); }), ended.end());
  for (HWND h : TopLevelWindows())
    if (::IsWindowVisible(h) && std::find(ended.begin(), ended.end(), h) == ended.end()) shown.push_back(h);
  for (auto it = wins.begin(); it != wins.end();) {
    if (std::find(shown.begin(), shown.end(), it->first) == shown.end()) {
      if (capture && TopOf(capture) == nullptr) capture = nullptr;
      openers.erase(it->first);
      Destroy(it->second);
      it = wins.erase(it);
    } else {
      ++it;
    }
  }
  for (HWND h : shown)
    if (!wins.count(h)) Create(h);
  for (auto& [h, x] : wins) {
    WindowData* w = Wd(h);
    // A window the program moved moves on the screen.
    if (w && h != main && (w->rect.left != x.left0 || w->rect.top != x.top0)) {
      x.left0 = w->rect.left;
      x.top0 = w->rect.top;
      if (x.frame) XMoveWindow(dpy, x.frame, x.left0 - kFrameBorder, x.top0 - kFrameBorder - kFrameCaption);
      else XMoveWindow(dpy, x.win, x.left0, x.top0);
    }
    if (w && w->text != x.title) {
      x.title = w->text;
      SetWindowName(dpy, x.win, x.title);
      if (x.frame) PaintWindowFrame(dpy, x.frame, x.width, x.height, x.title);
    }
  }
}

void X11Driver::Impl::Create(HWND h) {
  WindowData* w = Wd(h);
  if (!w) return;
  XWin x;
  x.width = std::max(1, static_cast<int>(w->rect.Width()));
  x.top = h == main && BarMenu() ? kMenuBarHeight : 0;
  x.height = std::max(1, static_cast<int>(w->rect.Height())) + (h == main ? StripHeight() : 0) + x.top;
  // A maximised main window covers the work area; a window manager is asked to keep it so
  // (_NET_WM_STATE), and without one it is made that size here.
  const bool maximised = h == main && (w->style & WS_MAXIMIZE);
  int left = w->rect.left, top = w->rect.top;
  if (maximised) {
    XRectangle area = WorkArea(dpy);
    left = area.x;
    top = area.y;
    x.width = std::max<int>(kMinMainWidth, area.width);
    x.height = std::max<int>(x.top + StripHeight() + kMinMainHeight, area.height);
  }
  int screen = DefaultScreen(dpy);
  // Without a window manager a dialog or message box gets its frame and caption from here.
  if (h != main && !(w->exStyle & WS_EX_TOOLWINDOW) && !WindowManagerRuns(dpy))
    x.frame = MakeWindowFrame(dpy, left, top, x.width, x.height, w->text);
  x.win = x.frame ? XCreateSimpleWindow(dpy, x.frame, kFrameBorder, kFrameBorder + kFrameCaption, x.width, x.height,
                                        0, BlackPixel(dpy, screen), WhitePixel(dpy, screen))
                  : XCreateSimpleWindow(dpy, RootWindow(dpy, screen), left, top, x.width, x.height, 0,
                                        BlackPixel(dpy, screen), WhitePixel(dpy, screen));
  if (maximised) {
    Atom states[] = {XInternAtom(dpy, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                     XInternAtom(dpy, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    XChangeProperty(dpy, x.win, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states), 2);
  }
  // A window above all others without a caption (a tooltip) is no window manager's to frame or focus.
  if ((w->exStyle & WS_EX_TOPMOST) && (w->style & WS_CAPTION) != WS_CAPTION) {
    XSetWindowAttributes over{};
    over.override_redirect = True;
    XChangeWindowAttributes(dpy, x.win, CWOverrideRedirect, &over);
  }
  XSelectInput(dpy, x.win,
               ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   PointerMotionMask | StructureNotifyMask | FocusChangeMask | LeaveWindowMask);
  XSetWMProtocols(dpy, x.win, &wmDelete, 1);
  // The main window can be resized (its model window follows); dialogs keep their size.
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = PMinSize | PPosition | PSize | (h == main ? 0 : PMaxSize);
  hints->x = left;
  hints->y = top;
  hints->width = x.width;
  hints->height = x.height;
  hints->min_width = h == main ? kMinMainWidth : x.width;
  hints->min_height = h == main ? x.top + StripHeight() + kMinMainHeight : x.height;
  hints->max_width = x.width;
  hints->max_height = x.height;
  XSetWMNormalHints(dpy, x.win, hints);
  XFree(hints);
  // A dialog or box belongs to the window that opened it: the window manager keeps it above that
  // one (and the program's other windows above the main one).
  if (h != main) {
    HWND from = Opener(h);
    if (auto it = wins.find(from); it != wins.end()) XSetTransientForHint(dpy, x.win, it->second.win);
  }
  x.title = w->text;
  // The main window, tool windows (toolbars) and the others (dialogs, message boxes) are told
  // apart by their class.
  const char* kind = h == main ? "main" : (w->exStyle & WS_EX_TOOLWINDOW) ? "toolbar" : "dialog";
  XClassHint cls{const_cast<char*>(kind), const_cast<char*>("KesWindow")};
  Xutf8SetWMProperties(dpy, x.win, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &cls);
  // A tool window (a toolbar, a tooltip) never takes the keyboard from the window manager: a click
  // on it leaves the keys where they were.
  if (XWMHints* input = XAllocWMHints()) {
    input->flags = InputHint;
    input->input = IsToolWindow(h) ? False : True;
    XSetWMHints(dpy, x.win, input);
    XFree(input);
  }
  SetWindowName(dpy, x.win, x.title);
  // The window's own icon, else (a main window) the application's, else the system's.
  HICON icon = CWnd::FromHandle(h)->GetIcon(TRUE);
  if (!icon && main && h != main) icon = CWnd::FromHandle(main)->GetIcon(TRUE);
  if (!icon) icon = ::LoadIcon(nullptr, IDI_APPLICATION);
  SetWindowOwner(dpy, x.win, icon);
  if (im)
    x.ic = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, x.win, XNFocusWindow,
                     x.win, nullptr);
  if (x.ic) {
    // The events the input method needs to see as well.
    long filter = 0;
    if (!XGetICValues(x.ic, XNFilterEvents, &filter, nullptr) && filter) {
      XWindowAttributes wa{};
      XGetWindowAttributes(dpy, x.win, &wa);
      XSelectInput(dpy, x.win, wa.your_event_mask | filter);
    }
  }
  x.xs = cairo_xlib_surface_create(dpy, x.win, DefaultVisual(dpy, screen), x.width, x.height);
  x.left0 = w->rect.left;
  x.top0 = w->rect.top;
  if (x.frame) XMapRaised(dpy, x.frame);
  XMapRaised(dpy, x.win);
  wins[h] = x;
  if (h == main) {
    // The model window takes the rows the X window has below the menu bar (and above the
    // command line): the frame lays its bars out again for that size.
    int modelHeight = std::max(kMinMainHeight, x.height - x.top - StripHeight());
    if (x.width != w->rect.Width() || modelHeight != w->rect.Height()) {
      CWnd::FromHandle(main)->MoveWindow(w->rect.left, w->rect.top, x.width, modelHeight, TRUE);
      PumpPostedMessages();
    }
    FollowMain();
  }
}

void X11Driver::Impl::Paint(HWND h, XWin& x) {
  PaintInvalid(h);
  WindowData* w = Wd(h);
  if (!w) return;
  if (!x.back || cairo_image_surface_get_width(x.back) != x.width || cairo_image_surface_get_height(x.back) != x.height) {
    if (x.back) cairo_surface_destroy(x.back);
    x.back = cairo_image_surface_create(CAIRO_FORMAT_RGB24, x.width, x.height);
  }
  cairo_t* cr = cairo_create(x.back);
  Compose(cr, h, 0, x.top);
  if (h == main && strip) DrawStrip(cr, x.top + static_cast<int>(w->rect.Height()), x.width);
  if (x.top > 0) DrawMenuBar(cr, x.width);
  cairo_destroy(cr);
  cairo_surface_flush(x.back);
  cairo_t* xc = cairo_create(x.xs);
  cairo_set_source_surface(xc, x.back, 0, 0);
  cairo_paint(xc);
  cairo_destroy(xc);
  cairo_surface_flush(x.xs);
  x.dirty = false;
}

HWND X11Driver::Impl::ModelWindowOf(Window win) const {
  for (const auto& [h, x] : wins)
    if (x.win == win) return h;
  return nullptr;
}

bool X11Driver::Impl::IsModeless(HWND h) const {
  if (!h || h == main || IsToolWindow(h)) return false;
  for (DialogAccess* d : ModelessDialogs())
    if (d && d->Window() == h) return true;
  return false;
}

bool X11Driver::Impl::IsToolWindow(HWND h) const {
  WindowData* w = Wd(h);
  return w && h != main && (w->exStyle & WS_EX_TOOLWINDOW);
}

// The window a new top-level window belongs to: the one that had the keyboard when a modal run
// began (a box raised from a dialog belongs to that dialog), else the one the program named as
// its owner, else the main window.
HWND X11Driver::Impl::Opener(HWND h) {
  if (auto it = openers.find(h); it != openers.end() && it->second != h && wins.count(it->second)) return it->second;
  if (WindowData* w = Wd(h); w && w->owner) {
    HWND top = TopOf(w->owner);
    if (top && top != h && wins.count(top) && !IsToolWindow(top)) return top;
  }
  return main;
}

// Gives the keyboard to a shown window.
void X11Driver::Impl::TakeFocus(Window win) {
  XWindowAttributes a{};
  if (XGetWindowAttributes(dpy, win, &a) && a.map_state == IsViewable) XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
}

// After a modal dialog: the keyboard goes back to the window of ours that had it before (the
// main window when none had it), unless it has moved elsewhere since.
void X11Driver::Impl::GiveFocusBack(Window before, HWND dialog) {
  Window now = 0;
  int revert = 0;
  XGetInputFocus(dpy, &now, &revert);
  auto own = wins.find(dialog);
  if (own != wins.end() && now != own->second.win && now != PointerRoot && now != None && now != DefaultRootWindow(dpy))
    return;
  Window back = 0;
  if (modal)  // the dialog below, which takes the input now
    if (auto it = wins.find(modal->Window()); it != wins.end()) back = it->second.win;
  // A tool window had it only by a click on it: the keys go to the main window instead.
  for (auto& [h, x] : wins)
    if (!back && x.win == before && h != dialog && !IsToolWindow(h)) back = before;
  if (!back && main && wins.count(main)) back = wins[main].win;
  if (back) TakeFocus(back);
}

}  // namespace kes::ui
