// CNcDlgProcessParamTable: the fixed reference table of generator settings for five process codes
// (dialog 187), with a picture of the pulses below it. Nothing is stored: OK and Cancel close it.
#pragma once
#include <cstddef>

#include "platform/mfc/ui/ui.h"

constexpr UINT kNcParamTableDialog = 187;
constexpr int kNcParamTableList = 1079;
constexpr int kNcParamTablePicture = 1080;

struct NcParamTableColumn {
  const char* heading;  // the same in every language
  int width;            // pixels
};
extern const NcParamTableColumn kNcParamTableColumns[10];

// One row in insertion order; each is inserted at the top, so the table shows them reversed.
struct NcParamTableRow {
  const char* cells[10];
};
extern const NcParamTableRow kNcParamTableRows[5];

class CNcDlgProcessParamTable : public CDialog {
public:
  explicit CNcDlgProcessParamTable(CWnd* pParent = nullptr) : CDialog(kNcParamTableDialog, pParent) {}
  BOOL OnInitDialog() override;

protected:
  CListCtrl list;
  CBitmap picture;
};
