// The mouse: the cursor's screen position and releasing the capture. Nothing moves a real mouse:
// whoever stands for the user sets the position (SetCursorPos) before sending mouse messages.
#pragma once
#include "platform/mfc/ui/winuser.h"

#ifndef WM_SYSCOLORCHANGE
#define WM_SYSCOLORCHANGE 0x0015
#endif
#ifndef WM_CAPTURECHANGED
#define WM_CAPTURECHANGED 0x0215
#endif

BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int X, int Y);
// Ends the capture; the window that had it gets WM_CAPTURECHANGED (lParam: the new owner, null).
BOOL ReleaseCapture();
// The deepest shown window under a screen point: the last-created shown top-level window that
// holds it, then its shown child that holds it, and so on. Null over no window.
HWND WindowFromPoint(POINT Point);

namespace kes::ui {
// The non-client form of a mouse message (WM_MOUSEMOVE -> WM_NCMOUSEMOVE, left button
// messages); 0 for the others.
UINT NonClientMessageOf(UINT message);
// Asks the window where a screen point lies (WM_NCHITTEST). Outside its client area the window
// gets the non-client message with the hit code and the screen point instead (messages without
// a non-client form are dropped there): then true. False over the client area.
bool RouteNonClient(HWND target, UINT message, POINT screen);
// A mouse message at a screen point as the user's mouse makes it: to the window holding the
// capture in its client coordinates, else to the window under the point, as a client or a
// non-client message. The window reached, null over no window.
HWND MouseAt(UINT message, POINT screen, WPARAM keys = 0);
}  // namespace kes::ui
