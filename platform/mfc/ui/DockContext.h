// Dragging control bars between dock bars and floating frames. A bar's dock context tracks the
// drag: it captures the mouse and runs the posted messages until the left button goes up, moving
// a horizontal and a vertical drag rectangle with the pointer. Over a dock bar that takes the bar
// (its side among the bar's docking sides, its rectangle meeting the drag rectangle) the bar docks
// there on release; elsewhere it floats in a small frame window. Escape, a right button press or
// the end of the input cancel; the Control key keeps the bar floating, the Shift key flips its
// orientation.
#pragma once
#include "platform/mfc/ui/ControlBar.h"
#include "platform/mfc/ui/DocView.h"

class CDockContext {
 public:
  explicit CDockContext(CControlBar* pBar);
  virtual ~CDockContext() = default;

  // Starts a drag at a screen point and tracks it to the end.
  virtual void StartDrag(CPoint pt);
  // Docks a floating bar where it last docked, or floats a docked one where it last floated.
  virtual void ToggleDocking();
  // Resizes a floating bar from a border of its frame (hit code HTLEFT ... HTBOTTOMRIGHT).
  virtual void StartResize(int nHitTest, CPoint pt);

  // The dock bar that takes the bar for a drag rectangle in one orientation, or null.
  virtual CDockBar* GetDockBar(const CRect& rect, bool horz);
  // Whether a dock bar's rectangle meets a drag rectangle (an empty dock bar is a line along its
  // edge of the frame).
  static bool Meets(CDockBar* pDock, const CRect& rect, bool horz);
  // Puts the bar into a dock bar at a place (screen coordinates).
  virtual void DockInto(CDockBar* pDock, const CRect& rect);
  // Floats the bar with its top left corner at a screen point, in the horizontal or vertical form.
  virtual void Float(CPoint topLeft, bool horz);

  // One pointer move while dragging (screen coordinates).
  void Move(CPoint pt);
  // The drop: dock or float.
  virtual void EndDrag();
  void CancelLoop();

  CControlBar* m_pBar;
  CFrameWnd* m_pDockSite = nullptr;
  DWORD m_dwStyle = 0;           // the bar's style when the drag started
  CPoint m_ptLast;
  CRect m_rectDragHorz, m_rectDragVert;  // the docked forms
  CRect m_rectFrameDragHorz, m_rectFrameDragVert;  // the floating forms
  CRect m_rectLast;              // the rectangle drawn last (frame client coordinates)
  BOOL m_bFlip = FALSE, m_bForceFrame = FALSE, m_bDragging = FALSE;
  CDockBar* m_pOverDock = nullptr;  // the dock bar under the drag, or null
  bool m_bOverHorz = true;          // which form docks there
  // Where the bar last floated, for ToggleDocking.
  CPoint m_ptMRUFloatPos{-1, -1};
  CDockBar* m_pMRUDock = nullptr;

 protected:
  // Runs posted messages until the left button goes up (TRUE) or the drag is cancelled.
  BOOL Track(bool resizing);
  // The drag rectangle of the current state in screen coordinates.
  CRect CurrentRect() const;
  bool CurrentHorz() const;
  void DrawFocusRect(bool remove);
  void ResizeTo(CPoint pt);
  int m_nHitTest = 0;
  CRect m_rectResize;
};

// The small frame a floating bar lives in: a popup owned by the main frame holding one floating
// dock bar. It takes the size of its bars.
class CMiniDockFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMiniDockFrameWnd)
 public:
  CMiniDockFrameWnd();
  // dwBarStyle: CBRS_FLOAT_MULTI makes the dock bar take several bars.
  virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
  void RecalcLayout(BOOL bNotify = TRUE) override;
  // The first bar docked in it, or null.
  CControlBar* FirstBar() const;

  CDockBar m_wndDockBar{TRUE};
  CFrameWnd* m_pDockSite = nullptr;

 protected:
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()
  // Moves the frame with the pointer until the button goes up (a caption drag of a small frame).
  void MoveLoop(CPoint pt);
};
