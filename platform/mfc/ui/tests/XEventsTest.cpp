// X events to window messages, without a display: events are built in memory.
#include <gtest/gtest.h>

#include "platform/mfc/ui/XEvents.h"

using kes::ui::ClickMemory;
using kes::ui::TranslateXEvent;
using kes::ui::WindowMessage;

namespace {

// The event is zeroed first, so fields a case doesn't set read as 0. The type is the first member
// of every struct in the XEvent union, so setting it through xbutton sets ev.type as well. X gives
// in state the buttons and modifiers held just before the event, which is why a press by itself
// keeps the default 0.
XEvent ButtonEvent(int type, unsigned button, int x, int y, Time time = 1000, unsigned state = 0) {
  XEvent ev{};
  ev.xbutton.type = type;
  ev.xbutton.button = button;
  ev.xbutton.x = x;
  ev.xbutton.y = y;
  ev.xbutton.time = time;
  ev.xbutton.state = state;
  return ev;
}

// The keycode stays 0: the key symbol and its text are handed to TranslateXEvent as separate
// arguments, so only the type and the modifiers have to come from the event.
XEvent KeyEvent(int type, unsigned state = 0) {
  XEvent ev{};
  ev.xkey.type = type;
  ev.xkey.state = state;
  return ev;
}

// Lists the messages as decimal triples for failure output; an empty list gives an empty string.
std::string Describe(const std::vector<WindowMessage>& ms) {
  std::string s;
  for (const auto& m : ms) s += "[" + std::to_string(m.message) + " " + std::to_string(m.wParam) + " " +
                                std::to_string(m.lParam) + "]";
  return s;
}

TEST(XEventsTest, MouseButtonsAndWheel) {
  struct Case {
    const char* what;
    XEvent ev;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // The state is the one before the event, so "left down" expects no button flag while "left up",
  // sent with Button1Mask, still expects MK_LBUTTON. Positions pack x low and y high: (10, 20) is
  // 20 * 65536 + 10 = 1310730. A wheel notch puts 120 or -120 in the high word of wParam and the
  // modifier flags in the low one; the cast turns -120 into the 16-bit value 65416.
  const Case cases[] = {
      {"left down", ButtonEvent(ButtonPress, Button1, 10, 20), WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20)},
      {"left up", ButtonEvent(ButtonRelease, Button1, 10, 20, 1000, Button1Mask), WM_LBUTTONUP, MK_LBUTTON,
       MAKELPARAM(10, 20)},
      {"middle down", ButtonEvent(ButtonPress, Button2, 5, 6), WM_MBUTTONDOWN, 0, MAKELPARAM(5, 6)},
      {"middle up", ButtonEvent(ButtonRelease, Button2, 5, 6), WM_MBUTTONUP, 0, MAKELPARAM(5, 6)},
      {"right down with shift", ButtonEvent(ButtonPress, Button3, 1, 2, 1000, ShiftMask), WM_RBUTTONDOWN,
       MK_SHIFT, MAKELPARAM(1, 2)},
      {"right up", ButtonEvent(ButtonRelease, Button3, 1, 2), WM_RBUTTONUP, 0, MAKELPARAM(1, 2)},
      {"wheel away from the user", ButtonEvent(ButtonPress, Button4, 300, 200), WM_MOUSEWHEEL,
       MAKEWPARAM(0, 120), MAKELPARAM(300, 200)},
      {"wheel toward the user with control", ButtonEvent(ButtonPress, Button5, 300, 200, 1000, ControlMask),
       WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)), MAKELPARAM(300, 200)},
  };
  for (const Case& c : cases) {
    // A memory for each case keeps a press in one row from making a later row's press a double
    // click.
    ClickMemory clicks;
    auto ms = TranslateXEvent(c.ev, clicks);
    ASSERT_EQ(ms.size(), 1u) << c.what << " " << Describe(ms);
    EXPECT_EQ(ms[0].message, c.message) << c.what;
    EXPECT_EQ(ms[0].wParam, c.wParam) << c.what;
    EXPECT_EQ(ms[0].lParam, c.lParam) << c.what;
  }
  // The wheel's release and the sideways buttons give nothing.
  ClickMemory clicks;
  // A wheel notch reaches a client as a press and a release, so a message for the release too
  // would scroll twice.
  EXPECT_TRUE(TranslateXEvent(ButtonEvent(ButtonRelease, Button4, 0, 0), clicks).empty());
  EXPECT_TRUE(TranslateXEvent(ButtonEvent(ButtonPress, 6, 0, 0), clicks).empty());
}

TEST(XEventsTest, DoubleClicksNeedTheSameButtonSoonAndClose) {
  struct Case {
    const char* what;
    XEvent second;
    UINT message;
  };
  // Each second press is measured against a left press at (10, 20) at time 1000. The time limit is
  // inclusive: a gap of exactly kDoubleClickMs still pairs, one millisecond more does not. In
  // distance, 2 pixels across and 1 down pair, 5 across do not.
  const Case cases[] = {
      {"same place soon", ButtonEvent(ButtonPress, Button1, 12, 21, 1300), WM_LBUTTONDBLCLK},
      {"at the time limit", ButtonEvent(ButtonPress, Button1, 10, 20, 1000 + kes::ui::kDoubleClickMs), WM_LBUTTONDBLCLK},
      {"too late", ButtonEvent(ButtonPress, Button1, 10, 20, 1001 + kes::ui::kDoubleClickMs), WM_LBUTTONDOWN},
      {"too far", ButtonEvent(ButtonPress, Button1, 15, 20, 1100), WM_LBUTTONDOWN},
      {"another button", ButtonEvent(ButtonPress, Button3, 10, 20, 1100), WM_RBUTTONDOWN},
  };
  for (const Case& c : cases) {
    ClickMemory clicks;
    ASSERT_EQ(TranslateXEvent(ButtonEvent(ButtonPress, Button1, 10, 20, 1000), clicks)[0].message, WM_LBUTTONDOWN);
    // The release between the presses must leave the remembered press alone, or no real double
    // click would be recognised.
    TranslateXEvent(ButtonEvent(ButtonRelease, Button1, 10, 20, 1050), clicks);
    auto ms = TranslateXEvent(c.second, clicks);
    ASSERT_EQ(ms.size(), 1u) << c.what;
    EXPECT_EQ(ms[0].message, c.message) << c.what;
  }
  // A third quick press is a new single click, the fourth a double click again.
  ClickMemory clicks;
  // The presses come at 1000, 1100, 1200 and 1300. The third is only 100 ms after the second, so
  // it stays single only if a double click uses up the remembered press.
  const UINT expected[] = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(TranslateXEvent(ButtonEvent(ButtonPress, Button1, 10, 20, 1000 + 100 * i), clicks)[0].message,
              expected[i])
        << "press " << i;
}

TEST(XEventsTest, KeysGiveKeyAndCharacterMessages) {
  struct Case {
    const char* what;
    int type;
    KeySym sym;
    std::string text;
    unsigned state;
    // In order: the key message comes before its character.
    std::vector<WindowMessage> expect;
  };
  // The key code is the capital letter whatever the case of the symbol; only WM_CHAR keeps the
  // case. Enter gives '\r' even with no text, while Delete's text is dropped. With Alt, a press
  // gives the system message alone. The input-method text is six UTF-8 bytes and must come out as
  // two characters, not six.
  const Case cases[] = {
      {"a letter", KeyPress, XK_a, "a", 0, {{WM_KEYDOWN, 'A', 1}, {WM_CHAR, 'a', 1}}},
      {"a capital", KeyPress, XK_A, "A", ShiftMask, {{WM_KEYDOWN, 'A', 1}, {WM_CHAR, 'A', 1}}},
      {"a digit", KeyPress, XK_7, "7", 0, {{WM_KEYDOWN, '7', 1}, {WM_CHAR, '7', 1}}},
      {"Enter without text", KeyPress, XK_Return, "", 0, {{WM_KEYDOWN, VK_RETURN, 1}, {WM_CHAR, '\r', 1}}},
      {"keypad Enter", KeyPress, XK_KP_Enter, "\r", 0, {{WM_KEYDOWN, VK_RETURN, 1}, {WM_CHAR, '\r', 1}}},
      {"Escape", KeyPress, XK_Escape, "\x1b", 0, {{WM_KEYDOWN, VK_ESCAPE, 1}, {WM_CHAR, 27, 1}}},
      {"Backspace", KeyPress, XK_BackSpace, "\b", 0, {{WM_KEYDOWN, VK_BACK, 1}, {WM_CHAR, 8, 1}}},
      {"Delete has no character", KeyPress, XK_Delete, "\x7f", 0, {{WM_KEYDOWN, VK_DELETE, 1}}},
      {"an arrow", KeyPress, XK_Left, "", 0, {{WM_KEYDOWN, VK_LEFT, 1}}},
      {"F12", KeyPress, XK_F12, "", 0, {{WM_KEYDOWN, VK_F12, 1}}},
      {"Alt with a letter", KeyPress, XK_f, "f", Mod1Mask, {{WM_SYSKEYDOWN, 'F', 1}}},
      {"a release", KeyRelease, XK_a, "", 0, {{WM_KEYUP, 'A', 0}}},
      {"Alt released", KeyRelease, XK_f, "", Mod1Mask, {{WM_SYSKEYUP, 'F', 0}}},
      // Text from the input method: Chinese, several characters at once, no key code.
      {"input-method text", KeyPress, NoSymbol, "锥度", 0, {{WM_CHAR, 0x9525, 1}, {WM_CHAR, 0x5EA6, 1}}},
      {"a key the model has no code for", KeyPress, XK_Menu, "", 0, {}},
  };
  for (const Case& c : cases) {
    ClickMemory clicks;
    auto ms = TranslateXEvent(KeyEvent(c.type, c.state), clicks, 0, c.sym, c.text);
    // Stops the test on a wrong count, since the loop below indexes both lists by ms.size().
    ASSERT_EQ(ms.size(), c.expect.size()) << c.what << " " << Describe(ms);
    for (size_t i = 0; i < ms.size(); ++i) {
      EXPECT_EQ(ms[i].message, c.expect[i].message) << c.what << " #" << i;
      EXPECT_EQ(ms[i].wParam, c.expect[i].wParam) << c.what << " #" << i;
      EXPECT_EQ(ms[i].lParam, c.expect[i].lParam) << c.what << " #" << i;
    }
  }
}

TEST(XEventsTest, WindowEvents) {
  // Any number serves, as no server is asked: the close request only has to carry the same value
  // in data.l[0].
  const Atom wmDelete = 77;
  XEvent motion{};
  motion.xmotion.type = MotionNotify;
  motion.xmotion.x = 40;
  motion.xmotion.y = 50;
  motion.xmotion.state = Button2Mask;
  XEvent focusIn{};
  focusIn.xfocus.type = FocusIn;
  XEvent focusOut{};
  focusOut.xfocus.type = FocusOut;
  XEvent configure{};
  configure.xconfigure.type = ConfigureNotify;
  configure.xconfigure.width = 640;
  configure.xconfigure.height = 480;
  XEvent expose{};
  expose.xexpose.type = Expose;
  XEvent exposeMore = expose;
  exposeMore.xexpose.count = 2;  // more rectangles follow: paint once at the last
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(wmDelete);
  // Differs from the close request in the atom alone, so it shows that the value is compared and
  // not just the event type.
  XEvent otherClient = close;
  otherClient.xclient.data.l[0] = 78;
  XEvent mapped{};
  mapped.xmap.type = MapNotify;

  struct Case {
    const char* what;
    XEvent ev;
    std::vector<WindowMessage> expect;
  };
  // WM_ACTIVATE carries 1 for focus gained and 0 for lost. The size packs width low and height
  // high: 480 * 65536 + 640 = 31457920. An empty list means that the event must give no message at
  // all.
  const Case cases[] = {
      {"motion", motion, {{WM_MOUSEMOVE, MK_MBUTTON, MAKELPARAM(40, 50)}}},
      {"focus in", focusIn, {{WM_ACTIVATE, 1, 0}}},
      {"focus out", focusOut, {{WM_ACTIVATE, 0, 0}}},
      {"size", configure, {{WM_SIZE, 0, MAKELPARAM(640, 480)}}},
      {"exposed", expose, {{WM_PAINT, 0, 0}}},
      {"exposed, more to come", exposeMore, {}},
      {"close request", close, {{WM_CLOSE, 0, 0}}},
      {"another client message", otherClient, {}},
      {"an event without message", mapped, {}},
  };
  for (const Case& c : cases) {
    ClickMemory clicks;
    auto ms = TranslateXEvent(c.ev, clicks, wmDelete);
    ASSERT_EQ(ms.size(), c.expect.size()) << c.what << " " << Describe(ms);
    for (size_t i = 0; i < ms.size(); ++i) {
      EXPECT_EQ(ms[i].message, c.expect[i].message) << c.what;
      EXPECT_EQ(ms[i].wParam, c.expect[i].wParam) << c.what;
      EXPECT_EQ(ms[i].lParam, c.expect[i].lParam) << c.what;
    }
  }
}

}  // namespace
