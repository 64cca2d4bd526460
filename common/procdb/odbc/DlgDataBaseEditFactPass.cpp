/*
 * Asks for the factory password and either unlocks factory editing or stores a new password.
 * Opening the dialog reads the stored password; OK compares the typed one with it and then goes by
 * the second field: equal to the first means unlock through the settings' flag, different means
 * change. Typing in the first field copies it into the other two, so a plain unlock needs one
 * entry.
 */
#include "common/procdb/odbc/DlgDataBaseEditFactPass.h"

#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/OdbcTamoSys.h"

namespace {
constexpr const char* kMask = "******";
}

BEGIN_MESSAGE_MAP(CDlgDataBaseEditFactPass, CDialog)
  ON_EN_CHANGE(378, OnChangeOldPass)
END_MESSAGE_MAP()

CDlgDataBaseEditFactPass::CDlgDataBaseEditFactPass(const CDialogSettings& settings, const CString& strDataFolder,
                                                   CWnd* pParent)
    : CDialog(IDD_DB_FACTPASS, pParent), m_settings(settings), m_strDataFolder(strDataFolder) {
  RegisterDbTemplates();
}

void CDlgDataBaseEditFactPass::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 378, m_strOldPass);
  DDX_Text(pDX, 379, m_strNewPass);
  DDX_Text(pDX, 380, m_strConfirmPass);
}

BOOL CDlgDataBaseEditFactPass::OnInitDialog() {
  CDialog::OnInitDialog();
  COdbcTamoSys rs(nullptr, m_strDataFolder);
  try {
    if (rs.Open() && !rs.IsEOF()) {
      m_strDBPass = rs.m_strPassword;
      // Tells a stored password that is empty from a table that could not be read.
      m_bTableRead = TRUE;
    }
  } catch (CDBException* e) {
    AfxMessageBox(e->m_strError, MB_ICONEXCLAMATION | MB_OK);
    e->Delete();
  }
  m_strOldPass = m_strNewPass = m_strConfirmPass = kMask;
  UpdateData(FALSE);
  rs.Close();
  return TRUE;
}

// The old password has to be typed before a new one, since each change here overwrites both other
// fields.
void CDlgDataBaseEditFactPass::OnChangeOldPass() {
  if (!UpdateData(TRUE)) return;
  m_strNewPass = m_strOldPass;
  m_strConfirmPass = m_strOldPass;
  UpdateData(FALSE);
}

void CDlgDataBaseEditFactPass::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Without the stored password nothing matches, an empty one included.
  if (!m_bTableRead || m_strOldPass != m_strDBPass) return;
  if (m_strOldPass == m_strNewPass) {
    if (m_settings.m_pFactoryEditAllowed) *m_settings.m_pFactoryEditAllowed = 1;
    EndDialog(IDOK);
    return;
  }
  if (m_strNewPass != m_strConfirmPass) return;
  // The question names no password: it could be read over the user's shoulder or from a log.
  CString question;
  question.Format("New password is <%s> ?", kMask);
  if (AfxMessageBox(question, MB_YESNO | MB_ICONSTOP) != IDYES) return;
  if (StoreNewPassword()) AfxMessageBox("Save New Password OK!", MB_OK);
  // A change closes with IDCANCEL and leaves the flag alone, so factory editing still has to be
  // unlocked separately.
  EndDialog(IDCANCEL);
}

BOOL CDlgDataBaseEditFactPass::StoreNewPassword() {
  COdbcTamoSys rs(nullptr, m_strDataFolder);
  try {
    if (!rs.Open() || rs.IsEOF()) {
      AfxMessageBox("The new password could not be saved: the password table cannot be read.",
                    MB_ICONEXCLAMATION | MB_OK);
      return FALSE;
    }
    // Update needs a pending Edit, and the assignment has to fall between the two.
    rs.Edit();
    rs.m_strPassword = m_strNewPass;
    rs.Update();
  } catch (CDBException* e) {
    AfxMessageBox("The new password could not be saved: " + e->m_strError, MB_ICONEXCLAMATION | MB_OK);
    e->Delete();
    return FALSE;
  }
  return TRUE;
}
