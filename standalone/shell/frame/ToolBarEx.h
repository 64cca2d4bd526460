// CToolBarEx: a toolbar that draws its buttons flat (a frame only under the mouse, cleared 250 ms
// after the mouse has left) and lets the user rearrange its buttons by dragging them with Alt held:
// within the toolbar, onto another CToolBarEx of the same owner, or off the toolbar to remove them.
#pragma once
#include <vector>

#include "platform/mfc/ui/ui.h"

class CToolBarEx : public CToolBar {
  DECLARE_DYNAMIC(CToolBarEx)
public:
  CToolBarEx();
  ~CToolBarEx() override;
  // The control style (CCS_ADJUSTABLE for drag customisation) is kept in the window style.
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                UINT nID = AFX_IDW_TOOLBAR);
  // Appends the bitmap's images right of the toolbar's own; the index of the first new one.
  int AddBitmap(CBitmap* pBitmap);
  // Places a child control on a separator wider than a plain one (a control separator); the
  // toolbar destroys it with the button, and deletes it when it owns it.
  void SetControl(int index, CWnd* pControl, bool owned);
  CWnd* ControlAt(int index) const;
  // Moves every child control to the left-top corner of its button and shows it.
  void PlaceControls();
  // The index of the button (no separator, enabled) under a client point, -1 when none.
  int HitButton(CPoint point) const;
  // True while a button of any toolbar is being dragged.
  static bool Dragging();
  // With the flat look the bar is longer by the gripper's room, which lies outside the client
  // area: left of a horizontal bar's buttons, above a vertical one's.
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  CSize GripperRoom(bool horizontal) const;
  static constexpr int kGripperRoomX = 4, kGripperRoomY = 6;

  int flat = 1;
  int imageOffsetX = 0, imageOffsetY = 0;
  COLORREF face = 0, highlight = 0, shadow = 0, light = 0;
  int hotButton = -1;
  UINT_PTR hotTimer = 0;
  DWORD createStyle = 0;
  bool altClick = false;

  static constexpr UINT_PTR kHotTimer = 1;
  static constexpr UINT kHotPeriod = 250;

protected:
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnNcPaint();
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg LRESULT OnSysColorChange(WPARAM, LPARAM);
  afx_msg LRESULT OnAddBitmap(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSize(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDeleteButton(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void ReadColours();
  void ComputeOffsets();
  // Tells the owner about a stage of the paint (NM_CUSTOMDRAW); its answer.
  LRESULT CustomDraw(DWORD stage, CDC& dc, const CRect& rect, UINT item, UINT state);
  // One button (or separator) in the flat look.
  void DrawButton(CDC& dc, size_t index, const CRect& rect, CImageList* images, bool horizontal);
  // The toolbar's image strip (loaded from its resource on first use).
  CBitmap* Strip();
  bool TopLevelActive() const;
  void InvalidateButton(int index);
  // The owner's answer to TBN_QUERYDELETE / TBN_QUERYINSERT for a button at an index.
  bool OwnerAllows(UINT code, int index, const TBBUTTON& button);
  bool IsPlainSeparator(int index) const;
  void RemoveTrailingSeparators();
  // The drop position in this toolbar for a client point: the button under it, the next one in
  // its right half, or the end.
  int DropIndex(CPoint point) const;

  // An Alt-drag may begin: the toolbar customisable, Alt held and no drag running anywhere.
  bool AltDragArmed() const;
  // Starts dragging the button at `index` when the owner allows its removal.
  bool StartDragIfAllowed(int index);
  void StartDrag(int index);
  void DragTo(CPoint screen);
  void Drop(CPoint screen);
  void EndDrag();
  void DrawMarker(CToolBarEx* target, int index);
  void EraseMarker();
  // Copies a button (with its image) from another toolbar to position `index`.
  bool TakeButton(CToolBarEx* source, int from, int index);

  CBitmap strip;
  bool stripLoaded = false;
  // The child controls on control separators, by the separator's command id.
  struct Control {
    UINT id;
    CWnd* wnd;
    bool owned;
  };
  std::vector<Control> controls;
  bool movingButton = false;  // a button deleted to be inserted elsewhere keeps its control
};
