// Translation of X events into the window model's messages, kept apart from the display so it
// can be checked without one. Only the desktop driver and its tests include this (it pulls in
// the X headers).
#pragma once
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

#include "platform/mfc/ui/winuser.h"

namespace kes::ui {

struct WindowMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// The last button press, to tell a double click from two clicks.
struct ClickMemory {
  unsigned button = 0;
  Time time = 0;
  int x = 0, y = 0;
};
constexpr Time kDoubleClickMs = 500;
constexpr int kDoubleClickPixels = 4;

// The virtual-key code of a key symbol (0 for a key the model has no code for).
unsigned VirtualKeyOf(KeySym sym);
// MK_* flags of an X modifier and button state.
WPARAM MouseKeysOf(unsigned state);

// The messages for one X event of a window (coordinates relative to the X window). Key events
// take their key symbol and the text the input method made of them; wmDelete is the atom of
// the window manager's close request. Events the model has no message for give none.
std::vector<WindowMessage> TranslateXEvent(const XEvent& ev, ClickMemory& clicks, Atom wmDelete = 0,
                                           KeySym sym = NoSymbol, const std::string& text = {});

}  // namespace kes::ui
