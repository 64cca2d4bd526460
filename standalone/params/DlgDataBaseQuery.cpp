/*
 * Shows the query form with the material as plain text in edit 350, while the ranges and the
 * filter stay with the shared class.
 */
#include "standalone/params/DlgDataBaseQuery.h"

#include "standalone/params/NcParamTemplates.h"

namespace horvik {

CDlgDataBaseQuery::CDlgDataBaseQuery(UINT nIDTemplate, const CDialogSettings& settings, CWnd* pParent)
    : ::CDlgDataBaseQuery(nIDTemplate, settings, pParent) {
  RegisterNcQueryTemplates();
}

UINT CDlgDataBaseQuery::TemplateFor(DWORD dwLanguageID) {
  return NcTemplateFor(dwLanguageID, IDD_NC_DB_QUERY_CN, IDD_NC_DB_QUERY_EN);
}

void CDlgDataBaseQuery::DoDataExchange(CDataExchange* pDX) {
  // Calls CDialog directly, passing over the shared form's own version.
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 350, m_filter.m_strMaterial);
  ExchangeRanges(pDX);
}

BOOL CDlgDataBaseQuery::OnInitDialog() {
  CDialog::OnInitDialog();
  // Must come before UpdateData(FALSE), which copies the members into the controls.
  LoadFilter();
  UpdateData(FALSE);
  return TRUE;
}

}  // namespace horvik
