/*
 * Shows the about box: the constructor registers the templates if the requested one is not yet
 * known, and OnInitDialog fills in the version text.
 */
#include "plugin/shell/DlgAbout.h"

#include "plugin/core/LangStrings.h"

UINT CDlgAbout::TemplateFor(DWORD languageId) { return languageId == 2 ? IDD_ENGLISH : IDD_CHINESE; }

CDlgAbout::CDlgAbout(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  if (kes::ui::FindDialogTemplate(nIDTemplate) == nullptr) RegisterDlgTemplates_About();
}

BOOL CDlgAbout::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_VERSION, g_pLangStrings->m_strVersion);
  return TRUE;
}
