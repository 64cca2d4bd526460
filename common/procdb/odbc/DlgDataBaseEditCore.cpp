/*
 * Runs the process database editor: two trees list the factory and user processes, and selecting
 * an item loads its record into the header fields and the seven cut rows. The buttons add, update,
 * delete or query records in the table named by m_nDBType, each handler opening its own
 * connection, and the trees are changed after the database work has succeeded. Derived classes
 * supply the row cells, the labels and, through NewRecordset, the recordset type. OnInitDialog
 * copies m_oTrackParam into the rows, and OnOK copies the checked rows back without touching the
 * database.
 */
#include "common/procdb/odbc/DlgDataBaseEditCore.h"

#include "common/procdb/odbc/DbHeaderCheck.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEditFactPass.h"
#include "common/procdb/odbc/DlgDataBaseQuery.h"

namespace {
// The seven cut boxes have consecutive ids, 274 to 280, so a box id minus this is the row index.
constexpr int kFirstCutBox = 274;
// Exclusive bound of the search for a free number in OnBtnAdd, which therefore ends at 2999.
constexpr int kMaxNo = 3000;
}  // namespace

// Ids other than 1 and 3 get the English form.
UINT QueryTemplateFor(DWORD dwLanguageID) {
  return dwLanguageID == 1 ? IDD_DB_QUERY_CN : dwLanguageID == 3 ? IDD_DB_QUERY_RU : IDD_DB_QUERY_EN;
}

// Both trees route NM_CLICK besides TVN_SELCHANGED, because a click on the item already selected
// changes no selection and would otherwise go unnoticed.
BEGIN_MESSAGE_MAP(CDlgDataBaseEditCore, CDialog)
  ON_BN_CLICKED(274, OnCheckFirstCut)
  ON_CONTROL_RANGE(BN_CLICKED, 275, 280, OnCheckCut)
  ON_NOTIFY(TCN_SELCHANGE, 252, OnSelchangeTab)
  ON_NOTIFY(TVN_SELCHANGED, 344, OnSelchangedFactoryTree)
  ON_NOTIFY(NM_CLICK, 344, OnClickFactoryTree)
  ON_NOTIFY(TVN_SELCHANGED, 346, OnSelchangedUserTree)
  ON_NOTIFY(NM_CLICK, 346, OnClickUserTree)
  ON_BN_CLICKED(245, OnBtnUpdate)
  ON_BN_CLICKED(244, OnBtnAdd)
  ON_BN_CLICKED(246, OnBtnDelete)
  ON_BN_CLICKED(1080, OnBtnQuery)
END_MESSAGE_MAP()

CDlgDataBaseEditCore::CDlgDataBaseEditCore(UINT nIDTemplate, const CDialogSettings& settings,
                                           const CTextProvider& texts, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_settings(settings), m_texts(texts),
      m_strDataFolder(texts.Text(SharedText::DataFolder)) {
  RegisterDbTemplates();
}

void CDlgDataBaseEditCore::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // 0 is the user table and 1 the factory table, the reverse of the tab order.
  DDX_Radio(pDX, 354, m_nDBType);
  DDX_Text(pDX, 347, m_nGYNo);
  DDX_Text(pDX, 348, m_doWireDiameter);
  DDX_Text(pDX, 349, m_doHeight);
  DDX_Text(pDX, 351, m_doWireComp);
  DDX_Radio(pDX, 352, m_nInnerHole);
  DDX_Text(pDX, 356, m_doEfficiency);
  DDX_Text(pDX, 357, m_doRoughness);
  DDX_Text(pDX, 350, m_strMaterialName);
  for (int k = 0; k < 7; ++k) DDX_Control(pDX, kFirstCutBox + k, m_chkCut[k]);
  ExchangeGrid(pDX);
  DDX_Control(pDX, 345, m_frameTree);
  DDX_Control(pDX, 344, m_treeFactory);
  DDX_Control(pDX, 346, m_treeUser);
  DDX_Control(pDX, 252, m_tab);
  DDX_Control(pDX, 245, m_btnUpdate);
  DDX_Control(pDX, 246, m_btnDelete);
  DDX_Control(pDX, 215, m_groupParam);
}

BOOL CDlgDataBaseEditCore::OnInitDialog() {
  // Attaches the control members through DoDataExchange, so it has to come before any use of the
  // boxes, trees or tab.
  CDialog::OnInitDialog();
  // Has to precede RecordToRow, since a row may pick its list index by the number of items in the
  // list.
  InitGrid();
  for (int k = 0; k < 7; ++k) m_chkCut[k].SetCheck(k < m_nTimes ? BST_CHECKED : BST_UNCHECKED);
  RefreshRowStates();
  for (int i = 0; i < 7; ++i) RecordToRow(i);
  UpdateData(FALSE);
  // The frame marks the area both trees share. MoveWindow wants client coordinates, hence the
  // conversion, and ShowTablePage needs the result.
  m_frameTree.GetWindowRect(m_rcTree);
  ScreenToClient(m_rcTree);
  m_tab.InsertItem(0, m_texts.Text(SharedText::DbFactory));
  m_tab.InsertItem(1, m_texts.Text(SharedText::DbUser));
  ShowTablePage(0);
  m_treeFactory.SetBkColor(RGB(128, 128, 0));
  FillTrees();
  m_nDBType = 1;
  return TRUE;
}

// Counts the unbroken run of checked boxes from the first. The first cut counts even if its box is
// clear, so the result is 1 to 7; with boxes 1, 2 and 4 checked it is 2.
int CDlgDataBaseEditCore::CountCheckedCuts() {
  int n = 1;
  while (n < 7 && m_chkCut[n].GetCheck() == BST_CHECKED) ++n;
  return n;
}

void CDlgDataBaseEditCore::RefreshRowStates() {
  for (int i = 0; i < 7; ++i) EnableRow(i, m_chkCut[i].GetCheck() == BST_CHECKED);
  m_btnUpdate.EnableWindow(m_nLoadedNo >= 1);
  m_btnDelete.EnableWindow(m_nLoadedNo >= 1);
  UpdateData(FALSE);
}

// Keeps the checked boxes a run without gaps. Checking the fourth box also checks the first three
// and clears the rest; clearing the fourth leaves the first three checked.
void CDlgDataBaseEditCore::OnCheckCut(UINT nID) {
  const int k = static_cast<int>(nID) - kFirstCutBox;
  const int state = m_chkCut[k].GetCheck();
  for (int i = 0; i < 7; ++i) m_chkCut[i].SetCheck(i < k ? BST_CHECKED : i == k ? state : BST_UNCHECKED);
  RefreshRowStates();
}

std::unique_ptr<COdbcGYFact> CDlgDataBaseEditCore::NewRecordset(CDatabase* pDatabase) const {
  return std::make_unique<COdbcGYFact>(pDatabase, m_strDataFolder);
}

BOOL CDlgDataBaseEditCore::OpenDatabase(CDatabase& db) {
  // The recordset is created without a connection just to ask for its file name, so a class that
  // overrides NewRecordset changes the file as well.
  return OpenProcDb(db, m_strDataFolder, NewRecordset(nullptr)->FileName());
}

void CDlgDataBaseEditCore::FillTrees() {
  for (int nFactory = 1; nFactory >= 0; --nFactory) {
    // Declared before the recordset so that it is destroyed after it; the recordset uses this
    // connection as long as it lives. The other handlers keep the same order.
    CDatabase db;
    if (!OpenDatabase(db)) return;
    const std::unique_ptr<COdbcGYFact> pSet = NewRecordset(&db);
  COdbcGYFact& rs = *pSet;
    rs.OpenAll(nFactory);
    for (; rs.IsOpen() && !rs.IsEOF(); rs.MoveNext()) AddTreeRecord(TreeOf(nFactory), rs, FALSE);
  }
}

CString CDlgDataBaseEditCore::RootLabel(const COdbcGYFact& rs) const {
  CString label;
  label.Format(m_texts.Text(rs.m_nInnerHole > 0 ? SharedText::DbFmtProcessInner : SharedText::DbFmtProcessOuter),
               int(rs.m_nGYNo), (LPCTSTR)rs.m_strMaterial, rs.m_doWireDiameter, rs.m_doHeight, rs.m_doWireComp,
               int(rs.m_nTimes), rs.m_doEfficiency, rs.m_doRoughness);
  return label;
}

void CDlgDataBaseEditCore::InsertCutItems(CTreeCtrl& tree, HTREEITEM hRoot, const COdbcGYFact& rs, BOOL bRelabel) {
  // Bounded by 7 as well as by the stored count, because the row columns have seven entries.
  for (int i = 0; i < rs.m_nTimes && i < 7; ++i) {
    HTREEITEM h = tree.InsertItem(CutLabel(i, rs, bRelabel), hRoot, TVI_LAST);
    // A cut carries the number of its process, so selecting a cut loads the whole process.
    tree.SetItemData(h, static_cast<DWORD_PTR>(rs.m_nGYNo));
  }
}

void CDlgDataBaseEditCore::AddTreeRecord(CTreeCtrl& tree, const COdbcGYFact& rs, BOOL bExpand) {
  HTREEITEM hRoot = tree.InsertItem(RootLabel(rs), TVI_ROOT, TVI_LAST);
  tree.SetItemData(hRoot, static_cast<DWORD_PTR>(rs.m_nGYNo));
  InsertCutItems(tree, hRoot, rs, FALSE);
  if (bExpand) {
    tree.Expand(hRoot, TVE_EXPAND);
    // Sends TVN_SELCHANGED before it returns, so LoadSelectedRecord runs inside this call.
    tree.SelectItem(hRoot);
  }
}

void CDlgDataBaseEditCore::ShowTablePage(int nPage) {
  m_treeFactory.MoveWindow(m_rcTree);
  m_treeUser.MoveWindow(m_rcTree);
  m_treeFactory.ShowWindow(nPage == 0 ? SW_SHOW : SW_HIDE);
  m_treeUser.ShowWindow(nPage == 0 ? SW_HIDE : SW_SHOW);
  // Page 0 is the factory tree and table type 1; page 1 is the user tree and type 0.
  m_nDBType = nPage == 0 ? 1 : 0;
  m_tab.SetFocus();
}

void CDlgDataBaseEditCore::OnSelchangeTab(NMHDR*, LRESULT* pResult) {
  // Saves what was typed before UpdateData(FALSE) redraws the fields. The page switch sits between
  // the two because this exchange also sets m_nDBType from the radio buttons, and the new page
  // must win.
  UpdateData(TRUE);
  ShowTablePage(m_tab.GetCurSel());
  UpdateData(FALSE);
  *pResult = 0;
}

void CDlgDataBaseEditCore::SelectProcessText() {
  if (m_nLoadedNo <= 0) return;
  CString title;
  title.Format(m_texts.Text(SharedText::DbFmtProcessNo), m_nLoadedNo);
  m_groupParam.SetWindowText(title);
}

void CDlgDataBaseEditCore::OnSelchangedFactoryTree(NMHDR*, LRESULT* pResult) {
  LoadSelectedRecord(1);
  SelectProcessText();
  *pResult = 0;
}
void CDlgDataBaseEditCore::OnClickFactoryTree(NMHDR* pNMHDR, LRESULT* pResult) { OnSelchangedFactoryTree(pNMHDR, pResult); }
void CDlgDataBaseEditCore::OnSelchangedUserTree(NMHDR*, LRESULT* pResult) {
  LoadSelectedRecord(0);
  SelectProcessText();
  *pResult = 0;
}
void CDlgDataBaseEditCore::OnClickUserTree(NMHDR* pNMHDR, LRESULT* pResult) { OnSelchangedUserTree(pNMHDR, pResult); }

// Loads the process of the selected item into the grid. With no selection it still switches
// m_nDBType to the tree's table.
void CDlgDataBaseEditCore::LoadSelectedRecord(int nFactory) {
  CTreeCtrl& tree = TreeOf(nFactory);
  HTREEITEM h = tree.GetSelectedItem();
  m_nDBType = nFactory;
  if (!h) return;
  const int nNo = static_cast<int>(tree.GetItemData(h));
  // One click can raise both tree notifications; the second then finds the number already loaded
  // and stops here.
  if (m_nLastDBType == nFactory && nNo == m_nGYNo) return;  // keeps what the user typed
  m_nLastDBType = nFactory;
  CDatabase db;
  if (!OpenDatabase(db)) return;
  const std::unique_ptr<COdbcGYFact> pSet = NewRecordset(&db);
  COdbcGYFact& rs = *pSet;
  rs.OpenLine(nFactory, nNo);
  if (!rs.IsOpen() || rs.IsEOF()) return;
  m_nLoadedNo = nNo;
  // The first cut stays checked even for a record that stores no cuts. The loop below checks one
  // box per stored cut; later rows keep their old contents but are disabled by RefreshRowStates.
  m_chkCut[0].SetCheck(BST_CHECKED);
  for (int k = 1; k < 7; ++k) m_chkCut[k].SetCheck(BST_UNCHECKED);
  m_strMaterialName = rs.m_strMaterial;
  m_doWireComp = rs.m_doWireComp;
  m_nInnerHole = rs.m_nInnerHole;
  m_nGYNo = rs.m_nGYNo;
  m_doWireDiameter = rs.m_doWireDiameter;
  m_doHeight = rs.m_doHeight;
  m_doEfficiency = rs.m_doEfficiency;
  m_doRoughness = rs.m_doRoughness;
  for (int i = 0; i < rs.m_nTimes && i < 7; ++i) {
    m_chkCut[i].SetCheck(BST_CHECKED);
    SetToRow(i, rs);
  }
  rs.Close();
  UpdateData(FALSE);
  RefreshRowStates();
}

// Visits root items only. The cuts below them hold the same number, but the callers need the
// process item; nullptr means the tree does not list it.
HTREEITEM CDlgDataBaseEditCore::FindRootItem(CTreeCtrl& tree, int nNo) {
  for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
    if (static_cast<int>(tree.GetItemData(h)) == nNo) return h;
  return nullptr;
}

BOOL CDlgDataBaseEditCore::FactoryGuard() {
  // Uses the flag shared through the settings if there is one, else this dialog's own. The
  // password dialog gets the same pointer in its copy of the settings.
  int* pAllowed = m_settings.m_pFactoryEditAllowed ? m_settings.m_pFactoryEditAllowed : &m_nFactoryEditAllowed;
  if (*pAllowed || m_nDBType != 1) return TRUE;
  CDialogSettings settings = m_settings;
  settings.m_pFactoryEditAllowed = pAllowed;
  CDlgDataBaseEditFactPass dlg(settings, m_strDataFolder, nullptr);
  return dlg.DoModal() == IDOK;
}

// Fills the header and the checked cuts, but not the process number. It has to run between AddNew
// or Edit and Update, since the recordset notes changes from that point. Columns of cuts beyond
// m_nTimes are left alone.
void CDlgDataBaseEditCore::GridToSet(COdbcGYFact& rs) {
  rs.m_strMaterial = m_strMaterialName;
  rs.m_doWireDiameter = m_doWireDiameter;
  rs.m_doHeight = m_doHeight;
  rs.m_doWireComp = m_doWireComp;
  rs.m_nInnerHole = m_nInnerHole;
  rs.m_doEfficiency = m_doEfficiency;
  rs.m_doRoughness = m_doRoughness;
  rs.m_nTimes = CountCheckedCuts();
  for (int i = 0; i < rs.m_nTimes; ++i) RowToSet(i, rs);
}

// CheckDbHeader judges the members, so the fields have to be read into them first.
BOOL CDlgDataBaseEditCore::CheckInput() {
  if (!UpdateData(TRUE)) return FALSE;
  return CheckDbHeader(m_texts, m_doWireDiameter, m_doHeight, m_nGYNo, m_doWireComp);
}

void CDlgDataBaseEditCore::OnBtnAdd() {
  if (!FactoryGuard() || !CheckInput()) return;
  CDatabase db;
  if (!OpenDatabase(db)) return;
  const std::unique_ptr<COdbcGYFact> pSet = NewRecordset(&db);
  COdbcGYFact& rs = *pSet;
  rs.OpenLine(m_nDBType, m_nGYNo);
  if (!rs.IsOpen()) return;
  if (!rs.IsEOF()) {
    // The number is taken: the first free one from 1 replaces it.
    int nFree = 0;
    // With 1, 2 and 4 taken and 4 typed, the process is stored as 3. The search leaves the
    // recordset open on the empty result for the free number.
    for (int i = 1; i < kMaxNo && !nFree; ++i) {
      rs.OpenLine(m_nDBType, i);
      if (!rs.IsOpen()) return;
      if (rs.IsEOF()) nFree = i;
    }
    if (!nFree) {
      AfxMessageBox(m_texts.Text(m_nNoFreeNumberText), MB_OK);
      return;
    }
    m_nGYNo = nFree;
  }
  try {
    rs.AddNew();
    rs.m_nGYNo = m_nGYNo;
    GridToSet(rs);
    rs.Update();
  } catch (CDBException* e) {
    AfxMessageBox(e->m_strError, MB_ICONEXCLAMATION | MB_OK);
    // MFC throws a heap object that the catching code must release.
    e->Delete();
    return;
  }
  AddTreeRecord(TreeOf(m_nDBType), rs, TRUE);
  rs.Close();
  // Also writes the number actually used back into its field.
  RefreshRowStates();
}

void CDlgDataBaseEditCore::OnBtnUpdate() {
  if (!FactoryGuard() || !UpdateData(TRUE)) return;
  CTreeCtrl& tree = TreeOf(m_nDBType);
  // The number in the field decides what is updated, not the record loaded last. After a query the
  // tree lists just the hits, so a number outside them is reported as missing.
  HTREEITEM hRoot = FindRootItem(tree, m_nGYNo);
  if (!hRoot) {
    AfxMessageBox(m_texts.Text(SharedText::DbNoRecordToUpdate), MB_OK);
    return;
  }
  CDatabase db;
  if (!OpenDatabase(db)) return;
  const std::unique_ptr<COdbcGYFact> pSet = NewRecordset(&db);
  COdbcGYFact& rs = *pSet;
  rs.OpenLine(m_nDBType, m_nGYNo);
  if (!rs.IsOpen() || rs.IsEOF()) {
    AfxMessageBox(m_texts.Text(SharedText::DbNoRecordToUpdate), MB_OK);
    return;
  }
  try {
    rs.Edit();
    GridToSet(rs);
    rs.Update();
    db.CommitTrans();
  } catch (CDBException* e) {
    AfxMessageBox(e->m_strError, MB_ICONEXCLAMATION | MB_OK);
    e->Delete();
    return;
  }
  // The process item is kept, which preserves its place in the tree, but its cuts are rebuilt
  // because their number may have changed.
  tree.SetItemText(hRoot, RootLabel(rs));
  while (HTREEITEM hChild = tree.GetChildItem(hRoot)) tree.DeleteItem(hChild);
  InsertCutItems(tree, hRoot, rs, TRUE);
  tree.Expand(hRoot, TVE_EXPAND);
  tree.SelectItem(hRoot);
}

// Removes the process whose number is in the field, from the database first and then from the
// tree.
void CDlgDataBaseEditCore::OnBtnDelete() {
  if (!FactoryGuard() || !UpdateData(TRUE)) return;
  CTreeCtrl& tree = TreeOf(m_nDBType);
  HTREEITEM hRoot = FindRootItem(tree, m_nGYNo);
  if (!hRoot) {
    AfxMessageBox(m_texts.Text(SharedText::DbNoRecordToUpdate), MB_OK);
    return;
  }
  CDatabase db;
  if (!OpenDatabase(db)) return;
  const std::unique_ptr<COdbcGYFact> pSet = NewRecordset(&db);
  COdbcGYFact& rs = *pSet;
  rs.OpenLine(m_nDBType, m_nGYNo);
  if (!rs.IsOpen()) return;  // the read failed and was shown: the item stays
  try {
    if (!rs.IsEOF()) {
      rs.Delete();
      db.CommitTrans();
    }
  } catch (CDBException* e) {
    AfxMessageBox(e->m_strError, MB_ICONEXCLAMATION | MB_OK);
    e->Delete();
    return;
  }
  // Only a row that is gone leaves the tree; a row already missing goes too.
  tree.DeleteItem(hRoot);
}

void CDlgDataBaseEditCore::OnBtnQuery() {
  CDatabase db;
  if (!OpenDatabase(db)) return;
  const std::unique_ptr<COdbcGYFact> pSet = NewRecordset(&db);
  COdbcGYFact& rs = *pSet;
  // The recordset must exist before the query dialog, which gets its table names. Cancelling
  // leaves the tree as it was.
  if (!RunQuery(rs, rs.m_strSQL)) return;
  try {
    rs.Open();
  } catch (CDBException* e) {
    AfxMessageBox(e->m_strError, MB_ICONEXCLAMATION | MB_OK);
    e->Delete();
    return;
  }
  // Cleared only after the query has opened, so a failed one keeps the old list.
  CTreeCtrl& tree = TreeOf(m_nDBType);
  tree.DeleteAllItems();
  for (; !rs.IsEOF(); rs.MoveNext()) AddTreeRecord(tree, rs, FALSE);
}

BOOL CDlgDataBaseEditCore::RunQuery(const COdbcGYFact& rs, CString& strSQL) {
  CDlgDataBaseQuery dlg(QueryTemplateFor(m_settings.m_dwLanguageID), m_settings, nullptr);
  dlg.m_nDBType = m_nDBType;
  dlg.m_strFactoryTable = rs.TableName(TRUE);
  dlg.m_strUserTable = rs.TableName(FALSE);
  if (dlg.DoModal() != IDOK) return FALSE;
  strSQL = dlg.m_strSQL;
  return TRUE;
}

// A failed exchange keeps the dialog open. Records of unchecked cuts keep their earlier values,
// and m_nTimes tells how many count.
void CDlgDataBaseEditCore::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_nTimes = CountCheckedCuts();
  for (int i = 0; i < m_nTimes; ++i) RowToRecord(i);
  EndDialog(IDOK);
}
