#include "plugin/params/dialogs/DlgCmdBaseLevelEdit.h"

#include "plugin/params/dialogs/TaperParamTemplates.h"

CDlgCmdBaseLevelEdit::CDlgCmdBaseLevelEdit(UINT templateId, CWnd* pParent) : CDialog(templateId, pParent) {
  RegisterTaperParamTemplates();
}

void CDlgCmdBaseLevelEdit::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 118, m_doBaseLevel);
}

BOOL CDlgCmdBaseLevelEdit::OnInitDialog() {
  CDialog::OnInitDialog();
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCmdBaseLevelEdit::OnOK() {
  if (!UpdateData(TRUE)) return;
  CDialog::OnOK();
}
