// The desktop driver: the window model on an X display. Every shown top-level window of the
// model (the main window, dialogs, modal and modeless) is an X window painted through the
// window renderer; X events reach the windows as the model's messages. The main window carries
// the command line beneath it: the last lines of output, the prompt and the text being typed,
// and a menu bar above it. Message boxes and file dialogs are dialog windows of their own.
// Timers run on the real clock.
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include "platform/mfc/ui/UiDriver.h"
#include "platform/mfc/ui/winuser.h"

namespace kes::ui {

class X11Driver : public UiDriver {
 public:
  // Rows of the main window's menu bar, above the model window.
  static constexpr int kMenuBarHeight = 20;
  // How long the pointer rests on a toolbar button before its tooltip shows.
  static constexpr int kTooltipDelayMs = 500;
  // Opens the display named by $DISPLAY; Ok() tells whether it opened. Output is also
  // written to echo when given.
  explicit X11Driver(std::ostream* echo = nullptr);
  ~X11Driver() override;
  X11Driver(const X11Driver&) = delete;
  X11Driver& operator=(const X11Driver&) = delete;
  bool Ok() const;
  // Whether $DISPLAY names a display. A program opens it once, by making the driver: a probe
  // that opened and closed it first could make a server that starts over with its last client
  // drop the driver's own connection.
  static bool DisplayNamed();

  Input NextInput(const std::string& prompt) override;
  void RunDialog(DialogAccess& dialog) override;
  int ShowMessageBox(const MessageBoxRequest& request) override;
  bool ShowFileDialog(const FileDialogRequest& request, std::string& path) override;
  void Print(const std::string& text) override;

  // The window that carries the command line (the program's main window).
  void SetMainWindow(HWND hwnd);
  // The menu bar over the main window: menu gives the menu as it is now (asked whenever the
  // bar is drawn or clicked), choose runs a chosen item's command id. Without one, a main
  // window that is a frame with a menu shows that menu, and a chosen item or a clicked toolbar
  // button is the command's input (programs taking view events) or a WM_COMMAND to the frame.
  void SetMenuBar(std::function<HMENU()> menu, std::function<void(UINT id)> choose);
  // Whether the command line shows below the main window (it does unless turned off). A program
  // with a command-line window of its own turns it off: keys pressed at the main window then
  // reach the program as key presses (Input::Key), which its windows route as they do on their own.
  void ShowCommandLine(bool on);
  // At a prompt that ends with promptEnd, Space with nothing typed is Enter ("" : never).
  void SetSpaceEntersAt(const std::string& promptEnd);
  // Input a window makes of what the user did (a pick in a view); the next NextInput hands
  // it out.
  void Submit(const Input& input);
  // Cursor motion for the next NextInput: it takes the place of motion not yet handed out.
  void SubmitMotion(const Input& input);
  // Handles what the display has waiting and repaints; waits at most waitMs for an event.
  void Pump(int waitMs);
  // Moves and sizes a shown top-level window so that it lies, with the frame a window manager
  // puts round it (_NET_FRAME_EXTENTS), inside the work area (_NET_WORKAREA, else the screen)
  // less `margin` at each edge and `reserveRight` more at the right. Gives the window's own new
  // size (the frame not counted); false when the window is not on the display.
  bool FitToWorkArea(HWND hwnd, int margin, int reserveRight, int& width, int& height);
  // The X window of a model window (0 while it has none), for tests.
  unsigned long XWindowOf(HWND hwnd) const;
  // The part of the screen windows may cover (_NET_WORKAREA, else the screen), in screen pixels;
  // empty without a display.
  RECT DesktopWorkArea() const;
  // The frame a window manager has put round a shown top-level window (left, top, right and
  // bottom widths in the rectangle's fields); all 0 without one or before the manager told it.
  RECT FrameOf(HWND hwnd) const;
  // After this much real time every wait gives up: input ends and an open dialog is cancelled
  // (a safety net for unattended runs; 0: never).
  void SetDeadline(uint32_t ms);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The desktop driver that is current, or nullptr when another driver is.
X11Driver* CurrentX11Driver();

}  // namespace kes::ui
