// The password dialog of a .qyt process database (template 266): checks the factory or the user
// password its opener hands in and lets the user set a new one, which the opener stores in the
// database header and saves. The dialog itself never touches the file.
#pragma once
#include "platform/mfc/ui/ui.h"

class CQytDatabase;

class CDlgDataBaseEditFactPass_Varsen : public CDialog {
 public:
  explicit CDlgDataBaseEditFactPass_Varsen(CWnd* pParent = nullptr);

  void Set_StoredPassword(const CString& text) { m_strStored = text; }

  CString m_strTyped;        // edit 378
  CString m_strNewPassword;  // edit 379
  CString m_strConfirm;      // edit 380
  CString m_strStored;       // the password to compare with
  BYTE m_bFactory = 1;       // 1 factory password, 0 user password (the caption)
  BYTE m_bChanged = 0;       // 1: m_strAccepted is a new password
  CString m_strAccepted;

  // A password fits the 28-byte header field: at most 27 bytes in the file's code page.
  static constexpr size_t kMaxPasswordBytes = 27;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnChangeTyped();
};

// Runs the dialog over the factory or the user password of a database. Confirmed: the password
// was right. Changed: a new password is now in the database header (the caller saves the file at
// once; the command that asked does not go on). Cancelled: nothing changed.
enum class QytPasswordAnswer { Confirmed, Changed, Cancelled };
QytPasswordAnswer Ask_QytPassword(CQytDatabase& db, bool factory, CWnd* pParent);
