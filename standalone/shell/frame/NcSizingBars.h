// Resizable docking panels: a panel (CNcControlBar) docks into a sizing dock bar (CNcSizeDockBar)
// along one edge of the frame; panels stack inside it, the boundary between neighbours can be
// dragged, and a header with a gripper and two small buttons closes a panel or maximises it
// within its dock bar. CNcExplorerBar is a panel with a caption line, CNcBarProperty the property
// panel built on it.
#pragma once
#include "platform/mfc/ui/ui.h"
#include "standalone/shell/frame/NcFlatButton.h"

class CNcSizeDockBar;

// The sizing dock bars' ids.
constexpr UINT kNcSizeDockLeft = 59424, kNcSizeDockTop = 59425, kNcSizeDockRight = 59426, kNcSizeDockBottom = 59429;
// Header button commands.
constexpr UINT kNcBarClose = 5008, kNcBarMaximise = 5009, kNcExplorerClose = 5010, kNcExplorerCaption = 5011;

class CNcControlBar : public CControlBar {
  DECLARE_DYNAMIC(CNcControlBar)
public:
  CNcControlBar();
  ~CNcControlBar() override;
  // Bar style: the caller's bits of 0x0040FFB3 plus dynamic size, hide in place and float multi;
  // the size given is the current and the saved size.
  virtual BOOL Create(CWnd* pParentWnd, UINT nID, LPCTSTR lpszTitle, int width, int height, DWORD dwStyle);
  // The content area: the client rectangle less the header and the sizing edge when docked in a
  // sizing dock bar; empty when nothing is left.
  virtual void GetClientArea(CRect& rect) const;
  // The header's extent along the stacking axis.
  int HeaderSize() const;
  CNcSizeDockBar* SizeDock() const;
  // True when docked in a left or right sizing dock bar (stacked top to bottom).
  bool Vertical() const;
  // The child that fills the content area.
  void SetContent(CWnd* pWnd);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  int only = 0, last = 0;
  int edgeWidth = 4;
  int maximiseImage = -1;
  int contextMenu = -1;
  int overEdge = 0, maximised = 0, tracking = 0;
  int gripper = 1, buttons = 1;
  CRect tracker;
  CSize savedSize{200, 100}, currentSize{200, 100};
  CPoint lastPoint, startPoint;
  CWnd* content = nullptr;
  CImageList images;
  CNcFlatButton closeButton, maximiseButton;
  CToolTipCtrl toolTip;
  COLORREF highlight = 0, shadow = 0, face = 0;

  // Normal to maximised in the dock bar, or back.
  void ToggleMaximise();
  // An icon of an image list, destroyed with the panel.
  HICON KeepIcon(CImageList& list, int index);

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnSysColorChange(WPARAM, LPARAM);
  afx_msg void OnClose();
  afx_msg void OnMaximise();
  afx_msg void OnUpdateButton(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMaximise(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  void ReadColours();
  // Places the header buttons and the content window.
  void PlaceChildren();
  // The sizing edge strip in client coordinates (empty for the last panel).
  CRect EdgeRect() const;
  void DrawTracker();
  // Whether a client point lies on a visible header button (the tooltip's tools).
  bool OnHeaderButton(CPoint point) const;
  std::vector<HICON> ownedIcons;
};

class CNcBarCaption : public CStatic {
  DECLARE_DYNAMIC(CNcBarCaption)
protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};

class CNcExplorerBar : public CNcControlBar {
  DECLARE_DYNAMIC(CNcExplorerBar)
public:
  CNcExplorerBar();
  BOOL Create(CWnd* pParentWnd, UINT nID, LPCTSTR lpszTitle, int width, int height, DWORD dwStyle) override;

  CImageList closeImages;
  CNcBarCaption caption;
  CNcFlatButton explorerClose;
  CString captionText;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnExplorerClose();
  DECLARE_MESSAGE_MAP()
};

class CNcBarProperty : public CNcExplorerBar {
  DECLARE_DYNAMIC(CNcBarProperty)
public:
  CImageList propertyImages;
  CStatic propertyStatic;
};

class CNcSizeDockBar : public CDockBar {
  DECLARE_DYNAMIC(CNcSizeDockBar)
public:
  CNcSizeDockBar() : CDockBar(FALSE) {}
  // A sizing dock bar of the frame for one of the four ids.
  BOOL Create(CFrameWnd* pFrame, UINT nID);
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  // Stacks the visible panels along the bar (the last one takes the rest).
  void LayoutPanels();
  // The area the panels share: the client area (the borders and the inner edge lie outside it).
  CRect PanelArea() const;
  // The inner edge that sizes the bar, in window coordinates (origin at the window's top left).
  CRect EdgeRect() const;
  // The hit code of the inner edge: the side of the window it lies on.
  UINT EdgeHitCode() const;
  bool Vertical() const { return GetDlgCtrlID() == (int)kNcSizeDockLeft || GetDlgCtrlID() == (int)kNcSizeDockRight; }
  // Whether a panel may dock here now.
  virtual bool Available() const { return IsVisible(); }
  std::vector<CNcControlBar*> VisiblePanels() const;

  int edgeWidth = 5;
  int thickness = 220;
  int margin = 50;
  int overEdge = 0, tracking = 0;
  CPoint lastPoint, startPoint;
  CRect tracker;
  HCURSOR resizeCursor = nullptr;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
