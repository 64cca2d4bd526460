// CNcMainFrame: the main window. A two-row splitter holds the drawing view above the command-line
// pane; five toolbars dock along the top and the left; the status bar shows and switches the unit,
// the mouse coordinates, OSNAP and ORTHO, with a tip per pane.
#pragma once
#include "platform/mfc/ui/ui.h"
#include "standalone/shell/frame/NcMenu.h"
#include "standalone/shell/frame/NcSizingBars.h"
#include "standalone/shell/frame/NcStatusBar.h"

class CNcDoc;

// The status bar's panes.
enum NcStatusPaneIndex { kNcPaneMessage, kNcPaneUnit, kNcPaneCoordinates, kNcPaneOSnap, kNcPaneOrtho, kNcPaneCaps };

class CNcMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CNcMainFrame)
public:
  CNcMainFrame();
  ~CNcMainFrame() override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PostNcDestroy() override;

  // The main menu of the language: 128 in Chinese, 212 otherwise.
  void BuildMenu();
  // The view cursor's world point in the coordinates pane, the unit in its pane.
  void UpdateCoordinates();
  // Invert the document's switch; ortho and object snap show it on their panes.
  void ToggleOrtho();
  void ToggleOSnap();
  void TogglePolar();
  // The unit pane's text from the settings.
  void ShowUnit();

  CSplitterWnd splitter;
  INT splitterReady = 0;
  CToolTipCtrl toolTip;
  CNcMenu menu;
  CNcStatusBar statusBar;
  CToolBar toolbarStandard;
  CToolBar toolbarDraw;
  CToolBar toolbarEdit;
  CToolBar toolbarPath;
  CToolBar toolbarOSnap;
  // The property panel: constructed with the frame, its window never created.
  CNcBarProperty barProperty;
  // The drop-down menu shown last (0: none yet).
  UINT lastDropDownMenu = 0;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnToolbarDropDown(NMHDR* pNotify, LRESULT* pResult);
  // The owner-drawn items of the menu are measured and drawn by the menu object.
  afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS);
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
  DECLARE_MESSAGE_MAP()

  BOOL CreateStatusBar();
  BOOL CreateToolbars();
  // Docks a bar next to a docked neighbour: right of it, or below it.
  void DockNextTo(CToolBar& bar, CToolBar& neighbour, bool below);
  // A pane shown normal while its switch is on, disabled while it is off.
  void ShowSwitch(int pane, INT on);
  void SizeRows(int clientHeight);
  CNcDoc* Document() const;
};
