// The about box (command 57664): the program's name and version, its build time stamp and the
// maker's notice, with OK. Template 100 in Chinese, 216 in English.
#pragma once
#include "platform/mfc/ui/ui.h"

constexpr UINT kNcAboutDialogChinese = 100;
constexpr UINT kNcAboutDialogEnglish = 216;
constexpr int kNcAboutVersion = 1001;
constexpr int kNcAboutBuilt = 1002;

class CNcAboutDlg : public CDialog {
public:
  // version: the text table's version text; built: the build time stamp.
  CNcAboutDlg(UINT templateId, const CString& version, const CString& built, CWnd* pParent = nullptr)
      : CDialog(templateId, pParent), version_(version), built_(built) {}
  BOOL OnInitDialog() override;

private:
  CString version_, built_;
};
