/*
 * Runs the parameter dialog of a taper path in two template variants that share one base class and
 * differ by a TaperTwin record. Opening copies the path's values into members and seven working
 * cut records, then adapts titles and controls to the taper kind and the part, batch or edit mode.
 * The click handlers change the members, and OK checks them before it writes them to the path. The
 * path has to be set before the dialog opens, and the taper kind overrides the taper mode loaded
 * from it. Guard flags keep the cut-count handler quiet while code fills the controls.
 */
#include "plugin/params/dialogs/DlgCmdHS4AxisParamExNew.h"
#include "plugin/params/dialogs/Skin2CutDefaults.h"

#include <cstdlib>
#include <cstring>

#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdAutoPath_LeadType.h"
#include "plugin/params/dialogs/DlgCmdBaseLevelEdit.h"
#include "plugin/params/dialogs/DlgCmdEditPath.h"
#include "plugin/params/dialogs/DlgOffset.h"
#include "plugin/params/dialogs/TaperParamTemplates.h"

namespace {
const TaperTwin kFirstForm = {IDD_TAPER_PARAM_NEW, false, true, true, false};
const TaperTwin kSecondForm = {IDD_TAPER_PARAM_NEW_MID, true, false, false, true};

CString DataFile(const char* name) { return g_pLangStrings->m_strDataPath + "\\" + name; }
// The file is read at each call, and a missing file or key gives 0, which the callers here treat
// as switched off.
int QuorlanInt(const char* key) { return int(GetPrivateProfileInt("General", key, 0, DataFile("Quorlan.INI"))); }
DWORD OemSkin() { return g_pGlobalParam->m_dwOemSkin; }
// Languages 2, 3 and 4 get the English texts and all others the Chinese ones.
bool EnglishTexts() {
  const DWORD language = g_pGlobalParam->m_dwLanguageID;
  return language >= 2 && language <= 4;
}
const char* Text(const char* chinese, const char* english) { return EnglishTexts() ? english : chinese; }
// Copies the whole record as raw bytes, so CTrackParam has to stay flat: a member owning memory
// would end up shared by both copies.
void CopyRecord(CTrackParam& to, const CTrackParam& from) { std::memcpy(to.Bytes(), from.Bytes(), sizeof to); }
// Each id must exist in the template in use, because the result of GetDlgItem is used without a
// check.
void Show(CWnd* dlg, std::initializer_list<int> ids, int how) {
  for (int id : ids) dlg->GetDlgItem(id)->ShowWindow(how);
}
void Enable(CWnd* dlg, std::initializer_list<int> ids, BOOL on) {
  for (int id : ids) dlg->GetDlgItem(id)->EnableWindow(on);
}

// Titles and taper mode by kind.
struct KindRow {
  const char *title, *english;
  int taperMode;
};
// The row order is the taper kind minus one: kind 4 reads row 3 and gets taper mode 2. A new kind
// needs its row here and a wider range test in ApplyTaperKind.
const KindRow kKinds[] = {
    {"正锥加工参数设置", "Parameter Settings Of Positive Taper", 1},
    {"倒锥加工参数设置", "Parameter Settings Of Negative Taper", 1},
    {"不封闭图形锥度加工参数设置", "Parameter Settings Of OpenShape Taper", 1},
    {"变锥加工参数设置", "Parameter Settings Of Varibale Taper", 2},
    {"上下异形加工参数设置", "Parameter Settings Of Different Contour", 0},
};
// Controls that only kind 5 uses; ApplyTaperKind hides them for kinds 1 to 4.
const int kDifferentContourControls[] = {157, 134, 137, 239, 238, 123, 124, 237, 236, 235, 234};

// A height of 12.5 gives "Other Base: 12.50 mm above Bottom". The trailing blank affects the
// Chinese text only.
CString BaseLevelOtherText(double height, bool trailingBlank) {
  CString text;
  if (EnglishTexts()) text.Format("Other Base: %.2f mm above Bottom", height);
  else text.Format(trailingBlank ? "其他基面: 距工件下底面 %.2f mm " : "其他基面: 距工件下底面 %.2f mm", height);
  return text;
}
}  // namespace

BEGIN_MESSAGE_MAP(CDlgTaperParamNew, CDialog)
  ON_EN_CHANGE(208, OnChangeCutTimes)
  ON_NOTIFY(NM_CLICK, 213, OnClickCutTable)
  ON_BN_CLICKED(118, OnOffsetSettings)
  ON_CBN_SELCHANGE(122, OnBaseLevelChanged)
  ON_BN_CLICKED(182, OnLeadSettings)
  ON_CONTROL_RANGE(BN_CLICKED, 220, 221, OnClockWise)
  ON_CONTROL_RANGE(BN_CLICKED, 236, 237, OnBtmDirection)
  ON_CONTROL_RANGE(BN_CLICKED, 234, 235, OnTopDirection)
  ON_CONTROL_RANGE(BN_CLICKED, 238, 239, OnBasePoint)
  ON_BN_CLICKED(134, OnMatchByLength)
  ON_BN_CLICKED(157, OnSlantStart)
  ON_BN_CLICKED(250, OnToDatabase)
  ON_CBN_SELCHANGE(1014, OnMachineTypeChanged)
END_MESSAGE_MAP()

CDlgTaperParamNew::CDlgTaperParamNew(const TaperTwin& twin, UINT templateId, CWnd* pParent)
    : CDialog(templateId, pParent), m_twin(twin) {
  // The base constructor only keeps the template id, so registering here is early enough: the
  // template is not looked up until the dialog is created.
  RegisterTaperParamTemplates();
  // The cross-check settings start from the settings object's.
  const CGlobalParam& g = *g_pGlobalParam;
  m_bCrossCheck = g.m_bCrossCheck;
  m_bCrossCheck_All = g.m_bCrossCheck_All;
  m_bCrossCheck_BreakByFirstIntersection = g.m_bCrossCheck_First;
  m_bCrossCheck_Deal_Delete = g.m_bCrossCheck_Deal_Delete;
  m_bCrossCheck_Deal_ToPoint = g.m_bCrossCheck_Deal_ToPoint;
  m_bCrossCheck_Deal_ByNum = g.m_bCrossCheck_Deal_ByNum;
  m_bCrossCheck_Deal_ByLength = g.m_bCrossCheck_Deal_ByLength;
  m_nCrossCheck_Num = g.m_nCrossCheck_Num;
}

CDlgCmdHS4AxisParamEx_New::CDlgCmdHS4AxisParamEx_New(UINT templateId, CWnd* pParent)
    : CDlgTaperParamNew(kFirstForm, templateId, pParent) {}

CDlgCmdHS4AxisParamEx_New_Mid::CDlgCmdHS4AxisParamEx_New_Mid(UINT templateId, CWnd* pParent)
    : CDlgTaperParamNew(kSecondForm, templateId, pParent) {}

// The settings object picks the variant, and the caller owns the result through the base class
// pointer.
std::unique_ptr<CDlgTaperParamNew> CreateTaperParamDialog() {
  if (g_pGlobalParam->m_bTaperVersion_Mid) return std::make_unique<CDlgCmdHS4AxisParamEx_New_Mid>();
  return std::make_unique<CDlgCmdHS4AxisParamEx_New>();
}

void CDlgTaperParamNew::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 213, m_listCut);
  DDX_Text(pDX, 208, m_nCutTimes);
  // A DDV call must directly follow the DDX call of its control, since MFC puts the focus back on
  // the control last exchanged when the check fails.
  DDV_MinMaxInt(pDX, m_nCutTimes, 1, 7);
  DDX_Text(pDX, 209, m_doTaiJie);
  DDV_MinMaxDouble(pDX, m_doTaiJie, 0.0, 10000.0);
  DDX_Text(pDX, 216, m_doOffset);
  DDV_MinMaxDouble(pDX, m_doOffset, 0.0, 1.0);
  DDX_Check(pDX, 204, m_bPauseBeforeTaiJie);
  DDX_Check(pDX, 205, m_bPauseAfterTaiJie);
  DDX_Check(pDX, 355, m_bTaiJieOneTime);
  DDX_Radio(pDX, 207, m_nNeiKong);
  // A radio member holds the index in its group: 0 is the first button and 1 the second, so 220
  // stands for counter-clockwise and 221 for clockwise.
  DDX_Radio(pDX, 220, m_nClockWiseRadio);
  DDX_Radio(pDX, 236, m_nBtmRadio);
  DDX_Radio(pDX, 234, m_nTopRadio);
  DDX_Radio(pDX, 238, m_nBasePointRadio);
  DDX_Text(pDX, 219, m_doH);
  DDV_MinMaxDouble(pDX, m_doH, 0.0, 1000.0);
  DDX_Text(pDX, 223, m_doAngle);
  DDV_MinMaxDouble(pDX, m_doAngle, 0.0, 60.0);
  DDX_Text(pDX, 222, m_doOffsetOfTaiJie);
  // These controls belong to the variant with guide wheels; exchanging them on a template that
  // lacks them would fail, so the flag must match the template.
  if (m_twin.guideWheels) {
    DDX_Control(pDX, 1014, m_comboMachineType);
    DDX_Text(pDX, 366, m_doH1);
    DDV_MinMaxDouble(pDX, m_doH1, 0.0, 2000.0);
    DDX_Text(pDX, 367, m_doH2);
    DDV_MinMaxDouble(pDX, m_doH2, 0.0, 500.0);
    DDX_Text(pDX, 1002, m_doR1);
    DDV_MinMaxDouble(pDX, m_doR1, 0.0, 50.0);
  }
}

// Both conditions are needed: the switch read at opening must be exactly 1 and the skin 8. Before
// OnInitDialog has read the switch, the answer rests on the member's initial value.
bool CDlgTaperParamNew::DorumDatabaseMode() const { return m_bDorumDatabase == 1 && OemSkin() == 8; }

// ---------------------------------------------------------------- opening

BOOL CDlgTaperParamNew::OnInitDialog() {
  // Must be set before the base call, which runs DoDataExchange: filling edit 208 sends EN_CHANGE,
  // and OnChangeCutTimes would otherwise read back controls that are only half filled.
  m_bOpening = true;
  CDialog::OnInitDialog();
  // Without a path nothing is loaded, and OnChangeCutTimes and OnOK also return at once.
  if (m_pPath == nullptr) {
    m_bOpening = false;
    return FALSE;
  }
  m_bDorumDatabase = QuorlanInt("m_dwDorum_DB15_Txd_Enable_DB");
  // Read before the first DorumDatabaseMode call below. The table can be set up only now, because
  // the base call has just attached m_listCut to its control.
  InitTableColumns();
  if (DorumDatabaseMode()) GetDlgItem(208)->EnableWindow(FALSE);
  InsertTableRows();
  // The database mode wins over the three-bit flag when both are set.
  Load(DorumDatabaseMode() ? LoadKind::DorumDB : m_b3Bit ? LoadKind::ThreeBit : LoadKind::Ordinary);
  if (m_twin.guideWheels) {
    m_comboMachineType.ResetContent();
    m_comboMachineType.AddString("[小托板]:下导轮不动,上导轮只平行移动");
    m_comboMachineType.AddString("[大摇摆]:下导轮绕X轴转动,上导轮摆动");
    // A type other than 0 or 1 leaves the combo blank, but the member keeps it and OK stores it
    // unchanged unless the user picks an entry.
    m_comboMachineType.SetCurSel(m_nMachineType == 0 || m_nMachineType == 1 ? m_nMachineType : -1);
  }
  // Has to follow Load, because it replaces the loaded taper mode by that of the kind and sets
  // check boxes from the loaded flags.
  ApplyTaperKind();
  // Button 182 stays visible only in batch mode: ApplyPartTitle hides it for a part, and the last
  // branch for a single path.
  if (m_bPartMode) ApplyPartTitle();
  else if (m_bBatchMode) ApplyBatchTitle();
  else GetDlgItem(182)->ShowWindow(SW_HIDE);
  if (OemSkin() == 2) GetDlgItem(250)->ShowWindow(SW_HIDE);
  UpdateData(FALSE);
  m_bOpening = false;
  return TRUE;
}

void CDlgTaperParamNew::LoadFromPath() { Load(LoadKind::Ordinary); }
void CDlgTaperParamNew::LoadFromPath3Bit() { Load(LoadKind::ThreeBit); }
void CDlgTaperParamNew::LoadFromPathDorumDB() { Load(LoadKind::DorumDB); }

void CDlgTaperParamNew::Load(LoadKind kind) {
  const CAcDbPath4AxisNew& p = *m_pPath;
  // The path stores the count less one: 0 means one cut and 3 means four. OnOK subtracts the one
  // again.
  m_nCutTimes = p.m_GY_nTimes + 1;
  // All seven records are copied whatever the count, so raising the count later brings up the
  // path's own values.
  for (int k = 0; k < 7; ++k) CopyRecord(m_aTrackParam[k], p.m_GY_oTrackParam[k]);
  // The skin-2 defaults change the working records only: the path gets them on OK.
  if (kind == LoadKind::Ordinary && OemSkin() == 2) ApplyCutDefaults_Skin2(true);
  m_bPauseBeforeTaiJie = p.m_GY_bPauseBeforeTaiJie ? 1 : 0;
  m_bPauseAfterTaiJie = p.m_GY_bPauseAfterTaiJie ? 1 : 0;
  m_doTaiJie = p.m_GY_doTaiJie;
  m_nOffsetType = p.m_GY_nOffsetType;
  m_doOffset = p.m_GY_doOffset;
  m_bTaiJieIsOnTop = p.m_GY_bTaiJieIsOnTop ? 1 : 0;
  m_nNeiKong = p.m_GY_bIsNeiKong ? 1 : 0;
  m_bTaiJieOneTime = p.m_GY_bTaiJieOneTime ? 1 : 0;
  m_doOffsetOfTaiJie = p.m_GY_doOffsetOfTaiJie;
  // In database mode the table rows are not filled; the key shown at the end of this function
  // takes their place.
  if (kind != LoadKind::DorumDB) {
    FillAllRows(kind == LoadKind::ThreeBit);
    ShowActiveRows();
  }
  m_doH = p.m_zd_doh;
  m_doAngle = p.m_zd_doAngle;
  m_nTaperMode = p.m_zd_n4AxisType;
  // If the variant does not read the machine type in database mode, the member keeps the value it
  // had, and OnOK writes that to the path.
  if (kind != LoadKind::DorumDB || m_twin.dorumReadsMachine) m_nMachineType = p.m_zd_nMachineType;
  m_bArcOffset_SameAngle = p.m_bArcOffset_SameAngle;
  m_bArcOffset_SameRadius = p.m_bArcOffset_SameRadius;
  m_bArcOffset_Radius_All = p.m_bArcOffset_Radius_All;
  m_bArcOffset_Radius_Part = p.m_bArcOffset_Radius_Part;
  m_doThreshold_Delete = p.m_doThreshold_Delete;
  m_doThreshold_SameRadius = p.m_doThreshold_SameRadius;
  m_nBaseLevelType = p.m_nBaseLevelType;
  m_doOtherBaseHeight = p.m_doBaseLevel_ToBottom;
  // A three-bit load leaves directions, base point, matching and slant start as the members have
  // them. Each radio index is set together with its flag, so that the two agree.
  if (kind != LoadKind::ThreeBit) {
    m_bClockWise = p.m_bClockWise;
    m_nClockWiseRadio = m_bClockWise ? 1 : 0;
    m_bDifferentContour_MatchByLength = p.m_bDifferentContour_MatchByLength;
    m_bDifferentContour_BasePoint_Relative = p.m_bDifferentContour_BasePoint_Relative;
    m_nBasePointRadio = m_bDifferentContour_BasePoint_Relative ? 1 : 0;
    m_bDifferentContour_Btm_ClockWise = p.m_bDifferentContour_Btm_ClockWise;
    m_nBtmRadio = m_bDifferentContour_Btm_ClockWise ? 1 : 0;
    m_bDifferentContour_Top_ClockWise = p.m_bDifferentContour_Top_ClockWise;
    m_nTopRadio = m_bDifferentContour_Top_ClockWise ? 1 : 0;
    m_bSlantStart = p.m_bSlantStart;
  }
  if (m_twin.guideWheels) {
    m_doH1 = p.m_zd_doH1;
    m_doH2 = p.m_zd_doH2;
    m_doR1 = p.m_zd_doR1;
  }
  UpdateData(FALSE);
  if (kind == LoadKind::DorumDB) {
    m_strDatabaseKey.Format("%d", int(p.m_nType_DXDB));
    ShowDatabaseKey(int(p.m_nType_DXDB));
  }
}

void CDlgTaperParamNew::ApplyCutDefaults_Skin2(bool atLoading) {
  // With this switch at 0 the records stay untouched, limit speeds and switch codes included.
  if (g_pVFParam->m_dwLoadDefaultOffset == 0) return;
  const int variant = ReadSkin2OffsetVariant();
  if (atLoading) {
    for (CTrackParam& r : m_aTrackParam) r.m_doLimitSpeed = 0.0;
  } else {
    // A changed count renumbers the switch codes 0 to 6. OnOK leaves them alone for skin 2,
    // whereas for other skins it writes 1 to 7 outside three-bit mode.
    for (int k = 0; k < 7; ++k) m_aTrackParam[k].m_dwSwitchCode = DWORD(k);
  }
  ApplySkin2CutOffsets(m_aTrackParam, m_nCutTimes, variant);
}

void CDlgTaperParamNew::SetBaseLevelItems() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(122));
  combo->ResetContent();
  combo->AddString(Text("下底面为基准", "Bottom Is Base"));
  combo->AddString(Text("上底面为基准", "Top Is Base"));
  combo->AddString(BaseLevelOtherText(m_doOtherBaseHeight, true));
  // The item order is the base level type itself: 0 bottom, 1 top, 2 other height. m_nBaseLevelSel
  // remembers the last accepted choice for a later Cancel.
  combo->SetCurSel(m_nBaseLevelType);
  m_nBaseLevelSel = m_nBaseLevelType;
}

void CDlgTaperParamNew::ApplyTaperKind() {
  // A kind outside 1 to 5 keeps the title, the loaded taper mode and the path's own kind.
  if (m_nTaperKind >= 1 && m_nTaperKind <= 5) {
    const KindRow& k = kKinds[m_nTaperKind - 1];
    SetWindowText(Text(k.title, k.english));
    m_nTaperMode = k.taperMode;
    // The path gets its kind at opening, because ValidateInput reads it from the path rather than
    // from the dialog.
    m_pPath->m_nTaperType = m_nTaperKind;
  }
  SetBaseLevelItems();
  static_cast<CButton*>(GetDlgItem(157))->SetCheck(m_bSlantStart ? BST_CHECKED : BST_UNCHECKED);
  if (m_nTaperKind == 1 || m_nTaperKind == 2 || m_nTaperKind == 3 || m_nTaperKind == 4)
    for (int id : kDifferentContourControls) GetDlgItem(id)->ShowWindow(SW_HIDE);
  // An open shape offers neither inner or outer nor a cutting direction; OnOK gives it offset type
  // 2 regardless of those members.
  if (m_nTaperKind == 3) Show(this, {121, 221, 220, 207, 210, 125}, SW_HIDE);
  if (m_nTaperKind == 5) {
    Show(this, {139, 122, 138, 140, 223, 121, 221, 220}, SW_HIDE);
    static_cast<CButton*>(GetDlgItem(134))->SetCheck(m_bDifferentContour_MatchByLength ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(157)->ShowWindow(m_bDifferentContour_BasePoint_Relative ? SW_HIDE : SW_SHOW);
  }
  if (m_bEditMode && m_nTaperKind == 4) Show(this, {140, 138, 223, 121, 221, 220}, SW_HIDE);
  if (m_bEditMode && m_nTaperKind == 5) Show(this, {123, 221, 220, 124, 237, 236, 235, 234}, SW_HIDE);
}

void CDlgTaperParamNew::ApplyPartTitle() {
  if (m_bStraightPart) SetWindowText(Text("直伸段参数设置", "Parameter Settings Of Straight Part"));
  else if (m_bTaperPart) SetWindowText(Text("锥度段参数设置", "Parameter Settings Of Taper Part"));
  // Disabled controls still take part in DoDataExchange, so their values are checked and stored on
  // OK like the others.
  Enable(this, {207, 210, 221, 220, 122, 219, 223}, FALSE);
  GetDlgItem(182)->ShowWindow(SW_HIDE);
  if (m_twin.guideWheels && m_bStraightPart && g_pGlobalParam->m_bTaperVersion_Mid)
    Enable(this, {1014, 366, 367, 1002}, FALSE);
}

void CDlgTaperParamNew::ApplyBatchTitle() {
  if (m_nTaperKind == 1) SetWindowText(Text("批量正锥加工参数设置", "Parameter Settings Of Positive Taper"));
  else if (m_nTaperKind == 2) SetWindowText(Text("批量倒锥加工参数设置", "Parameter Settings Of Negative Taper"));
}

void CDlgTaperParamNew::ShowActiveRows() {
  // The limit is the index of the last active row, counted from 0: four cuts give 3.
  m_listCut.m_nActiveRowLimit = m_nCutTimes - 1;
  m_listCut.Invalidate();
}

// ---------------------------------------------------------------- handlers

void CDlgTaperParamNew::OnChangeCutTimes() {
  // EN_CHANGE also comes when code writes the edit. m_bOpening covers the filling at opening,
  // m_bInChange the writes made further down in this handler.
  if (m_bOpening || m_bInChange || m_pPath == nullptr) return;
  m_bInChange = true;
  // The exchange stores the number before its range check fails, so the old count has to be saved
  // first: typing 9 over 4 shows the message and puts 4 back.
  const int before = m_nCutTimes;
  UpdateData(TRUE);  // a range message has been shown when the count is outside 1..7
  if (m_nCutTimes >= 1 && m_nCutTimes <= 7) {
    if (OemSkin() == 2) {
      // The skin-2 offsets depend on the count, so they are worked out again before the rows are
      // redrawn.
      ApplyCutDefaults_Skin2(false);
      FillAllRows(m_b3Bit != 0);
    }
    ShowActiveRows();
  } else {
    m_nCutTimes = before;
    SetDlgItemInt(208, UINT(before));
  }
  m_bInChange = false;
}

// The offset values both dialogs hold under the same names; cross-check-all follows
// break-at-first in both directions.
template <class To, class From>
static void CopyOffsetValues(To& to, const From& from) {
  to.m_bArcOffset_SameAngle = from.m_bArcOffset_SameAngle;
  to.m_bArcOffset_SameRadius = from.m_bArcOffset_SameRadius;
  to.m_bArcOffset_Radius_All = from.m_bArcOffset_Radius_All;
  to.m_bArcOffset_Radius_Part = from.m_bArcOffset_Radius_Part;
  to.m_bCrossCheck = from.m_bCrossCheck;
  to.m_bCrossCheck_BreakByFirstIntersection = from.m_bCrossCheck_BreakByFirstIntersection;
  // The source's own m_bCrossCheck_All is not read: it arrives as the opposite of break-at-first,
  // so exactly one of the two is on.
  to.m_bCrossCheck_All = !from.m_bCrossCheck_BreakByFirstIntersection;
  to.m_bCrossCheck_Deal_Delete = from.m_bCrossCheck_Deal_Delete;
  to.m_bCrossCheck_Deal_ToPoint = from.m_bCrossCheck_Deal_ToPoint;
  to.m_bCrossCheck_Deal_ByNum = from.m_bCrossCheck_Deal_ByNum;
  to.m_bCrossCheck_Deal_ByLength = from.m_bCrossCheck_Deal_ByLength;
  to.m_doThreshold_Delete = from.m_doThreshold_Delete;
  to.m_doThreshold_SameRadius = from.m_doThreshold_SameRadius;
  to.m_nCrossCheck_Num = from.m_nCrossCheck_Num;
}

void CDlgTaperParamNew::OnOffsetSettings() {
  CDlgOffset dlg;
  // The same copy runs both ways, and Cancel drops the edited values. OnOK later writes the arc
  // offset flags and thresholds to the path.
  CopyOffsetValues(dlg, *this);
  if (dlg.DoModal() == IDOK) CopyOffsetValues(*this, dlg);
}

void CDlgTaperParamNew::OnBaseLevelChanged() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(122));
  m_nBaseLevelType = combo->GetCurSel();
  if (m_nBaseLevelType != 2) {
    if (m_nBaseLevelType == 0 || m_nBaseLevelType == 1) m_nBaseLevelSel = m_nBaseLevelType;
    return;
  }
  CDlgCmdBaseLevelEdit dlg(IDD_BASE_LEVEL_EDIT);
  dlg.m_doBaseLevel = m_doOtherBaseHeight;
  if (dlg.DoModal() == IDOK) {
    m_doOtherBaseHeight = dlg.m_doBaseLevel;
    // A combo entry cannot be changed in place, so it is replaced at index 2, the index that means
    // "other". Deleting the selected entry clears the selection, hence the SetCurSel.
    combo->DeleteString(2);
    combo->InsertString(2, BaseLevelOtherText(m_doOtherBaseHeight, false));
    combo->SetCurSel(2);
    m_nBaseLevelSel = 2;
  } else {
    // Cancel returns to the last accepted entry: from bottom (0), choosing 2 and cancelling gives
    // 0 again in both combo and member.
    combo->SetCurSel(m_nBaseLevelSel);
    m_nBaseLevelType = m_nBaseLevelSel;
  }
}

// The threading and entry point settings come with automatic programming.
// The batch's threading and entry point settings; Cancel keeps the dialog's values.
void CDlgTaperParamNew::OnLeadSettings() {
  CDlgCmdAutoPath_LeadType dlg(this);
  dlg.m_doR_StartHole = m_doLeadRadiusLimit;
  dlg.m_nLeadType = m_nLeadEntryType;
  dlg.m_doLeadLength = m_doLeadLength;
  if (dlg.DoModal() != IDOK) return;
  m_doLeadRadiusLimit = dlg.m_doR_StartHole;
  m_nLeadEntryType = dlg.m_nLeadType;
  m_doLeadLength = dlg.m_doLeadLength;
}

// Flag and index must change together, because OnOK works out the offset side from the flag before
// it sets the flag from the index.
void CDlgTaperParamNew::OnClockWise(UINT id) {
  m_nClockWiseRadio = id == 221 ? 1 : 0;
  m_bClockWise = m_nClockWiseRadio != 0;
}

void CDlgTaperParamNew::OnBtmDirection(UINT id) {
  m_nBtmRadio = id == 237 ? 1 : 0;
  m_bDifferentContour_Btm_ClockWise = m_nBtmRadio != 0;
}

void CDlgTaperParamNew::OnTopDirection(UINT id) {
  m_nTopRadio = id == 235 ? 1 : 0;
  m_bDifferentContour_Top_ClockWise = m_nTopRadio != 0;
}

void CDlgTaperParamNew::OnBasePoint(UINT id) {
  m_nBasePointRadio = id == 239 ? 1 : 0;
  m_bDifferentContour_BasePoint_Relative = m_nBasePointRadio != 0;
  // The slant start box is offered only while the base point is not relative, the same rule
  // ApplyTaperKind applies at opening for kind 5.
  GetDlgItem(157)->ShowWindow(m_bDifferentContour_BasePoint_Relative ? SW_HIDE : SW_SHOW);
}

// Check box 134 is not part of DoDataExchange, so the member is the master: the click flips it and
// the check mark is set to match.
void CDlgTaperParamNew::OnMatchByLength() {
  m_bDifferentContour_MatchByLength = !m_bDifferentContour_MatchByLength;
  static_cast<CButton*>(GetDlgItem(134))->SetCheck(m_bDifferentContour_MatchByLength ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgTaperParamNew::OnSlantStart() {
  m_bSlantStart = !m_bSlantStart;
  static_cast<CButton*>(GetDlgItem(157))->SetCheck(m_bSlantStart ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgTaperParamNew::OnToDatabase() {
  if (!DorumDatabaseMode()) return;
  OpenDatabaseUserTable();
  UpdateData(FALSE);
}

// DoDataExchange only attaches the combo, so this handler is the one place where a user's choice
// reaches the member.
void CDlgTaperParamNew::OnMachineTypeChanged() { m_nMachineType = m_comboMachineType.GetCurSel(); }

// ---------------------------------------------------------------- OK

bool CDlgTaperParamNew::ValidateInput() {
  // Zero and heights between -1 and 1 are refused here: 0.5 passes the field's range check but not
  // this one.
  if (!(m_doH >= -1000.0 && m_doH <= -1.0) && !(m_doH >= 1.0 && m_doH <= 1000.0)) {
    AfxMessageBox(g_pLangStrings->m_strRangeWorkpieceHeight);
    return false;
  }
  // Asked only for kind 5 when the directions differ. Yes makes the top follow the bottom, No
  // keeps both, and either answer lets OK go on.
  if (m_pPath->m_nTaperType == kTaperDifferentContour &&
      m_bDifferentContour_Btm_ClockWise != m_bDifferentContour_Top_ClockWise &&
      AfxMessageBox("上下异形: 上下2表面的加工方向不一样,是否按照下底面加工方向继续？", MB_YESNO) == IDYES) {
    m_bDifferentContour_Top_ClockWise = m_bDifferentContour_Btm_ClockWise;
    m_nTopRadio = m_nBtmRadio;
  }
  return true;
}

void CDlgTaperParamNew::OnOK() {
  // The checks, including the offset loop, come before the first write, so a refused OK leaves the
  // path as it was and the dialog open.
  if (m_pPath == nullptr || !UpdateData(TRUE) || !ValidateInput()) return;
  // From cut 3 on each offset must be smaller than the one before (equal is refused).
  for (int k = 3; k <= m_nCutTimes; ++k) {
    // Cut k is record k - 1, so k = 3 compares the second and third records. Offsets 0.2, 0.05,
    // 0.05 stop at cut 3; the first two are never compared, and one or two cuts skip the loop.
    const double previous = m_aTrackParam[k - 2].m_doOffset, current = m_aTrackParam[k - 1].m_doOffset;
    if (!(current < previous)) {
      CString text;
      text.Format(g_pLangStrings->m_strErrPassOffsetInvalid, k);
      AfxMessageBox(text);
      return;
    }
  }
  // Works on all seven working records and must precede the copy below, so that the path gets the
  // normalized words.
  if (QuorlanInt("m_dwDorum_DB15_Txd_Enable") != 0 || DorumDatabaseMode())
    for (CTrackParam& r : m_aTrackParam) CDlgCmdEditPath::NormalizeDorumHfWord(r);

  CAcDbPath4AxisNew& p = *m_pPath;
  p.m_GY_nTimes = m_nCutTimes - 1;
  for (int k = 0; k < 7; ++k) CopyRecord(p.m_GY_oTrackParam[k], m_aTrackParam[k]);
  p.m_GY_bPauseBeforeTaiJie = m_bPauseBeforeTaiJie == 1;
  p.m_GY_bPauseAfterTaiJie = m_bPauseAfterTaiJie == 1;
  p.m_GY_doTaiJie = m_doTaiJie;
  p.m_GY_doOffset = m_doOffset;
  // Only the low byte counts as the flag.
  p.m_GY_bTaiJieIsOnTop = (m_bTaiJieIsOnTop & 0xFF) != 0;
  p.m_GY_bIsNeiKong = m_nNeiKong == 1;
  p.m_GY_bTaiJieOneTime = m_bTaiJieOneTime == 1;
  p.m_GY_doOffsetOfTaiJie = m_doOffsetOfTaiJie;
  // Written after the record copy, which would otherwise overwrite the codes; the dialog's working
  // records keep theirs.
  if (OemSkin() != 2 && !m_b3Bit)
    for (int k = 0; k < 7; ++k) p.m_GY_oTrackParam[k].m_dwSwitchCode = DWORD(k + 1);
  // A single cut, stored as 0, switches the flag off in all seven records; two or more cuts switch
  // it on in all seven.
  for (CTrackParam& r : p.m_GY_oTrackParam) r.m_byHFOn = p.m_GY_nTimes == 0 ? 0 : 1;
  p.m_zd_doh = m_doH;
  p.m_zd_doAngle = m_doAngle;
  p.m_zd_n4AxisType = m_nTaperMode;
  p.m_zd_nMachineType = m_nMachineType;
  p.m_bArcOffset_SameAngle = m_bArcOffset_SameAngle;
  p.m_bArcOffset_SameRadius = m_bArcOffset_SameRadius;
  p.m_bArcOffset_Radius_All = m_bArcOffset_Radius_All;
  p.m_bArcOffset_Radius_Part = m_bArcOffset_Radius_Part;
  p.m_doThreshold_Delete = m_doThreshold_Delete;
  p.m_doThreshold_SameRadius = m_doThreshold_SameRadius;
  p.m_nTaperType = m_nTaperKind;
  p.m_nBaseLevelType = m_nBaseLevelType;
  // An inner hole cut clockwise and an outer shape cut counter-clockwise get 2, the other two
  // combinations 1.
  if (m_nTaperKind == kTaperOpen) m_nOffsetType = 2;
  else m_nOffsetType = (m_nNeiKong == 1) == m_bClockWise ? 2 : 1;
  p.m_GY_nOffsetType = m_nOffsetType;
  // Top as base with a height of 40 stores 40, bottom stores 0, and another base its own height.
  // Load reads this value back as the other base height.
  p.m_doBaseLevel_ToBottom = m_nBaseLevelType == 1 ? m_doH : m_nBaseLevelType == 2 ? m_doOtherBaseHeight : 0.0;
  m_bClockWise = m_nClockWiseRadio != 0;
  p.m_bClockWise = m_bClockWise;
  p.m_bDifferentContour_BasePoint_Relative = m_bDifferentContour_BasePoint_Relative;
  p.m_bDifferentContour_MatchByLength = m_bDifferentContour_MatchByLength;
  p.m_bDifferentContour_Btm_ClockWise = m_bDifferentContour_Btm_ClockWise;
  p.m_bDifferentContour_Top_ClockWise = m_bDifferentContour_Top_ClockWise;
  p.m_bSlantStart = m_bSlantStart;
  if (m_twin.guideWheels) {
    p.m_zd_doH1 = m_doH1;
    p.m_zd_doH2 = m_doH2;
    p.m_zd_doR1 = m_doR1;
    // The form has one radius field, which supplies both radii.
    p.m_zd_doR2 = m_doR1;
  }
  // Comes after all the writes above, so the path already has its final values. Editing, parts and
  // batches leave the defaults alone.
  if (!m_bEditMode && !m_bPartMode && !m_bBatchMode) p.WriteDefaultHFParam();
  CDialog::OnOK();
}
