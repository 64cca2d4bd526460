/*
 * Offers the cut records in a drop list and copies the selected one into m_oResult on OK; records,
 * count and initial selection must be set before opening.
 */
#include "plugin/params/dialogs/DlgEditParamAssis.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDlgEditParamAssis, CDialog)

BEGIN_MESSAGE_MAP(CDlgEditParamAssis, CDialog)
  ON_CBN_SELCHANGE(IDC_PA_CUT, OnSelChangeCut)
END_MESSAGE_MAP()

CDlgEditParamAssis::CDlgEditParamAssis(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nCutCount(kMaxCuts), m_nCurSel(0) {
  RegisterParamAssisTemplate();
}

void CDlgEditParamAssis::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PA_CUT, m_cbCut);
}

BOOL CDlgEditParamAssis::OnInitDialog() {
  CDialog::OnInitDialog();
  m_cbCut.AddString("第 1 刀加工参数");
  // Each list index equals its record index, which OnOK relies on; kMaxCuts caps the list at the
  // array's size.
  for (int i = 1; i < m_nCutCount && i < kMaxCuts; ++i) {
    CString entry;
    entry.Format("第 %d 刀加工参数", i + 1);
    m_cbCut.InsertString(i, entry);
  }
  m_cbCut.SetCurSel(m_nCurSel);
  return TRUE;
}

void CDlgEditParamAssis::OnSelChangeCut() {
  UpdateData(TRUE);
  m_nCurSel = m_cbCut.GetCurSel();
}

void CDlgEditParamAssis::OnOK() {
  UpdateData(TRUE);
  const int sel = m_cbCut.GetCurSel();
  // Without a selection GetCurSel gives -1 and m_oResult keeps its earlier content.
  if (sel >= 0 && sel < kMaxCuts) std::memcpy(static_cast<void*>(&m_oResult), &m_oTrackParam[sel], sizeof(CTrackParam));
  EndDialog(IDOK);
}
