/*
 * Edits the cutting parameters of a whole path, including its direction, lead and shape. On
 * opening, LoadFromPath copies the path into the members and fills the table, then SetUpMode fits
 * the caption and controls to one of four modes: batch creation, editing one path, editing
 * several, or setting up a new one. The handlers change the members, and OnOK checks them and
 * writes them to the path, where the compensation side is computed from shape and direction
 * instead of being asked for. In key mode a single database key row replaces the seven cuts and
 * determines their number.
 */
#include "plugin/params/dialogs/DlgCmdEditPathEx.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/params/generator/ParamLibraryOpener.h"
#include "common/procdb/odbc/DlgDataBaseEdit.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdEditLeadPath.h"
#include "plugin/params/dialogs/DlgCmdEditPath.h"
#include "plugin/params/dialogs/LeadTypePictures.h"
#include "plugin/params/dialogs/Skin2CutDefaults.h"
#include "plugin/procdb/makers/CutTable.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

CString QuorlanFile() { return g_pLangStrings->m_strDataPath + "\\Quorlan.INI"; }
// A missing file or key reads as 0, which leaves the switch off.
int QuorlanInt(const char* key) { return int(GetPrivateProfileInt("General", key, 0, QuorlanFile())); }
DWORD OemSkin() { return g_pGlobalParam->m_dwOemSkin; }
bool OtherLanguage() { return g_pGlobalParam->m_dwLanguageID != 1; }
void CopyRecord(CTrackParam& to, const CTrackParam& from) { std::memcpy(to.Bytes(), from.Bytes(), sizeof to); }
}  // namespace

CutTableFamily ChooseEditPathExLayout(DWORD oemSkin, DWORD dorumEnable) {
  // The skin takes precedence over the switch: skin 10 keeps its own layout even with the switch
  // on, while skin 8 gets the Dorum layout with it on and the standard one with it off.
  switch (oemSkin) {
    case 2: return CutTableFamily::Skin2;
    case 10: return CutTableFamily::Tornas;
    case 17: return CutTableFamily::NewDatabase;
    default: return dorumEnable != 0 ? CutTableFamily::Dorum : CutTableFamily::Std;
  }
}

// Returns 1 for left and 2 for right, so that the wire runs outside an outline and inside a hole.
// Counterclockwise travel has the interior on its left, so an outline gives 2 and a hole gives 1;
// clockwise travel swaps the two.
int WholePathOffsetSide(bool innerHole, bool clockwise) { return innerHole == clockwise ? 2 : 1; }

BEGIN_MESSAGE_MAP(CDlgCmdEditPathEx, CDialog)
  ON_EN_CHANGE(208, OnChangeTimes)
  ON_EN_CHANGE(218, OnChangeReserve)
  ON_NOTIFY(NM_CLICK, 213, OnClickCutTable)
  ON_BN_CLICKED(IDOK, OnOK)
  ON_BN_CLICKED(250, OnToDatabase)
  ON_BN_CLICKED(251, OnSpecialLead)
  ON_BN_CLICKED(215, OnAddPathChangeTimes)
  ON_BN_CLICKED(157, OnEnableTimes)
  ON_BN_CLICKED(163, OnEnableOffset)
  ON_BN_CLICKED(201, OnEnableCutDir)
  ON_BN_CLICKED(164, OnEnableTaiJie)
  ON_BN_CLICKED(222, OnCounterClockwise)
  ON_BN_CLICKED(223, OnClockwise)
  ON_BN_CLICKED(161, OnLeadType)
  ON_BN_CLICKED(162, OnLeadType)
  ON_BN_CLICKED(358, OnLeadType)
  ON_BN_CLICKED(357, OnLeadType)
  ON_BN_CLICKED(158, OnLeadType)
  ON_BN_CLICKED(359, OnLeadType)
  ON_BN_CLICKED(362, OnLeadType)
  ON_BN_CLICKED(363, OnLeadType)
END_MESSAGE_MAP()

CDlgCmdEditPathEx::CDlgCmdEditPathEx(UINT templateId, CWnd* pParent) : CDialog(templateId, pParent) {
  RegisterEditPathExTemplates();
}

CDlgCmdEditPathEx::~CDlgCmdEditPathEx() = default;

// Depends on m_bDorumDB, so the answer counts only after OnInitDialog has read that switch.
bool CDlgCmdEditPathEx::KeyMode() const { return m_bDorumDB == 1 && OemSkin() == 8; }

void CDlgCmdEditPathEx::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 208, m_nTimes);
  DDV_MinMaxInt(pDX, m_nTimes, 1, 7);
  DDX_Text(pDX, 209, m_doTaiJie);
  DDV_MinMaxDouble(pDX, m_doTaiJie, 0.0, 100000.0);
  DDX_Text(pDX, 216, m_doOffset);
  DDV_MinMaxDouble(pDX, m_doOffset, -5.0, 5.0);
  DDX_Radio(pDX, 207, m_nNeiKong);
  DDX_Text(pDX, 217, m_doOverCut);
  DDV_MinMaxDouble(pDX, m_doOverCut, 0.0, 10.0);
  DDX_Text(pDX, 218, m_doReserve);
  DDV_MinMaxDouble(pDX, m_doReserve, 0.0, 0.01);
  DDX_Text(pDX, 219, m_doReserve2);
  DDV_MinMaxDouble(pDX, m_doReserve2, 0.0, 0.03);
  DDX_Check(pDX, 204, m_bPauseBeforeTaiJie);
  DDX_Check(pDX, 205, m_bPauseAfterTaiJie);
  DDX_Check(pDX, 355, m_bTaiJieOneTime);
  DDX_Text(pDX, 220, m_doOffsetOfTaiJie);
  DDX_Text(pDX, 214, m_doTaiJiePause);
  DDX_Radio(pDX, 222, m_nCutDir);
  DDX_Text(pDX, 221, m_doLength_AddPath_ChangeTimes);
  // The start hole, lead type and lead length are exchanged in batch creation alone. In the other
  // modes SetUpMode hides the lead controls and these members keep their values. m_bAuto must be
  // set before the dialog opens, as the first exchange already tests it.
  if (m_bAuto) {
    DDX_Text(pDX, 259, m_doR_StartHole);
    DDX_Radio(pDX, 161, m_nLeadType);
    DDX_Text(pDX, 160, m_doLeadLength);
  }
  DDX_Control(pDX, 213, m_listCut);
}

// ---------------------------------------------------------------- opening

BOOL CDlgCmdEditPathEx::OnInitDialog() {
  m_bOpening = TRUE;
  CDialog::OnInitDialog();
  if (m_pPath == nullptr) {
    m_bOpening = FALSE;
    return TRUE;
  }
  m_bDorumDB = QuorlanInt("m_dwDorum_DB15_Txd_Enable_DB");
  if (KeyMode()) {
    // The key comes from the path itself, not from the defaults file.
    m_strDBType.Format("%d", m_pPath->m_nType_DXDB);
    const std::vector<CutTableHeading> columns = KeyTableColumns();
    for (size_t i = 0; i < columns.size(); ++i)
      m_listCut.InsertColumn(int(i), columns[i].heading, LVCFMT_LEFT, columns[i].width);
    m_listCut.InsertItem(0, kKeyRowLabel);
    GetDlgItem(208)->EnableWindow(FALSE);
  } else {
    InitColumns();
    const CString* labels[] = {&g_pLangStrings->m_strPassLabel1, &g_pLangStrings->m_strPassLabel2,
                               &g_pLangStrings->m_strPassLabel3, &g_pLangStrings->m_strPassLabel4,
                               &g_pLangStrings->m_strPassLabel5, &g_pLangStrings->m_strPassLabel6,
                               &g_pLangStrings->m_strPassLabel7};
    for (int k = 0; k < 7; ++k) m_listCut.InsertItem(k, *labels[k]);
  }
  // Needs the columns and rows created above, because it writes the cells.
  LoadFromPath();
  SetUpMode();
  // The transition path at a tool change is not offered here.
  m_bAddPath_ChangeTimes = 0;
  // LoadFromPath has just ticked the box from the path, so member and box are both cleared. OnOK
  // then stores false on the path.
  CheckDlgButton(215, 0);
  ShowGroup({215, 221, 196}, false);
  if (OemSkin() == 2) GetDlgItem(250)->ShowWindow(SW_HIDE);
  if (OemSkin() != 2) GetDlgItem(251)->ShowWindow(SW_HIDE);
  m_bOpening = FALSE;
  return TRUE;
}

void CDlgCmdEditPathEx::LoadFromPath() {
  const CAcDbPath& p = *m_pPath;
  m_doTaiJiePause = p.m_GY_doTaiJiePause;
  m_nTimes = p.m_GY_nTimes + 1;
  for (int k = 0; k < 7; ++k) CopyRecord(m_oTrackParam[k], m_pPath->TrackParam(k));
  m_bPauseBeforeTaiJie = p.m_GY_bPauseBeforeTaiJie ? 1 : 0;
  m_bPauseAfterTaiJie = p.m_GY_bPauseAfterTaiJie ? 1 : 0;
  m_doTaiJie = p.m_GY_doTaiJie;
  m_nOffsetType = p.m_GY_nOffsetType;
  m_doOffset = p.m_GY_doOffset;
  m_nNeiKong = p.m_GY_bIsNeiKong ? 1 : 0;
  m_doOverCut = p.m_GY_doOverCut;
  m_doReserve = p.m_GY_doExtra;
  m_bTaiJieOneTime = p.m_GY_bTaiJieOneTime;
  m_doOffsetOfTaiJie = p.m_GY_doOffsetOfTaiJie;
  m_nTechnicType = p.m_nTechnicType;
  m_nLeadPathType = p.m_nLeadPathType;
  m_doLeadPath_Length = p.m_doLeadPath_Length;
  // The path keeps half the opening angle in radians; the dialog shows the whole angle in degrees.
  m_doLeadPath_Angle = p.m_doLeadPath_Angle * 2.0 * 180.0 / kPi;
  m_doLeadPath_Radius = p.m_doLeadPath_Radius;
  m_bClockWise = p.m_bClockWise ? 1 : 0;
  // The radio index and m_bClockWise hold the same direction; the two click handlers and OnOK keep
  // them equal.
  m_nCutDir = m_bClockWise ? 1 : 0;
  m_bAddPath_ChangeTimes = p.m_bAddPath_ChangeTimes ? 1 : 0;
  // Must follow the loading of records and count: it overwrites fields of the records and passes
  // the count on.
  if (OemSkin() == 2) PresetSkin2Records();
  // ShowKey replaces the count with the one of the key, so the active rows and field 208 are
  // refreshed after it.
  if (KeyMode()) ShowKey();
  else FillAllRows();
  ShowActiveRows();
  UpdateData(FALSE);
  // Box 215 is not part of DoDataExchange and has to be set by hand.
  CheckDlgButton(215, m_bAddPath_ChangeTimes);
}

// Machine type 2: tracking, speed limit, switch codes and the first offsets preset in the
// dialog's records; they reach the path with OK only.
void CDlgCmdEditPathEx::PresetSkin2Records() {
  const CCutTimeParam& c = *g_pVFParam;
  // Type 0 takes the configured table value, type 1 gives 255 and other types give 0. The result
  // replaces the tracking value in all seven records.
  const DWORD vf = c.z_dwVF_CorvelType == 0 ? DWORD(c.m_dwVFTable) : c.z_dwVF_CorvelType == 1 ? 255u : 0u;
  for (int k = 0; k < 7; ++k) {
    m_oTrackParam[k].m_dwVFSpeed = vf;
    m_oTrackParam[k].m_doLimitSpeed = 0.0;
    // The switch code is the zero-based cut index: 0 for the first cut, 6 for the seventh.
    if (c.m_dwLoadDefaultOffset != 0) m_oTrackParam[k].m_dwSwitchCode = DWORD(k);
  }
  if (c.m_dwLoadDefaultOffset != 0) ApplySkin2CutOffsets(m_oTrackParam, m_nTimes, ReadSkin2OffsetVariant());
}

// Ids that the current template does not contain are passed over, so one list can serve several
// templates.
void CDlgCmdEditPathEx::ShowGroup(std::initializer_list<int> ids, bool show) {
  for (int id : ids)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CDlgCmdEditPathEx::SetUpMode() {
  // Taken before batch creation sets m_nPathKind to 1. The modes are tested in a fixed order and
  // the first flag set wins; DefaultsSection follows the same order.
  const bool open = m_nPathKind == 2;
  const std::initializer_list<int> enableChecks = {157, 163, 201, 164};
  const std::initializer_list<int> entryPoint = {212, 161, 162, 358, 357, 158, 359, 362, 363, 179, 160};
  if (m_bAuto) {
    SetWindowText("批量轨迹加工参数设置");
    m_nPathKind = 1;
    ShowGroup({200, 381}, false);
    ShowGroup(enableChecks, false);
    // The two shape flags go to the path here, as the dialog opens; OnOK does not assign them.
    m_pPath->m_bClosedShape = true;
    m_pPath->m_bIsOpenShape = 0;
    ShowLeadPicture();
  } else if (m_bEditOne) {
    if (OtherLanguage())
      SetWindowText(open ? "Edit Parameter Settings Of  Unclosed Plane Path" : "Edit Parameter Settings Of Closed Plane Path");
    else
      SetWindowText(open ? "修改不封闭平面轨迹加工参数" : "修改封闭平面轨迹加工参数");
    ShowGroup({122, 207, 210}, false);
    ShowGroup(enableChecks, false);
    ShowGroup(entryPoint, false);
  } else if (m_bEditBatch) {
    SetWindowText(OtherLanguage() ? "Edit Parameter Settings Of  Pathes" : "批量修改轨迹_加工参数设置");
    ShowGroup({122, 207, 210, 215, 221, 196, 123, 214, 199, 193, 217, 195, 381, 200}, false);
    ShowGroup(enableChecks, true);
    ApplyEnableFlags();
    ShowGroup(entryPoint, false);
  } else {
    if (OtherLanguage())
      SetWindowText(open ? "Parameter Settings Of  Unclosed Plane Path" : "Parameter Settings Of Closed Plane Path");
    else
      SetWindowText(open ? "不封闭平面轨迹加工参数设置" : "封闭平面轨迹加工参数设置");
    m_pPath->m_bClosedShape = !open;
    m_pPath->m_bIsOpenShape = open ? 1 : 0;
    // An open path has neither a hole or outline choice nor a direction choice, so both groups are
    // hidden.
    if (open) ShowGroup({122, 207, 210, 121, 223, 222}, false);
    ShowGroup(enableChecks, false);
    ShowGroup(entryPoint, false);
  }
}

// ---------------------------------------------------------------- the table

void CDlgCmdEditPathEx::InitColumns() {
  // The layout is chosen once and FillAllRows reuses m_layout, so cells and columns keep matching
  // even if the switch in the file changes while the dialog is open.
  m_layout = ChooseEditPathExLayout(OemSkin(), DWORD(QuorlanInt("m_dwDorum_DB15_Txd_Enable")));
  if (m_layout == CutTableFamily::NewDatabase) {
    InitListColumns_NewDatabase(m_listCut);
    return;
  }
  const std::vector<CutTableHeading> columns = CutTableColumns(m_layout, g_pGlobalParam->m_dwLanguageID);
  for (size_t i = 0; i < columns.size(); ++i)
    m_listCut.InsertColumn(int(i), columns[i].heading, LVCFMT_LEFT, columns[i].width);
}

void CDlgCmdEditPathEx::FillAllRows() {
  for (int r = 0; r < 7; ++r) {
    if (m_layout == CutTableFamily::Std) {
      FillListRow_HF(r, m_oTrackParam[r], m_listCut);
    } else if (m_layout == CutTableFamily::NewDatabase) {
      FillListRow_NewDatabase(r, m_oTrackParam[r], m_listCut);
    } else {
      const std::vector<CString> cells = CutTableCells(m_layout, m_oTrackParam[r]);
      for (size_t i = 0; i < cells.size(); ++i) m_listCut.SetItemText(r, int(i) + 1, cells[i]);
    }
  }
}

void CDlgCmdEditPathEx::ShowKey() {
  // The count stays 2 if KeyTableCells does not set it.
  int cuts = 2;
  const std::vector<CString> cells = KeyTableCells(DWORD(std::atol(m_strDBType)), &cuts);
  for (size_t i = 0; i < cells.size(); ++i) m_listCut.SetItemText(0, int(i) + 1, cells[i]);
  m_nTimes = cuts;
}

void CDlgCmdEditPathEx::ShowActiveRows() {
  m_listCut.m_nActiveRowLimit = m_nTimes - 1;
  m_listCut.Invalidate();
}

void CDlgCmdEditPathEx::OnChangeTimes() {
  if (m_bOpening || m_bInChange || m_pPath == nullptr) return;
  m_bInChange = TRUE;
  const int before = m_nTimes;
  UpdateData(TRUE);  // a refused count has shown its message; the check below puts the old one back
  // With 8 typed over 4, the exchange stores 8 and refuses it, so 4 is put back. No side is needed
  // here, since OnOK computes it.
  if (m_nTimes >= 1 && m_nTimes <= 7) {
    ShowActiveRows();
  } else {
    m_nTimes = before;
    UpdateData(FALSE);
  }
  m_bInChange = FALSE;
}

void CDlgCmdEditPathEx::OnClickCutTable(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  POSITION pos = m_listCut.GetFirstSelectedItemPosition();
  if (pos == nullptr) return;
  const int r = m_listCut.GetNextSelectedItem(pos);
  // Inactive rows do not react, and neither does the table in key mode or under skins 17 and 50.
  if (r < 0 || r > 6 || r >= m_nTimes || KeyMode() || OemSkin() == 17 || OemSkin() == 50) return;
  // The library works on a copy, so whatever it writes into the record reaches the table only
  // after IDOK.
  CTrackParam copy;
  CopyRecord(copy, m_oTrackParam[r]);
  if (OpenParamLibrary(PluginDialogSettings(), PluginTexts(), r + 1, copy) != IDOK) return;
  CopyRecord(m_oTrackParam[r], copy);
  FillAllRows();
}

// The defaults section of the mode: where the chosen database key is kept.
CString CDlgCmdEditPathEx::DefaultsSection() const {
  if (m_bAuto) return "DefaultHFParam_Auto";
  if (m_bEditOne) return "DefaultHFParam_Md";
  if (m_bEditBatch) return "DefaultHFParam_MdEx";
  // Goes by the kind already stored on the path, so m_pPath must be set; m_nPathKind gets there
  // only with OK.
  switch (m_pPath->m_nNewPathType) {
    case 0: return "DefaultHFParam_Origin";
    case 2: return "DefaultHFParam_UnClosed";
    default: return "DefaultHFParam_Closed";
  }
}

void CDlgCmdEditPathEx::OnToDatabase() {
  if (!UpdateData(TRUE)) return;
  if (KeyMode()) {
    CDlgDataBaseEdit_Dorum_DBUser dlg(325, PluginDialogSettings(), PluginTexts(), nullptr);
    dlg.m_nCutCount = m_nTimes;
    for (int k = 0; k < 7; ++k) CopyRecord(dlg.m_oTrackParam[k], m_oTrackParam[k]);
    dlg.m_nInnerHole = m_nNeiKong;
    dlg.m_strKey = m_strDBType;
    if (dlg.DoModal() == IDOK && dlg.m_bQueryOk) {
      m_strDBType = dlg.m_strKey;
      m_nNeiKong = dlg.m_nInnerHole;
      m_nTimes = dlg.m_nCutCount;
      for (int k = 0; k < 7; ++k) CopyRecord(m_oTrackParam[k], dlg.m_oTrackParam[k]);
      // Replaces the editor's count with the one derived from the key.
      ShowKey();
      // The key is stored at once, in the defaults section and on the path, without waiting for
      // this dialog's OK.
      WritePrivateProfileString(DefaultsSection(), "m_strType", m_strDBType, QuorlanFile());
      m_pPath->m_nType_DXDB = std::atoi(m_strDBType);
    }
  } else {
    const DWORD language = g_pGlobalParam->m_dwLanguageID;
    if (QuorlanInt("m_dwDorum_DB15_Txd_Enable") != 0) {
      CDlgDataBaseEdit_Dorum dlg(CDlgDataBaseEdit_Dorum::TemplateFor(language), PluginDialogSettings(), PluginTexts(), nullptr);
      RunCutDatabaseEditor(dlg, m_nTimes, m_oTrackParam, m_nNeiKong, m_doOffset);
    } else {
      CDlgDataBaseEdit dlg(CDlgDataBaseEdit::TemplateFor(language), PluginDialogSettings(), PluginTexts(), nullptr);
      RunCutDatabaseEditor(dlg, m_nTimes, m_oTrackParam, m_nNeiKong, m_doOffset);
    }
    FillAllRows();
  }
  // The guard stops the refresh of field 208 from starting the count handler; the call below then
  // runs it once to redraw the active rows.
  m_bInChange = TRUE;
  UpdateData(FALSE);
  m_bInChange = FALSE;
  OnChangeTimes();
}

// The special lead of machine type 2: shape and sizes into the dialog's copy, on the path at OK.
void CDlgCmdEditPathEx::OnSpecialLead() {
  if (OemSkin() != 2) return;
  // Cuts to five decimals towards zero: 29.123456 becomes 29.12345. This drops the long tail that
  // the conversion from radians can leave, on the way in and on the way out.
  const auto truncate5 = [](double v) { return std::trunc(v * 100000.0) / 100000.0; };
  CDlgCmdEditLeadPath dlg;
  dlg.m_nType = m_nLeadPathType;
  dlg.m_doLength = m_doLeadPath_Length;
  dlg.m_doAngle = truncate5(m_doLeadPath_Angle);
  dlg.m_doRadius = m_doLeadPath_Radius;
  if (dlg.DoModal() != IDOK) return;
  m_nLeadPathType = dlg.m_nType;
  m_doLeadPath_Length = dlg.m_doLength;
  m_doLeadPath_Angle = truncate5(dlg.m_doAngle);
  m_doLeadPath_Radius = dlg.m_doRadius;
  // The technic type follows the lead shape: 1 for a special lead, 0 when type 0 is chosen.
  m_nTechnicType = m_nLeadPathType != 0 ? 1 : 0;
}

// ---------------------------------------------------------------- toggles

void CDlgCmdEditPathEx::OnAddPathChangeTimes() {
  m_bAddPath_ChangeTimes = m_bAddPath_ChangeTimes ? 0 : 1;
  CheckDlgButton(215, m_bAddPath_ChangeTimes);
}

// Shows or hides the controls behind each flag and ticks the boxes to match. Hidden fields are
// still exchanged, and OnOK writes their values whatever the flags say.
void CDlgCmdEditPathEx::ApplyEnableFlags() {
  ShowGroup({191, 208, 213}, m_bEnableEditTimes != 0);
  // Under skin 2 the database button stays hidden, so the flag must not bring it back.
  if (OemSkin() != 2) ShowGroup({250}, m_bEnableEditTimes != 0);
  ShowGroup({192, 216, 194}, m_bEnableEditOffset != 0);
  ShowGroup({121, 223, 222}, m_bEnableEditCutDir != 0);
  ShowGroup({198, 209, 197, 355, 220, 202, 204, 205}, m_bEnableEditTaiJie != 0);
  CheckDlgButton(157, m_bEnableEditTimes);
  CheckDlgButton(163, m_bEnableEditOffset);
  CheckDlgButton(201, m_bEnableEditCutDir);
  CheckDlgButton(164, m_bEnableEditTaiJie);
}

void CDlgCmdEditPathEx::OnEnableTimes() {
  m_bEnableEditTimes = m_bEnableEditTimes ? 0 : 1;
  ApplyEnableFlags();
}
void CDlgCmdEditPathEx::OnEnableOffset() {
  m_bEnableEditOffset = m_bEnableEditOffset ? 0 : 1;
  ApplyEnableFlags();
}
void CDlgCmdEditPathEx::OnEnableCutDir() {
  m_bEnableEditCutDir = m_bEnableEditCutDir ? 0 : 1;
  ApplyEnableFlags();
}
void CDlgCmdEditPathEx::OnEnableTaiJie() {
  m_bEnableEditTaiJie = m_bEnableEditTaiJie ? 0 : 1;
  ApplyEnableFlags();
}

void CDlgCmdEditPathEx::OnCounterClockwise() {
  m_nCutDir = 0;
  m_bClockWise = 0;
}
void CDlgCmdEditPathEx::OnClockwise() {
  m_nCutDir = 1;
  m_bClockWise = 1;
}

void CDlgCmdEditPathEx::ShowLeadPicture() {
  ShowLeadTypePicture(this, m_nLeadType);
}

void CDlgCmdEditPathEx::OnLeadType() {
  // Reads the new lead type through the exchange, which covers it in batch creation, the mode that
  // shows these buttons.
  UpdateData(TRUE);
  ShowLeadPicture();
}

// ---------------------------------------------------------------- OK

void CDlgCmdEditPathEx::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The step offset must be positive here, at least 0.001, while CDlgCmdEditPath accepts values
  // down to -0.1.
  if (m_doOffsetOfTaiJie < 0.001 || m_doOffsetOfTaiJie > 1.0) {
    AfxMessageBox(g_pLangStrings->m_strRangeStepOffset);
    return;
  }
  // i is zero-based and starts at the third cut, so the first offset is not compared. With four
  // cuts at 0.12, 0.20, 0.10 and 0.15, i = 3 is refused because 0.15 > 0.10, and the message names
  // cut 4. Equal offsets pass.
  for (int i = 2; i < m_nTimes && i < 7; ++i) {
    if (m_oTrackParam[i].m_doOffset > m_oTrackParam[i - 1].m_doOffset) {
      CString text;
      text.Format(g_pLangStrings->m_strErrPassOffsetInvalid, i + 1);
      AfxMessageBox(text);
      return;
    }
  }
  if (m_pPath == nullptr) {
    EndDialog(IDCANCEL);
    return;
  }
  // Done on the dialog's records before they are copied, so the path receives the normalised
  // words.
  if (QuorlanInt("m_dwDorum_DB15_Txd_Enable") != 0 || KeyMode())
    for (CTrackParam& r : m_oTrackParam) CDlgCmdEditPath::NormalizeDorumHfWord(r);

  CAcDbPath& p = *m_pPath;
  p.m_GY_nTimes = m_nTimes - 1;
  for (int k = 0; k < 7; ++k) CopyRecord(p.TrackParam(k), m_oTrackParam[k]);
  p.m_GY_bPauseBeforeTaiJie = m_bPauseBeforeTaiJie != 0;
  p.m_GY_bPauseAfterTaiJie = m_bPauseAfterTaiJie != 0;
  p.m_GY_doTaiJie = m_doTaiJie;
  p.m_GY_doOffset = m_doOffset;
  // This dialog has no field for the zoom offset or the clear angle, so both are reset to 0 on the
  // path.
  p.m_GY_doZoomOffset = 0.0;
  p.m_GY_bIsNeiKong = m_nNeiKong != 0;
  p.m_GY_doOverCut = m_doOverCut;
  p.m_GY_doExtra = m_doReserve;
  p.m_GY_bTaiJieOneTime = m_bTaiJieOneTime;
  p.m_GY_doOffsetOfTaiJie = m_doOffsetOfTaiJie;
  p.m_GY_nClearAngle = 0;
  p.m_GY_doTaiJiePause = m_doTaiJiePause;
  m_bClockWise = m_nCutDir != 0 ? 1 : 0;
  p.m_bClockWise = m_bClockWise != 0;
  p.m_nTechnicType = m_nTechnicType;
  p.m_nLeadPathType = m_nLeadPathType;
  p.m_doLeadPath_Length = m_doLeadPath_Length;
  // The reverse of the conversion in LoadFromPath: a shown angle of 60 degrees is halved to 30 and
  // stored as about 0.5236 radians.
  p.m_doLeadPath_Angle = m_doLeadPath_Angle / 2.0 * kPi / 180.0;
  p.m_doLeadPath_Radius = m_doLeadPath_Radius;
  p.m_bAddPath_ChangeTimes = m_bAddPath_ChangeTimes != 0;
  p.m_nNewPathType = m_nPathKind;
  p.m_GY_nOffsetType = WholePathOffsetSide(m_nNeiKong != 0, m_nCutDir != 0);
  // Has to follow the copying of the records, which would overwrite the flag; a single cut gives
  // 0, more cuts give 1.
  for (int k = 0; k < 7; ++k) p.TrackParam(k).m_byHFOn = p.m_GY_nTimes != 0 ? 1 : 0;
  // Runs when shape, direction, kind and side are on the path, and before the block below clears
  // the hole flag of an open path, so it still sees the dialog's choice.
  p.Calc_OffsetType();
  if (p.m_nNewPathType == 2) {
    p.m_GY_bIsNeiKong = false;
    p.m_GY_doTaiJie = 0.0;
  }
  // Only the setup of a new path stores defaults, and it does so after the corrections for an open
  // path. Batch creation and both edit modes leave the defaults alone.
  if (!m_bAuto && !m_bEditOne && !m_bEditBatch) p.WriteDefaultHFParam();
  CDialog::OnOK();
}
