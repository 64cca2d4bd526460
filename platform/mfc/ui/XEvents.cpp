// X events to window messages: buttons, double clicks, wheel, motion, keys and characters,
// focus, size, exposure and the close request.
#include "platform/mfc/ui/XEvents.h"

#include <cstdlib>

#include "platform/mfc/ui/Fonts.h"

namespace kes::ui {
namespace {
#ifndef WA_INACTIVE
// Without the WA_* macros the activation values are given as literals, so the two focus cases
// below compile against either header.
constexpr WPARAM kInactive = 0, kActive = 1;
#else
constexpr WPARAM kInactive = WA_INACTIVE, kActive = WA_ACTIVE;
#endif
// One wheel step: a press of Button4 sends +120 and a press of Button5 sends -120.
constexpr int kWheelNotch = 120;

// The down, up and double-click messages of the three mouse buttons.
struct ButtonRow {
  unsigned button;
  UINT down, up, dblclk;
};
const ButtonRow kButtons[] = {
    {Button1, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {Button2, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
    {Button3, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
};

// Each coordinate is cut to its low 16 bits, so -3 is packed as 0xFFFD. A receiver must
// sign-extend both halves to get negative positions back.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

void Button(const XButtonEvent& b, bool press, ClickMemory& clicks, std::vector<WindowMessage>& out) {
  WPARAM keys = MouseKeysOf(b.state);
  if (b.button == Button4 || b.button == Button5) {
    // X reports a wheel step as a press and a release; taking only the press keeps one step from
    // counting twice.
    if (!press) return;
    int delta = b.button == Button4 ? kWheelNotch : -kWheelNotch;
    // The signed delta goes into the high word, where -120 becomes 0xFF88, and the MK_* flags go
    // into the low word.
    out.push_back({WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(static_cast<short>(delta))),
                   Point(b.x, b.y)});
    return;
  }
  // A button that is neither in the table nor a wheel button leaves the loop without a message.
  for (const ButtonRow& r : kButtons) {
    if (r.button != b.button) continue;
    if (!press) {
      out.push_back({r.up, keys, Point(b.x, b.y)});
      return;
    }
    // After a press at time 1000 and (10,10), one at 1400 and (13,8) is a double click: 400 ms and
    // 3 and 2 pixels are within the limits. One at 1501 is a plain press. A cleared memory holds
    // button 0, which matches none of the table's buttons.
    bool dbl = clicks.button == b.button && b.time >= clicks.time && b.time - clicks.time <= kDoubleClickMs &&
               std::abs(b.x - clicks.x) <= kDoubleClickPixels && std::abs(b.y - clicks.y) <= kDoubleClickPixels;
    // A third press starts over: a double click is followed by a single one.
    clicks = dbl ? ClickMemory{} : ClickMemory{b.button, b.time, b.x, b.y};
    out.push_back({dbl ? r.dblclk : r.down, keys, Point(b.x, b.y)});
    return;
  }
}

// The key message goes out before the characters it produced. A symbol without a virtual key can
// still give WM_CHAR through its text.
void Key(const XKeyEvent& k, bool press, KeySym sym, const std::string& text, std::vector<WindowMessage>& out) {
  unsigned vk = VirtualKeyOf(sym);
  bool alt = (k.state & Mod1Mask) != 0;
  if (!press) {
    if (vk) out.push_back({static_cast<UINT>(alt ? WM_SYSKEYUP : WM_KEYUP), vk, 0});
    return;
  }
  if (vk) out.push_back({static_cast<UINT>(alt ? WM_SYSKEYDOWN : WM_KEYDOWN), vk, 1});
  // With Alt held the key is a system key, and its text must not reach the window as typed
  // characters.
  if (alt) return;
  std::vector<UINT> chars;
  for (char32_t c : DecodeUtf8(text)) chars.push_back(static_cast<UINT>(c));
  // The fallback runs only when the text decoded to nothing, so a Return that already brought its
  // own character is not sent twice.
  if (chars.empty()) {
    // Keys whose character the input method may leave out.
    switch (vk) {
      case VK_RETURN: chars.push_back('\r'); break;
      case VK_BACK: chars.push_back(8); break;
      case VK_ESCAPE: chars.push_back(27); break;
      case VK_TAB: chars.push_back('\t'); break;
      default: break;
    }
  }
  // DEL (127) is dropped: the Delete key shows up as VK_DELETE alone.
  for (UINT c : chars)
    if (c != 127) out.push_back({WM_CHAR, c, 1});
}
}  // namespace

WPARAM MouseKeysOf(unsigned state) {
  WPARAM k = 0;
  if (state & Button1Mask) k |= MK_LBUTTON;
  if (state & Button2Mask) k |= MK_MBUTTON;
  if (state & Button3Mask) k |= MK_RBUTTON;
  if (state & ShiftMask) k |= MK_SHIFT;
  if (state & ControlMask) k |= MK_CONTROL;
  return k;
}

// The caller must pass the same ClickMemory for successive events, since double clicks are found
// by comparing with the previous press. Only presses of the three table buttons change it.
std::vector<WindowMessage> TranslateXEvent(const XEvent& ev, ClickMemory& clicks, Atom wmDelete, KeySym sym,
                                           const std::string& text) {
  std::vector<WindowMessage> out;
  switch (ev.type) {
    case ButtonPress: Button(ev.xbutton, true, clicks, out); break;
    case ButtonRelease: Button(ev.xbutton, false, clicks, out); break;
    case MotionNotify:
      out.push_back({WM_MOUSEMOVE, MouseKeysOf(ev.xmotion.state), Point(ev.xmotion.x, ev.xmotion.y)});
      break;
    case KeyPress: Key(ev.xkey, true, sym, text, out); break;
    case KeyRelease: Key(ev.xkey, false, sym, text, out); break;
    case FocusIn: out.push_back({WM_ACTIVATE, kActive, 0}); break;
    case FocusOut: out.push_back({WM_ACTIVATE, kInactive, 0}); break;
    case ConfigureNotify:
      out.push_back({WM_SIZE, 0, Point(ev.xconfigure.width, ev.xconfigure.height)});
      break;
    case Expose:
      // The count tells how many exposures still follow, so a burst of them ends in a single
      // WM_PAINT.
      if (ev.xexpose.count == 0) out.push_back({WM_PAINT, 0, 0});
      break;
    case ClientMessage:
      // The atom is read from 32-bit data, so the format is checked first. With wmDelete 0 no
      // client message closes the window.
      if (wmDelete != 0 && ev.xclient.format == 32 && static_cast<Atom>(ev.xclient.data.l[0]) == wmDelete)
        out.push_back({WM_CLOSE, 0, 0});
      break;
    default: break;
  }
  return out;
}

}  // namespace kes::ui
