// The user-table editor's set-up, expand button, cut boxes and OK, and the routines that move
// values between the option members, the option boxes, the cut records and the cut rows.
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"

#include "common/procdb/HFCodec.h"
#include "common/procdb/odbc/DbTemplates.h"

namespace {
// The seven cut boxes have the consecutive ids 274 to 280, so cut k (from 0) is 274 + k; OnCutBox
// turns 277 back into k = 3.
constexpr int kFirstCutBox = 274;
constexpr int kCollapsedHeight = 300, kExpandedHeight = 726, kWidth = 806;

// The message of a group whose option a key index does not name.
const char* const kNoOption[kOptGroups] = {"没有对应的钼丝直径", "没有对应的工作液", "没有对应的材料",
                                            "没有对应的厚度选项", "没有对应的加工次数", "没有对应的粗糙度"};
}  // namespace

BEGIN_MESSAGE_MAP(CDlgDataBaseEdit_Dorum_DBUser, CDialog)
  ON_BN_CLICKED(499, OnBnClickedExpand)
  ON_BN_CLICKED(274, OnCheckFirstCut)
  ON_CONTROL_RANGE(BN_CLICKED, 275, 280, OnCutBox)
  ON_BN_CLICKED(IDOK, OnBnClickedOk)
  ON_BN_CLICKED(244, OnBnClickedAddToLibrary)
  ON_BN_CLICKED(245, OnBnClickedUpdateLibrary)
  ON_BN_CLICKED(246, OnBnClickedDeleteFromLibrary)
  ON_BN_CLICKED(1080, OnBnClickedQuery)
  ON_CONTROL_RANGE(BN_CLICKED, 503, 534, OnOptionBox)
  ON_BN_CLICKED(212, OnBnClickedInnerHole)
  ON_BN_CLICKED(213, OnBnClickedOuterShape)
  ON_BN_CLICKED(569, OnBnClickedFactoryTable)
  ON_BN_CLICKED(214, OnBnClickedUserTable)
  ON_NOTIFY(TCN_SELCHANGE, 252, OnTcnSelchangeTable)
  ON_NOTIFY(TVN_SELCHANGED, 344, OnTvnSelchangedFactoryTree)
  ON_NOTIFY(NM_CLICK, 344, OnNMClickFactoryTree)
  ON_NOTIFY(TVN_SELCHANGED, 346, OnTvnSelchangedUserTree)
  ON_NOTIFY(NM_CLICK, 346, OnNMClickUserTree)
END_MESSAGE_MAP()

CDlgDataBaseEdit_Dorum_DBUser::CDlgDataBaseEdit_Dorum_DBUser(UINT nIDTemplate, const CDialogSettings& settings,
                                                             const CTextProvider& texts, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_strFluid("水基液"), m_strKey("0"), m_strKeyAtOpen("0"), m_settings(settings),
      m_texts(texts), m_strDataFolder(texts.Text(SharedText::DataFolder)) {
  RegisterDbTemplates();
}

void CDlgDataBaseEdit_Dorum_DBUser::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 252, m_tab);
  DDX_Control(pDX, 344, m_treeFactory);
  DDX_Control(pDX, 346, m_treeUser);
  for (size_t k = 0; k < kDorumOptionCount; ++k) DDX_Control(pDX, kDorumOptions[k].id, m_chkOption[k]);
  DDX_Control(pDX, 213, m_chkOuter);
  DDX_Control(pDX, 212, m_chkInner);
  for (int k = 0; k < 7; ++k) DDX_Control(pDX, kFirstCutBox + k, m_chkCut[k]);
  DDX_Control(pDX, 569, m_chkFactoryTable);
  DDX_Control(pDX, 214, m_chkUserTable);
  m_grid.Exchange(pDX);
}

// The rows are first filled from the records handed in; then a stored set with the same key, if
// there is one, overwrites the rows it has cuts for. That set goes to the grid and the cut boxes,
// not to m_oTrackParam.
BOOL CDlgDataBaseEdit_Dorum_DBUser::OnInitDialog() {
  CDialog::OnInitDialog();
  m_chkOuter.SetCheck(m_nInnerHole == 0 ? BST_CHECKED : BST_UNCHECKED);
  m_chkInner.SetCheck(m_nInnerHole == 1 ? BST_CHECKED : BST_UNCHECKED);
  CRect rcTab;
  m_tab.GetWindowRect(rcTab);
  // MoveWindow places a child in client coordinates, while GetWindowRect gives screen ones.
  ScreenToClient(rcTab);
  // Both trees share this rectangle, so one of them has to be hidden. For a tab 200 wide at left
  // 10 it runs from 10 to 208.
  m_rcTabPage = CRect(rcTab.left, rcTab.top + 23, rcTab.left + rcTab.Width() - 2, rcTab.bottom);
  m_tab.InsertItem(0, m_texts.Text(SharedText::DbFactory));
  m_tab.InsertItem(1, m_texts.Text(SharedText::DbUser));
  m_tab.SetCurSel(1);
  // Page 1 is the user table, while m_bFactoryTable counts the other way round. SetCurSel sends no
  // TCN_SELCHANGE, so the flag and the trees' visibility are set by hand.
  m_bFactoryTable = 0;
  m_treeFactory.MoveWindow(m_rcTabPage);
  m_treeUser.MoveWindow(m_rcTabPage);
  m_treeFactory.ShowWindow(SW_HIDE);
  m_treeUser.ShowWindow(SW_SHOW);
  m_treeFactory.SetBkColor(RGB(128, 128, 0));
  m_strKeyAtOpen = m_strKey;
  Apply_ProcessKey();
  Refresh_OptionsAndTable();
  SizeWindow(kWidth, kCollapsedHeight);
  // The cut boxes are set before UpdateCutRowsEnabled, which reads them and not m_nCutCount.
  for (int k = 0; k < 7; ++k) m_chkCut[k].SetCheck(k < m_nCutCount ? BST_CHECKED : BST_UNCHECKED);
  UpdateCutRowsEnabled();
  Set_CutCountOptionOf(m_nCutCount);
  for (int id : {1080, 212, 213})
    if (CWnd* p = GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  for (int i = 0; i < 7; ++i) ShowCutRecord(i);
  Fill_TableTrees();
  // The user table is tried first; the factory table is searched when that has no set with the
  // key.
  if (!Select_RowByKey(0)) Select_RowByKey(1);
  // ShowCutRecord fills members without touching the controls, so this brings the rows to the
  // screen even when neither table had a match.
  UpdateData(FALSE);
  CDorumCutGrid::HideHiddenSwitches(*this);
  return TRUE;
}

void CDlgDataBaseEdit_Dorum_DBUser::SizeWindow(int cx, int cy) {
  SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
}

void CDlgDataBaseEdit_Dorum_DBUser::ShowCutRecord(int i) {
  if (i < 0 || i > 6) return;
  m_grid.FromRecord(i, m_oTrackParam[i]);
}

INT CDlgDataBaseEdit_Dorum_DBUser::Pack_GeneratorWord(INT hp, INT l, INT c, INT fp, INT sv1, INT ip, INT fon, INT q,
                                                      INT tt) {
  return static_cast<INT>(PackSwitchGroups({hp, l, c, fp, sv1, ip, fon, q, tt}));
}

DWORD CDlgDataBaseEdit_Dorum_DBUser::PackGeneratorWord_Row(int nRow) const {
  return nRow >= 0 && nRow < 7 ? m_grid.Word(nRow) : 0;
}

// Splits the word into the nine group members; a loop over cuts leaves the groups of its last cut
// in them.
void CDlgDataBaseEdit_Dorum_DBUser::UnpackGeneratorWord(DWORD word) {
  const tagSwitchGroups g = DecodeSwitchWord(word);
  m_nHP = g.HP, m_nL = g.L, m_nC = g.C, m_nFP = g.FP, m_nSV1 = g.SV1;
  m_nIP = g.IP, m_nFON = g.FON, m_nQ = g.Q, m_nTT = g.TT;
}

// Enabling follows the cut boxes. The closing UpdateData(FALSE) refills the controls from the
// members, so text typed since the last UpdateData(TRUE) is replaced.
void CDlgDataBaseEdit_Dorum_DBUser::UpdateCutRowsEnabled() {
  for (int i = 0; i < 7; ++i) CDorumCutGrid::EnableRow(*this, i, m_chkCut[i].GetCheck() == BST_CHECKED);
  UpdateData(FALSE);
}

// Enables and does not disable, so calls for several keys add up; the boxes must be disabled
// beforehand if just those options are to be open. An index without a box gives 0 and is skipped.
void CDlgDataBaseEdit_Dorum_DBUser::EnableOptionsOfKey(DWORD key) {
  int idx[kOptGroups];
  Unpack_ProcessKey(key, idx[0], idx[1], idx[2], idx[3], idx[4], idx[5]);
  for (int g = 0; g < kOptGroups; ++g)
    if (const int box = DorumOptionBox(g, idx[g]))
      if (CWnd* p = GetDlgItem(box)) p->EnableWindow(TRUE);
}

namespace {
// Checks the box of a group's option (none for box 0) and unchecks the others of the group.
void CheckInGroup(CButton (&boxes)[28], int group, int box) {
  for (size_t k = 0; k < kDorumOptionCount; ++k)
    if (kDorumOptions[k].group == group)
      boxes[k].SetCheck(kDorumOptions[k].id == box ? BST_CHECKED : BST_UNCHECKED);
}
}  // namespace

void CDlgDataBaseEdit_Dorum_DBUser::SetOptionMember(const DorumOption& o) {
  switch (o.group) {
    case kOptWire: m_doWireDiameter = o.value; break;
    case kOptFluid: m_strFluid = o.text; break;
    case kOptMaterial: m_strMaterial = o.text; break;
    case kOptThickness: m_doThickness = o.value; break;
    case kOptCuts: m_nCutCount = static_cast<int>(o.value); break;
    case kOptRoughness: m_doRoughness = o.value; break;
  }
}

// Takes a key index, not a box id. When the index has no box, the group ends up with nothing
// checked, its member keeps the old value and the message names the group.
void CDlgDataBaseEdit_Dorum_DBUser::SetGroupOption(int group, int index) {
  const int box = DorumOptionBox(group, index);
  CheckInGroup(m_chkOption, group, box);
  // The thickness comes from the code table by index, where the other groups take the value of the
  // box's option.
  if (!box) AfxMessageBox(kNoOption[group], MB_OK);
  else if (group == kOptThickness) m_doThickness = kDorumThicknessCodes[index].thickness;
  else SetOptionMember(*DorumOptionOfBox(box));
  if (group == kOptCuts) UpdateCutRowsEnabled();
}

void CDlgDataBaseEdit_Dorum_DBUser::Set_WireOption(int index) { SetGroupOption(kOptWire, index); }
void CDlgDataBaseEdit_Dorum_DBUser::Set_FluidOption(int index) { SetGroupOption(kOptFluid, index); }
void CDlgDataBaseEdit_Dorum_DBUser::Set_MaterialOption(int index) { SetGroupOption(kOptMaterial, index); }
void CDlgDataBaseEdit_Dorum_DBUser::Set_ThicknessOption(int index) { SetGroupOption(kOptThickness, index); }
void CDlgDataBaseEdit_Dorum_DBUser::Set_CutCountOption(int index) { SetGroupOption(kOptCuts, index); }
void CDlgDataBaseEdit_Dorum_DBUser::Set_RoughnessOption(int index) { SetGroupOption(kOptRoughness, index); }

// 3 cuts give index 2; 0 or 8 fall back to index 0. The option's value then also becomes
// m_nCutCount.
void CDlgDataBaseEdit_Dorum_DBUser::Set_CutCountOptionOf(int nCuts) {
  Set_CutCountOption(nCuts >= 1 && nCuts <= 7 ? nCuts - 1 : 0);
}

void CDlgDataBaseEdit_Dorum_DBUser::CheckOption(const DorumOption& o) {
  CheckInGroup(m_chkOption, o.group, o.id);
  SetOptionMember(o);
  // Collapsed, a cuts choice leaves the cut boxes as they are; expanded, choosing 3 checks the
  // first three and clears the other four.
  if (o.group == kOptCuts && m_bEditMode) {
    for (int k = 0; k < 7; ++k) m_chkCut[k].SetCheck(k < m_nCutCount ? BST_CHECKED : BST_UNCHECKED);
    UpdateCutRowsEnabled();
  }
}

// Replaces all six option members by what the boxes say, so a value loaded from a row gives way to
// that of the checked option.
void CDlgDataBaseEdit_Dorum_DBUser::CollectQueryOptions() {
  UpdateData(TRUE);
  // The first checked box of each group, or the group's fallback.
  m_doWireDiameter = 0.18;
  m_strFluid = "水基液";
  m_strMaterial = "钢(硬)";
  m_doThickness = 30;
  m_nCutCount = 2;
  m_doRoughness = 3.2;
  bool seen[kOptGroups] = {};
  for (size_t k = 0; k < kDorumOptionCount; ++k) {
    const DorumOption& o = kDorumOptions[k];
    if (seen[o.group] || m_chkOption[k].GetCheck() != BST_CHECKED) continue;
    seen[o.group] = true;
    SetOptionMember(o);
  }
}

DorumOptionValues CDlgDataBaseEdit_Dorum_DBUser::OptionValues() const {
  return {m_doWireDiameter, m_strFluid, m_strMaterial, m_doThickness, m_nCutCount, m_doRoughness};
}

void CDlgDataBaseEdit_Dorum_DBUser::Refresh_OptionsAndTable() {
  // Disabling comes first, because the scan then opens the options the table offers.
  Disable_AllOptions();
  Scan_TableOptions(m_bFactoryTable);
  (m_bFactoryTable ? m_chkFactoryTable : m_chkUserTable).SetCheck(BST_CHECKED);
}

void CDlgDataBaseEdit_Dorum_DBUser::OnBnClickedExpand() {
  CWnd* pButton = GetDlgItem(499);
  if (!m_bEditMode) {
    if (pButton) pButton->SetWindowText("︽");
    m_bEditMode = 1;
    for (CButton& b : m_chkOption) b.EnableWindow(TRUE);
    // The expanded form can change rows, so the factory table gives way to the user table until
    // its password has been accepted.
    if (m_bFactoryTable && !m_bFactoryPassOk) Select_Table(0);
    SizeWindow(kWidth, kExpandedHeight);
  } else {
    if (pButton) pButton->SetWindowText("︾");
    m_bEditMode = 0;
    Refresh_OptionsAndTable();
    SizeWindow(kWidth, kCollapsedHeight);
  }
}

// Keeps the checked boxes an unbroken run from cut 1. Checking k = 3 leaves 0 to 3 checked and
// gives 4 cuts; unchecking it leaves 0 to 2 and gives 3.
void CDlgDataBaseEdit_Dorum_DBUser::OnCutBox(UINT nID) {
  const int k = static_cast<int>(nID) - kFirstCutBox;
  const int state = m_chkCut[k].GetCheck();
  for (int i = 0; i < 7; ++i) m_chkCut[i].SetCheck(i < k ? BST_CHECKED : i == k ? state : BST_UNCHECKED);
  m_nCutCount = state == BST_CHECKED ? k + 1 : k;
  Set_CutCountOptionOf(m_nCutCount);
  UpdateCutRowsEnabled();
}

// Closes with IDOK whether or not a set was found, so the caller has to test m_bQueryOk before
// using the records.
void CDlgDataBaseEdit_Dorum_DBUser::OnBnClickedOk() {
  if (!UpdateData(TRUE)) return;
  if (Query_ParamByKey(m_bFactoryTable)) m_bQueryOk = 1;
  else
    AfxMessageBox(m_bFactoryTable ? "工厂数据库中没有查询到符合要求的加工参数！" : "用户数据库中没有查询到符合要求的加工参数！",
                  MB_OK);
  EndDialog(IDOK);
}
