/*
 * Starts the taper dialog and moves values between the caller's path, the members and the
 * controls. OnInitDialog picks the columns and visible buttons from the mode and skin number, then
 * LoadFromPath copies the path into the members, fills the cut table and pushes the rest to the
 * controls. m_pPath has to be set before the dialog runs, since start-up stops without it. The
 * control helpers test for presence, so that one class can serve templates with different
 * controls.
 */
#include "common/params/generator/DlgCmdHS4AxisParamEx.h"

#include <cmath>
#include <cstring>

#include "common/params/generator/TaperTemplates.h"

BEGIN_MESSAGE_MAP(CDlgCmdHS4AxisParamEx, CDialog)
  ON_EN_CHANGE(208, OnChangeCutTimes)
  ON_NOTIFY(NM_CLICK, 213, OnClickCutList)
  ON_BN_CLICKED(249, OnTaperKind)
  ON_BN_CLICKED(250, OnTaperKind)
  ON_BN_CLICKED(251, OnTaperKind)
  ON_BN_CLICKED(469, OnBottomBig)
  ON_BN_CLICKED(470, OnTopBig)
  ON_BN_CLICKED(473, OnBaseLevelTop)
  ON_BN_CLICKED(474, OnBaseLevelBottom)
  ON_BN_CLICKED(471, OnOpenShape)
  ON_BN_CLICKED(207, OnClosedShape)
  ON_BN_CLICKED(210, OnClosedShape)
  ON_BN_CLICKED(517, OnToDatabase)
  ON_BN_CLICKED(254, OnNewDatabase)
  ON_BN_CLICKED(252, OnLoadTable)
  ON_BN_CLICKED(253, OnSaveTable)
  ON_EN_CHANGE(218, OnEmpty)
END_MESSAGE_MAP()

CDlgCmdHS4AxisParamEx::CDlgCmdHS4AxisParamEx(UINT templateId, const CTaperDialogSettings& settings,
                                             const CTextProvider& texts, CWnd* pParent)
    : CDialog(templateId, pParent), m_mode(settings.m_mode), m_settings(settings), m_texts(texts) {
  RegisterTaperTemplates();
  std::memset(m_byParamType_DatabaseNew, 255, sizeof m_byParamType_DatabaseNew);
}

// ---- small helpers ----

int CDlgCmdHS4AxisParamEx::QuorlanInt(const char* section, const char* key) const {
  return GetPrivateProfileInt(section, key, 0, m_settings.m_strDataFolder + "\\Quorlan.INI");
}

// The offset mode, read afresh (default 0 here, unlike the settings flag).
int CDlgCmdHS4AxisParamEx::OffsetMode() const {
  return GetPrivateProfileInt("General", "m_dwLoadDefaultOffset", 0, m_settings.m_strDataFolder + "\\NarbeCorvel.INI");
}

// The settings are copied into the dialog, but the pointer in them still leads to the opener's
// values, so a write through this reference changes those. Without a pointer all dialogs share one
// static object.
CTaperCutTimeValues& CDlgCmdHS4AxisParamEx::CutTime() {
  static CTaperCutTimeValues s_none;
  return m_settings.m_pCutTime != nullptr ? *m_settings.m_pCutTime : s_none;
}

bool CDlgCmdHS4AxisParamEx::Checked(int id) const {
  return GetDlgItem(id) != nullptr && IsDlgButtonChecked(id) == BST_CHECKED;
}
void CDlgCmdHS4AxisParamEx::SetChecked(int id, bool on) {
  if (GetDlgItem(id) != nullptr) CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
}
void CDlgCmdHS4AxisParamEx::Show(int id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}
void CDlgCmdHS4AxisParamEx::Enable(int id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}
// Setting an edit's text sends EN_CHANGE before the call returns, so the flag has to be up before
// the exchange and down only after it. It is a plain bool: a nested push would lower it too early.
void CDlgCmdHS4AxisParamEx::Push() {
  m_bPushing = true;
  UpdateData(FALSE);
  m_bPushing = false;
}
void CDlgCmdHS4AxisParamEx::Message(SharedText id) { AfxMessageBox(m_texts.Text(id)); }

// ---- exchange ----

void CDlgCmdHS4AxisParamEx::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  const bool wide = IsPlugin();  // the older and the 3-bit forms keep the narrow ranges
  DDX_Text(pDX, 208, m_nCutTimes);
  // The upper limit is the size of m_oTrackParam and the number of rows InsertRows makes; all
  // three must change together.
  if (!m_bLenientCount) DDV_MinMaxInt(pDX, m_nCutTimes, 1, 7);
  DDX_Text(pDX, 209, m_GY_doTaiJie);
  DDV_MinMaxDouble(pDX, m_GY_doTaiJie, 0.0, wide ? 10000.0 : 100.0);
  DDX_Radio(pDX, 203, m_GY_nOffsetType);
  DDX_Text(pDX, 216, m_GY_doOffset);
  // An offset of -0.1 passes in the plug-in form and is refused in the others.
  DDV_MinMaxDouble(pDX, m_GY_doOffset, wide ? -5.0 : 0.0, wide ? 5.0 : 0.2);
  DDX_Check(pDX, 204, m_GY_bPauseBeforeTaiJie);
  DDX_Check(pDX, 205, m_GY_bPauseAfterTaiJie);
  DDX_Control(pDX, 213, m_listCut);
  DDX_Text(pDX, 217, m_zd_doH1);
  DDX_Text(pDX, 218, m_zd_doH2);
  DDX_Text(pDX, 219, m_zd_doh);
  DDX_Text(pDX, 220, m_zd_doR1);
  DDX_Radio(pDX, 249, m_zd_n4AxisType);
  DDX_Text(pDX, 223, m_zd_doAngle);
  // The value is the position in the radio group, and -1 checks no button, which is how the open
  // shape shows as neither outline nor inner hole.
  DDX_Radio(pDX, 207, m_GY_bIsNeiKong);
  DDX_CBIndex(pDX, 240, m_zd_nMachineType);
  // Exchanging a control the template lacks raises an exception in MFC, hence the tests. The one
  // for 355 also covers 222, so a template with 355 must have both.
  if (GetDlgItem(421) != nullptr) DDX_Check(pDX, 421, m_zd_nAngleOrRadius);
  if (GetDlgItem(355) != nullptr) {
    DDX_Check(pDX, 355, m_GY_bTaiJieOneTime);
    DDX_Text(pDX, 222, m_GY_doOffsetOfTaiJie);
  }
  if (IsPlugin() && GetDlgItem(563) != nullptr) DDX_Radio(pDX, 563, m_nDifferentCounter_MatchType);
}

// ---- start-up ----

BOOL CDlgCmdHS4AxisParamEx::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pPath == nullptr) return FALSE;
  if (IsPlugin()) {
    m_dwDorum_DB15_Txd_Enable_DB = QuorlanInt("General", "m_dwDorum_DB15_Txd_Enable_DB");
    // This pairing has a start-up of its own; none of the column, path or skin steps below run for
    // it.
    if (m_dwDorum_DB15_Txd_Enable_DB == 1 && Skin() == 8) {
      SetupProcessTypeMode();
      return TRUE;
    }
    // Skin 2 leaves both buttons as the template has them. Skin 50 ends with 254 shown and 517
    // hidden, skins 14 and 17 with 254 hidden and 517 shown, and the others with both hidden.
    if (Skin() != 2) Show(254, false);
    if (Skin() == 50) {
      Show(254, true);
      Show(517, false);
      LoadNewDatabaseKeys();
    } else if (Skin() != 2) {
      Show(517, Skin() == 14 || Skin() == 17);
    }
  }
  InitCutColumns();
  InsertRows();
  // Has to come before LoadFromPath: whatever it changes in the path reaches the dialog only
  // through the copy made there.
  ReadDefaultHFParam4Axis(*m_pPath, m_settings.m_strVoskArxFile, m_mode != TaperDialogMode::Horvik);
  if (IsPlugin()) LoadTaperOptions();
  LoadFromPath();
  ShowArcCheck();
  if (IsSkin(2)) {
    SetChecked(474, m_bBaseLevelBottom != 0);
    SetChecked(473, m_bBaseLevelBottom == 0);
    SetChecked(212, CutTime().m_zd_is4AxisErr != 0);
    Show(471, true);
    SetChecked(471, false);
    SetChecked(469, m_bBottomBig != 0);
    SetChecked(470, m_bBottomBig == 0);
    Enable(469, true);
    Enable(470, true);
    for (int id : {201, 202, 203}) Show(id, false);
    PositiveAngle();
    Show(472, false);
    if (m_bOpenShape != 0) {
      SetChecked(471, true);
      OnOpenShape();
    } else if (m_GY_bIsNeiKong != 0) {
      OnClosedShape();
    }
  }
  if (IsPlugin() && m_bCountersinkPart) SetupCountersinkPart();
  if (IsPlugin() && m_bVariableTaperEdit) SetupVariableTaperEdit();
  if (IsPlugin() && Skin() != 2) {
    if (m_b3Bit == 0) {
      Show(252, false);
      Show(253, false);
    }
    ShowMatchType(m_zd_n4AxisType);
  }
  return TRUE;
}

void CDlgCmdHS4AxisParamEx::InitCutColumns() {
  TaperColumnSet set = TaperColumnSet::Default;
  if (m_mode == TaperDialogMode::Horvik) {
    set = TaperColumnSet::Horvik;
  } else if (m_mode == TaperDialogMode::Mursel3Bit) {
    set = TaperColumnSet::Mursel;
  } else if (Skin() == 17) {
    if (m_settings.m_pEditors != nullptr) {
      m_settings.m_pEditors->InitNewDatabaseColumns(m_listCut);
      return;
    }
  } else {
    const bool db15 = QuorlanInt("General", "m_dwDorum_DB15_Txd_Enable") != 0;
    // Works out as every skin but 10, 12 and 50. With m_b3Bit set, skin 14 gets the ThreeBit
    // columns instead of HF, while skin 12 still gets Pellix.
    const bool threeBitSkin = Skin() == 14 || Skin() == 11 || Skin() == 13 || (Skin() != 10 && Skin() != 12 && Skin() != 50);
    if (m_b3Bit && threeBitSkin) {
      if (Skin() == 2) {
        set = TaperColumnSet::Skin2;
      } else {
        if (!db15) SetWindowText(" 锥度加工参数设置 3Bit ");
        set = TaperColumnSet::ThreeBit;
      }
    } else {
      switch (Skin()) {
        case 14: set = TaperColumnSet::HF; break;
        case 10: set = TaperColumnSet::Tornas; break;
        case 11: set = TaperColumnSet::KTRV; break;
        case 13: set = TaperColumnSet::Kimbel; break;
        case 12: set = TaperColumnSet::Pellix; break;
        case 50: set = TaperColumnSet::Skin50; break;
        case 2: set = TaperColumnSet::Skin2; break;
        default: set = db15 ? TaperColumnSet::DB15 : TaperColumnSet::Default;
      }
    }
  }
  size_t count = 0;
  const TaperColumn* columns = TaperColumns(set, Language(), count);
  for (size_t i = 0; i < count; ++i) {
    const CString heading = columns[i].literal != nullptr ? CString(columns[i].literal) : m_texts.Text(columns[i].text);
    m_listCut.InsertColumn(int(i), heading, LVCFMT_LEFT, columns[i].width);
  }
}

void CDlgCmdHS4AxisParamEx::InsertRows() {
  const SharedText labels[] = {SharedText::PassLabel1, SharedText::PassLabel2, SharedText::PassLabel3,
                               SharedText::PassLabel4, SharedText::PassLabel5, SharedText::PassLabel6,
                               SharedText::PassLabel7};
  for (int k = 0; k < 7; ++k) m_listCut.InsertItem(k, m_texts.Text(labels[k]));
}

void CDlgCmdHS4AxisParamEx::CopyFromPath() {
  const CTaperDefaults& p = *m_pPath;
  // The path counts the cuts after the first: 2 there means 3 cuts here and an active row limit of
  // 2, the index of the last row in use.
  m_nCutTimes = p.m_GY_nTimes + 1;
  // All seven records come over byte for byte, not only the active ones, so cuts beyond the count
  // hold the path's values if the count is raised.
  for (int k = 0; k < 7; ++k) std::memcpy(m_oTrackParam[k].Bytes(), p.m_GY_oTrackParam[k].Bytes(), sizeof(CTrackParam));
  m_GY_bPauseBeforeTaiJie = p.m_GY_bPauseBeforeTaiJie ? 1 : 0;
  m_GY_bPauseAfterTaiJie = p.m_GY_bPauseAfterTaiJie ? 1 : 0;
  m_GY_doTaiJie = p.m_GY_doTaiJie;
  m_GY_nOffsetType = p.m_GY_nOffsetType;
  m_GY_doOffset = p.m_GY_doOffset;
  m_GY_bIsNeiKong = p.m_GY_bIsNeiKong ? 1 : 0;
  m_GY_bTaiJieOneTime = p.m_GY_bTaiJieOneTime ? 1 : 0;
  m_GY_doOffsetOfTaiJie = p.m_GY_doOffsetOfTaiJie;
  m_zd_doH1 = p.m_zd_doH1;
  m_zd_doH2 = p.m_zd_doH2;
  m_zd_doh = p.m_zd_doh;
  m_zd_doR1 = p.m_zd_doR1;
  m_zd_doAngle = p.m_zd_doAngle;
  m_zd_n4AxisType = p.m_zd_n4AxisType;
  m_zd_nMachineType = p.m_zd_nMachineType;
  m_zd_nAngleOrRadius = p.m_zd_nAngleOrRadius;
}

// The order matters: defaults go into the path before it is copied, rows are filled after the
// copy, and Push comes last because UpdateData does not fill the list's cells.
void CDlgCmdHS4AxisParamEx::LoadFromPath() {
  if (IsSkin(2) && m_b3Bit == 0) {
    // The machine offset defaults go into the path itself and stay there.
    if (CutTime().m_dwLoadDefaultOffset != 0)
      for (CTrackParam& r : m_pPath->m_GY_oTrackParam) r.m_doLimitSpeed = 0.0;
    ApplyOffsetDefaults(m_pPath->m_GY_oTrackParam, m_pPath->m_GY_nTimes + 1, OffsetMode(), CutTime());
  }
  CopyFromPath();
  FillAllRows(RowFormat());
  ShowActiveRows();
  Push();
}

void CDlgCmdHS4AxisParamEx::ApplyOffsetDefaults(CTrackParam* records, int nCuts, int nMode,
                                                const CTaperCutTimeValues& values) {
  const TaperOffsetDefaults d = ChooseTaperOffsetDefaults(nCuts, nMode);
  if (!d.apply) return;
  if (nCuts == 1 && values.m_dwLoadDefaultOffset != 0) {
    records[0].m_doOffset = 0.0;
    records[0].m_dwSwitchCode = 0;
  }
  if (d.flagOnly && values.m_dwLoadDefaultOffset == 0) return;
  for (int k = 0; k < nCuts; ++k) {
    // The settings tables are indexed by cut count less one, then by cut: the second of three cuts
    // reads [2][1]. Records past nCuts are not changed.
    records[k].m_doOffset = d.fromSettings ? values.m_doOffset_CutTime[nCuts - 1][k] : d.offsets[k];
    records[k].m_dwSwitchCode = DWORD(d.fromSettings ? values.m_nSwitchCode_CutTime[nCuts - 1][k] : d.codes[k]);
  }
}

void CDlgCmdHS4AxisParamEx::ShowActiveRows() {
  m_listCut.m_nActiveRowLimit = m_nCutTimes - 1;
  m_listCut.Invalidate();
}

void CDlgCmdHS4AxisParamEx::ShowArcCheck() {
  Show(421, true);
  Enable(421, m_zd_n4AxisType == 1);
}

void CDlgCmdHS4AxisParamEx::ShowMatchType(int kind) {
  Show(563, kind == 0);
  Show(211, kind == 0);
}

// A negative angle is entered as its absolute value outside the open shape.
void CDlgCmdHS4AxisParamEx::PositiveAngle() {
  if (m_zd_doAngle < 0) m_zd_doAngle = -m_zd_doAngle;
  CString text;
  // Only control 223 is rewritten, so text in the other controls stays. With -1.5 the member
  // becomes 1.5 and the box 1.500000; a later read takes the value from those six decimals.
  text.Format("%f", m_zd_doAngle);
  m_bPushing = true;
  SetDlgItemText(223, text);
  m_bPushing = false;
}
