/*
 * Edits two whole numbers for lead lines and keeps them in the INI file. Opening the dialog loads
 * them over the constructor's values; OK reads the fields, checks the ranges and then saves.
 * Loading, saving and checking are public and work on the members alone, so they can be used
 * without showing the dialog.
 */
#include "plugin/commands/edit/DlgCmdSelvar_EditLeadLine.h"

#include "plugin/path/AcDbPath.h"

namespace {
const char kSection[] = "SelvarTskLoop";
const char kKeyVF[] = "m_nVFSpeed";
const char kKeySpeed[] = "m_nLeadLineSpeed";
}  // namespace

IMPLEMENT_DYNAMIC(CDlgCmdSelvar_EditLeadLine, CDialog)

CDlgCmdSelvar_EditLeadLine::CDlgCmdSelvar_EditLeadLine(CWnd* pParent)
    : CDialog(IDD_SELVAR_LEADLINE, pParent),
      m_nVFSpeed(1),
      m_nVFSpeedMin(0),
      m_nVFSpeedMax(50),
      m_nLeadLineSpeed(500),
      m_nLeadLineSpeedMin(0),
      m_nLeadLineSpeedMax(2000) {
  RegisterSelvarLeadLineTemplate();
}

void CDlgCmdSelvar_EditLeadLine::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // No range check is attached here: the limits are members, and CheckRange applies them on OK.
  DDX_Text(pDX, IDC_SL_VFSPEED, m_nVFSpeed);
  DDX_Text(pDX, IDC_SL_LEADSPEED, m_nLeadLineSpeed);
}

BOOL CDlgCmdSelvar_EditLeadLine::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadIni();
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCmdSelvar_EditLeadLine::OnOK() {
  // The order matters: text that is not a number stops before the range check, and a value out of
  // range stops before it can reach the INI file.
  if (!UpdateData(TRUE) || !CheckRange()) return;
  SaveIni();
  EndDialog(IDOK);
}

void CDlgCmdSelvar_EditLeadLine::LoadIni() {
  const CString ini = GetVoskArxIniPath();
  // The defaults 1 and 500 repeat those of the constructor and should change with them. A stored
  // value is not checked until OK.
  m_nVFSpeed = static_cast<int>(GetPrivateProfileInt(kSection, kKeyVF, 1, ini));
  m_nLeadLineSpeed = static_cast<int>(GetPrivateProfileInt(kSection, kKeySpeed, 500, ini));
}

void CDlgCmdSelvar_EditLeadLine::SaveIni() const {
  const CString ini = GetVoskArxIniPath();
  CString text;
  text.Format("%d", m_nVFSpeed);
  WritePrivateProfileString(kSection, kKeyVF, text, ini);
  text.Format("%d", m_nLeadLineSpeed);
  WritePrivateProfileString(kSection, kKeySpeed, text, ini);
}

bool CDlgCmdSelvar_EditLeadLine::CheckRange() const {
  CString text;
  // Both limits are allowed: 50 passes, 51 shows "0 - 50". The first failing value is reported and
  // the second is then not looked at.
  if (m_nVFSpeed > m_nVFSpeedMax || m_nVFSpeed < m_nVFSpeedMin) {
    text.Format("跟踪范围: %d - %d ", m_nVFSpeedMin, m_nVFSpeedMax);
    AfxMessageBox(text, MB_OK);
    return false;
  }
  if (m_nLeadLineSpeed > m_nLeadLineSpeedMax || m_nLeadLineSpeed < m_nLeadLineSpeedMin) {
    text.Format("速度范围: %d - %d ", m_nLeadLineSpeedMin, m_nLeadLineSpeedMax);
    AfxMessageBox(text, MB_OK);
    return false;
  }
  return true;
}
