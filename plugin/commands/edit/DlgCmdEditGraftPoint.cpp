/*
 * Lets the user choose between grafting in the existing track and making a new one, and in the
 * second case which cut's parameters to use. OnInitDialog reads the stored mode and fills the list
 * from the caller's count and selection. A click changes m_bTrackOrigin and ShowMode redraws the
 * boxes from it; OnOK takes the list selection, stores the mode and closes.
 */
#include "plugin/commands/edit/DlgCmdEditGraftPoint.h"

#include "plugin/path/AcDbPath.h"

namespace {
constexpr const char* kSection = "GraftPoint";
constexpr const char* kKey = "m_bTrackOrigin";
}  // namespace

IMPLEMENT_DYNAMIC(CDlgCmdEditGraftPoint, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdEditGraftPoint, CDialog)
  ON_BN_CLICKED(IDC_GP_IN_TRACK, OnInTrack)
  ON_BN_CLICKED(IDC_GP_NEW_TRACK, OnNewTrack)
END_MESSAGE_MAP()

CDlgCmdEditGraftPoint::CDlgCmdEditGraftPoint(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nCutCount(1), m_nCutSel(0), m_bTrackOrigin(1) {
  RegisterGraftPointTemplate();
}

void CDlgCmdEditGraftPoint::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GP_CUT, m_cbCut);
  DDX_Control(pDX, IDC_GP_IN_TRACK, m_chkInTrack);
  DDX_Control(pDX, IDC_GP_NEW_TRACK, m_chkNewTrack);
  DDX_Control(pDX, IDC_GP_REVERSE, m_chkReverse);
}

BOOL CDlgCmdEditGraftPoint::OnInitDialog() {
  CDialog::OnInitDialog();
  // Replaces a mode set by the caller; a missing key gives 1, and any number other than 1 gives 0.
  m_bTrackOrigin = GetPrivateProfileInt(kSection, kKey, 1, GetVoskArxIniPath()) == 1 ? 1 : 0;
  ShowMode();
  m_cbCut.ResetContent();
  m_cbCut.AddString("第 1 刀加工参数");
  // The first entry is added whatever the count. A count of 3 adds entries 2 and 3 here, and index
  // 1 then means cut 2.
  for (int i = 2; i <= m_nCutCount; ++i) {
    CString entry;
    entry.Format("第 %d 刀加工参数", i);
    m_cbCut.AddString(entry);
  }
  m_cbCut.SetCurSel(m_nCutSel);
  m_chkReverse.ShowWindow(SW_HIDE);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCmdEditGraftPoint::ShowMode() {
  // The two boxes act as one choice of two; the cut list only concerns a track of its own.
  m_chkInTrack.SetCheck(BST_UNCHECKED);
  m_chkNewTrack.SetCheck(BST_UNCHECKED);
  m_cbCut.EnableWindow(FALSE);
  if (m_bTrackOrigin == 1) {
    m_chkInTrack.SetCheck(BST_CHECKED);
  } else {
    m_chkNewTrack.SetCheck(BST_CHECKED);
    m_cbCut.EnableWindow(TRUE);
  }
}

void CDlgCmdEditGraftPoint::OnInTrack() {
  m_bTrackOrigin = 1;
  ShowMode();
}

void CDlgCmdEditGraftPoint::OnNewTrack() {
  m_bTrackOrigin = 0;
  ShowMode();
}

void CDlgCmdEditGraftPoint::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int sel = m_cbCut.GetCurSel();
  // Without a selection the index is -1, and the caller's choice is kept.
  if (sel >= 0) m_nCutSel = sel;
  CString text;
  text.Format("%d", static_cast<int>(m_bTrackOrigin));
  WritePrivateProfileString(kSection, kKey, text, GetVoskArxIniPath());
  EndDialog(IDOK);
}
