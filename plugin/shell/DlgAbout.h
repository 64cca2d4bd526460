// The module's about box: the version text of the string set under the product's caption, in
// a Chinese and an English form.
#pragma once
#include "platform/mfc/mfc.h"

// Registers the about box templates with the dialog stand-in (the constructor does it too).
void RegisterDlgTemplates_About();

class CDlgAbout : public CDialog {
 public:
  enum { IDD_CHINESE = 100, IDD_ENGLISH = 101 };
  // The control that shows the version text.
  enum { IDC_VERSION = 1000 };
  // The English form for language id 2, the Chinese form for every other.
  static UINT TemplateFor(DWORD languageId);

  explicit CDlgAbout(UINT nIDTemplate = IDD_CHINESE, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
};
