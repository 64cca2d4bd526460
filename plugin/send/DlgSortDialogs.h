// The two sort dialogs of the cutting-order setting.
// CDlgCmdEditArraySort (template 267): one of the eight regular array orders, by its radio button
// or by a click on its picture.
// CDlgCmdSelectSortType (template 170): regular or irregular order; left alone, it takes the
// regular order after a five-second countdown.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

enum : UINT { IDD_EDIT_ARRAY_SORT = 267, IDD_SELECT_SORT_TYPE = 170 };
enum : int {
  IDC_ARRAY_SORT_FIRST = 349,   // first radio button of the sort-type group
  IDC_ARRAY_SORT_PICTURE = 248, // pictures 248..255 show types 0..7
  IDC_SORT_COUNTDOWN = 273,
};

// Registers both templates once.
void RegisterSortDialogTemplates();

class CDlgCmdEditArraySort : public CDialog {
 public:
  explicit CDlgCmdEditArraySort(UINT nIDTemplate = IDD_EDIT_ARRAY_SORT, CWnd* pParent = nullptr);

  int m_nSortType;  // 0..7

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnPicture(UINT nID);
  DECLARE_MESSAGE_MAP()
};

class CDlgCmdSelectSortType : public CDialog {
 public:
  explicit CDlgCmdSelectSortType(UINT nIDTemplate = IDD_SELECT_SORT_TYPE, CWnd* pParent = nullptr);

  CFont m_font;
  int m_nFontSize;  // tenths of a point
  bool m_bRegular;
  int m_nCountdown;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()
};
