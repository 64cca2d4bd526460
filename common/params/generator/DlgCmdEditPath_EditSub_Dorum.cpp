#include "common/params/generator/DlgCmdEditPath_EditSub_Dorum.h"

#include <climits>

#include "common/params/generator/LibraryTemplates.h"
#include "common/procdb/HFCodec.h"
#include "common/procdb/SwitchWord.h"

CDlgCmdEditPath_EditSub_Dorum::CDlgCmdEditPath_EditSub_Dorum(UINT templateId, CWnd* pParent)
    : CDialog(templateId, pParent) {
  RegisterLibraryTemplates();
}

UINT CDlgCmdEditPath_EditSub_Dorum::TemplateForLanguage(DWORD languageId) {
  return languageId == 1 ? IDD_EDITSUB_DORUM_CN : IDD_EDITSUB_DORUM_EN;
}

BEGIN_MESSAGE_MAP(CDlgCmdEditPath_EditSub_Dorum, CDialog)
  ON_BN_CLICKED(IDOK, OnOK)
END_MESSAGE_MAP()

void CDlgCmdEditPath_EditSub_Dorum::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 455, m_doOffset);
  // ON goes into the record as its pulse-width code, (ON x 4) - 1 (0 gives -1, which reads back
  // as 0; a negative ON would read back as a huge width). OFF goes through the interval codec, which holds it to codes 0 to 31; SV2 goes
  // in as an unsigned word; the speed limit is any finite number.
  DDX_Text(pDX, 287, m_nON);
  DDV_MinMaxInt(pDX, m_nON, static_cast<int>(kHFPulseWidthMinUs), static_cast<int>(kHFPulseWidthMaxUs));
  DDX_Text(pDX, 467, m_nOFF);
  DDX_CBIndex(pDX, 456, m_nIP);
  DDX_CBIndex(pDX, 457, m_nHP);
  DDX_CBIndex(pDX, 459, m_nTT);
  DDX_CBIndex(pDX, 460, m_nFP);
  DDX_CBIndex(pDX, 461, m_nFON);
  DDX_CBIndex(pDX, 462, m_nSV1);
  DDX_Text(pDX, 466, m_nSV2);
  DDV_MinMaxInt(pDX, m_nSV2, 0, INT_MAX);
  DDX_Text(pDX, 465, m_doXS);
  DDX_CBIndex(pDX, 290, m_nYS);
  DDX_CBIndex(pDX, 458, m_nQ);
  DDX_CBIndex(pDX, 463, m_nL);
  DDX_CBIndex(pDX, 464, m_nC);
}

BOOL CDlgCmdEditPath_EditSub_Dorum::OnInitDialog() {
  CDialog::OnInitDialog();
  const CTrackParam& r = m_oTrackParam;
  const tagSwitchGroups g = DecodeSwitchWord(r.m_dwBM0);
  m_nHP = g.HP, m_nL = g.L, m_nC = g.C, m_nFP = g.FP, m_nSV1 = g.SV1;
  m_nIP = g.IP, m_nFON = g.FON, m_nQ = g.Q, m_nTT = g.TT;
  m_doOffset = r.m_doOffset;
  m_nON = static_cast<int>(HF_PulseWidthCodeToUs(static_cast<INT>(r.m_dwPulseWidth)));
  m_nOFF = HF_CodeToInterval(static_cast<INT>(r.m_dwPulseInterval));
  m_nYS = static_cast<int>(r.m_dwSilkSpeed);
  m_nSV2 = static_cast<int>(r.m_dwVFSpeed);
  m_doXS = r.m_doLimitSpeed;
  UpdateData(FALSE);
  // Q, L and C are not set on these machines.
  for (int id : {519, 154, 520, 458, 463, 464})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  return TRUE;
}

void CDlgCmdEditPath_EditSub_Dorum::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_nL = m_nC = m_nQ = 0;
  CTrackParam& r = m_oTrackParam;
  r.m_doOffset = m_doOffset;
  r.m_dwPulseWidth = static_cast<DWORD>(HF_PulseWidthUsToCode(m_nON));
  r.m_dwPulseInterval = static_cast<DWORD>(HF_IntervalToCode(m_nOFF));
  r.m_dwBM0 = BuildSwitchWord(m_nHP, m_nL, m_nC, m_nFP, m_nSV1, m_nIP, m_nFON, m_nQ, m_nTT);
  r.m_dwSilkSpeed = static_cast<DWORD>(m_nYS);
  r.m_dwVFSpeed = static_cast<DWORD>(m_nSV2);
  r.m_doLimitSpeed = m_doXS;
  EndDialog(IDOK);
}
