// Horvik's form of the parameter library dialog (templates 259 Chinese, 261 otherwise): the shared
// dialog on HFParam.dat in the program folder, with the older form's rules: the power tubes always
// "0" to "6", no offset lock (edit 243 always enabled, a clicked record always sets the offset),
// tracking accepted from 0 to 50, and the cut title "No. %d" in English.
#pragma once
#include "common/params/generator/DlgCmdParamLibrary.h"

namespace horvik {

class CDlgCmdParamLibrary : public ::CDlgCmdParamLibrary {
 public:
  CDlgCmdParamLibrary(UINT templateId, const CDialogSettings& settings, const CTextProvider& texts,
                      CWnd* pParent = nullptr);
  static UINT TemplateForLanguage(DWORD languageId);

 protected:
  void InitPowerTubeChoices() override {}
  BOOL OffsetEditable() const override { return TRUE; }
  DWORD TrackingLimit() const override { return 50; }
  void ShowCutTitle() override;
};

// Runs the library on cut nCut (1-based) with a copy of its record; on IDOK the record is
// replaced by the dialog's, byte for byte. Returns what DoModal returned.
INT_PTR OpenParamLibrary(const CDialogSettings& settings, const CTextProvider& texts, int nCut, CTrackParam& cut,
                         CWnd* pParent = nullptr);

}  // namespace horvik
