// The desktop driver on X11 with cairo's Xlib surface.
// This source holds the driver's face and its pump; X11DriverImpl.h names the parts it is made of.
#include "platform/mfc/ui/X11Driver.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/mfc/ui/Clipboard.h"
#include "platform/mfc/ui/DesktopDialogs.h"
#include "platform/mfc/ui/DocView.h"
#include "platform/mfc/ui/WindowData.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/X11DriverImpl.h"
// The X headers come last: their macros (None, Status, Bool ...) would clash with names above.
#include <X11/Xlib.h>

#include "platform/mfc/ui/XWindowManager.h"

namespace kes::ui {
using namespace x11;
namespace {
X11Driver* g_current = nullptr;

// A window another client destroyed under us is no reason to end the program.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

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
    // The timers' clock stands at the moment the event is handled: a timer it starts (a tooltip's
    // delay) counts from then, not from the last time the pump looked, which on a busy machine
    // may be long before.
    d_->CatchUpClock();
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
  // The dialog belongs to the dialog below it, else to the window of ours that had the keyboard
  // (a toolbar only forwards the click: the main window).
  if (HWND own = dialog.Window()) {
    HWND from = outer ? outer->Window() : d_->ModelWindowOf(before);
    if (from && d_->IsToolWindow(from)) from = d_->main;
    if (from && from != own) d_->openers[own] = from;
  }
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
