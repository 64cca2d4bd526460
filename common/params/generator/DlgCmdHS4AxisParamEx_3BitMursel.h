// The taper cut-parameter dialog of 3-bit generators (template 301): the reduced form of the
// taper dialog, with the fields of the 3-bit record in its cut table, narrower ranges, the offset
// order tested from the second cut and no machine variants.
#pragma once
#include "common/params/generator/DlgCmdHS4AxisParamEx.h"

class CDlgCmdHS4AxisParamEx_3BitMursel : public CDlgCmdHS4AxisParamEx {
 public:
  CDlgCmdHS4AxisParamEx_3BitMursel(UINT templateId, const CTaperDialogSettings& settings, const CTextProvider& texts,
                                   CWnd* pParent = nullptr);
};
