/*
 * Moves panels between sizing dock bars and small floating frames. GetDockBar picks the dock bar a
 * dragged rectangle may enter, and DockInto or Float then lets CDockContext move the panel.
 * Afterwards the dock bar left and the one entered are laid out, and the panel is told its size
 * again.
 */
#include "standalone/shell/frame/NcMiniDockFrame.h"

#include "standalone/shell/frame/NcSizingBars.h"

IMPLEMENT_DYNCREATE(CNcMiniDockFrameWnd, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(CNcMiniDockFrameWnd, CMiniDockFrameWnd)
  ON_WM_NCLBUTTONDBLCLK()
END_MESSAGE_MAP()

// ---- CNcDockContext ----

CNcDockContext::CNcDockContext(CNcControlBar* pBar) : CDockContext(pBar), m_pPanel(pBar) {}

CDockBar* CNcDockContext::GetDockBar(const CRect& rect, bool horz) {
  for (CControlBar* bar : m_pDockSite->m_listControlBars) {
    auto* dock = dynamic_cast<CNcSizeDockBar*>(bar);
    if (!dock || !::IsWindow(dock->m_hWnd) || !dock->IsVisible() || !dock->Available()) continue;
    // The three-way mask is nonzero only if the panel allows this dock bar's side; a vertical dock
    // bar then takes only drags with horz false, a horizontal one only those with horz true.
    if (!(dock->m_dwStyle & CBRS_ALIGN_ANY & m_pBar->m_dwDockStyle) || dock->Vertical() == horz) continue;
    if (Meets(dock, rect, horz)) return dock;
  }
  return nullptr;
}

void CNcDockContext::Relayout(CNcSizeDockBar* pDock) {
  if (pDock && ::IsWindow(pDock->m_hWnd)) pDock->LayoutPanels();
}

void CNcDockContext::DockInto(CDockBar* pDock, const CRect& rect) {
  // Taken before the dock: a small frame left empty goes with its dock bar.
  CNcSizeDockBar* old = dynamic_cast<CNcSizeDockBar*>(m_pBar->m_pDockBar);
  if (auto* sizing = dynamic_cast<CNcSizeDockBar*>(pDock)) {
    // Only the extent along the dock bar is restored; LayoutPanels takes the other one from the
    // dock bar itself.
    if (sizing->Vertical()) m_pPanel->currentSize.cy = m_pPanel->savedSize.cy;
    else m_pPanel->currentSize.cx = m_pPanel->savedSize.cx;
    m_pPanel->maximised = 0;
  }
  CDockContext::DockInto(pDock, rect);
  // A move within one dock bar is laid out once, by the next call.
  if (old != pDock) Relayout(old);
  Relayout(dynamic_cast<CNcSizeDockBar*>(pDock));
  Placed();
}

void CNcDockContext::Placed() {
  // The header buttons, the caption and the content follow the new place.
  CRect r;
  m_pPanel->GetClientRect(&r);
  // Sent by hand because Windows sends no WM_SIZE when a move leaves the size unchanged.
  m_pPanel->SendMessage(WM_SIZE, 0, MAKELPARAM(r.Width(), r.Height()));
}

void CNcDockContext::Float(CPoint topLeft, bool horz) {
  CNcSizeDockBar* old = dynamic_cast<CNcSizeDockBar*>(m_pBar->m_pDockBar);
  CDockContext::Float(topLeft, horz);
  Relayout(old);
  Placed();
}

// ---- CNcMiniDockFrameWnd ----

void CNcMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
  CControlBar* bar = FirstBar();
  if (nHitTest == HTCAPTION && !(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI)) {
    // Only a panel toggles its docking.
    if (bar && dynamic_cast<CNcControlBar*>(bar) && bar->m_pDockContext) bar->m_pDockContext->ToggleDocking();
    return;
  }
  CMiniDockFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}
