/*
 * Builds and paints a frame with a caption around a window of a given inner size. MakeWindowFrame
 * creates the outer window and hands it to PaintWindowFrame, which draws the picture with cairo in
 * memory, copies it to a pixmap and installs that as the window's background. Exposures therefore
 * need no drawing code, but a new caption or size needs another call to PaintWindowFrame. Both
 * functions take the inner window's size and add the borders themselves.
 */
#include <cstdio>

#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/Gdi.h"
// Last: the X headers' macros.
#include "platform/mfc/ui/XWindowFrame.h"

#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

namespace kes::ui {
namespace {
ResolvedFont CaptionFont() {
  LOGFONT lf{};
  // A negative height asks for 12-pixel characters rather than a 12-pixel line cell.
  lf.lfHeight = -12;
  lf.lfWeight = FW_BOLD;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "DejaVu Sans");
  return ResolveFont(lf);
}
}  // namespace

Window MakeWindowFrame(Display* dpy, int left, int top, int width, int height, const std::string& caption) {
  const int screen = DefaultScreen(dpy);
  // For a 300x200 window at (100,80) the frame is 304x226 at (98,56), so its inner corner falls on
  // (100,80) again.
  Window frame = XCreateSimpleWindow(dpy, RootWindow(dpy, screen), left - kFrameBorder,
                                     top - kFrameBorder - kFrameCaption, width + 2 * kFrameBorder,
                                     height + 2 * kFrameBorder + kFrameCaption, 0, BlackPixel(dpy, screen),
                                     BlackPixel(dpy, screen));
  PaintWindowFrame(dpy, frame, width, height, caption);
  return frame;
}

void PaintWindowFrame(Display* dpy, Window frame, int width, int height, const std::string& caption) {
  const int screen = DefaultScreen(dpy);
  const int fw = width + 2 * kFrameBorder, fh = height + 2 * kFrameBorder + kFrameCaption;
  // The picture becomes the frame window's background: the server shows it on every exposure.
  Pixmap picture = XCreatePixmap(dpy, frame, fw, fh, DefaultDepth(dpy, screen));
  // Drawn in memory and put into the pixmap: no cairo state is kept per display for it.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, fw, fh);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.0, 0.33, 0.6);  // the caption's and the border's blue
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.0, 0.2, 0.4);
  cairo_set_line_width(cr, 1);
  // A line of width 1 centred on half pixels fills exactly the outermost pixels instead of
  // blurring over two.
  cairo_rectangle(cr, 0.5, 0.5, fw - 1, fh - 1);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  const ResolvedFont font = CaptionFont();
  // The clip cuts a long caption off before the right border.
  cairo_rectangle(cr, kFrameBorder, 0, fw - 2 * kFrameBorder, kFrameCaption);
  cairo_clip(cr);
  // Centres the text between ascent and descent: with 12 and 4 the baseline is 2 + (22 + 12 - 4) /
  // 2 = 17.
  ShowText(cr, font, kFrameBorder + 6, kFrameBorder + (kFrameCaption + font.ascent - font.descent) / 2, caption);
  cairo_destroy(cr);
  // Pending drawing must reach the pixels before they are read directly.
  cairo_surface_flush(s);
  XImage* image = XCreateImage(dpy, DefaultVisual(dpy, screen), DefaultDepth(dpy, screen), ZPixmap, 0,
                               reinterpret_cast<char*>(cairo_image_surface_get_data(s)), fw, fh, 32,
                               cairo_image_surface_get_stride(s));
  if (image) {
    GC gc = XCreateGC(dpy, picture, 0, nullptr);
    XPutImage(dpy, picture, gc, image, 0, 0, 0, 0, fw, fh);
    XFreeGC(dpy, gc);
    // XDestroyImage would free the pixels too, and destroying the surface would then free them
    // again.
    image->data = nullptr;  // the pixels are the surface's
    XDestroyImage(image);
  }
  cairo_surface_destroy(s);
  XSetWindowBackgroundPixmap(dpy, frame, picture);
  // The server keeps the pixmap alive as long as the background uses it.
  XFreePixmap(dpy, picture);
  // Setting a background does not repaint the window; clearing it does.
  XClearWindow(dpy, frame);
}

}  // namespace kes::ui
