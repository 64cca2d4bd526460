// The host's drawing view. On the desktop it paints model space, hands a left click to the
// command line as the picked point while a command asks (a right click while objects are picked
// is Enter), pans with the middle button held and zooms with the wheel
// about the cursor; while the host asks for input the cursor carries the cross, rubber line,
// corner rectangle or pick box, and a jig's drag follows the cursor. Elsewhere (scripts, terminal) it keeps the plain window's behaviour.
#pragma once
#include <string>

#include "platform/cad/ed/HostSnap.h"
#include "platform/mfc/ui/MsgMap.h"
#include "platform/mfc/ui/Wnd.h"

class CHostView : public CWnd {
 public:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  DECLARE_MESSAGE_MAP()

 private:
  CPoint m_panFrom;
  CPoint m_cursor{-1, -1};  // the cursor in the view, (-1, -1) before it came in
  bool m_trackShown = false;
  kes::ed::Snap m_snap;  // the running snap under the cursor while a point is asked
};

namespace kes::ed {
// Zooms the view by wheel turns (120 a notch, positive in) keeping the world point under the
// view pixel (x, y) where it is.
void ZoomAboutPixel(int x, int y, int delta);
// Moves the drawing with the cursor by (dx, dy) pixels.
void PanByPixels(int dx, int dy);
// The text a pick at a view pixel gives the command line ("x,y" in world units).
std::string PickText(int x, int y);
// The text a click at a view pixel gives: the running snap's point while a point is asked and
// one lies within the aperture, else PickText.
std::string ClickText(int x, int y);
// The view's status text that shows and toggles the running snaps (F3), at its lower left.
CRect SnapStatusRect();
// The view paints again when the drawing changed (entities added, changed or erased) since it
// last painted or was last asked to; NotePainted records that it painted the drawing as it is.
void RedrawIfChanged();
void NotePainted();
// The drawing's path (its folder when it is a file on disk): the main window's title names the
// drawing, and file dialogs start in its folder.
void SetDocumentPath(const std::string& path);
}  // namespace kes::ed
