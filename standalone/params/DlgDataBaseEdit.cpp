/*
 * Adapts the shared database editor by replacing its recordset, the filling of its trees and its
 * query dialog. The trees are filled from recordsets made by NewRecordset, and RunQuery hands SQL
 * back through strSQL only when the query ends with IDOK.
 */
#include "standalone/params/DlgDataBaseEdit.h"

#include "standalone/params/DlgDataBaseQuery.h"
#include "standalone/params/NcParamTemplates.h"
#include "standalone/params/OdbcGYFact.h"

namespace horvik {

CDlgDataBaseEdit::CDlgDataBaseEdit(UINT nIDTemplate, const CDialogSettings& settings, const CTextProvider& texts,
                                   CWnd* pParent)
    : ::CDlgDataBaseEdit(nIDTemplate, settings, texts, pParent) {
  RegisterNcDbEditTemplates();
}

UINT CDlgDataBaseEdit::TemplateFor(DWORD dwLanguageID) {
  return NcTemplateFor(dwLanguageID, IDD_NC_DB_EDIT_CN, IDD_NC_DB_EDIT_EN);
}

std::unique_ptr<::COdbcGYFact> CDlgDataBaseEdit::NewRecordset(CDatabase* pDatabase) const {
  return std::make_unique<COdbcGYFact>(pDatabase, m_strDataFolder);
}

void CDlgDataBaseEdit::FillTrees() {
  CDatabase db;
  if (!OpenDatabase(db)) return;
  // Factory sets (1) come first, then user sets (0). Each pass destroys its recordset before the
  // next begins, and db outlives them both.
  for (int nFactory = 1; nFactory >= 0; --nFactory) {
    const std::unique_ptr<::COdbcGYFact> pSet = NewRecordset(&db);
    pSet->OpenAll(nFactory);
    // A failed open leaves the recordset closed, so IsOpen is tested before any record is read.
    for (; pSet->IsOpen() && !pSet->IsEOF(); pSet->MoveNext()) AddTreeRecord(TreeOf(nFactory), *pSet, FALSE);
  }
}

BOOL CDlgDataBaseEdit::RunQuery(const ::COdbcGYFact& rs, CString& strSQL) {
  CDlgDataBaseQuery dlg(CDlgDataBaseQuery::TemplateFor(m_settings.m_dwLanguageID), m_settings, nullptr);
  dlg.m_nDBType = m_nDBType;
  dlg.m_strFactoryTable = rs.TableName(TRUE);
  dlg.m_strUserTable = rs.TableName(FALSE);
  if (dlg.DoModal() != IDOK) return FALSE;
  strSQL = dlg.m_strSQL;
  return TRUE;
}

}  // namespace horvik
