// CToolBar: a bar of buttons loaded from a toolbar resource (registered as data: image size and the
// command ids in button order, 0 for a separator). A click sends the button's command to the
// frame; a drop-down button reports a click on its arrow to its owner (TBN_DROPDOWN).
#pragma once
#include <memory>

#include "platform/mfc/ui/ControlBar.h"

#define TBSTYLE_BUTTON 0x0000u
#define TBSTYLE_SEP 0x0001u
#define TBSTYLE_CHECK 0x0002u
#define TBSTYLE_DROPDOWN 0x0008u
#define TBSTYLE_TOOLTIPS 0x0100u
#define TBSTYLE_FLAT 0x0800u
#define TBSTYLE_EX_DRAWDDARROWS 0x00000001u
#define TBBS_BUTTON TBSTYLE_BUTTON
#define TBBS_SEPARATOR TBSTYLE_SEP
#define TBBS_DISABLED 0x00400000u
#define TBBS_CHECKED 0x00010000u
#define TBN_FIRST (0u - 700u)
#define TBN_DROPDOWN (TBN_FIRST - 10u)
#define TBDDRET_DEFAULT 0
#define TBDDRET_NODEFAULT 1

#define TB_ADDBITMAP (WM_USER + 19)
#define TB_SETBUTTONSIZE (WM_USER + 31)
#define TB_SETBITMAPSIZE (WM_USER + 32)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_INSERTBUTTON (WM_USER + 67)
#define TBN_QUERYINSERT (TBN_FIRST - 6)
#define TBN_QUERYDELETE (TBN_FIRST - 7)
#define CCS_ADJUSTABLE 0x0020u
#define TBSTATE_CHECKED 0x01
// TB_ADDBITMAP: with no instance, nID is the bitmap's handle.
typedef struct tagTBADDBITMAP {
  HINSTANCE hInst;
  UINT_PTR nID;
} TBADDBITMAP, *LPTBADDBITMAP;
#define TBSTATE_ENABLED 0x04

// One button as the toolbar control keeps it: its image, command and style.
typedef struct _TBBUTTON {
  int iBitmap;  // image index, -1 for none
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  DWORD_PTR dwData;
  INT_PTR iString;
} TBBUTTON, *LPTBBUTTON;

// Custom drawing: the stages a control reports to its owner around its paint and each item, and
// the owner's answers.
#define CDDS_PREPAINT 0x00000001u
#define CDDS_POSTPAINT 0x00000002u
#define CDDS_ITEM 0x00010000u
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_ITEMPOSTPAINT (CDDS_ITEM | CDDS_POSTPAINT)
#define CDRF_DODEFAULT 0x00000000
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_NOTIFYPOSTPAINT 0x00000010
#define CDRF_NOTIFYITEMDRAW 0x00000020
typedef struct tagNMCUSTOMDRAWINFO {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  DWORD_PTR dwItemSpec;  // the item's command id
  UINT uItemState;
  LPARAM lItemlParam;
} NMCUSTOMDRAW, *LPNMCUSTOMDRAW;
typedef struct _NMTBCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
} NMTBCUSTOMDRAW, *LPNMTBCUSTOMDRAW;

typedef struct tagNMTOOLBAR {
  NMHDR hdr;
  int iItem;  // the button's command id
  RECT rcButton;
  TBBUTTON tbButton;  // the button a query is about
  int cchText;
  LPSTR pszText;
} NMTOOLBAR, *LPNMTOOLBAR;

namespace kes::ui {
struct ToolbarResource {
  UINT id;
  int imageWidth, imageHeight;
  const UINT* buttons;  // command ids in button order, 0 for a separator
  size_t count;
};
// Registers (or replaces) a toolbar resource; the table must outlive its use.
void RegisterToolbarResource(const ToolbarResource& r);
const ToolbarResource* FindToolbarResource(UINT id);
// A person's click on a toolbar button (on its drop-down arrow when arrow is set): the command, or
// the drop-down notification. False with a reason when there is no such enabled button.
bool UserClickToolbar(HWND toolbar, UINT id, bool arrow, std::string* why);
}  // namespace kes::ui

class CToolBar;
class CImageList;

// The toolbar's common-control face (extended styles).
class CToolBarCtrl {
 public:
  DWORD SetExtendedStyle(DWORD dwExStyle);
  DWORD GetExtendedStyle() const { return m_dwExStyle; }
  // The button list through the toolbar's messages (TB_*), so a toolbar class can watch them.
  int GetButtonCount() const;
  BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const;
  BOOL DeleteButton(int nIndex);
  BOOL InsertButton(int nIndex, LPTBBUTTON lpButton);

 private:
  friend class CToolBar;
  DWORD m_dwExStyle = 0;
  CToolBar* m_pBar = nullptr;
};

class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
 public:
  CToolBar();
  ~CToolBar() override;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                UINT nID = AFX_IDW_TOOLBAR);
  // Takes the resource's buttons and the images of the bitmap of the same id (light grey,
  // red, green and blue 192, is transparent); without that bitmap the buttons show no picture.
  BOOL LoadToolBar(UINT nIDResource);
  int GetCount() const { return (int)m_buttons.size(); }
  UINT GetItemID(int nIndex) const;
  int CommandToIndex(UINT nIDFind) const;
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  // The button's rectangle in the bar's client coordinates (for its current orientation).
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  CToolBarCtrl& GetToolBarCtrl() { return m_ctrl; }
  UINT GetResourceId() const { return m_nIDResource; }
  // The button size set (TB_SETBUTTONSIZE), else the image size plus 7 pixels each way.
  CSize GetButtonSize() const {
    return m_sizeButton.cx > 0 ? m_sizeButton : CSize(m_sizeImage.cx + 7, m_sizeImage.cy + 7);
  }
  // Button and image sizes through the toolbar's messages; a button is at least the image plus 7.
  void SetSizes(SIZE sizeButton, SIZE sizeImage);
  // A button's command, style and image; for a separator the image is its width in pixels.
  void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
  // A separator's width (the standard width unless one was given).
  int SeparatorWidth(int nIndex) const;

  // Each button takes the enabled and checked state of its command; a button whose state changed
  // is drawn again.
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  afx_msg void OnPaint();
  afx_msg LRESULT OnDeleteButton(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInsertButton(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetButton(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnButtonCount(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetButtonSize(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetBitmapSize(WPARAM wParam, LPARAM lParam);

  static constexpr int kSeparatorWidth = 8;
  static constexpr int kArrowWidth = 12;

 protected:
  // Presses belong to the buttons (no drag of the bar from them).
  afx_msg void OnLButtonDown(UINT, CPoint) { Default(); }
  DECLARE_MESSAGE_MAP()
  // The buttons laid out along (horizontal) or down (vertical) the bar; returns the bar's size.
  CSize Layout(bool horizontal, std::vector<CRect>* rects) const;
  bool IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || IsFloating(); }
  struct Button {
    UINT id = 0;
    UINT style = 0;
    int image = -1;  // index in the toolbar's image strip
  };
  std::vector<Button> m_buttons;
  CSize m_sizeImage{16, 15};
  CSize m_sizeButton{0, 0};  // 0: follows the image size
  UINT m_nIDResource = 0;
  CToolBarCtrl m_ctrl;
  std::unique_ptr<CImageList> m_images;  // the button images, from the resource's bitmap
};
