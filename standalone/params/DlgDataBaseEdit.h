// Horvik's process database editor (templates 257 Chinese, 262 otherwise): the shared editor's
// trees, header and cut grid over Horvik's 86-column recordset. Its power-tube lists always offer
// "0" to "6"; it asks no factory password, so factory sets are added, updated and deleted freely;
// one connection fills both trees; the query is Horvik's own form.
#pragma once
#include "common/procdb/odbc/DlgDataBaseEdit.h"

namespace horvik {

class CDlgDataBaseEdit : public ::CDlgDataBaseEdit {
 public:
  CDlgDataBaseEdit(UINT nIDTemplate, const CDialogSettings& settings, const CTextProvider& texts, CWnd* pParent);
  static UINT TemplateFor(DWORD dwLanguageID);

 protected:
  std::unique_ptr<::COdbcGYFact> NewRecordset(CDatabase* pDatabase) const override;
  void InitGrid() override {}
  BOOL FactoryGuard() override { return TRUE; }
  void FillTrees() override;
  BOOL RunQuery(const ::COdbcGYFact& rs, CString& strSQL) override;
};

}  // namespace horvik
