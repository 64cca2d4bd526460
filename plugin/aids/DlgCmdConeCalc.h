// The cone calculator "锥度计算器": a tab strip over the pages of the calculator. The pages are
// children of the host, created with its window and destroyed with it.
#pragma once
#include "platform/mfc/mfc.h"

class CDlgCmdConeCalc_H_ByOneCone;
class CDlgCmdConeCalc_H_ByTwoCone;
class CDlgCmdConeCalc_H1orH2_ByOneCone;
class CDlgCmdConeCalc_H1_ByTwoAngle;

class CDlgCmdConeCalc : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdConeCalc)
 public:
  explicit CDlgCmdConeCalc(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CDlgCmdConeCalc() override;

  void ShowPage(int nTab);

  CDlgCmdConeCalc_H_ByOneCone* m_pPageOneCone = nullptr;
  CDlgCmdConeCalc_H_ByTwoCone* m_pPageTwoCone = nullptr;
  CDlgCmdConeCalc_H1orH2_ByOneCone* m_pPageElevation = nullptr;
  CDlgCmdConeCalc_H1orH2_ByOneCone* m_pPageBasePlane = nullptr;
  CDlgCmdConeCalc_H1_ByTwoAngle* m_pPageTwoAngle = nullptr;
  CTabCtrl m_tabPages;
  CStatic m_staticPageArea;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelChangeTab(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
