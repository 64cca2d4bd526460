// Control bars: the bars a frame lays out along its edges (status bar, toolbars) and the dock bars
// that hold docked toolbars in rows. A frame lays out its visible bars in creation order, each
// taking its fixed size from what is left of the client area; the view gets the rest.
#pragma once
#include <string>
#include <vector>
#include "platform/mfc/ui/Wnd.h"

class CDockBar;
class CDockContext;
class CFrameWnd;

#define CBRS_ALIGN_LEFT 0x1000u
#define CBRS_ALIGN_TOP 0x2000u
#define CBRS_ALIGN_RIGHT 0x4000u
#define CBRS_ALIGN_BOTTOM 0x8000u
#define CBRS_ALIGN_ANY 0xF000u
#define CBRS_BORDER_LEFT 0x0100u
#define CBRS_BORDER_TOP 0x0200u
#define CBRS_BORDER_RIGHT 0x0400u
#define CBRS_BORDER_BOTTOM 0x0800u
#define CBRS_BORDER_ANY 0x0F00u
#define CBRS_TOOLTIPS 0x0010u
#define CBRS_FLYBY 0x0020u
#define CBRS_FLOAT_MULTI 0x0040u
#define CBRS_SIZE_DYNAMIC 0x0080u
#define CBRS_SIZE_FIXED 0x0004u
#define CBRS_FLOATING 0x0001u
#define CBRS_GRIPPER 0x00400000u
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define LM_STRETCH 0x01u
#define LM_HORZ 0x02u
#define LM_MRUWIDTH 0x04u
#define LM_HORZDOCK 0x08u
#define LM_VERTDOCK 0x10u
#define LM_LENGTHY 0x20u
#define LM_COMMIT 0x40u
#define AFX_IDW_TOOLBAR 0xE800u
#define AFX_IDW_STATUS_BAR 0xE801u
#define AFX_IDW_DOCKBAR_TOP 0xE81Bu
#define AFX_IDW_DOCKBAR_LEFT 0xE81Cu
#define AFX_IDW_DOCKBAR_RIGHT 0xE81Du
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81Eu
#define AFX_IDW_DOCKBAR_FLOAT 0xE81Fu

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  ~CControlBar() override;
  // The size the bar takes along its edge: with bStretch the full length of the edge.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  // The size in a layout mode (LM_*); nLength -1 for the bar's own length.
  virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
  // The sides this bar may dock on (CBRS_ALIGN_*); gives the bar a dock context to drag it with
  // when it has none.
  void EnableDocking(DWORD dwDockStyle);
  BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
  BOOL IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }
  CFrameWnd* GetDockingFrame() const;
  // At idle: the bar's items take the states the target's update handlers give their commands.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {}
  // The client area less the bar's borders.
  void CalcInsideRect(CRect& rect, BOOL bHorz) const;
  BOOL DestroyWindow() override;

  DWORD m_dwStyle = 0;
  DWORD m_dwDockStyle = 0;
  CDockBar* m_pDockBar = nullptr;  // the dock bar holding it, or null
  CDockContext* m_pDockContext = nullptr;  // owned; null until docking is enabled
  CRect m_rectMRUDockPos;          // the last position a dock bar gave it
  int m_cxLeftBorder = 6, m_cxRightBorder = 0, m_cyTopBorder = 1, m_cyBottomBorder = 1;

 protected:
  // A press on a bar that can dock starts dragging it.
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
  // Creates the bar's window as a child of the frame and makes the frame lay it out.
  BOOL CreateBar(LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
};

class CDockBar : public CControlBar {
  DECLARE_DYNAMIC(CDockBar)
 public:
  explicit CDockBar(BOOL bFloating = FALSE) : m_bFloating(bFloating) {}
  // The bars it held are docked nowhere afterwards.
  ~CDockBar() override;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  // Lays out the docked bars row by row; each bar's border is overlapped by its neighbour.
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  // Docks a bar: at a place (in screen coordinates, its row and order found from it) or in a new
  // row at the end.
  void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
  BOOL RemoveControlBar(CControlBar* pBar);
  // The docked bars; a null slot ends a row.
  const std::vector<CControlBar*>& Slots() const { return m_arrBars; }
  int GetDockedCount() const;

  // The frame a floating dock bar lives in (null for a dock bar of the main frame).
  CFrameWnd* FloatingFrame() const;

  BOOL m_bFloating;
  BOOL m_bLayoutQuery = FALSE;
  CRect m_rectLayout;

 protected:
  // How far a docked bar's neighbour overlaps it.
  virtual int BarBorder(CControlBar* pBar) const;
  // The slot of a new bar from its place in client coordinates: in the row that holds the place's
  // centre after the bars that start before it, or (newRow) a row of its own after the last one.
  size_t InsertPosition(const CRect& rect, bool& newRow) const;
  std::vector<CControlBar*> m_arrBars{nullptr};
};
