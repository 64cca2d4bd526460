// The non-client area of a window: the client rectangle the window chooses inside its window
// rectangle (WM_NCCALCSIZE), where a point lies (WM_NCHITTEST), and the coordinates that follow.
#include <algorithm>
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/WindowData.h"

namespace kes::ui {

CRect ClientInWindow(const WindowData& w) {
  CRect c(w.nc.left, w.nc.top, w.rect.Width() - w.nc.right, w.rect.Height() - w.nc.bottom);
  c.right = std::max(c.left, c.right);
  c.bottom = std::max(c.top, c.bottom);
  return c;
}

void RecalcNonClient(HWND hwnd) {
  WindowData* w = Wd(hwnd);
  if (!w) return;
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = params.rgrc[1] = params.rgrc[2] = w->rect;
  ::SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
  if (!(w = Wd(hwnd))) return;
  const RECT& c = params.rgrc[0];
  CRect nc(c.left - w->rect.left, c.top - w->rect.top, w->rect.right - c.right, w->rect.bottom - c.bottom);
  if (nc != w->nc) {
    w->nc = nc;
    w->invalid = true;
  }
}

CPoint ClientOriginOnScreen(HWND hwnd) {
  CPoint p;
  for (WindowData* w = Wd(hwnd); w; w = Wd(w->parent)) p.Offset(w->rect.left + w->nc.left, w->rect.top + w->nc.top);
  return p;
}

HWND DeepestAt(HWND h, POINT& pt) {
  WindowData* w = Wd(h);
  if (!w) return h;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    WindowData* c = Wd(*it);
    if (!c || !(c->style & WS_VISIBLE) || !c->rect.PtInRect(pt)) continue;
    // Into the child's own coordinates; its children lie in its client area only.
    CPoint inWindow(pt.x - c->rect.left, pt.y - c->rect.top);
    pt = POINT{inWindow.x - c->nc.left, inWindow.y - c->nc.top};
    if (!ClientInWindow(*c).PtInRect(inWindow)) return *it;
    return DeepestAt(*it, pt);
  }
  return h;
}

// What the system answers for a window without a hit test of its own.
LRESULT DefaultNcHitTest(const WindowData& w, CPoint screen) {
  CPoint origin = ClientOriginOnScreen(w.parent);
  CPoint p(screen.x - origin.x - w.rect.left, screen.y - origin.y - w.rect.top);
  if (p.x < 0 || p.y < 0 || p.x >= w.rect.Width() || p.y >= w.rect.Height()) return HTNOWHERE;
  return ClientInWindow(w).PtInRect(p) ? HTCLIENT : HTBORDER;
}

}  // namespace kes::ui
