// The desktop driver's state and the parts it is made of, shared by its sources: the X windows of
// the model's top-level windows (X11Windows.cpp), the menu bar, pop-up menus and toolbar buttons
// (X11Bars.cpp), the command line (X11CommandLine.cpp), the routing of X events to the model
// (X11Input.cpp) and the pump with the driver's face (X11Driver.cpp). Only those sources include
// this (it pulls in the X headers).
#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/ui/TextEditModel.h"
#include "platform/mfc/ui/X11Driver.h"
#include "platform/mfc/ui/winuser.h"
// The X headers come last: their macros (None, Status, Bool ...) would clash with names above.
#include <X11/Xlib.h>
#include <cairo.h>

#include "platform/mfc/ui/XEvents.h"
#include "platform/mfc/ui/XSelections.h"

namespace kes::ui {
namespace x11 {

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

// Whether a shown window or one of its children waits to be painted.
bool NeedsPaint(HWND h);
// The top-level window a window lies in.
HWND TopOf(HWND h);
// The part of the screen that windows may cover: the root's _NET_WORKAREA (of the first desktop)
// where a window manager or panel has set it, else the whole screen.
XRectangle WorkArea(Display* dpy);
// The frame a window manager has put round the window (left, right, top, bottom in
// _NET_FRAME_EXTENTS); false while it has told none.
bool FrameExtents(Display* dpy, Window win, long extents[4]);

}  // namespace x11

struct X11Driver::Impl {
  using Clock = x11::Clock;
  using XWin = x11::XWin;
  using XPopup = x11::XPopup;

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
  // The key in hand at a modeless dialog: the program took it, or sent it to the main window.
  bool keyTaken = false, keyToMain = false;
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
  // The window of ours that had the keyboard when a modal dialog's run began, by the dialog: it
  // opened the dialog.
  std::map<HWND, HWND> openers;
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
  // Rows of the command line below the main window's model window (none when the program has
  // a command-line window of its own).
  int StripHeight() const { return strip ? x11::kStripHeight : 0; }
  void StripDirty() {
    if (auto it = wins.find(main); it != wins.end()) it->second.dirty = true;
  }

  // The pump (X11Driver.cpp).
  void Settle();
  // The X windows (X11Windows.cpp).
  void Sync();
  void Create(HWND h);
  void Destroy(XWin& x);
  void Paint(HWND h, XWin& x);
  void Resize(XWin& x, int width, int height);
  void FollowMain();
  void TakeFocus(Window win);
  bool IsToolWindow(HWND h) const;
  HWND Opener(HWND h);
  // Whether the window is an open modeless dialog's.
  bool IsModeless(HWND h) const;
  // Our model window whose X window is this one (nullptr: none).
  HWND ModelWindowOf(Window win) const;
  void GiveFocusBack(Window before, HWND dialog);
  // The command line (X11CommandLine.cpp).
  void AddOutput(const std::string& text);
  void DrawStrip(cairo_t* cr, int top, int width);
  void CommandLineChar(UINT ch);
  void CommandLineKey(UINT vk);
  void CommandLineMouse(const WindowMessage& m);
  int CommandLinePositionAt(int x);
  // Events to the model's windows (X11Input.cpp).
  void Handle(XEvent& ev);
  void Mouse(HWND top, const WindowMessage& m);
  void Key(HWND top, const WindowMessage& m);
  // The menu bar, pop-up menus and toolbar buttons (X11Bars.cpp).
  HMENU BarMenu();
  void DrawMenuBar(cairo_t* cr, int width);
  void Choose(UINT id);
  void Command(UINT id);
  void ClickMenuBar(int x);
  void OpenPopup(HMENU menu, int rootX, int rootY, const std::string& name);
  void PaintPopup(XPopup& p);
  void ClosePopups(size_t from = 0);
  void MenuSelect(HMENU menu, int item);
  void PopupEvent(size_t index, XEvent& ev);
  bool ToolbarMouse(HWND target, UINT message, POINT pt);
  void HoverOver(HWND target, POINT pt);
  void ShowTip();
  void HideTip();
};

}  // namespace kes::ui
