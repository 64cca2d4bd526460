// The window model: message maps, notifications of the controls, timers, the message loop.
#include <gtest/gtest.h>

#include <vector>
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/TestDriver.h"

namespace {

// A parent window that records the notifications it receives.
class CRecorder : public CWnd {
 public:
  std::vector<std::pair<UINT, UINT>> commands;  // (id, code)
  std::vector<std::pair<UINT, UINT>> notifies;  // (id, code)
  // The row of each LVN_ITEMCHANGED in order of arrival, so a row appears once for each change of
  // its state.
  std::vector<int> changedItems;
  // Non-zero makes OnNotify refuse a tree's change of selection.
  int vetoTreeChange = 0;
  int ticks = 0;
  int pretranslated = 0;
  std::vector<UINT> chars;
  int rangeId = 0;

  // A popup without a parent, so that it can stand alone as the owner of the controls under test.
  BOOL Make() { return CreateEx(0, nullptr, "recorder", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word is the control's id and the high word its notification code. Recording comes
    // before the base call, which then dispatches through the message map and so reaches OnRange.
    commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    return CWnd::OnCommand(wParam, lParam);
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    NMHDR* h = reinterpret_cast<NMHDR*>(lParam);
    notifies.push_back({(UINT)h->idFrom, h->code});
    if (h->code == LVN_ITEMCHANGED) changedItems.push_back(reinterpret_cast<NMLISTVIEW*>(lParam)->iItem);
    // The TRUE in *pResult refuses the change, and the returned TRUE marks the notification as
    // handled so that the base class does not see it. It has been recorded by then, so a refused
    // change still shows in notifies.
    if (h->code == TVN_SELCHANGING && vetoTreeChange) { *pResult = TRUE; return TRUE; }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // Returning TRUE swallows the key before it is translated or dispatched, so F2 yields no
    // character.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F2) { ++pretranslated; return TRUE; }
    return FALSE;
  }
  afx_msg void OnTimer(UINT_PTR) { ++ticks; }
  afx_msg void OnChar(UINT nChar, UINT, UINT) { chars.push_back(nChar); }
  afx_msg void OnRange(UINT nID) { rangeId = (int)nID; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecorder, CWnd)
  ON_WM_TIMER()
  ON_WM_CHAR()
  ON_CONTROL_RANGE(BN_CLICKED, 500, 509, OnRange)
END_MESSAGE_MAP()

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(parent.Make()); }
  // Gathers the codes one control sent. All WM_COMMAND codes come before the WM_NOTIFY ones, so
  // the order is the order of arrival only within one of the two kinds.
  std::vector<UINT> Codes(UINT id) const {
    std::vector<UINT> out;
    for (auto& c : parent.commands)
      if (c.first == id) out.push_back(c.second);
    for (auto& n : parent.notifies)
      if (n.first == id) out.push_back(n.second);
    return out;
  }
  // Declared ahead of the parent so that it is constructed first and destroyed last, and the
  // window has a driver for its whole life.
  kes::ui::TestDriver driver;
  CRecorder parent;
};

TEST_F(WindowTest, TimerOnTheDriversClockFiresOncePerPeriod) {
  parent.SetTimer(7, 100, nullptr);
  // A period of 100 ms fits ten times into 1000. At 1050 the eleventh is not yet due; at 1100 it
  // is.
  kes::ui::AdvanceClock(1000);
  EXPECT_EQ(10, parent.ticks);
  kes::ui::AdvanceClock(50);
  EXPECT_EQ(10, parent.ticks);
  kes::ui::AdvanceClock(50);
  EXPECT_EQ(11, parent.ticks);
  parent.KillTimer(7);
  kes::ui::AdvanceClock(1000);
  EXPECT_EQ(11, parent.ticks);
}

TEST_F(WindowTest, EditNotifiesOnChangedTextOnlyAndMultiLineNever) {
  CEdit single, multi;
  ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 50, 20), &parent, 10));
  ASSERT_TRUE(multi.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 30, 50, 80), &parent, 11));
  single.SetWindowText("a");
  // The same text again sends nothing, so three calls give only two pairs of EN_UPDATE and
  // EN_CHANGE.
  single.SetWindowText("a");
  single.SetWindowText("");
  multi.SetWindowText("x\ny");
  std::vector<UINT> expect = {EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE};
  EXPECT_EQ(expect, Codes(10));
  EXPECT_TRUE(Codes(11).empty());
  EXPECT_EQ(2, multi.GetLineCount());
}

TEST_F(WindowTest, ButtonsSetCheckSilentlyAndClickLikeAUser) {
  CButton check, r1, r2, r3, other;
  ASSERT_TRUE(check.Create("c", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 50, 20), &parent, 20));
  // WS_GROUP opens a group that runs to the next control with that style. So 21 to 23 form one
  // group and 24 starts another.
  ASSERT_TRUE(r1.Create("1", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(), &parent, 21));
  ASSERT_TRUE(r2.Create("2", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(), &parent, 22));
  ASSERT_TRUE(r3.Create("3", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(), &parent, 23));
  ASSERT_TRUE(other.Create("4", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(), &parent, 24));
  check.SetCheck(BST_CHECKED);
  r1.SetCheck(BST_CHECKED);
  other.SetCheck(BST_CHECKED);
  // Setting a check from the program does not notify the parent; only the clicks below do.
  EXPECT_TRUE(parent.commands.empty());
  std::string why;
  EXPECT_TRUE(kes::ui::UserClick(check.m_hWnd, &why));
  // The box was checked by SetCheck, so the automatic toggle clears it.
  EXPECT_EQ(BST_UNCHECKED, check.GetCheck());
  EXPECT_TRUE(kes::ui::UserClick(r3.m_hWnd, &why));
  // Choosing r3 clears r1, the other button of the group that was set, without a BN_CLICKED from
  // r1.
  EXPECT_EQ(BST_UNCHECKED, r1.GetCheck());
  EXPECT_EQ(BST_CHECKED, r3.GetCheck());
  EXPECT_EQ(BST_CHECKED, other.GetCheck());  // another group
  EXPECT_EQ(std::vector<UINT>{BN_CLICKED}, Codes(20));
  EXPECT_EQ(std::vector<UINT>{BN_CLICKED}, Codes(23));
  EXPECT_EQ(23, parent.GetCheckedRadioButton(21, 23));
  parent.CheckRadioButton(21, 23, 22);
  EXPECT_EQ(22, parent.GetCheckedRadioButton(21, 23));
  EXPECT_FALSE(kes::ui::UserSetCheck(r3.m_hWnd, false, &why));  // a user cannot clear a radio
  check.EnableWindow(FALSE);
  // The click is refused, and the reason comes back in the string.
  EXPECT_FALSE(kes::ui::UserClick(check.m_hWnd, &why));
  EXPECT_NE(std::string::npos, why.find("disabled"));
}

TEST_F(WindowTest, CommandRangeReachesItsHandlerWithTheId) {
  CButton b;
  ASSERT_TRUE(b.Create("b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(), &parent, 505));
  kes::ui::UserClick(b.m_hWnd, nullptr);
  EXPECT_EQ(505, parent.rangeId);
}

TEST_F(WindowTest, ComboBoxSelectionAndSearch) {
  CComboBox sorted, plain;
  ASSERT_TRUE(sorted.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 80, 100), &parent, 30));
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 80, 100), &parent, 31));
  EXPECT_EQ(0, sorted.AddString("beta"));
  // The sort ignores case. Alpha goes in front of beta and returns 0, which moves beta to 1, so
  // gamma lands at 2.
  EXPECT_EQ(0, sorted.AddString("Alpha"));
  EXPECT_EQ(2, sorted.AddString("gamma"));
  // FindString matches a beginning and FindStringExact the whole item, both without regard to
  // case; -1 starts the search at the top.
  EXPECT_EQ(1, sorted.FindString(-1, "BE"));
  EXPECT_EQ(CB_ERR, sorted.FindStringExact(-1, "be"));
  EXPECT_EQ(1, sorted.FindStringExact(-1, "BETA"));
  EXPECT_EQ(CB_ERR, sorted.GetCurSel());
  EXPECT_EQ(2, sorted.SelectString(-1, "g"));
  CString text;
  sorted.GetWindowText(text);
  EXPECT_EQ(CString("gamma"), text);
  sorted.SetItemData(2, 77);
  EXPECT_EQ(77u, sorted.GetItemData(2));
  // The result is the number of items left. Alpha goes, so the selected gamma moves from index 2
  // to 1.
  EXPECT_EQ(2, sorted.DeleteString(0));
  EXPECT_EQ(1, sorted.GetCurSel());  // the selection follows its item
  EXPECT_TRUE(Codes(30).empty());    // nothing a program does here notifies
  plain.AddString("0");
  plain.AddString("1");
  // This box has no CBS_SORT, so items stay where they are put: "0", "x", "1". Index 2 is
  // therefore "1" in the pick below.
  EXPECT_EQ(1, plain.InsertString(1, "x"));
  sorted.GetLBText(0, text);
  EXPECT_EQ(CString("beta"), text);
  EXPECT_TRUE(kes::ui::UserSelect(plain.m_hWnd, 2, nullptr));
  std::vector<UINT> picked = {CBN_SETFOCUS, CBN_SELCHANGE};  // the user's pick focuses the box first
  EXPECT_EQ(picked, Codes(31));
  plain.GetWindowText(text);
  EXPECT_EQ(CString("1"), text);
  // Three items have indexes 0 to 2, so 3 is refused.
  EXPECT_FALSE(kes::ui::UserSelect(plain.m_hWnd, 3, nullptr));
  plain.ResetContent();
  EXPECT_EQ(0, plain.GetCount());
}

TEST_F(WindowTest, ListBoxNotifiesOnlyWithTheNotifyStyle) {
  CListBox quiet, loud;
  ASSERT_TRUE(quiet.Create(WS_CHILD | WS_VISIBLE, CRect(), &parent, 40));
  ASSERT_TRUE(loud.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(), &parent, 41));
  for (CListBox* lb : {&quiet, &loud}) {
    lb->AddString("a");
    lb->AddString("b");
    // Row 1 is selected first so that the user's pick of row 0 is a real change.
    lb->SetCurSel(1);
    kes::ui::UserSelect(lb->m_hWnd, 0, nullptr);
    EXPECT_EQ(0, lb->GetCurSel());
  }
  // The quiet box changed its selection just the same; without LBS_NOTIFY its parent is not told.
  EXPECT_TRUE(Codes(40).empty());
  std::vector<UINT> expect = {LBN_SETFOCUS, LBN_SELCHANGE};
  EXPECT_EQ(expect, Codes(41));
}

TEST_F(WindowTest, ListCtrlReportViewSelectionAndNotifications) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, CRect(0, 0, 300, 200),
                          &parent, 213));
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  EXPECT_EQ(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, list.GetExtendedStyle());
  EXPECT_EQ(0, list.InsertColumn(0, "序号", LVCFMT_LEFT, 40));
  EXPECT_EQ(1, list.InsertColumn(1, "余量(mm)", LVCFMT_LEFT, 80));
  for (int i = 0; i < 3; ++i) {
    CString n;
    n.Format("%d", i);
    EXPECT_EQ(i, list.InsertItem(i, n));
    list.SetItemText(i, 1, "0.020");
    // The data is 100 plus the original row, which lets a row be recognised after its index has
    // moved.
    list.SetItemData(i, 100 + i);
  }
  EXPECT_FALSE(list.SetItemText(0, 5, "x"));  // no such column
  EXPECT_EQ(CString("0.020"), list.GetItemText(2, 1));
  EXPECT_EQ(nullptr, list.GetFirstSelectedItemPosition());
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);  // single selection: 1 is cleared
  POSITION pos = list.GetFirstSelectedItemPosition();
  ASSERT_NE(nullptr, pos);
  // The call returns the row and moves pos on; pos becomes null because no further row is
  // selected.
  EXPECT_EQ(2, list.GetNextSelectedItem(pos));
  EXPECT_EQ(nullptr, pos);
  EXPECT_EQ(1u, list.GetSelectedCount());
  EXPECT_EQ((std::vector<int>{1, 1, 2}), parent.changedItems);  // 1 on, 1 off, 2 on
  EXPECT_TRUE(list.DeleteItem(0));
  // With row 0 gone, the former row 2 is now row 1, and both its data and its selection have come
  // along.
  EXPECT_EQ(102u, list.GetItemData(1));
  EXPECT_EQ(1, list.GetNextItem(-1, LVNI_SELECTED));
  // Cleared so that the last entry below can only come from the user's pick.
  parent.notifies.clear();
  EXPECT_TRUE(kes::ui::UserSelect(list.m_hWnd, 0, nullptr));
  EXPECT_EQ(NM_CLICK, parent.notifies.back().second);
  EXPECT_EQ(0, list.GetNextItem(-1, LVNI_SELECTED));
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(0, list.GetItemCount());
}

TEST_F(WindowTest, TreeSelectionNotifiesAndCanBeRefused) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 60));
  HTREEITEM root = tree.InsertItem("root");
  HTREEITEM a = tree.InsertItem("a", root);
  HTREEITEM b = tree.InsertItem("b", 1, 2, root);
  // TVI_FIRST puts the item ahead of its siblings, so the children read first, a, b although this
  // one was added last.
  HTREEITEM first = tree.InsertItem("first", root, TVI_FIRST);
  EXPECT_EQ(root, tree.GetRootItem());
  EXPECT_EQ(first, tree.GetChildItem(root));
  EXPECT_EQ(a, tree.GetNextSiblingItem(first));
  EXPECT_EQ(b, tree.GetNextSiblingItem(a));
  EXPECT_EQ(nullptr, tree.GetNextSiblingItem(b));
  EXPECT_EQ(root, tree.GetParentItem(b));
  int img = 0, sel = 0;
  tree.GetItemImage(b, img, sel);
  EXPECT_EQ(1, img);
  EXPECT_EQ(2, sel);
  tree.SetItemData(a, 42);
  EXPECT_EQ(42u, tree.GetItemData(a));
  EXPECT_TRUE(tree.SelectItem(a));
  EXPECT_EQ(a, tree.GetSelectedItem());
  std::vector<UINT> expect = {TVN_SELCHANGING, TVN_SELCHANGED};
  EXPECT_EQ(expect, Codes(60));
  parent.vetoTreeChange = 1;
  // The parent answers TVN_SELCHANGING with TRUE, so SelectItem reports failure and the old
  // selection stays.
  EXPECT_FALSE(tree.SelectItem(b));
  EXPECT_EQ(a, tree.GetSelectedItem());
  parent.vetoTreeChange = 0;
  EXPECT_TRUE(kes::ui::UserSelectText(tree.m_hWnd, "b", nullptr));
  EXPECT_EQ(b, tree.GetSelectedItem());
  EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
  EXPECT_EQ(TVIS_EXPANDED, tree.GetItemState(root, TVIS_EXPANDED));
  EXPECT_TRUE(tree.DeleteItem(b));
  // The deleted item was the selected one, and no neighbour takes over the selection.
  EXPECT_EQ(nullptr, tree.GetSelectedItem());
  // The root, "first" and "a" remain.
  EXPECT_EQ(3u, tree.GetCount());
  // TVI_ROOT stands for the whole tree, so this empties it.
  EXPECT_TRUE(tree.DeleteItem(TVI_ROOT));
  EXPECT_EQ(0u, tree.GetCount());
}

TEST_F(WindowTest, SpinSliderProgressAndTabKeepTheirRanges) {
  CSpinButtonCtrl spin;
  CSliderCtrl slider;
  CProgressCtrl progress;
  CTabCtrl tab;
  CEdit buddy;
  ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(), &parent, 70));
  // UDS_SETBUDDYINT makes the spin write its position into its buddy's text.
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(), &parent, 71));
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(), &parent, 72));
  ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(), &parent, 73));
  ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(), &parent, 74));
  spin.SetBuddy(&buddy);
  spin.SetRange32(0, 50);
  // 70 lies beyond the range of 0 to 50, so it is cut to 50, and the buddy shows the value after
  // the cut.
  spin.SetPos(70);
  EXPECT_EQ(50, spin.GetPos32());
  CString t;
  buddy.GetWindowText(t);
  EXPECT_EQ(CString("50"), t);
  slider.SetRange(0, 10);
  slider.SetPos(-3);
  EXPECT_EQ(0, slider.GetPos());
  EXPECT_TRUE(kes::ui::UserSelect(slider.m_hWnd, 7, nullptr));
  EXPECT_EQ(7, slider.GetPos());
  progress.SetRange32(0, 200);
  progress.SetStep(50);
  progress.StepIt();
  EXPECT_EQ(50, progress.GetPos());
  // SetPos returns the position before the call, 50. The new one is limited to 200 by the range.
  EXPECT_EQ(50, progress.SetPos(300));
  EXPECT_EQ(200, progress.GetPos());
  tab.InsertItem(0, "一");
  tab.InsertItem(1, "二");
  // The first tab inserted becomes the current one without being chosen.
  EXPECT_EQ(0, tab.GetCurSel());
  // The result is the tab that was current before, not the new one.
  EXPECT_EQ(0, tab.SetCurSel(1));  // sends nothing
  EXPECT_TRUE(Codes(74).empty());
  EXPECT_TRUE(kes::ui::UserSelect(tab.m_hWnd, 0, nullptr));
  std::vector<UINT> expect = {TCN_SELCHANGING, TCN_SELCHANGE};
  EXPECT_EQ(expect, Codes(74));
}

TEST_F(WindowTest, MessageLoopRunsPreTranslateFirstAndTurnsKeysIntoCharacters) {
  // The queue is pumped in one go, so each key-down passes PreTranslateMessage before its
  // character is made. Three key-downs and the characters of 'A' and the period give the five
  // messages counted.
  parent.PostMessage(WM_KEYDOWN, 'A', 0);
  parent.PostMessage(WM_KEYDOWN, VK_F2, 0);  // taken by PreTranslateMessage: no character
  parent.PostMessage(WM_KEYDOWN, VK_OEM_PERIOD, 0);
  EXPECT_EQ(5, kes::ui::PumpPostedMessages());  // two key-downs became characters as well
  // A key code carries no case, so 'A' came out as 'a' and only the Shift state gives a capital
  // 'B'.
  SetKeyStateForTest(VK_SHIFT, true);
  parent.PostMessage(WM_KEYDOWN, 'B', 0);
  EXPECT_EQ(2, kes::ui::PumpPostedMessages());
  // The key state is not part of the fixture and has to be released by hand.
  SetKeyStateForTest(VK_SHIFT, false);
  EXPECT_EQ(1, parent.pretranslated);
  EXPECT_EQ((std::vector<UINT>{'a', '.', 'B'}), parent.chars);
}

TEST_F(WindowTest, AppRunStopsAtQuitAndWalksPreTranslateUpToTheMainWindow) {
  CWinApp app("测试");
  // The keys are posted to the edit, but the walk through PreTranslateMessage goes on up to this
  // window, which takes F2.
  app.m_pMainWnd = &parent;
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(), &parent, 80));
  edit.PostMessage(WM_KEYDOWN, VK_F2, 0);  // handled by the parent on its way up
  edit.PostMessage(WM_KEYDOWN, '7', 0);
  ::PostQuitMessage(3);
  edit.PostMessage(WM_KEYDOWN, '8', 0);  // after the quit: never handled
  app.m_nExitCode = 3;
  EXPECT_EQ(3, app.Run());
  EXPECT_EQ(1, parent.pretranslated);
  CString t;
  edit.GetWindowText(t);
  // Only the '7' was typed: F2 was swallowed on the way, and the '8' came after the quit.
  EXPECT_EQ(CString("7"), t);
  EXPECT_STREQ("测试", AfxGetAppName());
  EXPECT_EQ(&parent, AfxGetMainWnd());
  MSG m;
  // Takes the messages left behind the quit out of the queue before the edit and the parent go
  // away.
  while (::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {}
}

TEST_F(WindowTest, DestroyingAParentDetachesItsControls) {
  // On the heap to show that destroying the window does not delete the C++ object. Only its handle
  // is cleared, and the test frees it.
  CEdit* edit = new CEdit;
  ASSERT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE, CRect(), &parent, 90));
  HWND h = edit->m_hWnd;
  parent.SetTimer(1, 100, nullptr);
  EXPECT_TRUE(parent.DestroyWindow());
  EXPECT_FALSE(::IsWindow(h));
  EXPECT_EQ(nullptr, edit->m_hWnd);
  EXPECT_EQ(nullptr, parent.m_hWnd);
  kes::ui::AdvanceClock(500);  // the timer died with its window
  EXPECT_EQ(0, parent.ticks);
  delete edit;
  ASSERT_TRUE(parent.Make());  // for TearDown symmetry
}

TEST_F(WindowTest, GetDlgItemGivesAWrapperOfTheControlsClass) {
  HWND h = nullptr;
  {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(), &parent, 95));
    combo.AddString("x");
    // Detach lets the window live on when the wrapper goes out of scope, so GetDlgItem has to find
    // a control that no longer has an object of its own.
    h = combo.Detach();
  }
  CWnd* w = parent.GetDlgItem(95);
  ASSERT_NE(nullptr, w);
  EXPECT_EQ(h, w->m_hWnd);
  // The new wrapper has the class that fits the control, which is what allows the cast in the next
  // check.
  EXPECT_TRUE(w->IsKindOf(RUNTIME_CLASS(CComboBox)));
  EXPECT_EQ(1, static_cast<CComboBox*>(w)->GetCount());
  EXPECT_EQ(nullptr, parent.GetDlgItem(96));
  EXPECT_EQ(nullptr, kes::ui::HwndOf(nullptr));
}

TEST_F(WindowTest, DlgItemIntFollowsTheApi) {
  CEdit e;
  ASSERT_TRUE(e.Create(WS_CHILD | WS_VISIBLE, CRect(), &parent, 97));
  // The value travels as unsigned, and the last argument says to write it as the signed number
  // -12.
  parent.SetDlgItemInt(97, (UINT)-12, TRUE);
  BOOL ok = FALSE;
  EXPECT_EQ(-12, (int)parent.GetDlgItemInt(97, &ok, TRUE));
  EXPECT_TRUE(ok);
  // Read as unsigned, the text "-12" is no valid number, so ok turns FALSE.
  parent.GetDlgItemInt(97, &ok, FALSE);
  EXPECT_FALSE(ok);
  parent.SetDlgItemText(97, "abc");
  // Text that is not a number gives 0 as well, so only ok tells it from a real zero.
  EXPECT_EQ(0u, parent.GetDlgItemInt(97, &ok));
  EXPECT_FALSE(ok);
}

}  // namespace
