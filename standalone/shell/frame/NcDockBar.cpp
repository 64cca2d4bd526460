/*
 * Gives toolbars no border and other bars, or a null pointer, 2; mouse moves get only the default
 * handling.
 */
#include "standalone/shell/frame/NcDockBar.h"

IMPLEMENT_DYNAMIC(CNcDockBar, CDockBar)

BEGIN_MESSAGE_MAP(CNcDockBar, CDockBar)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

int CNcDockBar::BarBorder(CControlBar* pBar) const {
  return pBar && pBar->IsKindOf(RUNTIME_CLASS(CToolBar)) ? 0 : 2;
}

void CNcDockBar::OnMouseMove(UINT, CPoint) { Default(); }
