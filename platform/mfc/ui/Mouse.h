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
