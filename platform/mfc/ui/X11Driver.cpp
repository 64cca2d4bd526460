// The desktop driver on X11 with cairo's Xlib surface.
#include "platform/mfc/ui/X11Driver.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/mfc/ui/Clipboard.h"
#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/DialogKeys.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/DesktopDialogs.h"
#include "platform/mfc/ui/DocView.h"
#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/Gdi.h"
#include "platform/mfc/ui/Icon.h"
#include "platform/mfc/ui/Menu.h"
#include "platform/mfc/ui/Mouse.h"
#include "platform/mfc/ui/SystemIcons.h"
#include "platform/mfc/ui/TextEditModel.h"
#include "platform/mfc/ui/ToolBar.h"
#include "platform/mfc/ui/ToolTip.h"
#include "platform/mfc/ui/WindowData.h"
#include "platform/mfc/ui/Wnd.h"
// The X headers come last: their macros (None, Status, Bool ...) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include "platform/mfc/ui/XEvents.h"
#include "platform/mfc/ui/XSelections.h"
#include "platform/mfc/ui/XWindowFrame.h"
#include "platform/mfc/ui/XWindowManager.h"
#include "platform/win/codec.h"

namespace kes::ui {
namespace {
constexpr int kStripLines = 5;     // output lines shown above the prompt
constexpr int kLineHeight = 18;    // pixels a command-line line
constexpr int kStripHeight = (kStripLines + 1) * kLineHeight + 6;
constexpr size_t kKeptLines = 200;
constexpr int kMenuBarHeight = X11Driver::kMenuBarHeight;
constexpr int kTitlePad = 8;        // room either side of a menu bar title
constexpr int kMinMainWidth = 200, kMinMainHeight = 100;  // the main window's model window at least

using Clock = std::chrono::steady_clock;

// The X side of one top-level model window.
struct XWin {
  Window win = 0;
  Window frame = 0;  // the frame drawn round it when no window manager frames it (0: none)
  XIC ic = nullptr;
  cairo_surface_t* xs = nullptr;    // the X window
  cairo_surface_t* back = nullptr;  // the picture composed before it goes to the X window
  int width = 0, height = 0;        // of the X window
  int top = 0;                      // rows above the model window (the menu bar)
  int left0 = 0, top0 = 0;          // the model window's place when last put on the screen
  std::string title;
  bool dirty = true;
};

bool NeedsPaint(HWND h) {
  WindowData* w = Wd(h);
  if (!w || !(w->style & WS_VISIBLE)) return false;
  if (w->invalid || !w->surface) return true;
  for (HWND c : w->children)
    if (NeedsPaint(c)) return true;
  return false;
}

// Offset of a window's client area inside its top-level window's picture.
POINT OffsetInTop(HWND h) {
  HWND top = h;
  for (WindowData* w = Wd(h); w && w->parent; w = Wd(w->parent)) top = w->parent;
  WindowData* tw = Wd(top);
  CPoint o = ClientOriginOnScreen(h);
  return tw ? POINT{o.x - tw->rect.left, o.y - tw->rect.top} : POINT{o.x, o.y};
}

HWND TopOf(HWND h) {
  WindowData* w = Wd(h);
  while (w && w->parent) w = Wd(w->parent);
  return w ? w->hwnd : nullptr;
}

bool IsDown(UINT m) { return m == WM_LBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_RBUTTONDOWN ||
                             m == WM_LBUTTONDBLCLK || m == WM_MBUTTONDBLCLK || m == WM_RBUTTONDBLCLK; }
bool IsUp(UINT m) { return m == WM_LBUTTONUP || m == WM_MBUTTONUP || m == WM_RBUTTONUP; }

X11Driver* g_current = nullptr;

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

ResolvedFont StripFont() {
  LOGFONT lf{};
  lf.lfHeight = -13;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "DejaVu Sans Mono");
  return ResolveFont(lf);
}

ResolvedFont MenuFont() {
  LOGFONT lf{};
  lf.lfHeight = -12;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "DejaVu Sans");
  return ResolveFont(lf);
}

// A pop-up menu open on the screen.
struct XPopup {
  HMENU menu = nullptr;
  Window win = 0;
  cairo_surface_t* xs = nullptr;
  int width = 0, height = 0;
  std::vector<RECT> rects;  // the items by position
  int selected = -1;
  int openItem = -1;        // the item whose sub-menu is open
  bool dirty = true;
};

// A window another client destroyed under us is no reason to end the program.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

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

// The display named by $DISPLAY. A server that starts over when its last client leaves drops
// connections for a moment while it does; a refused connection is tried again for a short while
// before the program gives up the display.
Display* OpenDisplay() {
  if (!X11Driver::DisplayNamed()) return nullptr;
  constexpr int kTries = 40, kPauseUs = 50000;
  for (int i = 0; i < kTries; ++i) {
    if (Display* dpy = XOpenDisplay(nullptr)) return dpy;
    usleep(kPauseUs);
  }
  return nullptr;
}
}  // namespace

struct X11Driver::Impl {
  X11Driver* self = nullptr;
  Display* dpy = nullptr;
  XIM im = nullptr;
  std::unique_ptr<XSelections> selections;  // the clipboard on the display
  Atom wmDelete = 0, wmProtocols = 0;
  std::map<HWND, XWin> wins;
  HWND main = nullptr;
  std::ostream* echo = nullptr;
  std::deque<Input> inputs;
  std::string lastPrompt;    // the prompt of the last NextInput
  std::string spaceEnters;   // the end of the prompts at which Space on an empty line is Enter
  bool afterMotion = false;  // it handed out cursor motion
  // The command line.
  std::string prompt, partial;
  TextEditModel typed;     // the text being typed, edited as an edit field is
  bool lineSelecting = false;  // the left button went down on the typed text and is held
  size_t keyInput = 0;         // the inputs' count after the key input of the event in hand (0: none)
  std::vector<std::string> lines;
  std::vector<std::string> history;
  size_t historyPos = 0;
  bool strip = true;  // the command line is shown below the main window
  // Mouse.
  ClickMemory clicks;
  HWND capture = nullptr;  // the window that took the button press
  HWND pressed = nullptr;  // the control the left button went down on
  bool shift = false;      // a Shift key is down
  // Clock and ends.
  Clock::time_point last = Clock::now(), start = Clock::now();
  uint32_t deadline = 0;
  bool closed = false;
  DialogAccess* modal = nullptr;
  // Modal dialogs whose run has ended: off the screen at once, though the model destroys them
  // only after the run returns.
  std::vector<HWND> ended;
  // Menus and toolbars.
  std::function<HMENU()> barMenu;
  std::function<void(UINT)> choose;
  std::vector<std::pair<int, int>> titles;  // left and right of each menu bar title
  std::vector<XPopup> popups;               // open pop-up menus, outermost first
  int openTitle = -1;                       // the title whose pop-up is open
  HWND toolbarDown = nullptr;               // the toolbar and button the left button went down on
  UINT toolbarButton = 0;
  // The toolbar button under the pointer: its fly-by text is on the status line, and its tooltip
  // shows near the pointer once it has rested there for the tooltip delay.
  struct Hover {
    HWND bar = nullptr;
    UINT id = 0;
    Clock::time_point since;
    int rootX = 0, rootY = 0;
    bool tipDone = false;  // shown, or not to be shown again for this button (a press)
  } hover;
  Window tip = 0;
  int lastRootX = 0, lastRootY = 0;  // the pointer on the screen at the last motion

  bool Expired() const {
    return deadline != 0 &&
           std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count() >= deadline;
  }
  void CatchUpClock() {
    auto now = Clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
    if (ms <= 0) return;
    last = now;
    AdvanceClock(static_cast<uint32_t>(ms));
  }
  void Destroy(XWin& x) {
    if (x.back) cairo_surface_destroy(x.back);
    if (x.xs) cairo_surface_destroy(x.xs);
    if (x.ic) XDestroyIC(x.ic);
    if (x.win) XDestroyWindow(dpy, x.win);
    if (x.frame) XDestroyWindow(dpy, x.frame);
    x = XWin{};
  }
  // Rows of the command line below the main window's model window (none when the program has
  // a command-line window of its own).
  int StripHeight() const { return strip ? kStripHeight : 0; }
  void StripDirty() {
    if (auto it = wins.find(main); it != wins.end()) it->second.dirty = true;
  }
  void AddOutput(const std::string& text) {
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
  void Settle();
  void Sync();
  void Create(HWND h);
  void Paint(HWND h, XWin& x);
  void DrawStrip(cairo_t* cr, int top, int width);
  void Handle(XEvent& ev);
  void Mouse(HWND top, const WindowMessage& m);
  void Key(HWND top, const WindowMessage& m);
  void CommandLineChar(UINT ch);
  void CommandLineKey(UINT vk);
  void CommandLineMouse(const WindowMessage& m);
  int CommandLinePositionAt(int x);
  HMENU BarMenu();
  void DrawMenuBar(cairo_t* cr, int width);
  void Choose(UINT id);
  void Command(UINT id);
  void ClickMenuBar(int x);
  void OpenPopup(HMENU menu, int rootX, int rootY, const std::string& name);
  void PaintPopup(XPopup& p);
  void ClosePopups(size_t from = 0);
  void MenuSelect(HMENU menu, int item);
  void Resize(XWin& x, int width, int height);
  void PopupEvent(size_t index, XEvent& ev);
  bool ToolbarMouse(HWND target, UINT message, POINT pt);
  void HoverOver(HWND target, POINT pt);
  void ShowTip();
  void HideTip();
  void FollowMain();
  // Gives the keyboard to a shown window.
  void TakeFocus(Window win) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(dpy, win, &a) && a.map_state == IsViewable) XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
  }
  // After a modal dialog: the keyboard goes back to the window of ours that had it before (the
  // main window when none had it), unless it has moved elsewhere since.
  void GiveFocusBack(Window before, HWND dialog) {
    Window now = 0;
    int revert = 0;
    XGetInputFocus(dpy, &now, &revert);
    auto own = wins.find(dialog);
    if (own != wins.end() && now != own->second.win && now != PointerRoot && now != None && now != DefaultRootWindow(dpy))
      return;
    Window back = 0;
    if (modal)  // the dialog below, which takes the input now
      if (auto it = wins.find(modal->Window()); it != wins.end()) back = it->second.win;
    for (auto& [h, x] : wins)
      if (!back && x.win == before && h != dialog) back = before;
    if (!back && main && wins.count(main)) back = wins[main].win;
    if (back) TakeFocus(back);
  }
};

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

// The left button on a toolbar: a click on a button (down and up on the same one) runs its
// command; elsewhere the bar takes the press as usual. True when the message was taken here.
// The command of the toolbar button at pt of the bar, 0 for none.
static UINT ButtonAt(CToolBar* bar, POINT pt) {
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

// Gives every shown top-level window its X window and takes them from windows gone or hidden.
void X11Driver::Impl::Sync() {
  std::vector<HWND> shown;
  ended.erase(std::remove_if(ended.begin(), ended.end(), [](HWND h) { return !::IsWindowVisible(h); }), ended.end());
  for (HWND h : TopLevelWindows())
    if (::IsWindowVisible(h) && std::find(ended.begin(), ended.end(), h) == ended.end()) shown.push_back(h);
  for (auto it = wins.begin(); it != wins.end();) {
    if (std::find(shown.begin(), shown.end(), it->first) == shown.end()) {
      if (capture && TopOf(capture) == nullptr) capture = nullptr;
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
  if (h != main && main && wins.count(main)) XSetTransientForHint(dpy, x.win, wins[main].win);
  x.title = w->text;
  // The main window, tool windows (toolbars) and the others (dialogs, message boxes) are told
  // apart by their class.
  const char* kind = h == main ? "main" : (w->exStyle & WS_EX_TOOLWINDOW) ? "toolbar" : "dialog";
  XClassHint cls{const_cast<char*>(kind), const_cast<char*>("KesWindow")};
  Xutf8SetWMProperties(dpy, x.win, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &cls);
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
  // Keys the command line does not use (F3 and the like) go to the main window.
  if (vk >= VK_F1 && vk <= VK_F12) {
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
    typed.KeyDown(vk, (GetKeyState(VK_SHIFT) & 0x8000) != 0, (GetKeyState(VK_CONTROL) & 0x8000) != 0);
  }
  StripDirty();
}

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

// What GetKeyState tells of Shift, Ctrl and Alt follows the keyboard (the state an X event
// carries is the one before it; a modifier key's own press or release changes it).
static void FollowModifiers(const XEvent& ev, KeySym sym) {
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
  // it, and keys would go to the window under the pointer.
  if (ev.type == MapNotify && modal && top == modal->Window()) TakeFocus(x.win);
  // Moved or resized (a resize may have put the model window back where it was made).
  if (ev.type == ConfigureNotify && top == main) FollowMain();
}

X11Driver::X11Driver(std::ostream* echo) : d_(std::make_unique<Impl>()) {
  d_->self = this;
  d_->echo = echo;
  d_->dpy = OpenDisplay();
  if (!d_->dpy) return;
  XSetErrorHandler(IgnoreXError);
  d_->wmDelete = XInternAtom(d_->dpy, "WM_DELETE_WINDOW", False);
  // The input method gives composed and foreign text (Chinese) as UTF-8. It works in the
  // user's character set: a program still in the "C" character set takes the environment's
  // (LC_CTYPE only; numbers keep their format).
  if (const char* ctype = std::setlocale(LC_CTYPE, nullptr); ctype && std::string(ctype) == "C") {
    if (!std::setlocale(LC_CTYPE, "") || !XSupportsLocale()) std::setlocale(LC_CTYPE, "C");
  }
  if (XSetLocaleModifiers("")) d_->im = XOpenIM(d_->dpy, nullptr, nullptr, nullptr);
  d_->selections = std::make_unique<XSelections>(d_->dpy);
  SetClipboardBackend(d_->selections.get());
  g_current = this;
}

X11Driver::~X11Driver() {
  if (g_current == this) g_current = nullptr;
  if (!d_->dpy) return;
  d_->ClosePopups();
  d_->HideTip();
  for (auto& [h, x] : d_->wins) d_->Destroy(x);
  d_->wins.clear();
  if (d_->im) XCloseIM(d_->im);
  d_->selections.reset();
  XCloseDisplay(d_->dpy);
}

bool X11Driver::Ok() const { return d_->dpy != nullptr; }

bool X11Driver::DisplayNamed() {
  const char* name = std::getenv("DISPLAY");
  return name && *name;
}

X11Driver* CurrentX11Driver() { return g_current && &Driver() == g_current ? g_current : nullptr; }

void X11Driver::SetMainWindow(HWND hwnd) {
  // A window shown before it became the main one is made again with the command line.
  for (HWND h : {d_->main, hwnd})
    if (auto it = d_->wins.find(h); h && it != d_->wins.end()) {
      d_->Destroy(it->second);
      d_->wins.erase(it);
    }
  d_->main = hwnd;
}
void X11Driver::SetMenuBar(std::function<HMENU()> menu, std::function<void(UINT)> choose) {
  d_->barMenu = std::move(menu);
  d_->choose = std::move(choose);
  if (auto it = d_->wins.find(d_->main); it != d_->wins.end()) {  // made again with its bar
    d_->Destroy(it->second);
    d_->wins.erase(it);
  }
}
void X11Driver::ShowCommandLine(bool on) {
  d_->strip = on;
  if (auto it = d_->wins.find(d_->main); it != d_->wins.end()) {  // made again with or without it
    d_->Destroy(it->second);
    d_->wins.erase(it);
  }
}
void X11Driver::Submit(const Input& input) { d_->inputs.push_back(input); }
void X11Driver::SubmitMotion(const Input& input) {
  auto isMove = [](const Input& in) { return in.kind == InputKind::Mouse && in.mouse == MouseAction::Move; };
  if (!d_->inputs.empty() && isMove(d_->inputs.back())) d_->inputs.back() = input;
  else d_->inputs.push_back(input);
}
void X11Driver::SetDeadline(uint32_t ms) {
  d_->deadline = ms;
  d_->start = Clock::now();
}

bool X11Driver::FitToWorkArea(HWND hwnd, int margin, int reserveRight, int& width, int& height) {
  if (!d_->dpy) return false;
  Pump(0);  // the window is on the display
  auto it = d_->wins.find(hwnd);
  if (it == d_->wins.end()) return false;
  Display* dpy = d_->dpy;
  const Window win = it->second.win;
  // A window manager that says it tells frames tells this one once it has taken the window in:
  // waited for (on a busy machine it may take the manager a few seconds; the wait ends as soon as
  // it is told, or when the window was closed meanwhile).
  long frame[4] = {0, 0, 0, 0};
  if (WindowManagerTellsFrames(dpy)) {
    const auto end = Clock::now() + std::chrono::seconds(8);
    while (!FrameExtents(dpy, win, frame) && Clock::now() < end) {
      Pump(20);
      if (d_->wins.find(hwnd) == d_->wins.end()) return false;
    }
  }
  const XRectangle area = WorkArea(dpy);
  width = std::max(320, area.width - 2 * margin - reserveRight - static_cast<int>(frame[0] + frame[1]));
  height = std::max(200, area.height - 2 * margin - static_cast<int>(frame[2] + frame[3]));
  // The position asked for is the frame's outer corner (the window's own without a frame).
  XMoveResizeWindow(dpy, win, area.x + margin, area.y + margin, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
  XSync(dpy, False);
  return true;
}

unsigned long X11Driver::XWindowOf(HWND hwnd) const {
  auto it = d_->wins.find(hwnd);
  return it == d_->wins.end() ? 0 : it->second.win;
}

void X11Driver::SetSpaceEntersAt(const std::string& promptEnd) { d_->spaceEnters = promptEnd; }

RECT X11Driver::DesktopWorkArea() const {
  if (!d_->dpy) return RECT{0, 0, 0, 0};
  const XRectangle a = WorkArea(d_->dpy);
  return RECT{a.x, a.y, a.x + a.width, a.y + a.height};
}

RECT X11Driver::FrameOf(HWND hwnd) const {
  long f[4] = {0, 0, 0, 0};
  auto it = d_->wins.find(hwnd);
  if (d_->dpy && it != d_->wins.end()) FrameExtents(d_->dpy, it->second.win, f);
  return RECT{static_cast<LONG>(f[0]), static_cast<LONG>(f[2]), static_cast<LONG>(f[1]), static_cast<LONG>(f[3])};
}

// Runs what is due and posted, then brings the X windows up to date with the model.
void X11Driver::Impl::Settle() {
  CatchUpClock();
  PumpPostedMessages();
  // The tooltip of a button the pointer has rested on; none while a menu or dialog is up.
  if (hover.id && !hover.tipDone && popups.empty() && !modal && hover.bar && ::IsWindow(hover.bar) &&
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - hover.since).count() >= kTooltipDelayMs)
    ShowTip();
  if (hover.bar && !::IsWindow(hover.bar)) {
    HideTip();
    hover = Hover{};
  }
  // Idle: the main frame's toolbars follow their commands' states.
  if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(main)); frame && !closed) {
    frame->OnIdleUpdateCmdUI();
    PumpPostedMessages();
  }
  Sync();
  for (auto& [h, x] : wins)
    if (x.dirty || NeedsPaint(h)) Paint(h, x);
  for (XPopup& p : popups)
    if (p.dirty) PaintPopup(p);
  // Wait until the server has done it all: other clients (the user's tools) must not find a
  // window that is already gone here, nor miss one that is already shown.
  XSync(dpy, False);
}

void X11Driver::Pump(int waitMs) {
  if (!d_->dpy) return;
  d_->Settle();
  if (XPending(d_->dpy) == 0 && waitMs > 0) {
    pollfd p{ConnectionNumber(d_->dpy), POLLIN, 0};
    poll(&p, 1, waitMs);
  }
  while (XPending(d_->dpy) > 0) {
    XEvent ev;
    XNextEvent(d_->dpy, &ev);
    if (XFilterEvent(&ev, 0)) continue;
    d_->Handle(ev);
    d_->Sync();  // a click may have closed or opened a window
    // What the event opened or closed reaches the server before the next event is taken (Xlib
    // sends its requests only once the queue is empty): a user's next click lands on the
    // screen as this one left it, even while more events wait here.
    XFlush(d_->dpy);
  }
  d_->Settle();
}

Input X11Driver::NextInput(const std::string& prompt) {
  if (!d_->dpy) return {InputKind::End, {}};
  // After cursor motion the same prompt is asked again: it is shown once.
  if (!(d_->afterMotion && prompt == d_->lastPrompt)) {
    d_->AddOutput(prompt);
    if (d_->echo) *d_->echo << prompt << std::flush;
  }
  d_->afterMotion = false;
  d_->lastPrompt = prompt;
  // What was typed ahead (while the program was busy) stays: it belongs to this prompt.
  for (;;) {
    if (!d_->inputs.empty()) {
      Input in = d_->inputs.front();
      d_->inputs.pop_front();
      if (in.kind == InputKind::Mouse) {  // motion shows nothing on the command line
        d_->afterMotion = true;
        return in;
      }
      // The answer shows after its prompt (a pick as if typed).
      std::string shown = in.kind == InputKind::Text ? in.text + "\n"
                          : in.kind == InputKind::Key ? ""
                          : in.kind != InputKind::Esc ? "\n"
                          : ProgramMarksCancel() ? ""
                                                       : "*Cancel*\n";
      d_->AddOutput(shown);
      if (d_->echo) *d_->echo << shown << std::flush;
      return in;
    }
    if (d_->closed || d_->Expired()) {
      d_->AddOutput("\n");
      return {InputKind::End, {}};
    }
    Pump(50);
  }
}

void X11Driver::RunDialog(DialogAccess& dialog) {
  DialogAccess* outer = d_->modal;
  d_->modal = &dialog;
  // The window that has the keyboard now gets it back when the dialog closes.
  Window before = 0;
  int revert = 0;
  if (d_->dpy) XGetInputFocus(d_->dpy, &before, &revert);
  // A dialog already on the screen takes the keyboard now; one still to come when it is shown.
  if (auto it = d_->wins.find(dialog.Window()); d_->dpy && it != d_->wins.end()) d_->TakeFocus(it->second.win);
  // A dialog opened by a click (a row of a list) takes the mouse from the window pressed: the
  // release goes to a window that takes no input now, and the next press must not follow it.
  d_->capture = nullptr;
  d_->pressed = nullptr;
  while (dialog.IsOpen()) {
    if (!d_->dpy || d_->closed || d_->Expired()) {
      std::string why;
      if (!dialog.Click(IDCANCEL, &why) || dialog.IsOpen()) dialog.ForceEnd(IDCANCEL);
      break;
    }
    Pump(50);
  }
  d_->modal = outer;
  d_->capture = nullptr;
  d_->pressed = nullptr;
  if (d_->dpy) d_->GiveFocusBack(before, dialog.Window());
  if (HWND own = dialog.Window(); own && ::IsWindow(own)) d_->ended.push_back(own);
  if (d_->dpy) Pump(0);
}

int X11Driver::ShowMessageBox(const MessageBoxRequest& r) {
  if (!d_->dpy || d_->closed || d_->Expired()) return DefaultMessageBoxResult(r.type);
  std::string caption = r.caption;
  if (caption.empty())
    if (WindowData* w = Wd(d_->main)) caption = w->text;
  if (d_->echo) *d_->echo << "\n" << (caption.empty() ? "" : caption + ": ") << r.text << "\n" << std::flush;
  return RunMessageBoxWindow(r, caption);
}

bool X11Driver::ShowFileDialog(const FileDialogRequest& r, std::string& path) {
  if (!d_->dpy || d_->closed || d_->Expired()) return false;
  return RunFileDialogWindow(r, path);
}

void X11Driver::Print(const std::string& text) {
  d_->AddOutput(text);
  if (d_->echo) *d_->echo << text << std::flush;
}

}  // namespace kes::ui
