// The database side of the skin-17 expert database: the two trees over the .qyt lists, loading a
// record into the rows, Add, Update, Delete, Query and the per-list passwords.
#include <cstring>
#include <ctime>

#include "platform/win/win32.h"
#include "common/core/NumberNarrowing.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/procdb/makers/DlgDataBaseEditFactPass_Varsen.h"
#include "plugin/procdb/makers/DlgDataBaseEdit_Varsen.h"
#include "plugin/procdb/makers/DlgDataBaseQuery_Varsen.h"
#include "plugin/procdb/makers/ExpertLists.h"
#include "plugin/procdb/makers/HFWord.h"
#include "plugin/procdb/makers/VarsenTemplates.h"

namespace {
// Varsen_RecordSummary passes the same arguments to this text and the next one, so both must keep
// the same placeholders in the same order. They differ only in the words for an inner or an outer
// contour.
constexpr const char* kSummaryInner =
    "工艺号:%s- 加工次数%d- 切割材料:%s- 工件厚度:%s- 钼丝补偿%.3fmm- 效率%.1f- 光洁度%.1f-- 内孔-- %4d-%02d-%02d "
    "%02d:%02d:%02d";
constexpr const char* kSummaryOuter =
    "工艺号:%s- 加工次数%d- 切割材料:%s- 工件厚度:%s- 钼丝补偿%.3fmm- 效率%.1f- 光洁度%.1f-- 外形-- %4d-%02d-%02d "
    "%02d:%02d:%02d";
// Everything chosen from a list arrives here as text; only the step number, allowance, tracking
// and speed limit are formatted as numbers.
constexpr const char* kStepLine =
    "第%d刀- 余量%.3fmm- 脉宽%sus- 脉间%s- 峰值电流%s- %s- 间隙电压%s- 钼丝张力%s- 丝速%s- 跟踪%d- 限速%.3f步每秒";
constexpr int kMaxProcessNo = 3000;

// Record head bytes the editor uses.
constexpr int kLevelMaterial = 2, kLevelThickness = 3, kLevelInner = 6;

// Stamps the record with local time. The C library counts years from 1900 and months from 0, so
// tm_year 100 and tm_mon 0 become year 2000, month 1.
void DateNow(tagQytRecord& record) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  record.Set_Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}
}  // namespace

CString Varsen_RecordSummary(const tagQytRecord& record) {
  CString label, material, thickness;
  const int steps = static_cast<int>(DWORD{record.m_dwStepCount});
  Format_ProcessLabel(label, steps, record.m_byLevel[kLevelMaterial], record.m_byLevel[kLevelThickness],
                      static_cast<int>(DWORD{record.m_dwProcessNo}));
  GetText_Material(material, record.m_byLevel[kLevelMaterial]);
  GetText_ThicknessClass(thickness, record.m_byLevel[kLevelThickness]);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  record.Get_Date(y, mo, d, h, mi, s);
  CString text;
  // Format takes its arguments unchecked, so each must have exactly the type its placeholder
  // expects: strings are cast to LPCTSTR, and multiplying by 0.001 makes a double of the stored
  // thousandths. A stored compensation of 80 shows as 0.080mm.
  text.Format(record.m_byLevel[kLevelInner] ? kSummaryInner : kSummaryOuter, (LPCTSTR)label, steps,
              (LPCTSTR)material, (LPCTSTR)thickness, DWORD{record.m_dwCompensation} * 0.001,
              DWORD{record.m_dwEfficiency} * 0.001, DWORD{record.m_dwRoughness} * 0.001, y, mo, d, h, mi, s);
  return text;
}

CString Varsen_StepLine(int i, const tagQytStep& step) {
  int thickness = 0, pulse = 0, interval = 0, peak = 0, servo = 0, gap = 0, tension = 0, material = 0;
  // Thickness and material come out of the words too but are not shown here; the summary line
  // above the steps gives them from the record head.
  Unpack_HFWord(thickness, pulse, interval, peak, servo, gap, tension, material, step.m_dwCode1, step.m_dwCode2);
  CString tPulse, tInterval, tPeak, tServo, tGap, tTension, tWire;
  GetText_PulseWidth(tPulse, pulse);
  GetText_Interval(tInterval, interval);
  GetText_PeakCurrent(tPeak, peak);
  GetText_Servo(tServo, servo);
  GetText_GapVoltage(tGap, gap);
  GetText_WireTension(tTension, tension);
  GetText_WireSpeed(tWire, static_cast<int>(DWORD{step.m_dwWireSpeed}));
  CString text;
  text.Format(kStepLine, i + 1, double{step.m_doOffset}, (LPCTSTR)tPulse, (LPCTSTR)tInterval, (LPCTSTR)tPeak,
              (LPCTSTR)tServo, (LPCTSTR)tGap, (LPCTSTR)tTension, (LPCTSTR)tWire,
              static_cast<int>(DWORD{step.m_dwTracking}), double{step.m_doLimitSpeed});
  return text;
}

// The file is read once. One that exists but could not be read is kept from being written over:
// its records would be lost.
void CDlgDataBaseEdit_Varsen_New::LoadDatabase() {
  const QytLoadResult result = m_db.Load_File(m_strDatabaseFile);
  m_bFileProtected = FALSE;
  if (result == QytLoadResult::Loaded) return;
  const bool exists = GetFileAttributes(m_strDatabaseFile.c_str()) != INVALID_FILE_ATTRIBUTES;
  // No file yet is the normal first start: the lists stay empty and a later save may create the
  // file.
  if (result == QytLoadResult::NotOpened && !exists) return;
  // Any other outcome blocks SaveDatabase until the dialog is opened anew. The rows and trees can
  // still be edited, which is why the user is told now.
  m_bFileProtected = TRUE;
  CString msg = m_db.Get_LoadMessage();
  if (msg.IsEmpty()) msg.Format("无法读取数据库文件 %s, 本次修改不会保存!", m_strDatabaseFile.c_str());
  AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CDlgDataBaseEdit_Varsen_New::SaveDatabase() {
  // Gives no message, since LoadDatabase has already shown one when it set the flag.
  if (m_bFileProtected) return FALSE;
  return m_db.Save_File(m_strDatabaseFile);
}

void CDlgDataBaseEdit_Varsen_New::InsertSteps(CTreeCtrl& tree, HTREEITEM hRoot, const tagQytRecord& record) {
  int i = 0;
  for (POSITION pos = record.m_lstSteps.GetHeadPosition(); pos; ++i) {
    const tagQytStep* step = record.m_lstSteps.GetNext(pos);
    HTREEITEM h = tree.InsertItem(Varsen_StepLine(i, *step), hRoot, TVI_LAST);
    // Each step carries the process number of its record, so selecting a step loads the whole
    // record just as selecting its root item does.
    tree.SetItemData(h, static_cast<DWORD_PTR>(DWORD{record.m_dwProcessNo}));
  }
}

// Items keep the process number and no pointer, so a tree item can't point to a record that has
// since been deleted. The handlers look the record up again by number.
HTREEITEM CDlgDataBaseEdit_Varsen_New::InsertRecord(CTreeCtrl& tree, const tagQytRecord& record, BOOL bExpand) {
  HTREEITEM hRoot = tree.InsertItem(Varsen_RecordSummary(record), TVI_ROOT, TVI_LAST);
  tree.SetItemData(hRoot, static_cast<DWORD_PTR>(DWORD{record.m_dwProcessNo}));
  InsertSteps(tree, hRoot, record);
  if (bExpand) {
    tree.Expand(hRoot, TVE_EXPAND);
    // Selecting makes the tree notify the dialog, so OnTreeSelection runs from inside this call.
    // OnBtnAdd chooses its order of steps with that in mind.
    tree.SelectItem(hRoot);
  }
  return hRoot;
}

void CDlgDataBaseEdit_Varsen_New::FillTrees() {
  for (int nFactory = 1; nFactory >= 0; --nFactory) {
    // List takes TRUE for the user list, the opposite sense of nFactory, hence the comparison with
    // 0. The trees are not cleared here, so a second call would show every record twice.
    const CQytRecordList& list = m_db.List(nFactory == 0);
    for (POSITION pos = list.GetHeadPosition(); pos;) InsertRecord(TreeOf(nFactory), *list.GetNext(pos), FALSE);
  }
}

// Looks only at the top level, because the steps carry the same number as their root. It can give
// null for a record that is in the database: after a query the tree holds just the records found.
HTREEITEM CDlgDataBaseEdit_Varsen_New::FindRootItem(CTreeCtrl& tree, DWORD processNo) {
  for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
    if (static_cast<DWORD>(tree.GetItemData(h)) == processNo) return h;
  return nullptr;
}

// Sets the members, the lists and the row states, but not the text fields; the caller has to
// follow with UpdateData(FALSE).
void CDlgDataBaseEdit_Varsen_New::LoadRecord(const tagQytRecord& record) {
  m_nProcessNo = static_cast<int>(DWORD{record.m_dwProcessNo});
  m_nIsNeiKong = record.m_byLevel[kLevelInner] ? 1 : 0;
  m_doCompensation = DWORD{record.m_dwCompensation} * 0.001;
  m_doRoughness = DWORD{record.m_dwRoughness} * 0.001;
  m_doEfficiency = DWORD{record.m_dwEfficiency} * 0.001;
  const int steps = static_cast<int>(DWORD{record.m_dwStepCount});
  // The dialog has seven rows: a record with 9 steps loads its first 7. With fewer steps, the rows
  // after the last one keep their earlier values and are switched off.
  m_nCutCount = steps > 7 ? 7 : steps;
  int i = 0;
  for (POSITION pos = record.m_lstSteps.GetHeadPosition(); pos && i < 7; ++i) {
    const tagQytStep* step = record.m_lstSteps.GetNext(pos);
    int thickness = 0, material = 0;
    Unpack_HFWord(thickness, m_nPulseWidth[i], m_nInterval[i], m_nPeakCurrent[i], m_nServo[i], m_nGapVoltage[i],
                  m_nTension[i], material, step->m_dwCode1, step->m_dwCode2);
    // All rows share one class, and the first step decides it, as the first cut does in CutToRow.
    if (i == 0) m_nThicknessClass = thickness;
    m_nMaterial = material;
    m_doAllowance[i] = step->m_doOffset;
    m_nWireSpeed[i] = static_cast<int>(DWORD{step->m_dwWireSpeed});
    m_nTracking[i] = static_cast<int>(DWORD{step->m_dwTracking});
    m_doLimitSpeed[i] = step->m_doLimitSpeed;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  record.Get_Date(y, mo, d, h, mi, s);
  const INT stamp[6] = {y, mo, d, h, mi, s};
  for (int k = 0; k < 7; ++k) {
    // The record may have another thickness class, so the lists are rebuilt before SetAllLists
    // selects in them.
    FillRowLists(k);
    // The record's date goes into all seven cuts. RowToCut doesn't touch m_nTime, so the stamp is
    // still there when the opener takes the cuts back.
    std::memcpy(m_aCutParam[k].m_nTime, stamp, sizeof stamp);
  }
  SetAllLists();
  Enable_CutRows(m_nCutCount);
}

void CDlgDataBaseEdit_Varsen_New::RowsToRecord(tagQytRecord& record) {
  // Update passes a record that is already filled, so it's emptied before the steps are added. The
  // date is not set here; both callers run DateNow afterwards.
  record.Reset_Record();
  record.m_dwProcessNo = static_cast<DWORD>(m_nProcessNo);
  record.m_byLevel[kLevelInner] = static_cast<BYTE>(m_nIsNeiKong);
  // These three values are kept as whole thousandths, so 0.05 is stored as 50. LoadRecord and the
  // summary multiply by 0.001 to get them back.
  record.m_dwCompensation = NarrowToInteger<DWORD>(m_doCompensation * 1000);
  record.m_dwRoughness = NarrowToInteger<DWORD>(m_doRoughness * 1000);
  record.m_dwEfficiency = NarrowToInteger<DWORD>(m_doEfficiency * 1000);
  int thickness = m_nThicknessClass, material = m_nMaterial;
  GetCombo_Selection(thickness, m_cbThickness);
  GetCombo_Selection(material, m_cbMaterial);
  record.m_byLevel[kLevelThickness] = static_cast<BYTE>(thickness);
  record.m_byLevel[kLevelMaterial] = static_cast<BYTE>(material);
  const int n = m_nCutCount < 7 ? m_nCutCount : 7;
  for (int i = 0; i < n; ++i) {
    tagQytStep step;
    DWORD w1 = 0, w2 = 0;
    RowCodes(i, w1, w2);
    step.m_dwCode1 = w1;
    step.m_dwCode2 = w2;
    int wire = m_nWireSpeed[i];
    GetCombo_Selection(wire, m_cbWireSpeed[i]);
    step.m_doOffset = m_doAllowance[i];
    step.m_dwWireSpeed = static_cast<DWORD>(wire);
    step.m_dwTracking = static_cast<DWORD>(m_nTracking[i]);
    step.m_doLimitSpeed = m_doLimitSpeed[i];
    record.Add_Step(step);
  }
  record.m_dwStepCount = static_cast<DWORD>(n);
}

BOOL CDlgDataBaseEdit_Varsen_New::AskPassword(BOOL bFactory) {
  switch (Ask_QytPassword(m_db, bFactory != FALSE, this)) {
    case QytPasswordAnswer::Confirmed: return TRUE;
    case QytPasswordAnswer::Changed:
      // The new password lives in m_db, so it's written at once and is kept even if the dialog is
      // then cancelled. The save covers the whole database, including records added or changed so
      // far.
      SaveDatabase();
      return FALSE;  // the user presses the button again with the new password
    case QytPasswordAnswer::Cancelled: break;
  }
  return FALSE;
}

BOOL CDlgDataBaseEdit_Varsen_New::CheckListRights() {
  // A reference, so that the assignment after a confirmed password sets the flag of the same list.
  // The flags are in the global settings and outlive the dialog, so the next opening doesn't ask
  // again.
  int& flag = IsUser() ? g_pGlobalParam->m_bUserPassOK : g_pGlobalParam->m_bFactPassOK;
  if (flag) return TRUE;
  if (!AskPassword(!IsUser())) return FALSE;
  flag = 1;
  return TRUE;
}

void CDlgDataBaseEdit_Varsen_New::OnBtnAdd() {
  // The rights come first, so without the password nothing is read from the fields.
  if (!CheckListRights() || !UpdateData(TRUE)) return;
  if (m_nProcessNo < 1 || m_nProcessNo > kMaxProcessNo) {
    AfxMessageBox(g_pLangStrings->m_strRangeProcessNo, MB_OK);
    return;
  }
  if (m_doCompensation < 0.05 || m_doCompensation > 0.15) {
    AfxMessageBox(g_pLangStrings->m_strRangeWireOffset, MB_OK);
    return;
  }
  if (!Validate_Rows()) return;
  // Allocated only after all checks on the input have passed. From here on, a return before
  // Add_Record must delete it.
  tagQytRecord* record = new tagQytRecord;
  RowsToRecord(*record);
  DateNow(*record);
  // Only the active list is searched: the same number may stand once in the factory list and once
  // in the user list. A number in use is not refused; the record gets the next free one instead,
  // unless that has reached the maximum.
  if (CQytDatabase::Is_IdUsed(static_cast<DWORD>(m_nProcessNo), m_db.List(IsUser()))) {
    DWORD free = 0;
    m_db.Get_NextFreeId(free, IsUser());
    if (free >= static_cast<DWORD>(kMaxProcessNo)) {
      AfxMessageBox(g_pLangStrings->m_strNoRecordToUpdate, MB_OK);
      delete record;
      return;
    }
    record->m_dwProcessNo = free;
  }
  // Shown first, then listed: selecting the new item finds no record yet, so the rows and the
  // typed number stay as they are.
  InsertRecord(TreeOf(m_nActiveDb), *record, TRUE);
  m_db.Add_Record(record, IsUser());
}

void CDlgDataBaseEdit_Varsen_New::OnBtnUpdate() {
  if (!CheckListRights() || !UpdateData(TRUE) || !Validate_Rows()) return;
  tagQytRecord* record = nullptr;
  CTreeCtrl& tree = TreeOf(m_nActiveDb);
  HTREEITEM hRoot = FindRootItem(tree, static_cast<DWORD>(m_nProcessNo));
  // Update needs both the stored record and its tree item, so a record hidden by a query can't be
  // updated.
  if (!m_db.Find_RecordById(record, static_cast<DWORD>(m_nProcessNo), IsUser()) || !record || !hRoot) {
    AfxMessageBox(g_pLangStrings->m_strNoRecordToUpdate2, MB_OK);
    return;
  }
  // The record is rewritten in place and keeps its number, so its place in the list and its root
  // item remain valid.
  RowsToRecord(*record);
  DateNow(*record);
  tree.SetItemText(hRoot, Varsen_RecordSummary(*record));
  while (HTREEITEM hChild = tree.GetChildItem(hRoot)) tree.DeleteItem(hChild);
  // The step count may have changed, so all step items are removed and built again instead of
  // being edited one by one.
  InsertSteps(tree, hRoot, *record);
  tree.Expand(hRoot, TVE_EXPAND);
  tree.SelectItem(hRoot);
}

void CDlgDataBaseEdit_Varsen_New::OnBtnDelete() {
  if (!CheckListRights() || !UpdateData(TRUE)) return;
  tagQytRecord* next = nullptr;
  if (!m_db.Delete_RecordById(static_cast<DWORD>(m_nProcessNo), next, IsUser())) {
    AfxMessageBox(IsUser() ? g_pLangStrings->m_strUserDbEmpty : g_pLangStrings->m_strFactoryDbEmpty, MB_OK);
    return;
  }
  CTreeCtrl& tree = TreeOf(m_nActiveDb);
  HTREEITEM hRoot = FindRootItem(tree, static_cast<DWORD>(m_nProcessNo));
  if (!hRoot) {
    AfxMessageBox(g_pLangStrings->m_strNoRecordToUpdate2, MB_OK);
    return;
  }
  tree.DeleteItem(hRoot);
  // No following record means the last one was deleted, so the new last record is selected. If
  // there is none either, the list is empty and nothing is left to select.
  if (!next) m_db.Get_LastRecord(next, IsUser());
  if (!next) return;
  // The selection loads that record into the rows by way of OnTreeSelection.
  if (HTREEITEM h = FindRootItem(tree, DWORD{next->m_dwProcessNo})) tree.SelectItem(h);
  tree.Invalidate();
}

void CDlgDataBaseEdit_Varsen_New::OnBtnQuery() {
  CDlgDataBaseQuery_Varsen dlg(IDD_DB_QUERY_VARSEN, this);
  dlg.m_nDbType = m_nActiveDb;
  if (dlg.DoModal() != IDOK) return;
  CQytRecordList found;
  // Without a result the tree keeps what it shows.
  if (!m_db.Query_Records(found, dlg.Get_Query(), IsUser())) return;
  CTreeCtrl& tree = TreeOf(m_nActiveDb);
  // Only the view shrinks to the records found; the database is untouched. Nothing in this dialog
  // fills the full tree again except opening it anew or a query that matches more.
  tree.DeleteAllItems();
  for (POSITION pos = found.GetHeadPosition(); pos;) InsertRecord(tree, *found.GetNext(pos), FALSE);
}

void CDlgDataBaseEdit_Varsen_New::OnSelchangeTab(NMHDR*, LRESULT* pResult) {
  // Picks up what the user has typed, because UpdateData(FALSE) below writes all members back to
  // the fields. It also reads the list's radio buttons, so m_nActiveDb has to be set after it.
  UpdateData(TRUE);
  const int page = m_tab.GetCurSel();
  m_treeFactory.ShowWindow(page == 0 ? SW_SHOW : SW_HIDE);
  m_treeUser.ShowWindow(page == 0 ? SW_HIDE : SW_SHOW);
  // Page 0 is the factory list, stored as 1, and page 1 the user list, stored as 0. m_nLoadedDb
  // stays, since the rows still hold the record they were loaded with.
  m_nActiveDb = page == 0 ? 1 : 0;
  m_tab.Invalidate();
  UpdateData(FALSE);
  *pResult = 0;
}

void CDlgDataBaseEdit_Varsen_New::OnTreeSelection(int nFactory) {
  CTreeCtrl& tree = TreeOf(nFactory);
  HTREEITEM h = tree.GetSelectedItem();
  if (!h) return;
  const DWORD no = static_cast<DWORD>(tree.GetItemData(h));
  m_nActiveDb = nFactory;
  // Selecting the record that is already in the rows must not reload it and lose edits. The list
  // is compared as well, since number 5 of the factory list and number 5 of the user list are
  // different records.
  if (m_nLoadedDb == nFactory && no == static_cast<DWORD>(m_nProcessNo)) return;
  m_nLoadedDb = nFactory;
  tagQytRecord* record = nullptr;
  if (!m_db.Find_RecordById(record, no, nFactory == 0) || !record) return;
  LoadRecord(*record);
  UpdateData(FALSE);
}

void CDlgDataBaseEdit_Varsen_New::OnSelchangedFactoryTree(NMHDR*, LRESULT* pResult) {
  OnTreeSelection(1);
  *pResult = 0;
}

void CDlgDataBaseEdit_Varsen_New::OnSelchangedUserTree(NMHDR*, LRESULT* pResult) {
  OnTreeSelection(0);
  *pResult = 0;
}
