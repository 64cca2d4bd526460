/*
 * Edits the cut table and related process values of one path, working on the dialog's own cut
 * records. Opening copies the path into them, a new count, a row edit or a loaded table changes
 * them, and OK alone writes them back. OEM skin 2 has other columns and an open-shape button, and
 * puts machine defaults into the records on opening and on a changed count. Two flags, m_bOpening
 * and m_bInChange, keep the code's own control updates from starting the count handler.
 */
#include "plugin/params/generator/DlgCmdEditPath3Bit.h"

#include <cstring>

#include "common/params/generator/CutTableFile.h"
#include "common/params/generator/DlgCmdEditPathA3BitEdit.h"
#include "common/procdb/odbc/DlgDataBaseEdit.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/generator/Path3BitTemplates.h"
#include "plugin/procdb/makers/CutTable.h"

namespace {

// The fixed defaults of two and three cuts, by offset mode.
struct CountDefaults {
  // The first cuts entries of both arrays are used, paired by index; the rest are padding and are
  // not copied.
  int cuts, mode;
  double offsets[3];
  int codes[3];
};
const CountDefaults kFixedDefaults[] = {
    {2, 1, {0.05, 0.0}, {0, 4}},
    {2, 2, {0.055, 0.0}, {0, 4}},
    {3, 1, {0.05, 0.015, 0.0}, {0, 2, 5}},
    {3, 2, {0.055, 0.01, 0.0}, {0, 2, 5}},
};

// Leaves the record's other values, such as the speed limit, as they are.
void SetCut(CTrackParam& r, double offset, int code) {
  r.m_doOffset = offset;
  r.m_dwSwitchCode = DWORD(code);
}

// A full path is needed because the profile functions look for a bare file name in the Windows
// folder.
CString DataFile(const char* name) {
  CString path;
  path.Format("%s\\%s", (LPCTSTR)g_pLangStrings->m_strDataPath, name);
  return path;
}
}  // namespace

// Overwrites the leading records with the defaults for this count and mode. Three cuts in mode 2
// with bFlag set give offsets 0.055, 0.01, 0 and codes 0, 2, 5, while the records behind them stay
// untouched. Mode 3 takes its values from g_pVFParam even when bFlag is off. Four or more cuts
// change nothing.
void ApplyCutCountDefaults(CTrackParam records[7], int nCuts, int nMode, BOOL bFlag, BOOL bCountChange) {
  const CCutTimeParam& vf = *g_pVFParam;
  if (nCuts == 1) {
    if (bFlag) {
      SetCut(records[0], 0.0, 0);
      // The record behind the single cut is reset too, to the values that end a two-cut default.
      if (bCountChange) SetCut(records[1], 0.0, 4);
    }
    // Comes after the bFlag block so that the mode 3 values win over the zeros just set.
    if (nMode == 3) SetCut(records[0], vf.m_doOffset_CutTime_1_1, vf.m_nSwitchCode_CutTime_1_1);
  } else if (nCuts == 2 && nMode == 3) {
    SetCut(records[0], vf.m_doOffset_CutTime_2_1, vf.m_nSwitchCode_CutTime_2_1);
    SetCut(records[1], vf.m_doOffset_CutTime_2_2, vf.m_nSwitchCode_CutTime_2_2);
  } else if (nCuts == 3 && nMode == 3) {
    SetCut(records[0], vf.m_doOffset_CutTime_3_1, vf.m_nSwitchCode_CutTime_3_1);
    SetCut(records[1], vf.m_doOffset_CutTime_3_2, vf.m_nSwitchCode_CutTime_3_2);
    SetCut(records[2], vf.m_doOffset_CutTime_3_3, vf.m_nSwitchCode_CutTime_3_3);
  } else if (bFlag) {
    // A mode without a row in the table, such as 0, leaves the records alone.
    for (const CountDefaults& d : kFixedDefaults)
      if (d.cuts == nCuts && d.mode == nMode)
        for (int k = 0; k < d.cuts; ++k) SetCut(records[k], d.offsets[k], d.codes[k]);
  }
}

// Gives 0 if the file or key is missing. The key shares its name with the g_pVFParam switch, but
// this value picks the set of defaults while the switch is passed separately as bFlag.
int ReadOffsetMode() { return int(GetPrivateProfileInt("General", "m_dwLoadDefaultOffset", 0, DataFile("NarbeCorvel.INI"))); }

BEGIN_MESSAGE_MAP(CDlgCmdEditPath3Bit, CDlgCmdEditPath3BitBase)
  ON_NOTIFY(NM_CLICK, 213, OnClickCutList)
  ON_EN_CHANGE(208, OnChangeCutTimes)
  ON_BN_CLICKED(IDOK, OnOK)
  ON_BN_CLICKED(250, OnToDatabase)
  ON_BN_CLICKED(251, OnLoadTable)
  ON_BN_CLICKED(252, OnSaveTable)
  ON_BN_CLICKED(471, OnOpenShape)
  ON_BN_CLICKED(207, OnClosedShape)
  ON_BN_CLICKED(210, OnClosedShape)
END_MESSAGE_MAP()

CDlgCmdEditPath3Bit::CDlgCmdEditPath3Bit(UINT templateId, CWnd* pParent)
    : CDlgCmdEditPath3BitBase(templateId, pParent) {}

// Language 3 has its own template under skin 2 only; with the other skins it gets the English one.
UINT CDlgCmdEditPath3Bit::TemplateFor(DWORD languageId, DWORD oemSkin) {
  if (oemSkin != 2) return languageId == 1 ? IDD_PATH3BIT_CN : IDD_PATH3BIT_EN;
  return languageId == 1 ? IDD_PATH3BIT_SKIN2_CN : languageId == 3 ? IDD_PATH3BIT_SKIN2_RU : IDD_PATH3BIT_SKIN2_EN;
}

BOOL CDlgCmdEditPath3Bit::IsSkin2() const { return g_pGlobalParam->m_dwOemSkin == 2; }

void CDlgCmdEditPath3Bit::DoDataExchange(CDataExchange* pDX) {
  CDlgCmdEditPath3BitBase::DoDataExchange(pDX);
  DDX_Text(pDX, 221, m_doZoomOffset);
  DDX_Text(pDX, 214, m_doTaiJiePause);
  DDX_Control(pDX, 251, m_btnLoad);
  DDX_Control(pDX, 252, m_btnSave);
  DDX_Control(pDX, 203, m_btnNone);
  DDX_Control(pDX, 201, m_btnLeft);
  DDX_Control(pDX, 202, m_btnRight);
  // Attached under skin 2 only, so code that uses m_btnOpenShape must check the skin first.
  if (IsSkin2()) DDX_Control(pDX, 471, m_btnOpenShape);
}

BOOL CDlgCmdEditPath3Bit::OnInitDialog() {
  // Setting the count box from code also sends EN_CHANGE; the flag stops OnChangeCutTimes from
  // treating that as typing.
  m_bOpening = TRUE;
  CDlgCmdEditPath3BitBase::OnInitDialog();
  if (m_pPath == nullptr) {
    m_bOpening = FALSE;
    return TRUE;
  }
  const CLangStrings& t = *g_pLangStrings;
  const BOOL chinese = g_pGlobalParam->m_dwLanguageID == 1;
  if (IsSkin2()) {
    m_btnLoad.ShowWindow(SW_HIDE);
    m_btnSave.ShowWindow(SW_HIDE);
    m_btnOpenShape.ShowWindow(SW_SHOW);
    const CutColumn columns[] = {{t.m_strColStep, 40}, {t.m_strColOffset, 80}, {chinese ? "组号" : "PowerCode", 80}};
    InsertCutTable(columns, std::size(columns));
  } else {
    const CutColumn columns[] = {{t.m_strColStep, 40},     {t.m_strColOffset, 80},
                                 {t.m_strColTracking, 40}, {t.m_strColSpeedLimit, 40},
                                 {chinese ? "放电码" : "PowerCode", 80}};
    InsertCutTable(columns, std::size(columns));
  }
  LoadFromPath();
  m_bOpening = FALSE;
  return TRUE;
}

// The path into the dialog; under OEM skin 2 the machine's defaults go into the dialog's records
// (the path takes them on OK).
void CDlgCmdEditPath3Bit::LoadFromPath() {
  CopyFromPath();
  m_doTaiJiePause = m_pPath->m_GY_doTaiJiePause;
  m_doZoomOffset = m_pPath->m_GY_doZoomOffset;
  if (IsSkin2()) {
    const CCutTimeParam& vf = *g_pVFParam;
    // Type 0 takes the configured table value, type 1 gives 255 and other types 0; all seven
    // records get the same value, even when an existing path is edited.
    const DWORD tracking = vf.z_dwVF_CorvelType == 0 ? DWORD(vf.m_dwVFTable) : vf.z_dwVF_CorvelType == 1 ? 255u : 0u;
    const BOOL flag = vf.m_dwLoadDefaultOffset != 0;
    for (int k = 0; k < 7; ++k) {
      m_oTrackParam[k].m_dwVFSpeed = tracking;
      m_oTrackParam[k].m_doLimitSpeed = 0.0;
      if (!m_bEditPath && flag) m_oTrackParam[k].m_dwSwitchCode = DWORD(k);
    }
    const int mode = ReadOffsetMode();
    // Runs after the loop has numbered the codes 0 to 6, because it replaces the leading ones:
    // three cuts in mode 2 end with 0, 2, 5, 3, 4, 5, 6. The path stores the cuts less one, hence
    // the + 1.
    if (!m_bEditPath) ApplyCutCountDefaults(m_oTrackParam, m_pPath->m_GY_nTimes + 1, mode, flag, FALSE);
    m_bIsOpenShape = m_pPath->m_bIsOpenShape;
    if (m_bIsOpenShape) {
      // -1 leaves the radio group with no button chosen; the open-shape button is checked
      // separately.
      m_nNeiKong = -1;
      m_btnOpenShape.SetCheck(BST_CHECKED);
    }
    ShowSideRadios(m_bEditPath && m_bIsOpenShape);
  }
  ShowAll();
}

void CDlgCmdEditPath3Bit::ShowSideRadios(BOOL bShow) {
  for (CButton* b : {&m_btnNone, &m_btnLeft, &m_btnRight}) b->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// The shared short row: offset and discharge code under OEM skin 2, else offset, tracking, speed
// limit and discharge code (the time stamp it adds has no column here).
void CDlgCmdEditPath3Bit::FillCutRow(int k) { FillListRow_Short(k, m_oTrackParam[k], m_listCut); }

void CDlgCmdEditPath3Bit::OnChangeCutTimes() {
  if (m_bOpening || m_bInChange || m_pPath == nullptr) return;
  m_bInChange = TRUE;
  const DWORD skin = DWORD(GetPrivateProfileInt("General", "m_dwOemSkin", 0, DataFile("Quorlan.INI")));
  // Kept before UpdateData overwrites the member, so that a refused count can be put back.
  const int old = m_nCutTimes;
  UpdateData(TRUE);  // a failure has shown its message; the value typed is used below
  // Outside skin 2 several cuts need an offset side. With type 0, typing 3 selects type 1 and goes
  // on, while typing 1 restores the old count and asks for the direction first.
  if (skin != 2 && m_nOffsetType == 0) {
    if (m_nCutTimes > 1) {
      // The side the rule chooses reaches the path on OK only.
      m_nOffsetType = 1;
      UpdateData(FALSE);
    } else {
      m_nCutTimes = old;
      UpdateData(FALSE);
      AfxMessageBox(g_pLangStrings->m_strPromptOffsetDirectionFirst);
      m_bInChange = FALSE;
      return;
    }
  }
  // Typing 8 over 3 puts 3 back and leaves the records as they were.
  if (m_nCutTimes > 7 || m_nCutTimes < 1) {
    m_nCutTimes = old;
    UpdateData(FALSE);
    m_bInChange = FALSE;
    return;
  }
  if (skin == 2) {
    const BOOL flag = g_pVFParam->m_dwLoadDefaultOffset != 0;
    // Numbers the codes afresh before the defaults go over them, so no code of the previous count
    // survives; from four cuts on the plain numbering stays.
    if (flag)
      for (int k = 0; k < 7; ++k) m_oTrackParam[k].m_dwSwitchCode = DWORD(k);
    ApplyCutCountDefaults(m_oTrackParam, m_nCutTimes, ReadOffsetMode(), flag, TRUE);
    FillAllRows();
  }
  ShowActiveRows();
  m_bInChange = FALSE;
}

void CDlgCmdEditPath3Bit::OnClickCutList(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  const int r = ClickedCut();
  if (r < 0) return;
  const CDialogSettings settings = PluginDialogSettings();
  CDlgCmdEditPathA3BitEdit dlg(CDlgCmdEditPathA3BitEdit::TemplateFor(settings.m_dwLanguageID, settings.m_dwOemSkin),
                               settings);
  // The editor gets a byte copy of the whole record, so Cancel there drops the changes and OK
  // copies every field back.
  std::memcpy(dlg.m_oTrackParam.Bytes(), m_oTrackParam[r].Bytes(), sizeof(CTrackParam));
  if (dlg.DoModal() == IDOK) std::memcpy(m_oTrackParam[r].Bytes(), dlg.m_oTrackParam.Bytes(), sizeof(CTrackParam));
  FillAllRows();
}

void CDlgCmdEditPath3Bit::OnOpenShape() {
  // Reads the typed values first, otherwise the UpdateData(FALSE) below would overwrite them with
  // the old members.
  if (!UpdateData(TRUE)) return;
  m_nNeiKong = -1;
  UpdateData(FALSE);
  m_bIsOpenShape = 1;
  if (m_bEditPath) ShowSideRadios(TRUE);
}

void CDlgCmdEditPath3Bit::OnClosedShape() {
  // Both closed-shape radios come here with every skin, but the open-shape button is attached
  // under skin 2 only.
  if (!IsSkin2()) return;
  m_btnOpenShape.SetCheck(BST_UNCHECKED);
  m_bIsOpenShape = 0;
  ShowSideRadios(FALSE);
}

void CDlgCmdEditPath3Bit::OnOK() {
  if (!UpdateData(TRUE)) return;
  // From the third cut on no offset may exceed the one before; equal offsets pass.
  if (!CheckOffsets(2)) return;
  // Nothing is written until both checks above have passed, so a refused OK leaves the path
  // unchanged.
  WriteToPath();
  CAcDbPath& p = *m_pPath;
  p.m_GY_doZoomOffset = m_doZoomOffset;
  p.m_GY_doTaiJiePause = m_doTaiJiePause;
  if (IsSkin2()) {
    m_bIsOpenShape = m_btnOpenShape.GetCheck() == BST_CHECKED ? 1 : 0;
    p.m_bIsOpenShape = m_bIsOpenShape;
    if (m_bIsOpenShape) {
      // An open contour has no inner hole, so the flag is cleared whatever the radios showed.
      p.m_GY_bIsNeiKong = false;
      p.m_GY_doTaiJie = 0.0;
    }
    // A pause of 0.04 is stored as 0, one of 0.05 is kept.
    if (p.m_GY_doTaiJiePause < 0.05) p.m_GY_doTaiJiePause = 0.0;
  }
  // Comes last so that it works on the path after the skin 2 corrections.
  p.WriteDefaultHFParam();
  EndDialog(IDOK);
}

void CDlgCmdEditPath3Bit::OnToDatabase() {
  CDlgDataBaseEdit dlg(CDlgDataBaseEdit::TemplateFor(g_pGlobalParam->m_dwLanguageID), PluginDialogSettings(),
                       PluginTexts(), nullptr);
  // A true result is handled like a changed count, so under skin 2 the defaults are applied again.
  if (RunDatabaseEditor(dlg)) OnChangeCutTimes();
}

void CDlgCmdEditPath3Bit::OnSaveTable() { SaveCutTableByDialog(m_oTrackParam, m_nCutTimes, this); }

void CDlgCmdEditPath3Bit::OnLoadTable() {
  UpdateData(TRUE);  // the result is not used
  CCutTableRead read;
  if (!LoadCutTableByDialog(read, g_pLangStrings->m_strErrHFParamFile, this)) return;
  m_nCutTimes = int(read.m_lines.size());
  // A table of nine lines falls back to a single cut; it is not cut down to seven.
  if (m_nCutTimes > 7) m_nCutTimes = 1;
  // Holds back the handler while the box is set, so that it runs once, through the direct call
  // below.
  m_bInChange = TRUE;
  UpdateData(FALSE);
  m_bInChange = FALSE;
  OnChangeCutTimes();
  // Must follow the count handler, which can put default offsets and codes into the records and
  // would overwrite the loaded ones.
  ApplyCutTableRead(read, m_oTrackParam, m_nCutTimes, g_pGlobalParam->m_dwOemSkin == 6);
  for (int k = 0; k < m_nCutTimes && k < int(read.m_lines.size()); ++k) FillCutRow(k);
}
