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


namespace {
// The shown child of `parent` (searched last-created first) that holds the point, in the
// parent's client coordinates.
HWND ChildAt(HWND parent, POINT pt) {
  kes::ui::WindowData* w = kes::ui::Wd(parent);
  if (!w) return parent;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    kes::ui::WindowData* c = kes::ui::Wd(*it);
    if (!c || !(c->style & WS_VISIBLE) || !c->rect.PtInRect(pt)) continue;
    return ChildAt(*it, POINT{pt.x - c->rect.left, pt.y - c->rect.top});
  }
  return parent;
}
}  // namespace

HWND WindowFromPoint(POINT Point) {
  std::vector<HWND> tops = kes::ui::TopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    kes::ui::WindowData* w = kes::ui::Wd(*it);
    if (!w || !(w->style & WS_VISIBLE) || !w->rect.PtInRect(Point)) continue;
    CWnd* wnd = CWnd::FromHandle(*it);
    CPoint client = Point;
    wnd->ScreenToClient(&client);
    return ChildAt(*it, client);
  }
  return nullptr;
}
