// The user-table editor's process key and the operations on its rows: add, update, delete, load
// the row picked in a tree, the query run on OK and the selection of a row by key. Each opens and
// closes its own connection; the key lists mirror the [类型] column of the two tables.
#include "common/procdb/HFCodec.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"

namespace {
constexpr int kMaxNo = 3000;  // process numbers 1..2999

// %u keeps a key with the top bit set positive: 0x80000001 becomes 2147483649. Keys are compared
// as text, so stored and computed ones must share this format.
CString KeyText(DWORD key) {
  CString text;
  text.Format("%u", key);
  return text;
}

// MFC hands the exception over by pointer; it is freed here, so a caller must not touch it
// afterwards.
void ShowDbError(CDBException* e) {
  AfxMessageBox(e->m_strError, MB_ICONEXCLAMATION | MB_OK);
  e->Delete();
}
}  // namespace

DWORD CDlgDataBaseEdit_Dorum_DBUser::Calc_ProcessKey(double doWire, const CString& strFluid,
                                                     const CString& strMaterial, double doThickness, int nCuts,
                                                     double doRoughness) {
  return DorumProcessKey({doWire, strFluid, strMaterial, doThickness, nCuts, doRoughness});
}

DWORD CDlgDataBaseEdit_Dorum_DBUser::Pack_ProcessKey(int wire, int fluid, int material, int thickness, int cuts,
                                                     int roughness) {
  return DBKey_Pack(wire, fluid, material, thickness, cuts, roughness);
}

void CDlgDataBaseEdit_Dorum_DBUser::Unpack_ProcessKey(DWORD key, int& wire, int& fluid, int& material, int& thickness,
                                                      int& cuts, int& roughness) {
  tagDBKeyFields f{};
  DBKey_Unpack(key, f);
  wire = f.m_nWire, fluid = f.m_nFluid, material = f.m_nMaterial;
  thickness = f.m_nThickness, cuts = f.m_nCuts, roughness = f.m_nQuality;
}

// Gives the first match, counting from 0, and leaves nIndex alone on a miss. GetNext returns the
// entry at pos and moves pos on, while i still numbers the entry being compared.
BOOL CDlgDataBaseEdit_Dorum_DBUser::Find_KeyInList(const CString& strKey, const CStringList& list, int& nIndex) {
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos; ++i)
    if (list.GetNext(pos) == strKey) {
      nIndex = i;
      return TRUE;
    }
  return FALSE;
}

// A negative index or one past the end changes nothing and gives FALSE.
BOOL CDlgDataBaseEdit_Dorum_DBUser::Remove_KeyAt(int nIndex, CStringList& list) {
  POSITION pos = nIndex >= 0 ? list.FindIndex(nIndex) : nullptr;
  if (!pos) return FALSE;
  list.RemoveAt(pos);
  return TRUE;
}

BOOL CDlgDataBaseEdit_Dorum_DBUser::Contains_Key(const CString& strKey, const CStringList& list) {
  int nIndex = 0;
  return Find_KeyInList(strKey, list, nIndex);
}

BOOL CDlgDataBaseEdit_Dorum_DBUser::OpenDatabase(CDatabase& db) { return OpenProcDb(db, m_strDataFolder, "brennic_dx.mdb"); }

// The bounds themselves pass: a wire of 0.05 or 0.5 and a thickness of 0.1 or 2000 are accepted.
BOOL CDlgDataBaseEdit_Dorum_DBUser::Check_WireAndThickness() {
  if (!UpdateData(TRUE)) return FALSE;
  if (m_doWireDiameter < 0.05 || m_doWireDiameter > 0.5) {
    AfxMessageBox(m_texts.Text(SharedText::DbRangeWireDiameter), MB_OK);
    return FALSE;
  }
  if (m_doThickness < 0.1 || m_doThickness > 2000) {
    AfxMessageBox(m_texts.Text(SharedText::DbRangeThickness), MB_OK);
    return FALSE;
  }
  return TRUE;
}

// Number and key are left to the caller, which must have called AddNew or Edit before. On an
// update the cut columns past nCuts keep their values: going from 5 cuts to 3 leaves cuts 4 and 5
// stored but not counted.
void CDlgDataBaseEdit_Dorum_DBUser::SetToRow(COdbcGYFact_DX& rs, int nCuts) const {
  rs.m_strMaterial = m_strMaterial;
  rs.m_doWireDiameter = m_doWireDiameter;
  rs.m_doHeight = m_doThickness;
  rs.m_doWireComp = m_doWireComp;
  rs.m_nInnerHole = m_nInnerHole;
  rs.m_doEfficiency = m_doEfficiency;
  rs.m_doRoughness = m_doRoughness;
  rs.m_nTimes = nCuts;
  for (int i = 0; i < nCuts && i < 7; ++i) m_grid.ToSet(i, rs);
  rs.m_strFluid = m_strFluid;
}

// Refuses a key the table already has, then settles the number: m_nProcessNo when free, else the
// lowest free one. The key check uses the list and not the table, so the lists have to follow each
// change of a row.
void CDlgDataBaseEdit_Dorum_DBUser::OnBnClickedAddToLibrary() {
  if (!UpdateData(TRUE) || !Check_WireAndThickness()) return;
  CollectQueryOptions();
  m_strKey = KeyText(Calc_ProcessKey(m_doWireDiameter, m_strFluid, m_strMaterial, m_doThickness, m_nCutCount,
                                     m_doRoughness));
  if (Contains_Key(m_strKey, KeyListOf(m_bFactoryTable))) {
    AfxMessageBox("此加工参数已经存在，无需重新添加!", MB_OK);
    return;
  }
  COdbcGYFact_DX rs(nullptr, m_strDataFolder);
  rs.OpenLine(m_bFactoryTable, m_nProcessNo);
  if (!rs.IsOpen()) return;
  if (!rs.IsEOF()) {
    // The number is taken: the lowest free one from 1 replaces it.
    int nFree = 0;
    // A number is free when its query comes back empty. With 1 and 2 taken the third pass ends the
    // search, and the recordset stays open on that empty result for AddNew.
    for (int i = 1; i < kMaxNo && !nFree; ++i) {
      rs.Close();
      rs.OpenLine(m_bFactoryTable, i);
      if (!rs.IsOpen()) return;
      if (rs.IsEOF()) nFree = i;
    }
    if (!nFree) {
      AfxMessageBox(m_texts.Text(SharedText::DbNoRecordToUpdate), MB_OK);
      return;
    }
    m_nProcessNo = nFree;
  }
  try {
    // AddNew clears the fields, so it has to come before they are filled.
    rs.AddNew();
    rs.m_nGYNo = m_nProcessNo;
    SetToRow(rs, m_nCutCount);
    rs.m_strType = m_strKey;
    m_strKeyAtOpen = m_strKey;
    KeyListOf(m_bFactoryTable).AddTail(m_strKey);
    Insert_RowToTree(TreeOf(m_bFactoryTable), rs, TRUE);
    rs.Update();
  } catch (CDBException* e) {
    ShowDbError(e);
    return;
  }
  rs.Close();
  UpdateCutRowsEnabled();
}

// Rewrites the row numbered m_nProcessNo in place. It must have an item in the current table's
// tree and still be in the table, or nothing is written; after the write the item is relabelled
// and its cut lines are rebuilt from the recordset.
void CDlgDataBaseEdit_Dorum_DBUser::OnBnClickedUpdateLibrary() {
  if (!UpdateData(TRUE)) return;
  CollectQueryOptions();
  CTreeCtrl& tree = TreeOf(m_bFactoryTable);
  HTREEITEM hRoot = Find_TreeRowByNumber(tree, m_nProcessNo);
  if (!hRoot) {
    AfxMessageBox(m_texts.Text(SharedText::DbNoRecordToUpdate), MB_OK);
    return;
  }
  CDatabase db;
  if (!OpenDatabase(db)) return;
  COdbcGYFact_DX rs(&db, m_strDataFolder);
  rs.OpenLine(m_bFactoryTable, m_nProcessNo);
  if (!rs.IsOpen() || rs.IsEOF()) {
    AfxMessageBox(m_texts.Text(SharedText::DbNoRecordToUpdate), MB_OK);
    return;
  }
  // The key the row carried: the list loses this one, whatever the options now name.
  const CString strOldKey = rs.m_strType;
  // Cut 1 counts whatever its box says, and the first gap ends the count: boxes 1, 2, 3 and 5 give
  // 3.
  int nCuts = 1;
  while (nCuts < 7 && m_chkCut[nCuts].GetCheck() == BST_CHECKED) ++nCuts;
  try {
    rs.Edit();
    SetToRow(rs, nCuts);
    m_strKey = KeyText(Calc_ProcessKey(m_doWireDiameter, m_strFluid, m_strMaterial, m_doThickness, m_nCutCount,
                                       m_doRoughness));
    rs.m_strType = m_strKey;
    m_strKeyAtOpen = m_strKey;
    rs.Update();
    db.CommitTrans();
  } catch (CDBException* e) {
    ShowDbError(e);
    return;
  }
  tree.SetItemText(hRoot, RootText(rs));
  while (HTREEITEM hChild = tree.GetChildItem(hRoot)) tree.DeleteItem(hChild);
  InsertCutItems(tree, hRoot, rs, DorumCutLabelStyle::Update);
  rs.Close();
  db.Close();
  CStringList& list = KeyListOf(m_bFactoryTable);
  int nIndex = 0;
  // The list holds one entry per row, so a single entry is dropped; another row with the same key
  // keeps its own.
  if (Find_KeyInList(strOldKey, list, nIndex)) Remove_KeyAt(nIndex, list);
  list.AddTail(m_strKey);
  tree.Expand(hRoot, TVE_EXPAND);
  tree.SelectItem(hRoot);
}

void CDlgDataBaseEdit_Dorum_DBUser::OnBnClickedDeleteFromLibrary() {
  if (!UpdateData(TRUE)) return;
  CTreeCtrl& tree = TreeOf(m_bFactoryTable);
  HTREEITEM hRoot = Find_TreeRowByNumber(tree, m_nProcessNo);
  if (!hRoot) {
    AfxMessageBox(m_texts.Text(SharedText::DbNoRecordToUpdate), MB_OK);
    return;
  }
  // Deleting the selected item moves the selection and sends TVN_SELCHANGED, whose handler may
  // load another set, so the number is kept first.
  const int nNo = m_nProcessNo;
  tree.DeleteItem(hRoot);
  CDatabase db;
  if (!OpenDatabase(db)) return;
  COdbcGYFact_DX rs(&db, m_strDataFolder);
  rs.OpenLine(m_bFactoryTable, nNo);
  if (!rs.IsOpen() || rs.IsEOF()) return;
  // The key is read before Delete, after which the row's fields can no longer be relied on.
  const CString strOldKey = rs.m_strType;
  try {
    rs.Delete();
    db.CommitTrans();
  } catch (CDBException* e) {
    ShowDbError(e);
    return;
  }
  rs.Close();
  CStringList& list = KeyListOf(m_bFactoryTable);
  int nIndex = 0;
  if (Find_KeyInList(strOldKey, list, nIndex)) Remove_KeyAt(nIndex, list);
}

// Checks boxes and clears none, so Load_SelectedRow resets them first; otherwise a 2-cut set shown
// after a 5-cut one would leave 5 checked. The count is capped at the 7 rows.
void CDlgDataBaseEdit_Dorum_DBUser::ShowSetRows(const COdbcGYFact_DX& rs) {
  for (int i = 0; i < rs.m_nTimes && i < 7; ++i) {
    m_chkCut[i].SetCheck(BST_CHECKED);
    UnpackGeneratorWord(DWORD(rs.m_nBM0[i]));
    m_grid.FromSet(i, rs);
  }
}

void CDlgDataBaseEdit_Dorum_DBUser::Load_SelectedRow(int nSide) {
  CTreeCtrl& tree = TreeOf(nSide);
  HTREEITEM h = tree.GetSelectedItem();
  if (!h) return;
  const int nNo = static_cast<int>(tree.GetItemData(h));
  m_bFactoryTable = nSide;
  CDatabase db;
  if (!OpenDatabase(db)) return;
  COdbcGYFact_DX rs(&db, m_strDataFolder);
  rs.OpenLine(nSide, nNo);
  if (!rs.IsOpen() || rs.IsEOF()) return;
  m_nSelProcessNo = nNo;
  for (int k = 0; k < 7; ++k) m_chkCut[k].SetCheck(k == 0 ? BST_CHECKED : BST_UNCHECKED);
  m_strMaterial = rs.m_strMaterial;
  m_doWireComp = rs.m_doWireComp;
  m_nInnerHole = rs.m_nInnerHole;
  m_nProcessNo = rs.m_nGYNo;
  m_doWireDiameter = rs.m_doWireDiameter;
  m_doThickness = rs.m_doHeight;
  m_doEfficiency = rs.m_doEfficiency;
  m_doRoughness = rs.m_doRoughness;
  m_strFluid = rs.m_strFluid;
  ShowSetRows(rs);
  // The stored key is taken as it is, not worked out again from the header values.
  m_strKey = rs.m_strType;
  Apply_ProcessKey();
  rs.Close();
  db.Close();
  UpdateData(FALSE);
  UpdateCutRowsEnabled();
}

// Works out the key from the option members and reads the whole table, filling the grid and
// m_oTrackParam from each row that carries it. Later matches overwrite earlier ones, so the last
// in table order wins. A failed open gives FALSE, like no match.
BOOL CDlgDataBaseEdit_Dorum_DBUser::Query_ParamByKey(int bFactory) {
  CDatabase db;
  if (!OpenDatabase(db)) return FALSE;
  COdbcGYFact_DX rs(&db, m_strDataFolder);
  rs.OpenAll(bFactory);
  m_strKey = KeyText(Calc_ProcessKey(m_doWireDiameter, m_strFluid, m_strMaterial, m_doThickness, m_nCutCount,
                                     m_doRoughness));
  int nMatches = 0;
  for (; rs.IsOpen() && !rs.IsEOF(); rs.MoveNext()) {
    if (rs.m_strType != m_strKey) continue;
    for (int i = 0; i < rs.m_nTimes && i < 7; ++i) {
      UnpackGeneratorWord(DWORD(rs.m_nBM0[i]));
      CDorumCutRow& row = m_grid.m_row[i];
      row.m_doOn = HF_PulseWidthCodeToUs(rs.m_nPulseWidth[i]);
      row.m_dwOff = DWORD(HF_CodeToInterval(rs.m_nPulseInterval[i]));
      CTrackParam& p = m_oTrackParam[i];
      p.m_dwBM0 = DWORD(rs.m_nBM0[i]);
      p.m_doOffset = rs.m_doOffset[i];
      // The record's codes are made from the row's decoded values and not copied from the columns,
      // so record and row agree.
      p.m_dwPulseWidth = DWORD(HF_PulseWidthUsToCode(row.m_doOn));
      p.m_dwPulseInterval = DWORD(HF_IntervalToCode(INT(row.m_dwOff)));
      p.m_dwSilkSpeed = DWORD(rs.m_nWireSpeed[i]);
      p.m_dwVFSpeed = DWORD(rs.m_nTracking[i]);
      p.m_doLimitSpeed = double(rs.m_nLimitSpeed[i]);
    }
    ++nMatches;
    UpdateCutRowsEnabled();
  }
  rs.Close();
  db.Close();
  if (nMatches > 1) {
    CString text;
    text.Format("数据库中有 %d 条符合条件的参数，系统自动选择最后一条!", nMatches);
    AfxMessageBox(text, MB_OK);
  }
  return nMatches > 0;
}

// Searches with m_strKey as it stands, where Query_ParamByKey works it out anew, and shows the
// match in the grid and the cut boxes; m_oTrackParam and m_nProcessNo stay as they were.
BOOL CDlgDataBaseEdit_Dorum_DBUser::Select_RowByKey(int bFactory) {
  CDatabase db;
  if (!OpenDatabase(db)) return FALSE;
  COdbcGYFact_DX rs(&db, m_strDataFolder);
  rs.OpenAll(bFactory);
  BOOL bFound = FALSE;
  for (; rs.IsOpen() && !rs.IsEOF(); rs.MoveNext()) {
    if (rs.m_strType != m_strKey) continue;
    bFound = TRUE;
    ShowSetRows(rs);
  }
  rs.Close();
  db.Close();
  if (bFound) {
    UpdateData(FALSE);
    UpdateCutRowsEnabled();
  }
  return bFound;
}
