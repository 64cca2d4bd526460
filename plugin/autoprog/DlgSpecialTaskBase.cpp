/*
 * Runs the common course of the special task dialogs: check the values, note the target, store the
 * settings, end with IDOK. The caller then finds the choice in m_nTarget and, for a file, in
 * m_strTskFile. The rotary dialogs add a one-row table that shows m_GY_oTrackParam in readable
 * units. A click on it edits a copy of that record in the parameter library, and Show_ParamRow
 * redraws the row after IDOK.
 */
#include "plugin/autoprog/DlgSpecialTaskBase.h"

#include <cstring>

#include "common/core/NumberNarrowing.h"
#include "common/params/generator/DlgCmdParamLibrary.h"
#include "common/params/generator/DlgParamLibraryBase.h"
#include "common/procdb/HFCodec.h"
#include "plugin/autoprog/AutoprogTemplates.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/LangStrings.h"
#include "plugin/send/DlgSelectCard.h"

BEGIN_MESSAGE_MAP(CDlgSpecialTaskBase, CDialog)
  ON_BN_CLICKED(IDC_TSK_CARD1, OnCard1)
  ON_BN_CLICKED(IDC_TSK_VIRTUAL, OnVirtualCard)
  ON_BN_CLICKED(IDC_TSK_SAVE, OnSaveTsk)
END_MESSAGE_MAP()

CDlgSpecialTaskBase::CDlgSpecialTaskBase(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  RegisterAutoprogTemplates();
}

void CDlgSpecialTaskBase::ChooseTarget(INT target) {
  // UpdateData comes first because Check_Data reads the members, not the fields. If either fails,
  // the dialog stays open and nothing is stored.
  if (!UpdateData(TRUE) || !Check_Data()) return;
  m_nTarget = target;
  Save_Ini();
  EndDialog(IDOK);
}

void CDlgSpecialTaskBase::OnSaveTsk() {
  // The values are checked before the file is asked for, so nobody picks a name for a task that
  // would be refused. Cancelling the file choice leaves the dialog open and the target unchanged.
  if (!UpdateData(TRUE) || !Check_Data()) return;
  CString file, folder;
  if (!ChooseOutputFile(this, "Brennic Task File(*.tsk)|*.tsk|All Files(*.*)|*.*||", ".tsk", file, folder)) return;
  m_strTskFile = file;
  m_nTarget = -1;
  Save_Ini();
  EndDialog(IDOK);
}

void CDlgSpecialTaskBase::OnOK() {
  // CDialog::OnOK is not called, so Enter in an edit field does nothing. Without a focused window
  // the id is 0, which matches no button.
  CWnd* focus = GetFocus();
  const int id = focus ? focus->GetDlgCtrlID() : 0;
  if (id == IDC_TSK_CARD1) OnCard1();
  else if (id == IDC_TSK_VIRTUAL) OnVirtualCard();
  else if (id == IDC_TSK_SAVE) OnSaveTsk();
}

// ---- the lathe and spiral key dialogs ----

namespace {
// Column widths of the cut table.
const int kColumnWidths[13] = {40, 80, 60, 55, 70, 80, 40, 40, 40, 40, 40, 80, 140};
}  // namespace

BEGIN_MESSAGE_MAP(CDlgRotaryTaskBase, CDlgSpecialTaskBase)
  ON_NOTIFY(NM_CLICK, IDC_TSK_CUT_TABLE, OnClickParamList)
END_MESSAGE_MAP()

CDlgRotaryTaskBase::CDlgRotaryTaskBase(UINT nIDTemplate, LPCTSTR rowText, CWnd* pParent)
    : CDlgSpecialTaskBase(nIDTemplate, pParent), m_szRowText(rowText) {}

void CDlgRotaryTaskBase::DoDataExchange(CDataExchange* pDX) {
  CDlgSpecialTaskBase::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TSK_CUT_TABLE, m_listParam);
}

BOOL CDlgRotaryTaskBase::OnInitDialog() {
  // The order matters: the base call attaches m_listParam through the data exchange, and Load_Ini
  // fills the record before Show_ParamRow reads it. The closing UpdateData(FALSE) puts the loaded
  // numbers into the fields, which the base call had filled with the constructor's values.
  CDialog::OnInitDialog();
  Load_Ini();
  Init_ParamList();
  m_listParam.InsertItem(0, m_szRowText);
  Show_ParamRow(m_GY_oTrackParam, 0);
  m_listParam.m_nActiveRowLimit = 0;
  m_listParam.Invalidate();
  UpdateData(FALSE);
  return TRUE;
}

void CDlgRotaryTaskBase::Init_ParamList() {
  const CLangStrings& s = *g_pLangStrings;
  // Titles, kColumnWidths and the cells of Show_ParamRow are matched by index alone; a column
  // added or moved in one must be changed in all three.
  const CString* titles[13] = {&s.m_strColStep,     &s.m_strColOffset,     &s.m_strColPulseOn, &s.m_strColPulseOff,
                               &s.m_strColGroupOn,  &s.m_strColGroupOff,   &s.m_strColIP,      &s.m_strColWireSpeed,
                               &s.m_strColVoltage,  &s.m_strColTracking,   &s.m_strColSpeedLimit,
                               &s.m_strColRemark,   &s.m_strColTimestamp};
  m_listParam.SetExtendedStyle(m_listParam.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  for (int c = 0; c < 13; ++c) m_listParam.InsertColumn(c, *titles[c], LVCFMT_LEFT, kColumnWidths[c]);
}

void CDlgRotaryTaskBase::Show_ParamRow(const CTrackParam& p, int row) {
  const CTextProvider& texts = PluginTexts();
  // Cell 0 stays unused: column 0 holds the row text given to InsertItem, and the last loop starts
  // at 1. The row must already exist, as SetItemText does not create it.
  CString cell[13];
  cell[1].Format("%.3f", double{p.m_doOffset});
  cell[2].Format("%.2f", HF_PulseWidthCodeToUs(static_cast<INT>(p.m_dwPulseWidth)));
  cell[3].Format("%d", HF_CodeToInterval(static_cast<INT>(p.m_dwPulseInterval)));
  cell[4].Format("%d", HF_CodeToGroupWidth(static_cast<INT>(p.m_dwPulse_GroupWidth)));
  cell[5].Format("%d", HF_CodeToGroupInterval(static_cast<INT>(p.m_dwPulse_GroupInterval)));
  cell[6].Format("%d", HF_CountPowerTubes(p.m_dwHFChannelCode));
  cell[7].Format("%d", static_cast<INT>(p.m_dwSilkSpeed));
  cell[8] = HF_VoltageText(texts, static_cast<INT>(p.m_dwHFVoltage));
  cell[9].Format("%d", static_cast<INT>(p.m_dwVFSpeed));
  cell[10].Format("%d", NarrowToInteger<INT>(double{p.m_doLimitSpeed}));
  cell[11] = RemarkOf(p.m_szRemark);
  INT t[6];
  // Six INTs are copied out and printed in order as year, month, day, hour, minute and second.
  std::memcpy(t, p.m_nTime, sizeof t);
  cell[12].Format("%4d-%02d-%02d %02d:%02d:%02d", t[0], t[1], t[2], t[3], t[4], t[5]);
  for (int c = 1; c < 13; ++c) m_listParam.SetItemText(row, c, cell[c]);
}

void CDlgRotaryTaskBase::OnClickParamList(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  Edit_ParamLibrary();
}

void CDlgRotaryTaskBase::Edit_ParamLibrary() {
  // A click in the table that leaves no row selected opens nothing.
  if (m_listParam.GetFirstSelectedItemPosition() == nullptr) return;
  const CDialogSettings settings = PluginDialogSettings();
  CDlgCmdParamLibrary dlg(CDlgCmdParamLibrary::TemplateForLanguage(settings.m_dwLanguageID), settings, PluginTexts(),
                          this);
  dlg.m_nCut = 1;
  // The library works on its own copy, so cancelling leaves the cut's record as it was. An
  // accepted change reaches the settings file only when a target button calls Save_Ini.
  std::memcpy(dlg.m_oTrackParam.Bytes(), m_GY_oTrackParam.Bytes(), sizeof(CTrackParam));
  if (dlg.DoModal() != IDOK) return;
  std::memcpy(m_GY_oTrackParam.Bytes(), dlg.m_oTrackParam.Bytes(), sizeof(CTrackParam));
  Show_ParamRow(m_GY_oTrackParam, 0);
  m_listParam.m_nActiveRowLimit = 0;
  Invalidate();
  UpdateData(FALSE);
}
