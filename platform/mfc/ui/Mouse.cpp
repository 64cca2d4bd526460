/*
 * Keeps a simulated cursor position and turns a mouse message at a screen point into the messages
 * a window receives. MouseAt stores the position, takes the capture window or the one
 * WindowFromPoint finds, and lets RouteNonClient divert the message before it sends WM_SETCURSOR
 * and the client message. A handler may destroy the target during a send, so the handle is looked
 * up again with Wd before it is used further.
 */
#include "platform/mfc/ui/Mouse.h"

#include "platform/mfc/ui/WindowData.h"
#include "platform/mfc/ui/Wnd.h"

namespace {
POINT g_cursor{0, 0};
}

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  *lpPoint = g_cursor;
  return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
  g_cursor = POINT{X, Y};
  return TRUE;
}


HWND WindowFromPoint(POINT Point) {
  std::vector<HWND> tops = kes::ui::TopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    kes::ui::WindowData* w = kes::ui::Wd(*it);
    if (!w || !(w->style & WS_VISIBLE) || !w->rect.PtInRect(Point)) continue;
    CPoint inWindow(Point.x - w->rect.left, Point.y - w->rect.top);
    if (!kes::ui::ClientInWindow(*w).PtInRect(inWindow)) return *it;
    // With a window at (100, 50) and margins of 4 and 23, screen point (110, 80) is (10, 30) in
    // the window and (6, 7) in its client area.
    POINT client{inWindow.x - w->nc.left, inWindow.y - w->nc.top};
    return kes::ui::DeepestAt(*it, client);
  }
  return nullptr;
}

namespace kes::ui {

UINT NonClientMessageOf(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE: return WM_NCMOUSEMOVE;
    case WM_LBUTTONDOWN: return WM_NCLBUTTONDOWN;
    case WM_LBUTTONUP: return WM_NCLBUTTONUP;
    case WM_LBUTTONDBLCLK: return WM_NCLBUTTONDBLCLK;
    default: return 0;
  }
}

bool RouteNonClient(HWND target, UINT message, POINT screen) {
  if (!Wd(target)) return false;
  // The casts keep the low 16 bits, so a negative coordinate survives for a receiver that reads it
  // back as signed.
  LPARAM at = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
  LRESULT hit = ::SendMessage(target, WM_NCHITTEST, 0, at);
  if (hit == HTCLIENT || !Wd(target)) return false;
  if (UINT nc = NonClientMessageOf(message)) ::SendMessage(target, nc, static_cast<WPARAM>(hit), at);
  return true;
}

HWND MouseAt(UINT message, POINT screen, WPARAM keys) {
  SetCursorPos(screen.x, screen.y);
  HWND capture = HwndOf(CWnd::GetCapture());
  HWND target = capture ? capture : WindowFromPoint(screen);
  if (!target) return nullptr;
  if (!capture && RouteNonClient(target, message, screen)) return target;
  // As the system does, the window under an uncaptured pointer sets the cursor first: a cursor
  // hidden by SetCursor(nullptr) comes back at the next move.
  if (!capture) ::SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, message));
  // The window may be gone after WM_SETCURSOR; its handle is still returned as the one reached.
  if (!Wd(target)) return target;
  CPoint origin = ClientOriginOnScreen(target);
  ::SendMessage(target, message, keys,
                MAKELPARAM(static_cast<WORD>(screen.x - origin.x), static_cast<WORD>(screen.y - origin.y)));
  return target;
}

}  // namespace kes::ui
