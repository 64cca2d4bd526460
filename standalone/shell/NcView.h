// CNcView: the drawing area. It paints the drawing, owns the running command, routes mouse, wheel
// and key messages to it (or to the idle selection) and dispatches the command ids 34000-35000.
#pragma once
#include "platform/mfc/ui/ui.h"
#include "standalone/framework/NcCommand.h"
#include "standalone/path/NcDlgView3D.h"
#include "standalone/path/NcWndConic3D.h"
#include "standalone/shell/NcCommandTable.h"
#include "standalone/shell/NcIdleSelect.h"
#include "standalone/shell/NcPolarTracker.h"
#include "standalone/shell/NcSnapEngine.h"
#include "standalone/shell/NcViewCursor.h"
#include "standalone/shell/frame/NcDecorations.h"

class CNcDoc;

class CNcView : public CView, public CNcCommandView {
  DECLARE_DYNCREATE(CNcView)
public:
  CNcView();
  ~CNcView() override;

  CNcDoc* GetNcDocument() const;
  void OnDraw(CDC* pDC) override;
  // The last step of painting: the red cross at the system's last point.
  static void DrawLastPoint(CDC* pDC, const CNcViewport& viewport);
  // The base class's first update, then the cursors.
  void OnInitialUpdate() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // The dispatcher and the menu and toolbar states of its ids.
  void OnCommandRange(UINT id);
  void OnUpdateCommandRange(CCmdUI* pCmdUI);
  // Help, "Test-CPU": the processor speed test.
  afx_msg void OnTestCpu();

  // ---- what a command reaches ----
  void EndCommand() override;
  void InvalidateView() override { Invalidate(FALSE); }
  void UpdateAll() override;
  int SetCursorMode(int mode) override;
  CAcDbDatabase* Database() override;
  CNcViewport* Viewport() override;
  void SetPrompt(const CString& text) override;
  void AppendToPrompt(const CString& text) override;
  void SetCommandLinePrompt(const CString& text) override;
  CWnd* CommandLine() override;
  int GetSnapPoint(double& x, double& y) override { return snapEngine.GetSnapPoint(x, y); }
  CWnd* ViewWindow() override { return this; }
  CNcUndoManager* UndoManager() override;
  void SavePrompt() override;
  void RestorePrompt() override;
  void SetKeyRouting(int on) override;
  CWnd* MainWindow() override;
  void MinimiseMainWindow() override;
  void SetConicHeight(double height) override;
  int OfferConicContour(CAcDbCurve* path, bool upper) override;
  void HideConicPreview() override { HideTaperWindows(); }
  void EnsureVisible(const CAcGePoint2d& point) override;

  CNcIdleSelect idleSelect;
  CNcCommand* currentCommand = nullptr;  // owned
  INT lastCommandId = 0;                 // 0: no command has run yet
  CNcSnapEngine snapEngine;              // its mode: 0 running modes; 1-9 a one-shot mode from the menu
  CNcPolarTracker polarTracker;
  INT lastMarkerX = -100;                // the marker pixel of the previous mouse move
  INT lastMarkerY = 0;
  CNcViewCursor viewCursor;
  CNcOrthoConstraint ortho;
  INT clientWidth = 0;
  INT clientHeight = 0;
  CRect clientRect;
  CNcSelectionArray keptSelection;
  CNcAxesIcon axesIcon;
  CNcScaleBar scaleBar;
  // The conic preview and its button bar, children of the view made with it, hidden unless a
  // taper command shows them (both belong to the preview).
  CNcWndConic3D* taperEngineWindow = nullptr;
  CNcDlgView3DBar* taperReadoutWindow = nullptr;

  // The preview in the upper right quarter and its bar (300 x 36) above the half-height line,
  // both shown.
  void ShowTaperWindows();
  // The preview cleared, both hidden.
  void HideTaperWindows();

protected:
  // The command object of a row (null while its class is not built).
  virtual CNcCommand* CreateCommand(const NcCommandRow& row);
  void RunDirectAction(const NcDirectRow& row);
  void ToggleSwitch(NcDirectAction action);
  void StartCommand(const NcCommandRow& row);
  // Starts the controller program in the program folder; the main window is minimised.
  void RunController();
  // Says on the command line that an id's work is not built yet.
  void NotBuilt(UINT id, const char* what);
  void ZoomAbout(bool in, POINT cursor);
  // The ortho rule, then the object snap (from the command's base point when it has one) and the
  // polar tracking; the pixel may move onto the ortho line.
  void SnapMouse(POINT& pixel);
  // The cursor's world point on the status bar: while the readout is on, or always.
  void ShowCoordinates(bool always);

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()
};
