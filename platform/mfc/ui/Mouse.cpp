#include "platform/mfc/ui/Mouse.h"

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

