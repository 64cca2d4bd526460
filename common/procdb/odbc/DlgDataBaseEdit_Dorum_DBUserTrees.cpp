// The user-table editor's view side: the factory and user trees, the tab and the two boxes that
// choose the table, and the option cascade that, collapsed, narrows each group to the
// combinations the table holds.
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"
#include "common/procdb/odbc/DlgDataBaseEditFactPass.h"

#include <cmath>
#include <unordered_set>

namespace {
// The roughness word of a root text.
const char* RoughnessWord(double r) {
  // The value is compared with a tolerance of 0.001 because a stored double need not equal the
  // literal exactly: 1.6005 still gets the second word, while 1.61 falls through to the last one.
  if (std::fabs(r - 3.2) <= 0.001) return "标准";
  if (std::fabs(r - 1.6) <= 0.001) return "细";
  return "粗";  // 6.4 and anything else
}
}  // namespace

// Both formats take the same seven arguments in the same order and differ only in the closing
// word, so a change to one must be made in the other. The casts matter because Format is variadic
// and does no conversion of its own.
CString CDlgDataBaseEdit_Dorum_DBUser::RootText(const COdbcGYFact_DX& rs) const {
  CString text;
  text.Format(rs.m_nInnerHole >= 1
                  ? "工艺号%d--钼丝%.3fmm--加工液:%s--材料:%s--厚度%.3fmm--加工次数%d--粗细:%s--内孔"
                  : "工艺号%d--钼丝%.3fmm--加工液:%s--材料:%s--厚度%.3fmm--加工次数%d--粗细:%s--外形",
              int(rs.m_nGYNo), rs.m_doWireDiameter, (LPCTSTR)rs.m_strFluid, (LPCTSTR)rs.m_strMaterial, rs.m_doHeight,
              int(rs.m_nTimes), RoughnessWord(rs.m_doRoughness));
  return text;
}

// Adds one child per cut, at most seven even if m_nTimes is larger, and none if it is 0. Each
// child carries the same process number as its root, so the row is known from whichever node is
// selected.
void CDlgDataBaseEdit_Dorum_DBUser::InsertCutItems(CTreeCtrl& tree, HTREEITEM hRoot, const COdbcGYFact_DX& rs,
                                                   DorumCutLabelStyle style) {
  for (int n = 1; n <= rs.m_nTimes && n <= 7; ++n) {
    HTREEITEM h = tree.InsertItem(DorumCutLabel(n, rs, style), hRoot, TVI_LAST);
    tree.SetItemData(h, static_cast<DWORD_PTR>(rs.m_nGYNo));
  }
}

void CDlgDataBaseEdit_Dorum_DBUser::Insert_RowToTree(CTreeCtrl& tree, const COdbcGYFact_DX& rs, BOOL bExpand) {
  HTREEITEM hRoot = tree.InsertItem(RootText(rs), TVI_ROOT, TVI_LAST);
  tree.SetItemData(hRoot, static_cast<DWORD_PTR>(rs.m_nGYNo));
  InsertCutItems(tree, hRoot, rs,
                 m_settings.m_dwLanguageID == 1 ? DorumCutLabelStyle::Short : DorumCutLabelStyle::Long);
  // Expanding has to follow the insertion of the cuts, since a tree item without children does not
  // expand.
  if (bExpand) {
    tree.Expand(hRoot, TVE_EXPAND);
    tree.SelectItem(hRoot);
  }
}

// Appends one root per row to each tree and, in the same pass, the row's key text to the matching
// key list. Nothing is cleared first, so a second call would add every row again. If the database
// does not open, neither tree is filled.
void CDlgDataBaseEdit_Dorum_DBUser::Fill_TableTrees() {
  {
    // The inner scope ends the factory pass before the user pass starts. The recordset is declared
    // after the database it uses, so it is destroyed first.
    CDatabase db;
    if (!OpenDatabase(db)) return;
    COdbcGYFact_DX rs(&db, m_strDataFolder);
    rs.OpenAll(1);
    for (; rs.IsOpen() && !rs.IsEOF(); rs.MoveNext()) {
      Insert_RowToTree(m_treeFactory, rs, FALSE);
      m_listFactoryKeys.AddTail(rs.m_strType);
    }
  }
  // The recordset connects by itself for the user table.
  COdbcGYFact_DX rs(nullptr, m_strDataFolder);
  rs.OpenAll(0);
  for (; rs.IsOpen() && !rs.IsEOF(); rs.MoveNext()) {
    Insert_RowToTree(m_treeUser, rs, FALSE);
    m_listUserKeys.AddTail(rs.m_strType);
  }
}

// Only the root level is searched, because the cuts below carry the same number as their root. The
// first match wins, and null means that no row has the number.
HTREEITEM CDlgDataBaseEdit_Dorum_DBUser::Find_TreeRowByNumber(CTreeCtrl& tree, int nNo) {
  for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
    if (static_cast<int>(tree.GetItemData(h)) == nNo) return h;
  return nullptr;
}

// Both trees occupy the same rectangle and exactly one is shown: page 0 is the factory tree, and
// any other page the user tree. The table flag is set here too, so it agrees with the visible
// tree.
void CDlgDataBaseEdit_Dorum_DBUser::Show_TableTree(int nPage) {
  m_treeFactory.MoveWindow(m_rcTabPage);
  m_treeUser.MoveWindow(m_rcTabPage);
  m_treeFactory.ShowWindow(nPage == 0 ? SW_SHOW : SW_HIDE);
  m_treeUser.ShowWindow(nPage == 0 ? SW_HIDE : SW_SHOW);
  m_bFactoryTable = nPage == 0 ? 1 : 0;
  m_tab.SetFocus();
}

// Outside edit mode the boxes are disabled first, and the scan then enables those the table holds;
// the reverse order would leave them all grey. Setting the tab from code sends no selection
// notification, so this does not run OnTcnSelchangeTable again.
void CDlgDataBaseEdit_Dorum_DBUser::Select_Table(int bFactory) {
  m_chkFactoryTable.SetCheck(bFactory ? BST_CHECKED : BST_UNCHECKED);
  m_chkUserTable.SetCheck(bFactory ? BST_UNCHECKED : BST_CHECKED);
  if (!m_bEditMode) Disable_AllOptions();
  Scan_TableOptions(bFactory);
  const int nPage = bFactory ? 0 : 1;
  Show_TableTree(nPage);
  m_tab.SetCurSel(nPage);
}

void CDlgDataBaseEdit_Dorum_DBUser::Disable_AllOptions() {
  for (CButton& b : m_chkOption) b.EnableWindow(FALSE);
}

// Greys the groups from first to last. Group 2 gives 3 to 5, and -1 gives all six. A number
// outside -1 to 5 keeps the empty range 0 to -1, so nothing is disabled.
void CDlgDataBaseEdit_Dorum_DBUser::Disable_OptionsAfter(int nGroup) {
  int first = 0, last = -1;
  if (nGroup == -1) first = 0, last = 5;
  else if (nGroup >= 0 && nGroup <= 4) first = nGroup + 1, last = 5;
  else if (nGroup == 5) first = 1, last = 4;  // the wire and roughness groups keep theirs
  for (size_t k = 0; k < kDorumOptionCount; ++k)
    if (kDorumOptions[k].group >= first && kDorumOptions[k].group <= last) m_chkOption[k].EnableWindow(FALSE);
}

// Reads the whole table once, enabling the boxes of each distinct key and looking for the current
// key on the way. It only enables; greying the others is left to the caller.
void CDlgDataBaseEdit_Dorum_DBUser::Scan_TableOptions(int bFactory) {
  CDatabase db;
  if (!OpenDatabase(db)) return;
  COdbcGYFact_DX rs(&db, m_strDataFolder);
  rs.OpenAll(bFactory);
  BOOL bKeyFound = FALSE;
  CString strFirst;
  std::unordered_set<DWORD> done;
  for (BOOL bFirst = TRUE; rs.IsOpen() && !rs.IsEOF(); rs.MoveNext(), bFirst = FALSE) {
    if (const DWORD key = DorumKeyOfText(rs.m_strType); done.insert(key).second) EnableOptionsOfKey(key);
    if (rs.m_strType == m_strKey) bKeyFound = TRUE;
    if (bFirst) strFirst = rs.m_strType;
  }
  rs.Close();
  db.Close();
  // A current key that the table also holds stays, and the choice with it. Otherwise the key of
  // the first row takes over and the boxes are set to match.
  if (!bKeyFound) {
    m_strKey = strFirst;
    Apply_ProcessKey();
  }
}

// Splits the current key into one index per group and passes each to its setter. This relies on
// the kOpt constants numbering the groups in the order in which Unpack_ProcessKey fills its
// arguments.
void CDlgDataBaseEdit_Dorum_DBUser::Apply_ProcessKey() {
  int idx[kOptGroups];
  Unpack_ProcessKey(DorumKeyOfText(m_strKey), idx[0], idx[1], idx[2], idx[3], idx[4], idx[5]);
  Set_WireOption(idx[kOptWire]);
  Set_FluidOption(idx[kOptFluid]);
  Set_MaterialOption(idx[kOptMaterial]);
  Set_ThicknessOption(idx[kOptThickness]);
  Set_CutCountOption(idx[kOptCuts]);
  Set_RoughnessOption(idx[kOptRoughness]);
}

tagDBKeyFields CDlgDataBaseEdit_Dorum_DBUser::Get_OptionIndex() const { return DorumOptionIndices(OptionValues(), 1); }

// Appends to result the key texts whose first nDepth groups equal the wanted indices. Depth 3
// compares wire, fluid and material and accepts any thickness, cut count and roughness; depth 0
// accepts every key. The want and have arrays must list the groups in the same order.
void CDlgDataBaseEdit_Dorum_DBUser::Filter_KeyList(CStringList& result, int bFactory, const tagDBKeyFields& indices,
                                                   int nDepth) {
  const INT want[kOptGroups] = {indices.m_nWire,       indices.m_nFluid, indices.m_nMaterial,
                                indices.m_nThickness,  indices.m_nCuts,  indices.m_nQuality};
  const CStringList& list = KeyListOf(bFactory);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CString& text = list.GetNext(pos);
    tagDBKeyFields f{};
    DBKey_Unpack(DorumKeyOfText(text), f);
    const INT have[kOptGroups] = {f.m_nWire, f.m_nFluid, f.m_nMaterial, f.m_nThickness, f.m_nCuts, f.m_nQuality};
    bool same = true;
    for (int g = 0; g < nDepth && g < kOptGroups; ++g) same = same && have[g] == want[g];
    if (same) result.AddTail(text);
  }
}

// Greys the boxes that depend on the group, then enables those found in the filtered keys. With an
// empty list they stay grey and the current key is unchanged. Otherwise the first key of the list
// becomes current, which moves the later groups to a combination the table really has.
void CDlgDataBaseEdit_Dorum_DBUser::Refresh_OptionCascade(const CStringList& list, int nGroup) {
  Disable_OptionsAfter(nGroup);
  if (list.IsEmpty()) return;
  // A key enables the same boxes each time: each one once.
  std::unordered_set<DWORD> done;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (const DWORD key = DorumKeyOfText(list.GetNext(pos)); done.insert(key).second) EnableOptionsOfKey(key);
  m_strKey = list.GetHead();
  Apply_ProcessKey();
}

void CDlgDataBaseEdit_Dorum_DBUser::OnOptionBox(UINT nID) {
  const DorumOption* o = DorumOptionOfBox(static_cast<int>(nID));
  if (!o) return;
  // The box is checked before the indices are read below, so that the filter works with the new
  // choice. Edit mode stops here and leaves every combination open.
  CheckOption(*o);
  if (m_bEditMode) return;
  CStringList list(10);
  // The depth is the group number plus one, so the clicked group itself takes part: a box of group
  // 1 filters on groups 0 and 1.
  Filter_KeyList(list, m_bFactoryTable, Get_OptionIndex(), o->group + 1);
  Refresh_OptionCascade(list, o->group);
}

BOOL CDlgDataBaseEdit_Dorum_DBUser::AskFactoryPassword() {
  CDlgDataBaseEditFactPass dlg(m_settings, m_strDataFolder, nullptr);
  return dlg.DoModal() == IDOK;
}

void CDlgDataBaseEdit_Dorum_DBUser::OnTcnSelchangeTable(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  UpdateData(TRUE);
  const int nPage = m_tab.GetCurSel();
  if (nPage == 0 && !m_bFactoryPassOk) {
    if (!AskFactoryPassword()) {
      // The tab control has already switched when this notification arrives, so a refusal has to
      // move it back. The trees and the table flag have not been touched yet and still belong to
      // the user table.
      m_tab.SetCurSel(1);
      return;
    }
    m_bFactoryPassOk = 1;
  }
  m_bFactoryTable = nPage == 0 ? 1 : 0;
  Select_Table(m_bFactoryTable);
  UpdateData(FALSE);
}

// The password is asked for only in edit mode and only until it has been accepted once. After a
// refusal Select_Table(0) also puts both boxes back, since the click may have changed them.
void CDlgDataBaseEdit_Dorum_DBUser::OnBnClickedFactoryTable() {
  if (m_bEditMode && !m_bFactoryPassOk) {
    if (!AskFactoryPassword()) {
      m_bFactoryTable = 0;
      m_tab.SetCurSel(1);
      Select_Table(0);
      return;
    }
    m_bFactoryPassOk = 1;
    m_bFactoryTable = 1;
    m_tab.SetCurSel(0);
    Select_Table(1);
    return;
  }
  m_bFactoryTable = 1;
  Select_Table(1);
}

void CDlgDataBaseEdit_Dorum_DBUser::OnBnClickedUserTable() {
  m_bFactoryTable = 0;
  Select_Table(0);
}

// The two boxes work as a pair: clicking the one already checked leaves it checked, so exactly one
// is set after a click.
void CDlgDataBaseEdit_Dorum_DBUser::OnBnClickedOuterShape() {
  m_chkOuter.SetCheck(BST_CHECKED);
  m_chkInner.SetCheck(BST_UNCHECKED);
  m_nInnerHole = 0;
}

void CDlgDataBaseEdit_Dorum_DBUser::OnBnClickedInnerHole() {
  m_chkInner.SetCheck(BST_CHECKED);
  m_chkOuter.SetCheck(BST_UNCHECKED);
  m_nInnerHole = 1;
}

// Without a positive process number the caption keeps its last text. The tree handlers call this
// after Load_SelectedRow, so it uses the number as it stands after the load.
void CDlgDataBaseEdit_Dorum_DBUser::ShowProcessCaption() {
  if (m_nSelProcessNo <= 0) return;
  CString caption;
  caption.Format(m_texts.Text(SharedText::DbFmtProcessNo), m_nSelProcessNo);
  if (CWnd* p = GetDlgItem(215)) p->SetWindowText(caption);
}

void CDlgDataBaseEdit_Dorum_DBUser::OnTvnSelchangedUserTree(NMHDR*, LRESULT* pResult) {
  Load_SelectedRow(0);
  ShowProcessCaption();
  *pResult = 0;
}
void CDlgDataBaseEdit_Dorum_DBUser::OnTvnSelchangedFactoryTree(NMHDR*, LRESULT* pResult) {
  Load_SelectedRow(1);
  ShowProcessCaption();
  *pResult = 0;
}
// A click on the item already selected causes no selection change, so the click handlers run the
// same load themselves.
void CDlgDataBaseEdit_Dorum_DBUser::OnNMClickFactoryTree(NMHDR* pNMHDR, LRESULT* pResult) {
  OnTvnSelchangedFactoryTree(pNMHDR, pResult);
}
void CDlgDataBaseEdit_Dorum_DBUser::OnNMClickUserTree(NMHDR* pNMHDR, LRESULT* pResult) {
  OnTvnSelchangedUserTree(pNMHDR, pResult);
}
