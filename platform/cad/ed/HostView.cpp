/*
 * Turns the view's window messages into view changes and command input, and repaints drawing,
 * transients, tracking and snap marker in that order. Mouse moves store the cursor and the running
 * snap, which the next paint reads. Zooming and panning compute a new centre and height from a
 * copy of the view state and store them through SetViewCenter. Without a desktop driver, painting,
 * left clicks, moves and the wheel go to the base window.
 */
#include "platform/cad/ed/HostView.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/HostTracking.h"
#include "platform/cad/ed/HostTransients.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/cad/ed/ModelRender.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/X11Driver.h"

namespace {
constexpr double kZoomPerNotch = 1.25;
}

BEGIN_MESSAGE_MAP(CHostView, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CHostView::OnPaint() {
  if (kes::ui::CurrentX11Driver() == nullptr) {
    Default();
    return;
  }
  CPaintDC dc(this);
  kes::ed::ViewState v = kes::ed::GetView();
  kes::ed::RenderOptions options;
  options.width = v.width;
  options.height = v.height;
  // Paints the view as zoomed and panned instead of fitting the whole drawing.
  options.fitExtents = false;
  options.highlights = true;
  kes::ed::DrawModelSpace(dc.GetCairo(), acdbHostApplicationServices()->workingDatabase(), options, nullptr);
  kes::ed::NotePainted();
  kes::ed::DrawTransients(dc);
  const kes::ed::Tracking& t = kes::ed::CurrentTracking();
  // Remembers whether a cursor figure is on screen, so that the next mouse move repaints to remove
  // it even if tracking has ended since.
  m_trackShown = m_cursor.x >= 0 && t.kind != kes::ed::TrackKind::kNone;
  if (m_trackShown) kes::ed::DrawTracking(dc.GetCairo(), m_cursor.x, m_cursor.y);
  if (m_trackShown && t.snaps && m_snap.kind != kes::ed::SnapKind::kNone) {
    // The snap is kept in world units and converted at each paint, so its marker stays on the
    // point after a zoom.
    ads_point w = {m_snap.x, m_snap.y, 0};
    CPoint px;
    acedCoordFromWorldToPixel(0, w, px);
    kes::ed::DrawSnapMarker(dc.GetCairo(), m_snap.kind, px.x, px.y);
  }
  // The status text of the running snaps.
  // (Drawn through the device context, whose fonts come from the program's font cache.)
  CRect st = kes::ed::SnapStatusRect();
  dc.FillSolidRect(&st, RGB(0x38, 0x38, 0x38));
  const bool on = kes::ed::SnapsOn();
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(on ? RGB(0xF2, 0xF2, 0xF2) : RGB(0x8C, 0x8C, 0x8C));
  dc.TextOut(st.left + 4, st.top + 2, on ? "OSNAP ON (F3)" : "OSNAP OFF (F3)");
}

void CHostView::OnLButtonDown(UINT nFlags, CPoint point) {
  kes::ui::X11Driver* desk = kes::ui::CurrentX11Driver();
  if (desk == nullptr) {
    CWnd::OnLButtonDown(nFlags, point);
    return;
  }
  if (kes::ed::SnapStatusRect().PtInRect(point)) {
    kes::ed::ToggleSnaps();
    // The snap found under the old setting must not leave its marker behind.
    m_snap = kes::ed::Snap();
    Invalidate(FALSE);
    return;
  }
  // At "Command:" a point is no command: the click answers only what a command asks.
  if (kes::ed::AtCommandPrompt()) return;
  desk->Submit({kes::ui::InputKind::Text, kes::ed::ClickText(point.x, point.y)});
}

void CHostView::OnRButtonUp(UINT nFlags, CPoint point) {
  kes::ui::X11Driver* desk = kes::ui::CurrentX11Driver();
  // While objects are picked a right click ends the picking as Enter does.
  if (desk != nullptr && kes::ed::CurrentTracking().kind == kes::ed::TrackKind::kPickBox) {
    desk->Submit({kes::ui::InputKind::Enter, {}});
    return;
  }
  CWnd::OnRButtonUp(nFlags, point);
}

void CHostView::OnMButtonDown(UINT nFlags, CPoint point) {
  m_panFrom = point;
  CWnd::OnMButtonDown(nFlags, point);
}

void CHostView::OnMouseMove(UINT nFlags, CPoint point) {
  kes::ui::X11Driver* desk = kes::ui::CurrentX11Driver();
  if (desk == nullptr) {
    CWnd::OnMouseMove(nFlags, point);
    return;
  }
  m_cursor = point;
  if (!(nFlags & MK_MBUTTON)) {
    const kes::ed::Tracking& t = kes::ed::CurrentTracking();
    bool hadSnap = m_snap.kind != kes::ed::SnapKind::kNone;
    // Looked up only while a point is asked; otherwise the empty snap clears the last one.
    m_snap = t.snaps ? kes::ed::FindSnapAtPixel(point.x, point.y) : kes::ed::Snap();
    if (t.jig) {
      // The jig samples the world point under the cursor (the snap's where there is one).
      ads_point at;
      acedCoordFromPixelToWorld(point, at);
      if (m_snap.kind != kes::ed::SnapKind::kNone) {
        at[0] = m_snap.x;
        at[1] = m_snap.y;
      }
      kes::ui::Input move{kes::ui::InputKind::Mouse, {}};
      move.mouse = kes::ui::MouseAction::Move;
      move.x = at[0];
      move.y = at[1];
      move.hasPoint = true;
      desk->SubmitMotion(move);
    }
    // A snap that has just been lost also needs a repaint, to take its marker away.
    if (t.kind != kes::ed::TrackKind::kNone || m_trackShown || hadSnap) Invalidate(FALSE);
    return;
  }
  kes::ed::PanByPixels(point.x - m_panFrom.x, point.y - m_panFrom.y);
  // Each move pans by the step since the last one, so the start point advances with the cursor.
  m_panFrom = point;
  Invalidate(TRUE);
}

BOOL CHostView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (kes::ui::CurrentX11Driver() == nullptr) return CWnd::OnMouseWheel(nFlags, zDelta, pt);
  // The wheel position comes in screen coordinates, while the zoom needs view pixels.
  ScreenToClient(&pt);
  kes::ed::ZoomAboutPixel(pt.x, pt.y, zDelta);
  Invalidate(TRUE);
  return TRUE;
}

namespace kes::ed {
void ZoomAboutPixel(int x, int y, int delta) {
  ads_point at;
  acedCoordFromPixelToWorld(CPoint(x, y), at);
  ViewState v = GetView();
  // One notch in (120) gives a factor of 0.8. With the cursor at world x 10 and the centre at 20,
  // the centre moves to 18 and a height of 100 becomes 80, so x 10 stays under the cursor.
  double factor = std::pow(kZoomPerNotch, -delta / 120.0);
  double cx = at[0] + (v.centerX - at[0]) * factor;
  double cy = at[1] + (v.centerY - at[1]) * factor;
  SetViewCenter(cx, cy, v.viewHeight * factor);
  NoteRedraw();
}

void PanByPixels(int dx, int dy) {
  ViewState v = GetView();
  double p = PixelSize();
  // The centre moves against the drag: at 0.5 units a pixel, 10 pixels right take 5 off centerX.
  // The y sign differs because pixels count downwards and world y upwards.
  SetViewCenter(v.centerX - dx * p, v.centerY + dy * p, v.viewHeight);
  NoteRedraw();
}

std::string PickText(int x, int y) {
  ads_point at;
  acedCoordFromPixelToWorld(CPoint(x, y), at);
  // To a millionth of a pixel, so that the rounding of the pixel arithmetic does not show: a
  // pick on the axis is 0, not 3.5e-15.
  double step = std::pow(10.0, std::floor(std::log10(PixelSize() * 1e-6)));
  // Adding 0.0 turns a negative zero into plain 0, so the text never reads "-0".
  for (int i = 0; i < 2; ++i) at[i] = std::round(at[i] / step) * step + 0.0;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.10g,%.10g", at[0], at[1]);
  return buf;
}

std::string ClickText(int x, int y) {
  if (CurrentTracking().snaps) {
    // Searched afresh at the clicked pixel, so the answer does not depend on an earlier mouse
    // move.
    Snap s = FindSnapAtPixel(x, y);
    if (s.kind != SnapKind::kNone) return SnapText(s);
  }
  return PickText(x, y);
}

CRect SnapStatusRect() {
  ViewState v = GetView();
  return CRect(0, v.height - 18, 104, v.height);
}
}  // namespace kes::ed
