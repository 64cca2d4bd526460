// The factory password dialog (template 266): the password of [TamoSys] once given lets every
// database editor change factory sets until the program ends; the same dialog changes it.
#pragma once
#include "common/core/DialogSettings.h"
#include "platform/mfc/ui/ui.h"

class CDlgDataBaseEditFactPass : public CDialog {
 public:
  // The settings' factory flag is set when the right password is confirmed.
  CDlgDataBaseEditFactPass(const CDialogSettings& settings, const CString& strDataFolder, CWnd* pParent);

  CString m_strOldPass;      // edit 378
  CString m_strNewPass;      // edit 379
  CString m_strConfirmPass;  // edit 380
  CString m_strDBPass;       // the stored password; empty until read

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnChangeOldPass();

 private:
  // Writes the new password into the table; FALSE (the reason shown) when it could not.
  BOOL StoreNewPassword();
  const CDialogSettings m_settings;
  CString m_strDataFolder;
  BOOL m_bTableRead = FALSE;  // the table was read: without it no password is accepted
};
