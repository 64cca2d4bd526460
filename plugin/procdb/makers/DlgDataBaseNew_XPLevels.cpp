// The browser's level check boxes, its search key and its two view modes.
#include "plugin/procdb/makers/BrowserTemplate.h"
#include "plugin/procdb/makers/DlgDataBaseNew_XP.h"
#include "plugin/procdb/makers/QytLevels.h"

namespace {
// Marks a level of the key that has no choice yet. The value lies beyond the 15 boxes a level can
// hold, so it never stands for a box.
constexpr BYTE kNoChoice = 255;
}  // namespace

// The level and the position come from where the id stands in kBrowserChoiceIds; a zero ends a row
// with fewer than 8 choices.
void CDlgDataBaseNew_XP::OnChoice(UINT nID) {
  if (nID == IDC_DBB_FACTORY_LIST) return OnFactoryList();
  if (nID == IDC_DBB_USER_LIST) return OnUserList();
  for (int level = 0; level < 4; ++level)
    for (int c = 0; c < 8 && kBrowserChoiceIds[level][c]; ++c)
      if (kBrowserChoiceIds[level][c] == static_cast<int>(nID)) return ChoiceClicked(level, c);
}

// Rebuilds the flags from the list m_bUserList names, so that member must be set first. A choice
// counts as present once a single record uses it, whatever the other levels hold.
void CDlgDataBaseNew_XP::MarkPresentChoices() {
  for (auto& level : m_abChoicePresent)
    for (BYTE& flag : level) flag = 0;
  const CQytRecordList& list = m_db.List(m_bUserList);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const tagQytRecord* r = list.GetNext(pos);
    for (int level = 0; level < m_nLevelCount && LevelByte(level) >= 0; ++level) {
      const BYTE b = r->m_byLevel[LevelByte(level)];
      // The row has 15 entries, so larger bytes are skipped: a byte of 3 at level 1 sets entry
      // [1][3], a byte of 255 sets nothing.
      if (b < 15) m_abChoicePresent[level][b] = 1;
    }
  }
  for (int level = 0; level < m_nLevelCount; ++level)
    for (int c = 0; c < m_anChoiceCount[level]; ++c) {
      CButton& box = m_btnChoice[level][c];
      if (!m_abChoicePresent[level][c]) {
        box.EnableWindow(FALSE);
      } else if (IsHobrek()) {
        box.EnableWindow(TRUE);
        if (box.GetCheck() == BST_CHECKED) box.SetCheck(BST_UNCHECKED);
      } else if (box.GetCheck() == BST_CHECKED) {
        box.SetCheck(BST_UNCHECKED);  // the standard layouts leave such a box disabled
      } else {
        box.EnableWindow(TRUE);
      }
    }
}

// The flags are set as well as the boxes, because CheckChoice skips unflagged boxes when it is not
// exclusive. MarkPresentChoices brings the list's own flags back on collapsing.
void CDlgDataBaseNew_XP::EnableAllChoices() {
  for (int level = 0; level < m_nLevelCount; ++level)
    for (int c = 0; c < m_anChoiceCount[level]; ++c) {
      m_abChoicePresent[level][c] = 1;
      m_btnChoice[level][c].SetCheck(BST_UNCHECKED);
      m_btnChoice[level][c].EnableWindow(TRUE);
    }
}

// Leaves choice as the one checked box among those it touches. Without exclusive, boxes whose flag
// is clear keep their state; a choice out of range, such as 255, changes nothing.
void CDlgDataBaseNew_XP::CheckChoice(int level, int choice, bool exclusive) {
  if (level < 0 || level >= 12 || level >= m_nLevelCount) return;
  const int count = m_anChoiceCount[level];
  if (count <= 0 || choice < 0 || choice >= count) return;
  for (int c = 0; c < count; ++c)
    if (exclusive || m_abChoicePresent[level][c]) m_btnChoice[level][c].SetCheck(c == choice ? BST_CHECKED : BST_UNCHECKED);
}

// Works on a complete key or not at all: one level without a choice leaves the boxes of every
// level as they are.
void CDlgDataBaseNew_XP::CheckKeyChoices(bool exclusive) {
  int missing = 0;
  if (!AllLevelsChosen(missing)) return;
  for (int level = 0; level < m_nLevelCount && LevelByte(level) >= 0; ++level)
    CheckChoice(level, m_recKey.m_byLevel[LevelByte(level)], exclusive);
}

// Writes missing only when it returns false, with the zero-based index of the first open level. A
// layout without level bytes counts as complete.
bool CDlgDataBaseNew_XP::AllLevelsChosen(int& missing) const {
  for (int level = 0; level < m_nLevelCount && LevelByte(level) >= 0; ++level)
    if (m_recKey.m_byLevel[LevelByte(level)] == kNoChoice) {
      missing = level;
      return false;
    }
  return true;
}

void CDlgDataBaseNew_XP::StoreChoice(int level, int choice) {
  Set_RecordLevel(m_recKey, level, static_cast<BYTE>(choice));
  if (level == CutLevel() && choice <= 6) {
    // Fetches what the user typed into the member arrays before the number of cuts changes.
    UpdateData(TRUE);
    SetCutCount(choice);
  } else {
    CheckChoice(level, choice, m_bExpanded);
  }
}

// Expanded, any combination may be clicked, and one without a match keeps the table so it can be
// added as a new record. Collapsed, the levels narrow the list from the top down.
void CDlgDataBaseNew_XP::ChoiceClicked(int level, int choice) {
  if (m_bExpanded) {
    StoreChoice(level, choice);
    if (tagQytRecord* first = FirstMatch()) {
      m_pCurRecord = first;
      ShowRecord(*first, true);
      SelectRecordItem(ShownTree(), first->m_dwProcessNo);
    }
    return;
  }
  if (!m_abChoicePresent[level][choice]) return;
  StoreChoice(level, choice);
  CQytRecordList matches;
  // The third argument is a number of levels, not an index: a click at level 1 passes 2, for
  // levels 0 and 1.
  const bool found = m_db.Filter_RecordsByLevels(matches, m_recKey, level + 1, m_bUserList);
  for (int below = level + 1; below < m_nLevelCount; ++below)
    for (int c = 0; c < m_anChoiceCount[below]; ++c)
      if (m_abChoicePresent[below][c]) {
        m_btnChoice[below][c].SetCheck(BST_UNCHECKED);
        m_btnChoice[below][c].EnableWindow(found);
      }
  if (!found) {
    for (int c = 0; c < m_anChoiceCount[level]; ++c)
      if (m_abChoicePresent[level][c]) m_btnChoice[level][c].SetCheck(BST_UNCHECKED);
    // Takes the choice back, so that AllLevelsChosen reports this level as open again.
    Set_RecordLevel(m_recKey, level, kNoChoice);
    ShowOk(false);
    return;
  }
  // For the cut-count level StoreChoice calls SetCutCount instead of CheckChoice, so the box is
  // checked here for both paths.
  CheckChoice(level, choice, false);
  tagQytRecord* first = matches.GetHead();
  ShowRecord(*first, false);
  m_pCurRecord = first;
  SelectRecordItem(ShownTree(), first->m_dwProcessNo);
  // Stored again last, so the key holds the clicked choice whatever ShowRecord and the tree's
  // selection handler did to it.
  Set_RecordLevel(m_recKey, level, static_cast<BYTE>(choice));
  ShowOk(true);
}

// The caller sets m_bUserList to the same list first, since MarkPresentChoices reads the member.
// Collapsed, OK stays hidden until a record matches the key.
void CDlgDataBaseNew_XP::ShowList(bool user) {
  m_treeUser.ShowWindow(user ? SW_SHOW : SW_HIDE);
  m_treeFactory.ShowWindow(user ? SW_HIDE : SW_SHOW);
  m_btnUserList.SetCheck(user ? BST_CHECKED : BST_UNCHECKED);
  m_btnFactoryList.SetCheck(user ? BST_UNCHECKED : BST_CHECKED);
  if (m_bExpanded) {
    ShowOk(true);
    return;
  }
  MarkPresentChoices();
  ShowOk(false);
  if (tagQytRecord* first = FirstMatch()) {
    m_pCurRecord = first;
    ShowRecord(*first, false);
    ShowOk(true);
  }
}

void CDlgDataBaseNew_XP::OnExpand() {
  if (m_variant == Variant::Other) return;
  if (!m_bExpanded) {
    m_bExpanded = 1;
    SetDlgItemText(IDC_DBB_EXPAND, "︽");
    EnableAllChoices();
    // The boxes are checked only while the table still equals the record; after an edit they stay
    // blank.
    if (m_pCurRecord && IsRecordEqualTable(*m_pCurRecord)) {
      CheckKeyChoices(true);
      ShownTree().SetFocus();
    }
    SizeWindow(kExpandedCx, kExpandedCy);
    ShowOk(true);
    return;
  }
  m_bExpanded = 0;
  SetDlgItemText(IDC_DBB_EXPAND, "︾");
  // The comparison below reads the member arrays, so the controls and combos are fetched first.
  UpdateData(TRUE);
  ReadCombos();
  MarkPresentChoices();
  if (m_pCurRecord && IsRecordEqualTable(*m_pCurRecord)) CheckKeyChoices(false);
  SizeWindow(kCollapsedCx, kCollapsedCy);
  ShowList(m_bUserList);
}
