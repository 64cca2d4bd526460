// The names of the desktop driver's top-level windows as a window manager reads them.
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/ui/X11Driver.h"
#include "platform/mfc/ui/tests/XvfbServer.h"
#include "platform/mfc/ui/ui.h"
// Last: the X headers' macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A window's property as bytes and its type's name ("" when it has none).
std::string Property(Display* dpy, Window win, const char* name, std::string& type) {
  Atom actual = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  type.clear();
  if (XGetWindowProperty(dpy, win, XInternAtom(dpy, name, False), 0, 1024, False, AnyPropertyType, &actual, &format,
                         &items, &after, &data) != Success || !data)
    return {};
  std::string bytes(reinterpret_cast<char*>(data), items);
  XFree(data);
  if (char* n = XGetAtomName(dpy, actual)) {
    type = n;
    XFree(n);
  }
  return bytes;
}

// WM_NAME as text (UTF-8), decoded by its type as a window manager decodes it.
std::string WmName(Display* dpy, Window win) {
  XTextProperty tp{};
  if (!XGetWMName(dpy, win, &tp) || !tp.value) return {};
  char** list = nullptr;
  int count = 0;
  std::string text;
  if (Xutf8TextPropertyToTextList(dpy, &tp, &list, &count) >= Success && count > 0) text = list[0];
  if (list) XFreeStringList(list);
  XFree(tp.value);
  return text;
}

TEST(DesktopNamesTest, EveryTopLevelWindowIsNamedInUtf8AndInTheOlderTypes) {
  kes::testing::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  kes::ui::X11Driver driver;
  ASSERT_TRUE(driver.Ok());
  kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
  struct Case {
    const char* name;
    DWORD exStyle;
    const char* wmNameType;  // the type WM_NAME takes
  };
  const Case cases[] = {
      {"Horvik", 0, "STRING"},                         // the main window
      {"Déjà vu", 0, "STRING"},                        // Latin-1 beyond ASCII
      {"偏移量设置", 0, "COMPOUND_TEXT"},              // a dialog's caption
      {"绘图工具", WS_EX_TOOLWINDOW, "COMPOUND_TEXT"},  // a toolbar's name
  };
  CWnd windows[std::size(cases)];
  for (size_t i = 0; i < std::size(cases); ++i)
    ASSERT_TRUE(windows[i].CreateEx(cases[i].exStyle, "KesTestNamed", cases[i].name, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(40 * (int)i, 40, 40 * (int)i + 200, 140), nullptr, 0));
  driver.SetMainWindow(windows[0].m_hWnd);
  driver.Pump(0);
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    Window win = driver.XWindowOf(windows[i].m_hWnd);
    ASSERT_NE(win, 0u);
    std::string type;
    EXPECT_EQ(Property(dpy, win, "_NET_WM_NAME", type), cases[i].name);
    EXPECT_EQ(type, "UTF8_STRING");
    Property(dpy, win, "WM_NAME", type);
    EXPECT_EQ(type, cases[i].wmNameType);
    EXPECT_EQ(WmName(dpy, win), cases[i].name);
  }
  // A new caption is a new name.
  windows[2].SetWindowText("刀具路径");
  driver.Pump(0);
  std::string type;
  EXPECT_EQ(Property(dpy, driver.XWindowOf(windows[2].m_hWnd), "_NET_WM_NAME", type), "刀具路径");
  EXPECT_EQ(WmName(dpy, driver.XWindowOf(windows[2].m_hWnd)), "刀具路径");
  XCloseDisplay(dpy);
  for (CWnd& w : windows) w.DestroyWindow();
  kes::ui::SetDriver(previous);
}

}  // namespace
