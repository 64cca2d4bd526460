// CDlgCmdEditTimeWait: the wait time, in milliseconds (0..10000), of new time-wait points. One
// Chinese resource serves every language.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

enum : UINT { IDD_EDIT_TIMEWAIT = 143 };
enum : int { IDC_TW_WAIT = 202 };

class CDlgCmdEditTimeWait : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdEditTimeWait)

 public:
  explicit CDlgCmdEditTimeWait(CWnd* pParent = nullptr);

  int m_nWaitMS;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// Registers the dialog's templates (once).
void RegisterTimeWaitTemplate();
