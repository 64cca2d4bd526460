// List views and tree views on a virtual display, driven by a scripted user's mouse and keys:
// a click selects (Ctrl adds, Shift takes a range), the arrows, Home and End move the selection,
// Space selects, a double click and Enter open; the parent hears NM_CLICK, NM_DBLCLK and
// NM_RETURN as the dialogs expect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/ListCtrl.h"
#include "platform/mfc/ui/TreeCtrl.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/tests/DesktopFixture.h"

using kes::testing::PointAt;
using kes::testing::WaitProgram;
using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

constexpr int kList = 500, kTree = 501;
// The list at (10, 10) and the tree at (170, 10), both 150 x 100 dialog units; OK below them.
const DlgItemTemplate kItems[] = {
    {kList, DlgItemKind::ListCtrl, nullptr, WS_TABSTOP | LVS_SHOWSELALWAYS, 10, 10, 150, 100, nullptr},
    {kTree, DlgItemKind::TreeCtrl, nullptr, WS_TABSTOP, 170, 10, 150, 100, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "OK", WS_TABSTOP, 270, 116, 50, 14, nullptr},
};
const DlgTemplate kDialog = {9431, "Rows dialog", 330, 136, kItems, std::size(kItems)};

// What the dialog heard and showed when OK was clicked.
struct Seen {
  std::string rows;      // the selected rows of the list, "1,3"
  std::string treeItem;  // the selected tree item's text
  std::string heard;     // the notifications in order: "C500:1" (click on row 1), "D501", "R500" ...
  bool ended = false;
};

class CRowsDlg : public CDialog {
 public:
  CRowsDlg() : CDialog(9431) {}
  Seen seen;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CListCtrl* list = static_cast<CListCtrl*>(GetDlgItem(kList));
    list->InsertColumn(0, "Cut", LVCFMT_LEFT, 120);
    for (const char* row : {"1", "2", "3", "4", "5"}) list->InsertItem(list->GetItemCount(), row);
    CTreeCtrl* tree = static_cast<CTreeCtrl*>(GetDlgItem(kTree));
    HTREEITEM a = tree->InsertItem("A");
    tree->InsertItem("A1", a);
    tree->InsertItem("A2", a);
    tree->InsertItem("B");
    return TRUE;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    const char* code = hdr->code == NM_CLICK ? "C" : hdr->code == NM_DBLCLK ? "D" : hdr->code == NM_RETURN ? "R" : nullptr;
    if (code) {
      seen.heard += (seen.heard.empty() ? "" : " ") + std::string(code) + std::to_string(hdr->idFrom);
      if (hdr->idFrom == kList && hdr->code != NM_RETURN)
        seen.heard += ":" + std::to_string(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
  }
  void OnOK() override {
    CListCtrl* list = static_cast<CListCtrl*>(GetDlgItem(kList));
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (list->GetItemState(i, LVIS_SELECTED)) seen.rows += (seen.rows.empty() ? "" : ",") + std::to_string(i);
    CTreeCtrl* tree = static_cast<CTreeCtrl*>(GetDlgItem(kTree));
    if (HTREEITEM h = tree->GetSelectedItem()) seen.treeItem = tree->GetItemText(h).GetString();
    seen.ended = true;
    EndDialog(IDOK);
  }
};

class ItemViewDesktopTest : public DesktopFixture {
 protected:
  ItemViewDesktopTest() : DesktopFixture(kDialog) {}
};

using Step = std::vector<std::string>;
using Steps = std::vector<Step>;

// A row's middle: the list's rows lie under a heading of 20 pixels, 18 pixels each; the tree's
// rows from 2 pixels down, 18 each, indented 16 a level.
Step ListRow(int row) {
  return PointAt("^Rows dialog$", kes::ui::DluToPixels(10, true) + 40, kes::ui::DluToPixels(10, false) + 20 + 18 * row + 9);
}
Step TreeRow(int row, int depth = 0) {
  return PointAt("^Rows dialog$", kes::ui::DluToPixels(170, true) + 4 + 16 * depth + 30,
                 kes::ui::DluToPixels(10, false) + 2 + 18 * row + 9);
}
const Step kClick = {"xdotool", "click", "1"};
const Step kDoubleClick = {"xdotool", "click", "--repeat", "2", "--delay", "60", "1"};
// A key pressed and let go, or (how: "keydown", "keyup") only pressed or let go.
Step Key(const std::string& name, const std::string& how = "key") { return {"xdotool", how, name}; }

TEST_F(ItemViewDesktopTest, ClicksAndKeysSelectAndOpenRowsAndTellTheDialog) {
  struct Case {
    const char* name;
    Steps steps;
    const char* rows;
    const char* treeItem;
    const char* heard;
  } cases[] = {
      {"a click selects the row under it", {ListRow(1), kClick}, "1", "", "C500:1"},
      {"Ctrl+click adds a row", {ListRow(1), kClick, Key("ctrl", "keydown"), ListRow(3), kClick, Key("ctrl", "keyup")},
       "1,3", "", "C500:1 C500:3"},
      {"Shift+click takes the range", {ListRow(1), kClick, Key("shift", "keydown"), ListRow(3), kClick, Key("shift", "keyup")},
       "1,2,3", "", "C500:1 C500:3"},
      {"Down moves and selects, stopping at the last row", {ListRow(3), kClick, Key("Down"), Key("Down")}, "4", "", "C500:3"},
      {"Home and End", {ListRow(2), kClick, Key("End"), Key("Home")}, "0", "", "C500:2"},
      {"Ctrl+Down moves the focus, Ctrl+Space adds its row", {ListRow(2), kClick, Key("ctrl+Down"), Key("ctrl+space")},
       "2,3", "", "C500:2"},
      {"a double click opens the row", {ListRow(2), kDoubleClick}, "2", "", "C500:2 D500:2"},
      {"Enter opens the focused row and leaves the dialog open", {ListRow(1), kClick, Key("Down"), Key("Return")}, "2", "",
       "C500:1 C500:2 R500"},
      {"a click selects a tree item", {TreeRow(1), kClick}, "", "B", "C501"},
      {"a double click opens a tree item, Down walks into it", {TreeRow(0), kDoubleClick, Key("Down")}, "", "A1",
       "C501 D501"},
      {"Right opens, Down enters, Left goes back up", {TreeRow(1), kClick, Key("Up"), Key("Right"), Key("Down"), Key("Left")},
       "", "A", "C501"},
      {"Enter in the tree is the tree's", {TreeRow(1), kClick, Key("Return")}, "", "B", "C501 R501"},
  };
  for (const Case& c : cases) {
    Steps steps = c.steps;
    steps.push_back(PointAt("^Rows dialog$", kes::ui::DluToPixels(295, true), kes::ui::DluToPixels(123, false)));
    steps.push_back(kClick);
    CRowsDlg dlg;
    pid_t user = User(steps);
    ASSERT_GT(user, 0);
    EXPECT_EQ(dlg.DoModal(), IDOK) << c.name;
    EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0) << c.name;
    EXPECT_TRUE(dlg.seen.ended) << c.name;
    EXPECT_EQ(dlg.seen.rows, c.rows) << c.name;
    EXPECT_EQ(dlg.seen.treeItem, c.treeItem) << c.name;
    EXPECT_EQ(dlg.seen.heard, c.heard) << c.name;
  }
}

}  // namespace
