// The browser's record trees, the switch between the factory and the user list, and adding,
// updating and deleting records behind the factory password.
#include "plugin/core/GlobalParam.h"
#include "plugin/procdb/makers/BrowserTemplate.h"
#include "plugin/procdb/makers/DlgDataBaseEditFactPass_Varsen.h"
#include "plugin/procdb/makers/DlgDataBaseNew_XP.h"

// Shows each record as a tree root with one child per cutting step, and keeps the trees, the
// database lists and m_pCurRecord in step while records change. Items carry the process number
// instead of a pointer, so a selection is looked up in the database before its record goes into
// the cut table. Adding, updating and deleting first pass CheckBeforeChange, then need a choice at
// every level of m_recKey, and act on the list m_bUserList names. They change records in memory;
// SaveDatabase is called here only after a password change.
bool CDlgDataBaseNew_XP::HasTreeItems() const {
  return IsHobrek() || IsStandard() || m_variant == Variant::Qzw || m_variant == Variant::Vank;
}

// Layouts without a case give an empty text; HasTreeItems keeps them from getting items at all.
CString CDlgDataBaseNew_XP::RecordText(const tagQytRecord& record) const {
  tagQytRecordCaptions c;
  CString text;
  const int no = static_cast<int>(record.m_dwProcessNo);
  switch (m_variant) {
    case Variant::Hobrek:
      g_pDatabaseInstruction_Hobrek->Get_RecordCaptions(record, c);
      // Format takes variable arguments, so strings must be passed as c_str() and the process
      // number as an int to fit %d.
      text.Format("工艺号:%3d--材料:%s--厚度:%smm--加工次数:%d--粗糙度:%s", no, c.m_strMaterial.c_str(),
                  c.m_strThickness.c_str(), c.m_nCuts, c.m_strRoughness.c_str());
      break;
    case Variant::Qzw:
      g_pDatabaseInstruction_Normal->Get_RecordCaptions_Qzw(record, c);
      text.Format("工艺号:%d--钼丝:%.3fmm--材料:%s--厚度:%smm--加工次数:%d--粗糙度:%s", no, c.m_doWireDiameter,
                  c.m_strMaterial.c_str(), c.m_strThickness.c_str(), c.m_nCuts, c.m_strRoughness.c_str());
      break;
    case Variant::Default:
    case Variant::Vank:
      if (IsStandard()) g_pDatabaseInstruction_Normal->Get_RecordCaptions_Default(record, c);
      else g_pDatabaseInstruction_Normal->Get_RecordCaptions_Vank(record, c);
      text.Format("工艺号:%d--钼丝:%.3fmm--加工液:%s--材料:%s--厚度:%smm--加工次数:%d--粗糙度:%s", no,
                  c.m_doWireDiameter, c.m_strFluid.c_str(), c.m_strMaterial.c_str(), c.m_strThickness.c_str(),
                  c.m_nCuts, c.m_strRoughness.c_str());
      break;
    default: break;
  }
  return text;
}

// k counts from 0 and the text from 1, so k = 0 reads 第1刀. Every layout but Hobrek goes through
// the normal description.
CString CDlgDataBaseNew_XP::StepText(int k, const tagQytStep& step) const {
  CString text;
  if (IsHobrek()) {
    tagHobrekStepValues v;
    g_pDatabaseInstruction_Hobrek->Get_StepValues(step, v);
    text.Format("第%d刀 - 余量:%.3f mm - 组号:%d - 脉宽%d - 脉间%d -- 电流%d - 丝速%d - 跟踪%d - 加工限速%.1f步每秒",
                k + 1, v.m_doOffset, static_cast<int>(v.m_dwGroupNo), static_cast<int>(v.m_dwPulseWidth),
                static_cast<int>(v.m_dwInterval), static_cast<int>(v.m_dwCurrent), static_cast<int>(v.m_dwWireSpeed),
                static_cast<int>(v.m_dwTracking), v.m_doLimitSpeed);
    return text;
  }
  tagNormalStepValues v;
  g_pDatabaseInstruction_Normal->Get_StepValues(step, v);
  // Only a voltage value of 1 reads as high; any other value reads as low.
  text.Format("第%d刀-脉宽%.2fus-脉间%d-分组脉宽%d-分组脉间%d-功放%d-丝速%d-%s-跟踪%d-加工限速%.1f步每秒", k + 1,
              v.m_doPulseWidthUs, v.m_nInterval, v.m_nGroupWidth, v.m_nGroupInterval, v.m_nPowerTubes,
              static_cast<int>(v.m_dwWireSpeed), v.m_dwVoltage == 1 ? "高电压" : "低电压",
              static_cast<int>(v.m_dwTracking), v.m_doLimitSpeed);
  return text;
}

// Appends without clearing, so the trees must be empty beforehand or records would be listed
// twice.
void CDlgDataBaseNew_XP::FillTrees() {
  if (!HasTreeItems()) return;
  for (bool user : {true, false}) {
    const CQytRecordList& list = m_db.List(user);
    for (POSITION pos = list.GetHeadPosition(); pos;)
      InsertRecordItem(user ? m_treeUser : m_treeFactory, *list.GetNext(pos), false);
  }
}

// Steps carry their record's process number, so selecting a step leads to the same record as
// selecting its root.
void CDlgDataBaseNew_XP::InsertStepItems(CTreeCtrl& tree, HTREEITEM root, const tagQytRecord& record, bool expand) {
  int k = 0;
  for (POSITION pos = record.m_lstSteps.GetHeadPosition(); pos; ++k)
    tree.SetItemData(tree.InsertItem(StepText(k, *record.m_lstSteps.GetNext(pos)), root, TVI_LAST),
                     record.m_dwProcessNo);
  if (expand) {
    tree.Expand(root, TVE_EXPAND);
    // Selecting can run the selection handler, which looks the number up in the database; the
    // record must already be in its list by then.
    tree.SelectItem(root);
  }
}

void CDlgDataBaseNew_XP::InsertRecordItem(CTreeCtrl& tree, const tagQytRecord& record, bool expand) {
  if (!HasTreeItems()) return;
  const HTREEITEM root = tree.InsertItem(RecordText(record), TVI_ROOT, TVI_LAST);
  tree.SetItemData(root, record.m_dwProcessNo);
  InsertStepItems(tree, root, record, expand);
}

// The children are rebuilt instead of edited, because the update may have changed the number of
// steps.
void CDlgDataBaseNew_XP::UpdateRecordItem(CTreeCtrl& tree, const tagQytRecord& record, bool expand) {
  const HTREEITEM root = FindRecordItem(tree, record.m_dwProcessNo);
  if (!root) {
    AfxMessageBox("数据库中没有搜索到需要更新的记录, 您可以添加一条新的记录!");
    return;
  }
  tree.SetItemText(root, RecordText(record));
  while (HTREEITEM child = tree.GetChildItem(root)) tree.DeleteItem(child);
  InsertStepItems(tree, root, record, expand);
}

// Walks the root items only. Steps hold the same number, so a search through them could return a
// child instead of the record's item.
HTREEITEM CDlgDataBaseNew_XP::FindRecordItem(CTreeCtrl& tree, DWORD processNo) {
  for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
    if (tree.GetItemData(h) == processNo) return h;
  return nullptr;
}

void CDlgDataBaseNew_XP::SelectRecordItem(CTreeCtrl& tree, DWORD processNo) {
  if (HTREEITEM h = FindRecordItem(tree, processNo)) {
    tree.SelectItem(h);
    tree.SetFocus();
  }
}

// The tree that reports the change decides the current list. A number not found there leaves
// m_pCurRecord and the record shown as they were.
void CDlgDataBaseNew_XP::TreeSelectionChanged(CTreeCtrl& tree, bool user) {
  m_bUserList = user;
  const HTREEITEM h = tree.GetSelectedItem();
  if (!h) return;
  tagQytRecord* record = nullptr;
  if (m_db.Find_RecordById(record, static_cast<DWORD>(tree.GetItemData(h)), user) && record) {
    ShowRecord(*record, true);
    m_pCurRecord = record;
  }
  UpdateData(FALSE);
}

void CDlgDataBaseNew_XP::OnSelchangedFactoryTree(NMHDR*, LRESULT* pResult) {
  TreeSelectionChanged(m_treeFactory, false);
  *pResult = 0;
}

void CDlgDataBaseNew_XP::OnSelchangedUserTree(NMHDR*, LRESULT* pResult) {
  TreeSelectionChanged(m_treeUser, true);
  *pResult = 0;
}

void CDlgDataBaseNew_XP::OnFactoryList() {
  if (m_variant == Variant::Other) return;
  if (!m_bUserList) {
    // The click may have cleared the box of the list already shown, so its check is put back.
    m_btnFactoryList.SetCheck(BST_CHECKED);
    return;
  }
  m_bUserList = 0;
  m_pCurRecord = nullptr;  // the record shown belongs to the other list
  ShowList(false);
}

void CDlgDataBaseNew_XP::OnUserList() {
  if (m_variant == Variant::Other) return;
  if (m_bUserList) {
    m_btnUserList.SetCheck(BST_CHECKED);
    return;
  }
  m_bUserList = 1;
  m_pCurRecord = nullptr;
  ShowList(true);
}

// Only a confirmed password returns true, and the flag set for it in g_pGlobalParam outlives this
// call.
bool CDlgDataBaseNew_XP::PasswordCheck(bool factory) {
  switch (Ask_QytPassword(m_db, factory, this)) {
    case QytPasswordAnswer::Confirmed:
      (factory ? g_pGlobalParam->m_bFactPassOK : g_pGlobalParam->m_bUserPassOK) = 1;
      return true;
    case QytPasswordAnswer::Changed:
      SaveDatabase();
      return false;  // the user gives the command again with the new password
    case QytPasswordAnswer::Cancelled: break;
  }
  return false;
}

// The user list asks for no password. With validate, controls, then combos are read before
// ValidateTable checks the values; deleting skips this because it goes by the key alone.
bool CDlgDataBaseNew_XP::CheckBeforeChange(bool validate) {
  if (m_variant == Variant::Other) return false;
  // The password is asked for only while the factory flag is clear, so one confirmation serves
  // later changes too.
  if (!m_bUserList && !g_pGlobalParam->m_bFactPassOK && !PasswordCheck(true)) return false;
  if (validate) {
    if (!UpdateData(TRUE)) return false;
    ReadCombos();
    if (!ValidateTable()) return false;
  }
  return true;
}

namespace {
void ReportMissingLevel(int level) {
  CString text;
  text.Format("请选择第 %d 组条件!", level + 1);
  AfxMessageBox(text);
}
}  // namespace

void CDlgDataBaseNew_XP::OnAdd() {
  if (!CheckBeforeChange(true)) return;
  int missing = 0;
  if (!AllLevelsChosen(missing)) return ReportMissingLevel(missing);
  // A record that already matches is made current instead of being added a second time.
  if (tagQytRecord* first = FirstMatch()) {
    CString text;
    text.Format("此加工参数已经存在, 无需重新添加! \r重复的加工参数:工艺号%d", static_cast<int>(first->m_dwProcessNo));
    AfxMessageBox(text);
    m_pCurRecord = first;
    ShownTree().SetFocus();
    return;
  }
  ReadCombos();
  tagQytRecord* record = new tagQytRecord;
  StoreTableIn(*record);
  // Copied after the table is stored, so the key's value stands in any field that both write.
  record->Copy_Head(m_recKey);
  DWORD processNo = 1;
  m_db.Get_NextFreeId(processNo, m_bUserList);
  record->m_dwProcessNo = processNo;
  // The list holds this pointer from here on, so it must not be deleted here. Adding comes before
  // the tree item, whose selection looks the record up.
  m_db.Add_Record(record, m_bUserList);
  InsertRecordItem(ShownTree(), *record, true);
  UpdateData(FALSE);
  m_pCurRecord = record;
  SelectRecordItem(ShownTree(), processNo);
}

void CDlgDataBaseNew_XP::OnUpdateRecord() {
  if (!CheckBeforeChange(true)) return;
  int missing = 0;
  if (!AllLevelsChosen(missing)) return ReportMissingLevel(missing);
  // No record is current after a switch to a list without a match, or after the last record was
  // deleted.
  if (!m_pCurRecord) {
    AfxMessageBox("请选择数据库中的记录!");
    ShownTree().SetFocus();
    return;
  }
  ReadCombos();
  // A reference, so the record is changed in place and its list entry stays the same.
  tagQytRecord& record = *m_pCurRecord;
  StoreTableIn(record);
  record.Copy_Head(m_recKey);
  UpdateRecordItem(ShownTree(), record, true);
  UpdateData(FALSE);
  SelectRecordItem(ShownTree(), record.m_dwProcessNo);
}

// Deletes the record that matches the key's choices, which need not be the one selected in the
// tree.
void CDlgDataBaseNew_XP::OnDelete() {
  if (!CheckBeforeChange(false)) return;
  if (m_db.Is_ListEmpty(m_bUserList)) {
    AfxMessageBox(m_bUserList ? "用户数据库中已经没有加工参数了!" : "工厂数据库中已经没有加工参数了!");
    return;
  }
  int missing = 0;
  if (!AllLevelsChosen(missing)) return ReportMissingLevel(missing);
  DWORD processNo = 0;
  tagQytRecord* next = nullptr;
  tagQytRecord* removed = nullptr;
  if (!m_db.Remove_MatchingRecord(m_recKey, m_bUserList, processNo, next, removed)) {
    AfxMessageBox("数据库中没有查询到符合要求的加工参数!");
    ShownTree().SetFocus();
    return;
  }
  // The record is out of the list: nothing may point at it any more.
  m_pCurRecord = nullptr;
  // Deleting the item can move the selection and run its handler. That finds only records still in
  // the list, so the removed one cannot become current again.
  if (HTREEITEM item = FindRecordItem(ShownTree(), processNo)) ShownTree().DeleteItem(item);
  delete removed;
  tagQytRecord* current = next;
  // Without a following record the last one left is taken: if 1 and 2 remain after 3 is removed, 2
  // becomes current. An emptied list leaves null.
  if (!current) m_db.Get_LastRecord(current, m_bUserList);
  m_pCurRecord = current;
  if (current) {
    // The key moves on to the new current record, so a repeated delete starts from that record's
    // choices.
    m_recKey.Copy_Head(*current);
    ShowRecord(*current, true);
    SelectRecordItem(ShownTree(), current->m_dwProcessNo);
  }
  UpdateData(FALSE);
}
