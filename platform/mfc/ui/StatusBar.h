// CStatusBar: a bar of text panes along the bottom of a frame. Each pane has an indicator id (its
// first text is the string resource of that id), a style and a width; a pane with SBPS_STRETCH
// takes the room the others leave.
#pragma once
#include "platform/mfc/ui/ControlBar.h"

#define ID_SEPARATOR 0u
#define ID_INDICATOR_CAPS 0xE701u
#define SBPS_NORMAL 0x0000u
#define SBPS_NOBORDERS 0x0100u
#define SBPS_POPOUT 0x0200u
#define SBPS_OWNERDRAW 0x1000u
#define SBPS_DISABLED 0x04000000u
#define SBPS_STRETCH 0x08000000u

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
  // One pane per id; texts from the ids' string resources. FALSE for a null array with a count.
  virtual BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int GetCount() const { return (int)m_panes.size(); }
  UINT GetItemID(int nIndex) const;
  int CommandToIndex(UINT nIDFind) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);
  CString GetPaneText(int nIndex) const;
  void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
  BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);

  static constexpr int kHeight = 22;

 protected:
  DECLARE_MESSAGE_MAP()
  struct Pane {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    CString text;
  };
  std::vector<Pane> m_panes;
};
