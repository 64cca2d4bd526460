/*
 * Runs the shared parameter library dialog on Horvik's own templates, over a copy of the caller's
 * cut record that goes back only when DoModal returns IDOK.
 */
#include "standalone/params/DlgCmdParamLibrary.h"

#include <cstring>

#include "standalone/params/NcParamTemplates.h"

namespace horvik {

CDlgCmdParamLibrary::CDlgCmdParamLibrary(UINT templateId, const CDialogSettings& settings,
                                         const CTextProvider& texts, CWnd* pParent)
    : ::CDlgCmdParamLibrary(templateId, settings, texts, pParent) {
  RegisterNcLibraryTemplates();
}

UINT CDlgCmdParamLibrary::TemplateForLanguage(DWORD languageId) {
  return NcTemplateFor(languageId, IDD_NC_PARAMLIB_CN, IDD_NC_PARAMLIB_EN);
}

void CDlgCmdParamLibrary::ShowCutTitle() {
  if (m_settings.m_dwLanguageID == 1) {
    ::CDlgCmdParamLibrary::ShowCutTitle();
    return;
  }
  CString title;
  // m_nCut is 1-based and shown as it is: 3 gives "No. 3".
  title.Format("No. %d", m_nCut);
  m_staticTitle.SetWindowText(title);
}

INT_PTR OpenParamLibrary(const CDialogSettings& settings, const CTextProvider& texts, int nCut, CTrackParam& cut,
                         CWnd* pParent) {
  CDlgCmdParamLibrary dlg(CDlgCmdParamLibrary::TemplateForLanguage(settings.m_dwLanguageID), settings, texts,
                          pParent);
  dlg.m_nCut = nCut;
  // cut is a reference, so sizeof gives the size of the whole CTrackParam, not that of a pointer;
  // the copy keeps a cancelled dialog from touching the caller's record.
  std::memcpy(dlg.m_oTrackParam.Bytes(), cut.Bytes(), sizeof cut);
  const INT_PTR result = dlg.DoModal();
  if (result == IDOK) std::memcpy(cut.Bytes(), dlg.m_oTrackParam.Bytes(), sizeof cut);
  return result;
}

}  // namespace horvik
