// For tests on a display: finding a program's window, comparing it with a picture, closing it.
// Include after every header of the window model (the X headers' macros).
#pragma once
#include <cairo.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/tests/ButtonFaces.h"
#include "platform/mfc/ui/tests/XvfbServer.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kes::testing {

// How long a program started by a test may take to show its window: its start on a machine busy
// with many tests at once takes longer than any one thing a running program does.
constexpr int kStartMs = 2 * kPatienceMs;

// Waits (at most kStartMs) until a shown window's name (or what `by` names: "--classname")
// matches the pattern; its id, or 0. The id goes through the file at idFile.
inline unsigned long WaitForWindow(const std::string& pattern, const std::string& idFile, const std::string& by = "--name") {
  posix_spawn_file_actions_t toFile;
  posix_spawn_file_actions_init(&toFile);
  posix_spawn_file_actions_addopen(&toFile, 1, idFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::vector<std::string> step = {"xdotool", "search", "--sync", "--onlyvisible", by, pattern};
  // The search waits for its window; one that ends unsuccessfully before was cut short by a
  // window going while it looked (see SearchStepTakesRetrying) and is made again.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
  int rc = -1;
  for (;;) {
    const pid_t search = SpawnProgram(step, &toFile);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    rc = search < 0 ? -1 : WaitProgram(search, static_cast<int>(std::max<long long>(left.count(), 1)));
    if (rc == 0 || rc == -1 || std::chrono::steady_clock::now() >= end) break;
    usleep(20000);
  }
  posix_spawn_file_actions_destroy(&toFile);
  if (rc != 0) return 0;
  std::ifstream in(idFile);
  unsigned long id = 0;
  return in >> id ? id : 0;
}

// Whether the keyboard's focus is on the window or one of its children.
inline bool HasInputFocus(Display* dpy, Window win) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(dpy, &focus, &revert);
  while (focus != 0 && focus != PointerRoot && focus != win) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, focus, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (parent == root) return false;
    focus = parent;
  }
  return focus == win;
}

// Waits (at most kPatienceMs) until the window has the keyboard, so that keys sent next reach it
// (a window shows before it takes the focus); whether it came.
inline bool WaitForInputFocus(Display* dpy, Window win) {
  return WaitUntil([&] { return HasInputFocus(dpy, win); }, [] { usleep(20000); });
}

// The share of the window's pixels from row windowTop down, over the picture's width and its
// height less pictureTop, that differ in some colour by more than a little from the picture's
// pixels from row pictureTop down; 1 when the window cannot be read.
inline double DifferingShare(Display* dpy, Window win, cairo_surface_t* picture, int pictureTop = 0, int windowTop = 0) {
  int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture) - pictureTop;
  if (h <= 0) return 1;
  XImage* img = XGetImage(dpy, win, 0, windowTop, w, h, AllPlanes, ZPixmap);
  if (!img) return 1;
  cairo_surface_flush(picture);
  const unsigned char* data = cairo_image_surface_get_data(picture);
  int stride = cairo_image_surface_get_stride(picture);
  long differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t a = *reinterpret_cast<const uint32_t*>(data + (y + pictureTop) * stride + x * 4);
      unsigned long b = XGetPixel(img, x, y);
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) {
          ++differing;
          break;
        }
    }
  XDestroyImage(img);
  return static_cast<double>(differing) / (static_cast<double>(w) * h);
}

// Waits (at most kPatienceMs) until the window (from row windowTop) matches the picture within
// the share; the last share.
inline double WaitForPicture(Display* dpy, Window win, cairo_surface_t* picture, int pictureTop, double bound,
                             int windowTop = 0) {
  double share = 1;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
  for (;;) {
    share = DifferingShare(dpy, win, picture, pictureTop, windowTop);
    if (share < bound || std::chrono::steady_clock::now() > end) break;
    usleep(100000);
  }
  return share;
}

// The raised button faces of w x h pixels (see FindButtonFaces) the window shows, waiting (at
// most kPatienceMs) until there are at least `count` of them.
inline std::vector<ButtonFace> WaitForButtonFaces(Display* dpy, Window win, size_t count, int w, int h, uint32_t light,
                                                  uint32_t dark) {
  std::vector<ButtonFace> faces;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
  for (;;) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(dpy, win, &a) != 0) {
      if (XImage* img = XGetImage(dpy, win, 0, 0, a.width, a.height, AllPlanes, ZPixmap)) {
        faces = FindButtonFaces(a.width, a.height, [img](int x, int y) { return (uint32_t)XGetPixel(img, x, y); }, w, h,
                                light, dark);
        XDestroyImage(img);
      }
    }
    if (faces.size() >= count || std::chrono::steady_clock::now() > end) break;
    usleep(100000);
  }
  return faces;
}

// How far a window falls short of showing what `draw` paints onto a surface of its size (white
// ground first): the pixels inside its frame that differ from that drawing, as a share of the
// drawing's own strokes there (pixels far from `ground`); 1 when the window cannot be read. A
// window without the strokes, or with others, differs by about its strokes (near 1).
inline double WindowDiffersFromDrawing(Display* dpy, Window win, const std::function<void(cairo_surface_t*)>& draw,
                                       unsigned long ground) {
  // A window gone meanwhile answers with an error, which must not end the test program.
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XWindowAttributes a{};
  XImage* img = nullptr;
  if (XGetWindowAttributes(dpy, win, &a) && a.width >= 3 && a.height >= 3)
    img = XGetImage(dpy, win, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  XSync(dpy, False);
  XSetErrorHandler(previous);
  if (!img) return 1;
  cairo_surface_t* drawn = cairo_image_surface_create(CAIRO_FORMAT_RGB24, a.width, a.height);
  draw(drawn);
  cairo_surface_flush(drawn);
  const unsigned char* data = cairo_image_surface_get_data(drawn);
  const int stride = cairo_image_surface_get_stride(drawn);
  long strokes = 0, differing = 0;
  auto far = [](uint32_t p, unsigned long q) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 48) return true;
    return false;
  };
  for (int y = 1; y + 1 < a.height; ++y)
    for (int x = 1; x + 1 < a.width; ++x) {
      const uint32_t want = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      if (far(want, ground)) ++strokes;
      if (far(want, XGetPixel(img, x, y))) ++differing;
    }
  cairo_surface_destroy(drawn);
  XDestroyImage(img);
  return strokes == 0 ? 1 : static_cast<double>(differing) / static_cast<double>(strokes);
}

// How far a tooltip window falls short of showing the text as the desktop draws tooltips (in
// 12-pixel DejaVu Sans, black on light yellow, 5 pixels in from the left, its baseline 6 pixels
// above the bottom).
inline double TooltipTextDiffers(Display* dpy, Window tip, const std::string& text) {
  return WindowDiffersFromDrawing(
      dpy, tip,
      [&](cairo_surface_t* surface) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1.0, 1.0, 0.88);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        LOGFONT lf{};
        lf.lfHeight = -12;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "DejaVu Sans");
        kes::ui::ShowText(cr, kes::ui::ResolveFont(lf), 5, cairo_image_surface_get_height(surface) - 6, text);
        cairo_destroy(cr);
      },
      0xFFFFE0);
}

// Moves the pointer onto the window at (x, y) of its own, as a user's hand does, and answers the
// moment just before the move was asked: the pointer arrived no sooner (the server has taken the
// move when this returns). A delay counted from it is the program's at the least.
inline std::chrono::steady_clock::time_point MovePointerTo(Display* dpy, Window win, int x, int y) {
  const auto asked = std::chrono::steady_clock::now();
  XWarpPointer(dpy, None, win, 0, 0, 0, 0, x, y);
  XSync(dpy, False);
  return asked;
}

// Asks the window to close, as a window manager's close button does.
inline void RequestClose(Display* dpy, Window win) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = win;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  XSendEvent(dpy, win, False, NoEventMask, &ev);
  XFlush(dpy);
}

}  // namespace kes::testing
