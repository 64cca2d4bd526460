// CDlgCmdEditPath3BitMursel (299, every language): the multi-cut parameters of a path for the
// 3-bit generator whose cut records carry the full set of generator bytes. A row click opens the
// parameter library on that cut, button 250 the 3-bit process database editor. Changing the cut
// count needs a compensation side; from the second cut on no offset may exceed the one before.
#pragma once
#include "plugin/params/generator/DlgCmdEditPath3BitBase.h"

class CDlgCmdEditPath3BitMursel : public CDlgCmdEditPath3BitBase {
 public:
  explicit CDlgCmdEditPath3BitMursel(CWnd* pParent = nullptr);

 protected:
  DECLARE_MESSAGE_MAP()
  BOOL OnInitDialog() override;
  void OnOK() override;
  void FillCutRow(int k) override;
  afx_msg void OnClickCutList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnChangeCutTimes();
  afx_msg void OnToDatabase();
};
