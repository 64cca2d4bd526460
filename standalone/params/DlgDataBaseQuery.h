// Horvik's query form of the process database editor (templates 258 Chinese, 264 otherwise):
// the material is a plain edit, without the list of known materials; the filter lives in the
// program's settings and the SQL is built as the shared form builds it.
#pragma once
#include "common/procdb/odbc/DlgDataBaseQuery.h"

namespace horvik {

class CDlgDataBaseQuery : public ::CDlgDataBaseQuery {
 public:
  CDlgDataBaseQuery(UINT nIDTemplate, const CDialogSettings& settings, CWnd* pParent);
  static UINT TemplateFor(DWORD dwLanguageID);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

}  // namespace horvik
