/*
 * Runs the modal dialog that edits the cutting parameters of one path. On opening it copies the
 * path into its own members; the fields, the parameter library and the database editors work on
 * those copies until OnOK checks them and stores them on the path. DoDataExchange moves the plain
 * values between members and controls, while the table is filled separately from the seven records
 * and the count decides how many rows are active. The OEM skin and the Quorlan.INI switches choose
 * the columns, the buttons and the database editor.
 */
#include "plugin/params/dialogs/DlgCmdEditPath.h"
#include "plugin/params/dialogs/CompensationSketch.h"

#include <cstdlib>
#include <cstring>

#include "common/params/generator/ParamLibraryOpener.h"
#include "common/procdb/odbc/DlgDataBaseEdit.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"
#include "plugin/curvetools/DlgConfigClearAngle.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/core/LangTemplate.h"
#include "plugin/params/dialogs/EditPathTemplates.h"
#include "plugin/procdb/makers/CutTable.h"
#include "plugin/procdb/makers/DlgDataBaseNew_XP.h"
#include "plugin/procdb/makers/DlgDataBaseEdit_KT.h"
#include "plugin/procdb/makers/DlgDataBaseEdit_Varsen.h"
#include "plugin/procdb/makers/KtTemplate.h"
#include "plugin/procdb/makers/VarsenTemplates.h"

namespace {
constexpr const char* kPartialRecutCaption = "局部修刀加工参数设置";
constexpr const char* kPartialRecutEvenCount = "局部修刀的次数不能是偶数次，请重新设置加工次数!";

// Quorlan.INI [General] and [NewDatabase] in the data folder, read anew each time.
CString QuorlanFile() { return g_pLangStrings->m_strDataPath + "\\Quorlan.INI"; }
// A missing file, section or key reads as 0, so an absent switch counts as off.
int QuorlanInt(const char* section, const char* key) {
  return int(GetPrivateProfileInt(section, key, 0, QuorlanFile()));
}
DWORD OemSkin() { return g_pGlobalParam->m_dwOemSkin; }

void CopyRecord(CTrackParam& to, const CTrackParam& from) { std::memcpy(to.Bytes(), from.Bytes(), sizeof to); }

// A byte flag of the path takes the dialog's 1 or 0; any other value leaves it.
void SetFlag(bool& flag, int value) {
  // DDX_Radio yields -1 when no button of the group is selected, so such a group keeps what the
  // path had.
  if (value == 1) flag = true;
  else if (value == 0) flag = false;
}

}  // namespace

// Hands the count, the seven records, the shape and the compensation to a database editor and
// takes them back on IDOK.
BOOL RunCutDatabaseEditor(CDlgDataBaseEditCore& dlg, int& nCuts, CTrackParam* records, int& innerHole, double& comp) {
  dlg.m_nTimes = nCuts;
  // Seven records go in whatever the count is, so an editor that raises the count finds records
  // for the added cuts.
  for (int k = 0; k < 7; ++k) CopyRecord(dlg.m_oTrackParam[k], records[k]);
  dlg.m_nInnerHole = innerHole;
  dlg.m_doWireComp = comp;
  if (dlg.DoModal() != IDOK) return FALSE;
  nCuts = dlg.m_nTimes;
  for (int k = 0; k < 7; ++k) CopyRecord(records[k], dlg.m_oTrackParam[k]);
  innerHole = dlg.m_nInnerHole;
  comp = dlg.m_doWireComp;
  return TRUE;
}

void ReportEditorUnavailable(const char* editor) {
  OutputDebugString((CString("Kestrova: ") + editor + " is not available\n"));
  AfxMessageBox(g_pGlobalParam->m_dwLanguageID == 1 ? "该编辑器在此版本中不可用!"
                                                    : "This editor is not available in this version!",
                MB_ICONINFORMATION);
}

BEGIN_MESSAGE_MAP(CDlgCmdEditPath, CDialog)
  ON_EN_CHANGE(208, OnChangeCutCount)
  ON_EN_CHANGE(218, OnChangeArcCorrect)
  ON_NOTIFY(NM_CLICK, 213, OnClickCutTable)
  ON_BN_CLICKED(IDOK, OnOK)
  ON_BN_CLICKED(250, OnToDatabase)
  ON_BN_CLICKED(251, OnNewDatabase)
  ON_BN_CLICKED(423, OnClearAngleSettings)
END_MESSAGE_MAP()

CDlgCmdEditPath::CDlgCmdEditPath(UINT templateId, CWnd* pParent) : CDialog(templateId, pParent) {
  RegisterEditPathTemplates();
  std::memset(m_byParamType_DatabaseNew, 255, sizeof m_byParamType_DatabaseNew);
}

CDlgCmdEditPath::~CDlgCmdEditPath() = default;

UINT CDlgCmdEditPath::TemplateFor(DWORD languageId) {
  return languageId == 2 || languageId == 4 ? IDD_EDITPATH_EN : languageId == 3 ? IDD_EDITPATH_RU : IDD_EDITPATH_CN;
}

// UpdateData(TRUE) goes down this list and stops at the first refused field: members above it have
// their new values, those below keep the old ones. A range check runs after its field has been
// stored and must directly follow that field's DDX line, so that MFC returns the focus to the
// right control. A typed count of 9 is therefore already in m_nCutCount when the exchange fails,
// and OnChangeCutCount has to put the old count back.
void CDlgCmdEditPath::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 208, m_nCutCount);
  DDV_MinMaxInt(pDX, m_nCutCount, 1, 7);
  DDX_Text(pDX, 209, m_doTaiJie);
  DDV_MinMaxDouble(pDX, m_doTaiJie, 0.0, 100000.0);
  DDX_Text(pDX, 216, m_doWireOffset);
  DDV_MinMaxDouble(pDX, m_doWireOffset, 0.0, 0.2);
  DDX_Text(pDX, 217, m_doOverCut);
  DDV_MinMaxDouble(pDX, m_doOverCut, 0.0, 10.0);
  DDX_Text(pDX, 221, m_doZoomOffset);
  DDX_Check(pDX, 355, m_bTaiJieOneTime);
  DDX_Text(pDX, 220, m_doOffsetOfTaiJie);
  DDX_Radio(pDX, 203, m_nOffsetType);
  DDX_Check(pDX, 204, m_bPauseBeforeTaiJie);
  DDX_Check(pDX, 205, m_bPauseAfterTaiJie);
  DDX_Radio(pDX, 207, m_bIsNeiKong);
  DDX_Radio(pDX, 206, m_nClearAngle);
  DDX_Text(pDX, 214, m_doTaiJiePause);
  DDX_Text(pDX, 218, m_doArcCorrect);
  DDV_MinMaxDouble(pDX, m_doArcCorrect, 0.0, 0.01);
  DDX_Text(pDX, 219, m_doLinearCorrect);
  DDV_MinMaxDouble(pDX, m_doLinearCorrect, 0.0, 0.03);
  // The first exchange attaches m_listCut to the control, so the table can be used only after
  // CDialog::OnInitDialog has run.
  DDX_Control(pDX, 213, m_listCut);
}

// Reads the file on each call, so a switch changed while the dialog is open takes effect at the
// next row fill, database click or OK.
DWORD CDlgCmdEditPath::ReadDorumSwitch() const {
  return DWORD(QuorlanInt("General", "m_dwDorum_DB15_Txd_Enable"));
}

// ---------------------------------------------------------------- opening

BOOL CDlgCmdEditPath::OnInitDialog() {
  // Set before the base call, whose first exchange writes field 208 and so sends EN_CHANGE, which
  // OnChangeCutCount must ignore. Each return below has to clear the flag, or the user's own
  // changes of the count would be ignored too.
  m_bOpening = TRUE;
  CDialog::OnInitDialog();
  ShowCompensationSketch(this, GetTemplateID());
  // Without a path the table stays without columns and rows and the count handler does nothing;
  // OnOK then closes the dialog as cancelled.
  if (m_pPath == nullptr) {
    m_bOpening = FALSE;
    return TRUE;
  }
  m_dwDorum_DB15_Txd_Enable_DB = QuorlanInt("General", "m_dwDorum_DB15_Txd_Enable_DB");
  if (m_dwDorum_DB15_Txd_Enable_DB == 1 && OemSkin() == 8) {
    // Dorum key mode: one database key row; the count follows the key.
    m_strType.Format("%d", int(GetPrivateProfileInt("DefaultHFParam", "m_strType", 0, GetVoskArxIniPath())));
    // Row 0 must exist before LoadFromPathKeyMode writes its cells.
    InitKeyTable();
    LoadFromPathKeyMode();
    GetDlgItem(208)->EnableWindow(FALSE);
    GetDlgItem(423)->ShowWindow(SW_HIDE);
    UpdateData(FALSE);
    m_bOpening = FALSE;
    return TRUE;
  }
  InitCutColumns();
  const CString* labels[] = {&g_pLangStrings->m_strPassLabel1, &g_pLangStrings->m_strPassLabel2,
                             &g_pLangStrings->m_strPassLabel3, &g_pLangStrings->m_strPassLabel4,
                             &g_pLangStrings->m_strPassLabel5, &g_pLangStrings->m_strPassLabel6,
                             &g_pLangStrings->m_strPassLabel7};
  // Seven rows are inserted whatever the count is; a new count just moves the active limit. They
  // must stand before LoadFromPath, since cell text can be set only on rows that exist.
  for (int k = 0; k < 7; ++k) m_listCut.InsertItem(k, *labels[k]);
  LoadFromPath();
  // Skins 11 and 12 get neither database button, skin 50 gets the process browser (251) in place
  // of the editors (250), and the other skins keep the editors alone.
  if (OemSkin() == 11 || OemSkin() == 12) {
    GetDlgItem(250)->ShowWindow(SW_HIDE);
    GetDlgItem(251)->ShowWindow(SW_HIDE);
  } else if (OemSkin() == 50) {
    GetDlgItem(251)->ShowWindow(SW_SHOW);
    GetDlgItem(250)->ShowWindow(SW_HIDE);
    ReadNewDatabaseSettings();
  } else {
    GetDlgItem(251)->ShowWindow(SW_HIDE);
  }
  GetDlgItem(423)->ShowWindow(SW_HIDE);
  if (m_bPartialRecut) ApplyPartialRecutMode();
  m_bOpening = FALSE;
  return TRUE;
}

void CDlgCmdEditPath::CopyFromPath() {
  CAcDbPath& p = *m_pPath;
  // The path stores the number of cuts less one: a stored 3 is shown as 4, and OnOK writes 3
  // again.
  m_nCutCount = p.m_GY_nTimes + 1;
  for (int k = 0; k < 7; ++k) CopyRecord(m_oTrackParam[k], p.TrackParam(k));
  m_bPauseBeforeTaiJie = p.m_GY_bPauseBeforeTaiJie ? 1 : 0;
  m_bPauseAfterTaiJie = p.m_GY_bPauseAfterTaiJie ? 1 : 0;
  m_doTaiJie = p.m_GY_doTaiJie;
  m_nOffsetType = p.m_GY_nOffsetType;
  m_doWireOffset = p.m_GY_doOffset;
  m_doZoomOffset = p.m_GY_doZoomOffset;
  m_bIsNeiKong = p.m_GY_bIsNeiKong ? 1 : 0;
  m_doOverCut = p.m_GY_doOverCut;
  m_doArcCorrect = p.m_GY_doExtra;
  m_bTaiJieOneTime = p.m_GY_bTaiJieOneTime;
  m_doOffsetOfTaiJie = p.m_GY_doOffsetOfTaiJie;
  m_nClearAngle = p.m_GY_nClearAngle;
  m_doTaiJiePause = p.m_GY_doTaiJiePause;
}

void CDlgCmdEditPath::LoadFromPath() {
  CopyFromPath();
  UpdateData(FALSE);
  FillAllRows();
  ShowActiveRows();
}

void CDlgCmdEditPath::LoadFromPathKeyMode() {
  // The order matters: CopyFromPath takes the count from the path, FillKeyRow replaces it with the
  // count of the key, and then the active rows and field 208 are refreshed, so both show the key's
  // count.
  CopyFromPath();
  FillKeyRow(std::atoi(m_strType));
  ShowActiveRows();
  UpdateData(FALSE);
}

// Disabled and hidden controls still take part in DoDataExchange, so their values pass from the
// path through the dialog and back again on OK.
void CDlgCmdEditPath::ApplyPartialRecutMode() {
  SetWindowText(kPartialRecutCaption);
  for (int id : {209, 216, 217, 221, 220, 214, 355}) GetDlgItem(id)->EnableWindow(FALSE);
  for (int id : {203, 201, 202, 207, 210, 211, 212, 206, 204, 205}) GetDlgItem(id)->ShowWindow(SW_HIDE);
}

// ---------------------------------------------------------------- the table

void CDlgCmdEditPath::InitCutColumns() {
  // m_layout serves the choice of columns here; FillCutRow chooses the family again for the row it
  // writes.
  m_layout = ChooseCutTableFamily(OemSkin(), ReadDorumSwitch());
  if (m_layout == CutTableFamily::NewDatabase) {
    InitListColumns_NewDatabase(m_listCut);
    return;
  }
  InsertCutColumns(m_layout);
}

void CDlgCmdEditPath::InsertCutColumns(CutTableFamily layout) {
  const std::vector<CutTableHeading> columns = CutTableColumns(layout, g_pGlobalParam->m_dwLanguageID);
  for (size_t i = 0; i < columns.size(); ++i)
    m_listCut.InsertColumn(int(i), columns[i].heading, LVCFMT_LEFT, columns[i].width);
}

void CDlgCmdEditPath::InitCutColumns_PowerCode() { InsertCutColumns(CutTableFamily::PowerCode); }

BOOL CDlgCmdEditPath::FillCutRow_PowerCode(int nRow) {
  if (nRow < 0 || nRow > 6) return FALSE;
  WriteCutCells(nRow, CutTableCells(CutTableFamily::PowerCode, m_oTrackParam[nRow]));
  return TRUE;
}

void CDlgCmdEditPath::WriteCutCells(int nRow, const std::vector<CString>& cells) {
  // Column 0 holds the row label set by InsertItem, so cell 0 goes to column 1, cell 1 to column 2
  // and so on.
  for (size_t i = 0; i < cells.size(); ++i) m_listCut.SetItemText(nRow, int(i) + 1, cells[i]);
}

BOOL CDlgCmdEditPath::FillCutRow(int nRow) {
  if (nRow < 0 || nRow > 6) return FALSE;
  // The Dorum switch is read again for every row when no skin layout applies.
  const CutTableFamily layout = CutTableFamilyFollowsSwitch(OemSkin())
                                    ? ChooseCutTableFamily(OemSkin(), ReadDorumSwitch())
                                    : ChooseCutTableFamily(OemSkin(), 0);
  if (layout == CutTableFamily::Std) return FillListRow_HF(nRow, m_oTrackParam[nRow], m_listCut);
  if (layout == CutTableFamily::NewDatabase) return FillListRow_NewDatabase(nRow, m_oTrackParam[nRow], m_listCut);
  WriteCutCells(nRow, CutTableCells(layout, m_oTrackParam[nRow]));
  return TRUE;
}

void CDlgCmdEditPath::FillAllRows() {
  // Rows beyond the count are filled as well, so raising the count needs no refill, just
  // ShowActiveRows.
  for (int k = 0; k < 7; ++k) FillCutRow(k);
}

void CDlgCmdEditPath::ShowActiveRows() {
  // The limit is the zero-based index of the last active cut: 4 cuts give 3. Setting the member
  // does not repaint the list, hence the Invalidate.
  m_listCut.m_nActiveRowLimit = m_nCutCount - 1;
  m_listCut.Invalidate();
}

void CDlgCmdEditPath::InitKeyTable() {
  const std::vector<CutTableHeading> columns = KeyTableColumns();
  for (size_t i = 0; i < columns.size(); ++i)
    m_listCut.InsertColumn(int(i), columns[i].heading, LVCFMT_LEFT, columns[i].width);
  m_listCut.InsertItem(0, kKeyRowLabel);
}

void CDlgCmdEditPath::FillKeyRow(int nKey) {
  int cuts = 2;
  const std::vector<CString> cells = KeyTableCells(DWORD(nKey), &cuts);
  for (size_t i = 0; i < cells.size(); ++i) m_listCut.SetItemText(0, int(i) + 1, cells[i]);
  m_nCutCount = cuts;
}

// ---------------------------------------------------------------- the count

void CDlgCmdEditPath::OnChangeCutCount() {
  // Changes made by the program are skipped: those during opening, and those caused by the
  // dialog's own refreshes, which would otherwise enter this handler again from within itself.
  if (m_bOpening || m_bInChange || m_pPath == nullptr) return;
  m_bInChange = TRUE;
  const int before = m_nCutCount;
  const int sideBefore = m_nOffsetType;
  UpdateData(TRUE);  // a failed exchange has shown its message; the checks below restore the count
  // Skin 2 needs no chosen side: 0 is taken as 2, the right side.
  if (OemSkin() == 2 && m_nOffsetType == 0) m_nOffsetType = 2;
  // The other skins accept no new count until a side is chosen; the old count is back in the field
  // before the prompt appears.
  if (m_nOffsetType == 0) {
    m_nCutCount = before;
    UpdateData(FALSE);
    AfxMessageBox(g_pLangStrings->m_strPromptOffsetDirectionFirst);
  } else if (m_nCutCount > 7 || m_nCutCount < 1) {
    // With 9 typed over 3, the exchange stores 9 and refuses it, and 3 is put back here.
    m_nCutCount = before;
    UpdateData(FALSE);
  } else {
    // The side set for the count is shown, so that OK keeps it.
    if (m_nOffsetType != sideBefore || sideBefore == 0) UpdateData(FALSE);
    ShowActiveRows();
  }
  m_bInChange = FALSE;
}

// ---------------------------------------------------------------- library and databases

void CDlgCmdEditPath::OnClickCutTable(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  POSITION pos = m_listCut.GetFirstSelectedItemPosition();
  if (pos == nullptr) return;
  const int r = m_listCut.GetNextSelectedItem(pos);
  // With a count of 3, rows 0 to 2 react to a click and the inactive rows below do not.
  if (r < 0 || r > 6 || r >= m_nCutCount) return;
  // The library of the machine family; none for the DB15 generator, skins 17 and 50.
  if (OpenParamLibrary(PluginDialogSettings(), PluginTexts(), r + 1, m_oTrackParam[r]) == IDOK) FillAllRows();
}

BOOL CDlgCmdEditPath::EditInDatabase_Std() {
  CDlgDataBaseEdit dlg(CDlgDataBaseEdit::TemplateFor(g_pGlobalParam->m_dwLanguageID), PluginDialogSettings(),
                       PluginTexts(), nullptr);
  return RunCutDatabaseEditor(dlg, m_nCutCount, m_oTrackParam, m_bIsNeiKong, m_doWireOffset);
}

BOOL CDlgCmdEditPath::EditInDatabase_Dorum() {
  CDlgDataBaseEdit_Dorum dlg(CDlgDataBaseEdit_Dorum::TemplateFor(g_pGlobalParam->m_dwLanguageID),
                             PluginDialogSettings(), PluginTexts(), nullptr);
  return RunCutDatabaseEditor(dlg, m_nCutCount, m_oTrackParam, m_bIsNeiKong, m_doWireOffset);
}

BOOL CDlgCmdEditPath::EditInDatabase_Kimbel() {
  CDlgDataBaseEdit_Kimbel dlg(CDlgDataBaseEdit_Kimbel::TemplateFor(g_pGlobalParam->m_dwLanguageID),
                              PluginDialogSettings(), PluginTexts(), nullptr);
  return RunCutDatabaseEditor(dlg, m_nCutCount, m_oTrackParam, m_bIsNeiKong, m_doWireOffset);
}

BOOL CDlgCmdEditPath::EditInDatabase_DorumUser() {
  CDlgDataBaseEdit_Dorum_DBUser dlg(325, PluginDialogSettings(), PluginTexts(), nullptr);
  dlg.m_nCutCount = m_nCutCount;
  for (int k = 0; k < 7; ++k) CopyRecord(dlg.m_oTrackParam[k], m_oTrackParam[k]);
  dlg.m_nInnerHole = m_bIsNeiKong;
  dlg.m_strKey = m_strType;
  if (dlg.DoModal() != IDOK || !dlg.m_bQueryOk) return FALSE;
  m_nCutCount = dlg.m_nCutCount;
  for (int k = 0; k < 7; ++k) CopyRecord(m_oTrackParam[k], dlg.m_oTrackParam[k]);
  m_bIsNeiKong = dlg.m_nInnerHole;
  m_strType = dlg.m_strKey;
  // Replaces the count taken from the editor above with the one derived from the key.
  FillKeyRow(std::atoi(m_strType));
  // The key is kept at once and not at this dialog's OK, so it stays chosen after Cancel;
  // OnInitDialog reads it from the same entry.
  WritePrivateProfileString("DefaultHFParam", "m_strType", m_strType, GetVoskArxIniPath());
  return TRUE;
}

BOOL CDlgCmdEditPath::EditInDatabase_KT() {
  CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, PluginDialogSettings(), PluginTexts(), nullptr);
  return RunCutDatabaseEditor(dlg, m_nCutCount, m_oTrackParam, m_bIsNeiKong, m_doWireOffset);
}

BOOL CDlgCmdEditPath::EditInDatabase_Varsen() {
  CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
  dlg.m_nCutCount = m_nCutCount;
  dlg.m_doCompensation = m_doWireOffset;
  dlg.m_nIsNeiKong = m_bIsNeiKong;
  for (int k = 0; k < 7; ++k) CopyRecord(dlg.m_aCutParam[k], m_oTrackParam[k]);
  if (dlg.DoModal() != IDOK) return FALSE;
  m_nCutCount = dlg.m_nCutCount;
  m_doWireOffset = dlg.m_doCompensation;
  m_bIsNeiKong = dlg.m_nIsNeiKong == 1 ? 1 : 0;
  for (int k = 0; k < 7; ++k) CopyRecord(m_oTrackParam[k], dlg.m_aCutParam[k]);
  return TRUE;
}

// The process database browser: the cut records and level choices go in, the chosen process
// comes back on OK.
BOOL CDlgCmdEditPath::EditInNewDatabase() {
  CDlgDataBaseNew_XP dlg(this);
  CTrackParam cuts[7];
  // The records go in as copies as well and return to the dialog only after OK.
  for (int k = 0; k < 7; ++k) CopyRecord(cuts[k], m_oTrackParam[k]);
  // The browser works on a copy of the level choices: Cancel leaves the dialog's as they were.
  BYTE choices[12];
  std::memcpy(choices, m_byParamType_DatabaseNew, sizeof choices);
  dlg.SetParamIn(m_nCutCount, choices, cuts, m_bParamIsInUserDB ? 1 : 0);
  if (dlg.DoModal() != IDOK) return FALSE;
  int cutCount = m_nCutCount;
  BYTE userList = 0;
  dlg.GetParamOut(&cutCount, choices, cuts, &userList);
  std::memcpy(m_byParamType_DatabaseNew, choices, sizeof choices);
  m_nCutCount = cutCount;
  m_bParamIsInUserDB = userList != 0;
  for (int k = 0; k < 7; ++k) CopyRecord(m_oTrackParam[k], cuts[k]);
  return TRUE;
}

void CDlgCmdEditPath::OnToDatabase() {
  // The editors start from the members, so the typed values must reach them first; a refused field
  // ends the click here.
  if (!UpdateData(TRUE)) return;
  bool userDb = false;
  // The tests stand in order of precedence: the user database flag, then the Dorum switch, then
  // the skin. With the switch on, skin 14 opens the Dorum editor and not the KT one.
  if (m_dwDorum_DB15_Txd_Enable_DB == 1) {
    userDb = true;
    EditInDatabase_DorumUser();
  } else if (ReadDorumSwitch() != 0) {
    EditInDatabase_Dorum();
  } else if (OemSkin() == 14) {
    EditInDatabase_KT();
  } else if (OemSkin() == 13) {
    EditInDatabase_Kimbel();
  } else if (OemSkin() == 17) {
    EditInDatabase_Varsen();
  } else {
    EditInDatabase_Std();
  }
  if (!userDb) FillAllRows();
  // The guard keeps the refresh of field 208 from starting the count handler, which is called once
  // afterwards to check the side and redraw the active rows. By then the member already holds the
  // editor's count, so a side that is still missing brings up the prompt but does not undo that
  // count.
  m_bInChange = TRUE;
  UpdateData(FALSE);
  m_bInChange = FALSE;
  OnChangeCutCount();
}

void CDlgCmdEditPath::OnNewDatabase() {
  if (!EditInNewDatabase()) return;
  FillAllRows();
  m_bInChange = TRUE;
  UpdateData(FALSE);
  m_bInChange = FALSE;
  OnChangeCutCount();
}

void CDlgCmdEditPath::OnClearAngleSettings() {
  CDlgConfigClearAngle dlg(ChooseTemplate(226, 255, 286));
  dlg.DoModal();
}

void CDlgCmdEditPath::ReadNewDatabaseSettings() {
  m_bParamIsInUserDB = QuorlanInt("NewDatabase", "m_bParamIsInUserDB") == 1;
  for (int i = 0; i < 12; ++i) {
    CString key;
    key.Format("m_byParamType_DatabaseNew_%d", i);
    // A missing entry gives 0 and replaces the 255 set by the constructor. The cast keeps the low
    // eight bits, so 257 would read as 1.
    m_byParamType_DatabaseNew[i] = BYTE(QuorlanInt("NewDatabase", key));
  }
}

void CDlgCmdEditPath::WriteNewDatabaseSettings() {
  // Section, key names and decimal text must match ReadNewDatabaseSettings, which reads them back
  // at the next opening under skin 50.
  const CString file = QuorlanFile();
  WritePrivateProfileString("NewDatabase", "m_bParamIsInUserDB", m_bParamIsInUserDB ? "1" : "0", file);
  for (int i = 0; i < 12; ++i) {
    CString key, value;
    key.Format("m_byParamType_DatabaseNew_%d", i);
    value.Format("%d", int(m_byParamType_DatabaseNew[i]));
    WritePrivateProfileString("NewDatabase", key, value, file);
  }
}

// ---------------------------------------------------------------- OK

void CDlgCmdEditPath::NormalizeDorumHfWord(CTrackParam& record) {
  constexpr DWORD kFlags = (1u << 2) | (1u << 3) | (1u << 19);     // L, C and Q stored inverted
  constexpr DWORD kNoField = (1u << 7) | (1u << 15) | 0xFFC00000u;  // bits outside every field
  const DWORD word = record.m_dwBM0;
  // With the three flag bits set, the word is left as it is, even its bits outside the fields.
  // Otherwise those outside bits are cleared and the three flags set: 0xFFC00085 is masked to 0x5,
  // and with kFlags (0x8000C) it becomes 0x8000D. A second call then changes nothing.
  if ((word & kFlags) == kFlags) return;
  record.m_dwBM0 = (word & ~kNoField) | kFlags;
}

void CDlgCmdEditPath::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_doOffsetOfTaiJie < -0.1 || m_doOffsetOfTaiJie > 1.0) {
    AfxMessageBox(g_pLangStrings->m_strRangeStepOffset);
    return;
  }
  // k is the cut number as the user counts it. The check starts by comparing cut 3 with cut 2, so
  // the first offset is free. With four cuts at 0.10, 0.20, 0.15 and 0.18, cut 3 passes (0.15 <=
  // 0.20) and cut 4 is refused (0.18 > 0.15), and the message names 4.
  for (int k = 3; k <= m_nCutCount && k <= 7; ++k) {
    const double current = m_oTrackParam[k - 1].m_doOffset, previous = m_oTrackParam[k - 2].m_doOffset;
    // The negated form also refuses an offset that is not a number.
    if (!(current <= previous)) {
      CString text;
      text.Format(g_pLangStrings->m_strErrPassOffsetInvalid, k);
      AfxMessageBox(text);
      return;
    }
  }
  // Without a path there is nothing to write: the dialog closes as cancelled.
  if (m_pPath == nullptr) {
    EndDialog(IDCANCEL);
    return;
  }
  // The records are normalised before they are copied to the path: with the switch on under skins
  // other than 12, or with it off in key mode.
  const DWORD dorum = ReadDorumSwitch();
  if ((dorum != 0 && OemSkin() != 12) || (dorum == 0 && m_dwDorum_DB15_Txd_Enable_DB == 1 && OemSkin() == 8))
    for (CTrackParam& r : m_oTrackParam) NormalizeDorumHfWord(r);

  // The checks above return before this point, so a value they refuse leaves the path unchanged.
  CAcDbPath& p = *m_pPath;
  p.m_GY_nTimes = m_nCutCount - 1;
  for (int k = 0; k < 7; ++k) CopyRecord(p.TrackParam(k), m_oTrackParam[k]);
  SetFlag(p.m_GY_bPauseBeforeTaiJie, m_bPauseBeforeTaiJie);
  SetFlag(p.m_GY_bPauseAfterTaiJie, m_bPauseAfterTaiJie);
  SetFlag(p.m_GY_bIsNeiKong, m_bIsNeiKong);
  p.m_GY_doTaiJie = m_doTaiJie;
  p.m_GY_nOffsetType = m_nOffsetType;
  p.m_GY_doOffset = m_doWireOffset;
  p.m_GY_doZoomOffset = m_doZoomOffset;
  p.m_GY_doOverCut = m_doOverCut;
  p.m_GY_doExtra = m_doArcCorrect;
  p.m_GY_bTaiJieOneTime = m_bTaiJieOneTime;
  p.m_GY_doOffsetOfTaiJie = m_doOffsetOfTaiJie;
  p.m_GY_nClearAngle = m_nClearAngle;
  p.m_GY_doTaiJiePause = m_doTaiJiePause;
  // Must follow the copying of the records, which would overwrite the flag. One cut gives 0 in all
  // seven records, two or more give 1.
  for (int k = 0; k < 7; ++k) p.TrackParam(k).m_byHFOn = p.m_GY_nTimes == 0 ? 0 : 1;

  // Called on the path, so it has to run after the new values are stored there. A partial re-cut
  // leaves the defaults alone.
  if (!m_bPartialRecut) p.WriteDefaultHFParam();
  if (m_bPartialRecut && (m_nCutCount == 2 || m_nCutCount == 4 || m_nCutCount == 6)) {
    AfxMessageBox(kPartialRecutEvenCount);
    return;
  }
  if (OemSkin() == 50) WriteNewDatabaseSettings();
  CDialog::OnOK();
}
