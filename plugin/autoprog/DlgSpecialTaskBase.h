// What the dialogs of the special tasks share: the target buttons "1号卡", "虚拟卡" and
// "保存tsk文件", each of which checks the values first; and, for the lathe and spiral key
// dialogs, the one-row cut table whose click opens the parameter library on the cut's record.
#pragma once
#include "common/path/TrackParam.h"
#include "common/procdb/odbc/ListCtrlEx.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/autoprog/SpecialTask.h"

// A number of a dialog's settings section: its key, its default text and its member.
template <class TDlg>
struct IniDoubleField {
  const char* key;
  const char* def;
  double TDlg::*member;
};

// Reads (atof of the text) or writes ("%f") every number of the table in VoskArx.INI.
template <class TDlg, size_t N>
void LoadIniDoubles(TDlg& dlg, LPCTSTR section, const IniDoubleField<TDlg> (&rows)[N]) {
  const CString file = SpecialTaskIniFile();
  for (const auto& row : rows) dlg.*row.member = ReadIniDouble(section, row.key, row.def, file);
}
template <class TDlg, size_t N>
void SaveIniDoubles(const TDlg& dlg, LPCTSTR section, const IniDoubleField<TDlg> (&rows)[N]) {
  const CString file = SpecialTaskIniFile();
  for (const auto& row : rows) WriteIniDouble(section, row.key, dlg.*row.member, file);
}

// One check of a dialog's values: true when the value fails, with the message that says so.
template <class TDlg>
struct DataCheck {
  bool (*fails)(const TDlg&);
  const char* text;
};

// The checks in order; the first that fails is shown in a message box and gives FALSE.
template <class TDlg, size_t N>
BOOL RunDataChecks(const TDlg& dlg, const DataCheck<TDlg> (&checks)[N]) {
  for (const auto& check : checks)
    if (check.fails(dlg)) {
      AfxMessageBox(check.text);
      return FALSE;
    }
  return TRUE;
}

class CDlgSpecialTaskBase : public CDialog {
 public:
  explicit CDlgSpecialTaskBase(UINT nIDTemplate, CWnd* pParent = nullptr);

  CString m_strTskFile;  // the chosen file (target -1)
  INT m_nTarget = 0;     // 1 card 1, 0 virtual card, -1 file

  // The values' checks, each failure shown in a message box.
  virtual BOOL Check_Data() = 0;
  virtual void Save_Ini() = 0;

 protected:
  afx_msg void OnCard1() { ChooseTarget(1); }
  afx_msg void OnVirtualCard() { ChooseTarget(0); }
  afx_msg void OnSaveTsk();
  // Enter ends the dialog only as a click on the focused target button.
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

 private:
  void ChooseTarget(INT target);
};

class CDlgRotaryTaskBase : public CDlgSpecialTaskBase {
 public:
  CDlgRotaryTaskBase(UINT nIDTemplate, LPCTSTR rowText, CWnd* pParent = nullptr);

  CListCtrlEx m_listParam;
  CTrackParam m_GY_oTrackParam;

  void Init_ParamList();
  void Show_ParamRow(const CTrackParam& param, int row);
  void Edit_ParamLibrary();

 protected:
  virtual void Load_Ini() = 0;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnClickParamList(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  LPCTSTR m_szRowText;
};
