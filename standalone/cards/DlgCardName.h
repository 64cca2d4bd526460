// CDlgCardName: one row per card 1 to 6 with its identity word and an edit box for its name;
// OK files the names of the cards present under their identities.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

class CDlgCardName : public CDialog {
public:
  // The template of the text table's language unless one is given.
  explicit CDlgCardName(UINT nIDTemplate = 0, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Label and edit box of row n (1 to 6).
  static int LabelIdOf(int n) { return 1052 + n; }
  static int EditIdOf(int n);
};
