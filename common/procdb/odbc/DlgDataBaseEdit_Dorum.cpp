/*
 * Fits the shared editor core with the Dorum cut grid: it picks the template by language, hides
 * the switches fixed at 0 once the core has set the dialog up, and words the cut lines of the
 * trees.
 */
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum.h"

#include "common/procdb/odbc/DbTemplates.h"

CDlgDataBaseEdit_Dorum::CDlgDataBaseEdit_Dorum(UINT nIDTemplate, const CDialogSettings& settings,
                                               const CTextProvider& texts, CWnd* pParent)
    : CDlgDataBaseEditCore(nIDTemplate, settings, texts, pParent) {}

UINT CDlgDataBaseEdit_Dorum::TemplateFor(DWORD dwLanguageID) {
  return dwLanguageID == 2 ? IDD_DB_EDIT_DORUM_EN : IDD_DB_EDIT_DORUM;
}

BOOL CDlgDataBaseEdit_Dorum::OnInitDialog() {
  CDlgDataBaseEditCore::OnInitDialog();
  // The L, C and Q switches always enter the word as 0: their labels and lists stay hidden.
  for (int id : {519, 154, 520})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  CDorumCutGrid::HideHiddenSwitches(*this);
  return TRUE;
}

// The core counts cuts from 0 and the label from 1, so i = 0 is labelled as cut 1.
CString CDlgDataBaseEdit_Dorum::CutLabel(int i, const COdbcGYFact& rs, BOOL bRelabel) const {
  return DorumCutLabel(i + 1, rs, bRelabel ? DorumCutLabelStyle::Update : DorumCutLabelStyle::Long);
}
