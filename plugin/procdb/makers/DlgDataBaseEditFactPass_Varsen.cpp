/*
 * Runs the password check and the password change in one dialog, with Ask_QytPassword as the entry
 * for callers. Ask_QytPassword hands in the stored text, and OnOK closes the dialog either as a
 * plain confirmation or with m_bChanged and m_strAccepted set. Only then is the new password put
 * into the database header in memory.
 */
#include "plugin/procdb/makers/DlgDataBaseEditFactPass_Varsen.h"

#include "common/procdb/odbc/DbTemplates.h"
#include "platform/win/codec.h"
#include "plugin/procdb/makers/QytDatabase.h"

namespace {
constexpr const char* kMask = "******";
}

BEGIN_MESSAGE_MAP(CDlgDataBaseEditFactPass_Varsen, CDialog)
  ON_EN_CHANGE(378, OnChangeTyped)
END_MESSAGE_MAP()

CDlgDataBaseEditFactPass_Varsen::CDlgDataBaseEditFactPass_Varsen(CWnd* pParent) : CDialog(IDD_DB_FACTPASS, pParent) {
  RegisterDbTemplates();
}

void CDlgDataBaseEditFactPass_Varsen::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 378, m_strTyped);
  DDX_Text(pDX, 379, m_strNewPassword);
  DDX_Text(pDX, 380, m_strConfirm);
}

BOOL CDlgDataBaseEditFactPass_Varsen::OnInitDialog() {
  CDialog::OnInitDialog();
  m_strTyped = m_strNewPassword = m_strConfirm = kMask;
  SetWindowText(m_bFactory ? "工厂密码" : "用户密码");
  UpdateData(FALSE);
  return TRUE;
}

// Copies each keystroke into the other two edits, so entering just the current password leaves all
// three equal and OnOK takes it as a confirmation. To set a new password, the current one must be
// typed first, since typing here again overwrites both edits below.
void CDlgDataBaseEditFactPass_Varsen::OnChangeTyped() {
  if (!UpdateData(TRUE)) return;
  m_strNewPassword = m_strTyped;
  m_strConfirm = m_strTyped;
  UpdateData(FALSE);
}

void CDlgDataBaseEditFactPass_Varsen::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_strTyped != m_strStored) return;  // wrong password: no answer
  if (m_strTyped == m_strNewPassword) {
    EndDialog(IDOK);
    return;
  }
  if (m_strNewPassword != m_strConfirm) return;
  // The limit counts bytes of the file's code page: 13 Chinese characters take 26 bytes in GBK and
  // fit, 14 take 28 and do not.
  const std::string bytes = kes::Utf8ToGbk(static_cast<LPCTSTR>(m_strNewPassword));
  if (bytes.size() > kMaxPasswordBytes) {
    AfxMessageBox("新密码太长!", MB_OK);
    return;
  }
  // The question names no password: it could be read over the user's shoulder or from a log.
  CString question;
  question.Format("新密码 是 <%s> ?", kMask);
  if (AfxMessageBox(question, MB_YESNO | MB_ICONSTOP) != IDYES) return;
  m_bChanged = 1;
  m_strAccepted = m_strNewPassword;
  AfxMessageBox("新密码设置成功!", MB_OK);
  EndDialog(IDOK);
}

QytPasswordAnswer Ask_QytPassword(CQytDatabase& db, bool factory, CWnd* pParent) {
  CDlgDataBaseEditFactPass_Varsen dlg(pParent);
  dlg.Set_StoredPassword(Qyt_PasswordText(factory ? db.Get_FactoryPassword() : db.Get_UserPassword()));
  // Must be set before DoModal, because OnInitDialog picks the caption from it.
  dlg.m_bFactory = factory ? 1 : 0;
  if (dlg.DoModal() != IDOK) return QytPasswordAnswer::Cancelled;
  if (!dlg.m_bChanged) return QytPasswordAnswer::Confirmed;
  char field[kQytPasswordField] = {};
  Qyt_PasswordField(field, dlg.m_strAccepted);
  if (factory) db.Set_FactoryPassword(field);
  else db.Set_UserPassword(field);
  return QytPasswordAnswer::Changed;
}
