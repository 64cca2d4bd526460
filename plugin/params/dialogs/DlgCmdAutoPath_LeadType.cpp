#include "plugin/params/dialogs/DlgCmdAutoPath_LeadType.h"

#include "plugin/params/dialogs/LeadTypePictures.h"

BEGIN_MESSAGE_MAP(CDlgCmdAutoPath_LeadType, CDialog)
  ON_BN_CLICKED(161, OnLeadType)
  ON_BN_CLICKED(162, OnLeadType)
  ON_BN_CLICKED(358, OnLeadType)
  ON_BN_CLICKED(357, OnLeadType)
  ON_BN_CLICKED(158, OnLeadType)
  ON_BN_CLICKED(359, OnLeadType)
  ON_BN_CLICKED(362, OnLeadType)
  ON_BN_CLICKED(363, OnLeadType)
  ON_BN_CLICKED(IDOK, OnOK)
END_MESSAGE_MAP()

CDlgCmdAutoPath_LeadType::CDlgCmdAutoPath_LeadType(CWnd* pParent) : CDialog(IDD_AUTOPATH_LEADTYPE, pParent) {
  RegisterLeadTypeTemplate();
}

void CDlgCmdAutoPath_LeadType::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, 161, m_nLeadType);
  DDX_Text(pDX, 160, m_doLeadLength);
  DDX_Text(pDX, 259, m_doR_StartHole);
  for (int k = 0; k < 8; ++k) DDX_Control(pDX, kLeadTypeControls[k].picture, m_picLeadType[k]);
}

BOOL CDlgCmdAutoPath_LeadType::OnInitDialog() {
  m_nOpenedLeadType = m_nLeadType;
  m_doOpenedLeadLength = m_doLeadLength;
  m_doOpenedR_StartHole = m_doR_StartHole;
  CDialog::OnInitDialog();
  ShowLeadTypePicture(this, m_nLeadType);
  if (m_bDropHole) {
    SetWindowText("自动落料孔_穿丝点、切入点设置");
    GetDlgItem(270)->ShowWindow(SW_HIDE);
    GetDlgItem(160)->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

void CDlgCmdAutoPath_LeadType::OnCancel() {
  m_nLeadType = m_nOpenedLeadType;
  m_doLeadLength = m_doOpenedLeadLength;
  m_doR_StartHole = m_doOpenedR_StartHole;
  CDialog::OnCancel();
}

void CDlgCmdAutoPath_LeadType::OnLeadType() {
  UpdateData(TRUE);
  ShowLeadTypePicture(this, m_nLeadType);
}
